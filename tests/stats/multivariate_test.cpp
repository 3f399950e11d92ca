// Column summaries, standardisation, covariance and correlation matrices,
// distances and the pooled covariance, against R's colMeans, sd, cov, cor
// and dist of the same data (tests/data/stats/reference_values_analyses.R).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Checks summaries, standardisation, covariance and correlation matrices, distances and pooled
// covariances against reference figures. Most tests draw on one small data matrix and the
// constants beside it, so a change to the data means recomputing those constants and the pooled
// figures. Matrices are stored column by column, while symmetric results and distances come as
// packed triangles, row by row. This value marks output elements before a call, to show whether a
// fault zeroed them or left them alone and whether a result ran past its end.
constexpr float kSentinel = -77.0f;

// Six observations of three variables, stored column by column with ldx = 8
// (two spare rows that must never be read).
constexpr int kLd = 8;
// The spare rows hold 1e30, so large that a single one of them taken into a sum would drown the
// real values and fail any comparison.
std::vector<float> data_matrix() {
  const float rows[6][3] = {{2.1f, 3.0f, 1.5f}, {3.3f, 2.2f, 0.7f}, {4.0f, 4.1f, 2.2f},
                            {1.2f, 1.9f, 1.1f}, {5.6f, 3.8f, 2.9f}, {3.9f, 2.5f, 0.4f}};
  std::vector<float> x(kLd * 3, 1e30f);
  for (int k = 0; k < 6; ++k) {
    for (int j = 0; j < 3; ++j) x[k + kLd * j] = rows[k][j];
  }
  return x;
}

const std::vector<double> kMeans = {3.350000000, 2.916666667, 1.466666667};
// Sample deviations with divisor n - 1; their squares are the diagonal of kCov, for instance
// 1.5476 squared is 2.395.
const std::vector<double> kSd = {1.5475787541, 0.8841191473, 0.9437513797};
// Packed lower triangles, row by row.
const std::vector<double> kCov = {2.3950000000, 0.9290000000, 0.7816666667,
                                  0.7800000000, 0.7006666667, 0.8906666667};
// Each element off the diagonal is the covariance divided by both deviations, for instance 0.929 /
// (1.5476 * 0.8841) = 0.6790.
const std::vector<double> kCor = {1.0, 0.6789724598, 1.0, 0.5340528589, 0.8397365592, 1.0};

TEST(STCMSD, MeansAndDeviationsMatchReference) {
  const auto x = data_matrix();
  std::vector<float> mean(3), sd(3);
  int ifault = -1;
  STCMSD(3, 6, x.data(), kLd, mean.data(), sd.data(), ifault);
  ASSERT_EQ(ifault, 0);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(mean[j], kMeans[j], 1e-6);
    EXPECT_NEAR(sd[j], kSd[j], 1e-6);
  }
}

TEST(STCMSD, Faults) {
  const auto x = data_matrix();
  struct Case {
    int nvar, nobs, ldx, fault;
    float expect;  // what mean and sd hold afterwards
  };
  // With no valid number of variables there is no length to clear, so fault 1 leaves mean and sd
  // alone. Faults 2 and 3 come with a valid nvar and zero both arrays.
  for (const Case& c : std::vector<Case>{{0, 6, kLd, 1, kSentinel},
                                         {-1, 6, kLd, 1, kSentinel},
                                         {3, 1, kLd, 2, 0.0f},
                                         {3, 6, 5, 3, 0.0f}}) {
    std::vector<float> mean(3, kSentinel), sd(3, kSentinel);
    int ifault = -1;
    STCMSD(c.nvar, c.nobs, x.data(), c.ldx, mean.data(), sd.data(), ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(mean, std::vector<float>(3, c.expect));
    EXPECT_EQ(sd, std::vector<float>(3, c.expect));
  }
}

TEST(STSTND, StandardisesInPlace) {
  auto x = data_matrix();
  const auto original = x;
  std::vector<float> mean(3), sd(3);
  int ifault = -1;
  STSTND(3, 6, x.data(), kLd, mean.data(), sd.data(), ifault);
  ASSERT_EQ(ifault, 0);
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 6; ++k) {
      // Compared with the saved copy, since x has been overwritten by now. The first element
      // becomes (2.1 - 3.35) / 1.5476 = -0.8077.
      EXPECT_NEAR(x[k + kLd * j], (original[k + kLd * j] - kMeans[j]) / kSd[j], 1e-5);
    }
    for (int k = 6; k < kLd; ++k) EXPECT_EQ(x[k + kLd * j], 1e30f);  // spare rows untouched
  }
}

