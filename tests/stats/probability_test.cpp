// Distribution functions against reference values computed once with R (see
// tests/data/stats/reference_values.R). Where the library's approximation is
// coarser than the tolerance (chi-square above 150 degrees, the F regimes
// that stand in for large degrees of freedom, the cut-offs), the reference
// is the approximation's own formula evaluated in R, or the cut-off value,
// and the exact value is kept beside it to show how far apart they are.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Tolerances, from the approximations' own error bounds plus single
// precision rounding of the result (about 6e-8 near 1):
//  - normal polynomial: error below 7.5e-8, constant 0.3989423 rounded;
constexpr double kNormalTol = 2e-7;
//  - t: 0.63662 for 2/pi shifts the central probability by up to 3.6e-7,
//    the tail by half of that;
constexpr double kTTol = 2.5e-7;
//  - chi-square, odd degrees: the normal tail series (error 1.5e-7 per
//    tail, counted twice) and 0.797885 for sqrt(2/pi), up to 5.3e-7 in the
//    table below; even degrees are exact;
constexpr double kChiTol = 8e-7;
//  - F by the exact series: 0.63662 enters twice for odd degrees (up to
//    3.6e-7 in the table below).
constexpr double kFTol = 5e-7;

TEST(STNCDF, AgainstReference) {
  struct Case {
    float x;
    double p;
  };
  const std::vector<Case> cases = {
      {-5.5f, 1.89895625e-08}, {-3, 0.00134989803},  {-1.96f, 0.0249978929},
      {-1, 0.158655254},       {-0.3f, 0.382088573}, {0, 0.5},
      {0.5f, 0.691462461},     {1.5f, 0.933192799},  {2.5f, 0.993790335},
      {4, 0.999968329},        {5.9f, 0.999999998},  {1.96f, 0.975002107},
  };
  for (const Case& c : cases) {
    float p = -1;
    STNCDF(c.x, p);
    EXPECT_NEAR(p, c.p, kNormalTol) << "x = " << c.x;
  }
}

TEST(STNCDF, ExactlyZeroOrOneBeyondSix) {
  for (float x : {6.0001f, 6.5f, 40.0f}) {
    float p = -1;
    STNCDF(x, p);
    EXPECT_EQ(p, 1.0f);
    STNCDF(-x, p);
    EXPECT_EQ(p, 0.0f);
  }
  // At 0 the polynomial gives 0.50000006, not exactly one half.
  float p = -1;
  STNCDF(0.0f, p);
  EXPECT_NEAR(p, 0.5f, 1e-7);
}

