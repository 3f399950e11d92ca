// The 3D pane: the notice for an entry without a model, the unit cell, the
// isolated atoms, the labels, the bonds split between their atoms'
// colours, the colour key and the contact lines.
#include "viewer/rendering.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/messages.hpp"
#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "viewer/display_objects.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"
#include "viewer/view_transform.hpp"

namespace dorva {

namespace {
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }
constexpr float CRSHLF = 0.15f;   // half arm of an isolated atom's cross, Angstrom

void project(const ModelAtoms& A, const ViewTransform& view, int atom, float s[3]) {
  MVPROJ(view, A.ATX[ix(atom)], A.ATY[ix(atom)], A.ATZ[ix(atom)], s[0], s[1], s[2]);
}
}  // namespace

void RDR3D(const Model3D& model, const ViewTransform& view) {
  const auto& w = DWSTAT.DWCLPW;
  GLCLRR(1, static_cast<int>(w[0]), static_cast<int>(w[1]), static_cast<int>(w[2]), static_cast<int>(w[3]));
  MVDRAW(model, view);
}

void MVDRAW(const Model3D& model, const ViewTransform& view) {
  const auto& A = model.atoms;
  if (A.RSN3D > 0) {
    MVNONE(A);
    DWFLSH();
    return;
  }
  if (model.switches.CELLSW != 0) MVRCEL(model.cell, view);
  if (A.ATMSW != 0 || A.LABSW != 0) MVRATM(model, view);
  if (model.bonds.BNDSW != 0) MVRBND(model, view);
  if (model.switches.OBJSW != 0) MVOBJS();
  if (A.LEGSW != 0) MVLEGD();
  MVDRNB(model.switches, view);
  DWFLSH();
}

void MVNONE(const ModelAtoms& atoms) {
  static constexpr std::string_view reasons[] = {"(no 3D coordinates available)",
                                                 "(no crystal connectivity available)",
                                                 "(no unit cell data available)"};
  DWCOLR(1);
  DWCHSZ(59, 39, 14);
  DWTPOS(-50, 0);
  DWTEXT("No 3D Structure Diagram", 23);
  const int r = atoms.RSN3D;
  if (r >= 1 && r <= 3) {
    DWTPOS(-50, -10);
    const std::string_view t = reasons[r - 1];
    DWTEXT(t, static_cast<int>(t.size()));
  }
}

void MVRCEL(const ModelCellRecord& cell, const ViewTransform& view) {
  static constexpr std::array<std::array<int, 2>, 12> edges{
      {{1, 2}, {2, 6}, {6, 4}, {4, 1}, {1, 3}, {3, 5}, {5, 7}, {7, 8}, {8, 3}, {5, 2}, {7, 6}, {8, 4}}};
  static constexpr std::string_view letters[] = {"O", "A", "B", "C"};
  std::array<std::array<float, 3>, 8> p{};
  for (int c = 0; c < 8; ++c) {
    const auto& k = cell.CORNC[static_cast<std::size_t>(c)];
    MVPROJ(view, k[0], k[1], k[2], p[static_cast<std::size_t>(c)][0], p[static_cast<std::size_t>(c)][1],
           p[static_cast<std::size_t>(c)][2]);
  }
  DWCOLR(1);
  for (int c = 0; c < 4; ++c) {
    DWTPOS(p[static_cast<std::size_t>(c)][0], p[static_cast<std::size_t>(c)][1]);
    DWTEXT(letters[c], 1);
  }
  SETCLR(1);
  MVSTYL(0);
  for (const auto& e : edges) {
    const auto& a = p[ix(e[0])];
    const auto& b = p[ix(e[1])];
    DWMOV3(a[0], a[1], a[2]);
    DWDRW3(b[0], b[1], b[2]);
  }
}

void MVRATM(const Model3D& model, const ViewTransform& view) {
  const auto& A = model.atoms;
  if (A.LABSW != 0) DWCHSZ(45, 30, 9);
  const int n = A.TATOM;
  std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
  ORDCOL(MAXATM, n, std::span<const int>(A.ATCOL.data(), static_cast<std::size_t>(std::max(n, 0))), order, -1);
  for (int atom : order) {
    if (atom < 1 || !ATMDSP(model, atom)) continue;
    if (A.ADCOL[ix(atom)] > 5) {
      NULMSG("ERROR - Invalid ADCOL in MVRATM!");
      continue;
    }
    const int col = A.ATCOL[ix(atom)];
    if (A.ATDRAW[ix(atom)] == 1 && A.ATNCON[ix(atom)] == 0) {
      SETCLR(col);
      const float c[3] = {A.ATX[ix(atom)], A.ATY[ix(atom)], A.ATZ[ix(atom)]};
      for (int axis = 0; axis < 3; ++axis) {
        float p[3] = {c[0], c[1], c[2]}, q[3] = {c[0], c[1], c[2]};
        p[axis] -= CRSHLF;
        q[axis] += CRSHLF;
        float s[3], t[3];
        MVPROJ(view, p[0], p[1], p[2], s[0], s[1], s[2]);
        MVPROJ(view, q[0], q[1], q[2], t[0], t[1], t[2]);
        DWMOV2(s[0], s[1]);
        DWDRW2(t[0], t[1]);
      }
    }
    if (A.LABSW != 0 && A.ATLFLG[ix(atom)] > 0) {
      float s[3];
      project(A, view, atom, s);
      DWCOLR(col);
      DWTPOS(s[0], s[1]);
      DWTEXT(model.labels.LABEL[ix(atom)], LABLEN);
    }
  }
}

