/*
 * Multiplies matrices and derives eigenvector loadings and component scores. STMMUL, STPMUL and
 * STPCA set ifault to a check's number before making it, so an early return already carries the
 * right fault. STEIGN supplies the eigenvalues and vectors: STLOAD scales them to loadings at
 * once, while STPCA first multiplies the centred data by the unscaled vectors and scales them
 * last.
 */
#include "stats/matrix.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stats/eigen.hpp"
#include "stats/finite.hpp"
#include "stats/multivariate.hpp"
#include "stats/packed.hpp"

namespace dorva {

namespace {

// ld is widened before the multiplication, so a large matrix cannot overflow int. With ld = 10,
// element (3, 2) is at 2 + 10 = 12.
inline std::int64_t at(int i, int j, int ld) {
  return (i - 1) + static_cast<std::int64_t>(ld) * (j - 1);
}

// Scales every column j of v by the square root of max(e(j), 0), with the
// sign that makes its first element non-negative.
void scale_columns(int n, const float e[], float v[], int ldv, bool fix_sign) {
  for (int j = 1; j <= n; ++j) {
    // Rounding can leave a slightly negative eigenvalue; clamping it to 0 gives a zero column
    // instead of NaN.
    float f = std::sqrt(std::max(e[j - 1], 0.0f));
    if (fix_sign && v[at(1, j, ldv)] < 0.0f) f = -f;
    for (int i = 1; i <= n; ++i) v[at(i, j, ldv)] *= f;
  }
}

}  // namespace

void STMMUL(int m, int n, int l, const float a[], int lda, const float b[], int ldb, float c[],
            int ldc, int& ifault) {
  ifault = 1;
  if (m <= 0 || n <= 0 || l <= 0) return;
  ifault = 2;
  if (lda < m || ldb < n || ldc < m) return;
  ifault = 3;
  if (!stats_detail::all_finite(m, n, a, lda) || !stats_detail::all_finite(n, l, b, ldb)) return;
  ifault = 0;
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= l; ++j) {
      double sum = 0.0;
      for (int k = 1; k <= n; ++k) sum += static_cast<double>(a[at(i, k, lda)]) * b[at(k, j, ldb)];
      c[at(i, j, ldc)] = static_cast<float>(sum);
    }
  }
}

void STPMUL(int n, const float s[], int ns, const float x[], float y[], int& ifault) {
  ifault = 1;
  if (n <= 1) return;
  std::fill_n(y, n, 0.0f);
  ifault = 2;
  if (ns < packed_size(n)) return;
  ifault = 3;
  if (!stats_detail::all_finite(packed_size(n), s) || !stats_detail::all_finite(n, x)) return;
  ifault = 0;
  for (int i = 1; i <= n; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= n; ++j) sum += static_cast<double>(s[packed_index(i, j)]) * x[j - 1];
    y[i - 1] = static_cast<float>(sum);
  }
}

void STLOAD(int n, const float s[], int ns, float eval[], float evec[], int ldv, float w[], int nw,
            int& ifault) {
  STEIGN(n, s, ns, eval, evec, ldv, w, nw, ifault);
  // The eigen-analysis's fault for an element that is no finite number
  // would read here as the warning 4, whose outputs are complete.
  if (ifault == 4) ifault = 5;
  if (ifault != 0) return;
  double sum = 0.0;
  for (int j = 0; j < n; ++j) sum += eval[j];
  // The eigenvalues are decreasing, so the last is the smallest. With a sum of 10, a last value of
  // -0.02 is below -0.01 and raises the warning.
  if (eval[n - 1] < -0.001 * std::max(sum, 0.0)) ifault = 4;
  scale_columns(n, eval, evec, ldv, true);
}

void STPCA(int nvar, int nobs, float x[], int ldx, int iopt, float s[], int ns, float eval[],
           float evec[], int ldv, float wm[], int nw, float sc[], int ldsc, int& ifault) {
  ifault = 1;
  if (nvar <= 1) return;
  ifault = 2;
  if (ldv < nvar) return;
  std::fill_n(eval, nvar, 0.0f);
  for (int j = 1; j <= nvar; ++j) {
    for (int i = 1; i <= nvar; ++i) evec[at(i, j, ldv)] = 0.0f;
  }
  ifault = 3;
  const std::int64_t nn = packed_size(nvar);
  if (ns < nn || nw < nn) return;
  std::fill_n(s, nn, 0.0f);
  ifault = 4;
  if (nobs <= 1) return;
  ifault = 5;
  if (ldx < nobs || ldsc < nobs) return;
  ifault = 6;
  int sub = 0;
  // wm holds the column means for now; its checked length nvar(nvar+1)/2 is at least nvar.
  STCOVP(nvar, nobs, x, ldx, iopt, wm, s, ns, sub);
  if (sub != 0) return;
  if (iopt <= 0) {
    // eval only lends its space to the standard deviations here; STEIGN fills it with eigenvalues
    // later.
    STSTND(nvar, nobs, x, ldx, wm, eval, sub);
    if (sub != 0) return;
    // The standardised columns are already centred, so zero means turn the subtraction below into
    // a plain copy.
    std::fill_n(wm, nvar, 0.0f);
  }
  ifault = 0;
  for (int j = 1; j <= nvar; ++j) {
    for (int k = 1; k <= nobs; ++k) sc[at(k, j, ldsc)] = x[at(k, j, ldx)] - wm[j - 1];
  }
  // wm becomes work space here, which is why the centred data had to be formed first.
  STEIGN(nvar, s, ns, eval, evec, ldv, wm, nw, sub);
  for (int j = 1; j <= nvar; ++j) {
    // Signs are settled before the product, so that scores and loadings agree in direction.
    if (evec[at(1, j, ldv)] < 0.0f) {
      for (int i = 1; i <= nvar; ++i) evec[at(i, j, ldv)] = -evec[at(i, j, ldv)];
    }
  }
  // The scores replace x; the factors are read from sc and evec, so no input is overwritten during
  // the product.
  STMMUL(nobs, nvar, nvar, sc, ldsc, evec, ldv, x, ldx, sub);
  // Scaling must follow the product, or the scores would be stretched by the square roots of the
  // eigenvalues too.
  scale_columns(nvar, eval, evec, ldv, false);
}

}  // namespace dorva
