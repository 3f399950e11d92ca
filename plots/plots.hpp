// The plots and the page editor as the other screens see them: the plot
// option record, the symbol of each row, the data preparation the
// spreadsheet calls before it hands over, and the two screens.
#pragma once

#include <array>

#include "panels/panel.hpp"
#include "tables/main_storage.hpp"

namespace dorva {

// The fields of the plot option record that the spreadsheet sets.
struct PlotOptions {
  int AUTOLM = 1;   // 1: plot limits follow the data
  int POLHIS = 0;   // 1: the polar histogram was asked for
  int IPARX = 1;    // in-test position of the parameter the fragment view marks
};
inline PlotOptions PLTOPT;

// Scattergram symbol of each row of the shown test.
inline std::array<int, MAXFRG + 1> ROWSYM{};

// Plot style defaults into PLTSTY.
int PLTDEF(PlotStyle& PLTSTY);
// Prepares the plot data for mode PLTMOD; REFUSED 1 with its text in
// message line 2 when the selection does not suit the plot.
void PLTPRP(int PLTMOD, const ParSel& PARSEL, const NpSel& NPSEL, int& REFUSED);

// Process 2, the PLOT screen.
int PLTSCR(int& IPROC, int& IRETPR, int& PLTMOD, Panel& PICTAB, RefList& VWRREF, RowList& VWRROW,
           int& NVWREF, PlotStyle& PLTSTY);
// Process 4, the POSTSCRIPT EDITOR.
int PSEDIT(int& IPROC, int& IRETPR, Panel& PICTAB);

}  // namespace dorva
