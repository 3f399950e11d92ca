// The Plot Data statistics of a rebuild. The statistics routines' fault
// codes are looked at: a value a routine could not give is computed
// another way where that is sound (the median of two values, the moments
// of a sample with almost no spread), else it is marked unusable so that no
// marker, line or number is drawn from the zeros the routine left.
#include "plots/plot_statistics.hpp"

#include <algorithm>
#include <vector>

#include "plots/plot_numeric.hpp"
#include "stats/descriptive.hpp"
#include "stats/bivariate.hpp"
#include "tables/column_stats.hpp"
#include "tables/table_store.hpp"

namespace dorva {

namespace {

// Mean, sd, se, min, max, range, R bar of N values (PARSTA's order). When
// PARSTA faults, the linear values come from STMSD and the values
// themselves. Returns false when even those cannot be had.
bool column_summary(int n, const float* x, int param, float out[9]) {
  std::fill_n(out, 9, 0.0f);
  const char type = param > 0 ? store.PARTYP[param] : ' ';
  std::string_view name = param > 0 ? std::string_view(store.PARNAM[param]) : std::string_view();
  int fault = 0;
  PARSTA(n, x, out, name, type, fault);
  if (fault == 0) return true;
  float mean = 0, sd = 0, se = 0;
  STMSD(n, x, mean, sd, se, fault);
  if (fault != 0) return false;
  const auto [lo, hi] = std::minmax_element(x, x + n);
  out[0] = mean;
  out[1] = sd;
  out[2] = se;
  out[3] = *lo;
  out[4] = *hi;
  out[5] = *hi - *lo;
  out[6] = -1;
  return true;
}

// Stores a summary into PDVAL[first..first+6] in the panel's order: min,
// max, range, mean, standard error, standard deviation, R bar.
void store_summary(const float out[9], int first) {
  auto& v = PLTOPT.PDVAL;
  v[first] = out[3];
  v[first + 1] = out[4];
  v[first + 2] = out[5];
  v[first + 3] = out[0];
  v[first + 4] = out[2];
  v[first + 5] = out[1];
  v[first + 6] = out[6];
}

// Median, skewness, the quantile and its two values into PDVAL[first..first+4].
// For a torsion with circular statistics (ARC_LOW the arc's lower end) they
// are taken on the occupied arc and the values wrapped back.
void store_histogram_values(int n, const float* values, int first, bool circular,
                            float arc_low) {
  auto& v = PLTOPT.PDVAL;
  std::vector<float> work(static_cast<std::size_t>(n));
  std::vector<float> on_arc;
  const float* x = values;
  if (circular) {
    on_arc.resize(static_cast<std::size_t>(n));
    unwrap_arc(n, values, arc_low, on_arc.data());
    x = on_arc.data();
  }
  float mean = 0, sd = 0, median = 0, lq = 0, uq = 0;
  int fault = 0;
  STQUAR(n, x, mean, sd, median, lq, uq, work.data(), fault);
  if (fault != 0) {
    // Too few values for quartiles: the median of one or two values.
    std::copy_n(x, n, work.begin());
    std::sort(work.begin(), work.end());
    median = n % 2 == 1 ? work[n / 2] : (work[n / 2 - 1] + work[n / 2]) / 2.0f;
  }
  plot_stats_valid.median = n >= 1;
  float s[9] = {};
  STMOMS(n, x, s, fault);
  plot_stats_valid.skew = fault == 0;
  float low = 0, high = 0;
  STPCTL(n, x, work.data(), low, high, PLTOPT.QUANTL);
  if (circular) {
    median = wrap_arc(median);
    low = wrap_arc(low);
    high = wrap_arc(high);
  }
  v[first] = median;
  v[first + 1] = plot_stats_valid.skew ? s[5] : 0.0f;
  v[first + 2] = static_cast<float>(PLTOPT.QUANTL);
  v[first + 3] = low;
  v[first + 4] = high;
}

}  // namespace

void unwrap_arc(int N, const float* X, float LOW, float* OUT) {
  // Each value is first the angle it stands for, in (-180, 180], as the
  // arc's ends were found: 350 and -10 are one place on the arc.
  for (int i = 0; i < N; ++i) {
    const float v = wrapped_torsion(X[i]);
    OUT[i] = v < LOW ? v + 360.0f : v;
  }
}

float wrap_arc(float V) { return V > 180.0f ? V - 360.0f : V; }

void set_limits_from_data(const PlotData& DAT, int NROWS, const std::array<int, MAXFRG + 1>& SUPENT) {
  PlotOptions& o = PLTOPT;
  if (o.AUTOLM == 0) return;
  int none = 0;
  if (o.ICOLX > 0) COLMNX(DAT, o.ICOLX, NROWS, SUPENT, o.XMIN, o.XMAX, none);
  if (o.ICOLY > 0) COLMNX(DAT, o.ICOLY, NROWS, SUPENT, o.YMIN, o.YMAX, none);
}

std::string_view plot_range_refusal(int PLTMOD, const PlotStyle& PLTSTY) {
  const PlotOptions& o = PLTOPT;
  // One axis: its limits as the builder rounds them, then the check.
  auto axis = [&](float low, float high, int kind, int base, int box, int bins, char name) {
    if (o.AUTOLM != 0) {
      float inc = 0;
      int dec = 0;
      AXINCR(low, high, kind, inc, dec, base);
    }
    return range_refusal(low, high, box, bins, name);
  };
  std::string_view why;
  switch (PLTMOD) {
    case 1:
      why = axis(o.XMIN, o.XMAX, o.KINDX, 10, PLTSTY[BOXWID], o.NBINSH, 'X');
      // Automatic Y limits are the counts, which always fit.
      if (why.empty() && o.AUTOLM == 0)
        why = range_refusal(o.YMIN, o.YMAX, PLTSTY[BOXHGT], 1, 'Y');
      break;
    case 2:
      why = axis(o.XMIN, o.XMAX, o.KINDX, 10, PLTSTY[BOXWID], o.NBINSX, 'X');
      if (why.empty()) why = axis(o.YMIN, o.YMAX, o.KINDY, 10, PLTSTY[BOXHGT], o.NBINSY, 'Y');
      break;
    case 4:
      // The angles go round a fixed circle; only the radius has a range.
      if (o.POLSCT != 0) why = axis(o.YMIN, o.YMAX, o.KINDY, 5, PLTSTY[BOXWID], 1, 'Y');
      break;
    default:
      break;
  }
  return why;
}

int plot_statistics(int PLTMOD, const PlotData& DAT, int& N) {
  PlotOptions& o = PLTOPT;
  auto& v = o.PDVAL;
  plot_stats_valid = PlotStatsValid{};
  const int t = store.CURTST;
  v[1] = t >= 1 && t <= MAXTST ? static_cast<float>(store.TESTS[t][TESTNO]) : 0.0f;
  v[2] = static_cast<float>(store.NROWS);
  v[4] = static_cast<float>(store.NSUPEN);
  int flag = 0;
  COLPTS(DAT, o.ICOLX, o.ICOLY, store.SUPENT, o.XMIN, o.XMAX, o.YMIN, o.YMAX, store.NROWS,
         CORPTX.data(), CORPTY.data(), N, flag);
  v[3] = static_cast<float>(N);
  if (N < 2 || flag != 0) return PST_FEW;

  float out[9];
  bool x_circular = false;
  float x_arc_low = 0;
  if (o.ICOLX > 0) {
    plot_stats_valid.mean = column_summary(N, CORPTX.data(), o.IPARX, out);
    store_summary(out, 5);
    // R bar is -1 for linear statistics; a torsion's circular result holds
    // its arc from the lower end out[3].
    x_circular = plot_stats_valid.mean && out[6] >= 0.0f;
    x_arc_low = out[3];
  }
  switch (PLTMOD) {
    case 1:
    case 3:
      store_histogram_values(N, CORPTX.data(), 12, x_circular, x_arc_low);
      break;
    case 2:
    case 4:
      column_summary(N, CORPTY.data(), o.IPARY, out);
      store_summary(out, 12);
      if (PLTMOD == 4) {
        store_histogram_values(N, CORPTX.data(), 19, x_circular, x_arc_low);
        v[24] = v[25] = 0;
      } else if (o.LINREG != 0) {
        float r = 0, tv = 0, p = 0, res[11] = {};
        int fr = 0, fg = 0;
        STCORT(N, CORPTX.data(), CORPTY.data(), r, tv, p, fr);
        STREGR(N, CORPTX.data(), CORPTY.data(), res, fg);
        plot_stats_valid.regression = fr == 0 && fg == 0;
        const bool ok = plot_stats_valid.regression;
        v[19] = ok ? res[1] : 0;
        v[20] = ok ? res[3] : 0;
        v[21] = ok ? res[0] : 0;
        v[22] = ok ? res[2] : 0;
        v[23] = ok ? r : 0;
        v[24] = ok ? res[9] : 0;
        v[25] = ok ? res[10] : 0;
      }
      break;
    default:
      break;
  }
  return PST_OK;
}

}  // namespace dorva
