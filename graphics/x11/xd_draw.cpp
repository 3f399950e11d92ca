// X driver: colours and shades, the dirty rectangle and copy, lines, shapes
// and polygons. Everything is drawn into the pixmap.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

// The order fixes the colour numbers: XD_COLOUR_BASE + 2 is red. Entries 0 and 1 must stay black
// and white, because the one-bit case in xd_alloc_colours and mapcol counts on it.
static constexpr const char* XD_COLOUR_NAMES[XD_NCOLOURS] = {
    "black",  "white",       "red",         "green",       "blue",      "cyan",
    "magenta", "yellow",     "orange",      "GreenYellow", "SpringGreen", "DeepSkyBlue",
    "LightBlue", "pink",     "DarkSlateGray", "LightGray"};
static_assert(std::size(XD_COLOUR_NAMES) == XD_NCOLOURS);

// Dash patterns of line styles 1..8 (on and off pixel lengths).
struct Dashes {
  // How many entries of d are in use; XSetDashes gets it as the list length. Style 2 uses four: 3
  // on, 1 off, 1 on, 1 off.
  int n;
  char d[8];
};
static constexpr Dashes XD_DASHES[9] = {
    {0, {}},
    {2, {2, 2}},
    {4, {3, 1, 1, 1}},
    {2, {3, 1}},
    {2, {5, 1}},
    {8, {5, 1, 1, 1, 1, 1, 1, 1}},
    {4, {5, 1, 3, 1}},
    {2, {3, 3}},
    {4, {7, 1, 1, 1}}};
static_assert(std::size(XD_DASHES) == 9, "styles 0..8");

// Pixels of a fill that is sent at once.
constexpr unsigned long XD_EARLY_FILL = 65536;

// The guard for drawing requests: they need an open display, a pixmap and a GC.
bool drawable() { return xd.open && xd.pixmap != 0 && xd.gc != nullptr; }

// X takes sizes as unsigned, so a negative value would turn into a huge one; it becomes 0 here.
unsigned udim(int v) { return static_cast<unsigned>(std::max(v, 0)); }

// The name of shade k (0..15) of a screen colour: each 16-bit component
// scaled to one hexadecimal digit.
std::string shade_name(int k, const XColor& screen) {
  // A component of 32768 at shade 7 gives 229376 / 65535, cut to 3. Shade 15 of a full component
  // gives f, and shade 0 is black for every colour.
  char name[64];
  std::snprintf(name, sizeof name, "rgb:%x/%x/%x", static_cast<unsigned>(k * screen.red / 65535),
                static_cast<unsigned>(k * screen.green / 65535),
                static_cast<unsigned>(k * screen.blue / 65535));
  return name;
}

// Circle box: left, top and diameter in pixels (circles stay round).
void circle_box(float cx, float cy, float r, int& left, int& top, int& diam) {
  left = static_cast<int>((cx - r) / xd.xs);
  // Device y grows upwards and pixel y downwards, so the top edge is measured from the device
  // height. The diameter uses the x scale for both directions: a radius of 50 at xs 2 gives 50
  // pixels.
  top = static_cast<int>((static_cast<float>(xd.devh) - cy - r) / xd.ys);
  diam = static_cast<int>(2.0f * r / xd.xs);
}

void arc(float cx, float cy, float r, float start_deg, float extent_deg, bool fill) {
  if (!drawable()) return;
  int left, top, diam;
  circle_box(cx, cy, r, left, top, diam);
  // X counts angles in 64ths of a degree, so 90 degrees becomes 5760.
  int a1 = static_cast<int>(start_deg * 64.0f);
  int a2 = static_cast<int>(extent_deg * 64.0f);
  if (fill) {
    xd_use_fg();
    XFillArc(xd.display, xd.pixmap, xd.gc, left, top, udim(diam), udim(diam), a1, a2);
    xddirty(left, top, left + diam, top + diam);
  } else {
    xd_use_fg();
    XDrawArc(xd.display, xd.pixmap, xd.gc, left, top, udim(diam), udim(diam), a1, a2);
    // An outline has the line's thickness outside the box, so it needs the widened dirty box; the
    // filled arc above stays within its own.
    xd_dirty_stroke(left, top, left + diam, top + diam);
  }
}

void line_pixels(int x1, int y1, int x2, int y2) {
  xd_use_fg();
  XDrawLine(xd.display, xd.pixmap, xd.gc, x1, y1, x2, y2);
  xd_dirty_stroke(x1, y1, x2, y2);
}

