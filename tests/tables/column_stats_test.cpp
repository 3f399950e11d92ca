// Circular statistics of torsions, their linear fallback, and the plot
// screen's statistics routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tables/column_stats.hpp"

namespace dorva {
namespace {

struct Circular {
  std::vector<float> x;
  float lo, up, range, mean, rbar;
};

// Mean directions and resultant lengths as scipy gives them
// (tests/data/stats/review_reference_circular.py, or exact).
const Circular kArcs[] = {
    // Arc through 180 from 170 to -170.
    {{170, -170, 180}, 170, -170, 20, 180, 0.989871835f},
    // Arc through 0.
    {{-10, 0, 10}, -10, 10, 20, 0, 0.989871835f},
    // Only positive values.
    {{30, 60}, 30, 60, 30, 45, 0.965925826f},
    // Only negative values.
    {{-30, -60, -50}, -60, -30, 30, -46.7049533f, 0.976447732f},
    // Both arcs exactly a half circle: the arc through 0 is taken.
    {{90, 90, -90}, -90, 90, 180, 90, 0.333333333f},
    // One value.
    {{50}, 50, 50, 0, 50, 1.0f},
    // A wide arc inside a half circle still has circular statistics.
    {{0, 179}, 0, 179, 179, 89.5f, 0.00872653550f},
    // Torsions beyond a full turn are their angles in (-180, 180].
    {{1000, 1010, 1020}, -80, -60, 20, -70, 0.989871835f},
    {{-180, 540, 179}, 179, 180, 1, 179.666670f, 0.999966154f},
};

TEST(TableCircularStats, ArcMeanAndResultant) {
  for (const Circular& c : kArcs) {
    SCOPED_TRACE(::testing::PrintToString(c.x));
    float out[7] = {};
    int ifail = -1;
    CIRARR(static_cast<int>(c.x.size()), c.x.data(), out, "", ifail);
    ASSERT_EQ(ifail, 0);
    EXPECT_FLOAT_EQ(out[3], c.lo);
    EXPECT_FLOAT_EQ(out[4], c.up);
    EXPECT_FLOAT_EQ(out[5], c.range);
    EXPECT_NEAR(out[0], c.mean, 2e-5 * std::max(1.0f, std::fabs(c.mean)));
    EXPECT_NEAR(out[6], c.rbar, 2e-6 * c.rbar);
    EXPECT_TRUE(std::isfinite(out[1]) && std::isfinite(out[2]));
    EXPECT_GE(out[2], 0);
    // The two errors stored: SE in degrees and SD = sqrt(n) SE.
    EXPECT_NEAR(out[1], std::sqrt(static_cast<float>(c.x.size())) * out[2], 1e-5 * out[1]);
  }
}

// Mean direction, resultant length, the standard error of the mean direction
// and sqrt(n) times it, in degrees, against scipy
// (tests/data/stats/review_reference_circular.py).
struct CircularReference {
  const char* what;
  std::vector<float> x;
  double mean, rbar, se, sd;
};

std::vector<float> von_mises_sample() {
  return {-15.28, 8.86,   -28.54, 17.73,  -15.76, -3.7,   15.74,  4.23,   15.68,  -21.43,
          19.31,  14.56,  -0.35,  7.65,   26.32,  7.78,   -0.44,  -5.27,  8.51,   9.77,
          -4.85,  -18.76, -13.31, 8.1,    -14.86, -5.55,  14.68,  -3.21,  15.04,  2.74,
          -24.87, -13.56, 5.72,   7.63,   -3.56,  -11.46, 9.01,   16.12,  19.79,  -12.5,
          24.15,  -10.97, 1.29,   17.24,  -5.54,  -15.96, 22.47,  -22.69, -4.83,  9.71,
          -18.87, 10.75,  -5.74,  17.89,  1.6,    -13.37, 43.79,  8.13,   3.7,    -0.79,
          -5.73,  -0.8,   -22.85, 2.17,   -13.46, -0.37,  -6.74,  9,      -22.51, -22.06,
          -10.21, -10.52, 24.97,  1.06,   4.17,   -6.26,  -6.82,  -19.09, 13.61,  -4.63,
          26.65,  8.61,   -6.97,  7.17,   0.75,   -15.85, -8.04,  25.6,   -1.45,  -8.09,
          5.91,   -7.63,  -19.56, -16.15, -7.53,  -18.7,  -1.21,  19.8,   2.41,   0.03};
}

std::vector<float> ten_thousand_rows() {
  std::vector<float> x;
  for (int i = 0; i < 10000; ++i) x.push_back(static_cast<float>(-30 + i % 61));
  return x;
}

TEST(TableCircularStats, MatchesTheReference) {
  const std::vector<CircularReference> cases = {
      {"six torsions across 180", {178.2f, -175.6f, -179.4f, 172.9f, -168.3f, 179.9f},
       -178.721244, 0.994924068, 2.36120505, 5.78374755},
      {"five equal torsions", {179.9f, 179.9f, 179.9f, 179.9f, 179.9f}, 179.9f, 1, 0, 0},
      {"30 and 60", {30, 60}, 45, 0.965925826, 10.8557563, 15.3523579},
      {"-10, 0, 10", {-10, 0, 10}, 0, 0.989871835, 4.73813726, 8.20669447},
      {"sentinels beyond a turn", {1000, 1010, 1020}, -70, 0.989871835, 4.73813726, 8.20669447},
      {"von Mises sample of 100", von_mises_sample(), -0.160329571, 0.970272205, 1.41057882,
       14.1057882},
      {"10000 rows", ten_thousand_rows(), -0.0114670584, 0.953478307, 0.179440198, 17.9440198},
  };
  for (const CircularReference& c : cases) {
    SCOPED_TRACE(c.what);
    float out[7] = {};
    int ifail = -1;
    CIRARR(static_cast<int>(c.x.size()), c.x.data(), out, "", ifail);
    ASSERT_EQ(ifail, 0);
    if (c.rbar == 1) {
      EXPECT_EQ(out[0], static_cast<float>(c.mean)) << "equal angles give their own value";
    } else {
      EXPECT_NEAR(out[0], c.mean, 2e-5 * std::max(1.0, std::fabs(c.mean)));
    }
    EXPECT_NEAR(out[6], c.rbar, 1e-7);
    EXPECT_NEAR(out[2], c.se, 1e-5 * c.se + 1e-6);
    EXPECT_NEAR(out[1], c.sd, 1e-5 * c.sd + 1e-6);
  }
}

TEST(TableCircularStats, AccumulatorsAndTheErrorInRadians) {
  // Torsions -10, 0, 10: CSE = sqrt(2a) with a = n(1 - rho)/(4 R^2), in
  // radians; SE is the same error in degrees.
  const float x[] = {-10, 0, 10};
  float UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE;
  CircularSums s;
  for (float v : x) CIRACC(v, s.S1, s.C1, s.S2, s.C2, s.PMAX, s.PMIN, s.NMAX, s.NMIN);
  EXPECT_FLOAT_EQ(s.PMAX, 10);
  EXPECT_FLOAT_EQ(s.PMIN, 0);
  EXPECT_FLOAT_EQ(s.NMAX, 10);
  EXPECT_FLOAT_EQ(s.NMIN, 10);
  CIRSTA(3, UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE, s.S1, s.C1, s.S2, s.C2, s.PMAX, s.PMIN, s.NMAX, s.NMIN);
  EXPECT_NEAR(CSE, 4.73813726 * M_PI / 180, 1e-7);
  EXPECT_NEAR(SE, 4.73813726, 2e-6);
  EXPECT_NEAR(SD, 8.20669447, 4e-6);
}

// Sets that get no circular statistics: the caller falls back to linear ones.
TEST(TableCircularStats, FallBackCases) {
  const std::vector<std::vector<float>> sets = {
      {90, -90, 0, 180},  // more than a half circle both ways
      {0, 120, -120},
      {90, -90},          // half circle with no resultant to speak of
      {10, std::numeric_limits<float>::quiet_NaN(), 20},  // no finite number
      {10, std::numeric_limits<float>::infinity()},
  };
  for (const auto& x : sets) {
    SCOPED_TRACE(::testing::PrintToString(x));
    float out[7] = {1, 2, 3, 4, 5, 6, 7};
    int ifail = 0;
    CIRARR(static_cast<int>(x.size()), x.data(), out, "", ifail);
    EXPECT_EQ(ifail, 1);
    EXPECT_EQ(out[0], 1) << "outputs are left alone";
  }
}

TEST(TableCircularStats, NoResultantAndZeroCosineSumDoNotStop) {
  float UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE;
  // Zero resultant: fallback.
  CIRSTA(2, UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE, 0, 0, 0, 2, 10, 10, -999, 999);
  EXPECT_EQ(RANGE, -999);
  EXPECT_EQ(UP, 999);
  EXPECT_EQ(LO, -999);
  // Cosine sum exactly 0: the mean direction is 90 or -90.
  CIRSTA(1, UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE, 1, 0, 0, -1, 90, 90, -999, 999);
  EXPECT_FLOAT_EQ(MEAN, 90);
  EXPECT_FLOAT_EQ(RBAR, 1);
  CIRSTA(1, UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE, -1, 0, 0, -1, -999, 999, 90, 90);
  EXPECT_FLOAT_EQ(MEAN, -90);
}

TEST(TableColumnStats, PlotStatisticsLinearAndCircular) {
  float out[9] = {};
  int ifault = -1;
  const float d[] = {1, 2, 3};
  PARSTA(3, d, out, "", 'D', ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_FLOAT_EQ(out[0], 2);   // mean
  EXPECT_FLOAT_EQ(out[1], 1);   // sd with divisor n - 1
  EXPECT_FLOAT_EQ(out[3], 1);   // minimum
  EXPECT_FLOAT_EQ(out[4], 3);   // maximum
  EXPECT_FLOAT_EQ(out[5], 2);   // range
  EXPECT_FLOAT_EQ(out[6], -1);

  const float spread[] = {90, -90, 0, 180};
  PARSTA(4, spread, out, "", 'T', ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_FLOAT_EQ(out[0], 45);
  EXPECT_FLOAT_EQ(out[5], 270);
  EXPECT_FLOAT_EQ(out[6], -1);

  const float tight[] = {170, -170, 180};
  PARSTA(3, tight, out, "", 'T', ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_FLOAT_EQ(out[3], 170);
  EXPECT_FLOAT_EQ(out[4], -170);
  EXPECT_FLOAT_EQ(out[5], 20);
  EXPECT_NEAR(out[6], 0.98981f, 1e-3);

  // A constant sample: the linear routine's fault passes through.
  const float same[] = {4, 4, 4};
  PARSTA(3, same, out, "", 'A', ifault);
  EXPECT_EQ(ifault, 2);
  EXPECT_FLOAT_EQ(out[5], 0);
  EXPECT_FLOAT_EQ(out[6], -1);
  PARSTA(1, same, out, "", 'R', ifault);
  EXPECT_EQ(ifault, 1);

  // A value that is no finite number: neither circular nor linear statistics.
  const float bad[] = {10, std::numeric_limits<float>::quiet_NaN(), 20};
  for (char type : {'T', 'D'}) {
    std::fill_n(out, 9, 5.0f);
    PARSTA(3, bad, out, "", type, ifault);
    EXPECT_EQ(ifault, 2) << type;
    EXPECT_EQ(out[0], 0) << type;
    EXPECT_EQ(out[5], 0) << type;
    EXPECT_EQ(out[6], -1) << type;
  }
}

}  // namespace
}  // namespace dorva
