// The 3D model tied to the current entry, the start view and the fit,
// which atoms are shown and which carry labels, and the contact lines.
#include "viewer/model_cache.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "db/elements.hpp"
#include "db/entry.hpp"
#include "frame/format.hpp"
#include "viewer/model.hpp"
#include "viewer/view_transform.hpp"
#include "viewer/viewer.hpp"

namespace dorva {

namespace {
// Atom, bond, residue and line numbers start at 1. Number 0 would wrap to a huge index, so the
// range must be checked before the call.
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }
constexpr int ELEM_H = 2;
constexpr float BOXBIG = 999999.9f, FITBIG = 999999.0f;
constexpr float DIAGMIN = 1e-3f;   // a box this small has no usable diagonal
}  // namespace

// With the keys at -1 the equality test in GET3DM fails for any other counter, so its next call
// rebuilds the model even for the same entry.
int ENTFGT() {
  ENTCCH.REFCOD = std::string(8, ' ');
  ENTCCH.MARK.fill(-1);
  ENTCCH.model_entry = -1;
  ENTCCH.match_entry = -1;   // the match table is read afresh too
  return 0;
}

void GET3DM(CurrentEntry& current, EntryCache& cache, Model3D& model, ViewTransform& view) {
  const int number = current.ENTSTA.counter;
  const int w43 = CDMSK(current, MASK_REFC1), w44 = CDMSK(current, MASK_REFC2);
  // The counter and both mask words must agree: a change in either mask forces a rebuild even
  // while the entry counter stays the same.
  if (cache.model_entry == number && cache.MARK[3] == w43 && cache.MARK[4] == w44) return;
  GET3D(current, cache, model);
  if (model.atoms.RSN3D == RSN_BUILT) {
    GETMOL(model);
    for (int k = 1; k <= model.bonds.NBOND; ++k) {
      int index = 0, m1 = 0, m2 = 0, type = 0;
      FNDBND(current, model, k, index, m1, m2, type);
      model.bonds.BNDTYP[ix(k)] = type;
    }
    VWBBOX(model.atoms, view);
    MVSAPL(model);
    RESCEN(model);
    MVCLTB(model.switches);
    model.atoms.ATMSW = 1;
    model.bonds.BNDSW = 1;
  }
  // The keys are stored after a failed build too, so an entry without coordinates is not tried
  // again on each call; RSN3D keeps the reason.
  cache.model_entry = number;
  cache.MARK[3] = w43;
  cache.MARK[4] = w44;
}

void VWBBOX(ModelAtoms& A, ViewTransform& V) {
  A.BBMIN.fill(BOXBIG);
  A.BBMAX.fill(-BOXBIG);
  for (int i = 1; i <= A.TATOM; ++i) {
    const float p[3] = {A.ATX[ix(i)], A.ATY[ix(i)], A.ATZ[ix(i)]};
    for (int k = 0; k < 3; ++k) {
      A.BBMIN[static_cast<std::size_t>(k)] = std::min(A.BBMIN[static_cast<std::size_t>(k)], p[k]);
      A.BBMAX[static_cast<std::size_t>(k)] = std::max(A.BBMAX[static_cast<std::size_t>(k)], p[k]);
    }
  }
  float d2 = 0.0f;
  for (std::size_t k = 0; k < 3; ++k) {
    if (A.TATOM < 1) A.BBMIN[k] = A.BBMAX[k] = 0.0f;
    A.BBCEN[k] = (A.BBMIN[k] + A.BBMAX[k]) / 2.0f;
    d2 += (A.BBMAX[k] - A.BBMIN[k]) * (A.BBMAX[k] - A.BBMIN[k]);
  }
  for (std::size_t k = 0; k < 3; ++k) V.VWSHFT[k] = -A.BBCEN[k];
  V.VWORI = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  V.VWMAT = V.VWORI;
  V.VWOFF = {0, 0, 0};
  V.VWZOOM = 1.0f;
  // Coincident atoms have no diagonal: they take the scale of one atom.
  const float diag = std::sqrt(d2);
  // A box of 3 by 4 by 0 has diagonal 5 and gets scale 38: diagonal times scale is 190 whatever
  // the size of the model.
  V.VWSCAL = (A.TATOM < 2 || diag < DIAGMIN) ? 150.0f : 190.0f / diag;
}

