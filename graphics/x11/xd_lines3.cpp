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

// Walks the segment along its major axis, skipping the first pixel; every
// pixel gets the shade of its depth, three pixels across the line when
// antialiased.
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
  float k = 1.0f / (2.0f * std::sqrt(static_cast<float>(m) * m + static_cast<float>(n) * n));
  while (maj < maj_end) {
    ++maj;
    z += zstep;
    int shade = xd_depth_shade(z);
    if (!xd.antialias) {
      if (d < 0) {
        d += 2 * n;
      } else {
        min_ += min_step;
        d += 2 * (n - m);
      }
      plot(maj, min_, shade);
      continue;
    }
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
  for (const XdSegment& s : xd.segs) {
    const XdColour& c = xd.colours[static_cast<std::size_t>(s.entry)];
    bool plain = xd.shade_mode != 2 || xd.line_style != 0 || (s.entry != 0 && !c.shaded) ||
                 (!xd.antialias && xd.depth_res == 0);
    if (plain)
      plain_segment(s);
    else
      shaded_segment(s);
  }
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
