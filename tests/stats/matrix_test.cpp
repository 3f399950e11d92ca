// Matrix products, loadings and the principal-components driver, against
// R's prcomp of the same data (tests/data/stats/reference_values_analyses.R).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Checks matrix products, loadings and principal components on arrays stored column by column,
// including ones whose leading dimension is larger than the matrix. The value here fills elements
// that lie outside the matrix or await a result, so a stray read spoils a product and a stray
// write is visible. The small cases can be worked out by hand; the components are compared with
// reference figures. Fault cases also pin down which outputs are zeroed and which are left alone.
constexpr float kSentinel = -77.0f;

TEST(STMMUL, ProductWithLeadingDimensions) {
  // A 2 x 3 (lda 3), B 3 x 2 (ldb 4), C 2 x 2 (ldc 3).
  const std::vector<float> a = {1, 4, kSentinel, 2, 5, kSentinel, 3, 6, kSentinel};
  const std::vector<float> b = {7, 9, 11, kSentinel, 8, 10, 12, kSentinel};
  std::vector<float> c(6, kSentinel);
  int ifault = -1;
  // With the columns laid out, A is (1 2 3; 4 5 6) and B is (7 8; 9 10; 11 12). The first element
  // of C is 1 * 7 + 2 * 9 + 3 * 11 = 58, and 139 follows it because C is stored by columns too.
  // The third row of C lies outside the product and must keep its filler.
  STMMUL(2, 3, 2, a.data(), 3, b.data(), 4, c.data(), 3, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(c, (std::vector<float>{58, 139, kSentinel, 64, 154, kSentinel}));
  float one = 0;
  const float x = 3, y = -2.5f;
  STMMUL(1, 1, 1, &x, 1, &y, 1, &one, 1, ifault);
  EXPECT_EQ(one, -7.5f);
  struct Case {
    int m, n, l, lda, ldb, ldc, fault;
  };
  // A dimension below 1 is fault 1. A leading dimension smaller than the number of rows it has to
  // hold is fault 2, tried for C, A and B in turn. C must stay untouched in each case.
  for (const Case& f : std::vector<Case>{{0, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1},
                                         {1, 1, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0, 2},
                                         {2, 3, 2, 1, 4, 3, 2}, {2, 3, 2, 3, 2, 3, 2}}) {
    std::vector<float> cc(6, kSentinel);
    STMMUL(f.m, f.n, f.l, a.data(), f.lda, b.data(), f.ldb, cc.data(), f.ldc, ifault);
    EXPECT_EQ(ifault, f.fault);
    EXPECT_EQ(cc, std::vector<float>(6, kSentinel));
  }
}

TEST(STPMUL, PackedSymmetricTimesVector) {
  // Only the lower triangle is stored, row by row, so 2, 1, 3 stands for (2 1; 1 3). Elements
  // above the diagonal are taken from their mirror image.
  const std::vector<float> s = {2, 1, 3};
  const std::vector<float> x = {1, 1};
  std::vector<float> y(2, kSentinel);
  int ifault = -1;
  STPMUL(2, s.data(), 3, x.data(), y.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(y, (std::vector<float>{3, 4}));
  // Order 3: rows (1), (2, 3), (4, 5, 6).
  const std::vector<float> s3 = {1, 2, 3, 4, 5, 6};
  const std::vector<float> x3 = {1, -1, 2};
  std::vector<float> y3(3);
  STPMUL(3, s3.data(), 6, x3.data(), y3.data(), ifault);
  EXPECT_EQ(y3, (std::vector<float>{1 - 2 + 8, 2 - 3 + 10, 4 - 5 + 12}));
  // An order of 1 is refused with y left as it was, so it still holds 3 and 4 from the first call.
  // The next call has a valid order but too short a triangle, and there y is zeroed.
  STPMUL(1, s.data(), 3, x.data(), y.data(), ifault);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(y, (std::vector<float>{3, 4}));
  STPMUL(2, s.data(), 2, x.data(), y.data(), ifault);
  EXPECT_EQ(ifault, 2);
  EXPECT_EQ(y, (std::vector<float>{0, 0}));
}

TEST(STLOAD, LoadingsAndTheSemiDefiniteWarning) {
  // Identity: loadings are the unit vectors with non-negative first elements.
  const std::vector<float> id = {1, 0, 1};
  std::vector<float> e(2), v(4), w(3);
  int ifault = -1;
  STLOAD(2, id.data(), 3, e.data(), v.data(), 2, w.data(), 3, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(e, (std::vector<float>{1, 1}));
  // v[0] and v[2] are the first elements of the two columns. With equal eigenvalues the directions
  // are not unique, so the test checks signs and a column length instead of particular vectors.
  EXPECT_GE(v[0], 0.0f);
  EXPECT_GE(v[2], 0.0f);
  EXPECT_NEAR(v[0] * v[0] + v[1] * v[1], 1.0f, 1e-6f);
  // (2, 1, 2): eigenvalues 3 and 1, loadings sqrt(3/2) (1, 1) and (1, -1)/sqrt(2).
  const std::vector<float> s = {2, 1, 2};
  STLOAD(2, s.data(), 3, e.data(), v.data(), 2, w.data(), 3, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_NEAR(e[0], 3.0f, 1e-5f);
  EXPECT_NEAR(v[0], std::sqrt(1.5f), 1e-5f);
  EXPECT_NEAR(v[1], std::sqrt(1.5f), 1e-5f);
  EXPECT_NEAR(v[2], std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(v[3], -std::sqrt(0.5f), 1e-5f);
  // (1, 2, 1): eigenvalues 3 and -1; the negative one is a warning and its
  // loading vector is zero.
  const std::vector<float> indef = {1, 2, 1};
  STLOAD(2, indef.data(), 3, e.data(), v.data(), 2, w.data(), 3, ifault);
  // Code 4 comes with usable results, unlike the faults below. The eigenvalue -1 is still returned
  // in e, but it has no real square root to scale its vector by, hence the zeros.
  EXPECT_EQ(ifault, 4);
  EXPECT_NEAR(e[1], -1.0f, 1e-5f);
  EXPECT_EQ(v[2], 0.0f);
  EXPECT_EQ(v[3], 0.0f);
  EXPECT_NEAR(v[0], std::sqrt(1.5f), 1e-5f);
  // Faults of the eigen-analysis come back unchanged.
  STLOAD(1, s.data(), 3, e.data(), v.data(), 2, w.data(), 3, ifault);
  EXPECT_EQ(ifault, 1);
  STLOAD(2, s.data(), 3, e.data(), v.data(), 1, w.data(), 3, ifault);
  EXPECT_EQ(ifault, 2);
  STLOAD(2, s.data(), 2, e.data(), v.data(), 2, w.data(), 3, ifault);
  EXPECT_EQ(ifault, 3);
}

// One more than the six observations, which leaves a spare last row in every column.
constexpr int kLd = 7;
// Builds a new matrix on each call, which matters because STPCA replaces its data with the scores.
std::vector<float> data_matrix() {
  const float rows[6][3] = {{2.1f, 3.0f, 1.5f}, {3.3f, 2.2f, 0.7f}, {4.0f, 4.1f, 2.2f},
                            {1.2f, 1.9f, 1.1f}, {5.6f, 3.8f, 2.9f}, {3.9f, 2.5f, 0.4f}};
  std::vector<float> x(kLd * 3, kSentinel);
  for (int k = 0; k < 6; ++k) {
    for (int j = 0; j < 3; ++j) x[k + kLd * j] = rows[k][j];
  }
  return x;
}

TEST(STPCA, ComponentsMatchReference) {
  struct Case {
    int iopt;
    std::vector<double> eval, rotation, scores;  // prcomp: sdev^2, rotation, x (by column)
  };
  // The eigenvalues add up to the trace of the matrix analysed: about 4.0673 for covariances, the
  // sum of the three variances, and 3 for correlations. The two blocks can be told apart by this.
  const std::vector<Case> cases = {
      {1,
       {3.2492387685, 0.7030477170, 0.1150468478},
       {0.8171750538, 0.4198011552, 0.3949581263, 0.5639656278, -0.4408394401, -0.6982860150,
        0.1190281565, -0.7933647195, 0.5969964152},
       {-0.9733201168, -0.6445174774, 1.3175644445, -2.3285421865, 2.7755748725, -0.1467595364,
        -0.7649698553, 0.8230892621, -0.6671587570, -0.5083011302, -0.1213621309, 1.2387026113,
        -0.1949990417, 0.1049293895, -0.4236492452, 0.3317782428, 0.4227027116, -0.2407620570}},
      {0,
       {2.3761876427, 0.4878443074, 0.1359680499},
       {0.5300986989, 0.6166646479, 0.5819966336, 0.8163846704, -0.1856810697, -0.5468442286,
        0.2291537462, -0.7650145439, 0.6018648587},
       {-0.3494874439, -0.9897861320, 1.5002460643, -1.6716814388, 2.2707326953, -0.7600237450,
        -0.6962208574, 0.5683716563, -0.3305512716, -0.7081976378, 0.1708865785, 0.9957115320,
        -0.2359396851, 0.1237854518, -0.4599992897, 0.3275133490, 0.4829175971, -0.2382774232}},
  };
  for (const Case& c : cases) {
    auto x = data_matrix();
    const auto original = x;
    // 6 is the packed length for three variables, 3 * 4 / 2.
    std::vector<float> s(6), eval(3), evec(3 * 3), wm(6), sc(kLd * 3, kSentinel);
    int ifault = -1;
    STPCA(3, 6, x.data(), kLd, c.iopt, s.data(), 6, eval.data(), evec.data(), 3, wm.data(), 6,
          sc.data(), kLd, ifault);
    ASSERT_EQ(ifault, 0) << c.iopt;
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(eval[j], c.eval[j], 2e-5) << c.iopt << " " << j;
      for (int i = 0; i < 3; ++i) {
        // Loadings: the rotation scaled by the square root of the eigenvalue.
        EXPECT_NEAR(evec[i + 3 * j], c.rotation[i + 3 * j] * std::sqrt(c.eval[j]), 5e-5)
            << c.iopt << " " << i << "," << j;
      }
      for (int k = 0; k < 6; ++k) {
        // The scores replace the data in x. They use the unit-length rotation and not the scaled
        // loadings: the first centred row (-1.25, 0.0833, 0.0333) times (0.8172, 0.4198, 0.3950)
        // gives -0.9733. The reference has no spare row, hence the stride of 6 against kLd.
        EXPECT_NEAR(x[k + kLd * j], c.scores[k + 6 * j], 5e-5) << c.iopt << " " << k << "," << j;
      }
      EXPECT_EQ(x[6 + kLd * j], kSentinel);  // the spare row is not written
    }
    // The centred data stays in sc (standardised for correlations).
    const double mean0 = 3.35, sd0 = 1.5475787541;
    // For the first observation this is 2.1 - 3.35 = -1.25, or -1.25 / 1.5476 = -0.8077 when
    // standardised.
    EXPECT_NEAR(sc[0], c.iopt >= 1 ? original[0] - mean0 : (original[0] - mean0) / sd0, 1e-5);
    EXPECT_NEAR(s[0], c.iopt >= 1 ? 2.395 : 1.0, 1e-5);
  }
}

TEST(STPCA, PerfectlyCorrelatedVariables) {
  // The second column is twice the first plus 1, so all correlations are 1. The eigenvalues are
  // then 2 and 0, and nothing is left for the second component.
  std::vector<float> x = {1, 2, 3, 4, 5, 3, 5, 7, 9, 11};
  std::vector<float> s(3), eval(2), evec(4), wm(3), sc(10);
  int ifault = -1;
  STPCA(2, 5, x.data(), 5, 0, s.data(), 3, eval.data(), evec.data(), 2, wm.data(), 3, sc.data(), 5,
        ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_NEAR(eval[0], 2.0f, 1e-5f);
  EXPECT_NEAR(eval[1], 0.0f, 1e-5f);
  for (int k = 5; k < 10; ++k) EXPECT_NEAR(x[k], 0.0f, 1e-5f);  // second component's scores
}

TEST(STPCA, FaultsAndWhatTheyZero) {
  struct Case {
    int nvar, nobs, ldx, ldv, ns, nw, ldsc, fault;
    bool eval_zero, s_zero;
  };
  // What is zeroed grows with the fault number. Faults 1 and 2 leave everything, as the order or
  // the leading dimension of evec is unusable; fault 3 clears eval and evec but not s, whose
  // length may be the one at fault; faults 4 and 5 clear s as well. The data in x survives all of
  // them.
  const std::vector<Case> cases = {
      {1, 6, kLd, 3, 6, 6, kLd, 1, false, false}, {3, 6, kLd, 2, 6, 6, kLd, 2, false, false},
      {3, 6, kLd, 3, 5, 6, kLd, 3, true, false},  {3, 6, kLd, 3, 6, 5, kLd, 3, true, false},
      {3, 1, kLd, 3, 6, 6, kLd, 4, true, true},   {3, 6, 5, 3, 6, 6, kLd, 5, true, true},
      {3, 6, kLd, 3, 6, 6, 5, 5, true, true},
  };
  for (const Case& c : cases) {
    auto x = data_matrix();
    std::vector<float> s(6, kSentinel), eval(3, kSentinel), evec(9, kSentinel), wm(6),
        sc(kLd * 3);
    int ifault = -1;
    STPCA(c.nvar, c.nobs, x.data(), c.ldx, 1, s.data(), c.ns, eval.data(), evec.data(), c.ldv,
          wm.data(), c.nw, sc.data(), c.ldsc, ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(eval[0], c.eval_zero ? 0.0f : kSentinel);
    EXPECT_EQ(evec[8], c.eval_zero ? 0.0f : kSentinel);
    EXPECT_EQ(s[0], c.s_zero ? 0.0f : kSentinel);
    EXPECT_EQ(x, data_matrix());
  }
  // A constant variable fails the correlation matrix: fault 6.
  auto x = data_matrix();
  // Overwrites the second column only, so the other two variables remain usable and the fault
  // stems from this one.
  for (int k = 0; k < 6; ++k) x[k + kLd] = 2.0f;
  std::vector<float> s(6), eval(3), evec(9), wm(6), sc(kLd * 3);
  int ifault = -1;
  STPCA(3, 6, x.data(), kLd, 0, s.data(), 6, eval.data(), evec.data(), 3, wm.data(), 6, sc.data(),
        kLd, ifault);
  EXPECT_EQ(ifault, 6);
}

}  // namespace
}  // namespace dorva
