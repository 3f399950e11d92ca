// X driver: the buffer of 3D line segments, drawn farthest first with depth
// cueing (a shade per pixel from its depth) or antialiasing.
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

bool by_depth(const XdSegment& a, const XdSegment& b) { return a.z1 + a.z2 < b.z1 + b.z2; }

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

constexpr std::uint32_t OWNER_GEN_SHIFT = 24;
constexpr std::uint32_t OWNER_LAYER_SHIFT = 8;
constexpr std::uint32_t OWNER_LAYER_MAX = 0xFFFF;

// A new batch: pixels lit before it no longer order anything.
void begin_batch() {
  const std::size_t n = static_cast<std::size_t>(xd.W) * static_cast<std::size_t>(xd.H);
  if (xd.owner.size() != n) {
    xd.owner.assign(n, 0);
    xd.owner_gen = 0;
  }
  if (++xd.owner_gen > 0xFF) {
    std::fill(xd.owner.begin(), xd.owner.end(), 0u);
    xd.owner_gen = 1;
  }
}

// Draws the batch: layer by layer, one colour change and one request for
// the pieces (and one for the lone pixels) of each colour in a layer.
void draw_batch() {
  if (xd.pieces.empty()) return;
  std::sort(xd.pieces.begin(), xd.pieces.end(),
            [](const XdPiece& a, const XdPiece& b) { return a.order < b.order; });
  std::vector<XSegment> lines;
  std::vector<XPoint> dots;
  std::size_t i = 0;
  while (i < xd.pieces.size()) {
    const std::uint32_t order = xd.pieces[i].order;
    lines.clear();
    dots.clear();
    for (; i < xd.pieces.size() && xd.pieces[i].order == order; ++i) {
      const XSegment& g = xd.pieces[i].seg;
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
  begin_batch();
}

// One run of pixels of one shade, consecutive along the line: its layer in
// the batch is the lowest that draws it after every pixel of another colour
// it covers, so the batch paints exactly what drawing the segments one by
// one, farthest first, would paint. The run goes out as its straight pieces.
void add_run(const std::vector<XPoint>& run, std::uint32_t key) {
  const int W = xd.W, H = xd.H;
  auto inside = [W, H](const XPoint& p) { return p.x >= 0 && p.y >= 0 && p.x < W && p.y < H; };
  auto at = [W](const XPoint& p) {
    return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(p.x);
  };
  std::uint32_t layer = 0;
  for (const XPoint& p : run) {
    if (!inside(p)) continue;
    const std::uint32_t o = xd.owner[at(p)];
    if ((o >> OWNER_GEN_SHIFT) != xd.owner_gen) continue;
    const std::uint32_t l = (o >> OWNER_LAYER_SHIFT) & OWNER_LAYER_MAX;
    layer = std::max(layer, (o & 0xFF) == key ? l : l + 1);
  }
  if (layer > OWNER_LAYER_MAX) {  // deeper than a batch can order: start a new one
    draw_batch();
    layer = 0;
  }
  const std::uint32_t mark = (xd.owner_gen << OWNER_GEN_SHIFT) | (layer << OWNER_LAYER_SHIFT) | key;
  for (const XPoint& p : run)
    if (inside(p)) xd.owner[at(p)] = mark;
  // Straight pieces: maximal stretches of equal steps (along the axis or
  // diagonal); neighbouring pieces share their joint pixel.
  const std::uint32_t order = (layer << OWNER_LAYER_SHIFT) | key;
  const std::size_t last = run.size() - 1;
  if (last == 0) {
    xd.pieces.push_back({order, {run[0].x, run[0].y, run[0].x, run[0].y}});
    return;
  }
  for (std::size_t start = 0; start < last;) {
    const int sx = run[start + 1].x - run[start].x, sy = run[start + 1].y - run[start].y;
    std::size_t end = start + 1;
    while (end < last && run[end + 1].x - run[end].x == sx && run[end + 1].y - run[end].y == sy)
      ++end;
    xd.pieces.push_back({order, {run[start].x, run[start].y, run[end].x, run[end].y}});
    start = end;
  }
}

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
    std::vector<XPoint>& run = xd.run;
    run.clear();
    int run_shade = -1;
    while (maj < maj_end) {
      ++maj;
      z += zstep;
      const int shade = std::clamp(xd_depth_shade(z), 0, 15);
      if (d < 0) {
        d += 2 * n;
      } else {
        min_ += min_step;
        d += 2 * (n - m);
      }
      if (shade != run_shade && !run.empty()) {
        add_run(run, key_of(s.entry, run_shade));
        run.clear();
      }
      run_shade = shade;
      const XPoint p = xmajor ? XPoint{static_cast<short>(maj), static_cast<short>(min_)}
                              : XPoint{static_cast<short>(min_), static_cast<short>(maj)};
      run.push_back(p);
    }
    if (!run.empty()) add_run(run, key_of(s.entry, run_shade));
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
  std::sort(xd.segs.begin(), xd.segs.end(), by_depth);
  // Depth-cued pieces are thin lines whatever the line width.
  XGCValues saved;
  XGetGCValues(xd.display, xd.gc, GCLineWidth | GCLineStyle | GCCapStyle | GCJoinStyle, &saved);
  auto restore = [&saved] {
    XSetLineAttributes(xd.display, xd.gc, static_cast<unsigned>(saved.line_width),
                       saved.line_style, saved.cap_style, saved.join_style);
  };
  bool thin = false;
  begin_batch();
  for (const XdSegment& s : xd.segs) {
    const XdColour& c = xd.colours[static_cast<std::size_t>(s.entry)];
    bool plain = xd.shade_mode != 2 || xd.line_style != 0 || (s.entry != 0 && !c.shaded) ||
                 (!xd.antialias && xd.depth_res == 0);
    if (plain) {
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
