// Contingency tables, the 2 x 2 table in both branches, chi-square goodness
// of fit and the Kolmogorov-Smirnov test, against R's chisq.test, dhyper and
// ks.test (tests/data/stats/reference_values_analyses.R).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Rows of a table stored column by column with leading dimension ld.
std::vector<int> table_of(const std::vector<std::vector<int>>& rows, int ld) {
  // The width is taken from the first row, so the rows must have equal length, and ld must not be
  // less than the number of rows.
  const int c = static_cast<int>(rows[0].size());
  // Unused rows are filled with -1000. A routine that steps through the table with the wrong
  // stride then meets a negative count instead of a believable one. With ld = 4, the cell in row 2
  // and column 3 is at 1 + 4 * 2 = 9.
  std::vector<int> t(ld * c, -1000);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (int j = 0; j < c; ++j) t[i + ld * j] = rows[i][j];
  }
  return t;
}

TEST(STCTAB, ChiSquareOfTablesMatchesReference) {
  struct Case {
    std::vector<std::vector<int>> rows;
    double chisq;
    int idf;
    double prob;
  };
  // The degrees of freedom are (r - 1)(c - 1): 4 for the 3 x 3 table and 2 for the 2 x 3 table.
  const std::vector<Case> cases = {
      {{{20, 15, 30}, {25, 35, 10}, {12, 18, 22}}, 20.48852357, 4, 3.998568894e-04},
      {{{14, 22, 9}, {31, 18, 27}}, 8.43363710201, 2, 0.01474548196},
  };
  for (const Case& c : cases) {
    const int r = static_cast<int>(c.rows.size()), cols = static_cast<int>(c.rows[0].size());
    // The leading dimension 4 is larger than either row count, so each column ends in filler that
    // must be skipped.
    const auto t = table_of(c.rows, 4);
    float chisq = -1, prob = -1;
    int idf = -1, ifault = -1;
    std::vector<float> rowt(r), colt(cols);
    STCTAB(r, cols, t.data(), 4, chisq, idf, prob, rowt.data(), colt.data(), ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_NEAR(chisq, c.chisq, 1e-4);
    EXPECT_EQ(idf, c.idf);
    EXPECT_NEAR(prob, c.prob, 1e-6);
    // The first row total is 20 + 15 + 30 = 65 or 14 + 22 + 9 = 45. The sum names three columns,
    // so a case with fewer would read past its row.
    EXPECT_EQ(rowt[0], static_cast<float>(c.rows[0][0] + c.rows[0][1] + c.rows[0][2]));
  }
}

TEST(STCTAB, Faults) {
  struct Case {
    int r, c, ldt;
    std::vector<std::vector<int>> rows;
    int fault;
  };
  const std::vector<Case> cases = {
      {1, 3, 4, {{1, 2, 3}}, 1},
      {3, 1, 4, {{1}, {2}, {3}}, 2},
      {2, 2, 4, {{10, 10}, {10, 10}}, 3},
      {3, 3, 2, {{10, 10, 10}, {10, 10, 10}, {10, 10, 10}}, 4},
      {2, 3, 4, {{10, 10, 10}, {10, -1, 10}}, 5},
      {2, 3, 4, {{0, 0, 0}, {0, 0, 0}}, 6},
      // Expected frequency of cell (1,1) is 4 * 1 / 5 = 0.8.
      {2, 3, 4, {{1, 0, 0}, {1, 1, 2}}, 6},
      // Expected 2.x in two of six cells: 5 * 2 >= 6.
      {2, 3, 4, {{3, 3, 3}, {30, 30, 30}}, 6},
  };
  for (const Case& c : cases) {
    // The table is laid out with leading dimension 4 whatever c.ldt says. The case with ldt = 2
    // therefore tests only the check that three rows do not fit.
    const auto t = table_of(c.rows, 4);
    float chisq = -1, prob = -1;
    int idf = -1, ifault = -1;
    std::vector<float> rowt(3, -5), colt(3, -5);
    STCTAB(c.r, c.c, t.data(), c.ldt, chisq, idf, prob, rowt.data(), colt.data(), ifault);
    EXPECT_EQ(ifault, c.fault) << c.fault;
    EXPECT_EQ(chisq, 0.0f);
    EXPECT_EQ(idf, 0);
    EXPECT_EQ(prob, 999.0f);
    // Both arrays were filled with -5, so the 0 in colt[2] shows that the totals are cleared
    // before the summation. The negative count in cell (2,2) is not added: rowt[1] stays 10 and
    // does not become 9.
    if (c.fault == 5) {
      // Partial sums up to the negative count, column by column: column 1,
      // then cell (1,2).
      EXPECT_EQ(rowt[0], 20.0f);
      EXPECT_EQ(rowt[1], 10.0f);
      EXPECT_EQ(colt[0], 20.0f);
      EXPECT_EQ(colt[1], 10.0f);
      EXPECT_EQ(colt[2], 0.0f);
    }
  }
}

TEST(ST2X2, ChiSquareBranchWithAndWithoutCorrection) {
  const auto t = table_of({{30, 12}, {9, 25}}, 2);  // n = 76 > 40
  struct Case {
    int icorr;
    double chisq, prob;
  };
  // Here ad - bc = 30 * 25 - 12 * 9 = 642 and the margins are 42, 34, 39 and 37, so chi-square is
  // 76 * 642^2 / 2060604 = 15.2016. The correction takes n / 2 = 38 off the difference, and 604
  // gives 13.4553. The case -1 shows that a nonzero icorr of either sign switches it on.
  for (const Case& c : std::vector<Case>{{0, 15.20159332, 9.662186224e-05},
                                         {1, 13.45528593, 2.443168582e-04},
                                         {-1, 13.45528593, 2.443168582e-04}}) {
    float chisq = 0;
    // The exact branch serves tables of up to 40 counts, whose smallest margin is at most 20. The
    // possible cell counts 0 to 20 then need 21 entries. In the chi-square branch the first entry
    // alone carries a probability.
    std::vector<float> prob(21);
    int ifault = -1;
    ST2X2(t.data(), 2, c.icorr, chisq, prob.data(), ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_NEAR(chisq, c.chisq, 1e-4);
    // The chi-square function's series for one degree: within 5e-7.
    EXPECT_NEAR(prob[0], c.prob, 5e-7);
    EXPECT_EQ(prob[1], 999.0f);
  }
}

TEST(ST2X2, LargeCountsAreMultipliedWide) {
  // Margins of 80000: the margin products and ad - bc are beyond 32 bits.
  const auto t = table_of({{60000, 20000}, {20000, 60000}}, 2);
  float chisq = 0;
  std::vector<float> prob(21);
  int ifault = -1;
  ST2X2(t.data(), 2, 0, chisq, prob.data(), ifault);
  ASSERT_EQ(ifault, 0);
  // n (ad - bc)^2 / (r1 r2 c1 c2) = 160000 (3.2e9)^2 / 80000^4.
  EXPECT_NEAR(chisq, 40000.0f, 0.05f);
  EXPECT_EQ(prob[0], 0.0f);
  // The correction of n / 2 = 80000 lowers the statistic from 40000 to about 39998, so a tolerance
  // of 0.05 is narrow enough to tell the two results apart.
  ST2X2(t.data(), 2, 1, chisq, prob.data(), ifault);
  EXPECT_NEAR(chisq, 160000.0 * std::pow(3.2e9 - 80000.0, 2) / std::pow(80000.0, 4), 0.05);
}

TEST(ST2X2, ExactProbabilitiesMatchTheHypergeometric) {
  struct Case {
    std::vector<std::vector<int>> rows;
    std::vector<double> dhyper;
  };
  // Entry x is the probability that a cell count is x with the margins held fixed, for x from 0 to
  // the smallest margin. In the third table the smallest margin is 3, which gives four entries,
  // and the first is C(14,7) / C(17,7) = 3432 / 19448 = 0.17647.
  const std::vector<Case> cases = {
      // a = d = 5, b = c = 0: PROB(1) = PROB(6) = 1/252.
      {{{5, 0}, {0, 5}},
       {0.003968253968, 0.099206349206, 0.396825396825, 0.396825396825, 0.099206349206,
        0.003968253968}},
      // n = 20, margins 10, 10, 11, 9: m = 9, M = 10.
      {{{3, 7}, {8, 2}},
       {5.953798523e-05, 2.679209336e-03, 3.215051203e-02, 1.500357228e-01, 3.150750179e-01,
        3.150750179e-01, 1.500357228e-01, 3.215051203e-02, 2.679209336e-03, 5.953798523e-05}},
      // n = 17, margins 7, 10, 3, 14: m = 3, M = 7.
      {{{2, 5}, {1, 9}}, {0.17647058824, 0.46323529412, 0.30882352941, 0.05147058824}},
  };
  for (const Case& c : cases) {
    const auto t = table_of(c.rows, 3);
    float chisq = 0;
    std::vector<float> prob(21);
    int ifault = -1;
    ST2X2(t.data(), 3, 1, chisq, prob.data(), ifault);
    ASSERT_EQ(ifault, 0);
    // The exact branch returns -1, which no chi-square can be, so a caller can tell from it that
    // prob holds a distribution. The correction flag passed here does not change that.
    EXPECT_EQ(chisq, -1.0f);
    const std::size_t m = c.dhyper.size();
    // Sums of single-precision log factorials: a relative error of about 1e-5.
    for (std::size_t x = 0; x < m; ++x) EXPECT_NEAR(prob[x], c.dhyper[x], 3e-5 * c.dhyper[x]) << x;
    // The entries beyond the smallest margin are set to 999, so the end of the distribution can be
    // found without knowing the margin.
    for (std::size_t x = m; x < 21; ++x) EXPECT_EQ(prob[x], 999.0f);
  }
}

TEST(ST2X2, BranchChoiceAndFaults) {
  // n = 41 with small cells still takes the chi-square branch.
  const auto t41 = table_of({{1, 20}, {2, 18}}, 2);
  float chisq = 0;
  std::vector<float> prob(21);
  int ifault = -1;
  ST2X2(t41.data(), 2, 0, chisq, prob.data(), ifault);
  EXPECT_EQ(ifault, 0);
  // A value of 0 or more proves the chi-square branch was taken, since the exact branch and the
  // faults return -1.
  EXPECT_GE(chisq, 0.0f);
  struct Case {
    std::vector<std::vector<int>> rows;
    int ldt, fault;
  };
  // Fault 1 is a leading dimension below 2 and fault 2 a negative count. Fault 3 covers both a
  // table with too few counts, here 4 in total, and a row or column that sums to zero.
  for (const Case& c : std::vector<Case>{{{{1, 2}, {3, 4}}, 1, 1},
                                         {{{1, -2}, {3, 4}}, 2, 2},
                                         {{{1, 1}, {1, 1}}, 2, 3},
                                         {{{5, 5}, {0, 0}}, 2, 3},
                                         {{{0, 5}, {0, 5}}, 2, 3}}) {
    const auto t = table_of(c.rows, 2);
    // prob still holds the results of the previous call, so the comparison with 999 also shows
    // that a fault rewrites the whole array.
    ST2X2(t.data(), c.ldt, 0, chisq, prob.data(), ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(chisq, -1.0f);
    EXPECT_EQ(prob, std::vector<float>(21, 999.0f));
  }
}

// set.seed(4); round(rnorm(40, 10, 2), 3)
const std::vector<float> kNormal = {
    10.434f, 8.915f,  11.782f, 11.192f, 13.271f, 11.379f, 7.438f,  9.574f,  13.793f, 13.554f,
    11.133f, 10.031f, 10.766f, 9.910f,  10.069f, 10.338f, 12.330f, 9.912f,  9.799f,  9.433f,
    13.082f, 10.330f, 12.615f, 12.577f, 11.186f, 9.434f,  12.512f, 11.820f, 8.144f,  12.480f,
    10.307f, 12.104f, 8.492f,  7.036f,  11.722f, 9.191f,  9.545f,  11.868f, 9.068f,  8.725f};
// round(runif(50), 4)
const std::vector<float> kUniform = {
    0.9105f, 0.7092f, 0.5720f, 0.9170f, 0.9019f, 0.0586f, 0.0457f, 0.9888f, 0.2058f, 0.9291f,
    0.1943f, 0.1268f, 0.5394f, 0.2723f, 0.3536f, 0.0841f, 0.7654f, 0.4445f, 0.0361f, 0.7013f,
    0.2534f, 0.6296f, 0.2664f, 0.5324f, 0.4683f, 0.5744f, 0.6684f, 0.2121f, 0.9756f, 0.8094f,
    0.2753f, 0.3991f, 0.2903f, 0.4930f, 0.7568f, 0.5107f, 0.4381f, 0.7909f, 0.9113f, 0.0711f,
    0.1426f, 0.3931f, 0.8564f, 0.2643f, 0.0946f, 0.7243f, 0.9805f, 0.2006f, 0.5523f, 0.3455f};

TEST(STGOFC, EquiprobableClassesMatchReference) {
  struct Case {
    const std::vector<float>* x;
    int idist;
    float a, b;
    double chisq;
    int idf;
    double prob;
  };
  const std::vector<Case> cases = {
      // 50 values: 10 classes of width 0.1; chisq.test of the counts.
      {&kUniform, 1, 0.0f, 1.0f, 10.4, 9, 0.3190835021},
      // 40 values: 5 classes at 10 + 2 z; no parameter estimated.
      {&kNormal, 2, 10.0f, 2.0f, 10.0, 4, 0.04042768199},
      // Both estimated: 2 degrees of freedom.
      {&kNormal, 5, 0.0f, 0.0f, 1.75, 2, 0.4168620197},
  };
  for (const Case& c : cases) {
    // The routine writes estimated parameters back through a and b, so the constants of the case
    // are copied first.
    float a = c.a, b = c.b, chisq = -1, prob = -1;
    int idf = -1, ifault = -1;
    STGOFC(static_cast<int>(c.x->size()), c.x->data(), c.idist, a, b, chisq, idf, prob, ifault);
    ASSERT_EQ(ifault, 0) << c.idist;
    EXPECT_NEAR(chisq, c.chisq, 1e-4) << c.idist;
    EXPECT_EQ(idf, c.idf);
    // The chi-square function's odd-degree series is an approximation.
    EXPECT_NEAR(prob, c.prob, 2e-4) << c.idist;
  }
  float a = 0, b = 0, chisq, prob;
  int idf, ifault;
  STGOFC(40, kNormal.data(), 5, a, b, chisq, idf, prob, ifault);
  // With idist = 5 the mean and standard deviation are both returned as estimated from the sample.
  // The Kolmogorov-Smirnov test below expects the same standard deviation, with divisor n - 1,
  // from the same data.
  EXPECT_NEAR(a, 10.682275, 1e-4);
  EXPECT_NEAR(b, 1.68648862931, 1e-5);
}

TEST(STGOFC, DegreesOfFreedomFollowTheParametersEstimated) {
  // n = 30: k = 5; k - 1 - (idist - 1)/2.
  std::vector<float> x(30);
  // The values run from 0.01 to about 0.977, inside the limits 0 and 1 that the uniform case
  // needs.
  for (int i = 0; i < 30; ++i) x[i] = 0.01f + static_cast<float>(i) / 30.0f;
  // The division in (idist - 1)/2 is an integer one: it takes off 0 for idist 1 and 2, 1 for 3 and
  // 4, and 2 for 5. With k = 5 that leaves 4, 4, 3, 3 and 2.
  const int expected[5] = {4, 4, 3, 3, 2};
  for (int idist = 1; idist <= 5; ++idist) {
    float a = idist == 1 ? 0.0f : 0.5f, b = idist == 1 ? 1.0f : 0.3f, chisq, prob;
    int idf = -1, ifault = -1;
    STGOFC(30, x.data(), idist, a, b, chisq, idf, prob, ifault);
    EXPECT_EQ(ifault, 0) << idist;
    EXPECT_EQ(idf, expected[idist - 1]) << idist;
  }
}

TEST(STGOFC, AValueOnALimitGoesToTheClassAbove) {
  // n = 10: two classes split at 0.5 (uniform) or at the mean (normal).
  std::vector<float> x(10, 0.2f);
  for (int i = 5; i < 10; ++i) x[i] = 0.5f;
  for (int idist : {1, 2}) {
    // The limit between the two classes is 0.5 in both cases: the middle of 0 to 1, or the mean
    // 0.5 of the normal. Each class expects 5 values. If those equal to 0.5 fell below the limit,
    // the counts 10 and 0 would give 25/5 + 25/5 = 10 instead of 0.
    float a = idist == 1 ? 0.0f : 0.5f, b = idist == 1 ? 1.0f : 1.0f, chisq = -1, prob;
    int idf, ifault = -1;
    STGOFC(10, x.data(), idist, a, b, chisq, idf, prob, ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_EQ(idf, 1);
    EXPECT_FLOAT_EQ(chisq, 0.0f) << idist;  // 5 and 5, not 10 and 0
    EXPECT_NEAR(prob, 1.0f, 1e-6f);
  }
}

TEST(STGOFC, Faults) {
  std::vector<float> x(15, 0.5f);
  struct Case {
    int n, idist;
    float a, b, last;
    int fault;
  };
  // Fault 1 is an unknown idist, 2 too few values for a positive number of degrees of freedom, 3
  // an empty interval, 4 a value outside the interval and 5 a scale that is not positive. The case
  // with idist = 3 and b = -1 shows that the scale is still a given value there.
  const std::vector<Case> cases = {
      {12, 0, 0, 1, 0.5f, 1},  {12, 6, 0, 1, 0.5f, 1},
      {9, 1, 0, 1, 0.5f, 2},   // k = 1
      {12, 5, 0, 1, 0.5f, 2},  // k = 2, idf = -1
      {12, 1, 1, 1, 0.5f, 3},  {12, 1, 0, 1, 1.1f, 4},
      {12, 1, 0, 1, -0.1f, 4}, {12, 2, 0, 0, 0.5f, 5},
      {15, 3, 0, -1, 0.5f, 5},
  };
  for (const Case& c : cases) {
    // x is shared by the cases, so each sets the last value it uses. A case after an outlier at
    // the same n puts 0.5 back.
    x[c.n - 1] = c.last;
    float a = c.a, b = c.b, chisq = -1, prob = -1;
    int idf = -1, ifault = -1;
    STGOFC(c.n, x.data(), c.idist, a, b, chisq, idf, prob, ifault);
    EXPECT_EQ(ifault, c.fault) << c.idist << " " << c.n;
    EXPECT_EQ(chisq, 0.0f);
    EXPECT_EQ(prob, 999.0f);
    EXPECT_EQ(a, c.a);
  }
  // Within 1e-5 of the upper limit is accepted.
  x[14] = 0.5f;
  // The value is 5e-6 above the limit, half of what is allowed, and the spacing of floats near 1
  // is about 1.2e-7, so it does not round to 1.
  x[11] = 1.000005f;
  float a = 0, b = 1, chisq, prob;
  int idf, ifault;
  STGOFC(12, x.data(), 1, a, b, chisq, idf, prob, ifault);
  EXPECT_EQ(ifault, 0);
}

TEST(STKOLM, StatisticAndLimitingProbabilityMatchReference) {
  struct Case {
    const std::vector<float>* x;
    int idist;
    float a, b;
    double d, prob;
  };
  // For the normal sample K = 0.18840 * sqrt(40) = 1.1915, and the limiting tail 2 (exp(-2 K^2) -
  // exp(-8 K^2)) is 0.11690. For the uniform sample K = 0.0697 * sqrt(50) = 0.493, which is in the
  // lower part of the distribution.
  const std::vector<Case> cases = {
      {&kNormal, 2, 10.0f, 2.0f, 0.1883967908, 0.1168901516},
      {&kUniform, 1, 0.0f, 1.0f, 0.0697, 0.968332712},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x->size());
    float a = c.a, b = c.b, d = -1, prob = -1;
    // The sample is passed as const, so the ordering is done in work, which needs room for n
    // values.
    std::vector<float> work(n);
    int ifault = -1;
    STKOLM(n, c.x->data(), c.idist, a, b, d, prob, work.data(), ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_NEAR(d, c.d, 2e-6);
    // Two terms of the limiting series: within 1e-4 of the full series.
    EXPECT_NEAR(prob, c.prob, 1e-4);
    EXPECT_TRUE(std::is_sorted(work.begin(), work.end()));
  }
  // Both parameters estimated (the standard deviation with divisor n - 1).
  float a = 0, b = 0, d = -1, prob = -1;
  std::vector<float> work(40);
  int ifault = -1;
  STKOLM(40, kNormal.data(), 5, a, b, d, prob, work.data(), ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_NEAR(d, 0.08351850623, 2e-6);
  EXPECT_NEAR(b, 1.68648862931, 1e-5);
  // n = 20: the statistic only.
  a = 10;
  // The previous call left its estimates in a and b, so both have to be set again before they
  // serve as given parameters.
  b = 2;
  STKOLM(20, kNormal.data(), 2, a, b, d, prob, work.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_GT(d, 0.0f);
  EXPECT_EQ(prob, 999.0f);
}

TEST(STKOLM, LimitingDistributionPieces) {
  // D chosen so that K = D sqrt(n) falls in each piece (n = 100).
  std::vector<float> x(100);
  // The values sit in the middle of the steps of the empirical distribution, 0.005 from the level
  // on either side. This makes D = 0.005, the smallest it can be for 100 values.
  for (int i = 0; i < 100; ++i) x[i] = (static_cast<float>(i) + 0.5f) / 100.0f;
  float a = 0, b = 1, d, prob;
  std::vector<float> work(100);
  int ifault;
  STKOLM(100, x.data(), 1, a, b, d, prob, work.data(), ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_NEAR(d, 0.005f, 1e-6f);
  EXPECT_EQ(prob, 1.0f);  // K = 0.05 <= 0.27
  a = -1;  // every value in the upper half: D = F(x(1)) = 0.5025, K = 5
  STKOLM(100, x.data(), 1, a, b, d, prob, work.data(), ifault);
  EXPECT_NEAR(d, 0.5025f, 1e-5f);
  // At K of about 5 the series itself would give roughly 2e-22, which a float can hold. The exact
  // 0 shows that the last piece is a cut-off and not an evaluation.
  EXPECT_EQ(prob, 0.0f);
}

TEST(STKOLM, ZeroScaleAndSingleValueAreFaults) {
  const std::vector<float> same(40, 3.0f);
  std::vector<float> work(40, -1.0f);
  // These two choices estimate the scale from the sample, and forty equal values give a standard
  // deviation of 0. The given b = 1 does not help, because it is not used as the scale.
  for (int idist : {4, 5}) {
    float a = 3, b = 1, d = -1, prob = -1;
    int ifault = -1;
    STKOLM(40, same.data(), idist, a, b, d, prob, work.data(), ifault);
    EXPECT_EQ(ifault, 6) << idist;
    EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(prob, 999.0f);
    // The untouched filler in work shows that the fault is raised before the sample is copied and
    // sorted.
    EXPECT_EQ(work[0], -1.0f);
  }
  float a = 0, b = 0, d = -1, prob = -1;
  int ifault = -1;
  const float one = 2.5f;
  // With one value the divisor n - 1 is 0, so no standard deviation can be estimated; the routine
  // reports the same fault as for a zero scale.
  STKOLM(1, &one, 5, a, b, d, prob, work.data(), ifault);
  EXPECT_EQ(ifault, 6);
  EXPECT_EQ(d, 0.0f);
  // With a given scale one value is fine.
  a = 2.5f;
  b = 1.0f;
  STKOLM(1, &one, 2, a, b, d, prob, work.data(), ifault);
  EXPECT_EQ(ifault, 0);
  // The single value equals the mean, where the distribution function is 0.5. The empirical one
  // jumps from 0 to 1 there, so the distance is 0.5 on both sides.
  EXPECT_NEAR(d, 0.5f, 1e-6f);
  struct Case {
    int n, idist;
    float a, b;
    int fault;
  };
  // The faults run in order: unknown idist, no values, lower limit 2 above upper limit 1, the
  // value 3 outside 0 to 1, and a given scale of 0. Sizes and parameters are wrong one at a time,
  // so each case can reach only its own check.
  for (const Case& c : std::vector<Case>{{40, 0, 0, 1, 1}, {0, 2, 0, 1, 2}, {40, 1, 2, 1, 3},
                                         {40, 1, 0, 1, 4}, {40, 2, 0, 0, 5}}) {
    float aa = c.a, bb = c.b;
    STKOLM(c.n, same.data(), c.idist, aa, bb, d, prob, work.data(), ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(prob, 999.0f);
  }
}

}  // namespace
}  // namespace dorva
