// The Tektronix terminals' start-up, pen, lines, colours and shapes: the
// command bytes each routine of the device table sends to a 4014, 4100 or
// 4200 (through the device buffer).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/device_ops.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {

std::string tek4014_prefix() {
  std::string s = esc("");
  s += GL140.CH[96];
  return s;
}

// ---------------------------------------------------------------------------
// Every terminal.

void tek::polygon_circle(int x, int y, int r) {
  GLPOLY(static_cast<float>(x), static_cast<float>(y), static_cast<float>(r), std::max(r / 4, 6));
}

void tek::polygon_circle_real(float x, float y, float r) { GLPOLY(x, y, r, 45); }

void tek::fill_rect(int x1, int y1, int x2, int y2) {
  // The panel closes the fourth side; the 4014, which has no panels, gets three.
  GLMV2I(x1, y1);
  GLPNBG(x1, y1, 0);
  GLDR2I(x1, y2);
  GLDR2I(x2, y2);
  GLDR2I(x2, y1);
  GLPNEN();
}

void tek::clear() { gl_send(esc("") + GL140.CH[12]); }
void tek::bell() { gl_send(std::string(1, GL140.CH[7])); }
void tek::flush() { BUFOUT(GLBUF, GLBUF_PIECE, GLSTAT.LOUT); }

void tek::alpha() {
  gl_send(std::string(1, GL140.CH[31]));
  GLSTAT.ALPHA = 0;
}

// ---------------------------------------------------------------------------
// The 4014.

void tek4014::start(int /*igin*/) {
  GLTEK();
  GLLS(0);
  GLDALN(24);
}

// A move sends nothing: each stroke carries its own start.
void tek4014::move(int, int) {}
void tek4014::move3(int, int, int) {}

// A line from the current point as GLCPOS.NSTROK parallel strokes, two
// units apart.
void tek4014::draw(int x1, int y1) {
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
    gl_send(tek4014_prefix() + GL140.CH[29] + start + start + tk_addr(x1 - f * k, y1 + e * k));
  }
}

void tek4014::draw3(int x, int y, int) { draw(x, y); }

void tek4014::line_style(int style) {
  char c;
  TKECHR(c, 96 + style);
  gl_send(esc("") + c);
}

void tek4014::draw_marker(int x, int y) { gl_stroke_marker(x, y, false); }

// The 4014 has no filled areas: a disc is drawn as its outline rather than
// ending the run on the first screen that shows one.
void tek4014::fill_circle(int x, int y, int r) { GLCCI(x, y, r); }

void tek4014::rect(int x1, int y1, int x2, int y2) {
  GLMV2I(x1, y1);
  GLDR2I(x1, y2);
  GLDR2I(x2, y2);
  GLDR2I(x2, y1);
  GLDR2I(x1, y1);
}

void tek4014::clear() {
  tek::clear();
  GLCLRD();
}

// ---------------------------------------------------------------------------
// The 4100 and 4200.

void tek4100::start(int /*igin*/) {
  GLTEK();
  GLLS(0);
  gl_send(esc("NF3"));
  GLDALN(24);
}

void tek4100::move(int x, int y) {
  GLCPOS.ADDR = tk_addr(x, y);
  if (GLSTAT.IDA == 1) gl_send(esc("LF") + GLCPOS.ADDR);
}

void tek4100::move3(int x, int y, int) { move(x, y); }

// While the dialog area is disabled every line sends its start again.
void tek4100::draw(int x, int y) {
  std::string addr = tk_addr(x, y);
  if (GLSTAT.IDA == 0) {
    gl_send(esc("LF") + GLCPOS.ADDR + esc("LG") + addr);
  } else if (GLSTAT.IDA == 1) {
    gl_send(esc("LG") + addr);
  } else {
    gl_stop("-E- GLDR2I - Invalid value for IDA.");
  }
  GLCPOS.ADDR = addr;
}

void tek4100::draw3(int x, int y, int) { draw(x, y); }

