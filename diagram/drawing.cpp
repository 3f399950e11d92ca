// The diagram's drawing primitives in diagram units (lines, dashes, wavy
// lines, circles, character size) and the output layer below them, which
// either records each call or hands it to the graphics library.
#include <algorithm>
#include <cmath>

#include "diagram/diagram.hpp"
#include "graphics/graphics.hpp"

namespace dorva {

namespace {

int device(float v) { return static_cast<int>(std::lround(v / G2LAY.SCL2D)); }

void record(char kind, float x, float y, float r = 0, int value = 0, std::string text = {}) {
  G2REC.ops.push_back({kind, x, y, r, value, std::move(text)});
}

}  // namespace

void dg_line_colour(int c) {
  if (G2REC.on) return record('L', 0, 0, 0, c);
  GLCOLR(c);
}
void dg_text_colour(int c) {
  if (G2REC.on) return record('X', 0, 0, 0, c);
  GLTCOL(c);
}
void dg_line_width(int w) {
  if (G2REC.on) return record('W', 0, 0, 0, w);
  GLLWID(w);
}
void dg_char(float x, float y, const std::string& text) {
  if (G2REC.on) return record('T', x, y, 0, 0, text);
  GLCHAR(x, y, text, 1);
}

void G2LINE(float X, float Y, int PEN) {
  auto& l = G2LAY;
  float x = X, y = Y;
  if (PEN == 1 || PEN == 3) {
    x = l.lastx + X;
    y = l.lasty + Y;
  }
  if (PEN != 0 && PEN != 1 && PEN != 2 && PEN != 3) return;
  const int ix = device(x), iy = device(y);
  if (G2REC.on) {
    record(PEN == 2 ? 'M' : 'D', static_cast<float>(ix), static_cast<float>(iy));
  } else if (PEN == 2) {
    GLMV2I(ix, iy);
  } else {
    GLDR2I(ix, iy);
  }
  l.lastx = x;
  l.lasty = y;
}

void DASH(float& X1, float& Y1, float X2, float Y2, int& N) {
  if (N <= 1) N = 10;
  const float dx = X2 - X1, dy = Y2 - Y1;
  const float len = std::max(std::hypot(dx, dy), 1e-7f);
  (void)len;
  const int pieces = 2 * N - 1;
  const float sx = dx / static_cast<float>(pieces), sy = dy / static_cast<float>(pieces);
  G2LINE(X1, Y1, 2);
  for (int i = 1; i <= pieces; ++i) {
    X1 += sx;
    Y1 += sy;
    G2LINE(X1, Y1, i % 2 == 1 ? 0 : 2);
  }
  X1 = X2;
  Y1 = Y2;
}

void G2WAVY(float X1, float Y1, float X2, float Y2) {
  const float dx = X2 - X1, dy = Y2 - Y1;
  const float len = std::hypot(dx, dy);
  if (len <= 0) return G2LINE(X2, Y2, 0);
  int n = 16;
  // Steps no longer than 20 device units.
  while (len / static_cast<float>(n) / G2LAY.SCL2D > 20.0f) n += 2;
  const float ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  const float step = len / static_cast<float>(n);
  G2LINE(X1, Y1, 2);
  float e = -1;
  for (int i = 1; i <= n - 1; i += 2) {
    G2LINE(X1 + static_cast<float>(i) * step * ux + e * step * nx,
           Y1 + static_cast<float>(i) * step * uy + e * step * ny, 0);
    e = -e;
  }
  G2LINE(X2, Y2, 0);
}

void G2CIRC(float X, float Y, float R) {
  const float s = G2LAY.SCL2D;
  if (G2REC.on) return record('C', X / s, Y / s, R / s);
  GLCC(X / s, Y / s, R / s);
}

// The label's characters are as high as their cells are wide apart, so
// that a label reads as one word at the pane's scale.
void G2CHSZ(float H, float W, float S) {
  const float s = G2LAY.SCL2D;
  if (G2REC.on) return record('S', H / s, W / s, S / s);
  GLCHSZ(H / s, W / s, S / s);
}

float dg_text_width(const std::string& text) {
  if (G2REC.on || G2LAY.SCL2D <= 0) return 0;
  return static_cast<float>(GLSTWD(text)) * G2LAY.SCL2D;
}

}  // namespace dorva
