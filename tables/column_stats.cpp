// Linear and circular statistics of a column's values.
#include "tables/column_stats.hpp"

#include <cmath>

#include "stats/descriptive.hpp"

namespace dorva {

namespace {

// A mean resultant length below this is the rounding of sums that cancel.
constexpr double NO_RESULTANT = 1e-9;

}  // namespace

double ShiftedSums::sd() const {
  if (n <= 0) return 0.0;
  const double rn = static_cast<double>(n);
  const double var = (sumsq - sum * sum / rn) / rn;
  return var > 0.0 ? std::sqrt(var) : 0.0;
}

float wrapped_torsion(float X) {
  double r = std::remainder(static_cast<double>(X), 360.0);  // exact, in [-180, 180]
  if (r <= -180.0) r += 360.0;
  return static_cast<float>(r);
}

void CIRACC(float X, double& S1, double& C1, double& S2, double& C2, float& PMAX, float& PMIN,
            float& NMAX, float& NMIN) {
  X = wrapped_torsion(X);
  const double x = static_cast<double>(X) * DEG_TO_RAD;
  S1 += std::sin(x);
  C1 += std::cos(x);
  S2 += std::sin(2.0 * x);
  C2 += std::cos(2.0 * x);
  if (X >= 0) {
    if (X > PMAX) PMAX = X;
    if (X < PMIN) PMIN = X;
  } else {
    float a = -X;
    if (a > NMAX) NMAX = a;
    if (a < NMIN) NMIN = a;
  }
}

void CIRSTA(int N, float& UP, float& LO, float& RANGE, float& MEAN, float& RBAR, float& CSE,
            float& SD, float& SE, double S1, double C1, double S2, double C2, float PMAX,
            float PMIN, float NMAX, float NMIN) {
  auto fall_back = [&] {
    RANGE = -999;
    UP = 999;
    LO = -999;
    MEAN = RBAR = CSE = SD = SE = 0;
  };

  // Occupied arc: A through 0 (from -NMAX to PMAX), B through 180 (from
  // PMIN to -NMIN). Both at exactly 180 is a half circle either way: the
  // arc through 0 is taken.
  const float A = NMAX + PMAX;
  const float B = 360.0f - (NMIN + PMIN);
  if (A > 180 && B > 180) {
    fall_back();
    return;
  } else if (NMAX == -999 && NMIN == 999) {
    UP = PMAX;
    LO = PMIN;
    RANGE = PMAX - PMIN;
  } else if (PMAX == -999 && PMIN == 999) {
    UP = -NMIN;
    LO = -NMAX;
    RANGE = NMAX - NMIN;
  } else if (B > 180) {
    RANGE = A;
    UP = PMAX;
    LO = -NMAX;
  } else if (A > 180) {
    RANGE = B;
    LO = PMIN;
    UP = -NMIN;
  } else {
    RANGE = A;
    UP = PMAX;
    LO = -NMAX;
  }

  // No resultant (the sums cancel to rounding): no mean direction.
  const double RSQ = S1 * S1 + C1 * C1;
  if (N <= 0 || !(std::sqrt(RSQ) / N >= NO_RESULTANT)) {
    fall_back();
    return;
  }
  const double rbar = std::sqrt(RSQ) / N;

  double mean = 0;
  if (C1 == 0) {
    mean = S1 > 0 ? 90.0 : -90.0;
  } else {
    mean = std::atan(S1 / C1) * RAD_TO_DEG;
    if (C1 < 0) mean += S1 >= 0 ? 180.0 : -180.0;
  }

  const double m2 = 2.0 * mean * DEG_TO_RAD;
  const double RHO = (C2 * std::cos(m2) + S2 * std::sin(m2)) / N;
  double a = N * (1.0 - RHO) / (4.0 * RSQ);
  if (a < 0) a = 0;  // rounding of a single tight value
  const double cse = std::sqrt(2.0 * a);
  // The standard error of the mean direction in degrees, and sqrt(N) times it.
  const double se = cse * RAD_TO_DEG;
  MEAN = static_cast<float>(mean);
  RBAR = static_cast<float>(rbar);
  CSE = static_cast<float>(cse);
  SE = static_cast<float>(se);
  SD = static_cast<float>(std::sqrt(static_cast<double>(N)) * se);
}

void CIRARR(int N, const float* X, float* OUT, std::string_view /*TEXT*/, int& IFAIL) {
  IFAIL = 1;
  for (int i = 0; i < N; ++i)
    if (!std::isfinite(X[i])) return;
  IFAIL = 0;
  CircularSums c;
  for (int i = 0; i < N; ++i) CIRACC(X[i], c.S1, c.C1, c.S2, c.C2, c.PMAX, c.PMIN, c.NMAX, c.NMIN);
  float UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE;
  CIRSTA(N, UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE, c.S1, c.C1, c.S2, c.C2, c.PMAX, c.PMIN,
         c.NMAX, c.NMIN);
  if (RANGE < -990) {
    IFAIL = 1;
    return;
  }
  OUT[0] = MEAN;
  OUT[1] = SD;
  OUT[2] = SE;
  OUT[3] = LO;
  OUT[4] = UP;
  OUT[5] = RANGE;
  OUT[6] = RBAR;
}

void PARSTA(int N, const float* X, float* OUT, std::string_view TEXT, char TYPE, int& IFAULT) {
  if (TYPE == 'T') {
    CIRARR(N, X, OUT, TEXT, IFAULT);
    if (IFAULT == 0) return;
  }
  STMOMS(N, X, OUT, IFAULT);
  OUT[5] = OUT[4] - OUT[3];
  OUT[6] = -1;
}

}  // namespace dorva
