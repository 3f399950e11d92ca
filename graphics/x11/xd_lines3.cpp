// X driver: the buffer of 3D line segments, drawn farthest first with depth
// cueing (a shade per pixel from its depth) or antialiasing.
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {


void plain_segment(const XdSegment& s) {
  XSetForeground(xd.display, xd.gc, xd.colours[static_cast<std::size_t>(s.entry)].pixel);
  XDrawLine(xd.display, xd.pixmap, xd.gc, s.x1, s.y1, s.x2, s.y2);
  xd_dirty_stroke(s.x1, s.y1, s.x2, s.y2);
}

// Colour key of a shade of an entry, and the pixel it is drawn in (entry 0
// and entries without shades keep their one pixel).
constexpr std::uint32_t key_of(int entry, int shade) {
  return static_cast<std::uint32_t>(entry * XD_NSHADES + shade);
}
unsigned long pixel_of(std::uint32_t key) {
  const XdColour& c = xd.colours[key / XD_NSHADES];
  return (key / XD_NSHADES == 0 || !c.shaded) ? c.pixel : c.shade[key % XD_NSHADES];
}

// Runs are numbered 1..XD_MAXRUN within a batch.
constexpr std::uint16_t XD_MAXRUN = 0xFFFF;
// Which run lit a pixel is kept for the area the buffered segments cover, in
// tiles of 8 x 8 pixels, so that a line in any direction finds its
// neighbouring pixels close together in memory; one bit per pixel tells
// whether the batch lit it at all, which is all most pixels ask.
constexpr unsigned XD_TILE = 8;

// The area (pixels, inclusive) whose pixels the batches order.
void set_owner_area(int x1, int y1, int x2, int y2) {
  xd.own_x = std::max(x1, 0);
  xd.own_y = std::max(y1, 0);
  const int w = std::min(x2, xd.W - 1) - xd.own_x + 1, h = std::min(y2, xd.H - 1) - xd.own_y + 1;
  xd.own_w = std::max(w, 0);
  xd.own_h = std::max(h, 0);
  const int tile = static_cast<int>(XD_TILE);
  xd.own_tiles = (xd.own_w + tile - 1) / tile;
  const std::size_t rows = static_cast<std::size_t>((xd.own_h + tile - 1) / tile);
  xd.owner.resize(rows * static_cast<std::size_t>(xd.own_tiles) * XD_TILE * XD_TILE);
  xd.lit.resize((static_cast<std::size_t>(xd.own_w) * static_cast<std::size_t>(xd.own_h) + 63) / 64);
}

// A new batch: no pixel of the area is lit by it yet.
void begin_batch() {
  std::fill(xd.lit.begin(), xd.lit.end(), std::uint64_t{0});
  xd.run_next = 1;
  xd.run_layer.resize(XD_MAXRUN + 1);
  xd.run_key.resize(XD_MAXRUN + 1);
}

// Place of a piece in the batch: its run's layer, then its colour key.
std::uint32_t order_of(const XdPiece& p) {
  return (static_cast<std::uint32_t>(xd.run_layer[p.run]) << 8) | xd.run_key[p.run];
}
constexpr std::uint32_t XD_COUNTED_ORDERS = 64 * 256;  // 64 layers: counted, not sorted

// Draws the batch: layer by layer, one colour change and one request for
// the pieces (and one for the lone pixels) of each colour in a layer.
void draw_batch() {
  if (xd.pieces.empty()) return;  // nothing lit: the area is still clear
  {
    std::uint32_t top = 0;
    for (const XdPiece& p : xd.pieces) top = std::max(top, order_of(p));
    std::vector<XdPiece>& sorted = xd.sorted_pieces;
    sorted.resize(xd.pieces.size());
    if (top < XD_COUNTED_ORDERS) {
      std::vector<std::uint32_t>& at = xd.counts;
      at.assign(top + 2, 0);
      for (const XdPiece& p : xd.pieces) ++at[order_of(p) + 1];
      for (std::size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
      for (const XdPiece& p : xd.pieces) sorted[at[order_of(p)]++] = p;
    } else {
      sorted = xd.pieces;
      std::stable_sort(sorted.begin(), sorted.end(),
                       [](const XdPiece& a, const XdPiece& b) { return order_of(a) < order_of(b); });
    }
    std::vector<XSegment>& lines = xd.lines;
    std::vector<XPoint>& dots = xd.dots;
    for (std::size_t i = 0; i < sorted.size();) {
      const std::uint32_t order = order_of(sorted[i]);
      lines.clear();
      dots.clear();
      for (; i < sorted.size() && order_of(sorted[i]) == order; ++i) {
        const XSegment& g = sorted[i].seg;
        if (g.x1 == g.x2 && g.y1 == g.y2)
          dots.push_back({g.x1, g.y1});
        else
          lines.push_back(g);
      }
      XSetForeground(xd.display, xd.gc, pixel_of(order & 0xFF));
      if (!lines.empty())
        XDrawSegments(xd.display, xd.pixmap, xd.gc, lines.data(), static_cast<int>(lines.size()));
      if (!dots.empty())
        XDrawPoints(xd.display, xd.pixmap, xd.gc, dots.data(), static_cast<int>(dots.size()),
                    CoordModeOrigin);
    }
    xd.pieces.clear();
  }
  // The server draws this batch while the program makes the next.
  XFlush(xd.display);
  begin_batch();
}

// One run of pixels of one shade, consecutive along a line, walked pixel by
// pixel. Its layer in the batch is the lowest that draws it after every
// pixel of another colour it covers, so that the batch paints exactly what
// drawing the segments one by one, farthest first, would paint. It goes out
// as straight pieces: maximal stretches of equal steps (along an axis or
// diagonal), whose pixels every thin-line rasteriser draws alike;
// neighbouring pieces share their joint pixel.
struct Run {
  // The batch's area, copied once per segment so that the walk keeps it in
  // registers.
  std::uint16_t* owner = xd.owner.data();
  std::uint64_t* lit = xd.lit.data();
  const std::uint16_t* layers = xd.run_layer.data();
  const std::uint8_t* keys = xd.run_key.data();
  int ox = xd.own_x, oy = xd.own_y;
  unsigned ow = static_cast<unsigned>(xd.own_w), oh = static_cast<unsigned>(xd.own_h);
  std::size_t tiles = static_cast<std::size_t>(xd.own_tiles);

  std::uint16_t id = 0;
  std::uint8_t key = 0;
  int layer = 0;
  XPoint start{}, prev{};
  int step = -1;            // the piece's step: 0 along the axis, 1 diagonal, -1 not yet known
  bool open = false;

  void begin(std::uint32_t colour_key, XPoint p) {
    if (xd.run_next == XD_MAXRUN) {  // numbers used up: this batch goes out
      draw_batch();
      lit = xd.lit.data();
    }
    id = xd.run_next++;
    key = static_cast<std::uint8_t>(colour_key);
    layer = 0;
    start = prev = p;
    step = -1;
    open = true;
    own(p);
  }
  // The next pixel, reached by a diagonal step or one along the major axis.
  void add(XPoint p, int diagonal) {
    if (step != diagonal) {
      if (step >= 0) {
        piece(prev);
        start = prev;
      }
      step = diagonal;
    }
    prev = p;
    own(p);
  }
  void end() {
    if (!open) return;
    piece(prev);
    xd.run_layer[id] = static_cast<std::uint16_t>(layer);
    xd.run_key[id] = key;
    open = false;
  }

 private:
  void piece(XPoint to) { xd.pieces.push_back({id, {start.x, start.y, to.x, to.y}}); }
  void own(XPoint p) {
    const auto ux = static_cast<unsigned>(p.x - ox), uy = static_cast<unsigned>(p.y - oy);
    if (ux >= ow || uy >= oh) return;  // off the picture
    const std::size_t bit = uy * static_cast<std::size_t>(ow) + ux;
    std::uint64_t& word = lit[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    std::uint16_t& o = owner[((uy / XD_TILE) * tiles + ux / XD_TILE) * XD_TILE * XD_TILE +
                             (uy % XD_TILE) * XD_TILE + ux % XD_TILE];
    if ((word & mask) != 0) layer = std::max(layer, layers[o] + (keys[o] != key ? 1 : 0));
    word |= mask;
    o = id;
  }
};

// Walks the segment along its major axis, skipping the first pixel; every
// pixel gets the shade of its depth, three pixels across the line when
// antialiased. Depth-cued pixels join the batch as runs of one shade;
// antialiased ones go out as points, one request per shade.
void shaded_segment(XdSegment s) {
  if (s.x1 == s.x2 && s.y1 == s.y2) return;
  if (s.x1 > s.x2) {
    std::swap(s.x1, s.x2);
    std::swap(s.y1, s.y2);
    std::swap(s.z1, s.z2);
  }
  xd.point_entry = s.entry;
  int dx = s.x2 - s.x1;
  int dy = std::abs(s.y2 - s.y1);
  bool xmajor = dx >= dy;
  // Start at the left end (x-major) or the upper-pixel end (y-major).
  int maj, min_, maj_end, min_step, z, zstep, m, n;
  if (xmajor) {
    maj = s.x1; min_ = s.y1; maj_end = s.x2;
    min_step = s.y2 >= s.y1 ? 1 : -1;
    z = s.z1;
    zstep = (s.z2 - s.z1) / dx;
    m = dx; n = dy;
  } else {
    bool first_low = s.y1 <= s.y2;
    maj = first_low ? s.y1 : s.y2;
    maj_end = first_low ? s.y2 : s.y1;
    min_ = first_low ? s.x1 : s.x2;
    int min_end = first_low ? s.x2 : s.x1;
    min_step = min_end >= min_ ? 1 : -1;
    z = first_low ? s.z1 : s.z2;
    int zfar = first_low ? s.z2 : s.z1;
    zstep = (zfar - z) / dy;
    m = dy; n = dx;
  }
  auto plot = [&](int a, int b, int shade) {
    if (xmajor) xdpoint(a, b, shade); else xdpoint(b, a, shade);
  };
  int d = 2 * n - m;
  if (!xd.antialias) {
    // The pixels of one shade follow each other: the shade changes with the
    // depth, which changes steadily along the line.
    Run run;
    int run_shade = -1;
    while (maj < maj_end) {
      ++maj;
      z += zstep;
      // z stays between the two ends' depths, inside the table.
      const int shade = xd.depth_shade[static_cast<std::size_t>(z)];
      const int diagonal = d >= 0 ? 1 : 0;
      if (diagonal == 0) {
        d += 2 * n;
      } else {
        min_ += min_step;
        d += 2 * (n - m);
      }
      const XPoint p = xmajor ? XPoint{static_cast<short>(maj), static_cast<short>(min_)}
                              : XPoint{static_cast<short>(min_), static_cast<short>(maj)};
      if (shade == run_shade) {
        run.add(p, diagonal);
      } else {
        run.end();
        run.begin(key_of(s.entry, shade), p);
        run_shade = shade;
      }
    }
    run.end();
    xddirty(s.x1, s.y1, s.x2, s.y2);
    return;
  }
  float k = 1.0f / (2.0f * std::sqrt(static_cast<float>(m) * m + static_cast<float>(n) * n));
  while (maj < maj_end) {
    ++maj;
    z += zstep;
    int shade = xd_depth_shade(z);
    int v;
    if (d < 0) {
      v = d + m;
      d += 2 * n;
    } else {
      v = d - m;
      min_ += min_step;
      d += 2 * (n - m);
    }
    float dist = static_cast<float>(v) * k;
    float two_mk = 2.0f * static_cast<float>(m) * k;
    auto aa = [&](int a, int b, float distance) {
      int w = xd_aa_weight(static_cast<int>(std::fabs(distance) * 66.6f));
      plot(a, b, w * shade / 15);
    };
    aa(maj, min_, dist);
    aa(maj, min_ + min_step, two_mk - dist);
    aa(maj, min_ - min_step, two_mk + dist);
  }
  xdptflush();
}

}  // namespace

void xddraw3(int x, int y, int z) {
  int zc = std::clamp(z, 0, XD_MAXDEPTH);
  if (xd.open) {
    XdSegment s{xd_px(xd.cx), xd_py(xd.cy), xd.cz,
                xd_px(static_cast<float>(x)), xd_py(static_cast<float>(y)), zc, xd.entry};
    xd.segs.push_back(s);
    if (static_cast<int>(xd.segs.size()) >= XD_MAXSEG) xdlines3();
  }
  xdmove3(x, y, zc);
}

void xdlines3() {
  if (!xd.open || xd.segs.empty()) {
    xd.segs.clear();
    return;
  }
  // Farthest first: by depth sum, counted (sums are 0..2 * 3130).
  {
    std::vector<std::uint32_t>& at = xd.counts;
    at.assign(2 * XD_MAXDEPTH + 2, 0);
    for (const XdSegment& s : xd.segs) ++at[static_cast<std::size_t>(s.z1 + s.z2) + 1];
    for (std::size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
    xd.sorted_segs.resize(xd.segs.size());
    for (const XdSegment& s : xd.segs) xd.sorted_segs[at[static_cast<std::size_t>(s.z1 + s.z2)]++] = s;
    xd.segs.swap(xd.sorted_segs);
  }
  auto plain = [](const XdSegment& s) {
    const XdColour& c = xd.colours[static_cast<std::size_t>(s.entry)];
    return xd.shade_mode != 2 || xd.line_style != 0 || (s.entry != 0 && !c.shaded) ||
           (!xd.antialias && xd.depth_res == 0);
  };
  // The area of the depth-cued segments, whose pixels the batches order.
  int x1 = xd.W, y1 = xd.H, x2 = -1, y2 = -1;
  for (const XdSegment& s : xd.segs) {
    if (plain(s) || xd.antialias) continue;
    x1 = std::min({x1, s.x1, s.x2});
    y1 = std::min({y1, s.y1, s.y2});
    x2 = std::max({x2, s.x1, s.x2});
    y2 = std::max({y2, s.y1, s.y2});
  }
  set_owner_area(x1, y1, x2, y2);
  if (x2 >= 0) begin_batch();
  // Depth-cued pieces are thin lines whatever the line width.
  XGCValues saved;
  XGetGCValues(xd.display, xd.gc, GCLineWidth | GCLineStyle | GCCapStyle | GCJoinStyle, &saved);
  auto restore = [&saved] {
    XSetLineAttributes(xd.display, xd.gc, static_cast<unsigned>(saved.line_width),
                       saved.line_style, saved.cap_style, saved.join_style);
  };
  bool thin = false;
  for (const XdSegment& s : xd.segs) {
    if (plain(s)) {
      draw_batch();  // what came before is painted first
      if (thin) restore();
      thin = false;
      plain_segment(s);
    } else {
      if (!thin && !xd.antialias) {
        XSetLineAttributes(xd.display, xd.gc, 0, LineSolid, CapButt, JoinRound);
        thin = true;
      }
      shaded_segment(s);
    }
  }
  draw_batch();
  if (thin) restore();
  xd.segs.clear();
  // Later 2D drawing goes on in the current colour.
  XSetForeground(xd.display, xd.gc, xd.fg);
}

void xdpoint(int px, int py, int shade) {
  if (static_cast<int>(xd.points.size()) >= XD_MAXPT) xdptflush();
  xd.points.push_back({px, py, std::clamp(shade, 0, 15)});
}

void xdaapoint(int px, int py, float distance, int shade) {
  int w = xd_aa_weight(static_cast<int>(std::fabs(distance) * 66.6f));
  xdpoint(px, py, w * shade / 15);
}

void xdptflush() {
  if (xd.points.empty()) return;
  if (!xd.open) {
    xd.points.clear();
    return;
  }
  int x1 = xd.points[0].x, x2 = x1, y1 = xd.points[0].y, y2 = y1;
  for (const XdPoint& p : xd.points) {
    x1 = std::min(x1, p.x); x2 = std::max(x2, p.x);
    y1 = std::min(y1, p.y); y2 = std::max(y2, p.y);
  }
  xddirty(x1, y1, x2, y2);
  const XdColour& c = xd.colours[static_cast<std::size_t>(xd.point_entry)];
  std::vector<XPoint> batch;
  batch.reserve(xd.points.size());
  for (int k = 0; k < XD_NSHADES; ++k) {
    batch.clear();
    for (const XdPoint& p : xd.points)
      if (p.shade == k) batch.push_back({static_cast<short>(p.x), static_cast<short>(p.y)});
    if (batch.empty()) continue;
    unsigned long pixel = (xd.point_entry == 0 || !c.shaded) ? c.pixel : c.shade[static_cast<std::size_t>(k)];
    XSetForeground(xd.display, xd.gc, pixel);
    XDrawPoints(xd.display, xd.pixmap, xd.gc, batch.data(), static_cast<int>(batch.size()),
                CoordModeOrigin);
  }
  xd.points.clear();
}

}  // namespace dorva
