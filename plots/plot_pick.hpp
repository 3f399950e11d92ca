// Picking rows on the plot: the range rectangle, the rows a pick takes
// (PLTHIT), the recolouring of the picked data objects (PICMRK), the
// refcode list of the selected rows (HITLST) and the marker lines of a range
// pick (RNGMRK).
#pragma once

#include <array>
#include <string>

#include "panels/panel.hpp"
#include "plots/plot_model.hpp"

namespace dorva {

// A coordinate of the pick rectangle or marker that is not set.
constexpr int PICK_UNSET = -999;

// The pick rectangle in device units.
struct PickRect {
  int left = PICK_UNSET, right = PICK_UNSET, bottom = PICK_UNSET, top = PICK_UNSET;
};

using RowFlagArray = std::array<int, MAXFRG + 1>;
using RefcodeArray = std::array<std::string, MAXFRG + 1>;

// Selects (PCKMOD 1) or de-selects the unsuppressed rows inside the plot
// limits that fall in the picked range of a histogram (mode 1) or
// scattergram (mode 2) and writes the report into MESSAGE (" " for a
// de-select pick). Returns the number of rows hit.
int PLTHIT(const PickRect& R, const PlotData& DAT, RowFlagArray& SELENT,
           const RowFlagArray& SUPENT, int NROWS, const PlotStyle& PLTSTY, int PLTMOD,
           int PCKMOD, std::string& MESSAGE);

// Recolours the data objects of rows FIRST..LAST of the picture that lie in
// the pick (one object when FIRST equals LAST); the caller redraws.
void PICMRK(Panel& PIC, int FIRST, int LAST, const PickRect& R, int PLTMOD, int HSTYLE,
            int SCMODE, int PCKMOD);

// Mode 1 appends every selected row not yet listed, in row order; mode 0
// keeps only the entries whose rows are still selected.
void HITLST(const RowFlagArray& SELENT, const RefcodeArray& REFLST, RefcodeArray& HITREF,
            RowFlagArray& ROWORD, RowFlagArray& HITFLG, RowFlagArray& HITSEL, int& NSELEN,
            int NROWS, int MODE);

// The marker lines of a range pick, drawn straight to the screen in
// colour 3: a vertical line at X > 0 and a horizontal one at Y > 0, each
// clamped into the plot box.
void RNGMRK(int X, int Y, const PlotStyle& PLTSTY);

// The report of PLTHIT for HITS rows spanning LOW..HIGH in X (and Y).
std::string pick_report(int PLTMOD, int HITS, float XLOW, float XHIGH, float YLOW, float YHIGH);

}  // namespace dorva
