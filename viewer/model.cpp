// The 3D model of the current entry: cell, operators, atoms of the entry and
// the ones it generates by symmetry, bonds of the crystal connectivity,
// residues and their centroids, and the match to the 2D diagram.
#include "viewer/model.hpp"

#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "db/db.hpp"
#include "db/elements.hpp"
#include "db/entry.hpp"
#include "db/geometry.hpp"
#include "db/reading.hpp"
#include "db/unpack.hpp"
#include "frame/format.hpp"
#include "viewer/symmetry_codes.hpp"

namespace dorva {

namespace {

// Builds the 3D model of the current entry from its packed section words and answers questions
// about its bonds. GET3D loads the entry, fills the 2D match through GETMNO, checks the size
// limits, and then decodes cell, operators, atoms and bonds in that order, since each step needs
// the ones before. GETMOL then walks the bonds to number the residues, and RESCEN averages the
// atoms of each, so they run in that sequence. FNDBND uses the match table to find the diagram
// bond behind a model bond. Atom, bond and residue numbers start at 1, with 0 meaning none.
constexpr int SEC_CRYCON = 28, SEC_MATCH = 31;
constexpr int SEC_BONDS2D = 15, SEC_ATOMS2D = 16;
constexpr int BIT_CENTRO = 99, BIT_CRYCON = 152, BIT_COORDS = 153, BIT_SATOMS = 154;
constexpr int MASK_CELL = 21;   // mask words 21..26: a, b, c, alpha, beta, gamma
constexpr int MAXBTY = 9;       // bond types 0..9

void say(std::vector<FmtValue> v) { list_write_unit(6, v); }

// Converts a number counted from 1 to an array index. The number must be at least 1, because 0
// would wrap to a huge unsigned value.
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

// A cell that encloses a volume: positive lengths, angles inside 0..180
// that can meet. Anything else is treated as a missing cell.
bool usable_cell(const std::array<float, 6>& c) {
  // Written as a negated comparison so that a NaN is refused too.
  for (int i = 0; i < 3; ++i)
    if (!(c[static_cast<std::size_t>(i)] > 0.0f)) return false;
  for (int i = 3; i < 6; ++i)
    if (!(c[static_cast<std::size_t>(i)] > 0.0f && c[static_cast<std::size_t>(i)] < 180.0f)) return false;
  double ca = std::cos(c[3] / DEGRAD), cb = std::cos(c[4] / DEGRAD), cg = std::cos(c[5] / DEGRAD);
  // This is the squared volume of the cell with unit edges. Three angles of 90 give 1; three of
  // 120 give 1 - 0.75 - 0.25 = 0, a flat cell, which is refused.
  double v2 = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
  return v2 > 1e-6;
}

// The element of an atom from its stored element code: codes 1..107 are
// element numbers, a blank symbol (140..155) is MVELEM's blank, group
// codes and anything else unknown.
int element_of_code(int e) {
  if (e >= 1 && e <= NELEM) return e;
  if (e > 139 && e <= NELMSY) return ELBLNK;
  return 0;
}

// Operator k of the model's numbering applied to a fractional point.
// k above the model's count but within twice the stored count is the
// stored operator k - n followed by inversion.
void apply_operator(const ModelCellRecord& cell, int k, int nstored, const float p[3], const float t[3],
                    float out[3]) {
  float sign = 1.0f;
  int op = k;
  // This happens only without a stored centre of symmetry, because with one the inverted operators
  // are already in the table. With 4 stored operators, k = 6 becomes operator 2 with its sign
  // reversed.
  if (k > cell.NSYMOP) {
    op = k - nstored;
    sign = -1.0f;
  }
  const auto& r = cell.SYMOP[ix(op)];
  // The sign reverses the operator's own translation as well, but not the cell shift t, which is
  // added afterwards. The point p is read again for each row, so out must not be the same array.
  for (int i = 0; i < 3; ++i)
    out[i] = sign * (r[i][0] * p[0] + r[i][1] * p[1] + r[i][2] * p[2] + r[i][3]) + t[i];
}

bool store_bond(ModelBonds& B, int a, int b) {
  // The limit is tested before anything changes, so a failed call leaves the bond list intact.
  if (B.NBOND >= MAXBND) return false;
  int k = ++B.NBOND;
  B.BND1[ix(k)] = a;
  B.BND2[ix(k)] = b;
  B.BNDDRW[ix(k)] = 1;
  B.BDCOL[ix(k)] = 1;
  return true;
}

// Refuses the entry: its message is already out; the model is left empty.
void refuse(Model3D& m) {
  // Setting the counts to zero is enough to empty the model, since loops over it run up to these
  // counts; the arrays keep their old contents.
  m.atoms.TATOM = m.atoms.NATCRD = m.atoms.NATBAS = m.atoms.NATOWN = m.atoms.NATPCK = 0;
  m.bonds.NBOND = m.bonds.NBDBAS = m.bonds.NBDOWN = m.bonds.NBDPCK = 0;
  m.cell.NSYMOP = 0;
  m.atoms.RSN3D = RSN_REFUSED;
}

}  // namespace

void FRCORT(const ModelCellRecord& cell, float x, float y, float z, float& fx, float& fy, float& fz) {
  // The matrix is lower triangular and stored as six values row by row, so fx depends on x alone.
  // It must belong to the cell passed in.
  const auto& b = cell.ORTB;
  fx = b[0] * x;
  fy = b[1] * x + b[2] * y;
  fz = b[3] * x + b[4] * y + b[5] * z;
}

void GETMNO(CurrentEntry& current, EntryCache& cache, MatchTable& match) {
  if (current.ENTSTA.level < U200_DATA) {
    int op = U200_DATA;
    U200(op);
  }
  // The cache remembers only the entry's counter, not which table was filled, so callers must keep
  // passing the same table. A counter of 0 never counts as a hit.
  if (cache.match_entry == current.ENTSTA.counter && current.ENTSTA.counter != 0) return;
  match.NMATCH = 0;
  int first, last;
  if (data_section_range(current, SEC_MATCH, first, last)) {
    int n = last - first + 1;
    if (n > MAXATM) {
      // Returning here leaves the match empty and the cache unmarked, so the next call tries
      // again.
      say({std::string_view("*GETMNO* - MAXATM exceeded.")});
      return;
    }
    match.NMATCH = n;
    for (int i = 1; i <= n; ++i) {
      // A word packs two numbers: 12034 gives 12 and 34. The first is the diagram atom that FNDBND
      // uses.
      int c = CDID(current, first + i - 1);
      match.MATCH[ix(i)] = c > 0 ? std::array<int, 2>{c / 1000, c % 1000} : std::array<int, 2>{0, 0};
    }
  }
  cache.match_entry = current.ENTSTA.counter;
}

void GET3D(CurrentEntry& current, EntryCache& cache, Model3D& model) {
  if (current.ENTSTA.level < U200_CONN) {
    int op = U200_CONN;
    U200(op);
  }
  if (current.ENTSTA.level < U200_DATA) {
    int op = U200_DATA;
    U200(op);
  }
  // Done ahead of the early returns below, so the match is brought up to date even for an entry
  // that gets no 3D model.
  GETMNO(current, cache, model.match);
  auto& A = model.atoms;
  auto& B = model.bonds;
  auto& C = model.cell;
  auto& R = model.residues;
  auto word = [&](int i) { return CDID(current, i); };
  // The counts are cleared first so that an early return leaves an empty model rather than the
  // previous entry's atoms and bonds.
  A.TATOM = A.NATCRD = A.NATBAS = A.NATOWN = A.NATPCK = 0;
  B.NBOND = B.NBDBAS = B.NBDOWN = B.NBDPCK = 0;
  C.NSYMOP = 0;
  A.RSN3D = RSN_BUILT;
  R.NRSCUR = R.NRSOWN = R.NRSPCK = 0;
  if (SCRBIT(current, BIT_COORDS) == 0) {
    A.RSN3D = RSN_NOCOORD;
    return;
  }
  // Missing connectivity does not stop the build: the atoms are still made, without bonds.
  if (SCRBIT(current, BIT_CRYCON) == 0) A.RSN3D = RSN_NOCONN;
  if (CDMSK(current, MASK_CELL) == 0 && CDMSK(current, MASK_CELL + 1) == 0 &&
      CDMSK(current, MASK_CELL + 2) == 0) {
    A.RSN3D = RSN_NOCELL;
    return;
  }
  int c28 = 1, l28 = 0;
  data_section_range(current, SEC_CRYCON, c28, l28);
  int last28 = l28;
  // A closing zero word is not part of the connectivity; counted in, it would upset the even/odd
  // test on the pair words further down.
  if (l28 >= c28 && word(l28) == 0) last28 = l28 - 1;
  int c29, l29, c30, l30, c26, l26;
  data_section_range(current, SEC_COORDS, c29, l29);
  // Without the section the range is made empty, so that its length comes out as 0.
  if (!data_section_range(current, SEC_SATOM, c30, l30)) l30 = c30 - 1;
  data_section_range(current, SEC_SYMOPS, c26, l26);
  const int natcrd = (l29 - c29 + 1) / 3;
  const int ngen = SCRBIT(current, BIT_SATOMS) != 0 ? l30 - c30 + 1 : 0;
  // Limits checked before anything is stored: an entry beyond them is
  // refused as a whole.
  if (natcrd + ngen > MAXATM) {
    say({std::string_view("GET3D - MAXATM EXCEEDED")});
    refuse(model);
    return;
  }
  const int nstored = (l26 - c26 + 1) / SYMWRD;
  const int centro = SCRBIT(current, BIT_CENTRO);
  // With a centre of symmetry each stored operator also gets an inverted copy, so the table needs
  // twice the room.
  if ((centro != 0 ? 2 * nstored : nstored) > MAXSYM) {
    say({std::string_view("GET3D - MAXSYM EXCEEDED"), (centro != 0 ? 2 * nstored : nstored)});
    refuse(model);
    return;
  }
  if (natcrd + ngen == 0) return;
  // Cell.
  for (int k = 0; k < 6; ++k) {
    // The last digit is the number of decimals: 123453 gives 12345 / 1000 = 12.345.
    int w = CDMSK(current, MASK_CELL + k);
    C.CELL[static_cast<std::size_t>(k)] =
        static_cast<float>(static_cast<double>(w / 10) / std::pow(10.0, w % 10));
  }
  if (!usable_cell(C.CELL)) {
    A.RSN3D = RSN_NOCELL;
    return;
  }
  // Must come before the FRTOCA calls below, which convert with this cell's matrix.
  ORTMAT(C);
  // Operators.
  for (int k = 1; k <= nstored; ++k) {
    auto& s = C.SYMOP[ix(k)];
    for (int i = 0; i < 3; ++i) {
      // Rotation terms are stored one too high, so 0, 1, 2 mean -1, 0, 1. The fourth word of a row
      // is a translation in twelfths: 6 gives 0.5.
      for (int j = 0; j < 3; ++j) s[i][j] = static_cast<float>(word(c26 + 12 * (k - 1) + 4 * i + j) - 1);
      s[i][3] = static_cast<float>(word(c26 + 12 * (k - 1) + 4 * i + 3)) / 12.0f;
    }
  }
  C.NSYMOP = nstored;
  if (centro != 0) {
    for (int k = 1; k <= nstored; ++k) {
      // The inverted copy of operator k goes to nstored + k, the same numbering that the generated
      // atoms' words use. With 4 stored operators, number 6 is number 2 with all its terms
      // negated.
      auto& s = C.SYMOP[ix(nstored + k)];
      s = C.SYMOP[ix(k)];
      for (auto& row : s)
        for (float& v : row) v = -v;
    }
    C.NSYMOP = 2 * nstored;
  }
  C.CORNF = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
  // Labels: the entry's atoms, then the generated ones (GMSYGN skips the
  // words it cannot use, with its message, exactly as the loop below does).
  // GMSYGN applies each operator to its parent's integer coordinates, so
  // they are unpacked first: on zeros every operator would be reported as
  // a null displacement.
  // The unpackers read the current entry.
  std::vector<std::string> labels(MAXATM, std::string(LABLEN, ' '));
  std::vector<int> jx(MAXATM), jy(MAXATM), jz(MAXATM);
  int next = 1;
  GMLABL(std::span<std::string>(labels), 1, next, LABLEN);
  if (ngen > 0) {
    int after = 1;
    GMCOOR(std::span<int>(jx), std::span<int>(jy), std::span<int>(jz), 1, after);
    GMSYGN(std::span<std::string>(labels), std::span<int>(jx), std::span<int>(jy), std::span<int>(jz),
           natcrd + 1, next, LABLEN);
  }
  // Element codes of the entry's atoms (section 32, first word of each pair).
  int c32 = 1, l32 = 0;
  data_section_range(current, SEC_LABELS, c32, l32);
  auto stored_element = [&](int k) {
    // Each atom has two words, so atom 3 reads c32 + 4. An atom past the end of the section gets
    // element 0, unknown.
    int w = c32 + 2 * k - 2;
    return w <= l32 ? element_of_code(word(w)) : 0;
  };
  int n = 0;
  for (int k = 1; k <= natcrd; ++k) {
    n = k;
    float f[3];
    for (int a = 0; a < 3; ++a) {
      int v = word(c29 + 3 * (k - 1) + a);
      // The sign is taken off first, because the remainder of a negative number is negative in C++
      // and would spoil the digits below.
      int s = v >= 0 ? 1 : -1;
      long av = std::labs(static_cast<long>(v));
      int d = static_cast<int>(av % 10);
      int e = static_cast<int>((av % 1000) / 10);
      // The last digit counts the decimals, the two before it are the uncertainty and the rest are
      // the value: 12345045 gives 5 decimals, uncertainty 4 and 12345000 / 10^8 = 0.12345.
      f[a] = static_cast<float>(s * static_cast<double>(av - av % 1000) / std::pow(10.0, d + 3));
      A.ATDEC[ix(n)][static_cast<std::size_t>(a)] = d;
      A.ATESD[ix(n)][static_cast<std::size_t>(a)] = e;
    }
    A.ATFX[ix(n)] = f[0];
    A.ATFY[ix(n)] = f[1];
    A.ATFZ[ix(n)] = f[2];
    PKSCOD(A.ATCODE[ix(n)], SYMIDC, n);
    A.ATELEM[ix(n)] = stored_element(k);
    model.labels.LABEL[ix(n)] = labels[ix(n)];
  }
  A.NATCRD = natcrd;
  if (ngen > 0) {
    for (int w = c30; w <= l30; ++w) {
      int c = word(w);
      if (c == 0) continue;
      // The word holds operator, three cell shifts raised by 5, and parent atom: 2645012 is
      // operator 2, shifts 1, -1, 0 and parent 12.
      int p = c % 1000, k = c / 1000000;
      // The same words GMSYGN refuses (it has written their message).
      if (c < 0 || p < 1 || p > natcrd || k < 1 || k > 2 * nstored) continue;
      float t[3] = {static_cast<float>((c / 100000) % 10 - 5), static_cast<float>((c / 10000) % 10 - 5),
                    static_cast<float>((c / 1000) % 10 - 5)};
      float pp[3] = {A.ATFX[ix(p)], A.ATFY[ix(p)], A.ATFZ[ix(p)]}, o[3];
      // Advanced only for an accepted word, which keeps atoms and labels in step, as skipped words
      // have no label either.
      ++n;
      apply_operator(C, k, nstored, pp, t, o);
      A.ATFX[ix(n)] = o[0];
      A.ATFY[ix(n)] = o[1];
      A.ATFZ[ix(n)] = o[2];
      int sc = 0;
      PKSYMC(sc, k, static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2]));
      PKSCOD(A.ATCODE[ix(n)], sc, p);
      A.ATDEC[ix(n)] = A.ATDEC[ix(p)];
      // The decimals are taken over from the parent, but the uncertainties are not.
      A.ATESD[ix(n)] = {0, 0, 0};
      A.ATELEM[ix(n)] = A.ATELEM[ix(p)];
      model.labels.LABEL[ix(n)] = labels[ix(n)];
    }
  }
  // The count of atoms really made; it is below natcrd + ngen when generated words were skipped.
  A.TATOM = A.NATBAS = A.NATOWN = A.NATPCK = n;
  for (int i = 1; i <= n; ++i) {
    A.ATDRAW[ix(i)] = 1;
    A.ADCOL[ix(i)] = 1;
    A.ATPAR[ix(i)] = A.ATCODE[ix(i)] % 1000;
    FRTOCA(C, A.ATFX[ix(i)], A.ATFY[ix(i)], A.ATFZ[ix(i)], A.ATX[ix(i)], A.ATY[ix(i)], A.ATZ[ix(i)]);
  }
  // Connection counts must start at 0 because the bonds below add to them, and residue 0 marks an
  // atom that GETMOL has yet to visit.
  A.ATNCON.fill(0);
  A.ATRES.fill(0);
  // Bonds. A connection word that names no atom of the model is skipped
  // with its message; only stored bonds count as connections.
  if (SCRBIT(current, BIT_CRYCON) != 0) {
    // The partner words are one per atom the entry lists (its generated
    // words counted, also those that made no atom).
    const int nlisted = natcrd + ngen;
    const int ncryc = last28 - c28 + 1;
    // The section starts with one partner word per listed atom, and the words left over are pairs.
    // With 10 listed atoms and 14 words, 4 remain, which is two pairs; an odd remainder cannot be
    // pairs, so no bonds are read.
    const int ncryc2 = ncryc - nlisted;
    if (ncryc2 > 0 && ncryc2 % 2 == 1) {
      say({std::string_view("GET3D - NCRYC,TATOM,NCRYC2"), ncryc, nlisted, ncryc2});
      A.RSN3D = RSN_NOCONN;
    } else {
      // Returns false only when the bond table is full, which refuses the whole entry. A bad or
      // surplus connection is reported and skipped, and reading goes on.
      auto add = [&](int a, int b) {
        if (a < 1 || b < 1 || a > A.TATOM || b > A.TATOM) {
          say({std::string_view("GET3D - CONNECTION OUTSIDE THE ATOMS"), a, b});
          return true;
        }
        if (A.ATNCON[ix(a)] >= MAXCON || A.ATNCON[ix(b)] >= MAXCON) {
          say({std::string_view("GET3D - MAXCON EXCEEDED")});
          return true;
        }
        if (!store_bond(B, a, b)) {
          say({std::string_view("GET3D - MAXBND EXCEEDED")});
          return false;
        }
        // Raised only after the bond is stored, since GETMOL uses these counts to decide how many
        // neighbours to ask BONDNB for.
        ++A.ATNCON[ix(a)];
        ++A.ATNCON[ix(b)];
        return true;
      };
      bool ok = true;
      for (int i = 1; i <= std::min(nlisted, ncryc) && ok; ++i) {
        // The position of the word is one atom and its value the other; 0 means that this atom has
        // no partner here.
        int c = word(c28 + i - 1);
        if (c != 0) ok = add(i, c);
      }
      for (int w = c28 + nlisted; w + 1 <= last28 && ok; w += 2) {
        int j = word(w), k = word(w + 1);
        if (j == 0 || k == 0 || j == k) continue;
        ok = add(j, k);
      }
      if (!ok) {
        refuse(model);
        return;
      }
    }
  }
  B.NBDBAS = B.NBDOWN = B.NBDPCK = B.NBOND;
  // The cell corners are converted last, so they are not refreshed when the function returns
  // earlier.
  for (int c = 0; c < 8; ++c) {
    const auto& f = C.CORNF[static_cast<std::size_t>(c)];
    auto& o = C.CORNC[static_cast<std::size_t>(c)];
    FRTOCA(C, f[0], f[1], f[2], o[0], o[1], o[2]);
  }
}