// The first N points of a polygon or polyline, with the dirty extent grown
// to cover them (widened by half the line width for a STROKE).
std::vector<XPoint> poly_points(int n, const std::int16_t* xy, bool stroke) {
  std::vector<XPoint> pts(static_cast<std::size_t>(n));
  if (n <= 0) return pts;
  // The box starts inside out, so the first point inside the picture sets all four sides.
  int x1 = xd.W, y1 = xd.H, x2 = -1, y2 = -1;
  for (int i = 0; i < n; ++i) {
    int px = xd_px(xy[2 * i]);
    int py = xd_py(xy[2 * i + 1]);
    pts[static_cast<std::size_t>(i)] = {static_cast<short>(px), static_cast<short>(py)};
    x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
  }
  // One box for the whole shape: what lies between the points is drawn too.
  if (stroke) xd_dirty_stroke(x1, y1, x2, y2);
  else xddirty(x1, y1, x2, y2);
  return pts;
}

}  // namespace

// Only notes the wanted pixel. The request goes out in xd_use_fg, which a drawing call must run
// before it uses the GC.
void xd_set_fg(unsigned long pixel) {
  if (drawable()) xd.gc_fg_want = pixel;
}

// Like xd_set_fg but without the drawable test, for callers that have already made it.
void xd_gc_fg(unsigned long pixel) { xd.gc_fg_want = pixel; }

// Colour changes between drawings that do not use the GC (the depth-cued
// segments carry their own colour) cost no request and no lock.
void xd_use_fg() {
  // gc_fg is what the server's GC was last given and gc_fg_want what the next drawing needs. Until
  // gc_fg_known is set, the comparison means nothing and the request is always sent.
  if (xd.gc_fg_known && xd.gc_fg == xd.gc_fg_want) return;
  XSetForeground(xd.display, xd.gc, xd.gc_fg_want);
  xd.gc_fg = xd.gc_fg_want;
  xd.gc_fg_known = true;
}

// Fills the depth-to-shade and the anti-aliasing weight tables. Only the first depends on
// depth_res, so it has to be built again when that setting changes.
void xd_build_tables() {
  int n = xd.depth_res;
  // b is the darkest shade in use, and z 0 gets it. With depth_res 5, b is 10, and a z of 1000
  // gives f of about 0.565, so shade 12. With depth_res 0, b is 15 and depth no longer changes the
  // shade. Values outside 0 to 15 fall back to 8.
  int b = (n < 0 || n > 15) ? 8 : 15 - n;
  for (int z = 0; z <= XD_MAXDEPTH; ++z) {
    float f = std::sqrt(static_cast<float>(z) / 3130.0f);
    int s = b + static_cast<int>(f * static_cast<float>(15 - b));
    xd.depth_shade[static_cast<std::size_t>(z)] = std::min(15, std::max(b, s));
  }
  constexpr double pi = 3.141592654;
  for (int i = 0; i < XD_NAA; ++i) {
    double d = 0.015 * i;
    // A cosine slope from 15 down to 0: index 0 gives 15, index 50 (d 0.75) gives 7 and index 100
    // (d 1.5) gives 0.
    xd.aa_weight[static_cast<std::size_t>(i)] =
        static_cast<int>((std::cos(pi * d / 1.5) * 0.5 + 0.5) * 15.0);
  }
}

