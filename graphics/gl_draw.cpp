// Pen, lines, colour and shapes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"
#include "graphics/x11/xdriver.hpp"

namespace dorva {
namespace {

std::string prefix40() {
  std::string s = esc("");
  s += GL140.CH[96];
  return s;
}

void set_point(int x, int y) {
  GLCPOS.IX = x;
  GLCPOS.IY = y;
}

// On X an open panel collects the points of moves and draws.
void panel_append(int x, int y) {
  auto& w = GLWORK;
  if (w.npnt <= 0) return;
  if (w.npnt >= xdpolymax()) {
    gl_frame::nulmsg("ERROR - Too many points in POLYGON.");
    return;
  }
  w.pnt.push_back(static_cast<std::int16_t>(x));
  w.pnt.push_back(static_cast<std::int16_t>(y));
  ++w.npnt;
}

// Selects the X fill colour, runs the fill and puts the saved X colour back;
// the line colour of GLSTAT follows the colour actually left in force.
template <class Fill>
void x_fill(int colour, Fill fill) {
  int saved = xdgetcolor();
  GLCOLR(colour);
  fill();
  xdcolor(saved);
  GLSTAT.LINCOL = saved - XD_COLOUR_BASE;
}

int panel_fill_colour() {
  int f = std::abs(GLWORK.nfill);
  return (f >= 1 && f <= GLMXCL()) ? f : 0;
}

// A 4014 line from the current point as GLCPOS.NSTROK parallel strokes.
void strokes40(int x1, int y1) {
  int x0 = GLCPOS.IX, y0 = GLCPOS.IY;
  double dx = x1 - x0, dy = y1 - y0;
  double q = dx * dx + dy * dy;
  double ux = 0, uy = 0;
  if (q > 0.00001) {
    ux = dx / std::sqrt(q);
    uy = dy / std::sqrt(q);
  }
  int e = static_cast<int>(std::lround(ux));
  int f = static_cast<int>(std::lround(uy));
  int g = GLCPOS.NSTROK;
  if (g <= 0) return;
  for (int k = 1 - g; k <= g - 1; k += 2) {
    std::string start = tk_addr(x0 - f * k, y0 + e * k);
    gl_send(prefix40() + GL140.CH[29] + start + start + tk_addr(x1 - f * k, y1 + e * k));
  }
}

void move_to(int x, int y, bool depth, int z, std::string_view who) {
  if (!GLQON()) return;
  if (dev_t40()) {
  } else if (dev_t4x()) {
    GLCPOS.ADDR = tk_addr(x, y);
    if (GLSTAT.IDA == 1) gl_send(esc("LF") + GLCPOS.ADDR);
  } else if (dev_x()) {
    if (depth) xdmove3(x, y, z); else xdmove(x, y);
    panel_append(x, y);
  } else {
    gl_unknown(who);
    return;
  }
  set_point(x, y);
}

void draw_to(int x, int y, bool depth, int z) {
  if (!GLQON()) return;
  if (dev_t40()) {
    strokes40(x, y);
  } else if (dev_t4x()) {
    std::string addr = tk_addr(x, y);
    if (GLSTAT.IDA == 0) {
      gl_send(esc("LF") + GLCPOS.ADDR + esc("LG") + addr);
    } else if (GLSTAT.IDA == 1) {
      gl_send(esc("LG") + addr);
    } else {
      gl_stop("-E- GLDR2I - Invalid value for IDA.");
    }
    GLCPOS.ADDR = addr;
  } else if (dev_x()) {
    if (depth) xddraw3(x, y, z); else xddraw(x, y);
    panel_append(x, y);
  } else {
    gl_unknown("-E- GLDR2I - Unknown terminal type:");
    return;
  }
  set_point(x, y);
}

}  // namespace

void GLMV2I(int IXX, int IYY) { move_to(IXX, IYY, false, 0, "-E- GLMV2I - Unknown terminal type:"); }
void GLDR2I(int IXX, int IYY) { draw_to(IXX, IYY, false, 0); }
void GLMV3I(int IXX, int IYY, int IDEPTH) {
  move_to(IXX, IYY, true, IDEPTH, "-E- GLMV2I - Unknown terminal type:");
}
void GLDR3I(int IXX, int IYY, int IDEPTH) { draw_to(IXX, IYY, true, IDEPTH); }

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
  if (dev_t4x()) {
    if (INDEX != GLSTAT.LINCOL) gl_send(esc("ML") + tk_int(INDEX));
  } else if (dev_x()) {
    xdcolor(INDEX + XD_COLOUR_BASE);
  } else {
    gl_unknown("-E- GLCOLR - Unknown terminal type.");
    return;
  }
  GLSTAT.LINCOL = INDEX;
}