TEST(STSTND, ConstantColumnLeavesDataUnchanged) {
  auto x = data_matrix();
  // Makes the second column constant while the first stays usable. The data must nevertheless come
  // back wholly unchanged, so the zero deviation has to be found before any column is scaled.
  for (int k = 0; k < 6; ++k) x[k + kLd] = 4.25f;
  const auto before = x;
  std::vector<float> mean(3), sd(3);
  int ifault = -1;
  STSTND(3, 6, x.data(), kLd, mean.data(), sd.data(), ifault);
  EXPECT_EQ(ifault, 4);
  EXPECT_EQ(x, before);
  // The means and deviations are stored despite the fault, so a caller can find the constant
  // column by its zero in sd.
  EXPECT_NEAR(mean[0], kMeans[0], 1e-6);
  EXPECT_FLOAT_EQ(mean[1], 4.25f);
  EXPECT_EQ(sd[1], 0.0f);
  // A fault of the column summary comes back unchanged.
  STSTND(3, 1, x.data(), kLd, mean.data(), sd.data(), ifault);
  EXPECT_EQ(ifault, 2);
}

TEST(STCOVM, VariancesCorrelationsBelowCovariancesAbove) {
  const auto x = data_matrix();
  // c has a leading dimension of 4 for a matrix of order 3, which leaves one unused element at the
  // foot of each column.
  std::vector<float> mean(3), c(4 * 3, kSentinel);
  int ifault = -1;
  STCOVM(3, 6, x.data(), kLd, mean.data(), c.data(), 4, ifault);
  ASSERT_EQ(ifault, 0);
  // Lets the checks use row and column numbers from 1 on the array stored by columns.
  const auto C = [&](int i, int j) { return c[(i - 1) + 4 * (j - 1)]; };
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(mean[i - 1], kMeans[i - 1], 1e-6);
    for (int j = 1; j <= i; ++j) {
      // Position of (i, j) in the packed triangle: for (3, 2) it is 3 + 2 - 1 = 4, the correlation
      // 0.8397 in kCor and the covariance 0.7007 in kCov.
      const int p = i * (i - 1) / 2 + j - 1;
      if (i == j) {
        EXPECT_NEAR(C(i, i), kCov[p], 1e-5);
      } else {
        EXPECT_NEAR(C(i, j), kCor[p], 1e-6);
        EXPECT_NEAR(C(j, i), kCov[p], 1e-5);
      }
    }
  }
  EXPECT_EQ(c[3], kSentinel);  // row 4 of the leading dimension is not part of the matrix
}