// The 16 named colours and their shades. Every request goes out before the
// first answer is awaited: one look-up batch for the names, one allocation
// batch for the colours and shades, so opening waits for the server twice
// instead of once per colour.
void xd_alloc_colours() {
  // A one-bit screen has two pixels: entry 0 is black and the other fifteen are white. There are
  // no shades, but the tables are still built.
  if (xd.depth == 1) {
    xd.colours[0].pixel = BlackPixel(xd.display, xd.screen);
    xd.colours[1].pixel = WhitePixel(xd.display, xd.screen);
    for (int i = 2; i < XD_NCOLOURS; ++i) xd.colours[static_cast<std::size_t>(i)].pixel = xd.colours[1].pixel;
    xd.shade_mode = 0;
    xd_build_tables();
    return;
  }
  // Xlib and xcb share one connection here. The xcb calls return a cookie at once, so many
  // requests can be under way before a reply is read.
  xcb_connection_t* conn = XGetXCBConnection(xd.display);
  const auto cmap = static_cast<xcb_colormap_t>(xd.colormap);
  std::array<xcb_lookup_color_cookie_t, XD_NCOLOURS> looked{};
  for (int i = 0; i < XD_NCOLOURS; ++i) {
    const char* name = XD_COLOUR_NAMES[i];
    looked[static_cast<std::size_t>(i)] =
        xcb_lookup_color(conn, cmap, static_cast<std::uint16_t>(std::strlen(name)), name);
  }
  const unsigned long white = WhitePixel(xd.display, xd.screen);
  // What was requested for one colour, kept so that the second pass can collect exactly the
  // replies that are due.
  struct Asked {
    bool found = false;
    xcb_alloc_color_cookie_t colour{};
    std::array<xcb_alloc_color_cookie_t, XD_NSHADES> shade{};
    int shades = 0;  // shades asked for; fewer than 16 when a name was not found
  };
  std::array<Asked, XD_NCOLOURS> asked{};
  for (int i = 0; i < XD_NCOLOURS; ++i) {
    Asked& a = asked[static_cast<std::size_t>(i)];
    xcb_lookup_color_reply_t* r = xcb_lookup_color_reply(conn, looked[static_cast<std::size_t>(i)], nullptr);
    if (r == nullptr) {
      std::fprintf(stderr, "X%s: Unable to find Tek colour %s.\n", xd.resname.c_str(),
                   XD_COLOUR_NAMES[i]);
      // An unknown name is drawn white. Its found flag stays false, so the second pass waits for
      // no reply that was never requested.
      xd.colours[static_cast<std::size_t>(i)].pixel = white;
      continue;
    }
    a.found = true;
    XColor screen{};
    // The visual values are the nearest the screen can show; the allocation and the shades are
    // both worked out from them.
    screen.red = r->visual_red;
    screen.green = r->visual_green;
    screen.blue = r->visual_blue;
    std::free(r);
    a.colour = xcb_alloc_color(conn, cmap, screen.red, screen.green, screen.blue);
    if (xd.depth < 16) continue;
    for (; a.shades < XD_NSHADES; ++a.shades) {
      const std::string name = shade_name(a.shades, screen);
      XColor exact, scr;
      if (!XLookupColor(xd.display, xd.colormap, name.c_str(), &exact, &scr)) {
        std::fprintf(stderr, "X%s: Unable to find colour %s\n", xd.resname.c_str(), name.c_str());
        // Stopping early leaves fewer than 16 shades, which later marks the colour as not shaded.
        break;
      }
      a.shade[static_cast<std::size_t>(a.shades)] = xcb_alloc_color(conn, cmap, scr.red, scr.green, scr.blue);
    }
  }
  bool all = true;
  for (int i = 0; i < XD_NCOLOURS; ++i) {
    Asked& a = asked[static_cast<std::size_t>(i)];
    if (!a.found) continue;
    XdColour& c = xd.colours[static_cast<std::size_t>(i)];
    xcb_alloc_color_reply_t* r = xcb_alloc_color_reply(conn, a.colour, nullptr);
    // A refused allocation gives a null reply and the colour falls back to white. Freeing null is
    // harmless.
    c.pixel = r != nullptr ? r->pixel : white;
    std::free(r);
    // The shades count only when all 16 were made; every answer is taken.
    bool made = xd.depth >= 16 && a.shades == XD_NSHADES;
    for (int k = 0; k < a.shades; ++k) {
      xcb_alloc_color_reply_t* s = xcb_alloc_color_reply(conn, a.shade[static_cast<std::size_t>(k)], nullptr);
      if (s != nullptr) c.shade[static_cast<std::size_t>(k)] = s->pixel; else made = false;
      std::free(s);
    }
    // xdshade looks at this flag and uses the plain pixel when the set of shades is incomplete.
    c.shaded = made;
    if (xd.depth >= 16 && !made) all = false;
  }
  xd.shade_mode = (xd.depth >= 16 && all) ? 2 : 0;
  xd_build_tables();
}

// z is clamped first, so any int gives a valid table index.
int xd_depth_shade(int z) { return xd.depth_shade[static_cast<std::size_t>(std::clamp(z, 0, XD_MAXDEPTH))]; }
int xd_aa_weight(int index) {
  // Indexes outside the table count as no coverage.
  return (index < 0 || index >= XD_NAA) ? 0 : xd.aa_weight[static_cast<std::size_t>(index)];
}