int BONDNB(const Model3D& model, int atom, int n) {
  const auto& B = model.bonds;
  if (atom < 1 || atom > model.atoms.TATOM || n < 1 || n > MAXBNB) return 0;
  int count = 0;
  // Neighbours are numbered in the order their bonds were stored, and every call scans the list
  // from the start. The result is 0 when the atom has fewer than n bonds.
  for (int k = 1; k <= B.NBOND; ++k) {
    int a = B.BND1[ix(k)], b = B.BND2[ix(k)];
    if (a == atom || b == atom) {
      if (++count == n) return a == atom ? b : a;
    }
  }
  return 0;
}

void GETMOL(Model3D& model) {
  auto& A = model.atoms;
  auto& R = model.residues;
  // Residues are found by a breadth-first walk over the bonds, one for each connected group of
  // atoms. The atoms must come in with residue 0, as GET3D leaves them; a second run would find no
  // start atom and set the counts to 0.
  R.NRSCUR = R.NRSOWN = R.NRSPCK = 0;
  std::vector<int> queue;
  queue.reserve(MAXATM);
  int made = 0;
  for (int m = 1;; ++m) {
    if (m > MAXRES) {
      const std::string line = " ERROR - More than" + fmt_int(MAXRES, 7) + " residues in this structure";
      say({std::string_view(line)});
      break;
    }
    int start = 0;
    for (int i = 1; i <= A.TATOM; ++i)
      if (A.ATRES[ix(i)] == 0) {
        start = i;
        break;
      }
    if (start == 0) break;
    A.ATRES[ix(start)] = m;
    queue.assign(1, start);
    std::size_t level_begin = 0;
    while (level_begin < queue.size()) {
      // The end of the level is fixed before the loop, because the neighbours found are appended
      // to the same queue and form the next level.
      std::size_t level_end = queue.size();
      for (std::size_t q = level_begin; q < level_end; ++q) {
        int atom = queue[q];
        for (int nb = 1; nb <= A.ATNCON[ix(atom)]; ++nb) {
          int b = BONDNB(model, atom, nb);
          // The connection count promised a neighbour that the bond list does not have. The search
          // stops and the residue counts stay 0.
          if (b == 0) {
            say({std::string_view("Error in module get3d:LBICON=0")});
            return;
          }
          if (b <= A.TATOM && A.ATRES[ix(b)] == 0) {
            if (queue.size() >= static_cast<std::size_t>(MAXATM)) {
              say({std::string_view("QUE OVERFLOW")});
              return;
            }
            // Marked when queued, not when visited, so an atom reached from two sides of a ring
            // enters the queue once.
            A.ATRES[ix(b)] = m;
            queue.push_back(b);
          }
        }
      }
      level_begin = level_end;
    }
    made = m;
  }
  R.NRSCUR = R.NRSOWN = R.NRSPCK = made;
}