void MVRBND(const Model3D& model, const ViewTransform& view) {
  const auto& A = model.atoms;
  const auto& B = model.bonds;
  MVSTYL(0);
  // Every atom projected once for all its bonds, and whether it is shown
  // asked once: -1 for an atom whose question writes a message (a residue
  // number out of range while packed), which is asked bond by bond as
  // before.
  const int natoms = std::max(A.TATOM, 0);
  std::vector<std::array<float, 3>> at(static_cast<std::size_t>(natoms));
  std::vector<signed char> shown(static_cast<std::size_t>(natoms));
  for (int i = 1; i <= natoms; ++i) {
    auto& s = at[ix(i)];
    project(A, view, i, s.data());
    shown[ix(i)] = atmdsp_writes(model, i) ? -1 : (ATMDSP(model, i) ? 1 : 0);
  }
  auto visible = [&](int k) {
    const int a1 = B.BND1[ix(k)], a2 = B.BND2[ix(k)];
    if (a1 < 1 || a1 > natoms || a2 < 1 || a2 > natoms || shown[ix(a1)] < 0 || shown[ix(a2)] < 0)
      return BNDVIS(model, k);
    return shown[ix(a1)] == 1 && shown[ix(a2)] == 1;
  };
  // The line colour is set only when it changes; nothing else in the loop
  // changes it (a message may, so it is set again after one).
  int line = -1;
  auto colour = [&line](int c) {
    if (c != line) SETCLR(c);
    line = c;
  };
  for (int k = 1; k <= B.NBOND; ++k) {
    if (!visible(k) || B.BNDDRW[ix(k)] != 1) continue;
    const int a1 = B.BND1[ix(k)], a2 = B.BND2[ix(k)];
    float p[3], q[3];
    if (a1 >= 1 && a1 <= natoms && a2 >= 1 && a2 <= natoms) {
      std::copy_n(at[ix(a1)].data(), 3, p);
      std::copy_n(at[ix(a2)].data(), 3, q);
    } else {
      project(A, view, a1, p);
      project(A, view, a2, q);
    }
    const int mode = B.BDCOL[ix(k)];
    if (mode > 5) {
      NULMSG("ERROR - Unknown BDCOL value in MVRBND!");
      line = -1;
      continue;
    }
    int c1, c2;
    if (mode == 2 || mode == 5) {
      c1 = c2 = B.BNDCOL[ix(k)];
    } else {
      c1 = A.ATCOL[ix(a1)];
      c2 = A.ATCOL[ix(a2)];
    }
    if (c1 == c2) {
      colour(c1);
      DWMOV3(p[0], p[1], p[2]);
      DWDRW3(q[0], q[1], q[2]);
    } else {
      const float m[3] = {(p[0] + q[0]) / 2.0f, (p[1] + q[1]) / 2.0f, (p[2] + q[2]) / 2.0f};
      colour(c1);
      DWMOV3(p[0], p[1], p[2]);
      DWDRW3(m[0], m[1], m[2]);
      colour(c2);
      DWMOV3(m[0], m[1], m[2]);
      DWDRW3(q[0], q[1], q[2]);
    }
  }
}

// Object N of the display-object store: each of its items in order, in the
// object's colour.
void MVROBJ(int N) {
  if (N < 1 || N > int(OBJLST.objects.size())) return;
  const DisplayObject& o = OBJLST.objects[std::size_t(N - 1)];
  for (const auto& item : o.items) MVRITM(item[0], item[1], o.colour);
}

// Every object of the display-object store (nothing in the system fills it
// with constraints yet, so it is usually empty).
void MVOBJS() {
  for (int k = 1; k <= int(OBJLST.objects.size()); ++k) MVROBJ(k);
}