namespace {
// Both corners belong to the box, so 0,0 to 9,9 has area 100. The cast makes the product a long.
long area(const XdBox& b) { return static_cast<long>(b.x2 - b.x1 + 1) * (b.y2 - b.y1 + 1); }
XdBox united(const XdBox& a, const XdBox& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}
}  // namespace

// Keeps at most XD_NBOXES boxes that together cover everything added. A box inside an existing one
// is dropped. Otherwise it is appended, for a moment using one slot beyond the limit, and then the
// two boxes that are cheapest to join are merged.
void XdBoxes::add(const XdBox& b) {
  for (int i = 0; i < n; ++i) {
    const XdBox& a = box[static_cast<std::size_t>(i)];
    if (b.x1 >= a.x1 && b.y1 >= a.y1 && b.x2 <= a.x2 && b.y2 <= a.y2) return;
  }
  box[static_cast<std::size_t>(n++)] = b;
  if (n <= XD_NBOXES) return;
  std::size_t bi = 0, bj = 1;
  long least = 0;
  for (std::size_t i = 0; i < box.size(); ++i)
    for (std::size_t j = i + 1; j < box.size(); ++j) {
      // The extra pixels a merge would cover. Two 10 by 10 boxes side by side join into 200 and
      // cost 0; with a gap of 10 between them they join into 300 and cost 100. Overlapping boxes
      // can go below 0, so the first pair always sets the starting value.
      const long grow = area(united(box[i], box[j])) - area(box[i]) - area(box[j]);
      if ((i == 0 && j == 1) || grow < least) least = grow, bi = i, bj = j;
    }
  box[bi] = united(box[bi], box[bj]);
  // The last box fills the gap. bi is always below bj, so the merged box is not overwritten.
  box[bj] = box[static_cast<std::size_t>(--n)];
}

// Forgets what waits to be copied to the window. xd.since is left alone, because it tracks drawing
// since the last xdclearrect and not since the last copy.
void xd_reset_dirty() {
  xd.dirty.clear();
  xd.whole = false;
}

void xddirty(int px1, int py1, int px2, int py2) {
  // The corners may come in either order; the stored box has its smaller values first, as
  // XdBoxes::add expects.
  const XdBox b{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2), std::max(py1, py2)};
  xd.dirty.add(b);
  // Everything drawn into the picture passes here: the boxes of what was
  // drawn since the last clear grow with it.
  xd.since.add(b);
}

void xd_dirty_stroke(int px1, int py1, int px2, int py2) {
  // A wide line reaches past its end points.
  int m = (std::max(xd.line_width, 0) + 1) / 2;
  xddirty(std::min(px1, px2) - m, std::min(py1, py2) - m, std::max(px1, px2) + m,
          std::max(py1, py2) + m);
}

// Brings the window up to date from the pixmap: everything when whole is set, otherwise just the
// dirty boxes. The boxes are then forgotten, so a second call with nothing drawn in between copies
// nothing.
void xdcopy() {
  if (!drawable()) return;
  // Queued segments have to be drawn before the boxes are read, or this copy would miss them.
  if (!xd.segs.empty()) xdlines3();
  if (xd.whole) {
    XCopyArea(xd.display, xd.pixmap, xd.window, xd.gc, 0, 0, udim(xd.W), udim(xd.H), 0, 0);
  } else {
    for (int i = 0; i < xd.dirty.n; ++i) {
      const XdBox& b = xd.dirty.box[static_cast<std::size_t>(i)];
      // Each box is taken one pixel wider on every side. One that lies wholly left of or above the
      // picture ends below 0 and is skipped by the test that follows.
      int x1 = std::max(b.x1 - 1, 0), y1 = std::max(b.y1 - 1, 0);
      int x2 = std::min(b.x2 + 1, xd.W), y2 = std::min(b.y2 + 1, xd.H);
      if (x2 >= x1 && y2 >= y1)
        XCopyArea(xd.display, xd.pixmap, xd.window, xd.gc, x1, y1, udim(x2 - x1 + 1), udim(y2 - y1 + 1), x1,
                  y1);
    }
  }
  xd_reset_dirty();
}

// Sends the copy on its way without waiting; xd_sync also waits until the server has carried it
// out.
void xdflush() {
  if (!xd.open) return;
  xdcopy();
  XFlush(xd.display);
}