TEST(STTPRB, AgainstReferenceInEveryBranch) {
  struct Case {
    float t;
    int n;
    double p;
  };
  const std::vector<Case> cases = {
      // one degree of freedom
      {0.5f, 1, 0.647583618}, {3, 1, 0.897583618}, {-10, 1, 0.0317255174},
      {100, 1, 0.996817007}, {30000, 1, 0.99998939}, {1, 1, 0.75},
      // two degrees (cut-off 500)
      {0.7f, 2, 0.721803485}, {-4, 2, 0.0285954792}, {50, 2, 0.99980012},
      {400, 2, 0.999996875}, {2, 2, 0.908248290},
      // three degrees (cut-off 100)
      {1.2f, 3, 0.841868951}, {-2.5f, 3, 0.0438533235}, {80, 3, 0.999997848},
      // odd series
      {0.8f, 5, 0.76999297}, {-2.1f, 5, 0.0448766304}, {3.5f, 7, 0.99500348},
      {20, 15, 1}, {-1.3f, 15, 0.106611669},
      // even series
      {1.1f, 4, 0.83345818}, {-3.3f, 6, 0.00820393842}, {22, 16, 1},
      {2.2f, 10, 0.973779468},
      // above 16 degrees (cut-off 7)
      {-2, 17, 0.0308693033}, {1.5f, 30, 0.927967035}, {6.5f, 40, 0.999999953},
      {-0.4f, 200, 0.3447917},
  };
  for (const Case& c : cases) {
    float p = -1;
    int ifault = -1;
    STTPRB(c.t, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(p, c.p, kTTol) << "t = " << c.t << ", n = " << c.n;
  }
}

TEST(STTPRB, ZeroIsOneHalfAndBeyondTheCutOffTheTailIsZero) {
  for (int n : {1, 2, 3, 4, 5, 16, 17, 100}) {
    float p = -1;
    int ifault = -1;
    STTPRB(0.0f, n, p, ifault);
    EXPECT_EQ(p, 0.5f) << n;
  }
  // Just beyond each cut-off the tail is taken as 0, although the exact
  // tail is not (40001 with 1 degree: 7.96e-6).
  struct Case {
    float t;
    int n;
  };
  for (const Case& c : std::vector<Case>{{40001, 1}, {501, 2}, {101, 3}, {25.5f, 4},
                                         {30, 5}, {25.5f, 16}, {7.5f, 17}, {7.01f, 300}}) {
    float p = -1;
    int ifault = -1;
    STTPRB(c.t, c.n, p, ifault);
    EXPECT_EQ(p, 1.0f) << c.n;
    STTPRB(-c.t, c.n, p, ifault);
    EXPECT_EQ(p, 0.0f) << c.n;
  }
}

TEST(STTPRB, ProbabilityStaysInsideZeroToOneJustBelowTheCutOff) {
  for (int n = 1; n <= 40; ++n) {
    for (float t : {6.99f, 24.9f, 99.0f, 499.0f, 39999.0f}) {
      float p = -1;
      int ifault = -1;
      STTPRB(t, n, p, ifault);
      EXPECT_LE(p, 1.0f) << "t " << t << " n " << n;
      STTPRB(-t, n, p, ifault);
      EXPECT_GE(p, 0.0f) << "t " << -t << " n " << n;
    }
  }
}

TEST(STTPRB, NoDegreesOfFreedomIsFaultOne) {
  for (int n : {0, -4}) {
    float p = 0;
    int ifault = -1;
    STTPRB(1.0f, n, p, ifault);
    EXPECT_EQ(ifault, 1);
    EXPECT_EQ(p, 999.0f);
  }
}

TEST(STCHIP, AgainstReferenceInEveryBranch) {
  struct Case {
    float x;
    int n;
    double p;
  };
  const std::vector<Case> cases = {
      // odd degrees: normal tail series and the sum of terms
      {0.5f, 1, 0.520499878}, {3.841f, 1, 0.949986319}, {12, 1, 0.999467994},
      {0.3f, 3, 0.0399715219}, {7.8f, 3, 0.949668906}, {4, 5, 0.450584049},
      {11, 9, 0.724291063}, {20, 15, 0.828067311}, {40, 51, 0.133122558},
      {170, 149, 0.885284545},
      // even degrees: the finite series
      {5.991f, 2, 0.949988389}, {0.4f, 2, 0.181269249}, {3, 4, 0.4421746},
      {15, 10, 0.867938144}, {55, 40, 0.942542648}, {140, 150, 0.290479927},
  };
  for (const Case& c : cases) {
    float p = -1;
    int ifault = -1;
    STCHIP(c.x, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(p, c.p, kChiTol) << "x = " << c.x << ", n = " << c.n;
  }
}

TEST(STCHIP, AboveOneHundredAndFiftyDegreesTheNormalApproximationHolds) {
  struct Case {
    float x;
    int n;
    double approx, exact;
  };
  const std::vector<Case> cases = {
      {160, 151, 0.705122895, 0.707513015},
      {200, 200, 0.509978758, 0.513298798},
      {1050, 1000, 0.867698837, 0.867525943},
      {900, 1000, 0.0111924982, 0.0107172381},
  };
  for (const Case& c : cases) {
    float p = -1;
    int ifault = -1;
    STCHIP(c.x, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(p, c.approx, kNormalTol) << "n = " << c.n;
    EXPECT_NEAR(p, c.exact, 5e-3) << "n = " << c.n;
  }
}

TEST(STCHIP, CutOffsGiveExactlyZeroOrOne) {
  struct Case {
    float x;
    int n;
    float p;
  };
  const std::vector<Case> cases = {
      {0, 4, 0},         {0.0079f, 4, 0},  {0.0018f, 3, 0},  {9e-6f, 2, 0},
      {0.43f, 9, 0},     {0.45f, 10, 0},   // (sqrt(19) - 3.4)^2 / 2 = 0.462
      {3.55f, 19, 0},    // (sqrt(37) - 3.4)^2 / 2 = 3.60
      {3.2f, 20, 0},     // (sqrt(39) - 3.7)^2 / 2 = 3.24
      {12.8f, 39, 0},    // (sqrt(77) - 3.7)^2 / 2 = 12.88
      {88.3f, 150, 0},   // (sqrt(299) - 4)^2 / 2 = 88.35
      {11.9f, 40, 0},    // (sqrt(79) - 4)^2 / 2 = 11.95
      {24.6f, 1, 1},     // (1 + 6)^2 / 2 = 24.5
      {50, 9, 1},        // (sqrt(17) + 6)^2 / 2 = 51.2 is the bound ...
  };
  for (const Case& c : cases) {
    float p = -1;
    int ifault = -1;
    STCHIP(c.x, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    if (c.x == 50) {
      // ... so 50 with 9 degrees is still computed
      EXPECT_LT(p, 1.0f);
      EXPECT_GT(p, 0.99999f);
    } else {
      EXPECT_EQ(p, c.p) << "x = " << c.x << ", n = " << c.n;
    }
  }
  float p = -1;
  int ifault = -1;
  STCHIP(51.3f, 9, p, ifault);
  EXPECT_EQ(p, 1.0f);
  // Above 150 degrees there is no cut-off.
  STCHIP(88.3f, 151, p, ifault);
  EXPECT_GT(p, 0.0f);
  EXPECT_LT(p, 1e-4f);
}

TEST(STCHIP, Faults) {
  struct Case {
    float x;
    int n;
    int fault;
  };
  for (const Case& c : std::vector<Case>{{-1, 3, 2}, {-0.001f, 200, 2}, {1, 0, 1}, {-1, -2, 1}}) {
    float p = 0;
    int ifault = -1;
    STCHIP(c.x, c.n, p, ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(p, 999.0f);
  }
}

TEST(STFPRB, ExactSeriesAgainstReference) {
  struct Case {
    float f;
    int m, n;
    double p;
  };
  const std::vector<Case> cases = {
      {1, 2, 2, 0.5},                   // m even, m <= n
      {4.96f, 1, 10, 0.94991235},       // n even, m odd
      {5, 1, 3, 0.888632845},           // both odd, m = 1
      {2, 3, 1, 0.530477771},           // both odd, n = 1
      {2.5f, 4, 6, 0.848388672},        // both even, m <= n
      {1.7f, 8, 4, 0.680662114},        // both even, m > n
      {0.6f, 6, 9, 0.274896041},        // m even, n odd
      {3.1f, 5, 7, 0.913804962},        // both odd
      {1.2f, 7, 3, 0.516738981},        // both odd
      {0.3f, 9, 11, 0.0406204852},      // both odd, f < 1
      {1.4f, 35, 40, 0.848452721},      // 31..39 below 20000
      {1.2f, 45, 500, 0.818450051},     // 40..49 below 600
      {1e6f, 3, 1, 0.999264895},        // no limit for one degree
      {0.02f, 1, 7, 0.108478969},
      {2.9f, 1, 124, 0.908915152},      // just below the normal regime
      {0.8f, 12, 30, 0.352356251},
  };
  for (const Case& c : cases) {
    float p = -1;
    int ifault = -1;
    STFPRB(c.f, c.m, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(p, c.p, kFTol) << c.f << " " << c.m << " " << c.n;
  }
}

TEST(STFPRB, LargeDegreeRegimesGiveTheirApproximations) {
  struct Case {
    float f;
    int m, n;
    double approx, exact;
    double tol;
  };
  const std::vector<Case> cases = {
      // chi-square with the larger degrees taken as infinite
      {1.5f, 20000, 5, 0.648742359, 0.648746605, kChiTol},
      {2, 3, 50000, 0.888389775, 0.88837518, kChiTol},
      {1.3f, 15, 30000, 0.808036538, 0.807948296, kChiTol},
      {0.8f, 30000, 25, 0.180873684, 0.181011337, kChiTol},
      // normal approximation of t
      {3.9f, 1, 200, 0.950333798, 0.950337983, kNormalTol},
      {0.5f, 300, 1, 0.158337261, 0.158336158, kNormalTol},
      {1.2f, 1, 125, 0.72456861, 0.724572175, kNormalTol},
      // cube-root normal approximation
      {1.4f, 35, 25000, 0.941526599, 0.941449608, kNormalTol},
      {1.2f, 45, 700, 0.822299198, 0.822133506, kNormalTol},
      {1.3f, 60, 80, 0.864205653, 0.864150208, kNormalTol},
      {0.9f, 101, 55, 0.319608124, 0.319663694, kNormalTol},
      {1.05f, 500, 800, 0.729819286, 0.729810568, kNormalTol},
  };
  for (const Case& c : cases) {
    float p = -1;
    int ifault = -1;
    STFPRB(c.f, c.m, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(p, c.approx, c.tol) << c.f << " " << c.m << " " << c.n;
    EXPECT_NEAR(p, c.exact, 3e-4) << c.f << " " << c.m << " " << c.n;
  }
}

TEST(STFPRB, MethodChangesAtTheDegreeBoundaries) {
  // Each pair straddles a boundary of the method table; the methods differ
  // by about 1e-4 there, far more than the tolerances.
  struct Case {
    float f;
    int m, n;
    double p;
    double tol;
  };
  const std::vector<Case> cases = {
      {1.3f, 10000, 20, 0.753993125, kChiTol},    // numerator degrees above 9999
      {1.3f, 9999, 20, 0.753873986, kFTol},
      {1.3f, 10000, 21, 0.760814823, kFTol},      // denominator above 20
      {1.3f, 20, 10000, 0.833844957, kFTol},      // 11..30 below 20000
      {2.5f, 1, 124, 0.883606262, kFTol},
      {2.5f, 1, 125, 0.883618701, kNormalTol},    // one degree, the other >= 125
      {0.4f, 124, 1, 0.11639374, kFTol},
      {0.4f, 125, 1, 0.116381302, kNormalTol},
      {1.2f, 5, 9999, 0.693693547, kFTol},
      {1.2f, 5, 10000, 0.693781105, kChiTol},     // 2..10 from 10000
      {1.1f, 25, 19999, 0.668473459, kFTol},
      {1.1f, 19999, 25, 0.593476307, kFTol},
      {1.1f, 25, 20000, 0.668621997, kChiTol},    // 11..30 from 20000
      {1.1f, 35, 19999, 0.685701532, kFTol},
      {1.1f, 35, 20000, 0.685877688, kNormalTol}, // 31..39 from 20000
      {1.1f, 45, 599, 0.692875727, kFTol},
      {1.1f, 600, 45, 0.643236289, kNormalTol},   // 40..49 from 600
      {1.1f, 50, 51, 0.632339987, kNormalTol},    // 50 and more
  };
  for (const Case& c : cases) {
    float p = -1;
    int ifault = -1;
    STFPRB(c.f, c.m, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(p, c.p, c.tol) << c.f << " " << c.m << " " << c.n;
  }
}

TEST(STFPRB, ExtremeRatiosStopAtTheirLimits) {
  struct Case {
    float f;
    int m, n;
    float p;
  };
  const std::vector<Case> cases = {
      {30001, 1, 2, 1},       // v = n = 2: limit 30000 (exact 0.99997)
      {1001, 5, 3, 1},        // v = 3: limit 1000
      {1001, 5, 4, 1},        // v = 4: limit 1000
      {101, 2, 7, 1},         // 5 <= v <= 10: limit 100
      {26, 5, 12, 1},         // v > 10, w <= 29: limit 25 (exact 0.999995)
      {10.5f, 40, 12, 1},     // v > 10, w > 29: limit 10
      {1.0f / 1001, 3, 5, 0}, // f < 1: v = m = 3
      {1.0f / 26, 12, 5, 0},  // f < 1: v = m = 12, w = n = 5
  };
  for (const Case& c : cases) {
    float p = -1;
    int ifault = -1;
    STFPRB(c.f, c.m, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_EQ(p, c.p) << c.f << " " << c.m << " " << c.n;
  }
  // Just inside a limit the series is still summed.
  float p = -1;
  int ifault = -1;
  STFPRB(24.9f, 5, 12, p, ifault);
  EXPECT_GT(p, 0.9999f);
  EXPECT_LT(p, 1.0f);
}

TEST(STFPRB, FarTailsStayInsideZeroToOne) {
  // With both degrees odd the series starts from the central t probability,
  // whose 0.63662 is a little above 2/pi; far out in the upper tail the sum
  // used to come out as 1.0000004, so 1 - P (a significance) went negative.
  // Far out in the lower tail 1 - (1 - x)^(n/2) S cancelled to -7e-16.
  struct Case {
    float f;
    int m, n;
    double p;  // R: pf(f, m, n)
  };
  for (const Case& c : std::vector<Case>{{23.88834f, 3, 29, 0.999999945181},
                                         {6.02266836f, 31, 37, 0.999999722611},
                                         {19.5f, 3, 31, 0.999999727578}}) {
    float p = -1;
    int ifault = -1;
    STFPRB(c.f, c.m, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_LE(p, 1.0f) << c.f << " " << c.m << " " << c.n;
    EXPECT_NEAR(p, c.p, kFTol) << c.f << " " << c.m << " " << c.n;
  }
  // Every pair of degrees up to 60, ratios from 0.001 to 2000: a probability.
  for (int m = 1; m <= 60; ++m) {
    for (int n = 1; n <= 60; ++n) {
      for (float f = 0.001f; f < 2000.0f; f *= 1.07f) {
        float p = -1;
        int ifault = -1;
        STFPRB(f, m, n, p, ifault);
        ASSERT_TRUE(p >= 0.0f && p <= 1.0f) << f << " " << m << " " << n << " " << p;
      }
    }
  }
}

TEST(STFPRB, ZeroRatioIsZeroInEveryRegime) {
  struct Case {
    int m, n;
  };
  for (const Case& c : std::vector<Case>{{1, 1}, {2, 2}, {3, 5}, {1, 500}, {600, 1},
                                         {20000, 5}, {3, 50000}, {60, 80}, {45, 700}}) {
    float p = -1;
    int ifault = -1;
    STFPRB(0.0f, c.m, c.n, p, ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_EQ(p, 0.0f) << c.m << " " << c.n;
  }
}

TEST(STFPRB, Faults) {
  struct Case {
    float f;
    int m, n;
    int fault;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 5, 1}, {1, 5, 0, 1}, {-1, -1, 5, 1},
                                         {-0.5f, 3, 4, 2}, {-2, 20000, 5, 2}}) {
    float p = 0;
    int ifault = -1;
    STFPRB(c.f, c.m, c.n, p, ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(p, 999.0f);
  }
}

}  // namespace
}  // namespace dorva
