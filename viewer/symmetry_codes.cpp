// Packing and unpacking of symmetry and atom codes, and the combination,
// identification and application of symmetry operations.
#include "viewer/symmetry_codes.hpp"

#include <cmath>
#include <string_view>

#include "frame/format.hpp"

namespace dorva {

namespace {
// Nearest integer, halves away from zero.
int nint(float x) { return static_cast<int>(std::lround(x)); }
}  // namespace

void PKSYMC(int& code, int op, int t1, int t2, int t3) {
  code = 0;
  if (op < 1 || op > MAXSYM) return;
  for (int t : {t1, t2, t3})
    if (t < -MAXTRN || t > MAXTRN) return;
  // Adding 5 turns -4..4 into digits 1..9, so a code packed here has no zero digit among its last
  // three; UNPSYM relies on that. Operator 2 with 1, 0, -1 gives 2654.
  code = 1000 * op + 100 * (t1 + 5) + 10 * (t2 + 5) + (t3 + 5);
}

void PKSCOD(int& acode, int scode, int atom) {
  acode = 0;
  // The atom has only three decimal places; 1000 would carry into the symmetry code and unpack as
  // another operation.
  if (atom >= 1000) {
    list_write_unit(6, {std::string_view("PKSCOD: ATMNUM TOO LARGE")});
    return;
  }
  if (atom >= 1 && scode >= 1 && scode <= MAXSCD) acode = atom + 1000 * scode;
}

void UPKSCD(int acode, int& scode, int& atom) {
  if (acode <= 0) {
    scode = atom = 0;
    return;
  }
  // Undoes PKSCOD: 1555012 gives symmetry code 1555 and atom 12.
  scode = acode / 1000;
  atom = acode % 1000;
}

void UNPSYM(int scode, int& op, int& t1, int& t2, int& t3) {
  if (scode <= 0) {
    op = t1 = t2 = t3 = 0;
    return;
  }
  op = scode / 1000;
  int d1 = (scode % 1000) / 100, d2 = (scode % 100) / 10, d3 = scode % 10;
  // A zero digit marks a code PKSYMC did not make: the operator becomes 0 and the digits come back
  // without the shift, so 2054 gives 0 with 0, 5, 4.
  if (d1 != 0 && d2 != 0 && d3 != 0) {
    t1 = d1 - 5;
    t2 = d2 - 5;
    t3 = d3 - 5;
  } else {
    op = 0;
    t1 = d1;
    t2 = d2;
    t3 = d3;
  }
}

void CSYMOP(int scode, int& op, std::array<int, 3>& t) {
  if (scode == SYMIDC) {
    op = 1;
    t = {0, 0, 0};
    return;
  }
  UNPSYM(scode, op, t[0], t[1], t[2]);
}

int COMSYM(const ModelCellRecord& cell, int sc1, int sc2) {
  // With the identity on one side the other code is returned as it stands, without being unpacked
  // or checked.
  if (sc1 == SYMIDC) return sc2;
  if (sc2 == SYMIDC) return sc1;
  int op1 = 0, op2 = 0;
  std::array<int, 3> t1{}, t2{};
  CSYMOP(sc1, op1, t1);
  CSYMOP(sc2, op2, t2);
  if (op1 < 1 || op2 < 1 || op1 > MAXSYM || op2 > MAXSYM) {
    list_write_unit(6, {std::string_view("****************** ERROR ******************")});
    list_write_unit(6, {std::string_view("Did not identify symmetry element in COMSYM")});
    list_write_unit(6, {std::string_view("Routine recieved: "), sc1, sc2});
    return -1;
  }
  const SymMatrix& a = cell.SYMOP[static_cast<std::size_t>(op1 - 1)];
  const SymMatrix& b = cell.SYMOP[static_cast<std::size_t>(op2 - 1)];
  std::array<float, 3> T1{}, T2{};
  for (int i = 0; i < 3; ++i) {
    T1[i] = a[i][3] + static_cast<float>(t1[i]);
    T2[i] = b[i][3] + static_cast<float>(t2[i]);
  }
  // Substituting x' = A x + T1 into B x' + T2 gives rotation B A and translation B T1 + T2. The
  // order matters, because B A and A B generally differ.
  SymMatrix m{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 3; ++k) s += b[i][k] * a[k][j];
      m[i][j] = s;
    }
    float s = T2[i];
    for (int k = 0; k < 3; ++k) s += b[i][k] * T1[k];
    m[i][3] = s;
  }
  // The summed translation may reach beyond one cell; SYMIDN splits it into an operator and
  // whole-cell shifts, and its negative results pass through to the caller.
  return SYMIDN(cell, m);
}

