// The regression line of a scattergram.
#include "plots/regression.hpp"

#include <cmath>
#include <limits>

#include "plots/plot_frame.hpp"
#include "plots/plot_statistics.hpp"

namespace dorva {

std::array<float, 2> regression_coefficients() {
  // Two values that are not numbers make PLTREG return at its isfinite test.
  if (!plot_stats_valid.regression)
    return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  return {PLTOPT.PDVAL[21], PLTOPT.PDVAL[19]};
}

namespace {

// One end of the line at the X limit XL, whose unclipped device x is XB.
bool line_end(float a, float b, float XL, int XB, const PlotStyle& st, float XMIN, float YMIN,
              float YMAX, float sx, float sy, int& x, int& y) {
  // An end inside the Y limits stays on the side of the box. Otherwise the line is solved for the
  // X where it meets the crossed limit: with a = 0, b = 2 and both axes 0..10, the right end has Y
  // = 20, so it is moved to X = 5 on the top side.
  const float yl = a + b * XL;
  if (yl >= YMIN && yl <= YMAX) {
    x = XB;
    y = static_cast<int>(static_cast<float>(st[BOXY0]) + (yl - YMIN) * sy);
    return true;
  }
  // A level line outside the limits never enters the box.
  if (b == 0.0f) return false;
  const float edge = yl < YMIN ? YMIN : YMAX;
  x = static_cast<int>(static_cast<float>(st[BOXX0]) + ((edge - a) / b - XMIN) * sx);
  y = yl < YMIN ? st[BOXY0] : st[BOXY0] + st[BOXHGT];
  return true;
}

}  // namespace

void PLTREG(Panel& PIC, const PlotStyle& PLTSTY, const std::array<float, 2>& COEF, float XMIN,
            float YMIN, float XMAX, float YMAX) {
  const float a = COEF[0], b = COEF[1];
  // Both spans are divisors below and must be positive.
  if (!std::isfinite(a) || !std::isfinite(b) || !(XMAX > XMIN) || !(YMAX > YMIN)) return;
  int row = 0;
  // The first end row is the one after the last object, and the line replaces it.
  for (int r = 3; r <= PIC.rows(); ++r)
    if (PIC(r, COL_TYPE) == PRM_END) {
      row = r;
      break;
    }
  if (row == 0) return;
  const float sx = static_cast<float>(PLTSTY[BOXWID]) / (XMAX - XMIN);
  const float sy = static_cast<float>(PLTSTY[BOXHGT]) / (YMAX - YMIN);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Both ends are found before the row is written, so a failure leaves the picture untouched.
  if (!line_end(a, b, XMIN, PLTSTY[BOXX0], PLTSTY, XMIN, YMIN, YMAX, sx, sy, x1, y1)) return;
  if (!line_end(a, b, XMAX, PLTSTY[BOXX0] + PLTSTY[BOXWID], PLTSTY, XMIN, YMIN, YMAX, sx, sy, x2,
                y2))
    return;
  PIC.set_row(row, {PRM_LINE, 0, 0, GRP_AXES, 0, 1, x1, y1, x2, y2, PLTSTY[LINWID], 0, 0});
}

}  // namespace dorva
