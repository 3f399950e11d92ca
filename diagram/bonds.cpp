// The bonds of the diagram in five passes: plain bonds pulled back from
// labels, aromatic rings with their circle or ellipse (and pi bonds to a
// ring's centre), delocalised bonds with their inner dashes, the remaining
// pi bonds, and the brackets of bracket groups with their counts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "db/shown_entry.hpp"
#include "diagram/diagram.hpp"
#include "graphics/graphics.hpp"

namespace dorva {

namespace {

bool placed(int a) { return DIA2D.IATX[a] + DIA2D.IATY[a] != 0; }
bool bond_placed(int b) {
  const int i = DIA2D.IBO[b], j = DIA2D.JBO[b];
  // The range tests come first because placed() indexes the atom tables directly.
  return i >= 1 && i <= DIA2D.NAT2D && j >= 1 && j <= DIA2D.NAT2D && placed(i) && placed(j);
}
float ax(int a) { return static_cast<float>(DIA2D.IATX[a]); }
float ay(int a) { return static_cast<float>(DIA2D.IATY[a]); }
// The colour table counts from 0 while atoms count from 1. An atom outside it gets colour 1, the
// value the passes also use as their default.
int kcola(int a) { return a >= 1 && a <= MAXKCA ? HILFLG.KCOLA[a - 1] : 1; }
int far_atom(int b, int a) { return DIA2D.IBO[b] == a ? DIA2D.JBO[b] : DIA2D.IBO[b]; }

// While recording, the answer is yes without asking the graphics library.
bool colour_device() { return G2REC.on || GLQCOL() != 0; }

// Line colour on a colour device, line width otherwise.
void bond_colour(int c) {
  if (colour_device()) dg_line_colour(c);
  else dg_line_width(c == 1 ? 1 : 6);
}

void line(float x1, float y1, float x2, float y2) {
  G2LINE(x1, y1, 2);
  G2LINE(x2, y2, 0);
}

// Connection lists from the bonds that KEEP selects (both atoms placed).
void build_lists(const std::function<bool(int)>& keep, bool warn_vectors) {
  auto& l = G2LAY;
  auto& d = DIA2D;
  l.NATCON = {};
  for (int b = 1; b <= d.NBND2D; ++b) {
    if (!bond_placed(b) || !keep(b)) continue;
    const int i = d.IBO[b], j = d.JBO[b];
    if (warn_vectors && l.NATCON[i] >= 3 && d.LAB[i] == "C ")
      std::fprintf(stderr, " -W-  more than 3 vectors at atom %4d bond %4d\n", i, b);
    if (l.NATCON[i] < MAXCON) l.ATCON[i][l.NATCON[i]++] = b;
    if (warn_vectors && l.NATCON[j] >= 3)
      std::fprintf(stderr, " -W-  more than 3 vectors at atom %4d bond %4d\n", j, b);
    if (l.NATCON[j] < MAXCON) l.ATCON[j][l.NATCON[j]++] = -b;
  }
}

// Unit vector of bond B pointing away from atom A.
void away(int b, int a, float& ux, float& uy) {
  // The stored unit vector points from the IBO atom to the JBO atom, hence the flip at the other
  // end.
  const float s = DIA2D.IBO[b] == a ? 1.0f : -1.0f;
  ux = s * G2LAY.BNDUX[b];
  uy = s * G2LAY.BNDUY[b];
}

// The 2-dash inner line of bond B from atom A on side S.
void inner_dash(int b, int a, float s) {
  // Half-way between text height and width. With the default 35 and 26.25 it is 30.625, so the
  // dash starts 30.6 along the bond and 24.5 to its side, and a bond of length 200 gets a dash
  // line of 138.75.
  const float h = (G2LAY.CHHGT + G2LAY.CHWID) / 2;
  float ux, uy;
  away(b, a, ux, uy);
  const float nx = uy, ny = -ux;
  float x1 = ax(a) + h * ux + 0.8f * h * s * nx;
  float y1 = ay(a) + h * uy + 0.8f * h * s * ny;
  const float len = G2LAY.BNDLEN[b] - 2 * h;
  int n = 2;
  DASH(x1, y1, x1 + len * ux, y1 + len * uy, n);
}

// Side of bond B at atom A that faces the point (cx, cy).
float side_toward(int b, int a, float cx, float cy) {
  const float h = (G2LAY.CHHGT + G2LAY.CHWID) / 2;
  float ux, uy;
  away(b, a, ux, uy);
  const float nx = uy, ny = -ux;
  const float dp = std::hypot(ax(a) + h * nx - cx, ay(a) + h * ny - cy);
  const float dm = std::hypot(ax(a) - h * nx - cx, ay(a) - h * ny - cy);
  return dp <= dm ? 1.0f : -1.0f;
}

// Shift of a bond end away from a label of width W (LIMIT: at most 0.75 h
// across the height).
void label_shift(float w, float ux, float uy, bool limit, float& sx, float& sy) {
  const auto& l = G2LAY;
  const float h = (l.CHHGT + l.CHWID) / 2;
  const float f = w * 0.25f + 0.3f;
  sx = f * ux * l.CHWID;
  sy = f * uy * l.CHHGT;
  // At the default text size the limit is 22.97. A label of width 3 on a vertical bond asks for
  // 1.05 * 35 = 36.75 and is cut to that limit; sx is then recomputed so that the shift follows
  // the bond.
  if (limit && std::fabs(sy) >= 0.75f * h && uy != 0) {
    sy = std::copysign(0.75f * h, sy);
    sx = sy * ux / uy;
  }
}

}  // namespace

// Pass 1 also notes which special types occur, so the later passes run only when needed. BNDUX,
// BNDUY and BNDLEN must be filled before the call. BNDDON carries what is already handled from one
// pass to the next.
void G2DRBN() {
  auto& l = G2LAY;
  auto& d = DIA2D;
  if (d.NBND2D == 0) return;
  const float h = (l.CHHGT + l.CHWID) / 2;
  bool aromatic = false, pi = false;
  int deloc = 0;

  // Pass 1: plain bonds.
  for (int b = 1; b <= d.NBND2D; ++b) {
    if (!bond_placed(b)) continue;
    bond_colour(d.KCOLB[b]);
    l.BNDDON[b] = 0;
    const int t = d.IBT[b];
    if (t == 5) aromatic = true;
    if (t == 7) ++deloc;
    if (t == 9) pi = true;
    const int i = d.IBO[b], j = d.JBO[b];
    const float ux = l.BNDUX[b], uy = l.BNDUY[b];
    const float dx = ux * l.CHWID, dy = uy * l.CHHGT;
    float x1 = ax(i), y1 = ay(i), x2 = ax(j), y2 = ay(j);
    float sx, sy;
    if (d.LABEXT[i] > 0) {
      label_shift(d.LABEXT[i], ux, uy, true, sx, sy);
      x1 += sx, y1 += sy;
    } else if (t == 2) {
      x1 += dx / 2, y1 += dy / 2;
    }
    if (d.LABEXT[j] > 0) {
      label_shift(d.LABEXT[j], ux, uy, true, sx, sy);
      x2 -= sx, y2 -= sy;
    } else if (t == 2) {
      x2 -= dx / 2, y2 -= dy / 2;
    }
    // A vector across the bond, scaled by the character size. On a horizontal bond with width
    // 26.25, the offsets of -0.2 and 0.2 put the two lines of a double bond 5.25 to each side.
    const float vx = -uy * l.CHHGT, vy = ux * l.CHWID;
    auto offset = [&](float k) { line(x1 + k * vx, y1 + k * vy, x2 + k * vx, y2 + k * vy); };
    switch (t) {
      case 1: case 5: case 7: offset(0); break;
      case 3: offset(0); offset(-0.2f); offset(0.2f); break;
      case 2: offset(-0.2f); offset(0.2f); break;
      case 4: for (float k : {-0.3f, -0.1f, 0.1f, 0.3f}) offset(k); break;
      case 6: G2WAVY(x1, y1, x2, y2); break;
      // Type 9 draws nothing here; it waits for pass 2 or pass 4.
      default: break;
    }
  }
  bond_colour(1);

  // Pass 2: aromatic rings.
  std::array<int, MAXRNG + 1> ratom{}, rbond{};
  int nr = 0, fail = 0;
  float cx = 0, cy = 0;
  if (aromatic) {
    // Only aromatic bonds go into the lists, so the ring walk can't stray into side chains.
    build_lists([&](int b) { return d.IBT[b] == 5; }, true);
    for (int b = 1; b <= d.NBND2D; ++b) {
      // G2RING marks the bonds of a ring it has found, which keeps the ring from being drawn again
      // from its other bonds.
      if (d.IBT[b] != 5 || !bond_placed(b) || l.BNDDON[b] >= 1) continue;
      G2RING(b, ratom, rbond, nr, cx, cy, fail);
      // A ring with more atoms than G2RCIR has room for gets no circle.
      if (fail != 0 || nr > MAXCIR) continue;
      float r = 0;
      for (int k = 1; k <= nr; ++k) G2RCIR(k, k, ax(ratom[k]), ay(ratom[k]), r);
      const int c = kcola(ratom[1]);
      bool same = true;
      for (int k = 2; k <= nr; ++k) same = same && kcola(ratom[k]) == c;
      // The circle takes the highlight colour only when all atoms of the ring share it.
      bond_colour(same ? c : 1);
      // A copy, because G2RCIR sets its argument to 0 to ask for a plain circle, and nr is still
      // needed below.
      int kk = nr;
      G2RCIR(0, kk, cx, cy, r);
      if (kk == 0) G2CIRC(cx, cy, r);
      bond_colour(1);
      if (!pi) continue;
      // Pi bonds from a metal to every atom of the ring: one line to its centre.
      for (int p = 1; p <= d.NBND2D; ++p) {
        if (d.IBT[p] != 9 || !bond_placed(p)) continue;
        int in_ring = 0;
        for (int k = 1; k <= nr; ++k)
          if (d.IBO[p] == ratom[k] || d.JBO[p] == ratom[k]) in_ring = ratom[k];
        if (in_ring == 0) continue;
        const int m = far_atom(p, in_ring);
        // The line to the centre stands for the whole ring, so atom m must have a pi bond to each
        // ring atom. If one is lacking, the bonds are left to pass 4.
        bool all = true;
        for (int k = 1; k <= nr && all; ++k) {
          bool found = false;
          for (int q = 1; q <= d.NBND2D && !found; ++q)
            found = d.IBT[q] == 9 && ((d.IBO[q] == m && d.JBO[q] == ratom[k]) ||
                                      (d.JBO[q] == m && d.IBO[q] == ratom[k]));
          all = found;
        }
        if (!all) continue;
        // The lower bound avoids a division by zero when the atom lies on the ring centre.
        const float dist = std::max(std::hypot(cx - ax(m), cy - ay(m)), 1e-7f);
        const float sx = (cx - ax(m)) * l.CHWID / dist, sy = (cy - ay(m)) * l.CHHGT / dist;
        float x1 = cx - sx, y1 = cy - sy;
        int n = 10;
        DASH(x1, y1, ax(m) + sx, ay(m) + sy, n);
        // Keeps pass 4 from drawing this bond a second time.
        l.BNDDON[p] = 1;
      }
    }
  }

  // Pass 3: delocalised bonds.
  if (deloc > 0) {
    bond_colour(1);
    // Plain, double, triple and aromatic bonds are included too, since a ring may be only partly
    // delocalised and has to close.
    auto kept = [&](int b) {
      const int t = d.IBT[b];
      return t == 1 || t == 2 || t == 3 || t == 5 || t == 7;
    };
    // Pass 2 may have marked aromatic bonds, which would hide rings from this pass. Pi bonds
    // aren't in the set, so their marks last until pass 4.
    for (int b = 1; b <= d.NBND2D; ++b)
      if (kept(b)) l.BNDDON[b] = 0;
    build_lists(kept, false);
    for (int b = 1; b <= d.NBND2D; ++b) {
      if (d.IBT[b] != 7 || !bond_placed(b) || l.BNDDON[b] >= 1) continue;
      G2RING(b, ratom, rbond, nr, cx, cy, fail);
      if (fail != 0) continue;
      for (int k = 1; k <= nr; ++k) {
        const int rb = rbond[k];
        // Neighbours in a ring counted from 1. With nr = 6, bond 6 has next 1 and prev 5, and bond
        // 1 has prev 6.
        const int next = rbond[k % nr + 1], prev = rbond[(k + nr - 2) % nr + 1];
        if (d.IBT[rb] != 7) continue;
        // The absolute value is needed because a neighbour may already have been switched to -7.
        if (std::abs(d.IBT[next]) != 7 && std::abs(d.IBT[prev]) != 7) continue;
        inner_dash(rb, ratom[k], side_toward(rb, ratom[k], cx, cy));
        // The negative type means that the inner dash is drawn; the last loop of the routine turns
        // it back.
        d.IBT[rb] = -7;
        --deloc;
      }
    }
    if (deloc > 0) {
      // What is left lies outside such rings. Bonds already done are listed as well, so a bond
      // attached to a finished ring still finds its neighbour.
      build_lists([&](int b) { return std::abs(d.IBT[b]) == 7; }, false);
      for (int b = 1; b <= d.NBND2D; ++b) {
        if (d.IBT[b] != 7 || !bond_placed(b)) continue;
        int a = 0;
        if (l.NATCON[d.IBO[b]] > 1) a = d.IBO[b];
        else if (l.NATCON[d.JBO[b]] > 1) a = d.JBO[b];
        // A bond with no delocalised neighbour at either end keeps its single line.
        if (a == 0) continue;
        for (int p = 0; p < l.NATCON[a]; ++p)
          for (int q = p + 1; q < l.NATCON[a]; ++q) {
            const int bp = std::abs(l.ATCON[a][p]), bq = std::abs(l.ATCON[a][q]);
            for (auto [me, other] : {std::pair{bp, bq}, std::pair{bq, bp}}) {
              if (d.IBT[me] != 7) continue;
              float ux, uy, wx, wy;
              away(me, a, ux, uy);
              away(other, a, wx, wy);
              // The sign of the normal times the other bond's direction, which puts the dash on
              // the inside of the angle. For directions (1, 0) and (0, 1) it is -1, and the dash
              // moves toward positive y.
              const float s = uy * wx - ux * wy >= 0 ? 1.0f : -1.0f;
              inner_dash(me, a, s);
              d.IBT[me] = -7;
            }
          }
      }
    }
  }

  // Pass 4: pi bonds not drawn to a ring centre.
  if (pi) {
    for (int b = 1; b <= d.NBND2D; ++b) {
      if (d.IBT[b] != 9 || !bond_placed(b) || l.BNDDON[b] != 0) continue;
      bond_colour(d.KCOLB[b]);
      const int i = d.IBO[b], j = d.JBO[b];
      const float ux = l.BNDUX[b], uy = l.BNDUY[b];
      float x1 = ax(i), y1 = ay(i), x2 = ax(j), y2 = ay(j), sx, sy;
      if (d.LABEXT[i] > 0) {
        label_shift(d.LABEXT[i], ux, uy, false, sx, sy);
        x1 += sx, y1 += sy;
      }
      if (d.LABEXT[j] > 0) {
        label_shift(d.LABEXT[j], ux, uy, false, sx, sy);
        x2 -= sx, y2 -= sy;
      }
      // About one dash for each h of length: 200 / 30.625 gives 7. Results outside 2 .. 10 become
      // 10.
      int n = static_cast<int>(std::lround(l.BNDLEN[b] / h));
      if (n > 10 || n < 2) n = 10;
      DASH(x1, y1, x2, y2, n);
      l.BNDDON[b] = 1;
    }
    bond_colour(1);
  }

  // Pass 5: brackets with their counts.
  if (d.NLIG > 0) {
    bond_colour(1);
    // NLIG may exceed the bracket tables, which end at MAXLIG.
    for (int g = 1; g <= std::min(d.NLIG, MAXLIG); ++g) {
      if (d.LIGCNT[g] <= 0) continue;
      const auto& bx = d.LIGBOX[g];
      const float xl = static_cast<float>(bx[0]), xr = static_cast<float>(bx[1]);
      const float yb = static_cast<float>(bx[2]), yt = static_cast<float>(bx[3]);
      // The arms are a fifth of the height, at most two character widths. A height of 200 gives
      // 40, and one of 400 is held to 52.5 at the default size.
      const float w = std::min(0.2f * (yt - yb), 2 * l.CHWID);
      G2LINE(xl + w, yb, 2);
      G2LINE(xl, yb, 0);
      G2LINE(xl, yt, 0);
      G2LINE(xl + w, yt, 0);
      G2LINE(xr - w, yt, 2);
      G2LINE(xr, yt, 0);
      G2LINE(xr, yb, 0);
      G2LINE(xr - w, yb, 0);
      std::string count;
      int len = 0;
      G2ITOC(d.LIGCNT[g], count, len);
      G2LTXT(xr + l.CHWID / 5, yb - l.CHHGT / 1.5f, count, len);
    }
  }
  // Restores the type table, which the next drawing reads again.
  for (int b = 1; b <= d.NBND2D; ++b)
    if (d.IBT[b] == -7) d.IBT[b] = 7;
}

// Needs the lists from build_lists. From the bond a-c it tries each further bond at c and returns
// the first walk that comes back to a, with its centre. Without one, FAIL stays 1 and NR is 0.
void G2RING(int BOND, std::array<int, MAXRNG + 1>& RATOM, std::array<int, MAXRNG + 1>& RBOND, int& NR,
            float& CX, float& CY, int& FAIL) {
  auto& l = G2LAY;
  auto& d = DIA2D;
  FAIL = 1;
  NR = 0;
  const int a = d.IBO[BOND], c = d.JBO[BOND];
  // A walk never runs longer than the diagram's atom count (or the ring table).
  const int limit = std::min(d.NAT2D, MAXRNG);
  for (int t = 0; t < l.NATCON[c]; ++t) {
    const int b3 = std::abs(l.ATCON[c][t]);
    const int third = far_atom(b3, c);
    if (third == a || b3 == BOND) continue;
    int n = 2;
    RATOM[1] = a, RBOND[1] = BOND;
    // RBOND[k] joins RATOM[k] to RATOM[k + 1], and the last one leads back to RATOM[1]. The inner
    // dashes of pass 3 rely on this pairing.
    RATOM[2] = c, RBOND[2] = b3;
    int prev = c, cur = third;
    bool closed = false;
    while (n < limit) {
      RATOM[++n] = cur;
      // The next bond turns the same way: its far atom lies on the same side
      // of the last ring bond as the atom before that bond.
      const int before = RATOM[n - 2];
      const float bx = ax(cur) - ax(prev), by = ay(cur) - ay(prev);
      // The sign of this cross product tells the side. With before (0, 0), prev (1, 0) and cur (1,
      // 1), ref is 1; an atom at (0, 1) also gives 1 and is taken, one at (2, 1) gives -1 and is
      // passed over. Atoms in line give 0 and never match.
      const float ref = bx * (ay(before) - ay(prev)) - by * (ax(before) - ax(prev));
      int next_bond = 0, next = 0;
      for (int k = 0; k < l.NATCON[cur] && next_bond == 0; ++k) {
        const int nb = std::abs(l.ATCON[cur][k]);
        const int f = far_atom(nb, cur);
        if (f == prev) continue;
        const float cr = bx * (ay(f) - ay(prev)) - by * (ax(f) - ax(prev));
        if ((cr > 0 && ref > 0) || (cr < 0 && ref < 0)) next_bond = nb, next = f;
      }
      if (next_bond == 0) break;
      RBOND[n] = next_bond;
      if (next == a) {
        closed = true;
        break;
      }
      bool seen = false;
      for (int k = 1; k <= n; ++k) seen = seen || RATOM[k] == next;
      // Meeting an atom other than a again means a loop that misses the starting bond, so this
      // attempt is dropped.
      if (seen) break;
      prev = cur;
      cur = next;
    }
    if (!closed) continue;
    NR = n;
    CX = CY = 0;
    for (int k = 1; k <= n; ++k) {
      CX += ax(RATOM[k]);
      CY += ay(RATOM[k]);
      l.BNDDON[RBOND[k]] = 1;
    }
    CX /= static_cast<float>(n);
    CY /= static_cast<float>(n);
    FAIL = 0;
    return;
  }
  NR = 0;
}

// Used in two steps: a positive MODE stores point K, then MODE 0 fits an ellipse to the first K
// points about (X, Y). K comes back as 0 if the caller should draw a circle of radius R; otherwise
// a clear ellipse is drawn here.
void G2RCIR(int MODE, int& K, float X, float Y, float& R) {
  auto& l = G2LAY;
  if (MODE > 0) {
    if (K >= 1 && K <= MAXCIR) l.CIRX[K] = X, l.CIRY[K] = Y;
    return;
  }
  const int n = std::min(K, MAXCIR);
  if (n < 1) return;
  std::array<float, MAXCIR + 1> px{}, py{};
  float dmax = -1;
  int far = 1;
  for (int k = 1; k <= n; ++k) {
    px[k] = l.CIRX[k] - X;
    py[k] = l.CIRY[k] - Y;
    const float dd = std::hypot(px[k], py[k]);
    // The farthest point sets the direction of the long axis; the last one wins a tie.
    if (dd >= dmax) dmax = dd, far = k;
  }
  if (dmax <= 0) return;
  const float ux = px[far] / dmax, uy = py[far] / dmax;
  int near = 0;
  float dmin = 0;
  for (int k = 1; k <= n; ++k) {
    const float dd = std::hypot(px[k], py[k]);
    if (dd <= 0) return;
    const float c = (px[k] * ux + py[k] * uy) / dd;
    // 0.9848 is the cosine of 10 degrees. Points so close to the long axis, on either side of the
    // centre, say little about the width.
    if (std::fabs(c) >= 0.9848f) continue;
    if (near == 0 || dd <= dmin) near = k, dmin = dd;
  }
  if (near == 0) near = 1;
  const float p = px[near] * ux + py[near] * uy;
  const float q = -px[near] * uy + py[near] * ux;
  const float rr = 1 - (p / dmax) * (p / dmax);
  if (rr <= 0) return;
  // Solves (p / dmax)^2 + (q / b)^2 = 1 for b. In a regular hexagon of radius 100, p is 50 and q
  // is 86.6, so rr is 0.75 and b is 100, a true circle.
  const float b = std::fabs(q) / std::sqrt(rr);
  // The figure is drawn at half the ring's size, so it sits inside the bonds.
  const float a = dmax / 2, bh = b / 2;
  R = a;
  const float e = std::sqrt(std::max(0.0f, a * a - bh * bh)) / a;
  // Up to this eccentricity the short axis is at least 0.866 of the long one, and a circle will
  // do.
  if (e <= 0.5f) {
    K = 0;
    return;
  }
  // Almost a line, as in a ring seen edge on. K stays as it was, so the caller draws nothing
  // either.
  if (e > 0.998f) return;
  const float step = a / 8;
  G2LINE(X + a * ux, Y + a * uy, 2);
  for (int side : {1, -1}) {
    for (int i = 1; i <= 16; ++i) {
      // Sixteen steps of a / 8 run from a to -a on one side, then back on the other, which closes
      // the curve.
      const float t = side > 0 ? a - static_cast<float>(i) * step : -a + static_cast<float>(i) * step;
      // The absolute value keeps rounding at the two ends from giving the root of a negative
      // number.
      const float s = static_cast<float>(side) * bh * std::sqrt(std::fabs(1 - (t / a) * (t / a)));
      G2LINE(X + t * ux - s * uy, Y + t * uy + s * ux, 0);
    }
  }
}

}  // namespace dorva