void xd_sync() {
  if (!xd.open) return;
  xdcopy();
  XSync(xd.display, False);
}

void xdfillbg() {
  if (!drawable()) return;
  // The picture no longer matches the last xdclearrect, so the next one must fill its whole
  // rectangle.
  xd.cleared = false;
  xd_gc_fg(BlackPixel(xd.display, xd.screen));
  xd_use_fg();
  XFillRectangle(xd.display, xd.pixmap, xd.gc, 0, 0, udim(xd.W), udim(xd.H));
  // One flag stands for the full picture; xdcopy then ignores the single boxes.
  xd.whole = true;
}

void xdclear() { xdfillbg(); }

void xdmove(int x, int y) {
  xd.cx = static_cast<std::int16_t>(x);
  xd.cy = static_cast<std::int16_t>(y);
}

void xdmove3(int x, int y, int z) {
  xdmove(x, y);
  // Keeps the current depth within the range of the shade table.
  xd.cz = static_cast<std::int16_t>(std::clamp(z, 0, XD_MAXDEPTH));
}

void xdmovef(float x, float y) { xdmove(static_cast<int>(x), static_cast<int>(y)); }

void MOVEXYZ2(float x, float y, float z) {
  std::fputs("MOVEXYZ2\n", stderr);
  xdmove3(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z));
}

void xddraw(int x, int y) {
  if (drawable()) line_pixels(xd_px(xd.cx), xd_py(xd.cy), xd_px(static_cast<float>(x)), xd_py(static_cast<float>(y)));
  // The position moves even when nothing can be drawn, so a chain of calls keeps its place.
  xdmove(x, y);
}

void xddrawf(float x, float y) { xddraw(static_cast<int>(x), static_cast<int>(y)); }

void drawxyz(float x, float y, float z) {
  std::fprintf(stderr, "drawxyz -> (%d,%d,%d)\n", static_cast<int>(x), static_cast<int>(y),
               static_cast<int>(z));
  // z goes to the trace alone; the line is flat and the current depth stays as it was.
  xddrawf(x, y);
}

void xdrect(int x1, int y1, int x2, int y2) {
  if (!drawable()) return;
  int px1 = xd_px(static_cast<float>(x1)), py1 = xd_py(static_cast<float>(y1));
  int px2 = xd_px(static_cast<float>(x2)), py2 = xd_py(static_cast<float>(y2));
  xd_use_fg();
  // An X outline from 10 to 20 has width 10 and touches both pixels, so the plain difference is
  // the right size.
  XDrawRectangle(xd.display, xd.pixmap, xd.gc, std::min(px1, px2), std::min(py1, py2),
                 udim(std::abs(px2 - px1)), udim(std::abs(py2 - py1)));
  xd_dirty_stroke(px1, py1, px2, py2);
}

void xdrectf(int x1, int y1, int x2, int y2) {
  if (!drawable()) return;
  int px1 = xd_px(static_cast<float>(x1)), py1 = xd_py(static_cast<float>(y1));
  int px2 = xd_px(static_cast<float>(x2)), py2 = xd_py(static_cast<float>(y2));
  const unsigned w = udim(std::abs(px2 - px1) + 1), h = udim(std::abs(py2 - py1));
  xd_use_fg();
  XFillRectangle(xd.display, xd.pixmap, xd.gc, std::min(px1, px2), std::min(py1, py2), w, h);
  xddirty(px1, py1, px2, py2);
  // A large fill (a pane cleared for a redraw) goes to the server at once, so
  // that the server fills while the program goes on with what comes next.
  if (static_cast<unsigned long>(w) * h >= XD_EARLY_FILL) XFlush(xd.display);
}

// Gives the pixel wanted for the next drawing, which the GC may not have been sent yet.
unsigned long xd_foreground() {
  return drawable() ? xd.gc_fg_want : 0;
}