int SYMIDN(const ModelCellRecord& cell, const SymMatrix& m) {
  if (cell.NSYMOP <= 0) return -2;
  for (int op = 1; op <= cell.NSYMOP && op <= MAXSYM; ++op) {
    const SymMatrix& r = cell.SYMOP[static_cast<std::size_t>(op - 1)];
    bool same = true;
    for (int i = 0; i < 3 && same; ++i)
      for (int j = 0; j < 3 && same; ++j) same = std::fabs(m[i][j] - r[i][j]) <= 0.0001f;
    if (!same) continue;
    std::array<int, 3> L{};
    bool agree = true;
    for (int i = 0; i < 3 && agree; ++i) {
      float T = m[i][3];
      int l = static_cast<int>(T);   // toward zero
      float f = T - static_cast<float>(l);
      // Bounded loops: a translation of any size comes in within a few steps
      // because f starts within (-1, 1).
      while (nint(10000.0f * f) < 0) { f += 1.0f; --l; }
      // Comparing in ten-thousandths makes 0.99996 wrap to about 0 with one more cell, so rounding
      // noise does not hide a match.
      while (nint(10000.0f * f) > 9999) { f -= 1.0f; ++l; }
      float s = r[i][3];
      // Shifting the operator's own translation moves l the opposite way to f, so l ends as the
      // matrix translation less the operator's: -0.5 against 0.5 gives -1.
      for (int guard = 0; guard < 64 && nint(10000.0f * s) < 0; ++guard) { s += 1.0f; ++l; }
      for (int guard = 0; guard < 64 && nint(10000.0f * s) > 9999; ++guard) { s -= 1.0f; --l; }
      agree = std::fabs(f - s) <= 0.0001f;
      L[i] = l;
    }
    // Operators may share a rotation and differ in translation, so the search goes on.
    if (!agree) continue;
    int code = 0;
    PKSYMC(code, op, L[0], L[1], L[2]);
    // The operator is in range here, so 0 means a shift outside -4..4.
    return code == 0 ? -1 : code;
  }
  return -2;
}

void SYMAPP(float fx, float fy, float fz, int op, int t1, int t2, int t3,
            const std::array<SymMatrix, MAXSYM>& symop, float& ox, float& oy, float& oz) {
  if (op < 1 || op > MAXSYM) {
    ox = oy = oz = 0.0f;
    return;
  }
  const SymMatrix& r = symop[static_cast<std::size_t>(op - 1)];
  const float t[3] = {static_cast<float>(t1), static_cast<float>(t2), static_cast<float>(t3)};
  float o[3];
  for (int i = 0; i < 3; ++i) o[i] = r[i][0] * fx + r[i][1] * fy + r[i][2] * fz + t[i] + r[i][3];
  ox = o[0];
  oy = o[1];
  oz = o[2];
}

int RFLOOR(float x) {
  int n = nint(x);
  if (std::fabs(static_cast<float>(n) - x) < 1e-6f) return n;
  // Rounding half a unit lower gives the floor: 2.7 becomes 2.2, then 2. The next line mirrors
  // this for negatives: -2.3 gives -3.
  if (x > 0.0f) return nint(x - 0.5f);
  if (x < 0.0f) return -nint(0.5f - x);
  return 0;
}

int RCEIL(float x) {
  int n = nint(x);
  if (std::fabs(static_cast<float>(n) - x) < 1e-6f) return n;
  if (x > 0.0f) return nint(x + 0.5f);
  if (x < 0.0f) return -nint(-x - 0.5f);
  return 0;
}

}  // namespace dorva
