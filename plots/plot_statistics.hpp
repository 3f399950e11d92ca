// The Plot Data statistics of a rebuild: the limits set from the data
// when they are automatic, the plotted values collected into CORPTX and
// CORPTY, and values 1 to 16 and 19 to 25 of PDVAL from them.
#pragma once

#include <string_view>

#include "plots/plot_model.hpp"

namespace dorva {

// Fault codes of plot_statistics.
constexpr int PST_OK = 0;
constexpr int PST_FEW = 1;   // fewer than two values, or no spread: no plot

// Which of the statistics could be computed from the values collected.
struct PlotStatsValid {
  bool mean = false;        // mean, standard deviation and standard error usable
  bool median = false;      // PDVAL median (and quantiles) usable
  bool skew = false;        // skewness usable
  bool regression = false;  // regression values 19..25 usable (mode 2)
};
inline PlotStatsValid plot_stats_valid;

// With AUTOLM on, XMIN..XMAX (and YMIN..YMAX when ICOLY > 0) become the
// data range of the unsuppressed rows (COLMNX), before anything is counted.
void set_limits_from_data(const PlotData& DAT, int NROWS,
                          const std::array<int, MAXFRG + 1>& SUPENT);

// Collects the plotted values (COLPTS into CORPTX, CORPTY) and computes
// the Plot Data values of mode PLTMOD into PLTOPT.PDVAL; N is the number of
// values collected. Returns PST_FEW (PDVAL untouched past values 1..4) when
// fewer than two values lie inside the limits or they have no spread.
int plot_statistics(int PLTMOD, const PlotData& DAT, int& N);

// The refusal of the plot of mode PLTMOD with the plot box of PLTSTY, or ""
// when every axis range it draws can be drawn: the limits as the builder
// will have them (rounded outward by AXINCR when they are automatic), over
// the box and the bins of each axis. Changes nothing.
std::string_view plot_range_refusal(int PLTMOD, const PlotStyle& PLTSTY);

// Torsion statistics on the occupied arc: X[0..N-1] into OUT, each value
// wrapped into (-180, 180] and then raised by 360 when it lies below the
// arc's lower end LOW, so that an arc that crosses +-180 is one run of
// values; wrap_arc takes a value of that run back into (-180, 180].
void unwrap_arc(int N, const float* X, float LOW, float* OUT);
float wrap_arc(float V);

}  // namespace dorva
