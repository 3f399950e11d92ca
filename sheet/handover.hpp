// Routines of the spreadsheet's own subsystem that its screen hands over
// to: the fragment view and its thumbnail, and the correlation screen
// (sheet/correlation.hpp).
#pragma once

#include "panels/panel.hpp"
#include "plots/plots.hpp"
#include "tables/main_storage.hpp"

namespace dorva {

// Draws the query-fragment thumbnail of test TESTNO into the list panel.
void DGRDRW(Panel& THUMB, int TESTNO);

// Process 23, the FRAGMENT VIEW.
int FRGVEW(int& IPROC, int& IRETPR);
// Process 24, the CORRELATION/COVARIANCE SPREADSHEET.
int CORSHT(int& IPROC, int& IRETPR, ParSel& PARSEL, NpSel& NPSEL);

}  // namespace dorva