// A pane cleared for every redraw: when the rectangle, its pixels and the
// line state are those of the last clear and nothing has been drawn over
// the picture as a whole since, the picture differs from the cleared one
// only inside the box of what was drawn since. Filling that box and drawing
// the outline again (the same pixels as before wherever the box did not
// reach) gives the picture a whole clear gives; only the box has changed,
// so only the box is copied to the window.
void xdclearrect(int x1, int y1, int x2, int y2, unsigned long fill, bool border, unsigned long outline) {
  if (!drawable()) return;
  const int px1 = xd_px(static_cast<float>(x1)), py1 = xd_py(static_cast<float>(y1));
  const int px2 = xd_px(static_cast<float>(x2)), py2 = xd_py(static_cast<float>(y2));
  const int fx = std::min(px1, px2), fy = std::min(py1, py2);
  const int fw = std::abs(px2 - px1) + 1, fh = std::abs(py2 - py1);
  // The outline's pixel, width and style are compared only with a border, since they leave no
  // trace without one.
  const bool same = xd.cleared && xd.clr_x1 == px1 && xd.clr_y1 == py1 && xd.clr_x2 == px2 &&
                    xd.clr_y2 == py2 && xd.clr_fill == fill && xd.clr_border == border &&
                    (!border || (xd.clr_outline == outline && xd.clr_width == xd.line_width &&
                                 xd.clr_style == xd.line_style));
  xd_gc_fg(fill);
  if (!same) {
    xd_use_fg();
    XFillRectangle(xd.display, xd.pixmap, xd.gc, fx, fy, udim(fw), udim(fh));
    xddirty(px1, py1, px2, py2);
  } else {
    // The parts of the fill inside the boxes drawn on since, within the
    // picture; those boxes are what changes.
    XRectangle parts[XD_NBOXES + 1];
    int nparts = 0;
    // A copy is needed: xddirty in the loop adds to xd.since, and the loop must not run over a
    // list that changes under it.
    const XdBoxes drawn = xd.since;
    for (int i = 0; i < drawn.n; ++i) {
      const XdBox& b = drawn.box[static_cast<std::size_t>(i)];
      const int bx1 = std::max(b.x1, 0), by1 = std::max(b.y1, 0);
      const int bx2 = std::min(b.x2, xd.W - 1), by2 = std::min(b.y2, xd.H - 1);
      if (bx1 > bx2 || by1 > by2) continue;
      // The overlap of the drawn box and the fill rectangle, with both ends included; a box
      // outside the rectangle gives no part.
      const int ax = std::max(fx, bx1), ay = std::max(fy, by1);
      const int ex = std::min(fx + fw - 1, bx2), ey = std::min(fy + fh - 1, by2);
      if (ax <= ex && ay <= ey)
        parts[nparts++] = {static_cast<short>(ax), static_cast<short>(ay), static_cast<unsigned short>(ex - ax + 1),
                           static_cast<unsigned short>(ey - ay + 1)};
      // The whole drawn box is marked, even where the fill does not reach it, because the window
      // still lacks whatever was drawn there.
      xddirty(bx1, by1, bx2, by2);
    }
    if (nparts > 0) {
      xd_use_fg();
      XFillRectangles(xd.display, xd.pixmap, xd.gc, parts, nparts);
    }
  }
  if (static_cast<unsigned long>(udim(fw)) * udim(fh) >= XD_EARLY_FILL) XFlush(xd.display);
  if (border) {
    xd_gc_fg(outline);
    xd_use_fg();
    XDrawRectangle(xd.display, xd.pixmap, xd.gc, fx, std::min(py1, py2), udim(std::abs(px2 - px1)),
                   udim(std::abs(py2 - py1)));
    // On a repeated clear the outline differs from the window only inside boxes that are already
    // marked.
    if (!same) xd_dirty_stroke(px1, py1, px2, py2);
  }
  // Records this clear for the next comparison. Emptying since has to come last: the calls above
  // added their own boxes to it, and leaving them would make the next clear fill them again.
  xd.cleared = true;
  xd.clr_x1 = px1, xd.clr_y1 = py1, xd.clr_x2 = px2, xd.clr_y2 = py2;
  xd.clr_fill = fill, xd.clr_outline = outline, xd.clr_border = border;
  xd.clr_width = xd.line_width, xd.clr_style = xd.line_style;
  xd.since.clear();
}

void xdcircle(int cx, int cy, int r) {
  arc(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), 0.0f, 360.0f, false);
}

void xdcirclef(int cx, int cy, int r) {
  arc(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), 0.0f, 360.0f, true);
}

void xdcircler(float cx, float cy, float r) { arc(cx, cy, r, 0.0f, 360.0f, false); }

