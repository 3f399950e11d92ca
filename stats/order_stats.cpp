/*
 * Computes log factorials, normal quantiles, expected order statistics, a median with limits and a
 * weighted mean. STNSCR and STHSCR integrate the density of an order statistic on a fixed grid,
 * working with logarithms because the factorials and powers would leave the floating-point range;
 * they take these from STLFAC and the normal distribution function from STNCDF. The remaining
 * routines work directly on their arguments. Outputs are passed back by reference or array, and
 * ifault is 0 on success.
 */
#include "stats/order_stats.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "stats/descriptive.hpp"
#include "stats/finite.hpp"
#include "stats/probability.hpp"

namespace dorva {

namespace {

constexpr float kLnSqrtTwoPi = 0.9189385f;
constexpr float kLnTwo = 0.6931472f;

// Coefficients of AS 70, numerator p0..p4 and denominator q0..q4.
static constexpr std::array<float, 5> kAs70P = {-0.3222324f, -1.0f, -0.3422421f, -0.02042312f,
                                                -0.00004536422f};
static constexpr std::array<float, 5> kAs70Q = {0.09934846f, 0.5885816f, 0.5311035f, 0.1035378f,
                                                0.003856070f};
static_assert(kAs70P.size() == 5 && kAs70Q.size() == 5);

// Drops the fault code; the callers below pass only arguments of 0 or more, which cannot fail.
float lfac(int n) {
  float f = 0.0f;
  int ifault = 0;
  STLFAC(n, f, ifault);
  return f;
}

float ncdf(float x) {
  float p = 0.0f;
  STNCDF(x, p);
  return p;
}

}  // namespace

void STLFAC(int n, float& f, int& ifault) {
  f = 0.0f;
  ifault = 1;
  if (n < 0) return;
  ifault = 0;
  if (n == 0) return;
  if (n <= 25) {
    double product = 1.0;
    for (int i = 2; i <= n; ++i) product *= i;
    // 25! is about 1.6e25, well inside the float range, so the conversion does not overflow.
    f = std::log(static_cast<float>(product));
    return;
  }
  // Stirling's series, evaluated in double so that large n keeps its digits.
  const double rn = n;
  const double series = 1.0 + 1.0 / (12.0 * rn) + 1.0 / (288.0 * rn * rn) -
                        139.0 / (51840.0 * rn * rn * rn);
  f = static_cast<float>(std::log(series) + static_cast<double>(kLnSqrtTwoPi) +
                         (rn + 0.5) * std::log(rn) - rn);
}

void STNINV(float p, float& z, int& ifault) {
  z = 0.0f;
  ifault = 1;
  // Works on the smaller tail. The negated test below also turns away a NaN p.
  const float a = std::min(p, 1.0f - p);
  if (!(a >= 1e-6f)) return;
  ifault = 0;
  if (p == 0.5f) return;
  const float y = std::sqrt(std::log(1.0f / (a * a)));
  const auto poly = [y](const std::array<float, 5>& c) {
    return (((c[4] * y + c[3]) * y + c[2]) * y + c[1]) * y + c[0];
  };
  // The approximation gives the positive quantile for the tail area a, so the sign is flipped for
  // the lower half: p = 0.025 and p = 0.975 share y = 2.716 and yield about -1.96 and 1.96.
  z = y + poly(kAs70P) / poly(kAs70Q);
  if (p < 0.5f) z = -z;
}

void STNSCR(int n, float e[], int& ifault) {
  ifault = 1;
  if (n <= 1) return;
  ifault = 0;
  const double c0 = static_cast<double>(lfac(n)) - kLnSqrtTwoPi;
  // Only half the scores are integrated; the others follow by symmetry. For odd n the middle score
  // is written twice, and there the two points cancel up to rounding.
  for (int i = 1; i <= (n + 1) / 2; ++i) {
    const double ci = c0 - lfac(n - i) - lfac(i - 1);
    double area = 0.0;
    for (int g = 1; g <= 152; ++g) {
      const float x = 0.05f * static_cast<float>(g);
      const double s = ncdf(x);
      // In the far tail s can round to 1, and log(1 - s) would then be minus infinity.
      if (!(s > 0.0 && 1.0 - s > 0.0)) continue;
      const double v = std::log(static_cast<double>(x)) + ci - 0.5 * x * x;
      const double w1 = v + (i - 1) * std::log(1.0 - s) + (n - i) * std::log(s);
      // Terms below exp(-40), about 4e-18, are dropped as negligible.
      if (w1 > -40.0) area += std::exp(w1);  // the point -x
      const double w2 = v + (i - 1) * std::log(s) + (n - i) * std::log(1.0 - s);
      if (w2 > -40.0) area -= std::exp(w2);  // the point +x
    }
    // area counts the points -x as positive, hence the minus sign for the lower score. The factor
    // 0.05 is the grid step.
    e[i - 1] = static_cast<float>(-0.05 * area);
    e[n - i] = static_cast<float>(0.05 * area);
  }
}

void STHSCR(int n, float e[], int& ifault) {
  ifault = 1;
  if (n <= 1) return;
  ifault = 0;
  // kLnTwo accounts for the density of an absolute normal value, twice the normal density for x >
  // 0.
  const double c0 = static_cast<double>(lfac(n)) + kLnTwo - kLnSqrtTwoPi;
  // d counts from the largest value down, so the power d - 1 belongs to the upper tail 1 - s and
  // the result goes to e[n - d].
  for (int d = 1; d <= n; ++d) {
    const double cd = c0 - lfac(n - d) - lfac(d - 1);
    double area = 0.0;
    for (int h = 1; h <= 500; ++h) {
      const float x = 0.01f * static_cast<float>(h);
      const double s = 2.0 * ncdf(x) - 1.0;
      if (!(s > 0.0 && 1.0 - s > 0.0)) continue;
      const double term = std::log(static_cast<double>(x)) + cd - 0.5 * x * x +
                          (d - 1) * std::log(1.0 - s) + (n - d) * std::log(s);
      if (term > -40.0) area += std::exp(term);
    }
    e[n - d] = static_cast<float>(0.01 * area);
  }
}

void STMEDN(int n, const float x[], float& med, float& lo, float& hi, float work[], int& ifault) {
  med = lo = hi = 0.0f;
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (!stats_detail::all_finite(n, x)) return;
  ifault = 0;
  std::copy_n(x, n, work);
  int sort_fault = 0;
  STSORT(n, work, 1, sort_fault);
  // work[k - 1] is the k-th smallest.
  med = (n % 2 == 1) ? work[(n + 1) / 2 - 1] : (work[n / 2 - 1] + work[n / 2]) / 2.0f;
  // Below 6 values the lower place would fall before the first: n = 5 gives 3 - 2.236, truncated
  // to 0. lo and hi then stay 0.
  if (n < 6) return;
  const float c = static_cast<float>(n + 1) / 2.0f;
  const float b = std::sqrt(static_cast<float>(n));
  // The small offset keeps whole numbers from being pushed across by rounding: n = 9 gives c = 5
  // and b = 3, hence places 2 and 8.
  const int low = static_cast<int>(c - b + 0.0001f);
  const int high = static_cast<int>(c + b - 0.0001f) + 1;
  lo = work[low - 1];
  hi = work[high - 1];
}

void STWMEA(int n, const float x[], const float se[], float& xbar, float& sebar, int& nused,
            int& ifault) {
  ifault = 0;
  nused = 0;
  xbar = sebar = 0.0f;
  // A non-positive n skips this test and ends as fault 1 below, with no value used.
  if (n > 0 && !(stats_detail::all_finite(n, x) && stats_detail::all_finite(n, se))) {
    ifault = 2;
    return;
  }
  double sw = 0.0, swx = 0.0;
  for (int i = 0; i < n; ++i) {
    if (!(se[i] > 0.0f)) continue;
    // Values 1 and 3 with errors 1 and 2 get weights 1 and 0.25: the mean is 1.75 / 1.25 = 1.4 and
    // its error sqrt(1 / 1.25) = 0.894.
    const double w = 1.0 / (static_cast<double>(se[i]) * se[i]);
    sw += w;
    swx += w * x[i];
    ++nused;
  }
  if (nused == 0) {
    ifault = 1;
    return;
  }
  xbar = static_cast<float>(swx / sw);
  sebar = static_cast<float>(std::sqrt(1.0 / sw));
}

}  // namespace dorva
