// The histogram builder of plot mode 1: limits and increments, bin counts
// of the unsuppressed rows, percentages and the conical correction, frame,
// Plot Data panel and axes, the bins in one of three styles and the
// markers of mean, median and the two quantile values.
#pragma once

#include <array>

#include "panels/panel.hpp"
#include "plots/plot_model.hpp"

namespace dorva {

// Counts of NBINSH bins, COUNTS[1..NBINSH].
using BinCounts = std::array<float, MAXBNH + 1>;

// Builds the histogram picture from PLTDAT column 1 over rows 1..NROWS.
// IFAULT 0 on success, 1 when no value lies in the counting window (nothing
// built beyond the cleared picture).
void PLTHIS(Panel& PIC, int NROWS, const std::array<int, MAXFRG + 1>& SUPENT,
            const PlotData& DAT, PlotStyle& PLTSTY, int& IFAULT);

// Counts of the unsuppressed values of X[0..NROWS-1] inside [WLOW, WHIGH]
// in NBINS bins over XMIN..XMAX; M0 the largest count (as percentages of
// the total, rounded, when PERCNT is on). Returns the total counted.
int HISCNT(const float* X, int NROWS, const std::array<int, MAXFRG + 1>& SUPENT,
           BinCounts& COUNTS, int& M0, float WLOW, float WHIGH, float XMIN, float XMAX,
           int NBINS, int PERCNT);

// Conical correction in place: each bin divided by the sine of its centre
// (folded into 0..180 degrees) and rescaled so that the total stays; bins
// whose sine is 0 (centres at 0 or 180) keep their count. The new counts
// are whole numbers, or reals when PERCNT is on. M0 the largest new count,
// rounded.
void CONCOR(BinCounts& COUNTS, int& M0, float LOW, float HIGH, int NBINS, int PERCNT);

// The bins as bars, a line with symbols, or level lines, drawn against the
// scale M = YMAX - YMIN (a real: the box height stands for M counts).
void HISBAR(Panel& PIC, const PlotStyle& PLTSTY, const BinCounts& COUNTS, float M);
void HISLIN(Panel& PIC, const PlotStyle& PLTSTY, const BinCounts& COUNTS, float M);
void HISLEV(Panel& PIC, const PlotStyle& PLTSTY, const BinCounts& COUNTS, float M);

// Lines and legend of the mean, median, low and high quantile values. A
// value the statistics could not give (plot_stats_valid) gets no marker.
void HISMRK(Panel& PIC, float MEAN, float MEDIAN, float XLQ, float XHQ, const PlotStyle& PLTSTY);

}  // namespace dorva