TEST(STCOVM, FaultsAndWhatTheyLeave) {
  const auto x = data_matrix();
  {
    // These arrays are not reset between the calls, so the order matters: the filler in mean is
    // checked before the call with one observation, which zeroes both arrays.
    std::vector<float> mean(3, kSentinel), c(9, kSentinel);
    int ifault = -1;
    STCOVM(3, 6, x.data(), kLd, mean.data(), c.data(), 2, ifault);
    EXPECT_EQ(ifault, 2);
    EXPECT_EQ(mean, std::vector<float>(3, kSentinel));
    STCOVM(1, 6, x.data(), kLd, mean.data(), c.data(), 3, ifault);
    EXPECT_EQ(ifault, 1);
    STCOVM(3, 1, x.data(), kLd, mean.data(), c.data(), 3, ifault);
    EXPECT_EQ(ifault, 3);
    EXPECT_EQ(mean, std::vector<float>(3, 0.0f));
    EXPECT_EQ(c, std::vector<float>(9, 0.0f));
    STCOVM(3, 6, x.data(), 5, mean.data(), c.data(), 3, ifault);
    EXPECT_EQ(ifault, 4);
  }
  // One constant variable: means and diagonal stored, the rest 0.
  auto xc = x;
  // The third variable gets variance 0 and so has no correlations.
  for (int k = 0; k < 6; ++k) xc[k + 2 * kLd] = -3.0f;
  std::vector<float> mean(3), c(9, kSentinel);
  int ifault = -1;
  STCOVM(3, 6, xc.data(), kLd, mean.data(), c.data(), 3, ifault);
  EXPECT_EQ(ifault, 5);
  EXPECT_NEAR(mean[0], kMeans[0], 1e-6);
  EXPECT_FLOAT_EQ(mean[2], -3.0f);
  EXPECT_NEAR(c[0], kCov[0], 1e-5);
  EXPECT_NEAR(c[4], kCov[2], 1e-5);
  EXPECT_EQ(c[8], 0.0f);
  // With a leading dimension of 3 these are the positions off the diagonal. Even the covariance
  // and correlation of the first two variables, which could be computed, are 0.
  for (int p : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(c[p], 0.0f) << p;
}

TEST(STCOVP, CovarianceAndCorrelationMatchReference) {
  const auto x = data_matrix();
  // Any iopt of 1 or more asks for covariances, and 0 or less for correlations. The values 5 and
  // -2 show that only this threshold counts.
  for (int iopt : {1, 5, 0, -2}) {
    std::vector<float> mean(3), s(7, kSentinel);
    int ifault = -1;
    STCOVP(3, 6, x.data(), kLd, iopt, mean.data(), s.data(), 7, ifault);
    ASSERT_EQ(ifault, 0);
    const auto& ref = iopt >= 1 ? kCov : kCor;
    for (int p = 0; p < 6; ++p) EXPECT_NEAR(s[p], ref[p], 1e-5) << iopt << " " << p;
    // Three variables fill 6 packed elements; the seventh is beyond the triangle although ns
    // allows it.
    EXPECT_EQ(s[6], kSentinel);
  }
}

TEST(STCOVP, PerfectCorrelationAndFaults) {
  // The second column is twice the first, so the correlation is 1 like the diagonal, and all three
  // packed elements agree.
  std::vector<float> x = {1, 2, 3, 4, 2, 4, 6, 8};
  std::vector<float> mean(2), s(3, kSentinel);
  int ifault = -1;
  STCOVP(2, 4, x.data(), 4, 0, mean.data(), s.data(), 3, ifault);
  EXPECT_EQ(ifault, 0);
  for (float v : s) EXPECT_NEAR(v, 1.0f, 1e-6f);
  // A constant variable: correlation undefined, everything zeroed.
  std::vector<float> xc = {1, 2, 3, 4, 5, 5, 5, 5};
  s.assign(3, kSentinel);
  // A correlation divides by both deviations, and the second one is 0 here.
  STCOVP(2, 4, xc.data(), 4, 0, mean.data(), s.data(), 3, ifault);
  EXPECT_EQ(ifault, 5);
  EXPECT_EQ(s, std::vector<float>(3, 0.0f));
  // With covariances the same data is fine.
  STCOVP(2, 4, xc.data(), 4, 1, mean.data(), s.data(), 3, ifault);
  EXPECT_EQ(ifault, 0);
  // The deviations of 1, 2, 3, 4 from 2.5 have squares adding up to 5, divided by n - 1 = 3.
  EXPECT_NEAR(s[0], 5.0f / 3.0f, 1e-6f);
  EXPECT_EQ(s[2], 0.0f);
  struct Case {
    int nvar, nobs, ldx, ns, fault;
    bool mean_zero, s_zero;
  };
  // Too short a packed array, fault 2, clears the means but not s, as zeroing the full triangle
  // would run past its stated length. Faults 3 and 4 clear both.
  for (const Case& c : std::vector<Case>{{1, 4, 4, 3, 1, false, false},
                                         {2, 4, 4, 2, 2, true, false},
                                         {2, 1, 4, 3, 3, true, true},
                                         {2, 4, 3, 3, 4, true, true}}) {
    std::vector<float> m(2, kSentinel), sp(3, kSentinel);
    STCOVP(c.nvar, c.nobs, x.data(), c.ldx, 1, m.data(), sp.data(), c.ns, ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(m[0], c.mean_zero ? 0.0f : kSentinel);
    EXPECT_EQ(sp[0], c.s_zero ? 0.0f : kSentinel);
  }
}

TEST(STDIST, MinkowskiDistancesMatchReference) {
  // dist(points, "euclidean" / "manhattan" / "minkowski", p = 3), packed row by row.
  const std::vector<float> pts = {0, 1, 5, 5.5f, 2.2f, 9, 2.9f, 0, 0.2f, 1, 1.7f, 4, 9.3f, 4.6f};
  struct Case {
    int p;
    std::vector<double> d;
  };
  const std::vector<Case> cases = {
      {2, {1.0198039027, 5.0990195136, 4.0792156109, 5.7567351858, 4.7434164903, 0.8602325267,
           4.5650848842, 3.9849717690, 4.1036569057, 4.0224370722, 12.9417927661, 12.1165176515,
           9.2135769384, 8.3671978583, 8.6214847909, 5.4378304497, 4.7927027865, 4.1677331968,
           3.8948684188, 0.9219544457, 7.7006493233}},
      {1, {1.2, 6.0, 4.8, 7.2, 6.0, 1.2, 6.2, 5.0, 5.8, 5.6, 18.3, 17.1, 12.3, 11.1, 12.1, 7.5,
           6.3, 5.7, 5.5, 1.3, 10.8}},
      {3, {1.0026595870, 5.0132979350, 4.0106383480, 5.5536134248, 4.5548834578, 0.7763936077,
           4.2105554603, 3.8394776489, 3.6581104443, 3.6368640220, 11.5313749408, 10.8167179352,
           8.5987874620, 7.8397868452, 7.7379083033, 4.9559463281, 4.5150606497, 3.8239712728,
           3.4750608136, 0.8237661384, 6.9160307798}},
  };
  for (const Case& c : cases) {
    // Seven points have 7 * 6 / 2 = 21 distances without the diagonal, and one extra element
    // guards the end.
    std::vector<float> d(22, kSentinel);
    int ifault = -1;
    STDIST(2, 7, pts.data(), 7, c.p, 0, d.data(), 22, ifault);
    ASSERT_EQ(ifault, 0);
    // The tolerance grows with the distance because single precision has a relative error; the
    // fixed part covers the small ones.
    for (int k = 0; k < 21; ++k) EXPECT_NEAR(d[k], c.d[k], 2e-6 * c.d[k] + 1e-6) << c.p << " " << k;
    EXPECT_EQ(d[21], kSentinel);
  }
}

TEST(STDIST, SmallCasesAnglesAndFaults) {
  const std::vector<float> two = {0, 3, 0, 4};
  float d = 0;
  int ifault = -1;
  STDIST(2, 2, two.data(), 2, 1, 0, &d, 1, ifault);
  EXPECT_EQ(d, 7.0f);
  STDIST(2, 2, two.data(), 2, 2, 0, &d, 1, ifault);
  EXPECT_EQ(d, 5.0f);
  // Angles: 10 and 350 degrees are 20 apart; -170 and 170 likewise.
  const std::vector<float> ang = {10, 350, -170, 170};
  std::vector<float> da(6);
  STDIST(1, 2, ang.data(), 2, 1, 1, da.data(), 1, ifault);
  EXPECT_EQ(ifault, 6);  // 350 is beyond 180.001
  const std::vector<float> ang2 = {-170, 170, 10, 179};
  // Differences over 180 degrees are taken the other way round: 170 and -170 differ by 340, which
  // becomes 360 - 340 = 20, and 179 and -170 differ by 349, which becomes 11. A difference of
  // exactly 180 stays as it is.
  STDIST(1, 4, ang2.data(), 4, 1, 1, da.data(), 6, ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_FLOAT_EQ(da[0], 20.0f);   // (2,1)
  EXPECT_FLOAT_EQ(da[1], 180.0f);  // (3,1)
  EXPECT_FLOAT_EQ(da[2], 160.0f);  // (3,2)
  EXPECT_FLOAT_EQ(da[3], 11.0f);   // (4,1)
  struct Case {
    int nvar, nobs, ldx, p, nd, fault;
    bool zeroed;
  };
  // Faults 1 and 2 leave the output alone, since the number of distances is either meaningless or
  // more than the array holds. From fault 3 on, that length is known to fit and the array is
  // zeroed.
  for (const Case& c : std::vector<Case>{{2, 1, 4, 2, 6, 1, false}, {2, 4, 4, 2, 5, 2, false},
                                         {0, 4, 4, 2, 6, 3, true},  {2, 4, 3, 2, 6, 4, true},
                                         {2, 4, 4, 0, 6, 5, true}}) {
    std::vector<float> x(8, 1.0f), out(6, kSentinel);
    STDIST(c.nvar, c.nobs, x.data(), c.ldx, c.p, 0, out.data(), c.nd, ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(out[0], c.zeroed ? 0.0f : kSentinel);
  }
}

TEST(STPOOL, PooledCovarianceMatchesReference) {
  // Rows 1-3 and 4-6 of the data as two groups.
  const auto x = data_matrix();
  // The second group is copied into an array of its own with leading dimension 3. The first is
  // read in place from x: its count of 3 stops it before the rows that belong to the second.
  std::vector<float> x2(3 * 3);
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 3; ++j) x2[k + 3 * j] = x[(k + 3) + kLd * j];
  }
  std::vector<float> m1(3), m2(3), s(6);
  int ifault = -1;
  STPOOL(3, 3, 3, x.data(), kLd, x2.data(), 3, m1.data(), m2.data(), s.data(), 6, ifault);
  ASSERT_EQ(ifault, 0);
  // Each element is the sum of both groups' squares or products about their own means, divided by
  // 3 + 3 - 2 = 4. For the first variable that is (1.8467 + 9.8467) / 4 = 2.9233.
  const std::vector<double> pooled = {2.9233333333, 1.2208333333, 0.9266666667,
                                      0.9750000000, 0.8758333333, 1.1133333333};
  for (int p = 0; p < 6; ++p) EXPECT_NEAR(s[p], pooled[p], 1e-5) << p;
  EXPECT_NEAR(m1[0], 3.1333333f, 1e-5f);
  EXPECT_NEAR(m2[2], 1.4666667f, 1e-5f);
  struct Case {
    int nvar, n1, n2, ld1, ld2, ns, fault;
  };
  // Each group is made too small, and then given too short a leading dimension, in turn, so both
  // sets of arguments are seen to be checked.
  for (const Case& c : std::vector<Case>{{1, 3, 3, kLd, 3, 6, 1}, {3, 3, 3, kLd, 3, 5, 2},
                                         {3, 1, 3, kLd, 3, 6, 3}, {3, 3, 1, kLd, 3, 6, 3},
                                         {3, 3, 3, 2, 3, 6, 4},   {3, 3, 3, kLd, 2, 6, 4}}) {
    std::vector<float> a(3, kSentinel), b(3, kSentinel), sp(6, kSentinel);
    STPOOL(c.nvar, c.n1, c.n2, x.data(), c.ld1, x2.data(), c.ld2, a.data(), b.data(), sp.data(),
           c.ns, ifault);
    EXPECT_EQ(ifault, c.fault);
    // The means are cleared as soon as nvar is valid, but the packed matrix only once its length
    // is known to suffice, so fault 2 separates the two.
    EXPECT_EQ(a[0], c.fault == 1 ? kSentinel : 0.0f);
    EXPECT_EQ(sp[0], c.fault <= 2 ? kSentinel : 0.0f);
  }
}

}  // namespace
}  // namespace dorva