void MVFIT(const Model3D& model, ViewTransform& V) {
  const auto& A = model.atoms;
  if (A.TATOM <= 0 || A.RSN3D >= 1) return;
  float lo[3] = {FITBIG, FITBIG, FITBIG}, hi[3] = {-FITBIG, -FITBIG, -FITBIG};
  int points = 0;
  auto widen = [&](float x, float y, float z) {
    float s[3];
    MVPROJ(V, x, y, z, s[0], s[1], s[2]);
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], s[k]);
      hi[k] = std::max(hi[k], s[k]);
    }
    ++points;
  };
  for (int i = 1; i <= A.TATOM; ++i)
    if (ATMDSP(model, i)) widen(A.ATX[ix(i)], A.ATY[ix(i)], A.ATZ[ix(i)]);
  if (model.switches.CELLSW != 0)
    for (const auto& c : model.cell.CORNC) widen(c[0], c[1], c[2]);
  // Nothing shown: the view stays as it is.
  if (points == 0) return;
  // The projected centre is divided by the zoom because the offset is held in units before
  // zooming: with x from 20 to 60 at zoom 2 the centre is 40 and the offset drops by 20. This
  // needs the old zoom, so it comes before the zoom changes.
  for (int k = 0; k < 3; ++k) V.VWOFF[static_cast<std::size_t>(k)] -= (lo[k] + hi[k]) / 2.0f / V.VWZOOM;
  const float ex = hi[0] - lo[0], ey = hi[1] - lo[1];
  // A single point, or atoms that project onto one line along an axis, have a zero extent; the
  // zoom then stays and nothing is divided by zero.
  if (ex > 0.0f && ey > 0.0f) {
    // The tighter axis fills 160 of 200 units: extents 100 and 50 at zoom 1 give 0.8 * min(4, 2) =
    // 1.6, and the 100 becomes 160.
    const float z = V.VWZOOM * 0.8f * std::min(200.0f / ey, 200.0f / ex);
    if (z > 0.0f && std::isfinite(z)) V.VWZOOM = z;
  }
}

// MVFIT corrects the view it finds, so the start values must be set first. VWSHFT and VWSCAL stay
// as VWBBOX left them.
void MVIDEN() {
  VWXFRM.VWMAT = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  VWXFRM.VWOFF = {0, 0, 0};
  VWXFRM.VWZOOM = 1.0f;
  MVFIT(model3d, VWXFRM);
}

bool ATMDSP(int n) { return ATMDSP(model3d, n); }
bool BNDVIS(int k) { return BNDVIS(model3d, k); }

namespace {
// Whether atom N can be shown at all: a real atom, and not a hydrogen while
// hydrogens are hidden.
bool showable(const Model3D& model, int n) {
  const auto& A = model.atoms;
  return n >= 1 && n <= A.TATOM && (A.HYDSW != 0 || A.ATELEM[ix(n)] != ELEM_H);
}
bool illegal_residue(int r) { return r < 1 || r > MAXRES; }
}  // namespace

bool ATMDSP(const Model3D& model, int n) {
  const auto& A = model.atoms;
  if (!showable(model, n)) return false;
  // The box is tested on the centroid of the residue, so the atoms of one residue pass or fail
  // together even where some lie outside.
  if (model.switches.PCKSW != 0) {
    const int r = A.ATRES[ix(n)];
    if (illegal_residue(r)) {
      list_write_unit(6, {std::string_view("ATMDSP: Illegal residue number:"), n, r});
    } else {
      const auto& b = model.switches.PCKBOX;
      const auto& R = model.residues;
      const float f[3] = {R.RSFX[ix(r)], R.RSFY[ix(r)], R.RSFZ[ix(r)]};
      for (int k = 0; k < 3; ++k)
        if (f[k] < b[static_cast<std::size_t>(2 * k)] - b[6] || f[k] > b[static_cast<std::size_t>(2 * k + 1)] + b[6])
          return false;
    }
  }
  if (A.QATSW != 0) return true;
  return model.labels.LABEL[ix(n)].find('?') == std::string::npos;
}

