// Correlation and regression on certified and reference data sets, the
// limiting cases |r| = 1 and exact fits, and every fault.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

constexpr float kSentinel = -12345.0f;

// Certified straight-line data set of 36 (y, x) pairs from a public
// reference collection for regression software; its certified results are
// those of the decimal values.
struct XY {
  std::vector<float> x, y;
};
XY certified_line() {
  static const float yx[36][2] = {
      {0.1f, 0.2f},     {338.8f, 337.4f}, {118.1f, 118.2f}, {888.0f, 884.6f}, {9.2f, 10.1f},
      {228.1f, 226.5f}, {668.5f, 666.3f}, {998.5f, 996.3f}, {449.1f, 448.6f}, {778.9f, 777.0f},
      {559.2f, 558.2f}, {0.3f, 0.4f},     {0.1f, 0.6f},     {778.1f, 775.5f}, {668.8f, 666.9f},
      {339.3f, 338.0f}, {448.9f, 447.5f}, {10.8f, 11.6f},   {557.7f, 556.0f}, {228.3f, 228.1f},
      {998.0f, 995.8f}, {888.8f, 887.6f}, {119.6f, 120.2f}, {0.3f, 0.3f},     {0.6f, 0.3f},
      {557.6f, 556.8f}, {339.3f, 339.1f}, {888.0f, 887.2f}, {998.5f, 999.0f}, {778.9f, 779.0f},
      {10.2f, 11.1f},   {117.6f, 118.3f}, {228.9f, 229.2f}, {668.4f, 669.1f}, {449.2f, 448.9f},
      {0.2f, 0.5f}};
  XY d;
  for (const auto& p : yx) {
    d.y.push_back(p[0]);
    d.x.push_back(p[1]);
  }
  return d;
}

// Sixteen years of national accounts: GNP, armed forces, employed.
struct Accounts {
  std::vector<float> gnp, armed, employed;
};
Accounts national_accounts() {
  static const float rows[16][3] = {
      {234.289f, 159.0f, 60.323f}, {259.426f, 145.6f, 61.122f}, {258.054f, 161.6f, 60.171f},
      {284.599f, 165.0f, 61.187f}, {328.975f, 309.9f, 63.221f}, {346.999f, 359.4f, 63.639f},
      {365.385f, 354.7f, 64.989f}, {363.112f, 335.0f, 63.761f}, {397.469f, 304.8f, 66.019f},
      {419.180f, 285.7f, 67.857f}, {442.769f, 279.8f, 68.169f}, {444.546f, 263.7f, 66.513f},
      {482.704f, 255.2f, 68.655f}, {502.601f, 251.4f, 69.564f}, {518.173f, 257.2f, 69.331f},
      {554.894f, 282.7f, 70.551f}};
  Accounts d;
  for (const auto& r : rows) {
    d.gnp.push_back(r[0]);
    d.armed.push_back(r[1]);
    d.employed.push_back(r[2]);
  }
  return d;
}

void expect_rel(float got, double want, double rel, const char* what) {
  EXPECT_NEAR(got, want, rel * std::max(std::fabs(want), 1e-30)) << what;
}

TEST(STREGR, CertifiedStraightLine) {
  const XY d = certified_line();
  float res[11];
  std::fill_n(res, 11, kSentinel);
  int ifault = -1;
  STREGR(36, d.x.data(), d.y.data(), res, ifault);
  ASSERT_EQ(ifault, 0);

  // Exact results for the data as rounded to single precision (R, double).
  const double exact[10] = {-0.262325546, 1.00211683, 0.232817358, 0.000429795233, 4255954.15,
                            26.617198,    0.782858766, 4255980.77, 121599.451, 5436426.51};
  const char* names[10] = {"a", "b", "se a", "se b", "reg SS", "RSS", "s2", "Syy", "Syy/(n-1)", "F"};
  for (int k = 0; k < 10; ++k) expect_rel(res[k], exact[k], 2e-6, names[k]);

  // Certified values of the decimal data: the rounding of the inputs to
  // single precision moves them by up to 1e-5 relative.
  const double certified[] = {-0.262323073774029, 1.00211681802045, 0.232818234301152,
                              0.429796848199937e-3, 4255954.13232369, 26.6173985294224,
                              0.782864662630069};
  for (int k = 0; k < 7; ++k) expect_rel(res[k], certified[k], 2e-5, names[k]);
  expect_rel(res[9], 5436385.54079785, 2e-5, "F certified");

  // F far beyond the limit of the exact series: significance 0.
  EXPECT_EQ(res[10], 0.0f);
}

