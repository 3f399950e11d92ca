// Copies of the entry's residues by every operator and lattice translation
// whose centroid falls in the packing box, with their atoms, bonds and
// combined atom codes.
#include "viewer/packing.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "db/geometry.hpp"
#include "frame/format.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"
#include "viewer/rendering.hpp"
#include "viewer/symmetry_codes.hpp"

namespace dorva {

namespace {
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }
constexpr float SAMRES = 0.01f;   // centroids closer than this on each axis are one residue

void limit_line(std::string_view text, int limit) {
  const std::string line = std::string(text) + fmt_int(limit, 5);
  list_write_unit(6, {std::string_view(line)});
}

bool in_box(const std::array<float, 7>& b, float x, float y, float z) {
  return x >= b[0] - b[6] && x <= b[1] + b[6] && y >= b[2] - b[6] && y <= b[3] + b[6] && z >= b[4] - b[6] &&
         z <= b[5] + b[6];
}
}  // namespace

// Works in two passes: the residue table first gets the centroid, operator and translation of each
// copy, then each new residue is filled with atoms and bonds from its parent. The own records are
// the source and stay in front; copies go behind NATOWN, NBDOWN and NRSOWN.
void MVPACK(Model3D& model, HighlightFlags& highlight) {
  auto& A = model.atoms;
  auto& B = model.bonds;
  auto& R = model.residues;
  const auto& C = model.cell;
  if (A.NATBAS <= 0) return;
  // Copies already made are kept, so a changed PCKBOX has no effect here until NATPCK is set back.
  if (A.NATPCK > A.NATOWN && A.NATPCK > A.NATBAS) return;
  A.NATPCK = A.NATOWN;
  B.NBDPCK = B.NBDOWN;
  R.NRSPCK = R.NRSOWN;
  const auto& b = model.switches.PCKBOX;
  bool full = false;
  for (int r = 1; r <= R.NRSOWN && !full; ++r)
    for (int op = 1; op <= C.NSYMOP && !full; ++op) {
      float fx, fy, fz;
      SYMAPP(R.RSFX[ix(r)], R.RSFY[ix(r)], R.RSFZ[ix(r)], op, 0, 0, 0, C.SYMOP, fx, fy, fz);
      // These loops only propose translations; in_box decides, margin included. With limits 0 and
      // 1 and margin 0.1, a centroid at 0.3 is rejected for i = -1 (-0.7) and passes this axis for
      // i = 0.
      for (int i = RFLOOR(b[0] - fx); i <= RCEIL(b[1] - fx) && !full; ++i)
        for (int j = RFLOOR(b[2] - fy); j <= RCEIL(b[3] - fy) && !full; ++j)
          for (int k = RFLOOR(b[4] - fz); k <= RCEIL(b[5] - fz); ++k) {
            const float cx = fx + static_cast<float>(i), cy = fy + static_cast<float>(j),
                        cz = fz + static_cast<float>(k);
            if (!in_box(b, cx, cy, cz)) continue;
            bool known = false;
            // The own residues are compared too, which drops the identity image and residues that
            // an operator maps onto themselves. Lattice copies stay apart: 0.500 and 0.505 match,
            // 0.5 and 1.5 do not.
            for (int m = 1; m <= R.NRSPCK && !known; ++m)
              known = std::fabs(R.RSFX[ix(m)] - cx) < SAMRES && std::fabs(R.RSFY[ix(m)] - cy) < SAMRES &&
                      std::fabs(R.RSFZ[ix(m)] - cz) < SAMRES;
            if (known) continue;
            if (R.NRSPCK >= MAXRES) {
              limit_line(" ERROR - Too many residues - can only display ", MAXRES);
              full = true;
              break;
            }
            const int m = ++R.NRSPCK;
            R.RSFX[ix(m)] = cx;
            R.RSFY[ix(m)] = cy;
            R.RSFZ[ix(m)] = cz;
            FRTOCA(C, cx, cy, cz, R.RSX[ix(m)], R.RSY[ix(m)], R.RSZ[ix(m)]);
            R.RESORI[ix(m)] = r;
            R.RSOP[ix(m)] = op;
            R.RST1[ix(m)] = i;
            R.RST2[ix(m)] = j;
            R.RST3[ix(m)] = k;
          }
    }
  if (R.NRSPCK == R.NRSOWN) return;
  std::array<int, MAXRES> lowest{}, highest{};
  for (int a = 1; a <= A.NATOWN; ++a) {
    const int r = A.ATRES[ix(a)];
    if (r < 1 || r > MAXRES) continue;
    if (lowest[ix(r)] == 0) lowest[ix(r)] = a;
    highest[ix(r)] = a;
  }
  bool stop = false;
  for (int m = R.NRSOWN + 1; m <= R.NRSPCK && !stop; ++m) {
    const int r = R.RESORI[ix(m)];
    // During this loop ATPAR of an own atom is the number of its copy in residue m. A value left
    // from the previous residue would tie bonds to the wrong copy.
    for (int a = 1; a <= A.NATOWN; ++a) A.ATPAR[ix(a)] = 0;
    for (int a = lowest[ix(r)]; a >= 1 && a <= highest[ix(r)]; ++a) {
      if (A.ATRES[ix(a)] != r) {
        A.ATPAR[ix(a)] = 0;
        continue;
      }
      if (A.NATPCK >= MAXATM) {
        limit_line(" ERROR - Too many atoms: ", MAXATM);
        break;
      }
      const int n = ++A.NATPCK;
      A.ATPAR[ix(a)] = n;
      SYMAPP(A.ATFX[ix(a)], A.ATFY[ix(a)], A.ATFZ[ix(a)], R.RSOP[ix(m)], R.RST1[ix(m)], R.RST2[ix(m)],
             R.RST3[ix(m)], C.SYMOP, A.ATFX[ix(n)], A.ATFY[ix(n)], A.ATFZ[ix(n)]);
      FRTOCA(C, A.ATFX[ix(n)], A.ATFY[ix(n)], A.ATFZ[ix(n)], A.ATX[ix(n)], A.ATY[ix(n)], A.ATZ[ix(n)]);
      A.ATRES[ix(n)] = m;
      A.ATELEM[ix(n)] = A.ATELEM[ix(a)];
      A.ATDRAW[ix(n)] = A.ATDRAW[ix(a)];
      A.ADCOL[ix(n)] = A.ADCOL[ix(a)];
      A.ATLFLG[ix(n)] = A.ATLFLG[ix(a)];
      A.ATCOL[ix(n)] = A.ATCOL[ix(a)];
      model.labels.LABEL[ix(n)] = model.labels.LABEL[ix(a)];
      highlight.HIL3D[ix(n)] = highlight.HIL3D[ix(a)];
      // The parent can itself carry a symmetry code s, so the operator and translation of the
      // copy, packed in c, are combined with it instead of replacing it; p is passed on unchanged.
      int s = 0, p = 0, c = 0;
      UPKSCD(A.ATCODE[ix(a)], s, p);
      PKSYMC(c, R.RSOP[ix(m)], R.RST1[ix(m)], R.RST2[ix(m)], R.RST3[ix(m)]);
      PKSCOD(A.ATCODE[ix(n)], COMSYM(C, s, c), p);
      A.ATNCON[ix(n)] = A.ATNCON[ix(a)];
      A.ATPAR[ix(n)] = a;
    }
    for (int k = 1; k <= B.NBDOWN; ++k) {
      const int c1 = A.ATPAR[ix(B.BND1[ix(k)])], c2 = A.ATPAR[ix(B.BND2[ix(k)])];
      // If own atoms 1 and 2 became 21 and 22, bond 1-2 is repeated as 21-22. Zero marks an end
      // outside the copied residue or cut off by the atom limit.
      if (c1 == 0 || c2 == 0) continue;
      if (B.NBDPCK >= MAXBND) {
        limit_line(" ERROR - Too many bonds: ", MAXBND);
        stop = true;
        break;
      }
      const int n = ++B.NBDPCK;
      B.BND1[ix(n)] = c1;
      B.BND2[ix(n)] = c2;
      B.BNDTYP[ix(n)] = B.BNDTYP[ix(k)];
      B.BNDDRW[ix(n)] = B.BNDDRW[ix(k)];
      B.BDCOL[ix(n)] = B.BDCOL[ix(k)];
      B.BNDCOL[ix(n)] = B.BNDCOL[ix(k)];
    }
    if (A.NATPCK >= MAXATM || B.NBDPCK >= MAXBND) stop = true;
  }
  // Own atoms become their own parents again, so that ATPAR leads from an own atom or a copy to
  // the own atom behind it.
  for (int a = 1; a <= A.NATOWN; ++a) A.ATPAR[ix(a)] = a;
}

void MVTGPK() {
  VWRSW.PCKSW = VWRSW.PCKSW == 0 ? 1 : 0;
  if (VWRSW.PCKSW != 0) {
    MVPACK(model3d, HILFLG);
    MDLATM.TATOM = MDLATM.NATPCK;
    MDLBND.NBOND = MDLBND.NBDPCK;
    PCKATM.NRSCUR = PCKATM.NRSPCK;
    VWRSW.CELLSW = 1;
    SETCOL(entry, model3d, HILFLG, MVLEG);
  } else {
    // The copies stay in the arrays; the lower counts hide them, and the next toggle finds them
    // again through NATPCK.
    MDLATM.TATOM = MDLATM.NATOWN;
    MDLBND.NBOND = MDLBND.NBDOWN;
    PCKATM.NRSCUR = PCKATM.NRSOWN;
    VWRSW.CELLSW = 0;
  }
  // MVFIT reads the counts, PCKSW and CELLSW, so it must follow both branches, and the redraw must
  // follow the fit.
  MVFIT(model3d, VWXFRM);
  RDR3D(model3d, VWXFRM);
}

}  // namespace dorva
