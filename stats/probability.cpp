// Distribution functions, evaluated in double precision and stored as floats.
// The constants are those of the printed approximations (0.63662 for 2/pi,
// 0.3989423 for 1/sqrt(2 pi), 0.797885 for sqrt(2/pi)), so results agree with
// the exact distribution only to the accuracy of each approximation.
#include "stats/probability.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "stats/probability_detail.hpp"

namespace dorva {

namespace {

constexpr double TWO_OVER_PI = 0.63662;
constexpr double SQRT_TWO_OVER_PI = 0.797885;
constexpr float NOT_COMPUTED = 999.0f;

// Lower cut-offs of the chi-square distribution for 1..9 degrees of freedom:
// below them the probability is taken as 0.
constexpr std::array<double, 9> CHI_LOW_CUT = {0.0,  1e-5, 0.0019, 0.008, 0.04,
                                               0.06, 0.16, 0.24,   0.44};
static_assert(CHI_LOW_CUT.size() == 9);

// Coefficients d1..d6 of the normal tail series (1 + d1 r + ... + d6 r^6)^-16.
constexpr std::array<double, 6> NORMAL_TAIL_D = {0.0498673470, 0.0211410061, 0.0032776263,
                                                 0.0000380036, 0.0000488906, 0.0000053830};
static_assert(NORMAL_TAIL_D.size() == 6);

// |t| above which the upper tail of t with n degrees of freedom is taken as 0.
double t_cutoff(int n) {
  if (n == 1) return 40000.0;
  if (n == 2) return 500.0;
  if (n == 3) return 100.0;
  if (n <= 16) return 25.0;
  return 7.0;
}

}  // namespace

namespace stats_detail {

double normal_cdf(double x) {
  const double a = std::fabs(x);
  double q = 0.0;
  if (a <= 6.0) {
    const double c = 1.0 / (1.0 + 0.2316419 * a);
    q = 0.3989423 * std::exp(-a * a / 2.0) * c *
        (0.3193815 + c * (-0.35656378 + c * (1.7814779 + c * (-1.8212559 + c * 1.3302745))));
  }
  return x > 0.0 ? 1.0 - q : q;
}

double t_central(double theta, double s, double c, int n) {
  const double c2 = c * c;
  double sum = 1.0;
  double v = 1.0;
  if (n % 2 == 1) {
    if (n == 1) return TWO_OVER_PI * theta;
    for (int i = 3; i <= n - 2; i += 2) {
      v = v * c2 * (i - 1) / i;
      sum += v;
    }
    return TWO_OVER_PI * (theta + s * c * sum);
  }
  for (int i = 2; i <= n - 2; i += 2) {
    v = v * c2 * (i - 1) / i;
    sum += v;
  }
  return s * sum;
}

double t_lower(double t, int n) {
  const double a = std::fabs(t);
  double upper = 0.0;
  if (a <= t_cutoff(n)) {
    const double rn = n;
    const double theta = std::atan(a / std::sqrt(rn));
    const double s = a / std::sqrt(rn + a * a);
    const double c = std::sqrt(rn / (rn + a * a));
    // 0.63662 is a little above 2/pi, which can push the central part past
    // 1 far out in the tail; the tail is then 0, never negative.
    upper = std::max(0.0, (1.0 - t_central(theta, s, c, n)) / 2.0);
  }
  return t > 0.0 ? 1.0 - upper : upper;
}

double chi_lower(double x, int n) {
  const double root = std::sqrt(2.0 * n - 1.0);
  if (n > 150) return normal_cdf(std::sqrt(2.0 * x) - root);

  double low = 0.0;
  if (n <= 9) {
    low = CHI_LOW_CUT[n - 1];
  } else {
    const double z = n < 20 ? -3.4 : (n < 40 ? -3.7 : -4.0);
    low = (root + z) * (root + z) / 2.0;
  }
  if (x < low) return 0.0;
  if (x > (root + 6.0) * (root + 6.0) / 2.0) return 1.0;

  const double ex = std::exp(-x / 2.0);
  if (n % 2 == 1) {
    const double r = std::sqrt(x);
    double poly = 0.0;
    for (int k = 5; k >= 0; --k) poly = (poly + NORMAL_TAIL_D[k]) * r;
    double sum = 0.0;
    double term = r;
    for (int j = 1; j <= n - 2; j += 2) {
      sum += term;
      term = term * x / (j + 2);
    }
    return 1.0 - std::pow(1.0 + poly, -16.0) - SQRT_TWO_OVER_PI * ex * sum;
  }
  double sum = 1.0;
  double term = 1.0;
  for (int i = 1; i <= (n - 2) / 2; ++i) {
    term = term * (x / 2.0) / i;
    sum += term;
  }
  return 1.0 - ex * sum;
}

double f_lower_exact(double f, int m, int n) {
  // Extreme ratios first: far above 1 the probability is 1, far below it 0.
  const bool high = f >= 1.0;
  const double e = high ? f : 1.0 / f;
  const int v = high ? n : m;
  const int w = high ? m : n;
  double limit = 0.0;
  if (v == 2) {
    limit = 30000.0;
  } else if (v <= 4) {
    limit = 1000.0;
  } else if (v <= 10) {
    limit = 100.0;
  } else {
    limit = w <= 29 ? 25.0 : 10.0;
  }
  if (v != 1 && e > limit) return high ? 1.0 : 0.0;

  const double rm = m, rn = n;
  const double x = rm * f / (rn + rm * f);
  const double x1 = rn / (rn + rm * f);
  const bool m_even = m % 2 == 0;
  const bool n_even = n % 2 == 0;

  if (m_even && (!n_even || m <= n)) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k <= m / 2 - 1; ++k) {
      term = term * x * (rn / 2.0 + k - 1) / k;
      sum += term;
    }
    return 1.0 - std::pow(x1, rn / 2.0) * sum;
  }
  if (n_even) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k <= n / 2 - 1; ++k) {
      term = term * x1 * (rm / 2.0 + k - 1) / k;
      sum += term;
    }
    return std::pow(x, rm / 2.0) * sum;
  }
  // Both odd.
  const double theta = std::atan(std::sqrt(rm * f / rn));
  const double s = std::sin(theta);
  const double c = std::cos(theta);
  const double a = t_central(theta, s, c, n);
  if (m == 1) return a;
  double prod = 1.0;
  for (int i = 1; i <= n - 2; i += 2) prod *= (i + 1.0) / i;
  double sum = 1.0, u = 1.0;
  const double s2 = s * s;
  for (int k = 1; k <= (m - 3) / 2; ++k) {
    u = u * s2 * (rn + 2.0 * k - 1.0) / (2.0 * k + 1.0);
    sum += u;
  }
  return a - TWO_OVER_PI * prod * s * std::pow(c, rn) * sum;
}

}  // namespace stats_detail

