/*
 * Carries out classical parametric tests: binomial probabilities, paired and two-sample t tests, a
 * variance ratio, and one-way and two-way analysis of variance. The routines preset their outputs,
 * validate the input, accumulate sums in double and only then store floats. Test statistics go
 * through upper_f or lower_t, which wrap the distribution functions STFPRB and STTPRB. A spread
 * too small to divide by returns with the fault number of the last check still set.
 */
#include "stats/parametric.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "stats/descriptive.hpp"
#include "stats/finite.hpp"
#include "stats/probability.hpp"

namespace dorva {

namespace {

// Lies outside the range 0 to 1, so a caller can tell a probability that was not computed from a
// real one.
constexpr float kNotComputed = 999.0f;

// Turns the lower tail from STFPRB into the upper one. The fault code is dropped, so callers must
// pass valid degrees of freedom.
float upper_f(float f, int m, int n) {
  float p = 0.0f;
  int ifault = 0;
  STFPRB(f, m, n, p, ifault);
  return 1.0f - p;
}

// Returns the lower tail, so a large negative t gives a value near 0 and a large positive one a
// value near 1.
float lower_t(float t, int n) {
  float p = 0.0f;
  int ifault = 0;
  STTPRB(t, n, p, ifault);
  return p;
}

double mean_in_double(int n, const float x[]) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += x[i];
  return sum / n;
}

}  // namespace

// The result is the probability of k or fewer successes, not of exactly k.
void STBINP(int n, int k, float p, float& prob, int& ifault) {
  prob = kNotComputed;
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (k < 0 || k > n) return;
  ifault = 3;
  if (!(p > 0.0f && p < 1.0f)) return;
  ifault = 0;
  const double q = 1.0 - static_cast<double>(p);
  const double npq = n * static_cast<double>(p) * q;
  // With enough variance the normal approximation replaces the sum. The 0.5 is the continuity
  // correction: n = 100, p = 0.5, k = 50 gives npq = 25 and the argument 0.5 / 5 = 0.1.
  if (npq >= 9.0) {
    STNCDF(static_cast<float>((k - n * static_cast<double>(p) + 0.5) / std::sqrt(npq)), prob);
    return;
  }
  const double lp = std::log(static_cast<double>(p)), lq = std::log(q);
  double sum = 0.0;
  for (int i = k; i >= 0; --i) {
    // C(n, i) equals C(n, n - i), so the shorter product is taken. For n = 5, i = 3, m is 2 and
    // the factors are 5/2 and 4/1, whose product is 10.
    const int m = std::min(i, n - i);
    double lc = 0.0;
    for (int j = 0; j < m; ++j) lc += std::log(static_cast<double>(n - j)) - std::log(static_cast<double>(m - j));
    // Adding logarithms before the exponential keeps a huge coefficient and tiny powers from
    // overflowing or underflowing separately.
    sum += std::exp(i * lp + lc + (n - i) * lq);
  }
  prob = static_cast<float>(sum);
}

void STPAIR(int n, const float x[], const float y[], float& dbar, float& se, float& t,
            float& prob, int& ifault) {
  dbar = se = t = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (!stats_detail::all_finite(n, x) || !stats_detail::all_finite(n, y)) return;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += static_cast<double>(x[i]) - y[i];
  const double mean = sum / n;
  double ss = 0.0;
  for (int i = 0; i < n; ++i) {
    const double dev = static_cast<double>(x[i]) - y[i] - mean;
    ss += dev * dev;
  }
  // Standard error of the mean difference. Differences 1, 2, 3 have mean 2 and ss = 2, so se =
  // sqrt(2 / 6) = 0.577 and t = 3.46.
  se = static_cast<float>(std::sqrt(ss / (static_cast<double>(n) * (n - 1))));
  // Nearly constant differences return with fault 2 still set; se is already stored, while dbar
  // and t stay 0.
  if (se < 1e-8f) return;
  ifault = 0;
  dbar = static_cast<float>(mean);
  t = dbar / se;
  prob = lower_t(t, n - 1);
}