void tek4100::colour_select(int index) {
  if (index != GLSTAT.LINCOL) gl_send(esc("ML") + tk_int(index));
}

namespace {

// A colour map entry as hue, lightness and saturation.
void colour_map(int surface, int index, int r, int g, int b) {
  float h, l, s;
  RGBHLS(r / 255.0f, g / 255.0f, b / 255.0f, h, l, s);
  gl_send(esc("TG") + tk_int(surface) + "4" + tk_int(index) + tk_int(nint(360 * h)) +
          tk_int(nint(100 * l)) + tk_int(nint(100 * s)));
}

}  // namespace

// The 4100 has one surface.
void tek4100::colour_define(int, int index, int r, int g, int b) { colour_map(1, index, r, g, b); }

void tek4100::line_style(int style) { gl_send(esc("MV") + tk_int(style)); }
void tek4100::marker(int type) { gl_send(esc("MM") + tk_int(type)); }
void tek4100::draw_marker(int x, int y) { gl_send(esc("LH") + tk_addr(x, y)); }

void tek4100::fill_circle(int x, int y, int r) {
  GLPNBG(x - r, y, 0);
  GLCCI(x, y, r);
  GLPNEN();
}

void tek4100::rect(int x1, int y1, int x2, int y2) {
  gl_send(std::string(1, GL140.CH[29]) + tk_addr(x1, y1) + tk_addr(x1, y2) + tk_addr(x2, y2) +
          tk_addr(x2, y1) + tk_addr(x1, y1) + GL140.CH[31]);
  GLSTAT.ALPHA = 0;
}

// A panel enables the dialog area while it is open, so that its boundary
// goes as "LG" commands.
void tek4100::panel_begin(int x, int y, int bound) {
  GLSTAT.PANIDA = GLSTAT.IDA;
  if (GLSTAT.IDA == 0) GLDA(1);
  GLCPOS.ADDR = tk_addr(x, y);
  gl_send(esc("LP") + GLCPOS.ADDR + tk_int(bound));
  GLCPOS.IX = x;
  GLCPOS.IY = y;
}

void tek4100::panel_end() {
  gl_send(esc("LE"));
  if (GLSTAT.PANIDA == 0) GLDA(0);
}

void tek4100::panel_fill(int fill) { gl_send(esc("MP") + tk_int(fill)); }

void tek4100::clear_rect(int border, int x1, int y1, int x2, int y2) {
  GLLS(0);
  GLPNFL(0);
  GLCOLR(border);
  GLPNBG(x1, y1, 1);
  GLDR2I(x1, y2);
  GLDR2I(x2, y2);
  GLDR2I(x2, y1);
  GLPNEN();
}

// ---------------------------------------------------------------------------
// What only the 4200 does.

// The set-up sequence goes once per run; the cursor reports end with "."
// and carriage return.
void tek4200::start(int igin) {
  GLCPOS.IGIN = gl_frame::gin_device();
  GLTEK();
  if (GLWORK.glinit_first) {
    GLDA(0);
    gl_send(esc("NF3"));
    GLSGDL(-1);
    GLSGPV(2047, 2047);
    GLDALN(24);
    gl_send(esc("TM301"));
    if (igin == 1) gl_send(esc("IM0"));
    gl_send(esc("NT2") + tk_int(46) + tk_int(13));
    GLWORK.glinit_first = false;
    GLGRAT(8);
    GLDA(1);
  }
  GLLS(0);
}

void tek4200::colour_define(int surface, int index, int r, int g, int b) {
  colour_map(surface, index, r, g, b);
}

void tek4200::circle(int x, int y, int r) {
  gl_send(esc("LF") + tk_addr(x - r, y) + esc("UC12") + tk_addr(x + r, y) + tk_addr(x - r, y));
}

void tek4200::circle_real(float x, float y, float r) { GLCCI(nint(x), nint(y), nint(r)); }

}  // namespace dorva
