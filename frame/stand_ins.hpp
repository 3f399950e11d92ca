// Routines of other subsystems that start-up, the process loop and the exit
// path call, with the argument lists they will have. Until a subsystem
// brings its own, frame/stand_ins.cpp holds a least stand-in (each marked
// with the subsystem that replaces it); the stand-ins are weak symbols, so
// a real routine with the same signature takes their place when linked.
#pragma once

#include <string>
#include <vector>

namespace dorva {

// Graphics library and X driver.
int GLINIT(int LOUT, int LINPUT, int IGIN);
void GLBELL();
int GLQINI();
void GETSTR(int LUNIT, std::string& STRING, int NCHAR, int ITRANS);
void xdclose();
// Panel toolkit.
void PSUNIT(int FLAG, int UNIT);
void set_dialog_centre(int x, int y);           // DLGCEN := (x, y)
// Table store.
int CLSSCR();
void reset_table_counts();                      // NTESTS := 0, NROWS := 0
void set_root_name(const std::string& ROOTNM);  // the root name of the job's files (256 characters)
// Database access.
void zelf_init();
void zelf_exit();
int U200(int& operation);
// Plots and page editor.
int PLTDEF(int* PLTSTY);
// Entry viewer.
int ENTFGT();
int MVINIT();

// Screens of the process loop. Integer arrays are passed as their first
// element; PARSEL is 5 x 200, element (test t, position k) at (t-1) + 5*(k-1).
int SPRSHT(int& IPROC, int& IRETPR, int& PLTMOD, int* UNTPOL, std::vector<std::string>& VWRREF, int* VWRROW,
           int& NVWREF, int* PARSEL, int* NPSEL, int* PLTSTY, int& LOADFL);
int PLTSCR(int& IPROC, int& IRETPR, int& PLTMOD, int* PICTAB, std::vector<std::string>& PICTXT,
           std::vector<std::string>& VWRREF, int* VWRROW, int& NVWREF, int* PLTSTY);
int VIEWER(int& IPROC, int& IRETPR, std::vector<std::string>& VWRREF, int* VWRROW, int& NVWREF);
int PSEDIT(int& IPROC, int& IRETPR, int* PICTAB, std::vector<std::string>& PICTXT);
int FRGVEW(int& IPROC, int& IRETPR);
int CORSHT(int& IPROC, int& IRETPR, int* PARSEL, int* NPSEL);

}  // namespace dorva
