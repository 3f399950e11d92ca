// Correlation and regression: means in a first pass, sums of squared and
// crossed deviations in a second, both in double; results stored as floats.
#include "stats/bivariate.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stats/finite.hpp"
#include "stats/probability.hpp"
#include "stats/probability_detail.hpp"

namespace dorva {

namespace {

// Stand-in for an unbounded statistic (|r| = 1, exact fit).
constexpr float UNBOUNDED = 999.0f;
constexpr float NOT_COMPUTED = 999.0f;

struct Sums {
  double xbar = 0.0, ybar = 0.0;
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
};

Sums deviation_sums(int n, const float x[], const float y[]) {
  const DeviationSums a = column_deviation_sums(n, x), b = column_deviation_sums(n, y);
  Sums s{a.mean, b.mean, a.ss, b.ss, 0.0};
  for (int i = 0; i < n; ++i) s.sxy += (x[i] - s.xbar) * (y[i] - s.ybar);
  return s;
}

bool finite_pairs(int n, const float x[], const float y[]) {
  return stats_detail::all_finite(n, x) && stats_detail::all_finite(n, y);
}

}  // namespace

DeviationSums column_deviation_sums(int n, const float x[]) {
  DeviationSums s;
  for (int i = 0; i < n; ++i) s.mean += x[i];
  s.mean /= n;
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - s.mean;
    s.ss += d * d;
  }
  return s;
}

void correlation_from_sums(int n, double sxx, double syy, double sxy, float& r, float& cov,
                           int& ifault) {
  r = 0.0f;
  cov = static_cast<float>(sxy / (n - 1));
  const double root = std::sqrt(sxx * syy);
  ifault = 2;
  if (!(root > 1e-8)) return;
  ifault = 0;
  r = static_cast<float>(sxy / root);
}

void STCORT(int n, const float x[], const float y[], float& r, float& t, float& p, int& ifault) {
  r = t = 0.0f;
  p = NOT_COMPUTED;
  ifault = 1;
  if (n <= 2) return;
  ifault = 2;
  if (!finite_pairs(n, x, y)) return;
  const Sums s = deviation_sums(n, x, y);
  const double root = std::sqrt(s.sxx * s.syy);
  if (root < 1e-8) return;
  ifault = 0;
  // Rounding can carry |r| a hair past 1; held to [-1, 1] so that
  // (1 - r)/2 and 1 - r^2 stay in range. t and its tail come from r in
  // double: near |r| = 1 the rounded r would move t by percents.
  const double rr = std::clamp(s.sxy / root, -1.0, 1.0);
  r = static_cast<float>(rr);
  if (rr > -1.0 && rr < 1.0) {
    const double tt = rr * std::sqrt((n - 2) / (1.0 - rr * rr));
    t = static_cast<float>(tt);
    p = static_cast<float>(1.0 - stats_detail::t_lower(tt, n - 2));
  } else {
    t = std::copysign(UNBOUNDED, r);
    p = static_cast<float>((1.0 - rr) / 2.0);
  }
}

void STCORR(int n, const float x[], const float y[], float& r, float& cov, int& ifault) {
  r = 0.0f;
  ifault = 1;
  if (n <= 2) return;
  ifault = 2;
  if (!finite_pairs(n, x, y)) return;
  const Sums s = deviation_sums(n, x, y);
  correlation_from_sums(n, s.sxx, s.syy, s.sxy, r, cov, ifault);
}

void STREGR(int n, const float x[], const float y[], float res[11], int& ifault) {
  std::fill_n(res, 11, 0.0f);
  ifault = 1;
  if (n <= 2) return;
  ifault = 2;
  if (!finite_pairs(n, x, y)) return;
  const Sums s = deviation_sums(n, x, y);
  if (s.sxx < 1e-8) return;
  ifault = 0;

  const double b = s.sxy / s.sxx;
  const double a = s.ybar - b * s.xbar;
  double rss = 0.0;
  for (int i = 0; i < n; ++i) {
    const double e = y[i] - a - b * x[i];
    rss += e * e;
  }
  const double s2 = rss / (n - 2);
  const double regss = s.sxy * s.sxy / s.sxx;

  res[0] = static_cast<float>(a);
  res[1] = static_cast<float>(b);
  res[2] = static_cast<float>(std::sqrt(s2 * (1.0 / n + s.xbar * s.xbar / s.sxx)));
  res[3] = static_cast<float>(std::sqrt(s2 / s.sxx));
  res[4] = static_cast<float>(regss);
  res[5] = static_cast<float>(rss);
  res[6] = static_cast<float>(s2);
  res[7] = static_cast<float>(s.syy);
  res[8] = static_cast<float>(s.syy / (n - 1));

  // An exact fit leaves no residual variance: the ratio is unbounded (or
  // 0/0 when y is constant) and is not handed to the F distribution.
  const double f = s2 > 0.0 ? regss / s2 : std::numeric_limits<double>::infinity();
  if (!(f <= std::numeric_limits<float>::max())) {
    const bool no_slope = !(regss > 0.0);
    res[9] = no_slope ? 0.0f : UNBOUNDED;
    res[10] = no_slope ? 1.0f : 0.0f;
    return;
  }
  res[9] = static_cast<float>(f);
  float lower = 0.0f;
  int fault = 0;
  STFPRB(res[9], 1, n - 2, lower, fault);
  res[10] = 1.0f - lower;
}

}  // namespace dorva
