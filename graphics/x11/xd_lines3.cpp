// X driver: the buffer of 3D line segments, drawn farthest first with depth
// cueing (a shade per pixel from its depth) or antialiasing.
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

void plain_segment(const XdSegment& s) {
  xd_gc_fg(xd.colours[static_cast<std::size_t>(s.entry)].pixel);
  xd_use_fg();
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

// What a pixel of the batch was given last, in one byte: 0 not lit by the
// batch, 1 the background colour (entry 0, which has no shades), else the
// colour key (entries 1..15).
constexpr std::uint8_t paint_of(int entry, int shade) {
  return static_cast<std::uint8_t>(entry == 0 ? 1 : key_of(entry, shade));
}
constexpr std::uint32_t key_of_paint(std::uint8_t p) { return p == 1 ? 0 : p; }
static_assert(XD_NCOLOURS * XD_NSHADES <= 256, "a colour key fits in a byte");

// Depth-cued segments walked into one batch before it is sent, so that the
// server draws one batch while the program walks the next.
constexpr int XD_BATCH_SEGS = 128;

// The paints of the area are kept in tiles of 8 x 8 pixels, one cache line
// each, so that a line in any direction finds its pixels close together.
constexpr unsigned XD_TILE = 8;

// The area (pixels, inclusive) whose pixels the batches collect. The paints
// of the area start, and are left, all 0.
void set_paint_area(int x1, int y1, int x2, int y2) {
  xd.own_x = std::max(x1, 0);
  xd.own_y = std::max(y1, 0);
  const int w = std::min(x2, xd.W - 1) - xd.own_x + 1, h = std::min(y2, xd.H - 1) - xd.own_y + 1;
  xd.own_w = std::max(w, 0);
  xd.own_h = std::max(h, 0);
  const int tile = static_cast<int>(XD_TILE);
  xd.own_tiles = (xd.own_w + tile - 1) / tile;
  const std::size_t rows = static_cast<std::size_t>((xd.own_h + tile - 1) / tile);
  const std::size_t n = rows * static_cast<std::size_t>(xd.own_tiles) * XD_TILE * XD_TILE;
  if (xd.paint.size() < n) xd.paint.resize(n, 0);
}

// Place of the pixel (ux, uy) of the area in the tiled paints.
inline std::size_t paint_at(unsigned ux, unsigned uy, std::size_t tiles) {
  return ((uy / XD_TILE) * tiles + ux / XD_TILE) * (XD_TILE * XD_TILE) + (uy % XD_TILE) * XD_TILE +
         ux % XD_TILE;
}

// Draws the batch: every pixel it lit once, in the colour it was given last,
// so the picture is what drawing the segments one by one, farthest first,
// paints. One colour change and one request for the pixels of each colour.
void draw_batch() {
  if (xd.lit.empty()) return;  // nothing lit: the area is still clear
  // Where the pixels of each paint start, from the counts the walk kept.
  std::array<std::uint32_t, 257>& at = xd.paint_at;
  // (Paint 0, no pixel, counts nothing: the walk's count of it is wrapped.)
  at[0] = at[1] = 0;
  for (std::size_t k = 1; k < 256; ++k) at[k + 1] = at[k] + xd.paint_count[k];
  std::uint8_t* paint = xd.paint.data();
  const int ox = xd.own_x, oy = xd.own_y;
  const std::size_t tiles = static_cast<std::size_t>(xd.own_tiles);
  std::vector<XPoint>& dots = xd.dots;
  dots.resize(xd.lit.size());
  for (const XPoint& p : xd.lit) {
    std::uint8_t& c = paint[paint_at(static_cast<unsigned>(p.x - ox), static_cast<unsigned>(p.y - oy), tiles)];
    dots[at[c]++] = p;
    c = 0;  // the area is left clear for the next batch
  }
  // at[k] is now where the pixels of paint k end.
  std::size_t from = 0;
  for (std::size_t k = 1; k < 256; ++k) {
    const std::size_t to = at[k];
    if (to == from) continue;
    xd_gc_fg(pixel_of(key_of_paint(static_cast<std::uint8_t>(k))));
    xd_use_fg();
    XDrawPoints(xd.display, xd.pixmap, xd.gc, dots.data() + from, static_cast<int>(to - from),
                CoordModeOrigin);
    from = to;
  }
  xd.lit.clear();
  xd.paint_count.fill(0);
  // The server draws this batch while the program goes on.
  XFlush(xd.display);
}

// The Bresenham steps of a segment walked along its major axis from its left
// end (x-major) or its upper-pixel end (y-major), with the depth stepped
// along it.
struct Steps {
  bool xmajor;
  int maj, min_, maj_end, min_step, z, zstep, m, n;
};

Steps steps_of(XdSegment s) {
  if (s.x1 > s.x2) {
    std::swap(s.x1, s.x2);
    std::swap(s.y1, s.y2);
    std::swap(s.z1, s.z2);
  }
  const int dx = s.x2 - s.x1;
  const int dy = std::abs(s.y2 - s.y1);
  Steps w{};
  w.xmajor = dx >= dy;
  if (w.xmajor) {
    w.maj = s.x1; w.min_ = s.y1; w.maj_end = s.x2;
    w.min_step = s.y2 >= s.y1 ? 1 : -1;
    w.z = s.z1;
    w.zstep = (s.z2 - s.z1) / dx;
    w.m = dx; w.n = dy;
  } else {
    const bool first_low = s.y1 <= s.y2;
    w.maj = first_low ? s.y1 : s.y2;
    w.maj_end = first_low ? s.y2 : s.y1;
    w.min_ = first_low ? s.x1 : s.x2;
    const int min_end = first_low ? s.x2 : s.x1;
    w.min_step = min_end >= w.min_ ? 1 : -1;
    w.z = first_low ? s.z1 : s.z2;
    const int zfar = first_low ? s.z2 : s.z1;
    w.zstep = (zfar - w.z) / dy;
    w.m = dy; w.n = dx;
  }
  return w;
}

// Walks a depth-cued segment, skipping the first pixel, and hands every
// pixel on the picture to `lit` with its place in the area and the paint of
// its depth's shade.
template <class Lit>
void depth_cued_segment(const XdSegment& s, Lit&& lit) {
  if (s.x1 == s.x2 && s.y1 == s.y2) return;
  Steps w = steps_of(s);
  int d = 2 * w.n - w.m;
  const int ox = xd.own_x, oy = xd.own_y;
  const unsigned ow = static_cast<unsigned>(xd.own_w), oh = static_cast<unsigned>(xd.own_h);
  // Entry 0 has one paint whatever the shade.
  const int shaded = s.entry == 0 ? 0 : 1;
  while (w.maj < w.maj_end) {
    ++w.maj;
    w.z += w.zstep;
    if (d >= 0) {
      w.min_ += w.min_step;
      d += 2 * (w.n - w.m);
    } else {
      d += 2 * w.n;
    }
    const int x = w.xmajor ? w.maj : w.min_, y = w.xmajor ? w.min_ : w.maj;
    const auto ux = static_cast<unsigned>(x - ox), uy = static_cast<unsigned>(y - oy);
    if (ux >= ow || uy >= oh) continue;  // off the picture
    // z stays between the two ends' depths, inside the table.
    lit(ux, uy, x, y, paint_of(s.entry, shaded * xd.depth_shade[static_cast<std::size_t>(w.z)]));
  }
}

// A depth-cued segment into the batch: each pixel takes the paint of its
// shade, the nearer replacing the farther; the first time the batch lights
// it, it joins the batch's list.
void batched_segment(const XdSegment& s) {
  std::uint8_t* paint = xd.paint.data();
  const std::size_t tiles = static_cast<std::size_t>(xd.own_tiles);
  std::uint32_t* count = xd.paint_count.data();
  depth_cued_segment(s, [&](unsigned ux, unsigned uy, int x, int y, std::uint8_t key) {
    std::uint8_t& c = paint[paint_at(ux, uy, tiles)];
    if (c == 0) xd.lit.push_back({static_cast<short>(x), static_cast<short>(y)});
    --count[c];  // count[0] takes the new pixels' decrements
    ++count[key];
    c = key;
  });
}

// A depth-cued segment straight into the shared pixmap: each pixel takes the
// pixel value of its paint, the nearer replacing the farther, which is what
// the batches paint.
void image_segment(const XdSegment& s, const std::array<std::uint32_t, 256>& value) {
  XImage* image = xd.shm.image();
  const std::size_t row = static_cast<std::size_t>(image->bytes_per_line) / 4;
  std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(image->data) +
                          static_cast<std::size_t>(xd.own_y) * row + static_cast<std::size_t>(xd.own_x);
  depth_cued_segment(s, [&](unsigned ux, unsigned uy, int, int, std::uint8_t key) {
    pixels[uy * row + ux] = value[key];
  });
}

// Walks an antialiased segment along its major axis, skipping the first
// pixel; every pixel gets the shade of its depth, three pixels across the
// line, and they go out as points, one request per shade.
void antialiased_segment(const XdSegment& s) {
  if (s.x1 == s.x2 && s.y1 == s.y2) return;
  xd.point_entry = s.entry;
  Steps w = steps_of(s);
  int maj = w.maj, min_ = w.min_, z = w.z;
  const int maj_end = w.maj_end, min_step = w.min_step, zstep = w.zstep, m = w.m, n = w.n;
  const bool xmajor = w.xmajor;
  auto plot = [&](int a, int b, int shade) {
    if (xmajor) xdpoint(a, b, shade); else xdpoint(b, a, shade);
  };
  int d = 2 * n - m;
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
  // The area of the depth-cued segments, whose pixels the batches collect.
  int x1 = xd.W, y1 = xd.H, x2 = -1, y2 = -1;
  for (const XdSegment& s : xd.segs) {
    if (plain(s) || xd.antialias) continue;
    x1 = std::min({x1, s.x1, s.x2});
    y1 = std::min({y1, s.y1, s.y2});
    x2 = std::max({x2, s.x1, s.x2});
    y2 = std::max({y2, s.y1, s.y2});
  }
  set_paint_area(x1, y1, x2, y2);
  if (x2 >= 0) xddirty(x1, y1, x2, y2);  // every depth-cued pixel lies inside
  // With the pixmap in shared memory, the depth-cued pixels are stored in it
  // once the server has drawn what came before; otherwise they go out in
  // point batches.
  const bool image = !xd.antialias && x2 >= 0 && xd.shm.image() != nullptr && xd.own_w > 0 && xd.own_h > 0;
  bool got = false;  // the server has drawn everything sent: write away
  std::array<std::uint32_t, 256> value{};
  if (image)
    for (std::size_t p = 1; p < value.size(); ++p)
      value[p] = static_cast<std::uint32_t>(pixel_of(key_of_paint(static_cast<std::uint8_t>(p))));
  bool batches = !image;
  int walked = 0;
  for (const XdSegment& s : xd.segs) {
    if (plain(s)) {
      got = false;  // the server draws it: wait for it before the next write
      draw_batch();  // what came before is painted first
      walked = 0;
      plain_segment(s);
    } else if (xd.antialias) {
      antialiased_segment(s);
    } else {
      if (!batches && !got) {
        got = xd_image_ready();
        batches = !got;  // the GC would not paint values as they stand: points
      }
      if (got) {
        image_segment(s, value);
        continue;
      }
      batched_segment(s);
      // The farther part goes out while the nearer is walked; the server
      // paints it first, so the nearer pixels still win.
      if (++walked == XD_BATCH_SEGS) {
        draw_batch();
        walked = 0;
      }
    }
  }
  draw_batch();
  xd.segs.clear();
  // Later 2D drawing goes on in the current colour.
  xd_gc_fg(xd.fg);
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
    xd_gc_fg(pixel);
    xd_use_fg();
    XDrawPoints(xd.display, xd.pixmap, xd.gc, batch.data(), static_cast<int>(batch.size()),
                CoordModeOrigin);
  }
  xd.points.clear();
}

}  // namespace dorva
