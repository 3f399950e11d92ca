// Log factorials, normal quantiles (AS 70), normal and half-normal scores by
// the rectangle rule, the median with its interval, and the weighted mean.
// References from R (lgamma, qnorm, numerical integration of the order
// statistic densities; tests/data/stats/reference_values_analyses.R).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

TEST(STLFAC, ProductBelow26AndSeriesFrom26) {
  struct Case {
    int n;
    double lgamma_n1;  // lgamma(n + 1)
  };
  const std::vector<Case> cases = {{0, 0.0},           {1, 0.0},           {5, 4.787491743},
                                   {20, 42.335616461}, {25, 58.003605223}, {26, 61.261701761},
                                   {27, 64.557538627}, {50, 148.477766952}, {100, 363.739375556},
                                   {1000, 5912.128178488}, {5000, 37591.143508877}};
  for (const Case& c : cases) {
    float f = -1.0f;
    int ifault = -1;
    STLFAC(c.n, f, ifault);
    EXPECT_EQ(ifault, 0);
    // Single precision: a few units in the last place of the result.
    EXPECT_NEAR(f, c.lgamma_n1, 4e-7 * c.lgamma_n1 + 1e-6) << c.n;
  }
  float f25 = 0, f26 = 0;
  int ifault = -1;
  STLFAC(25, f25, ifault);
  STLFAC(26, f26, ifault);
  EXPECT_NEAR(f26 - f25, std::log(26.0), 2e-5);
  float f = 5.0f;
  STLFAC(-1, f, ifault);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(f, 0.0f);
}

TEST(STNINV, QuantilesWithinTheAccuracyOfAS70) {
  struct Case {
    float p;
    double z;  // qnorm(p)
  };
  const std::vector<Case> cases = {{0.975f, 1.9599639845}, {0.5f, 0.0},
                                   {0.9f, 1.2815515655},   {0.1f, -1.2815515655},
                                   {0.001f, -3.0902323062}, {0.3f, -0.5244005127},
                                   {0.75f, 0.6744897502}};
  for (const Case& c : cases) {
    float z = 99.0f;
    int ifault = -1;
    STNINV(c.p, z, ifault);
    EXPECT_EQ(ifault, 0);
    // AS 70 is good to about 1.5e-8 in exact arithmetic; single precision
    // and the logarithm near p = 0.5 leave about 1e-6.
    EXPECT_NEAR(z, c.z, 2e-6) << c.p;
  }
  for (float p : {1e-7f, 0.0f, 1.0f, 0.9999999f, -0.5f}) {
    float z = 99.0f;
    int ifault = -1;
    STNINV(p, z, ifault);
    EXPECT_EQ(ifault, 1) << p;
    EXPECT_EQ(z, 0.0f);
  }
}

TEST(STNSCR, NormalScoresMatchIntegration) {
  struct Case {
    std::vector<double> e;
  };
  const std::vector<Case> cases = {
      {{-0.5641895835, 0.5641895835}},
      {{-1.162964474, -0.4950189705, 0.0, 0.4950189705, 1.162964474}},
      {{-1.5387527308, -1.0013570446, -0.6560591054, -0.3757646848, -0.1226677523, 0.1226677523,
        0.3757646848, 0.6560591054, 1.0013570446, 1.5387527308}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.e.size());
    std::vector<float> e(n, 99.0f);
    int ifault = -1;
    STNSCR(n, e.data(), ifault);
    ASSERT_EQ(ifault, 0);
    // The rectangle rule in steps of 0.05 with single-precision log
    // factorials: good to about 1e-5.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(e[i], c.e[i], 2e-5) << n << " " << i;
    // Scores mirror about zero; the middle one of an odd n is +0.05 A, about 0.
    for (int i = 0; i < n / 2; ++i) EXPECT_EQ(e[i], -e[n - 1 - i]);
    if (n % 2 == 1) {
      EXPECT_NEAR(e[n / 2], 0.0f, 1e-7f);
    }
  }
  std::vector<float> e(1, 5.0f);
  int ifault = -1;
  STNSCR(1, e.data(), ifault);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(e[0], 5.0f);
}