void STTTST(int n1, int n2, const float x1[], const float x2[], int iopt, int& idf,
            float res[6], int& ifault) {
  idf = 0;
  std::fill_n(res, 5, 0.0f);
  res[5] = kNotComputed;
  ifault = 1;
  if (n1 <= 1 || n2 <= 1) return;
  ifault = 2;
  if (!stats_detail::all_finite(n1, x1) || !stats_detail::all_finite(n2, x2)) return;
  float m1f, s1, e1, m2f, s2, e2;
  int f1 = 0, f2 = 0;
  STMSD(n1, x1, m1f, s1, e1, f1);
  STMSD(n2, x2, m2f, s2, e2, f2);
  // Fails with fault 2 only when both samples are almost constant; one sample with spread is
  // enough to go on.
  if (s1 + s2 < 1e-8f) return;
  ifault = 0;
  // The difference of the means in double: rounded to single precision, two
  // means near a large common offset would lose the digits of t.
  const double m1 = mean_in_double(n1, x1), m2 = mean_in_double(n2, x2);
  res[0] = m1f;
  res[1] = m2f;
  res[2] = e1;
  res[3] = e2;
  const float v1 = s1 * s1, v2 = s2 * s2;
  // A positive iopt forces separate variances, a negative one the pooled variance, and 0 lets the
  // data decide below. The zero test there also protects the ratio v1 / v2.
  bool welch = iopt > 0;
  if (iopt == 0) {
    if (v1 == 0.0f || v2 == 0.0f) {
      // One sample without spread: the variances are plainly unequal.
      welch = true;
    } else {
      float p = 0.0f;
      int pf = 0;
      STFPRB(v1 / v2, n1 - 1, n2 - 1, p, pf);
      // Two-sided F test at the 5 % level: a lower tail of 0.98 gives 2 * 0.02 = 0.04, so the
      // variances are treated as unequal.
      welch = 2.0f * std::min(p, 1.0f - p) < 0.05f;
    }
  }
  float t;
  if (welch) {
    const double a1 = static_cast<double>(v1) / n1, a2 = static_cast<double>(v2) / n2;
    const double w = a1 + a2;
    t = static_cast<float>((m1 - m2) / std::sqrt(w));
    // Approximate degrees of freedom for unequal variances, truncated to an integer and kept at 1
    // or more. With a1 = a2 = 1 and 5 values in both samples, 4 / (0.25 + 0.25) = 8.
    const double df = w * w / (a1 * a1 / (n1 - 1) + a2 * a2 / (n2 - 1));
    idf = df > 0.0 ? static_cast<int>(df) : 0;
    if (idf <= 0) idf = 1;
  } else {
    // The variances are weighted by their degrees of freedom, so the larger sample counts for
    // more.
    const double s2p = (static_cast<double>(v1) * (n1 - 1) + static_cast<double>(v2) * (n2 - 1)) /
                       (static_cast<double>(n1) + n2 - 2);
    t = static_cast<float>((m1 - m2) / std::sqrt(s2p / n1 + s2p / n2));
    idf = n1 + n2 - 2;
  }
  res[4] = t;
  res[5] = lower_t(t, idf);
}

void STFVAR(int n1, int n2, const float x1[], const float x2[], float& var1, float& var2,
            float& f, float& prob, int& ifault) {
  var1 = var2 = f = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (n1 <= 1 || n2 <= 1) return;
  ifault = 2;
  if (!stats_detail::all_finite(n1, x1) || !stats_detail::all_finite(n2, x2)) return;
  float m1, s1, e1, m2, s2, e2;
  int f1 = 0, f2 = 0;
  STMSD(n1, x1, m1, s1, e1, f1);
  STMSD(n2, x2, m2, s2, e2, f2);
  // Both deviations are tested before anything is stored, so var1, var2 and f stay 0 on this
  // fault.
  if (s1 < 1e-8f || s2 < 1e-8f) return;
  ifault = 0;
  var1 = s1 * s1;
  var2 = s2 * s2;
  f = var2 / var1;
  // f has the second variance on top, so n2 - 1 comes first. The ratio is not turned to exceed 1,
  // and a smaller second variance gives a probability above one half for equal sample sizes.
  prob = upper_f(f, n2 - 1, n1 - 1);
}

void STAOV1(int n, int k, const int ni[], const float x[], float gmean[], float gvar[],
            float res[10], int& ifault) {
  std::fill_n(res, 9, 0.0f);
  res[9] = kNotComputed;
  ifault = 1;
  if (k <= 2) return;
  std::fill_n(gmean, k, 0.0f);
  std::fill_n(gvar, k, 0.0f);
  ifault = 2;
  // A 64-bit total cannot wrap round and match n by accident.
  std::int64_t total = 0;
  for (int i = 0; i < k; ++i) {
    if (ni[i] < 2) return;
    total += ni[i];
  }
  ifault = 3;
  if (total != n) return;
  ifault = 4;
  if (!stats_detail::all_finite(n, x)) return;
  // Group means, group by group, and the grand mean; the deviations below
  // are taken from the means in double.
  std::vector<double> mean(k);
  double grand = 0.0;
  // Groups lie one after another in x. pos must advance before i does, because it needs the size
  // of the group just finished.
  for (int i = 0, pos = 0; i < k; pos += ni[i], ++i) {
    double sum = 0.0;
    for (int j = 0; j < ni[i]; ++j) sum += x[pos + j];
    grand += sum;
    mean[i] = sum / ni[i];
    gmean[i] = static_cast<float>(mean[i]);
  }
  grand /= n;
  double within = 0.0, between = 0.0, totss = 0.0, sumsq_n = 0.0;
  for (int i = 0, pos = 0; i < k; pos += ni[i], ++i) {
    double ss = 0.0;
    for (int j = 0; j < ni[i]; ++j) {
      const double dev = x[pos + j] - mean[i];
      ss += dev * dev;
      const double gdev = x[pos + j] - grand;
      totss += gdev * gdev;
    }
    within += ss;
    gvar[i] = static_cast<float>(ss / (ni[i] - 1));
    const double bdev = mean[i] - grand;
    between += ni[i] * bdev * bdev;
    sumsq_n += static_cast<double>(ni[i]) * ni[i];
  }
  const double within_ms = within / (n - k);
  // Without spread inside the groups the F ratio has no usable divisor. Fault 4 remains set, res
  // keeps its presets, and gmean and gvar are already filled.
  if (within_ms < 1e-8) return;
  ifault = 0;
  const double rn = n;
  // Effective group size: equal groups give their common size, as in (144 - 48) / (12 * 2) = 4 for
  // three groups of 4. Sizes 2, 3, 4 give (81 - 29) / (9 * 2) = 2.89.
  res[0] = static_cast<float>((rn * rn - sumsq_n) / (rn * (k - 1)));
  res[1] = static_cast<float>(grand);
  res[2] = static_cast<float>(between);
  res[3] = static_cast<float>(between / (k - 1));
  res[4] = static_cast<float>(within);
  res[5] = static_cast<float>(within_ms);
  res[6] = static_cast<float>(totss);
  res[7] = static_cast<float>(totss / (n - 1));
  res[8] = res[3] / res[5];
  res[9] = upper_f(res[8], k - 1, n - k);
}