// The key stands at the top right of the 3D window. Its text shrinks with
// the window's scale down to a legible least size; rows, sample lines and
// margins follow the height of the text drawn and its width is measured, so
// that every text drawn is whole and inside the window.
KeyLayout key_layout() {
  const auto& K = MVLEG;
  const auto& D = DWSTAT;
  KeyLayout k;
  if (K.LEGMAX <= 0) return k;
  const float f = std::clamp(D.DWSCAL / KEYFULLSCALE, KEYMINCHH / KEYCHH, 1.0f);
  k.size = static_cast<int>(std::lround(KEYCHH * f));
  const float h = static_cast<float>(std::max(TXTHGT(k.size), k.size));
  const float unit = 0.55f * h;  // a sample line, a gap; two of them make a row
  const float xl = D.DWCLPW[0], yb = D.DWCLPW[1], xr = D.DWCLPW[2], yt = D.DWCLPW[3];
  // Room for the texts: the window less the right margin (two units), the
  // gap, the sample line and the margin before the frame (one unit each).
  const int room = static_cast<int>(xr - xl - 5.0f * unit);
  if (room <= 0) return k;
  int widest = 0;
  std::vector<KeyLine> lines;
  for (int c = 1; c <= NKEYCL; ++c) {
    int n = K.LEGLEN[ix(c)];
    if (n <= 0) continue;
    const std::string& t = K.LEGTXT[ix(c)];
    FITTXT(t, n, k.size, room);
    if (n <= 0) continue;
    KeyLine l;
    l.colour = c;
    l.text = t.substr(0, static_cast<std::size_t>(n));
    widest = std::max(widest, TXTWID(l.text, n, k.size));
    lines.push_back(std::move(l));
  }
  if (lines.empty()) return k;
  const float x = xr - 2.0f * unit - static_cast<float>(widest);
  float y = yt - 0.2f * unit;
  for (KeyLine& l : lines) {
    // A row whose text band or frame margin would leave the window is left
    // out, and so are the rows after it.
    if (y - 2.0f * unit - unit < yb) {
      ++k.left_out;
      continue;
    }
    y -= 2.0f * unit;
    l.x = x;
    l.y = y;
    l.line_x1 = x - unit;
    l.line_x2 = x - 2.0f * unit;
    l.line_y = y + unit;
    k.lines.push_back(l);
  }
  k.frame_x = x - 3.0f * unit;
  k.frame_top = yt;
  k.frame_bottom = y - unit;
  k.frame_right = xr;
  return k;
}

void MVLEGD() {
  const KeyLayout k = key_layout();
  if (k.lines.empty()) return;
  const float s = static_cast<float>(k.size) / KEYCHH;
  DWCHSZ(KEYCHH * s, KEYCHW * s, KEYCHS * s);
  for (const KeyLine& l : k.lines) {
    SETCLR(l.colour);
    DWPEN2(l.line_x1, l.line_y, 0);
    DWPEN2(l.line_x2, l.line_y, 1);
    DWCOLR(l.colour);
    GLCHAR(l.x, l.y, l.text, 1);
  }
  SETCLR(1);
  DWPEN2(k.frame_x, k.frame_top, 0);
  DWPEN2(k.frame_x, k.frame_bottom, 1);
  DWPEN2(k.frame_right, k.frame_bottom, 1);
}

void MVDRNB(const ViewerSwitches& switches, const ViewTransform& view) {
  if (switches.NCONTC <= 0) return;
  MVSTYL(1);
  SETCLR(5);
  for (int l = 1; l <= switches.NCONTC; ++l) {
    const auto& c = switches.CONTAC[ix(l)];
    if (c.object != 0) continue;
    float s[3], t[3];
    MVPROJ(view, c.p1[0], c.p1[1], c.p1[2], s[0], s[1], s[2]);
    MVPROJ(view, c.p2[0], c.p2[1], c.p2[2], t[0], t[1], t[2]);
    DWMOV3(s[0], s[1], s[2]);
    DWDRW3(t[0], t[1], t[2]);
  }
  MVSTYL(0);
}

void MVSTYL(int s) { GLLS(s); }

void MVSALL() {
  if (MDLATM.LABSTA == 1) return;
  MDLATM.LABSW = 1;
  LABCHG(0, {}, 1);
  MVSAPL(model3d);
  RDR3D(model3d, VWXFRM);
  MDLATM.LABSTA = 1;
}

void MVSNON() {
  if (MDLATM.LABSTA == 2) return;
  MDLATM.LABSW = 0;
  LABCHG(0, {}, 0);
  MVSAPL(model3d);
  RDR3D(model3d, VWXFRM);
  MDLATM.LABSTA = 2;
}

void MVTGCL() {
  VWRSW.CELLSW = VWRSW.CELLSW == 0 ? 1 : 0;
  MVFIT(model3d, VWXFRM);
  RDR3D(model3d, VWXFRM);
}

void MVTGAT() {
  MDLATM.HYDSW = MDLATM.HYDSW == 0 ? 1 : 0;
  RDR3D(model3d, VWXFRM);
}

void MVTGLG() {
  MDLATM.LEGSW = MDLATM.LEGSW == 0 ? 1 : 0;
  RDR3D(model3d, VWXFRM);
}

void MVSETF(int x) { VWRSW.PDBSW = x; }

}  // namespace dorva
