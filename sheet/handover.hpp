// What the spreadsheet hands to the screens and dialogs of the plots, the
// formula engine, the principal components and the fragment view. Those
// routines are weak least versions here until their own subsystems define
// them.
#pragma once

#include <array>

#include "panels/panel.hpp"
#include "sheet/sheet.hpp"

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

// Prepares the plot data for mode PLTMOD; REFUSED 1 with its text in
// message line 2 when the selection does not suit the plot.
void PLTPRP(int PLTMOD, const ParSel& PARSEL, const NpSel& NPSEL, int& REFUSED);
// Draws the query-fragment thumbnail of test TESTNO into the list panel.
void DGRDRW(Panel& THUMB, int TESTNO);
// Whether the TRANSFORMER and the principal components are built in.
bool TRANSFORMER_AVAILABLE();
bool PCA_AVAILABLE();

}  // namespace dorva
