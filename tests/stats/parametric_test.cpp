// Binomial distribution function, paired and two-sample t tests, the F test
// of two variances and the analyses of variance, against R's pbinom, t.test,
// var.test and anova(lm) (tests/data/stats/reference_values_analyses.R).
// The probabilities come from the library's own distribution functions;
// where those are series they agree with R to single precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

const std::vector<float> kA = {5.1f, 4.9f, 6.2f, 5.8f, 6.0f, 5.5f, 5.3f, 6.1f};
const std::vector<float> kB = {4.1f, 5.2f, 4.8f, 4.5f, 5.0f, 4.3f, 4.9f};
const std::vector<float> kW = {10.2f, 3.1f, 7.7f, 14.9f, 1.2f, 9.8f, 12.5f};

TEST(STBINP, ExactSumAndNormalApproximation) {
  struct Case {
    int n, k;
    float p;
    double prob;
    double tol;
  };
  const std::vector<Case> cases = {
      {10, 3, 0.3f, 0.6496107184, 1e-6},   // pbinom(3, 10, 0.3), exact branch
      {20, 5, 0.2f, 0.8042077855, 1e-6},   // npq = 3.2
      {10, 10, 0.5f, 1.0, 1e-6},           // npq = 2.5
      {100, 55, 0.5f, 0.8643339391, 1e-6}, // npq = 25: pnorm((55 - 50 + 0.5)/5)
  };
  for (const Case& c : cases) {
    float prob = 0;
    int ifault = -1;
    STBINP(c.n, c.k, c.p, prob, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(prob, c.prob, c.tol) << c.n << " " << c.k;
  }
  struct Fault {
    int n, k;
    float p;
    int fault;
  };
  for (const Fault& f : std::vector<Fault>{{1, 0, 0.5f, 1}, {10, -1, 0.5f, 2}, {10, 11, 0.5f, 2},
                                           {10, 3, 0.0f, 3}, {10, 3, 1.0f, 3}}) {
    float prob = 0;
    int ifault = -1;
    STBINP(f.n, f.k, f.p, prob, ifault);
    EXPECT_EQ(ifault, f.fault);
    EXPECT_EQ(prob, 999.0f);
  }
}

TEST(STPAIR, PairedTest) {
  const std::vector<float> x = {12.1f, 14.3f, 11.8f, 15.2f, 13.3f, 12.9f, 14.8f};
  const std::vector<float> y = {11.5f, 13.9f, 12.0f, 14.1f, 12.6f, 12.2f, 13.7f};
  float dbar, se, t, prob;
  int ifault = -1;
  STPAIR(7, x.data(), y.data(), dbar, se, t, prob, ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_NEAR(dbar, 0.6285714286, 1e-5);
  EXPECT_NEAR(se, 0.1686279163, 1e-5);
  EXPECT_NEAR(t, 3.7275644652, 2e-4);
  EXPECT_NEAR(prob, 0.9951176456, 1e-5);
  // All differences equal: the standard error is 0.
  const std::vector<float> z = {1, 2, 3, 4};
  const std::vector<float> z1 = {2, 3, 4, 5};
  STPAIR(4, z.data(), z1.data(), dbar, se, t, prob, ifault);
  EXPECT_EQ(ifault, 2);
  EXPECT_EQ(se, 0.0f);
  EXPECT_EQ(dbar, 0.0f);
  EXPECT_EQ(prob, 999.0f);
  STPAIR(1, z.data(), z1.data(), dbar, se, t, prob, ifault);
  EXPECT_EQ(ifault, 1);
}

TEST(STTTST, PooledWelchAndTheChoiceBetweenThem) {
  struct Case {
    const std::vector<float>* x2;
    int iopt;
    double t;
    int idf;
    double prob;  // pt(t, idf)
  };
  const std::vector<Case> cases = {
      // t.test(a, b, var.equal = TRUE)
      {&kB, -1, 4.0062361151, 13, 0.9992527847},
      // F test finds a and b alike: pooled.
      {&kB, 0, 4.0062361151, 13, 0.9992527847},
      // t.test(a, w): Welch, df 6.10 truncated to 6.
      {&kW, 1, -1.5417604997, 6, 0.08703456079},
      // F test finds a and w unequal: Welch.
      {&kW, 0, -1.5417604997, 6, 0.08703456079},
  };
  for (const Case& c : cases) {
    std::vector<float> res(6);
    int idf = -1, ifault = -1;
    STTTST(8, static_cast<int>(c.x2->size()), kA.data(), c.x2->data(), c.iopt, idf, res.data(),
           ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_EQ(idf, c.idf) << c.iopt;
    EXPECT_NEAR(res[0], 5.6125, 1e-5);
    EXPECT_NEAR(res[4], c.t, 1e-4) << c.iopt;
    EXPECT_NEAR(res[5], c.prob, 2e-5) << c.iopt;
    EXPECT_NEAR(res[2], std::sqrt(0.2355357143 / 8), 1e-6);
  }
}

TEST(STTTST, ZeroVarianceGoesToTheUnequalVarianceTest) {
  // x2 is constant: the preliminary F ratio would be infinite. The unequal
  // variance test is used; its degrees come from the first sample alone.
  const std::vector<float> c = {5, 5, 5, 5};
  for (int order = 0; order < 2; ++order) {
    std::vector<float> res(6);
    int idf = -1, ifault = -1;
    if (order == 0) {
      STTTST(8, 4, kA.data(), c.data(), 0, idf, res.data(), ifault);
    } else {
      STTTST(4, 8, c.data(), kA.data(), 0, idf, res.data(), ifault);
    }
    ASSERT_EQ(ifault, 0);
    EXPECT_EQ(idf, 7);
    const double t = (5.6125 - 5.0) / std::sqrt(0.2355357143 / 8);
    EXPECT_NEAR(std::fabs(res[4]), t, 1e-3);
    EXPECT_TRUE(std::isfinite(res[5]));
    EXPECT_GE(res[5], 0.0f);
    EXPECT_LE(res[5], 1.0f);
  }
}

TEST(STTTST, Faults) {
  const std::vector<float> c = {5, 5, 5};
  std::vector<float> res(6, -1.0f);
  int idf = -1, ifault = -1;
  STTTST(1, 3, c.data(), c.data(), 0, idf, res.data(), ifault);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(res, (std::vector<float>{0, 0, 0, 0, 0, 999}));
  EXPECT_EQ(idf, 0);
  // Both samples constant: fault 2, and the means and standard errors are
  // not stored either (every result keeps its preset).
  const std::vector<float> c2 = {7, 7, 7, 7};
  for (int iopt : {-1, 0, 1}) {
    std::fill(res.begin(), res.end(), -1.0f);
    idf = -1;
    STTTST(3, 4, c.data(), c2.data(), iopt, idf, res.data(), ifault);
    EXPECT_EQ(ifault, 2) << iopt;
    EXPECT_EQ(res, (std::vector<float>{0, 0, 0, 0, 0, 999})) << iopt;
    EXPECT_EQ(idf, 0) << iopt;
  }
}

TEST(STFVAR, RatioAndUpperTail) {
  struct Case {
    const std::vector<float>* x2;
    double f, prob;
  };
  for (const Case& c : std::vector<Case>{{&kW, 102.3401567, 1.848507096e-06},
                                         {&kB, 0.6712155673, 0.6783656116}}) {
    float v1, v2, f, prob;
    int ifault = -1;
    STFVAR(8, static_cast<int>(c.x2->size()), kA.data(), c.x2->data(), v1, v2, f, prob, ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_NEAR(v1, 0.2355357143, 1e-6);
    EXPECT_NEAR(f, c.f, 1e-5 * c.f);
    EXPECT_NEAR(prob, c.prob, 2e-5);
  }
  const std::vector<float> c = {1, 1, 1};
  float v1 = -1, v2 = -1, f = -1, prob = -1;
  int ifault = -1;
  STFVAR(8, 3, kA.data(), c.data(), v1, v2, f, prob, ifault);
  EXPECT_EQ(ifault, 2);
  EXPECT_EQ(v1, 0.0f);
  EXPECT_EQ(prob, 999.0f);
  STFVAR(8, 1, kA.data(), c.data(), v1, v2, f, prob, ifault);
  EXPECT_EQ(ifault, 1);
}

TEST(STAOV1, OneWayAnalysisMatchesReference) {
  const std::vector<float> x = {23, 25, 21, 27, 24, 30, 28, 33, 29, 22, 20, 19, 24, 23, 21};
  const std::vector<int> ni = {5, 4, 6};
  std::vector<float> gmean(3), gvar(3), res(10);
  int ifault = -1;
  STAOV1(15, 3, ni.data(), x.data(), gmean.data(), gvar.data(), res.data(), ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_NEAR(res[0], (225.0 - 77.0) / (15.0 * 2.0), 1e-5);
  EXPECT_NEAR(res[1], 369.0 / 15.0, 1e-5);
  EXPECT_NEAR(res[2], 176.1, 1e-3);
  EXPECT_NEAR(res[3], 88.05, 1e-3);
  EXPECT_NEAR(res[4], 51.5, 1e-3);
  EXPECT_NEAR(res[5], 4.291666667, 1e-5);
  EXPECT_NEAR(res[6], 227.6, 1e-3);
  EXPECT_NEAR(res[7], 227.6 / 14.0, 1e-4);
  EXPECT_NEAR(res[8], 20.516504854, 1e-4);
  EXPECT_NEAR(res[9], 0.000134217711, 2e-6);
  EXPECT_FLOAT_EQ(gmean[1], 30.0f);
  EXPECT_NEAR(gvar[0], 5.0, 1e-5);
}

TEST(STAOV1, Faults) {
  const std::vector<float> x = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    int n, k;
    std::vector<int> ni;
    int fault;
  };
  for (const Case& c : std::vector<Case>{{4, 2, {2, 2}, 1},
                                         {6, 3, {2, 1, 3}, 2},
                                         {8, 3, {2, 2, 2}, 3}}) {
    std::vector<float> gm(3, -1), gv(3, -1), res(10, -1);
    int ifault = -1;
    STAOV1(c.n, c.k, c.ni.data(), x.data(), gm.data(), gv.data(), res.data(), ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(res[9], 999.0f);
    EXPECT_EQ(res[0], 0.0f);
    EXPECT_EQ(gm[0], c.fault == 1 ? -1.0f : 0.0f);
  }
  // No spread within the groups: means and variances computed, results 0.
  const std::vector<float> flat = {1, 1, 2, 2, 3, 3};
  const std::vector<int> ni = {2, 2, 2};
  std::vector<float> gm(3), gv(3), res(10, -1);
  int ifault = -1;
  STAOV1(6, 3, ni.data(), flat.data(), gm.data(), gv.data(), res.data(), ifault);
  EXPECT_EQ(ifault, 4);
  EXPECT_EQ(gm, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(res[2], 0.0f);
  EXPECT_EQ(res[9], 999.0f);
}

TEST(STAOV2, TwoWayAnalysisMatchesReference) {
  // 3 rows x 4 columns, leading dimension 4.
  const float rows[3][4] = {{8.2f, 7.9f, 9.1f, 8.8f}, {6.5f, 6.9f, 7.7f, 7.0f},
                            {9.9f, 9.2f, 10.8f, 10.1f}};
  std::vector<float> x(4 * 4, 1e30f);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) x[i + 4 * j] = rows[i][j];
  }
  std::vector<float> rmean(3), cmean(4), res(13);
  int ifault = -1;
  STAOV2(3, 4, x.data(), 4, rmean.data(), cmean.data(), res.data(), ifault);
  ASSERT_EQ(ifault, 0);
  const std::vector<double> ref = {102.1 / 12.0, 17.70166667, 8.850833333, 2.5425, 0.8475,
                                   0.405,        0.0675,      20.64916667, 20.64916667 / 11.0,
                                   131.12345679, 12.55555556,
                                   // R: 1.119e-05. F = 131 with 6 denominator degrees is
                                   // beyond the F function's cut-off (100): the upper tail is 0.
                                   0.0, 5.373877588e-03};
  for (int i = 0; i < 13; ++i) EXPECT_NEAR(res[i], ref[i], 1e-4 * std::fabs(ref[i]) + 2e-6) << i;
  EXPECT_NEAR(rmean[1], 7.025, 1e-5);
  EXPECT_NEAR(cmean[2], 9.2, 1e-5);
}

TEST(STAOV2, AdditiveTableAndFaults) {
  // x = row effect + column effect: residual mean square 0.
  std::vector<float> x(3 * 3);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) x[i + 3 * j] = static_cast<float>(10 * i + j);
  }
  std::vector<float> rm(3, -1), cm(3, -1), res(13, -1);
  int ifault = -1;
  STAOV2(3, 3, x.data(), 3, rm.data(), cm.data(), res.data(), ifault);
  EXPECT_EQ(ifault, 3);
  EXPECT_EQ(res[0], 0.0f);
  EXPECT_EQ(res[11], 999.0f);
  EXPECT_EQ(rm[2], 21.0f);
  STAOV2(3, 3, x.data(), 2, rm.data(), cm.data(), res.data(), ifault);
  EXPECT_EQ(ifault, 2);
  EXPECT_EQ(rm, std::vector<float>(3, 0.0f));
  rm.assign(3, -1);
  STAOV2(3, 1, x.data(), 3, rm.data(), cm.data(), res.data(), ifault);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(rm[0], -1.0f);
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

// Samples near 1e4 with a spread of about 0.01, in steps of 1/1024 (exact
// in single precision). Rounded to single precision, their means would be
// off by up to half a step and move t and F by percents; R's t.test and
// anova(lm) (tests/data/stats/review_reference_values.R).
std::vector<float> near_ten_thousand(std::initializer_list<int> steps) {
  std::vector<float> x;
  for (int k : steps) x.push_back(10000.0f + static_cast<float>(k) / 1024.0f);
  return x;
}

TEST(LargeOffset, TwoSampleTTest) {
  const std::vector<float> x1 = near_ten_thousand({3, 5, 8, 6, 4, 9, 7, 5});
  const std::vector<float> x2 = near_ten_thousand({10, 12, 9, 14, 11, 13, 12, 10});
  const std::vector<float> x3 = near_ten_thousand({2, 9, 4, 12, 3, 11, 6, 10});
  struct Case {
    const char* what;
    const std::vector<float>* y;
    int iopt;
    double t;
    int idf;
    double prob;  // pt(t, idf)
  };
  const Case cases[] = {
      {"pooled", &x2, -1, -5.894804318, 14, 1.951519266e-05},
      {"Welch, df 10.58 truncated", &x3, 1, -0.8088297766, 10, 0.2187165972},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> res(6);
    int idf = -1, ifault = -1;
    STTTST(8, 8, x1.data(), c.y->data(), c.iopt, idf, res.data(), ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_EQ(idf, c.idf);
    EXPECT_NEAR(res[4], c.t, 2e-6 * std::fabs(c.t));
    EXPECT_NEAR(res[5], c.prob, 2e-6 * c.prob + 1e-7);
  }
}

TEST(LargeOffset, OneWayAnalysisOfVariance) {
  const std::vector<float> x = near_ten_thousand({3, 5, 8, 6, 10, 12, 9, 14, 6, 9, 7, 8, 5});
  const int ni[] = {4, 4, 5};
  std::vector<float> gmean(3), gvar(3), res(10);
  int ifault = -1;
  STAOV1(13, 3, ni, x.data(), gmean.data(), gvar.data(), res.data(), ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_NEAR(res[2], 6.860953109e-05, 1e-6 * 6.860953109e-05);  // between SS
  EXPECT_NEAR(res[4], 3.600120542e-05, 1e-6 * 3.600120542e-05);  // within SS
  EXPECT_NEAR(res[8], 9.528782478, 2e-6 * 9.528782478);          // F
  EXPECT_NEAR(res[9], 4.827295819e-03, 1e-6);                    // upper tail
  EXPECT_NEAR(gvar[0], 13.0 / 3 / (1024.0 * 1024.0), 1e-6 * 13.0 / 3 / (1024.0 * 1024.0));
  EXPECT_FLOAT_EQ(gmean[0], 10000.0f + 5.5f / 1024.0f);
}

TEST(LargeOffset, TwoWayAnalysisOfVariance) {
  // 3 rows x 4 columns, stored by columns.
  const std::vector<float> x = near_ten_thousand({3, 6, 2, 7, 8, 6, 4, 9, 5, 9, 11, 6});
  std::vector<float> rmean(3), cmean(4), res(13);
  int ifault = -1;
  STAOV2(3, 4, x.data(), 3, rmean.data(), cmean.data(), res.data(), ifault);
  ASSERT_EQ(ifault, 0);
  struct Want {
    int index;
    double value, tol;
  };
  const Want want[] = {
      {1, 2.876917520e-05, 1e-6},  {3, 3.751118971e-05, 1e-6}, {5, 6.834665932e-06, 1e-6},
      {9, 12.62790697, 2e-6},      {10, 10.97674417, 2e-6},   {11, 7.073939024e-03, 1e-4},
      {12, 7.530196427e-03, 1e-4},
  };
  for (const Want& w : want) EXPECT_NEAR(res[w.index], w.value, w.tol * w.value) << w.index;
}

}  // namespace
}  // namespace dorva
