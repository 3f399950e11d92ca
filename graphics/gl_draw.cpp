// Pen, lines, colour and shapes: what every device shares. What each device
// sends or draws is its operation in the device table.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {
namespace {

// A move or draw of the pen on the device; the current point follows.
template <class Op, class... Depth>
void pen_to(const PerDevice<Op>& line, std::string_view unknown, int x, int y, Depth... depth) {
  // With the switch off the current point stays where it was, as it does when the device has no
  // operation.
  if (!GLQON()) return;
  auto op = device_op(line, unknown);
  if (!op) return;
  // The operation runs while IX and IY still hold the old point, so they can serve as the start of
  // the stroke.
  op(x, y, depth...);
  GLCPOS.IX = x;
  GLCPOS.IY = y;
}

}  // namespace

void GLMV2I(int IXX, int IYY) { pen_to(GL_DEVICES.move, "-E- GLMV2I - Unknown terminal type:", IXX, IYY); }
void GLDR2I(int IXX, int IYY) { pen_to(GL_DEVICES.draw, "-E- GLDR2I - Unknown terminal type:", IXX, IYY); }
void GLMV3I(int IXX, int IYY, int IDEPTH) {
  pen_to(GL_DEVICES.move3, "-E- GLMV2I - Unknown terminal type:", IXX, IYY, IDEPTH);
}
void GLDR3I(int IXX, int IYY, int IDEPTH) {
  pen_to(GL_DEVICES.draw3, "-E- GLDR2I - Unknown terminal type:", IXX, IYY, IDEPTH);
}

// An INDEX of -999 is a query, answered through the reference: the current line colour, or 0 when
// the switch is off. On a device without colour INDEX comes back unchanged, even -999, so callers
// must not rely on an answer there.
void GLCOLR(int& INDEX) {
  if (!GLQON()) {
    if (INDEX == -999) INDEX = 0;
    return;
  }
  if (!GLQCOL()) return;
  if (INDEX == -999) {
    INDEX = GLSTAT.LINCOL;
    return;
  }
  auto op = device_op(GL_DEVICES.colour_select, "-E- GLCOLR - Unknown terminal type.");
  if (!op) return;
  op(INDEX);
  GLSTAT.LINCOL = INDEX;
}

// Takes components from 0 to 1 and gives the hue as a fraction of the circle, with red at 1/3,
// green at 2/3 and blue at 1. Lightness is the mean of the largest and smallest component.
void RGBHLS(float R, float G, float B, float& H, float& L, float& S) {
  float mx = std::max(R, std::max(G, B));
  float mn = std::min(R, std::min(G, B));
  L = (mx + mn) / 2;
  H = 0;
  S = 0;
  if (L <= 0) return;
  float d = mx - mn;
  // Greys, white included, have no spread and leave with hue and saturation 0. This also keeps the
  // divisions below from dividing by zero.
  if (d <= 0) return;
  S = L <= 0.5f ? d / (mx + mn) : d / (2 - mx - mn);
  float rc = (mx - R) / d, gc = (mx - G) / d, bc = (mx - B) / d;
  auto eq = [](float a, float b) { return std::fabs(a - b) < 1e-7f; };
  float h6;
  // The largest component picks the third of the circle and the smallest the half of that third.
  // Pure red has gc and bc equal to 1 and G smallest, so h6 is 1 + 1 = 2 and H is 2/6. Magenta has
  // bc equal to 0, which gives 1/6.
  if (eq(R, mx)) {
    h6 = eq(G, mn) ? 1 + bc : 3 - gc;
  } else if (eq(G, mx)) {
    h6 = eq(B, mn) ? 3 + rc : 5 - bc;
  } else {
    h6 = eq(R, mn) ? 5 + gc : 1 - rc;
  }
  H = h6 / 6;
}

