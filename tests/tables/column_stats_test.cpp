// Circular statistics of torsions, their linear fallback, and the plot
// screen's statistics routine.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tables/column_stats.hpp"

namespace dorva {
namespace {

struct Circular {
  std::vector<float> x;
  float lo, up, range, mean, rbar;
};

// Expected values worked out from the sums with the 0.01745 factor.
const Circular kArcs[] = {
    // Arc through 180 from 170 to -170.
    {{170, -170, 180}, 170, -170, 20, 179.988f, 0.98981f},
    // Arc through 0.
    {{-10, 0, 10}, -10, 10, 20, 0, 0.98988f},
    // Only positive values.
    {{30, 60}, 30, 60, 30, 44.9915f, 0.96594f},
    // Only negative values.
    {{-30, -60, -50}, -60, -30, 30, -46.6961f, 0.97646f},
    // Both arcs exactly a half circle: the arc through 0 is taken.
    {{90, 90, -90}, -90, 90, 180, 89.949f, 0.33333f},
    // One value.
    {{50}, 50, 50, 0, 49.9906f, 1.0f},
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
    EXPECT_NEAR(out[0], c.mean, 0.02);
    EXPECT_NEAR(out[6], c.rbar, 1e-3);
    EXPECT_TRUE(std::isfinite(out[1]) && std::isfinite(out[2]));
    EXPECT_GE(out[2], 0);
    // The two errors stored: SE = asin(0.01745 CSE) and SD = sqrt(n) SE.
    EXPECT_NEAR(out[1], std::sqrt(static_cast<float>(c.x.size())) * out[2], 1e-6);
  }
}

TEST(TableCircularStats, StandardErrorUsesTheSinglePrecisionFactor) {
  // Torsions -10, 0, 10: CSE = sqrt(2a) with a = n(1 - rho)/(4 R^2).
  const float x[] = {-10, 0, 10};
  float UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE;
  CircularSums s;
  for (float v : x) CIRACC(v, s.S1, s.C1, s.S2, s.C2, s.PMAX, s.PMIN, s.NMAX, s.NMIN);
  EXPECT_FLOAT_EQ(s.PMAX, 10);
  EXPECT_FLOAT_EQ(s.PMIN, 0);
  EXPECT_FLOAT_EQ(s.NMAX, 10);
  EXPECT_FLOAT_EQ(s.NMIN, 10);
  CIRSTA(3, UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE, s.S1, s.C1, s.S2, s.C2, s.PMAX, s.PMIN, s.NMAX, s.NMIN);
  EXPECT_NEAR(CSE, 0.0826804f, 2e-5);
  EXPECT_NEAR(SE, std::asin(0.01745f * CSE), 1e-7);
  EXPECT_NEAR(SD, 0.00249896f, 1e-6);
}

// Sets that get no circular statistics: the caller falls back to linear ones.
TEST(TableCircularStats, FallBackCases) {
  const std::vector<std::vector<float>> sets = {
      {90, -90, 0, 180},  // more than a half circle both ways
      {0, 120, -120},
      {0, 179},           // inside a half circle, but the arcsine argument exceeds 1
      {90, -90},          // half circle with no resultant to speak of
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
}

}  // namespace
}  // namespace dorva