void RGBHLS(float R, float G, float B, float& H, float& L, float& S) {
  float mx = std::max(R, std::max(G, B));
  float mn = std::min(R, std::min(G, B));
  L = (mx + mn) / 2;
  H = 0;
  S = 0;
  if (L <= 0) return;
  float d = mx - mn;
  if (d <= 0) return;
  S = L <= 0.5f ? d / (mx + mn) : d / (2 - mx - mn);
  float rc = (mx - R) / d, gc = (mx - G) / d, bc = (mx - B) / d;
  auto eq = [](float a, float b) { return std::fabs(a - b) < 1e-7f; };
  float h6;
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
  bool known = ICOL >= 0 && ICOL < 16;
  if (known) {
    const auto& last = GLWORK.lastrgb[static_cast<std::size_t>(ICOL)];
    if (last[0] == r && last[1] == g && last[2] == b) return;
  }
  if (dev_t40()) {
  } else if (dev_t4x()) {
    int surface = GLSTAT.T41 ? 1 : ISURF;
    float h, l, s;
    RGBHLS(r / 255.0f, g / 255.0f, b / 255.0f, h, l, s);
    gl_send(esc("TG") + tk_int(surface) + "4" + tk_int(ICOL) + tk_int(nint(360 * h)) +
            tk_int(nint(100 * l)) + tk_int(nint(100 * s)));
  } else if (dev_x()) {
    mapcol(ICOL + XD_COLOUR_BASE, r, g, b);
  } else {
    gl_unknown("-E- GLCOLM - Unknown terminal type:");
    return;
  }
  if (known) GLWORK.lastrgb[static_cast<std::size_t>(ICOL)] = {r, g, b};
}

void GLLS(int ISTYLE) {
  if (!GLQON()) return;
  // The style is sent only when it changes (the last style is -1 at start).
  if (ISTYLE == GLWORK.lstyle) return;
  if (dev_t40()) {
    char c;
    TKECHR(c, 96 + ISTYLE);
    gl_send(esc("") + c);
  } else if (dev_t4x()) {
    gl_send(esc("MV") + tk_int(ISTYLE));
  } else if (dev_x()) {
    setlin(ISTYLE);
  } else {
    gl_unknown("-E- GLLS - Unknown terminal type:");
    return;
  }
  GLWORK.lstyle = ISTYLE;
}

void GLLWID(int NWIDTH) {
  if (!GLQON()) return;
  if (dev_t40() || dev_t4x()) {
    GLCPOS.NSTROK = NWIDTH;
  } else if (dev_x()) {
    GLCPOS.NSTROK = NWIDTH;
    xdlinewidth(NWIDTH);
  } else {
    gl_unknown("-E- GLLWID - Unknown terminal type:");
  }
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
  if (NMK >= 0 && NMK == GLSTAT.MARKER) return;
  int type = std::abs(NMK);
  if (dev_t40()) {
  } else if (dev_t4x()) {
    gl_send(esc("MM") + tk_int(type));
  } else if (dev_x()) {
  } else {
    gl_unknown("-E- GLMKS - Unknown terminal type:");
    return;
  }
  GLSTAT.MARKER = type;
}