void GLCOLM(int ISURF, int ICOL, int RVAL, int GVAL, int BVAL) {
  if (!GLQON()) return;
  // Components from the configuration file are not range-checked there;
  // the device takes 0..255 only.
  int r = std::clamp(RVAL, 0, 255), g = std::clamp(GVAL, 0, 255), b = std::clamp(BVAL, 0, 255);
  // Only colours 0 to 15 have a remembered value; a higher index is sent on every call. The slots
  // start at -1, which no clamped component can equal, so the first definition always goes on to
  // the device lookup.
  bool known = ICOL >= 0 && ICOL < 16;
  if (known) {
    const auto& last = GLWORK.lastrgb[static_cast<std::size_t>(ICOL)];
    if (last[0] == r && last[1] == g && last[2] == b) return;
  }
  auto op = device_op(GL_DEVICES.colour_define, "-E- GLCOLM - Unknown terminal type:");
  if (!op) return;
  op(ISURF, ICOL, r, g, b);
  // Remembered only once the device has had it; otherwise a call without effect would suppress a
  // later one with the same values.
  if (known) GLWORK.lastrgb[static_cast<std::size_t>(ICOL)] = {r, g, b};
}

void GLLS(int ISTYLE) {
  if (!GLQON()) return;
  // The style is sent only when it changes (the last style is -1 at start).
  if (ISTYLE == GLWORK.lstyle) return;
  auto op = device_op(GL_DEVICES.line_style, "-E- GLLS - Unknown terminal type:");
  if (!op) return;
  op(ISTYLE);
  GLWORK.lstyle = ISTYLE;
}

void GLLWID(int NWIDTH) {
  if (!GLQON()) return;
  auto op = device_op(GL_DEVICES.line_width, "-E- GLLWID - Unknown terminal type:");
  if (!op) return;
  // Set before the operation runs, so the device code can already read the new stroke count. There
  // is no test for an unchanged width.
  GLCPOS.NSTROK = NWIDTH;
  op(NWIDTH);
}

void GLMKS(int& NMK) {
  if (!GLQON()) {
    if (NMK == -999) NMK = 0;
    return;
  }
  if (NMK == -999) {
    NMK = GLSTAT.MARKER;
    return;
  }
  // A negative type forces the change: with marker 1 current, 1 returns here, while -1 goes on and
  // sends type 1. The caller's NMK is left as it was.
  if (NMK >= 0 && NMK == GLSTAT.MARKER) return;
  int type = std::abs(NMK);
  auto op = device_op(GL_DEVICES.marker, "-E- GLMKS - Unknown terminal type:");
  if (!op) return;
  op(type);
  GLSTAT.MARKER = type;
}

void GLDRMK(int IXX, int IYY) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.draw_marker, "-E- GLDRMK - Unknown terminal type:")) op(IXX, IYY);
}

// The shape follows GLSTAT.MARKER, so the type must have been recorded by GLMKS. The strokes go
// through GLMV2I and GLDR2I, which leaves the current point at the end of the last stroke, not
// necessarily at (x, y).
void gl_stroke_marker(int x, int y, bool square_dot) {
  auto seg = [](int xa, int ya, int xb, int yb) {
    GLMV2I(xa, ya);
    GLDR2I(xb, yb);
  };
  switch (GLSTAT.MARKER) {
    case 0:
      if (square_dot) {
        // Five points close a square with sides of 4 units, the last point being the first again.
        GLMV2I(x + 2, y - 2);
        GLDR2I(x + 2, y + 2);
        GLDR2I(x - 2, y + 2);
        GLDR2I(x - 2, y - 2);
        GLDR2I(x + 2, y - 2);
      } else {
        seg(x, y, x, y);
      }
      break;
    case 1:
    case 2: {
      // Types 1 and 2 are the same plus sign with arms of 10 and 20 units.
      int a = GLSTAT.MARKER == 1 ? 10 : 20;
      seg(x, y - a, x, y + a);
      seg(x - a, y, x + a, y);
      break;
    }
    case 5:
      seg(x - 20, y - 20, x + 20, y + 20);
      seg(x - 20, y + 20, x + 20, y - 20);
      break;
    default:
      // The message hook discards this text, so the visible result of another type is just the
      // dot.
      gl_frame::nulmsg("ERROR - Marker type not yet inplemented on 4014!");
      seg(x, y, x, y);
      break;
  }
}