void STNCDF(float x, float& p) {
  p = std::isnan(x) ? x : static_cast<float>(stats_detail::normal_cdf(x));
}

void STTPRB(float t, int n, float& p, int& ifault) {
  p = NOT_COMPUTED;
  ifault = 1;
  if (n <= 0) return;
  ifault = 2;
  if (std::isnan(t)) return;
  ifault = 0;
  p = static_cast<float>(stats_detail::t_lower(t, n));
}

void STCHIP(float x, int n, float& p, int& ifault) {
  p = NOT_COMPUTED;
  ifault = 1;
  if (n <= 0) return;
  ifault = 2;
  if (!(x >= 0.0f)) return;
  ifault = 0;
  p = static_cast<float>(stats_detail::chi_lower(x, n));
}

void STFPRB(float f, int m, int n, float& p, int& ifault) {
  p = NOT_COMPUTED;
  ifault = 1;
  if (m <= 0 || n <= 0) return;
  ifault = 2;
  if (!(f >= 0.0f)) return;
  ifault = 0;
  // F = 0: every method below would divide by it; an infinite F is the
  // upper limit, which they would turn into infinity over infinity.
  if (f == 0.0f || std::isinf(f)) {
    p = f == 0.0f ? 0.0f : 1.0f;
    return;
  }

  enum class Method { chi_square, normal_t, exact, paulson };
  const int mn = std::min(m, n);
  const int mx = std::max(m, n);
  Method method = Method::exact;
  if (m > 9999 && n >= 2 && n <= 20) {
    method = Method::chi_square;
  } else if (mn == 1) {
    method = mx >= 125 ? Method::normal_t : Method::exact;
  } else if (mn <= 10) {
    method = mx >= 10000 ? Method::chi_square : Method::exact;
  } else if (mn <= 30) {
    method = mx >= 20000 ? Method::chi_square : Method::exact;
  } else if (mn <= 39) {
    method = mx >= 20000 ? Method::paulson : Method::exact;
  } else if (mn <= 49) {
    method = mx >= 600 ? Method::paulson : Method::exact;
  } else {
    method = Method::paulson;
  }

  const double rf = f;
  double result = 0.0;
  switch (method) {
    case Method::chi_square: {
      // The larger degrees of freedom are taken as infinite.
      float chi = 0.0f;
      int fault = 0;
      if (mn == m) {
        STCHIP(static_cast<float>(mn * rf), mn, chi, fault);
        result = chi;
      } else {
        STCHIP(static_cast<float>(mn / rf), mn, chi, fault);
        result = 1.0 - chi;
      }
      if (fault != 0) {
        ifault = fault;
        return;
      }
      break;
    }
    case Method::normal_t: {
      const double e = m == 1 ? rf : 1.0 / rf;
      const double nu = mx;
      const double z = -std::sqrt(e) * (1.0 - 1.0 / (4.0 * nu)) / std::sqrt(1.0 + e / (2.0 * nu));
      const double q = stats_detail::normal_cdf(z);
      result = m == 1 ? 1.0 - 2.0 * q : 2.0 * q;
      break;
    }
    case Method::paulson: {
      const double a1 = 2.0 / (9.0 * m);
      const double a2 = 2.0 / (9.0 * n);
      const double c = std::cbrt(rf);
      const double z = ((1.0 - a1) - c * (1.0 - a2)) / std::sqrt(a1 + a2 * c * c);
      result = 1.0 - stats_detail::normal_cdf(z);
      break;
    }
    case Method::exact:
      result = stats_detail::f_lower_exact(rf, m, n);
      break;
  }
  // The series can step just outside [0, 1] far out in a tail: 0.63662 lies
  // a little above 2/pi (both degrees odd), and 1 - (1 - x)^(n/2) S cancels
  // to a rounding error below 0. A probability stays a probability.
  p = static_cast<float>(std::clamp(result, 0.0, 1.0));
}

}  // namespace dorva
