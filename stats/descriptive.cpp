// Descriptive statistics: two passes over the data in double precision (the
// mean first, then the deviations from it), results stored as floats.
#include "stats/descriptive.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "stats/finite.hpp"
#include "stats/shell_sort.hpp"

namespace dorva {

namespace {

// Divides by n unchecked; both callers reject n <= 1 beforehand.
double mean_of(int n, const float x[]) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += x[i];
  return sum / n;
}

}  // namespace

// The deviation uses divisor n - 1, hence the fault for a single value. For 1, 2, 3, 4 the mean is
// 2.5, the squares sum to 5, xsd is about 1.291 and xse half of that.
void STMSD(int n, const float x[], float& xmean, float& xsd, float& xse, int& ifault) {
  xmean = xsd = xse = 0.0f;
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (!stats_detail::all_finite(n, x)) return;
  ifault = 0;
  const double m = mean_of(n, x);
  double ss = 0.0;
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - m;
    ss += d * d;
  }
  const double sd = std::sqrt(ss / (n - 1));
  xmean = static_cast<float>(m);
  xsd = static_cast<float>(sd);
  xse = static_cast<float>(sd / std::sqrt(static_cast<double>(n)));
}

// Fills s with mean, standard deviation, standard error, minimum, maximum, skewness and its error,
// kurtosis and its error. The kurtosis is the plain ratio, with no 3 subtracted. The two errors
// stay 0 unless n exceeds 150 and 1000 respectively, so a 0 there means not given.
void STMOMS(int n, const float x[], float s[9], int& ifault) {
  std::fill_n(s, 9, 0.0f);
  ifault = 1;
  if (n <= 1) return;
  // A value that is no finite number leaves no usable spread either.
  ifault = 2;
  if (!stats_detail::all_finite(n, x)) return;
  const double m = mean_of(n, x);
  double s2 = 0.0, s3 = 0.0, s4 = 0.0;
  float lo = x[0], hi = x[0];
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - m;
    const double d2 = d * d;
    s2 += d2;
    s3 += d2 * d;
    s4 += d2 * d2;
    lo = std::min(lo, x[i]);
    hi = std::max(hi, x[i]);
  }
  const double sd = std::sqrt(s2 / (n - 1));
  ifault = 2;
  // The ratios below divide by the third and fourth powers of sd. Nearly constant data therefore
  // return with all of s still 0, the mean included.
  if (sd < 1e-8) return;
  ifault = 0;
  const double rn = n;
  s[0] = static_cast<float>(m);
  s[1] = static_cast<float>(sd);
  s[2] = static_cast<float>(sd / std::sqrt(rn));
  s[3] = lo;
  s[4] = hi;
  s[5] = static_cast<float>(s3 / (rn * sd * sd * sd));
  if (n > 150) s[6] = static_cast<float>(std::sqrt(6.0 / rn));
  s[7] = static_cast<float>(s4 / (rn * sd * sd * sd * sd));
  if (n > 1000) s[8] = static_cast<float>(2.0 * std::sqrt(6.0 / rn));
}

// Sorts in place. A single value counts as a fault although it is already in order, so callers
// that allow n = 1 must handle it themselves.
void STSORT(int n, float x[], int kode, int& ifault) {
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (kode != 1 && kode != -1) return;
  // NaN has no place in an order, so nothing is moved.
  ifault = 3;
  if (!stats_detail::all_finite(n, x)) return;
  ifault = 0;
  // Descending: sort the negated values ascending.
  if (kode == -1) {
    for (int i = 0; i < n; ++i) x[i] = -x[i];
  }
  shell_sort(n, x);
  // Restores the signs: 3, 1, 2 was sorted as -3, -2, -1 and becomes 3, 2, 1.
  if (kode == -1) {
    for (int i = 0; i < n; ++i) x[i] = -x[i];
  }
}

// x stays as it is; work must hold n values and returns them sorted. With n <= 2 the lower
// quartile position would be 0, ahead of the array, hence the fault.
void STQUAR(int n, const float x[], float& xmean, float& xsd, float& xmed, float& xlq,
            float& xuq, float work[], int& ifault) {
  xmean = xsd = xmed = xlq = xuq = 0.0f;
  ifault = 1;
  if (n <= 2) return;
  ifault = 2;
  if (!stats_detail::all_finite(n, x)) return;
  ifault = 0;
  float xse = 0.0f;
  int msd_fault = 0;
  STMSD(n, x, xmean, xsd, xse, msd_fault);
  std::copy_n(x, n, work);
  shell_sort(n, work);

  // Positions count from 1: w(k) is work[k - 1].
  auto w = [work](int k) -> double { return work[k - 1]; };
  const int d = n + 1;
  const int lq = d / 4;
  const int uq = 3 * d / 4;
  const int md = d / 2;
  double lower = 0.0, upper = 0.0, median = 0.0;
  // The quartiles sit at positions (n+1)/4 and 3(n+1)/4, and the remainder of n fixes the weights
  // between neighbours. For n = 10 they are 2.75 and 8.25: lq = 2 with weights 1 and 3, uq = 8
  // with weights 3 and 1, and the median lies midway between w(5) and w(6).
  switch (n % 4) {
    case 3:
      lower = w(lq);
      upper = w(uq);
      median = w(md);
      break;
    case 1:
      lower = (w(lq) + w(lq + 1)) / 2.0;
      upper = (w(uq) + w(uq + 1)) / 2.0;
      median = w(md);
      break;
    case 2:
      lower = (w(lq) + 3.0 * w(lq + 1)) / 4.0;
      upper = (3.0 * w(uq) + w(uq + 1)) / 4.0;
      median = (w(md) + w(md + 1)) / 2.0;
      break;
    default:
      lower = (3.0 * w(lq) + w(lq + 1)) / 4.0;
      upper = (w(uq) + 3.0 * w(uq + 1)) / 4.0;
      median = (w(md) + w(md + 1)) / 2.0;
      break;
  }
  xlq = static_cast<float>(lower);
  xuq = static_cast<float>(upper);
  xmed = static_cast<float>(median);
}

// There is no fault code: n < 1 gives two zeros, and a value that is not finite gives two NaNs.
void STPCTL(int n, const float x[], float work[], float& xlo, float& xhi, int ipct) {
  xlo = xhi = 0.0f;
  if (n < 1) return;
  if (!stats_detail::all_finite(n, x)) {
    xlo = xhi = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  std::copy_n(x, n, work);
  shell_sort(n, work);
  // Beyond 50 per cent the pair would cross and run off the array.
  const int pct = std::clamp(ipct, 0, 50);
  // Widened before multiplying so that n * pct cannot overflow. For n = 200 and 5 per cent k is
  // 10, and the results are the 10th and 190th smallest values.
  const int k = static_cast<int>(static_cast<std::int64_t>(n) * pct / 100);
  // Too few values for the percentage: the extremes are returned, as work[k - 1] would lie before
  // the array.
  if (k == 0) {
    xlo = work[0];
    xhi = work[n - 1];
  } else {
    xlo = work[k - 1];
    xhi = work[n - k - 1];
  }
}

}  // namespace dorva