TEST(STREGR, ReferenceLinesWithComputedSignificance) {
  const Accounts d = national_accounts();
  struct Case {
    const std::vector<float>* x;
    double expected[11];
  };
  const std::vector<Case> cases = {
      {&d.armed,
       {59.3012671, 0.023078077, 3.22934754, 0.011994443, 38.6908814, 146.317944, 10.4512817,
        185.008825, 12.3339217, 3.70202264, 0.0749179107}},
      // F = 415 with 14 degrees is past the limit 25 of the exact series.
      {&d.gnp,
       {51.84359, 0.0347522956, 0.681371154, 0.00170571096, 178.972694, 6.03613154, 0.431152253,
        185.008825, 12.3339217, 415.103232, 0.0}},
  };
  for (const Case& c : cases) {
    float res[11];
    int ifault = -1;
    STREGR(16, c.x->data(), d.employed.data(), res, ifault);
    ASSERT_EQ(ifault, 0);
    for (int k = 0; k < 10; ++k) expect_rel(res[k], c.expected[k], 2e-6, "value");
    EXPECT_NEAR(res[10], c.expected[10], 5e-7);
  }
}

TEST(STREGR, SmallLineAndExactFits) {
  struct Case {
    std::vector<float> x, y;
    double a, b, rss, f, sig;
  };
  std::vector<float> x200, y200;
  for (int i = 1; i <= 200; ++i) {
    x200.push_back(static_cast<float>(i));
    y200.push_back(3.0f * i + 1.0f);
  }
  const std::vector<Case> cases = {
      {{1, 2, 3}, {2, 4, 6.1f}, -1.0 / 15, 2.05, 1.0 / 600, -1, -1},
      // Exact fits: no residual variance, the ratio is unbounded.
      {{1, 2, 3}, {2, 4, 6}, 0, 2, 0, 999, 0},
      {x200, y200, 1, 3, 0, 999, 0},
      // Constant y: no slope and no residual, F = 0.
      {{1, 2, 3, 4}, {5, 5, 5, 5}, 5, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    float res[11];
    int ifault = -1;
    STREGR(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), res, ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_NEAR(res[0], c.a, 1e-5);
    EXPECT_NEAR(res[1], c.b, 1e-5);
    EXPECT_NEAR(res[5], c.rss, 1e-6);
    if (c.f >= 0) {
      EXPECT_EQ(res[9], c.f);
      EXPECT_EQ(res[10], c.sig);
    }
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(std::isfinite(res[k])) << k;
  }
}

TEST(STREGR, NearExactFitStaysFinite) {
  // y = 0.1 x in single precision: residuals of rounding only.
  for (int n : {10, 130, 1000}) {
    std::vector<float> x, y;
    for (int i = 1; i <= n; ++i) {
      x.push_back(static_cast<float>(i));
      y.push_back(0.1f * static_cast<float>(i));
    }
    float res[11];
    int ifault = -1;
    STREGR(n, x.data(), y.data(), res, ifault);
    ASSERT_EQ(ifault, 0);
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(std::isfinite(res[k])) << n << " " << k;
    EXPECT_GT(res[9], 1e6f);
    EXPECT_EQ(res[10], 0.0f);
  }
}

TEST(STREGR, Faults) {
  struct Case {
    std::vector<float> x, y;
    int fault;
  };
  const std::vector<Case> cases = {
      {{1, 2}, {3, 4}, 1},
      {{2, 2, 2}, {1, 5, 9}, 2},
      {{1000, 1000, 1000, 1000}, {1, 2, 3, 4}, 2},
  };
  for (const Case& c : cases) {
    float res[11];
    std::fill_n(res, 11, kSentinel);
    int ifault = -1;
    STREGR(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), res, ifault);
    EXPECT_EQ(ifault, c.fault);
    for (float v : res) EXPECT_EQ(v, 0.0f);
  }
}