void FNDBND(const CurrentEntry& current, const Model3D& model, int bond, int& index, int& m1, int& m2,
            int& type) {
  // Callers must test index, not m1 and m2: these can be set while index stays 0 because no
  // diagram bond joins the two atoms.
  index = m1 = m2 = type = 0;
  const auto& B = model.bonds;
  const auto& M = model.match;
  if (bond < 1 || bond > B.NBOND) return;
  int a1 = B.BND1[ix(bond)], a2 = B.BND2[ix(bond)];
  if (a1 < 1 || a2 < 1 || a1 > M.NMATCH || a2 > M.NMATCH) return;
  m1 = M.MATCH[ix(a1)][0];
  m2 = M.MATCH[ix(a2)][0];
  int f16, l16, f15, l15;
  if (!text_section_range(SEC_ATOMS2D, current.ENTTXD, f16, l16) || l16 < f16) return;
  if (!text_section_range(SEC_BONDS2D, current.ENTTXD, f15, l15)) l15 = f15 - 1;
  const int na = l16 - f16 + 1, nb = l15 - f15 + 1;
  // An atom numbered past the diagram's atom list has no stored bond, so it gets an index after
  // the real ones and type 1. With 20 atoms and 22 bonds, atom 23 gives 22 + 23 - 20 = 25.
  if (m1 > na || m2 > na) {
    index = nb + std::max(m1, m2) - na;
    type = 1;
    return;
  }
  // Diagram bonds are keyed with the smaller atom first, so the order of m1 and m2 does not
  // matter: atoms 12 and 5 give 5012.
  const int want = 1000 * std::min(m1, m2) + std::max(m1, m2);
  for (int w = f15; w <= l15; ++w) {
    int v = current.ENTCON[ix(w)];
    if (v % 1000000 == want) {
      // The millions hold the type as a distance from 50: both 52005012 and 48005012 are type 2
      // between atoms 5 and 12.
      int t = std::abs(v / 1000000 - 50);
      if (t > MAXBTY) {
        say({std::string_view("FNDBND - BOND TYPE OUT OF RANGE"), t});
        // The bond is still reported as found, with type 0, so that the type can be used within
        // its range.
        t = 0;
      }
      index = w - f15 + 1;
      type = t;
      return;
    }
  }
}

