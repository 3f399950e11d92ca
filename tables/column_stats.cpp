// Linear and circular statistics of a column's values.
#include "tables/column_stats.hpp"

#include <cmath>

#include "stats/descriptive.hpp"

namespace dorva {

void CIRACC(float X, float& S1, float& C1, float& S2, float& C2, float& PMAX, float& PMIN,
            float& NMAX, float& NMIN) {
  S1 += std::sin(DEGRAD * X);
  C1 += std::cos(DEGRAD * X);
  S2 += std::sin(2.0f * X * DEGRAD);
  C2 += std::cos(2.0f * X * DEGRAD);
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
            float& SD, float& SE, float S1, float C1, float S2, float C2, float PMAX, float PMIN,
            float NMAX, float NMIN) {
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

  const float RSQ = S1 * S1 + C1 * C1;
  if (N <= 0 || RSQ == 0) {  // no resultant: no mean direction
    fall_back();
    return;
  }
  RBAR = std::sqrt(RSQ) / static_cast<float>(N);

  if (C1 == 0) {
    MEAN = S1 > 0 ? 90.0f : -90.0f;
  } else {
    MEAN = std::atan(S1 / C1) * RADDEG;
    if (C1 < 0) MEAN += S1 >= 0 ? 180.0f : -180.0f;
  }

  const float RHO = (C2 * std::cos(2.0f * MEAN * DEGRAD) + S2 * std::sin(2.0f * MEAN * DEGRAD)) /
                    static_cast<float>(N);
  float a = static_cast<float>(N) * (1.0f - RHO) / (4.0f * RSQ);
  if (a < 0) a = 0;  // rounding of a single tight value
  CSE = std::sqrt(2.0f * a);
  const float arg = DEGRAD * CSE;
  if (!(arg <= 1.0f)) {  // no arcsine: the values are too spread for a circular error
    fall_back();
    return;
  }
  SE = std::asin(arg);
  SD = std::sqrt(static_cast<float>(N)) * SE;
}

void CIRARR(int N, const float* X, float* OUT, std::string_view /*TEXT*/, int& IFAIL) {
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
