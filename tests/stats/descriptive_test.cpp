// Mean and standard deviation, the nine-value summary, quartiles and the
// symmetric order statistics. Reference values computed with R (see
// tests/data/stats/reference_values.R).
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Outputs are filled with this before a call, so a zero the routine wrote can be told from a place
// it never touched.
constexpr float kSentinel = -12345.0f;

TEST(STMSD, MeanDeviationAndStandardError) {
  // The values sum to 40, so the mean is 5. The squared deviations sum to 32, and dividing by n -
  // 1 = 7 gives the variance. The standard error is that deviation over sqrt(8).
  const std::vector<float> x = {2, 4, 4, 4, 5, 5, 7, 9};
  float m = kSentinel, sd = kSentinel, se = kSentinel;
  int ifault = -1;
  STMSD(8, x.data(), m, sd, se, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_FLOAT_EQ(m, 5.0f);
  EXPECT_FLOAT_EQ(sd, std::sqrt(32.0f / 7.0f));
  EXPECT_FLOAT_EQ(se, 0.755928946f);
}

TEST(STMSD, FewerThanTwoValuesGiveFaultOneAndZeros) {
  for (int n : {1, 0, -3}) {
    // One element backs n = 1 only; the counts 0 and -3 leave nothing that may be read.
    const float x[] = {42.0f};
    float m = kSentinel, sd = kSentinel, se = kSentinel;
    int ifault = -1;
    STMSD(n, x, m, sd, se, ifault);
    EXPECT_EQ(ifault, 1);
    EXPECT_EQ(m, 0.0f);
    EXPECT_EQ(sd, 0.0f);
    EXPECT_EQ(se, 0.0f);
  }
}

TEST(STMSD, LargeOffsetDoesNotSwampTheDeviation) {
  // 1e5 + {0.25, 0.5, 0.75, ...}: a one-pass sum of squares in single
  // precision would lose the spread entirely.
  std::vector<float> x;
  // i % 4 runs through 1, 2, 3, 0, so each offset 0.25, 0.5, 0.75 and 0 occurs 250 times and their
  // mean is 0.375. Floats near 1e5 are 1/128 apart, so the inputs and the mean are exact.
  for (int i = 1; i <= 1000; ++i) x.push_back(100000.0f + 0.25f * (i % 4));
  float m = 0, sd = 0, se = 0;
  int ifault = -1;
  STMSD(1000, x.data(), m, sd, se, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_FLOAT_EQ(m, 100000.375f);
  // Deviations -0.375, -0.125, 0.125, 0.375 in equal numbers.
  EXPECT_NEAR(sd, std::sqrt(250.0 * (2 * 0.140625 + 2 * 0.015625) / 999.0), 1e-6);
}

TEST(STMOMS, NineValueSummaryAgainstReference) {
  struct Case {
    std::vector<float> x;
    // Order: mean, standard deviation, standard error, minimum, maximum, skewness, its standard
    // error, kurtosis, its standard error. Both moments divide by n but use the n - 1 deviation:
    // in the first case the cubes sum to 42, and 42 / 8 / 2.13809^3 = 0.53713.
    float expected[9];
  };
  const std::vector<Case> cases = {
      {{2, 4, 4, 4, 5, 5, 7, 9},
       {5, 2.13808994f, 0.755928946f, 2, 9, 0.537132457f, 0, 2.12939453f, 0}},
      {{0.5f, 1.5f, 1.25f, 3.0f, 0.75f, 9.5f, 2.0f, 0.25f, 4.5f, 1.0f, 17.0f, 0.5f},
       {3.47916667f, 4.98344798f, 1.43859752f, 0.25f, 17, 1.71484644f, 0, 4.74791311f, 0}},
  };
  for (const Case& c : cases) {
    float s[9];
    std::fill_n(s, 9, kSentinel);
    int ifault = -1;
    STMOMS(static_cast<int>(c.x.size()), c.x.data(), s, ifault);
    EXPECT_EQ(ifault, 0);
    for (int k = 0; k < 9; ++k) {
      // The tolerance is relative above 1 and absolute below, so expected zeros still have room:
      // 2e-6 for 0, but 3.4e-5 for 17.
      EXPECT_NEAR(s[k], c.expected[k], 2e-6 * std::max(1.0f, std::fabs(c.expected[k])))
          << "value " << k + 1;
    }
  }
}

TEST(STMOMS, StandardErrorsOfShapeOnlyAboveTheirThresholds) {
  // x = 1..n: mean (n + 1)/2, standard deviation sqrt(n(n + 1)/12),
  // skewness 0; the fourth moment is summed here directly.
  for (int n : {150, 151, 1000, 1001}) {
    std::vector<float> x(n);
    std::iota(x.begin(), x.end(), 1.0f);
    const double mean = (n + 1) / 2.0;
    double s2 = 0, s4 = 0;
    for (int i = 1; i <= n; ++i) {
      s2 += (i - mean) * (i - mean);
      s4 += std::pow(i - mean, 4);
    }
    const double sd = std::sqrt(s2 / (n - 1));
    float s[9];
    int ifault = -1;
    STMOMS(n, x.data(), s, ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_FLOAT_EQ(s[0], static_cast<float>(mean));
    EXPECT_FLOAT_EQ(s[1], static_cast<float>(std::sqrt(n * (n + 1) / 12.0)));
    EXPECT_FLOAT_EQ(s[3], 1.0f);
    EXPECT_FLOAT_EQ(s[4], static_cast<float>(n));
    EXPECT_NEAR(s[5], 0.0f, 1e-6);
    // The moment divides by n and the deviation by n - 1, so for n = 150 the result is about
    // 1.776, a little under the 1.8 of a continuous uniform distribution.
    EXPECT_NEAR(s[7], s4 / (n * sd * sd * sd * sd), 1e-6);
    EXPECT_EQ(s[6], n > 150 ? static_cast<float>(std::sqrt(6.0 / n)) : 0.0f) << n;
    // Compared with s[6] of the same call: n = 1000 has a nonzero s[6] but must still give zero
    // here.
    EXPECT_EQ(s[8], n > 1000 ? 2.0f * s[6] : 0.0f) << n;
  }
}

TEST(STMOMS, FaultsLeaveAllNineZero) {
  struct Case {
    std::vector<float> x;
    int fault;
  };
  // A single value is fault 1. A constant sample is fault 2, since its zero deviation cannot
  // divide the higher moments.
  const std::vector<Case> cases = {
      {{3.5f}, 1},
      {{7, 7, 7, 7, 7}, 2},
      {{1e4f, 1e4f, 1e4f}, 2},
  };
  for (const Case& c : cases) {
    float s[9];
    std::fill_n(s, 9, kSentinel);
    int ifault = -1;
    STMOMS(static_cast<int>(c.x.size()), c.x.data(), s, ifault);
    EXPECT_EQ(ifault, c.fault);
    for (float v : s) EXPECT_EQ(v, 0.0f);
  }
}

TEST(STQUAR, MedianAndQuartilesForEveryRemainderOfNByFour) {
  struct Case {
    std::vector<float> x;
    float med, lq, uq;
  };
  const std::vector<float> skew = {0.5f, 1.5f, 1.25f, 3.0f, 0.75f, 9.5f,
                                   2.0f, 0.25f, 4.5f, 1.0f, 17.0f, 0.5f};
  auto first = [&skew](int n) { return std::vector<float>(skew.begin(), skew.begin() + n); };
  // The quartiles lie at places (n + 1)/4 and 3(n + 1)/4 of the sorted sample, with linear
  // interpolation. For first(4), sorted as 0.5, 1.25, 1.5, 3, place 1.25 gives 0.5 + 0.25 * 0.75 =
  // 0.6875 and place 3.75 gives 1.5 + 0.75 * 1.5 = 2.625.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5, 6, 7}, 4, 2, 6},
      {{8, 7, 6, 5, 4, 3, 2, 1}, 4.5f, 2.25f, 6.75f},
      {{9, 1, 8, 2, 7, 3, 6, 4, 5}, 5, 2.5f, 7.5f},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5.5f, 2.75f, 8.25f},
      // Smallest samples of each remainder and an unsorted skewed sample.
      {first(3), 1.25f, 0.5f, 1.5f},
      {first(4), 1.375f, 0.6875f, 2.625f},
      {first(5), 1.25f, 0.625f, 2.25f},
      {first(6), 1.375f, 0.6875f, 4.625f},
      {skew, 1.375f, 0.5625f, 4.125f},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x.size());
    // The sorting belongs in the work array; the caller's sample must keep its order.
    const std::vector<float> before = c.x;
    std::vector<float> work(n, kSentinel);
    float mean = 0, sd = 0, med = 0, lq = 0, uq = 0;
    int ifault = -1;
    STQUAR(n, c.x.data(), mean, sd, med, lq, uq, work.data(), ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_FLOAT_EQ(med, c.med) << "n = " << n;
    EXPECT_FLOAT_EQ(lq, c.lq) << "n = " << n;
    EXPECT_FLOAT_EQ(uq, c.uq) << "n = " << n;
    EXPECT_EQ(c.x, before);
    EXPECT_TRUE(std::is_sorted(work.begin(), work.end()));
    float m2 = 0, sd2 = 0, se2 = 0;
    int f2 = 0;
    STMSD(n, c.x.data(), m2, sd2, se2, f2);
    // Exact equality: STQUAR has to return the very floats STMSD gives for the same sample.
    EXPECT_EQ(mean, m2);
    EXPECT_EQ(sd, sd2);
  }
}

TEST(STQUAR, TwoValuesGiveFaultOneAndZeros) {
  // With n = 2 the lower quartile's place would be 0.75, before the first value.
  const float x[] = {1, 2};
  float work[2] = {kSentinel, kSentinel};
  float mean = kSentinel, sd = kSentinel, med = kSentinel, lq = kSentinel, uq = kSentinel;
  int ifault = -1;
  STQUAR(2, x, mean, sd, med, lq, uq, work, ifault);
  EXPECT_EQ(ifault, 1);
  for (float v : {mean, sd, med, lq, uq}) EXPECT_EQ(v, 0.0f);
}

TEST(STPCTL, SymmetricOrderStatistics) {
  std::vector<float> x(20);
  // Once sorted, each value equals its rank, so the expected results below read as ranks.
  for (int i = 0; i < 20; ++i) x[i] = static_cast<float>(20 - i);  // 20..1
  struct Case {
    int n, ipct;
    float lo, hi;
  };
  // With k = n * ipct / 100 cut to an integer, lo has rank max(k, 1) and hi has rank n - k. So 4
  // percent of 20 is 0.8, k = 0, and gives ranks 1 and 20.
  const std::vector<Case> cases = {
      {20, 5, 1, 19},   // k = 1: the second from the top, not the top
      {20, 4, 1, 20},   // k = 0: minimum and maximum
      {20, 10, 2, 18},  // k = 2
      {20, 50, 10, 10},
      {20, 0, 1, 20},
      // Percentages outside 0..50 stay inside the array.
      {20, -5, 1, 20},
      {20, 75, 10, 10},
      {20, 100, 10, 10},
      {20, 250, 10, 10},
      {1, 10, 20, 20},  // x(1) = 20
      {1, 100, 20, 20},
  };
  for (const Case& c : cases) {
    std::vector<float> work(c.n, kSentinel);
    float lo = kSentinel, hi = kSentinel;
    STPCTL(c.n, x.data(), work.data(), lo, hi, c.ipct);
    EXPECT_EQ(lo, c.lo) << "n " << c.n << " pct " << c.ipct;
    EXPECT_EQ(hi, c.hi) << "n " << c.n << " pct " << c.ipct;
    EXPECT_TRUE(std::is_sorted(work.begin(), work.end()));
  }
  float lo = kSentinel, hi = kSentinel;
  // An empty sample needs no work array, and both results become zero.
  STPCTL(0, x.data(), nullptr, lo, hi, 5);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 0.0f);
}

}  // namespace
}  // namespace dorva