namespace {
float extent_of(float start, float end) {
  // An arc over the zero direction gives a negative difference: 350 to 10 is -340, which becomes
  // 20. Equal angles give 0 and not a full circle; 0 to 360 gives 360.
  float e = end - start;
  if (e < 0.0f) e += 360.0f;
  return e;
}
}  // namespace

void xd_arc(int cx, int cy, int r, int start_tenths, int end_tenths) {
  // Angles come in tenths of a degree, so 450 means 45 degrees.
  float s = static_cast<float>(start_tenths) / 10.0f;
  arc(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), s,
      extent_of(s, static_cast<float>(end_tenths) / 10.0f), false);
}

void xd_arcf(int cx, int cy, int r, int start_tenths, int end_tenths) {
  float s = static_cast<float>(start_tenths) / 10.0f;
  arc(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), s,
      extent_of(s, static_cast<float>(end_tenths) / 10.0f), true);
}

void xd_arc_real(float cx, float cy, float r, float start_deg, float end_deg) {
  arc(cx, cy, r, start_deg, extent_of(start_deg, end_deg), false);
}

void xdhalfdisc(int cx, int cy, int r, int start_deg, int extent_deg, int copy) {
  // The last angle is an extent and not an end angle, so it skips extent_of and a negative one
  // runs clockwise.
  arc(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r),
      static_cast<float>(start_deg), static_cast<float>(extent_deg), true);
  if (copy != 0) xdcopy();
}

int xdpolymax() {
  if (xd.display == nullptr) return XD_POLYDEF;
  // The extended size is 0 when the server has no big requests, and then the ordinary limit
  // counts.
  long units = XExtendedMaxRequestSize(xd.display);
  if (units <= 0) units = XMaxRequestSize(xd.display);
  // Request sizes are in units of 4 bytes and a point also takes 4 bytes, so the header is all
  // that has to come off. The lower limit of 3 still allows a triangle.
  const long points = (units * 4 - XD_FILLPOLY_HEADER) / 4;
  return static_cast<int>(std::clamp(points, 3L, static_cast<long>(XD_POLYDEF)));
}

void polf2s(int count, const std::int16_t* xy) {
  // As many points as the server takes in one request; the rest are left
  // out with the message.
  const int most = xdpolymax();
  if (count > most) xd_message("polf2s: No room for polygon!");
  if (count <= 0) {
    xd_message("polf2s: negative number of points!");
    return;
  }
  if (!drawable() || xy == nullptr) return;
  std::vector<XPoint> pts = poly_points(std::min(count, most), xy, false);
  xd_use_fg();
  // Complex lets the outline cross itself, and the points are absolute pixel positions.
  XFillPolygon(xd.display, xd.pixmap, xd.gc, pts.data(), static_cast<int>(pts.size()), Complex,
               CoordModeOrigin);
}

void pol2s(int count, const std::int16_t* xy) {
  if (count > XD_MAXPOLY) xd_message("pol2s: No room for lines!");
  if (count <= 0) {
    xd_message("pol2s: negative number of points!");
    return;
  }
  if (!drawable() || xy == nullptr) return;
  std::vector<XPoint> pts = poly_points(std::min(count, XD_MAXPOLY), xy, true);
  xd_use_fg();
  XDrawLines(xd.display, xd.pixmap, xd.gc, pts.data(), static_cast<int>(pts.size()), CoordModeOrigin);
}

void xdcolor(int colour) {
  int e = colour - XD_COLOUR_BASE;
  // Numbers outside the palette wrap round instead of failing: 18 past the base selects entry 2,
  // and 3 below it selects entry 3.
  if (e < 0 || e >= XD_NCOLOURS) e = std::abs(e % XD_NCOLOURS);
  xd.entry = e;
  xd.fg = xd.colours[static_cast<std::size_t>(e)].pixel;
  xd_set_fg(xd.fg);
}

int xdgetcolor() { return XD_COLOUR_BASE + xd.entry; }

void xdshade(int colour, int shade) {
  int e = colour - XD_COLOUR_BASE;
  if (xd.depth >= 16 && e >= 0 && e < XD_NCOLOURS) {
    const XdColour& c = xd.colours[static_cast<std::size_t>(e)];
    // xd.entry is not touched here, so xdgetcolor still reports the last plain colour. A caller
    // that saves and restores with it gets that colour back, not the shade.
    xd_set_fg(c.shaded ? c.shade[static_cast<std::size_t>(std::clamp(shade, 0, 15))] : c.pixel);
  } else {
    xdcolor(colour);
  }
}

