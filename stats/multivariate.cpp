// Multivariate preparation: means first, then sums of products of the
// deviations from them (two passes, double precision).
#include "stats/multivariate.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stats/finite.hpp"
#include "stats/packed.hpp"

namespace dorva {

namespace {

// Element (k, j), 1-based, of a column-major matrix with leading dimension ld.
inline std::int64_t at(int k, int j, int ld) {
  // The 64-bit product keeps offsets correct when ld * (j - 1) exceeds the int range.
  return (k - 1) + static_cast<std::int64_t>(ld) * (j - 1);
}

double column_mean(int nobs, const float x[], int ldx, int j) {
  double sum = 0.0;
  for (int k = 1; k <= nobs; ++k) sum += x[at(k, j, ldx)];
  return sum / nobs;
}

// Sum over the rows of the products of deviations of columns i and j.
double cross_sum(int nobs, const float x[], int ldx, const float mean[], int i, int j) {
  double sum = 0.0;
  for (int k = 1; k <= nobs; ++k) {
    // The values are widened before subtracting, so the deviation itself is not rounded to single
    // precision. With i equal to j the result is a sum of squares.
    sum += (static_cast<double>(x[at(k, i, ldx)]) - mean[i - 1]) *
           (static_cast<double>(x[at(k, j, ldx)]) - mean[j - 1]);
  }
  return sum;
}

// Means and packed sums of products of one group, added into s (double).
void fill_means(int nvar, int nobs, const float x[], int ldx, float mean[]) {
  // The means are rounded to float on storing, and cross_sum later takes its deviations from these
  // stored values. It must therefore run after this function.
  for (int j = 1; j <= nvar; ++j) mean[j - 1] = static_cast<float>(column_mean(nobs, x, ldx, j));
}

}  // namespace

void STCMSD(int nvar, int nobs, const float x[], int ldx, float mean[], float sd[], int& ifault) {
  ifault = 1;
  if (nvar <= 0) return;
  // The outputs are cleared only once nvar is known to be positive, and before the remaining
  // checks, so a later fault leaves zeros rather than old contents.
  std::fill_n(mean, nvar, 0.0f);
  std::fill_n(sd, nvar, 0.0f);
  ifault = 2;
  if (nobs <= 1) return;
  ifault = 3;
  if (ldx < nobs) return;
  ifault = 4;
  if (!stats_detail::all_finite(nobs, nvar, x, ldx)) return;
  ifault = 0;
  fill_means(nvar, nobs, x, ldx, mean);
  for (int j = 1; j <= nvar; ++j) {
    // nobs is at least 2 here, so the divisor is at least 1. Values 1, 2, 3 have squared
    // deviations summing to 2, and the result is sqrt(2 / 2) = 1.
    sd[j - 1] = static_cast<float>(std::sqrt(cross_sum(nobs, x, ldx, mean, j, j) / (nobs - 1)));
  }
}

void STSTND(int nvar, int nobs, float x[], int ldx, float mean[], float sd[], int& ifault) {
  STCMSD(nvar, nobs, x, ldx, mean, sd, ifault);
  if (ifault != 0) return;
  // Fault 4 is set again for a second cause, a column with almost no spread. The whole of sd is
  // tested before x is touched, so a failure never leaves x partly standardised.
  ifault = 4;
  for (int j = 0; j < nvar; ++j) {
    if (sd[j] < 1e-8f) return;
  }
  ifault = 0;
  for (int j = 1; j <= nvar; ++j) {
    const float r = 1.0f / sd[j - 1];
    for (int k = 1; k <= nobs; ++k) {
      float& v = x[at(k, j, ldx)];
      v = r * (v - mean[j - 1]);
    }
  }
}

void STCOVM(int nvar, int nobs, const float x[], int ldx, float mean[], float c[], int ldc,
            int& ifault) {
  ifault = 1;
  if (nvar <= 1) return;
  ifault = 2;
  if (ldc < nvar) return;
  std::fill_n(mean, nvar, 0.0f);
  for (int j = 1; j <= nvar; ++j) {
    for (int i = 1; i <= nvar; ++i) c[at(i, j, ldc)] = 0.0f;
  }
  ifault = 3;
  if (nobs <= 1) return;
  ifault = 4;
  if (ldx < nobs) return;
  ifault = 5;
  if (!stats_detail::all_finite(nobs, nvar, x, ldx)) return;
  fill_means(nvar, nobs, x, ldx, mean);
  // Starting at 1 cannot cause the fault by itself; only a variance below about 1e-16 brings the
  // square root under 1e-8.
  float smallest = 1.0f;
  for (int i = 1; i <= nvar; ++i) {
    const float v = static_cast<float>(cross_sum(nobs, x, ldx, mean, i, i) / (nobs - 1));
    // The diagonal is completed first because the loop below reads the variances of both variables
    // from it.
    c[at(i, i, ldc)] = v;
    smallest = std::min(smallest, v);
  }
  ifault = 5;
  if (std::sqrt(smallest) < 1e-8f) return;
  ifault = 0;
  for (int i = 2; i <= nvar; ++i) {
    for (int j = 1; j < i; ++j) {
      const double cov = cross_sum(nobs, x, ldx, mean, i, j) / (nobs - 1);
      // With variances 4 and 9 and covariance 3, the scale is sqrt(36) = 6: the correlation 0.5
      // goes below the diagonal and the covariance 3 above it.
      const double scale = std::sqrt(static_cast<double>(c[at(i, i, ldc)]) * c[at(j, j, ldc)]);
      c[at(i, j, ldc)] = static_cast<float>(cov / scale);
      c[at(j, i, ldc)] = static_cast<float>(cov);
    }
  }
}

void STCOVP(int nvar, int nobs, const float x[], int ldx, int iopt, float mean[], float s[],
            int ns, int& ifault) {
  ifault = 1;
  if (nvar <= 1) return;
  std::fill_n(mean, nvar, 0.0f);
  ifault = 2;
  const std::int64_t nn = packed_size(nvar);
  // The length is checked before s is cleared, so a short array is not written past its end.
  if (ns < nn) return;
  std::fill_n(s, nn, 0.0f);
  ifault = 3;
  if (nobs <= 1) return;
  ifault = 4;
  if (ldx < nobs) return;
  ifault = 5;
  if (!stats_detail::all_finite(nobs, nvar, x, ldx)) return;
  ifault = 0;
  fill_means(nvar, nobs, x, ldx, mean);
  for (int i = 1; i <= nvar; ++i) {
    for (int j = 1; j <= i; ++j) {
      s[packed_index(i, j)] = static_cast<float>(cross_sum(nobs, x, ldx, mean, i, j) / (nobs - 1));
    }
  }
  // The covariance matrix is finished at this point; the rest rescales it to correlations in
  // place.
  if (iopt >= 1) return;
  for (int i = 2; i <= nvar; ++i) {
    for (int j = 1; j < i; ++j) {
      const double scale = std::sqrt(static_cast<double>(s[packed_index(i, i)]) *
                                     s[packed_index(j, j)]);
      // The negated comparison also rejects a NaN scale. Some elements may already be divided by
      // then, so s is cleared as a whole instead of being left half covariance, half correlation.
      if (!(scale > 1e-8)) {
        ifault = 5;
        std::fill_n(s, nn, 0.0f);
        return;
      }
      float& e = s[packed_index(i, j)];
      e = static_cast<float>(e / scale);
    }
  }
  // The diagonal is set to 1 only after the divisions, since they still need the variances stored
  // there.
  for (int i = 1; i <= nvar; ++i) s[packed_index(i, i)] = 1.0f;
}

void STDIST(int nvar, int nobs, const float x[], int ldx, int p, int iang, float d[], int nd,
            int& ifault) {
  ifault = 1;
  if (nobs <= 1) return;
  ifault = 2;
  // One distance per unordered pair: 4 observations give 4 * 3 / 2 = 6.
  const std::int64_t m = static_cast<std::int64_t>(nobs) * (nobs - 1) / 2;
  if (nd < m) return;
  std::fill_n(d, m, 0.0f);
  ifault = 3;
  if (nvar <= 0) return;
  ifault = 4;
  if (ldx < nobs) return;
  ifault = 5;
  if (p <= 0) return;
  ifault = 6;
  if (iang != 0) {
    for (int j = 1; j <= nvar; ++j) {
      for (int k = 1; k <= nobs; ++k) {
        // A NaN compares false and passes this test, to be reported as fault 7 below; an infinite
        // value is caught here as fault 6.
        if (std::fabs(x[at(k, j, ldx)]) > 180.001f) return;
      }
    }
  }
  ifault = 7;
  if (!stats_detail::all_finite(nobs, nvar, x, ldx)) return;
  ifault = 0;
  const float inv_p = 1.0f / static_cast<float>(p);
  std::int64_t pos = 0;
  for (int t = 2; t <= nobs; ++t) {
    for (int h = 1; h < t; ++h) {
      double sum = 0.0;
      for (int j = 1; j <= nvar; ++j) {
        float diff = std::fabs(x[at(t, j, ldx)] - x[at(h, j, ldx)]);
        // For angles 170 and -170 the plain difference is 340, and the shorter way round is 360 -
        // 340 = 20.
        if (iang != 0) diff = std::min(diff, 360.0f - diff);
        float power = 1.0f;  // a real raised to an integer, in single precision
        for (int e = 0; e < p; ++e) power *= diff;
        sum += power;
      }
      // The loop order t, then h < t, already follows the packed layout, so a running position
      // replaces the index formula: pair (3, 1) comes second and lands in d[1]. With p = 2,
      // differences 3 and 4 give 9 + 16 = 25 and the distance 5.
      d[pos++] = static_cast<float>(std::pow(sum, static_cast<double>(inv_p)));
    }
  }
}

void STPOOL(int nvar, int n1, int n2, const float x1[], int ld1, const float x2[], int ld2,
            float mean1[], float mean2[], float s[], int ns, int& ifault) {
  ifault = 1;
  if (nvar <= 1) return;
  std::fill_n(mean1, nvar, 0.0f);
  std::fill_n(mean2, nvar, 0.0f);
  ifault = 2;
  const std::int64_t nn = packed_size(nvar);
  if (ns < nn) return;
  std::fill_n(s, nn, 0.0f);
  ifault = 3;
  if (n1 <= 1 || n2 <= 1) return;
  ifault = 4;
  if (ld1 < n1 || ld2 < n2) return;
  ifault = 5;
  if (!stats_detail::all_finite(n1, nvar, x1, ld1) || !stats_detail::all_finite(n2, nvar, x2, ld2))
    return;
  ifault = 0;
  fill_means(nvar, n1, x1, ld1, mean1);
  fill_means(nvar, n2, x2, ld2, mean2);
  // Adding in double avoids int overflow for large groups. Both groups have at least 2 rows, so
  // the divisor is at least 2.
  const double divisor = static_cast<double>(n1) + n2 - 2;
  for (int i = 1; i <= nvar; ++i) {
    for (int j = 1; j <= i; ++j) {
      // Deviations are taken from the group's own mean, so a shift between the groups does not
      // inflate the pooled covariance.
      const double sum = cross_sum(n1, x1, ld1, mean1, i, j) + cross_sum(n2, x2, ld2, mean2, i, j);
      s[packed_index(i, j)] = static_cast<float>(sum / divisor);
    }
  }
}

}  // namespace dorva
