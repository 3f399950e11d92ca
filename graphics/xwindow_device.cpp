// The X window as a GL device: each operation of the device table on X calls
// the X driver, which draws into its off-screen pixmap in device units. Also
// the window's own queries that the panel toolkit reads while the X flag of
// GLSTAT is set. The only file of the library that includes the driver.
#include <cstdlib>

#include "graphics/device_ops.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"
#include "graphics/x11/xdriver.hpp"

namespace dorva {
namespace {

// An open panel collects the points of moves and draws.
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

// Selects the fill colour, runs the fill and puts the saved X colour back;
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

// Draws text in the text colour, leaving the X colour as it was.
void x_text(std::string_view text) {
  int saved = xdgetcolor();
  xdcolor(GLSTAT.TXTCOL + XD_COLOUR_BASE);
  xdtext(text, static_cast<int>(text.size()));
  xdcolor(saved);
}

// The dialog text erased, changed and drawn again.
void x_dialog(void (*op)()) {
  xddredraw(0);
  op();
  xddredraw(1);
}

}  // namespace

void XAPPNM() { xdopen(4095, 3130, "X-Dorva: ", "dorva", "Dorva", 0); }

// The window is opened once, with its dialog text area.
void xwin::start(int /*igin*/) {
  if (GLWORK.x_opened) return;
  GLWORK.x_opened = true;
  XAPPNM();
  xddialog();
}

bool xwin::is_open() { return xd_is_open(); }
void xwin::close() { xdclose(); }

// ---------------------------------------------------------------------------
// Pen, lines, colour and shapes.

void xwin::move(int x, int y) {
  xdmove(x, y);
  panel_append(x, y);
}

void xwin::move3(int x, int y, int depth) {
  xdmove3(x, y, depth);
  panel_append(x, y);
}

void xwin::draw(int x, int y) {
  xddraw(x, y);
  panel_append(x, y);
}

void xwin::draw3(int x, int y, int depth) {
  xddraw3(x, y, depth);
  panel_append(x, y);
}

void xwin::colour_select(int index) { xdcolor(index + XD_COLOUR_BASE); }
void xwin::colour_define(int, int index, int r, int g, int b) { mapcol(index + XD_COLOUR_BASE, r, g, b); }
void xwin::line_style(int style) { setlin(style); }
void xwin::line_width(int width) { xdlinewidth(width); }
void xwin::draw_marker(int x, int y) { gl_stroke_marker(x, y, true); }
void xwin::circle(int x, int y, int r) { xdcircle(x, y, r); }
void xwin::circle_real(float x, float y, float r) { xdcircler(x, y, r); }

void xwin::fill_circle(int x, int y, int r) {
  x_fill(std::abs(GLWORK.nfill), [&] { xdcirclef(x, y, r); });
}

void xwin::fill_rect(int x1, int y1, int x2, int y2) {
  int c = -999;
  GLCOLR(c);
  GLCOLR(std::abs(GLWORK.nfill));
  xdrectf(x1, y1, x2, y2);
  GLCOLR(c);
}

// Inside an open panel the rectangle is filled first; a panel without a
// boundary then draws no outline.
void xwin::rect(int x1, int y1, int x2, int y2) {
  if (GLWORK.npnt > 0) {
    x_fill(panel_fill_colour(), [&] { xdrectf(x1, y1, x2, y2); });
    if (GLWORK.ibound <= 0) return;
  }
  xdrect(x1, y1, x2, y2);
}

void xwin::panel_begin(int x, int y, int bound) {
  GLCPOS.IX = x;
  GLCPOS.IY = y;
  GLWORK.npnt = 1;
  GLWORK.pnt.assign({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  GLWORK.ibound = static_cast<std::int16_t>(bound);
}

void xwin::panel_end() {
  if (GLWORK.npnt > 1) {
    x_fill(panel_fill_colour(), [] { polf2s(GLWORK.npnt, GLWORK.pnt.data()); });
  }
  GLWORK.npnt = 0;
}

void xwin::panel_fill(int fill) { GLWORK.nfill = fill; }

void xwin::clear() {
  GLCOLR(0);
  xdclear();
}

// Filled in colour 0 and outlined in the border colour; the driver fills
// again only what was drawn on since the same clear.
void xwin::clear_rect(int border, int x1, int y1, int x2, int y2) {
  GLCOLR(0);
  const unsigned long fill = xd_foreground();
  unsigned long outline = fill;
  if (border != 0) {
    GLCOLR(border);
    outline = xd_foreground();
  }
  xdclearrect(x1, y1, x2, y2, fill, border != 0, outline);
}

void xwin::bell() {
  xdnop();
  xdbell();
}

void xwin::flush() { xdflush(); }
void xwin::lower() { xdlower(); }
void xwin::cursor(int shape) { xdcursor(shape); }

// ---------------------------------------------------------------------------
// Text and the dialog area.

void xwin::text_at(float x, float y, std::string_view text, int igtext) {
  if (igtext != 0 && igtext != 1) {
    gl_line(6, "IGTEXT out of range in GLCHAR");
    return;
  }
  if (text.empty()) return;
  xdtextpos(x, y);
  x_text(text);
}

void xwin::text(std::string_view text) {
  if (!text.empty()) x_text(text);
}

bool xwin::char_size(float height, float, float) {
  xdcharsize(height);
  return true;
}

int xwin::string_width(std::string_view text) {
  return xdtextwidth(text, static_cast<int>(text.size()));
}

bool xwin::dialog_lines(int lines) {
  xddlines(lines);
  return true;
}

void xwin::clear_dialog() {
  xddredraw(0);
  xddreset();
  xddredraw(1);
}

// ---------------------------------------------------------------------------
// Input: events of the window, with typed text echoed in its dialog area.

void xwin::read_input(int& IX, int& IY, std::string& STRING, int ICALLR) {
  if (ICALLR == 1) GLNCRS(0);
  xdqreset();
  std::size_t len = STRING.size();
  STRING.assign(len, ' ');
  std::size_t i = 0;  // next character position (from 0)
  for (;;) {
    std::int16_t v16 = 0;
    int code = gl_window_event(v16);
    if (code == XD_NOTHING) continue;
    int v = v16;
    switch (code) {
      case XD_DOWN_ARROW:
        if (v == 1) x_dialog(xddforward);
        break;
      case XD_UP_ARROW:
        if (v == 1) x_dialog(xddback);
        break;
      case XD_LEFT_BUTTON:
        if (v != 1) break;
        if (ICALLR == 1) {
          float x, y;
          GLXPTR(x, y);
          IX = static_cast<int>(x);
          IY = static_cast<int>(y);
          if (STRING.find_first_not_of(' ') != std::string::npos) gl_frame::nulmsg(STRING);
          GLNCRS(3);
          return;
        }
        GLBELL();
        break;
      case XD_KEY:
        if (v == 13) {
          IX = 0;
          IY = 0;
          x_dialog(xddnewline);
          GLNCRS(3);
          return;
        }
        if (v == 8) {
          if (i > 0) STRING[--i] = ' ';
          x_dialog(xddbackspace);
        } else if (v >= 32 && v <= 126) {
          char c = static_cast<char>(v);
          std::string_view allowed = ICALLR == 3 ? "-0123456789" : "-0123456789.";
          bool take = (ICALLR != 3 && ICALLR != 4) || allowed.find(c) != std::string_view::npos;
          // A character past the text's length cannot be stored: refused.
          if (!take || i >= len) {
            GLBELL();
            break;
          }
          xddredraw(0);
          xddchar(static_cast<std::int16_t>(v));
          xddredraw(1);
          STRING[i++] = c;
        } else {
          GLBELL();
        }
        break;
      case XD_REDRAW:
      case 540:
        xdrescale();
        GLCLR();
        GLBWRT();
        break;
      default:
        break;
    }
  }
}

void GLXPTR(float& X, float& Y) {
  int ox = 0, oy = 0, w = 0, h = 0;
  xdorigin(ox, oy);
  xdsize(w, h);
  int px = getval(XD_POINTER_X), py = getval(XD_POINTER_Y);
  X = w > 0 ? static_cast<float>(px - ox) / static_cast<float>(w) * 4095.0f : 0.0f;
  Y = h > 0 ? static_cast<float>(py - oy) / static_cast<float>(h) * 3130.0f : 0.0f;
}

// ---------------------------------------------------------------------------
// The window's own queries.

int gl_window_event(std::int16_t& value) {
  value = 0;
  if (xdevent() == XD_NOTHING) return XD_NOTHING;
  return xdlastev(value);
}

void gl_window_rescale() { xdrescale(); }

int gl_window_text_width(std::string_view text, int size) {
  return xdtextwidthat(text, static_cast<int>(text.size()), static_cast<float>(size));
}

int gl_window_font_height(int size) { return xdfontheight(static_cast<float>(size)); }

}  // namespace dorva
