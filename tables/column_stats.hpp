// Column statistics: linear statistics for every numeric column, circular
// ones for torsions (angles in degrees), both accumulated value by value.
#pragma once

#include <string_view>

namespace dorva {

// Degrees to radians and back, as single-precision constants.
constexpr float DEGRAD = 0.01745f;
constexpr float RADDEG = 57.29577f;

// Circular accumulators of one column.
struct CircularSums {
  float S1 = 0, C1 = 0, S2 = 0, C2 = 0;
  float PMAX = -999, PMIN = 999, NMAX = -999, NMIN = 999;
};

void CIRACC(float X, float& S1, float& C1, float& S2, float& C2, float& PMAX, float& PMIN,
            float& NMAX, float& NMIN);

// RANGE = -999 (UP = 999, LO = -999) asks the caller for linear statistics:
// the values spread over more than a semicircle both ways, or they have no
// usable resultant.
void CIRSTA(int N, float& UP, float& LO, float& RANGE, float& MEAN, float& RBAR, float& CSE,
            float& SD, float& SE, float S1, float C1, float S2, float C2, float PMAX, float PMIN,
            float NMAX, float NMIN);

// OUT(1..7) = mean, sd, se, lower end, upper end, range, Rbar (OUT[0..6]).
void CIRARR(int N, const float* X, float* OUT, std::string_view TEXT, int& IFAIL);

// OUT(1..7) (OUT[0..6]; OUT has room for 9) = mean, sd, se, minimum or lower
// end, maximum or upper end, range, -1 or Rbar.
void PARSTA(int N, const float* X, float* OUT, std::string_view TEXT, char TYPE, int& IFAULT);

}  // namespace dorva