TEST(STHSCR, HalfNormalScoresMatchIntegration) {
  const std::vector<std::vector<double>> cases = {
      {0.4673899545, 1.1283791671},
      {0.1834412342, 0.3769488040, 0.5890266471, 0.8348736213, 1.1490207470, 1.6539963113}};
  for (const auto& ref : cases) {
    const int n = static_cast<int>(ref.size());
    std::vector<float> e(n);
    int ifault = -1;
    STHSCR(n, e.data(), ifault);
    ASSERT_EQ(ifault, 0);
    // The rule stops at x = 5 and steps by 0.01: about 1e-4 at the top.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(e[i], ref[i], 2e-4) << n << " " << i;
  }
  // Mean of the two scores of n = 2 is the half-normal mean sqrt(2/pi).
  std::vector<float> e(2);
  int ifault = -1;
  STHSCR(2, e.data(), ifault);
  EXPECT_NEAR((e[0] + e[1]) / 2.0, std::sqrt(2.0 / M_PI), 2e-4);
  STHSCR(0, e.data(), ifault);
  EXPECT_EQ(ifault, 1);
}

TEST(STMEDN, MedianAndInterval) {
  struct Case {
    std::vector<float> x;
    float med, lo, hi;
  };
  const std::vector<Case> cases = {
      // n = 9: c = 5, b = 3: positions 2 and 8.
      {{9, 1, 8, 2, 7, 3, 6, 4, 5}, 5, 2, 8},
      // n = 5: no interval.
      {{5, 4, 3, 2, 1}, 3, 0, 0},
      // n = 6: c = 3.5, b = 2.449: positions 1 and 6.
      {{6, 5, 4, 3, 2, 1}, 3.5f, 1, 6},
      // n = 16: c = 8.5, b = 4: positions 4 and 13 (mirror images).
      {{16, 1, 15, 2, 14, 3, 13, 4, 12, 5, 11, 6, 10, 7, 9, 8}, 8.5f, 4, 13},
      {{2, 1}, 1.5f, 0, 0},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x.size());
    std::vector<float> work(n);
    float med = -1, lo = -1, hi = -1;
    int ifault = -1;
    STMEDN(n, c.x.data(), med, lo, hi, work.data(), ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_EQ(med, c.med) << n;
    EXPECT_EQ(lo, c.lo) << n;
    EXPECT_EQ(hi, c.hi) << n;
    EXPECT_TRUE(std::is_sorted(work.begin(), work.end()));
  }
  float med = -1, lo = -1, hi = -1, w = 0;
  int ifault = -1;
  const float one = 3.0f;
  STMEDN(1, &one, med, lo, hi, &w, ifault);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(med, 0.0f);
}

TEST(STWMEA, InverseVarianceWeights) {
  const std::vector<float> x = {10, 12, 11, 50};
  const std::vector<float> se = {1, 2, 0.5f, 0};  // the last value is not used
  float xbar = 0, sebar = 0;
  int nused = -1, ifault = -1;
  STWMEA(4, x.data(), se.data(), xbar, sebar, nused, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(nused, 3);
  const double sw = 1 + 0.25 + 4;
  EXPECT_NEAR(xbar, (10 + 12 * 0.25 + 11 * 4) / sw, 1e-5);
  EXPECT_NEAR(sebar, std::sqrt(1 / sw), 1e-6);
  for (int n : {4, 0, -2}) {
    const std::vector<float> bad = {0, -1, 0, -3};
    xbar = sebar = 7;
    STWMEA(n, x.data(), bad.data(), xbar, sebar, nused, ifault);
    EXPECT_EQ(ifault, 1);
    EXPECT_EQ(nused, 0);
    EXPECT_EQ(xbar, 0.0f);
    EXPECT_EQ(sebar, 0.0f);
  }
}

}  // namespace
}  // namespace dorva