void mapcol(int colour, int red, int green, int blue) {
  // Unlike xdcolor, a number outside the palette is refused, since wrapping would redefine some
  // other colour.
  int e = colour - XD_COLOUR_BASE;
  if (e < 0 || e >= XD_NCOLOURS) {
    std::fprintf(stderr, "mapcol: Cannot support this color =%d!\n", e);
    return;
  }
  if (!xd.open) return;
  XdColour& c = xd.colours[static_cast<std::size_t>(e)];
  if (xd.depth == 1) {
    c.pixel = e == 0 ? BlackPixel(xd.display, xd.screen) : WhitePixel(xd.display, xd.screen);
    return;
  }
  XColor col{};
  // Scales 8-bit components to X's 16 bits: 255 becomes 65280.
  col.red = static_cast<unsigned short>(red * 256);
  col.green = static_cast<unsigned short>(green * 256);
  col.blue = static_cast<unsigned short>(blue * 256);
  col.flags = DoRed | DoGreen | DoBlue;
  if (XAllocColor(xd.display, xd.colormap, &col)) {
    // Only the table entry changes. The foreground takes up the new pixel at the next xdcolor, and
    // the stored shades stay as they were.
    c.pixel = col.pixel;
  } else {
    std::fprintf(stderr, "cannot find RGB colour (%d,%d,%d) in default Colour Map.\n", red, green,
                 blue);
    c.pixel = WhitePixel(xd.display, xd.screen);
  }
}

void setlin(int style) {
  xd.line_style = style;
  if (style < 0 || style > 8) {
    xd_message("setlin: unsupported line style!");
    return;
  }
  if (!drawable()) return;
  unsigned w = udim(xd.line_width);
  if (style == 0) {
    XSetLineAttributes(xd.display, xd.gc, w, LineSolid, CapRound, JoinRound);
  } else {
    const Dashes& d = XD_DASHES[style];
    XSetDashes(xd.display, xd.gc, 0, d.d, d.n);
    // Butt ends keep the dashes at their listed lengths; round ends would reach into the gaps.
    XSetLineAttributes(xd.display, xd.gc, w, LineOnOffDash, CapButt, JoinBevel);
  }
}

void xdlinewidth(int width) {
  // The stored width is in pixels and the fraction is cut off: 5 at xs 2 gives 2. A result of 0
  // selects X's thin line.
  xd.line_width = static_cast<int>(static_cast<float>(width) / xd.xs);
  if (!drawable()) return;
  unsigned w = udim(xd.line_width);
  if (xd.line_style == 0)
    XSetLineAttributes(xd.display, xd.gc, w, LineSolid, CapButt, JoinRound);
  else
    XSetLineAttributes(xd.display, xd.gc, w, LineOnOffDash, CapButt, JoinBevel);
}

int xdgetlinewidth() { return xd.line_width; }

// Reads the pixmap and not the window, so covered parts of the window do not matter. On failure it
// returns false with rgb empty and both sizes 0. Rows run from top to bottom.
bool xd_read_pixels(std::vector<std::uint32_t>& rgb, int& width, int& height) {
  rgb.clear();
  width = height = 0;
  if (!drawable()) return false;
  // Drawing still held in queues has to reach the pixmap before it is read.
  if (!xd.segs.empty()) xdlines3();
  xdptflush();
  XImage* img = XGetImage(xd.display, xd.pixmap, 0, 0, udim(xd.W), udim(xd.H), AllPlanes, ZPixmap);
  if (img == nullptr) return false;
  width = xd.W;
  height = xd.H;
  rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Pixel values to colours, each distinct value asked of the colormap once.
  std::map<unsigned long, std::uint32_t> known;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      auto it = known.find(p);
      if (it == known.end()) {
        XColor c{};
        c.pixel = p;
        XQueryColor(xd.display, xd.colormap, &c);
        // Keeps the high byte of each 16-bit component and packs them as 0xRRGGBB.
        std::uint32_t v = (static_cast<std::uint32_t>(c.red >> 8) << 16) |
                          (static_cast<std::uint32_t>(c.green >> 8) << 8) |
                          static_cast<std::uint32_t>(c.blue >> 8);
        it = known.emplace(p, v).first;
      }
      rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          it->second;
    }
  }
  XDestroyImage(img);
  return true;
}

}  // namespace dorva