TEST(STCORT, CorrelationTAndUpperTail) {
  const Accounts d = national_accounts();
  const XY nz = certified_line();
  struct Case {
    int n;
    const float *x, *y;
    double r, t, p;
    double ptol;
  };
  const std::vector<Case> cases = {
      {16, d.armed.data(), d.employed.data(), 0.457307253, 1.92406409, 0.0374589553, 5e-7},
      // exact upper tail 4.2e-12: zero in single precision
      {16, d.gnp.data(), d.employed.data(), 0.983551635, 20.3740824, 0.0, 1e-7},
      // R's cor.test on the single-precision data (review_reference_values.R;
      // 2331.61 on the decimal data): t from r in double, the rounded r
      // would give 2341.97. Beyond the cut-off 7 for 34 degrees the tail is 0.
      {36, nz.x.data(), nz.y.data(), 0.999996873, 2331.614572, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    float r = kSentinel, t = kSentinel, p = kSentinel;
    int ifault = -1;
    STCORT(c.n, c.x, c.y, r, t, p, ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_NEAR(r, c.r, 2e-7);
    if (c.t > 0) {
      EXPECT_NEAR(t, c.t, 2e-6 * c.t);
    }
    EXPECT_NEAR(p, c.p, c.ptol);
  }
}

TEST(STCORT, PerfectCorrelationGivesTheUnboundedT) {
  struct Case {
    std::vector<float> x, y;
    float r, t, p;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3}, {2, 4, 6}, 1, 999, 0},
      {{1, 2, 3}, {6, 4, 2}, -1, -999, 1},
  };
  for (const Case& c : cases) {
    float r = 0, t = 0, p = 0;
    int ifault = -1;
    STCORT(3, c.x.data(), c.y.data(), r, t, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(t, c.t);
    EXPECT_EQ(p, c.p);
  }
}

TEST(STCORT, ProportionalSamplesNeverLeaveTheRange) {
  // y a multiple of x: rounding puts r on either side of +-1; r stays within
  // [-1, 1] and the probability within [0, 1].
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
  std::uniform_real_distribution<float> scale(-7.0f, 7.0f);
  for (int trial = 0; trial < 500; ++trial) {
    const int n = 3 + trial % 40;
    std::vector<float> x(n), y(n);
    const float k = scale(gen);
    for (int i = 0; i < n; ++i) {
      x[i] = value(gen);
      y[i] = k * x[i] + 3.0f;
    }
    float r = 0, t = 0, p = 0;
    int ifault = -1;
    STCORT(n, x.data(), y.data(), r, t, p, ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_LE(std::fabs(r), 1.0f);
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f);
  }
}

TEST(STCORT, Faults) {
  struct Case {
    std::vector<float> x, y;
    int fault;
  };
  const std::vector<Case> cases = {
      {{1, 2}, {1, 2}, 1},
      {{3, 3, 3}, {1, 2, 3}, 2},
      {{1, 2, 3}, {4, 4, 4}, 2},
  };
  for (const Case& c : cases) {
    float r = kSentinel, t = kSentinel, p = kSentinel;
    int ifault = -1;
    STCORT(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), r, t, p, ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(p, 999.0f);
  }
}

TEST(STCORR, CorrelationAndCovariance) {
  const Accounts d = national_accounts();
  struct Case {
    const std::vector<float>* x;
    double r, cov;
  };
  for (const Case& c : std::vector<Case>{{&d.gnp, 0.983551635, 343.330209},
                                         {&d.armed, 0.457307253, 111.768069}}) {
    float r = kSentinel, cov = kSentinel;
    int ifault = -1;
    STCORR(16, c.x->data(), d.employed.data(), r, cov, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(r, c.r, 2e-7);
    EXPECT_NEAR(cov, c.cov, 2e-6 * c.cov);
  }
}

TEST(STCORR, FaultsAndWhatTheyLeave) {
  // Constant x: fault 2, r = 0, the covariance (0) is written.
  const float cx[] = {4, 4, 4, 4};
  const float y[] = {1, 3, 2, 7};
  float r = kSentinel, cov = kSentinel;
  int ifault = -1;
  STCORR(4, cx, y, r, cov, ifault);
  EXPECT_EQ(ifault, 2);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(cov, 0.0f);

  // Two pairs: fault 1, r = 0, the covariance keeps its value.
  r = kSentinel;
  cov = kSentinel;
  STCORR(2, y, y + 1, r, cov, ifault);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(cov, kSentinel);
}

}  // namespace
}  // namespace dorva