// Repeats the conditions under which ATMDSP reaches its message; a change to them in one place
// must be made in the other.
bool atmdsp_writes(const Model3D& model, int n) {
  return model.switches.PCKSW != 0 && showable(model, n) && illegal_residue(model.atoms.ATRES[ix(n)]);
}

bool BNDVIS(const Model3D& model, int k) {
  const auto& B = model.bonds;
  if (k < 1 || k > B.NBOND) return false;
  return ATMDSP(model, B.BND1[ix(k)]) && ATMDSP(model, B.BND2[ix(k)]);
}

// Only stores the rule: the label flags follow when MVSAPL next runs. A refused call leaves the
// old rule whole.
void LABCHG(int n, std::span<const int> list, int eiflag) {
  if (n > MAXLAB) {
    const std::string line = " Too many elements - Maximum is" + fmt_int(MAXLAB, 4);
    list_write_unit(6, {std::string_view(line)});
    return;
  }
  if (eiflag != 0 && eiflag != 1) {
    list_write_unit(6, {std::string_view(" LABCHG - Given bad EIFLAG")});
    return;
  }
  n = std::max(0, std::min<int>(n, static_cast<int>(list.size())));
  VWRSW.NLABEL = n;
  for (int i = 0; i < n; ++i) VWRSW.LABLST[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i)];
  VWRSW.EIFLAG = eiflag;
}

void MVSAPL(Model3D& model) {
  auto& A = model.atoms;
  const auto& rule = model.switches;
  for (int i = 1; i <= A.TATOM; ++i) {
    // An empty list needs its own case: the formula below would find no atom listed and label all
    // of them for EIFLAG 0, where none is meant.
    if (rule.NLABEL == 0) {
      A.ATLFLG[ix(i)] = rule.EIFLAG == 1 ? 1 : 0;
      continue;
    }
    bool listed = false;
    for (int k = 0; k < rule.NLABEL; ++k) listed = listed || rule.LABLST[static_cast<std::size_t>(k)] == A.ATELEM[ix(i)];
    A.ATLFLG[ix(i)] = (listed && rule.EIFLAG == 1) || (!listed && rule.EIFLAG == 0) ? 1 : 0;
  }
}

void MVNBNM(int& n) { n = VWRSW.NCONTC; }

void MVNBGL(int l, int& a1, int& a2, float& x1, float& y1, float& z1, float& x2, float& y2, float& z2,
            int& ok) {
  // For a bad line number only ok is set; the atoms and points keep the caller's values, so ok
  // must be tested before they are used.
  ok = 0;
  if (l < 1 || l > VWRSW.NCONTC) {
    list_write_unit(6, {std::string_view("MVNBGL: LNUM OUT OF RANGE")});
    return;
  }
  const auto& c = VWRSW.CONTAC[ix(l)];
  a1 = c.atom1;
  a2 = c.atom2;
  x1 = c.p1[0];
  y1 = c.p1[1];
  z1 = c.p1[2];
  x2 = c.p2[0];
  y2 = c.p2[1];
  z2 = c.p2[2];
  ok = 1;
}

void MVNBOL(int l, int& obj) {
  obj = 0;
  if (l < 1 || l > MAXCLN || l > VWRSW.NCONTC) {
    list_write_unit(6, {std::string_view("MVNBOL: GIVEN INVALID LINE NUMBER")});
    return;
  }
  obj = VWRSW.CONTAC[ix(l)].object;
}

void MVCLTB(ViewerSwitches& switches) {
  switches.NCONTC = 0;
  switches.CONTAC.fill(ContactLine{});
}

}  // namespace dorva
