// Drawing in window plane units through the device: pens that clip to the
// 3D window (Liang-Barsky), the depth pen for depth-cued lines, and texts
// that lose whole characters at the window edge.
#include "viewer/drawing_layer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/graphics.hpp"

namespace dorva {

// Turns window plane units into device coordinates, cuts lines and texts at the 3D window and
// hands what is left to the device calls. The routines share DWSTAT: VP3D sets the clip rectangle,
// scale and offsets that later moves, draws, text positions and markers depend on. Moves and draws
// are transformed first and then go through a pen, which clips and remembers its point. Texts use
// the position and character size stored beforehand.
void VPINFO(int x1, int y1, int x2, int y2) {
  DWSTAT.INFWIN = {x1, y1, x2, y2};
  if (DWSTAT.INFCHS == 0) {
    int s = static_cast<int>(std::lround(CNFSET.VALUE[18]));
    DWSTAT.INFCHS = s > 0 ? s : 69;
  }
}

void VPDIAG(int x1, int y1, int x2, int y2) { DWSTAT.DIAWIN = {x1, y1, x2, y2}; }

void VP3D(int x1, int y1, int x2, int y2) {
  auto& D = DWSTAT;
  D.DWCLPW = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2)};
  // For the window 0, 0, 4095, 3130 the scale is 3130 / 200 = 15.65 and the offsets are 2047.5 and
  // 1565, so plane v from -100 to 100 covers the full height.
  D.DWSCAL = static_cast<float>(std::min(x2 - x1, y2 - y1)) / 200.0f;
  D.DWOFFX = static_cast<float>(x1) + static_cast<float>(x2 - x1) / 2.0f;
  D.DWOFFY = static_cast<float>(y1) + static_cast<float>(y2 - y1) / 2.0f;
}

void DWXFRM(float& u, float& v) {
  u = DWSTAT.DWSCAL * u + DWSTAT.DWOFFX;
  v = DWSTAT.DWSCAL * v + DWSTAT.DWOFFY;
}

// The factors are fixed and do not follow VP3D: w from -100 to 100 gives 0 to 3130.
float depth_value(float w) { return 15.65f * w + 1565.0f; }

bool GLCLPT(float den, float num, float& t0, float& t1) {
  // A segment parallel to the boundary would divide by zero. With the tiny positive divisor, a
  // point outside (num > 0) gives a huge t and is rejected, while one inside gives a very negative
  // t that leaves t0 alone.
  if (std::fabs(den) < CLPEPS) den = CLPEPS;
  const float t = num / den;
  if (den > 0.0f) {
    if (t > t1) return false;
    t0 = std::max(t0, t);
  } else {
    if (t < t0) return false;
    t1 = std::min(t1, t);
  }
  return true;
}

bool GLINWN(float x, float y) {
  const auto& w = DWSTAT.DWCLPW;
  return x >= w[0] && x <= w[2] && y >= w[1] && y <= w[3];
}

void DWCLIP(float& x1, float& y1, float& x2, float& y2, int& visible) {
  visible = 0;
  const float dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) < CLPEPS && std::fabs(dy) < CLPEPS) {
    visible = GLINWN(x1, y1) ? 1 : 0;
    return;
  }
  const auto& w = DWSTAT.DWCLPW;
  float t0 = 0.0f, t1 = 1.0f;
  if (!GLCLPT(dx, w[0] - x1, t0, t1)) return;
  if (!GLCLPT(-dx, x1 - w[2], t0, t1)) return;
  if (!GLCLPT(dy, w[1] - y1, t0, t1)) return;
  if (!GLCLPT(-dy, y1 - w[3], t0, t1)) return;
  // Both ends are computed from the original start, so it is saved before x1 and y1 change. From x
  // = -100 to 300 with the left edge at 0, t0 = 100 / 400 = 0.25 and x1 becomes 0.
  const float sx = x1, sy = y1;
  if (t1 < 1.0f) {
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
  }
  if (t0 > 0.0f) {
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
  }
  visible = 1;
}

void DWPEN2(float x, float y, int mode) {
  auto& D = DWSTAT;
  if (mode == 0) {
    D.pen2x = x;
    D.pen2y = y;
  } else if (mode == 1) {
    float x1 = D.pen2x, y1 = D.pen2y, x2 = x, y2 = y;
    int visible = 0;
    DWCLIP(x1, y1, x2, y2, visible);
    if (visible != 0) {
      GLMV2I(static_cast<int>(x1), static_cast<int>(y1));
      GLDR2I(static_cast<int>(x2), static_cast<int>(y2));
    }
    // The pen keeps the unclipped end, even when nothing was drawn; otherwise the next segment
    // would start at the window edge and change direction.
    D.pen2x = x;
    D.pen2y = y;
  }
}