void RESCEN(Model3D& model) {
  auto& R = model.residues;
  const auto& A = model.atoms;
  for (int r = 1; r <= std::min(R.NRSCUR, MAXRES); ++r) {
    // Each residue starts as its own original, with operator 1 and no cell shifts.
    R.RESORI[ix(r)] = r;
    R.RSOP[ix(r)] = 1;
    R.RST1[ix(r)] = R.RST2[ix(r)] = R.RST3[ix(r)] = 0;
    R.RSFX[ix(r)] = R.RSFY[ix(r)] = R.RSFZ[ix(r)] = 0.0f;
    R.RSX[ix(r)] = R.RSY[ix(r)] = R.RSZ[ix(r)] = 0.0f;
  }
  std::array<int, MAXRES> count{};
  for (int a = 1; a <= A.NATOWN; ++a) {
    int r = A.ATRES[ix(a)];
    // Atoms that GETMOL left without a residue take no part in any centroid.
    if (r < 1 || r > MAXRES) continue;
    R.RSFX[ix(r)] += A.ATFX[ix(a)];
    R.RSFY[ix(r)] += A.ATFY[ix(a)];
    R.RSFZ[ix(r)] += A.ATFZ[ix(a)];
    R.RSX[ix(r)] += A.ATX[ix(a)];
    R.RSY[ix(r)] += A.ATY[ix(a)];
    R.RSZ[ix(r)] += A.ATZ[ix(a)];
    ++count[ix(r)];
  }
  for (int r = 1; r <= std::min(R.NRSCUR, MAXRES); ++r) {
    float c = static_cast<float>(count[ix(r)]);
    // A residue without atoms keeps its centroid at zero instead of being divided by 0.
    if (c <= 0.0f) continue;
    R.RSFX[ix(r)] /= c;
    R.RSFY[ix(r)] /= c;
    R.RSFZ[ix(r)] /= c;
    R.RSX[ix(r)] /= c;
    R.RSY[ix(r)] /= c;
    R.RSZ[ix(r)] /= c;
  }
}

}  // namespace dorva
