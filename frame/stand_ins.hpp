// Routines of subsystems that are not built yet, with the argument lists
// they will have. frame/stand_ins.cpp holds a least stand-in for each,
// marked with the subsystem that replaces it; the stand-ins are weak, and a
// subsystem that brings the real routine removes its stand-in here.
#pragma once

#include "sheet/sheet.hpp"

namespace dorva {

// Database access.
void zelf_init();
void zelf_exit();
int U200(int& operation);
// Plots and page editor.
int PLTDEF(PlotStyle& PLTSTY);
// Entry viewer.
int ENTFGT();
int MVINIT();

// Screens of the process loop that are not built yet.
int PLTSCR(int& IPROC, int& IRETPR, int& PLTMOD, Panel& PICTAB, RefList& VWRREF, RowList& VWRROW,
           int& NVWREF, PlotStyle& PLTSTY);
int VIEWER(int& IPROC, int& IRETPR, RefList& VWRREF, RowList& VWRROW, int& NVWREF);
int PSEDIT(int& IPROC, int& IRETPR, Panel& PICTAB);
int FRGVEW(int& IPROC, int& IRETPR);
int CORSHT(int& IPROC, int& IRETPR, ParSel& PARSEL, NpSel& NPSEL);

}  // namespace dorva
