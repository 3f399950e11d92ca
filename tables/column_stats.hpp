// Column statistics: linear statistics for every numeric column, circular
// ones for torsions (angles in degrees), both accumulated value by value.
#pragma once

#include <numbers>
#include <string_view>

namespace dorva {

// Degrees to radians and back as single-precision constants, for drawing
// positions on the plots.
constexpr float DEGRAD = 0.01745f;
constexpr float RADDEG = 57.29577f;

// The exact pair for the circular statistics, so that a set of equal angles
// gives its own value back.
constexpr double DEG_TO_RAD = std::numbers::pi / 180.0;
constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;

// Circular accumulators of one column: the sums in double (R-bar keeps its
// digits over many rows), the arc extremes in the column's precision.
struct CircularSums {
  double S1 = 0, C1 = 0, S2 = 0, C2 = 0;
  float PMAX = -999, PMIN = 999, NMAX = -999, NMIN = 999;
};

// Linear moments of a column accumulated value by value, for the stored
// statistics: the sums of the deviations from the first value, in double.
// The shift keeps the digits that SUMSQ/n - mean^2 loses on offset data
// (1e4 +- 0.01) and gives a constant column a standard deviation of 0.
struct ShiftedSums {
  double shift = 0, sum = 0, sumsq = 0;
  long long n = 0;
  void add(double x) {
    if (n == 0) shift = x;
    const double d = x - shift;
    sum += d;
    sumsq += d * d;
    ++n;
  }
  double mean() const { return n > 0 ? shift + sum / static_cast<double>(n) : 0.0; }
  // Standard deviation with divisor n; a variance that rounding takes below
  // 0 is 0.
  double sd() const;
};

// A torsion taken into (-180, 180]: a value beyond a full turn (a sentinel
// such as 1000) is that angle.
float wrapped_torsion(float X);

// Adds one angle X (degrees, wrapped into (-180, 180] first).
void CIRACC(float X, double& S1, double& C1, double& S2, double& C2, float& PMAX, float& PMIN,
            float& NMAX, float& NMIN);

// RANGE = -999 (UP = 999, LO = -999) asks the caller for linear statistics:
// the values spread over more than a semicircle both ways, or they have no
// usable resultant. CSE is in radians; SE is the same error in degrees and
// SD = sqrt(N) SE.
void CIRSTA(int N, float& UP, float& LO, float& RANGE, float& MEAN, float& RBAR, float& CSE,
            float& SD, float& SE, double S1, double C1, double S2, double C2, float PMAX,
            float PMIN, float NMAX, float NMIN);

// OUT(1..7) = mean, sd, se, lower end, upper end, range, Rbar (OUT[0..6]).
// A value that is no finite number fails (IFAIL = 1) like a spread beyond a
// semicircle.
void CIRARR(int N, const float* X, float* OUT, std::string_view TEXT, int& IFAIL);

// OUT(1..7) (OUT[0..6]; OUT has room for 9) = mean, sd, se, minimum or lower
// end, maximum or upper end, range, -1 or Rbar.
void PARSTA(int N, const float* X, float* OUT, std::string_view TEXT, char TYPE, int& IFAULT);

}  // namespace dorva
