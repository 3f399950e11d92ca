// The histogram builder: limits and increments, counts, percentages and
// the conical correction, the frame, Plot Data panel and axes, the bins in
// one of three styles and the markers.
#include "plots/histogram.hpp"

#include <algorithm>
#include <cmath>

#include "panels/panels.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_numeric.hpp"
#include "plots/plot_statistics.hpp"
#include "tables/column_stats.hpp"

namespace dorva {

namespace {

int clamp_bins(int n) { return std::clamp(n, 1, MAXBNH); }

int nearest(float v) { return static_cast<int>(std::lround(v)); }

// Number of intervals of an axis; one when the increment cannot divide.
int intervals(float range, float inc) {
  if (!(inc > 0) || !(range > 0)) return 1;
  const float q = range / inc;
  if (!std::isfinite(q) || q < 1) return 1;
  // More intervals than the picture has rows could never be drawn.
  if (q > static_cast<float>(PICROW)) return PICROW;
  return nearest(q);
}

// Height in device units of a bin of COUNT against scale M.
int bar_height(float count, float M, int boxhgt) {
  if (!(M > 0)) return boxhgt;
  const float e = static_cast<float>(boxhgt) / M;
  const float h = e * count;
  if (!(h < static_cast<float>(boxhgt))) return boxhgt;
  return static_cast<int>(h);
}

}  // namespace

int HISCNT(const float* X, int NROWS, const std::array<int, MAXFRG + 1>& SUPENT, BinCounts& COUNTS,
           int& M0, float WLOW, float WHIGH, float XMIN, float XMAX, int NBINS, int PERCNT) {
  NBINS = clamp_bins(NBINS);
  COUNTS.fill(0.0f);
  M0 = 0;
  if (NROWS > MAXFRG) NROWS = MAXFRG;
  const double w = bin_width(XMIN, XMAX, NBINS);
  int total = 0;
  for (int i = 1; i <= NROWS; ++i) {
    if (SUPENT[i] != 0) continue;
    const float x = X[i - 1];
    if (!(x >= WLOW && x <= WHIGH)) continue;
    COUNTS[BINIDX(x, XMIN, w, NBINS)] += 1.0f;
    ++total;
  }
  for (int i = 1; i <= NBINS; ++i) M0 = std::max(M0, static_cast<int>(COUNTS[i]));
  if (PERCNT != 0 && total > 0) {
    const float t = static_cast<float>(total);
    for (int i = 1; i <= NBINS; ++i) COUNTS[i] = COUNTS[i] * 100.0f / t;
    M0 = nearest(static_cast<float>(M0) * 100.0f / t);
  }
  return total;
}

void CONCOR(BinCounts& COUNTS, int& M0, float LOW, float HIGH, int NBINS, int PERCNT) {
  NBINS = clamp_bins(NBINS);
  const float w = (HIGH - LOW) / static_cast<float>(NBINS);
  std::array<float, MAXBNH + 1> corrected{};
  std::array<bool, MAXBNH + 1> correctable{};
  double s = 0, sc = 0;   // counts and corrected values of the bins corrected
  for (int i = 1; i <= NBINS; ++i) {
    // Centre in degrees, folded into 0..180: torsions run from -180.
    float c = LOW + (static_cast<float>(i) - 0.5f) * w;
    c = std::fmod(c, 360.0f);
    if (c < 0) c += 360.0f;
    if (c > 180.0f) c = 360.0f - c;
    // The weight takes the exact conversion: with the plots' 0.01745 the
    // sine near 180 degrees is 1.4 per cent off for a 4.5-degree bin.
    const float sine = static_cast<float>(std::sin(c * DEG_TO_RAD));
    // A centre on the axis of the cone (0 or 180) has no correction.
    correctable[i] = sine > 0 && c > 1e-4f && c < 180.0f - 1e-4f;
    if (!correctable[i]) continue;
    corrected[i] = COUNTS[i] / sine;
    s += COUNTS[i];
    sc += corrected[i];
  }
  float largest = 0;
  for (int i = 1; i <= NBINS; ++i) {
    if (correctable[i] && sc > 0) {
      const double v = s / sc * corrected[i];
      COUNTS[i] = PERCNT != 0 ? static_cast<float>(v) : static_cast<float>(std::trunc(v + 0.5));
    }
    largest = std::max(largest, COUNTS[i]);
  }
  M0 = nearest(largest);
}

void HISBAR(Panel& PIC, const PlotStyle& S, const BinCounts& COUNTS, float M) {
  const PlotOptions& o = PLTOPT;
  const int n = clamp_bins(o.NBINSH);
  const int d = M > 0 ? static_cast<int>(M / 20.0f) : 0;
  for (int i = 1; i <= n; ++i) {
    const float c = COUNTS[i];
    if (!(c > 0)) continue;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PLTMAP(static_cast<float>(i), 0, MAP_BIN, S, x1, y1, x2, y2);
    int h = bar_height(c, M, S[BOXHGT]);
    int outline = 5;
    if (o.EASYPK != 0 && c <= static_cast<float>(d)) {
      // A twentieth of the scale, so that the bin can be picked.
      h = bar_height(static_cast<float>(d), M, S[BOXHGT]);
      outline = 7;
    }
    append_row(PIC, {PRM_FILLBOX, 0, 1, GRP_BARS, 0, 14, x1, S[BOXY0] + h, x2, S[BOXY0], 0, 0, 0});
    append_row(PIC, {PRM_BOX, 0, 0, GRP_OUTLINES, 0, outline, x1, S[BOXY0] + h, x2, S[BOXY0], S[LINWID], 0, 0});
  }
}

void HISLEV(Panel& PIC, const PlotStyle& S, const BinCounts& COUNTS, float M) {
  const int n = clamp_bins(PLTOPT.NBINSH);
  for (int i = 1; i <= n; ++i) {
    if (!(COUNTS[i] > 0)) continue;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PLTMAP(static_cast<float>(i), 0, MAP_BIN, S, x1, y1, x2, y2);
    const int y = S[BOXY0] + bar_height(COUNTS[i], M, S[BOXHGT]);
    append_row(PIC, {PRM_LINE, 0, 1, GRP_OUTLINES, 0, 5, x1, y, x2, y, S[LINWID], 0, 0});
  }
}

void HISLIN(Panel& PIC, const PlotStyle& S, const BinCounts& COUNTS, float M) {
  const int n = clamp_bins(PLTOPT.NBINSH);
  const int half = S[SYMSIZ] / 2;
  // The line first: empty bins are bridged.
  int px = 0, py = 0;
  bool first = true;
  for (int i = 1; i <= n; ++i) {
    if (!(COUNTS[i] > 0)) continue;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PLTMAP(static_cast<float>(i), 0, MAP_BIN, S, x1, y1, x2, y2);
    const int cx = x1 + half, cy = S[BOXY0] + bar_height(COUNTS[i], M, S[BOXHGT]);
    if (first) {
      px = cx;
      py = cy;
      first = false;
    }
    append_row(PIC, {PRM_LINE, 0, 0, GRP_OUTLINES, 0, 5, px, py, cx, cy, S[LINWID], 0, 0});
    px = cx;
    py = cy;
  }
  // Then a symbol on every non-empty bin.
  for (int i = 1; i <= n; ++i) {
    if (!(COUNTS[i] > 0)) continue;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PLTMAP(static_cast<float>(i), 0, MAP_BIN, S, x1, y1, x2, y2);
    const int y = S[BOXY0] + bar_height(COUNTS[i], M, S[BOXHGT]);
    append_row(PIC, {PRM_SYMBOL, 0, 1, GRP_SYMBOLS, 0, 1, x1, y + half, x1 + S[SYMSIZ], y - half,
                     S[LINWID], S[SYMSHP], 0});
  }
}

void HISMRK(Panel& PIC, float MEAN, float MEDIAN, float XLQ, float XHQ, const PlotStyle& S) {
  static constexpr std::string_view labels[4] = {"Mean", "Median", "LQ", "UQ"};
  // Colours that read on the black plot area: red, spring green, rose and
  // orange (blue and violet did not).
  static constexpr int colours[4] = {2, 10, 13, 8};
  const PlotStatsValid& ok = plot_stats_valid;
  const bool usable[4] = {ok.mean, ok.median, ok.median, ok.median};
  const float values[4] = {MEAN, MEDIAN, XLQ, XHQ};
  const int size = S[TXTSIZ];
  const int th = text_height(size);
  const int W = width_of_W(size);
  int L = 0;
  for (std::string_view l : labels) L = std::max(L, TXTWID(l, static_cast<int>(l.size()), size));
  const int bx = S[BOXX0], by = S[BOXY0], bw = S[BOXWID], bh = S[BOXHGT], lw = S[LINWID];
  for (int k = 1; k <= 4; ++k) {
    if (!usable[k - 1]) continue;
    const int g = GRP_MARKERS + k - 1, col = colours[k - 1];
    const int x = bx + static_cast<int>((values[k - 1] - PLTOPT.XMIN) * PLTOPT.XSCALE);
    append_row(PIC, {PRM_LINE, 0, 0, g, 0, col, x, by + bh + th / 2, x, by - th / 2, lw, 0, 0});
    const int lx = bx + bw + W;
    const int ly = by + bh + th / 2 - k * bh / 5;
    append_row(PIC, {PRM_LINE, 0, 0, g, 0, col, lx, ly, lx + L, ly, lw, 0, 0});
    append_text(PIC, {PRM_TEXT, 0, 0, g, 0, col, lx + L / 2, by + bh - k * bh / 5, 3, 3, size, 0, 0},
                labels[k - 1]);
  }
}

void PLTHIS(Panel& PIC, int NROWS, const std::array<int, MAXFRG + 1>& SUPENT, const PlotData& DAT,
            PlotStyle& S, int& IFAULT) {
  PlotOptions& o = PLTOPT;
  IFAULT = 0;
  o.NBINSH = clamp_bins(o.NBINSH);
  // 1, 2. With automatic limits the data range comes first: it is the
  // counting window, and then the limits are rounded outward.
  if (o.AUTOLM != 0) {
    int none = 0;
    COLMNX(DAT, 1, NROWS, SUPENT, o.XMIN, o.XMAX, none);
  }
  const float wlow = o.XMIN, whigh = o.XMAX;
  if (o.AUTOLM != 0) AXINCR(o.XMIN, o.XMAX, o.KINDX, o.XINCH, o.XDEC, 10);
  reset_picture(PIC);
  if (!(o.XMAX > o.XMIN)) {
    IFAULT = 1;
    return;
  }
  // 3, 4. Counts, percentages, correction.
  BinCounts counts{};
  int m0 = 0;
  const int total = HISCNT(DAT.column(1), NROWS, SUPENT, counts, m0, wlow, whigh, o.XMIN, o.XMAX,
                           o.NBINSH, o.PERCNT);
  if (total == 0) {
    IFAULT = 1;
    return;
  }
  if (o.CONICL != 0) CONCOR(counts, m0, o.XMIN, o.XMAX, o.NBINSH, o.PERCNT);
  // 5. The Y axis; its automatic top is the ceiling of the largest bin.
  o.YMIN = 0;
  if (o.AUTOLM != 0) {
    float largest = 0;
    for (int i = 1; i <= o.NBINSH; ++i) largest = std::max(largest, counts[i]);
    o.YMAX = std::ceil(largest);
    o.KINDY = o.PERCNT != 0 ? 2 : 1;
    AXINCR(o.YMIN, o.YMAX, o.KINDY, o.YINC, o.YDEC, 10);
  }
  // 6. Bin width and largest bin for the Plot Data panel.
  o.PDVAL[17] = (o.XMAX - o.XMIN) / static_cast<float>(o.NBINSH);
  o.PDVAL[18] = static_cast<float>(m0);
  // 7. Frame, Plot Data panel and title.
  PLTDEC(PIC, S, PM_HISTOGRAM);
  // 8. Intervals and scales.
  const float xr = o.XMAX - o.XMIN, yr = o.YMAX - o.YMIN;
  if (!(o.XINCH > 0)) o.XINCH = xr;
  if (!(o.YINC > 0) && yr > 0) o.YINC = yr;
  const int nx = intervals(xr, o.XINCH);
  const int ny = intervals(yr, o.YINC);
  o.XSCALE = static_cast<float>(S[BOXWID]) / xr;
  if (yr > 0) o.YSCALE = static_cast<float>(S[BOXHGT]) / yr;
  o.XBINW = xr / static_cast<float>(o.NBINSH);
  o.XINCS = o.XINCH;
  // 9. Axes and captions.
  PLTAXS(PIC, S, nx, ny);
  PLTCAP(PIC, S);
  // 10. The bins, against the real height of the Y axis.
  switch (o.HSTYLE) {
    case 2: HISLIN(PIC, S, counts, yr); break;
    case 3: HISLEV(PIC, S, counts, yr); break;
    default: HISBAR(PIC, S, counts, yr); break;
  }
  // 11. Markers of a histogram that is not corrected.
  if (o.MARKRS != 0 && o.CONICL == 0)
    HISMRK(PIC, o.PDVAL[8], o.PDVAL[12], o.PDVAL[15], o.PDVAL[16], S);
}

}  // namespace dorva