void GLPOLY(float XC, float YC, float R, int NSTEPS) {
  // A step count of zero or less draws nothing, which also protects the division by NSTEPS.
  if (!GLQON() || NSTEPS <= 0) return;
  double theta = 2 * M_PI / NSTEPS;
  int x0 = nint(XC - R), y0 = nint(YC);
  GLMV2I(x0, y0);
  // The corners start at the leftmost point. With centre (0, 0), radius 10 and 4 steps they are
  // (-10, 0), (0, 10), (10, 0) and (0, -10).
  for (int i = 1; i <= NSTEPS - 1; ++i) {
    GLDR2I(nint(static_cast<float>(XC - R * std::cos(i * theta))),
           nint(static_cast<float>(YC + R * std::sin(i * theta))));
  }
  // Closing on the stored start, not on a computed last corner, keeps rounding from leaving a gap.
  GLDR2I(x0, y0);
}

void GLCCI(int IX, int IY, int IRAD) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.circle, "-E- GLCCI - Unknown terminal type.")) op(IX, IY, IRAD);
}

void GLCC(float X, float Y, float RAD) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.circle_real, "-E- GLCC - Unknown terminal type.")) op(X, Y, RAD);
}

void GLCRCF(int IX, int IY, int IRAD) {
  if (!GLQON()) return;
  // Looked up without device_op, so a device that lacks the operation is passed over quietly
  // instead of stopping the run. GLRCTF, GLBELL and GLBWRT do the same.
  if (auto op = on_device(GL_DEVICES.fill_circle)) op(IX, IY, IRAD);
}

void GLRCTF(int IX1, int IY1, int IX2, int IY2) {
  if (!GLQON()) return;
  if (auto op = on_device(GL_DEVICES.fill_rect)) op(IX1, IY1, IX2, IY2);
}

void GLRCTI(int IX1, int IY1, int IX2, int IY2) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.rect, "-E- GLRCTI - Unknown terminal type:")) op(IX1, IY1, IX2, IY2);
}

void GLPNBG(int IX, int IY, int IBOUND) {
  // A device without panels leaves before the lookup, so its empty entry does not stop the run.
  // GLPNEN and GLPNFL rely on the same test.
  if (!GLQON() || !GLQPAN()) return;
  if (auto op = device_op(GL_DEVICES.panel_begin, "-E- GLPNBG - Unknown terminal type:")) op(IX, IY, IBOUND);
}

void GLPNEN() {
  if (!GLQON() || !GLQPAN()) return;
  if (auto op = device_op(GL_DEVICES.panel_end, "-E- GLPNEN - Unknown terminal type:")) op();
}

void GLPNFL(int NFILL) {
  if (!GLQON() || !GLQPAN()) return;
  if (auto op = device_op(GL_DEVICES.panel_fill, "-E- GLPNFL - Unknown terminal type:")) op(NFILL);
}

void GLCLR() {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.clear, "-E- GLCLR - Unknown terminal type.")) op();
}

void GLCLRR(int IBORD, int IX1, int IY1, int IX2, int IY2) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.clear_rect, "-E- GLCLRR - Unknown terminal type.")) {
    op(IBORD, IX1, IY1, IX2, IY2);
  }
}

void GLBELL() {
  if (!GLQON()) return;
  if (auto op = on_device(GL_DEVICES.bell)) op();
}

void GLBWRT() {
  if (!GLQON()) return;
  if (auto op = on_device(GL_DEVICES.flush)) op();
}

}  // namespace dorva