void DWPEN3(float x, float y, float d, int mode) {
  auto& D = DWSTAT;
  if (mode == 0) {
    D.pen3x = x;
    D.pen3y = y;
    D.pen3d = d;
  } else if (mode == 1) {
    float x1 = D.pen3x, y1 = D.pen3y, x2 = x, y2 = y;
    int visible = 0;
    DWCLIP(x1, y1, x2, y2, visible);
    if (visible != 0) {
      GLMV3I(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(D.pen3d));
      GLDR3I(static_cast<int>(x2), static_cast<int>(y2), static_cast<int>(d));
    }
    D.pen3x = x;
    D.pen3y = y;
    D.pen3d = d;
  }
}

void DWMOV2(float u, float v) {
  DWXFRM(u, v);
  DWPEN2(u, v, 0);
}
void DWDRW2(float u, float v) {
  DWXFRM(u, v);
  DWPEN2(u, v, 1);
}
void DWMOV3(float u, float v, float w) {
  DWXFRM(u, v);
  DWPEN3(u, v, depth_value(w), 0);
}
void DWDRW3(float u, float v, float w) {
  DWXFRM(u, v);
  DWPEN3(u, v, depth_value(w), 1);
}

void DWCOLR(int c) { GLTCOL(c); }
void SETCLR(int c) { GLCOLR(c); }

void DWCHSZ(float h, float w, float s) {
  DWSTAT.CHEIGH = h;
  DWSTAT.CWIDTH = w;
  DWSTAT.CSPACE = s;
  GLCHSZ(h, w, s);
}

void DWTPOS(float u, float v) {
  // The position is stored in device units, so a later VP3D does not move it.
  DWSTAT.TXTX = DWSTAT.DWSCAL * u + DWSTAT.DWOFFX;
  DWSTAT.TXTY = DWSTAT.DWSCAL * v + DWSTAT.DWOFFY;
}

bool text_clip(std::string_view text, int len, float& start, std::string_view& kept) {
  const auto& D = DWSTAT;
  std::string_view t = text.substr(0, static_cast<std::size_t>(std::clamp<int>(len, 0, static_cast<int>(text.size()))));
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty()) return false;
  const float x = D.TXTX, y = D.TXTY, h = D.CHEIGH, w = D.CWIDTH, s = D.CSPACE;
  // Height is all or nothing: a line of text that crosses the lower or upper edge is dropped
  // whole.
  if (y < D.DWCLPW[1] || y + h > D.DWCLPW[3]) return false;
  const int n = static_cast<int>(t.size());
  const float end = x + static_cast<float>(n) * w + static_cast<float>(n - 1) * s;
  float x1 = x, y1 = y, x2 = end, y2 = y;
  int visible = 0;
  DWCLIP(x1, y1, x2, y2, visible);
  if (visible == 0) return false;
  const float step = w + s;
  int drop_front = 0, drop_back = 0;
  // Rounds the cut length up to whole characters. With w = 10 and s = 2, a cut of 1 gives 7.66 /
  // 12 + 0.5, so 1 character goes; a cut of 15 gives 2.
  if (x1 > x && step > 0.0f) drop_front = static_cast<int>(((x1 - x) + 0.666f * w) / step + 0.5f);
  if (x2 < end && step > 0.0f) drop_back = static_cast<int>(((end - x2) + 0.666f * w) / step + 0.5f);
  if (drop_front + drop_back >= n) return false;
  // The result is a view into the caller's text, which must outlive it.
  kept = t.substr(static_cast<std::size_t>(drop_front), static_cast<std::size_t>(n - drop_front - drop_back));
  start = x1;
  return true;
}

void DWTEXT(std::string_view text, int len) {
  float start = 0.0f;
  std::string_view kept;
  if (text_clip(text, len, start, kept)) GLCHAR(start, DWSTAT.TXTY, kept, 1);
}

void DRWDOT(float u, float v, int marker) {
  DWXFRM(u, v);
  if (!GLINWN(u, v)) return;
  GLMKS(marker);
  GLDRMK(static_cast<int>(std::lround(u)), static_cast<int>(std::lround(v)));
}

void DWFLSH() { GLBWRT(); }

}  // namespace dorva