void GLDRMK(int IXX, int IYY) {
  if (!GLQON()) return;
  if (dev_t4x()) {
    gl_send(esc("LH") + tk_addr(IXX, IYY));
    return;
  }
  if (!dev_t40() && !dev_x()) {
    gl_unknown("-E- GLDRMK - Unknown terminal type:");
    return;
  }
  int x = IXX, y = IYY;
  auto seg = [](int xa, int ya, int xb, int yb) {
    GLMV2I(xa, ya);
    GLDR2I(xb, yb);
  };
  switch (GLSTAT.MARKER) {
    case 0:
      if (dev_x()) {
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
      gl_frame::nulmsg("ERROR - Marker type not yet inplemented on 4014!");
      seg(x, y, x, y);
      break;
  }
}

void GLPOLY(float XC, float YC, float R, int NSTEPS) {
  if (!GLQON() || NSTEPS <= 0) return;
  double theta = 2 * M_PI / NSTEPS;
  int x0 = nint(XC - R), y0 = nint(YC);
  GLMV2I(x0, y0);
  for (int i = 1; i <= NSTEPS - 1; ++i) {
    GLDR2I(nint(static_cast<float>(XC - R * std::cos(i * theta))),
           nint(static_cast<float>(YC + R * std::sin(i * theta))));
  }
  GLDR2I(x0, y0);
}

void GLCCI(int IX, int IY, int IRAD) {
  if (!GLQON()) return;
  int steps = std::max(IRAD / 4, 6);
  if (dev_t40() || GLSTAT.T41) {
    GLPOLY(static_cast<float>(IX), static_cast<float>(IY), static_cast<float>(IRAD), steps);
  } else if (dev_t4x()) {
    gl_send(esc("LF") + tk_addr(IX - IRAD, IY) + esc("UC12") + tk_addr(IX + IRAD, IY) +
            tk_addr(IX - IRAD, IY));
  } else if (dev_x()) {
    xdcircle(IX, IY, IRAD);
  } else {
    gl_unknown("-E- GLCCI - Unknown terminal type.");
  }
}

void GLCC(float X, float Y, float RAD) {
  if (!GLQON()) return;
  if (dev_t40() || GLSTAT.T41) {
    GLPOLY(X, Y, RAD, 45);
  } else if (dev_t4x()) {
    GLCCI(nint(X), nint(Y), nint(RAD));
  } else if (dev_x()) {
    xdcircler(X, Y, RAD);
  } else {
    gl_unknown("-E- GLCC - Unknown terminal type.");
  }
}

void GLCRCF(int IX, int IY, int IRAD) {
  if (!GLQON()) return;
  if (dev_t40()) {
    // The 4014 has no filled areas: the disc is drawn as its outline rather
    // than ending the run on the first screen that shows one.
    GLCCI(IX, IY, IRAD);
  } else if (dev_t4x()) {
    GLPNBG(IX - IRAD, IY, 0);
    GLCCI(IX, IY, IRAD);
    GLPNEN();
  } else if (dev_x()) {
    x_fill(std::abs(GLWORK.nfill), [&] { xdcirclef(IX, IY, IRAD); });
  }
}

void GLRCTF(int IX1, int IY1, int IX2, int IY2) {
  if (!GLQON()) return;
  if (dev_t40() || dev_t4x()) {
    GLMV2I(IX1, IY1);
    GLPNBG(IX1, IY1, 0);
    GLDR2I(IX1, IY2);
    GLDR2I(IX2, IY2);
    GLDR2I(IX2, IY1);
    GLPNEN();
  } else if (dev_x()) {
    int c = -999;
    GLCOLR(c);
    GLCOLR(std::abs(GLWORK.nfill));
    xdrectf(IX1, IY1, IX2, IY2);
    GLCOLR(c);
  }
}

void GLRCTI(int IX1, int IY1, int IX2, int IY2) {
  if (!GLQON()) return;
  if (dev_t40()) {
    GLMV2I(IX1, IY1);
    GLDR2I(IX1, IY2);
    GLDR2I(IX2, IY2);
    GLDR2I(IX2, IY1);
    GLDR2I(IX1, IY1);
  } else if (dev_t4x()) {
    gl_send(std::string(1, GL140.CH[29]) + tk_addr(IX1, IY1) + tk_addr(IX1, IY2) +
            tk_addr(IX2, IY2) + tk_addr(IX2, IY1) + tk_addr(IX1, IY1) + GL140.CH[31]);
    GLSTAT.ALPHA = 0;
  } else if (dev_x()) {
    if (GLWORK.npnt > 0) {
      x_fill(panel_fill_colour(), [&] { xdrectf(IX1, IY1, IX2, IY2); });
      if (GLWORK.ibound <= 0) return;
    }
    xdrect(IX1, IY1, IX2, IY2);
  } else {
    gl_unknown("-E- GLRCTI - Unknown terminal type:");
  }
}

void GLPNBG(int IX, int IY, int IBOUND) {
  if (!GLQON() || !GLQPAN()) return;
  if (dev_t4x()) {
    GLSTAT.PANIDA = GLSTAT.IDA;
    if (GLSTAT.IDA == 0) GLDA(1);
    GLCPOS.ADDR = tk_addr(IX, IY);
    gl_send(esc("LP") + GLCPOS.ADDR + tk_int(IBOUND));
    set_point(IX, IY);
  } else if (dev_x()) {
    set_point(IX, IY);
    GLWORK.npnt = 1;
    GLWORK.pnt.assign({static_cast<std::int16_t>(IX), static_cast<std::int16_t>(IY)});
    GLWORK.ibound = static_cast<std::int16_t>(IBOUND);
  } else {
    gl_unknown("-E- GLPNBG - Unknown terminal type:");
  }
}

void GLPNEN() {
  if (!GLQON() || !GLQPAN()) return;
  if (dev_t4x()) {
    gl_send(esc("LE"));
    if (GLSTAT.PANIDA == 0) GLDA(0);
  } else if (dev_x()) {
    if (GLWORK.npnt > 1) {
      x_fill(panel_fill_colour(), [] { polf2s(GLWORK.npnt, GLWORK.pnt.data()); });
    }
    GLWORK.npnt = 0;
  } else {
    gl_unknown("-E- GLPNEN - Unknown terminal type:");
  }
}

void GLPNFL(int NFILL) {
  if (!GLQON() || !GLQPAN()) return;
  if (dev_t4x()) {
    gl_send(esc("MP") + tk_int(NFILL));
  } else if (dev_x()) {
    GLWORK.nfill = NFILL;
  } else {
    gl_unknown("-E- GLPNFL - Unknown terminal type:");
  }
}

void GLCLR() {
  if (!GLQON()) return;
  if (dev_t40()) {
    gl_send(esc("") + GL140.CH[12]);
    GLCLRD();
  } else if (dev_t4x()) {
    gl_send(esc("") + GL140.CH[12]);
  } else if (dev_x()) {
    GLCOLR(0);
    xdclear();
  } else {
    gl_unknown("-E- GLCLR - Unknown terminal type.");
  }
}

void GLCLRR(int IBORD, int IX1, int IY1, int IX2, int IY2) {
  if (!GLQON()) return;
  if (dev_t40()) {
  } else if (dev_t4x()) {
    GLLS(0);
    GLPNFL(0);
    GLCOLR(IBORD);
    GLPNBG(IX1, IY1, 1);
    GLDR2I(IX1, IY2);
    GLDR2I(IX2, IY2);
    GLDR2I(IX2, IY1);
    GLPNEN();
  } else if (dev_x()) {
    GLCOLR(0);
    xdrectf(IX1, IY1, IX2, IY2);
    if (IBORD != 0) {
      GLCOLR(IBORD);
      xdrect(IX1, IY1, IX2, IY2);
    }
  } else {
    gl_unknown("-E- GLCLRR - Unknown terminal type.");
  }
}

void GLBELL() {
  if (!GLQON()) return;
  if (dev_t40() || dev_t4x()) {
    gl_send(std::string(1, GL140.CH[7]));
  } else if (dev_x()) {
    xdnop();
    xdbell();
  }
}

void GLBWRT() {
  if (!GLQON()) return;
  if (dev_t40() || dev_t4x()) {
    BUFOUT(GLBUF, GLBUF_PIECE, GLSTAT.LOUT);
  } else if (dev_x()) {
    xdflush();
  }
}

}  // namespace dorva