void STAOV2(int nr, int nc, const float x[], int ldx, float rmean[], float cmean[],
            float res[13], int& ifault) {
  std::fill_n(res, 11, 0.0f);
  res[11] = res[12] = kNotComputed;
  ifault = 1;
  if (nr <= 1 || nc <= 1) return;
  std::fill_n(rmean, nr, 0.0f);
  std::fill_n(cmean, nc, 0.0f);
  ifault = 2;
  if (ldx < nr) return;
  // Unlike the 1-based helpers of the matrix routines, these indices count from 0.
  const auto X = [&](int i, int j) { return static_cast<double>(x[i + static_cast<std::int64_t>(ldx) * j]); };
  ifault = 3;
  // Checked column by column, so padding between nr and ldx is not examined.
  for (int j = 0; j < nc; ++j)
    if (!stats_detail::all_finite(nr, x + static_cast<std::int64_t>(ldx) * j)) return;
  // Row and column means kept in double for the deviations below.
  std::vector<double> rsum(nr, 0.0), cm(nc);
  for (int j = 0; j < nc; ++j) {
    double csum = 0.0;
    for (int i = 0; i < nr; ++i) {
      rsum[i] += X(i, j);
      csum += X(i, j);
    }
    cm[j] = csum / nr;
    cmean[j] = static_cast<float>(cm[j]);
  }
  double gsum = 0.0;
  for (int i = 0; i < nr; ++i) {
    rmean[i] = static_cast<float>(rsum[i] / nc);
    gsum += rsum[i];
  }
  const double g = gsum / (static_cast<double>(nr) * nc);
  double rows = 0.0, cols = 0.0, resid = 0.0, total = 0.0;
  for (int j = 0; j < nc; ++j) {
    const double cdev = cm[j] - g;
    cols += cdev * cdev;
    for (int i = 0; i < nr; ++i) {
      const double rdev = rsum[i] / nc - g;
      const double dev = X(i, j) - g;
      // Added once per column, so rows already contains the factor nc. cols grows only once per
      // column and gets its factor nr after the loop.
      rows += rdev * rdev;
      // What remains after removing the grand mean and both effects; with one value per cell,
      // interaction cannot be separated from error.
      const double e = dev - cdev - rdev;
      resid += e * e;
      total += dev * dev;
    }
  }
  cols *= nr;
  // A 3 x 4 table leaves 2 * 3 = 6 degrees of freedom.
  const int dfe = (nr - 1) * (nc - 1);
  const double resid_ms = resid / dfe;
  // A table that is exactly the sum of row and column effects ends here with fault 3 still set;
  // rmean and cmean are filled, res is not.
  if (resid_ms < 1e-8) return;
  ifault = 0;
  res[0] = static_cast<float>(g);
  res[1] = static_cast<float>(rows);
  res[2] = static_cast<float>(rows / (nr - 1));
  res[3] = static_cast<float>(cols);
  res[4] = static_cast<float>(cols / (nc - 1));
  res[5] = static_cast<float>(resid);
  res[6] = static_cast<float>(resid_ms);
  res[7] = static_cast<float>(total);
  res[8] = static_cast<float>(total / (static_cast<double>(nr) * nc - 1));
  // Row and column effects are both tested against the same residual mean square, with their own
  // numerator degrees of freedom.
  res[9] = res[2] / res[6];
  res[10] = res[4] / res[6];
  res[11] = upper_f(res[9], nr - 1, dfe);
  res[12] = upper_f(res[10], nc - 1, dfe);
}

}  // namespace dorva
