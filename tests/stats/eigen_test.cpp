// Jacobi eigen-analysis of packed symmetric matrices: known spectra, the
// signs and order the rotations give, residuals and orthogonality on random
// matrices, a reference correlation matrix, and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Marks places the routine has not written, which the fault and padding checks look for.
constexpr float kSentinel = -12345.0f;

// Outputs of one STEIGN call: e holds the eigenvalues, v the eigenvectors column by column, w the
// work array. The starting ifault of -1 is none of the codes expected here.
struct Eigen {
  std::vector<float> e, v, w;
  int ifault = -1;
};

// A negative ldv stands for n, that is, columns packed without gaps. A larger ldv leaves ldv - n
// spare places after each column, still holding the sentinel unless the routine strays into them.
Eigen run(int n, const std::vector<float>& a, int ldv = -1) {
  if (ldv < 0) ldv = n;
  Eigen r;
  r.e.assign(n, kSentinel);
  r.v.assign(static_cast<size_t>(ldv) * n, kSentinel);
  r.w.assign(a.size(), kSentinel);
  STEIGN(n, a.data(), static_cast<int>(a.size()), r.e.data(), r.v.data(), ldv, r.w.data(),
         static_cast<int>(r.w.size()), r.ifault);
  return r;
}

// Indices are 1-based. expect_decomposition passes them in either order, so packed_index must map
// (i, j) and (j, i) to the same place.
float packed_at(const std::vector<float>& a, int i, int j) { return a[packed_index(i, j)]; }

// max |A v_j - e_j v_j| and max |V'V - I| over all columns.
void expect_decomposition(int n, const std::vector<float>& a, const Eigen& r, int ldv,
                          double tol) {
  // Column j starts at (j - 1) * ldv, not (j - 1) * n, so padded results are read correctly. Sums
  // are taken in double to keep the check's own rounding far below the tolerance.
  auto v = [&](int i, int j) { return static_cast<double>(r.v[(j - 1) * ldv + i - 1]); };
  double residual = 0, orth = 0, trace = 0, sum = 0;
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i <= n; ++i) {
      double av = 0;
      for (int k = 1; k <= n; ++k) av += packed_at(a, i, k) * v(k, j);
      residual = std::max(residual, std::fabs(av - r.e[j - 1] * v(i, j)));
    }
    for (int k = 1; k <= n; ++k) {
      double dot = 0;
      for (int i = 1; i <= n; ++i) dot += v(i, j) * v(i, k);
      // The case j == k checks unit length, the others that different columns are orthogonal.
      orth = std::max(orth, std::fabs(dot - (j == k ? 1.0 : 0.0)));
    }
    trace += packed_at(a, j, j);
    sum += r.e[j - 1];
    // Descending order, with ties allowed for repeated eigenvalues.
    if (j > 1) {
      EXPECT_GE(r.e[j - 2], r.e[j - 1]) << "eigenvalues out of order";
    }
  }
  EXPECT_LT(residual, tol);
  EXPECT_LT(orth, tol);
  // The eigenvalues of a symmetric matrix sum to its trace. The errors of n values can add up,
  // hence the factor n.
  EXPECT_NEAR(sum, trace, tol * n);
}

TEST(STEIGN, TwoByTwoGivesTheRotationsSigns) {
  // Packed {2, 1, 2} is the matrix with 2 on the diagonal and 1 off it. A 45 degree rotation
  // diagonalises it, giving columns (h, h) and (-h, h); the signs are checked here, although an
  // eigenvector's sign is mathematically free.
  const Eigen r = run(2, {2, 1, 2});
  ASSERT_EQ(r.ifault, 0);
  EXPECT_FLOAT_EQ(r.e[0], 3.0f);
  EXPECT_FLOAT_EQ(r.e[1], 1.0f);
  const float h = std::sqrt(0.5f);
  EXPECT_NEAR(r.v[0], h, 1e-7);
  EXPECT_NEAR(r.v[1], h, 1e-7);
  EXPECT_NEAR(r.v[2], -h, 1e-7);
  EXPECT_NEAR(r.v[3], h, 1e-7);
}

TEST(STEIGN, KnownSpectra) {
  struct Case {
    int n;
    std::vector<float> a;
    std::vector<double> e;
  };
  const double s2 = std::sqrt(2.0);
  const double s5 = std::sqrt(5.0);
  const std::vector<Case> cases = {
      {3, {2, -1, 2, 0, -1, 2}, {2 + s2, 2, 2 - s2}},
      // all ones: one eigenvalue 3 and a repeated 0
      {3, {1, 1, 1, 1, 1, 1}, {3, 0, 0}},
      // negative definite with a repeated eigenvalue
      {3, {-2, 0, -2, 0, 0, -5}, {-2, -2, -5}},
      // two 2 x 2 blocks, eigenvalues (7 +- sqrt 5)/2 and 3, 1, interleaved
      {4, {4, 1, 3, 0, 0, 2, 0, 0, 1, 2}, {(7 + s5) / 2, 3, (7 - s5) / 2, 1}},
  };
  for (const Case& c : cases) {
    const Eigen r = run(c.n, c.a);
    ASSERT_EQ(r.ifault, 0);
    for (int j = 0; j < c.n; ++j) EXPECT_NEAR(r.e[j], c.e[j], 2e-6) << "n " << c.n << " j " << j;
    // Vectors are checked through their defining properties, because a repeated eigenvalue does
    // not determine them uniquely.
    expect_decomposition(c.n, c.a, r, c.n, 2e-6);
  }
}

TEST(STEIGN, DiagonalMatrixMakesNoRotationAndSortsLikeTheShellSort) {
  struct Case {
    std::vector<float> diag;
    std::vector<float> e;
    std::vector<int> columns;  // identity column carried to each place
  };
  // First case: gap 2 swaps 1 and 2, giving 2, 3, 1, 3 from columns 3, 2, 1, 4. Gap 1 then moves
  // each 3 forward past smaller values only, ending with columns 2, 4, 3, 1.
  const std::vector<Case> cases = {
      {{1, 3, 2, 3}, {3, 3, 2, 1}, {2, 4, 3, 1}},
      // the gap-2 pass carries 2 to the front past the first 1, which then
      // lies behind the second: equal eigenvalues change places
      {{1, 1, 2, 0, 0}, {2, 1, 1, 0, 0}, {3, 2, 1, 4, 5}},
      {{5, 5, 5}, {5, 5, 5}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.diag.size());
    std::vector<float> a(packed_size(n), 0.0f);
    for (int i = 1; i <= n; ++i) a[packed_index(i, i)] = c.diag[i - 1];
    const Eigen r = run(n, a);
    ASSERT_EQ(r.ifault, 0);
    // No arithmetic touches a diagonal matrix, so values and vectors are compared exactly.
    EXPECT_EQ(r.e, c.e);
    for (int j = 1; j <= n; ++j) {
      for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(r.v[(j - 1) * n + i - 1], i == c.columns[j - 1] ? 1.0f : 0.0f)
            << "column " << j << " row " << i;
      }
    }
  }
}

TEST(STEIGN, ReferenceCorrelationMatrix) {
  // Correlations of six economic series (single precision), with the
  // spectrum and eigenvectors from R.
  const std::vector<float> a = {
      1,          0.991589189f, 1,           0.620633364f, 0.604260921f, 1,          0.46474421f,
      0.446436852f, -0.177420631f, 1,        0.979163408f, 0.991090059f, 0.686551571f, 0.364416242f,
      1,          0.991149187f, 0.995273471f, 0.668256581f, 0.417245179f, 0.99395287f, 1};
  const double e[6] = {4.6033771, 1.17534052, 0.203425351, 0.0149282753, 0.00255203491,
                       0.000376722532};
  // Each row here is one eigenvector, matched with the column of r.v at the same position.
  const double vec[6][6] = {
      {-0.461834895, -0.461504346, -0.321316695, -0.201509753, -0.462279354, -0.464940284},
      {0.0578427804, 0.0532123188, -0.595513775, 0.798192532, -0.0455445343, 0.000618800447},
      {0.149119978, 0.277682278, -0.728305679, -0.561607549, 0.195984509, 0.128115791},
      {0.792873568, -0.121620491, 0.00764602681, -0.0772549154, -0.589745034, -0.0522874026},
      {-0.33793658, 0.149567881, -0.00923257764, -0.0242526311, -0.548576481, 0.749545682},
      {0.135190042, -0.818481915, -0.107452598, -0.017970825, 0.311573756, 0.450404031}};
  const std::vector<float> before = a;
  const Eigen r = run(6, a);
  ASSERT_EQ(r.ifault, 0);
  EXPECT_EQ(a, before);
  for (int j = 0; j < 6; ++j) {
    EXPECT_NEAR(r.e[j], e[j], 2e-6) << j;
    // Eigenvectors agree up to their sign.
    const double sign = r.v[j * 6] * vec[j][0] < 0 ? -1.0 : 1.0;
    // The tolerance is wider than for the eigenvalues because close eigenvalues make their vectors
    // sensitive. The last two differ by about 0.0022, so a disturbance of 1e-6 can turn them by
    // roughly 5e-4.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(sign * r.v[j * 6 + i], vec[j][i], 5e-4) << j << i;
  }
  expect_decomposition(6, a, r, 6, 2e-6);
}

TEST(STEIGN, RandomMatricesDecompose) {
  // The fixed seed makes runs with the same standard library draw the same matrices.
  std::mt19937 gen(17);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  for (int n : {2, 3, 5, 8, 13, 30}) {
    std::vector<float> a(packed_size(n));
    for (float& x : a) x = u(gen);
    const int ldv = n + 2;  // rows beyond n must stay as they were
    const Eigen r = run(n, a, ldv);
    ASSERT_EQ(r.ifault, 0);
    // The allowance grows with the order, from 2e-5 for n = 2 to 3e-4 for n = 30.
    expect_decomposition(n, a, r, ldv, 1e-5 * n);
    for (int j = 0; j < n; ++j) {
      EXPECT_EQ(r.v[j * ldv + n], kSentinel);
      EXPECT_EQ(r.v[j * ldv + n + 1], kSentinel);
    }
  }
}

TEST(STEIGN, CorrelationMatrixEigenvaluesSumToItsOrder) {
  // Correlation matrix of 12 variables built from 40 random observations.
  std::mt19937 gen(23);
  std::normal_distribution<float> z(0.0f, 1.0f);
  // More observations than variables let the correlation matrix have full rank, which the check
  // for a positive smallest eigenvalue relies on.
  const int n = 12, obs = 40;
  std::vector<std::vector<float>> cols(n, std::vector<float>(obs));
  for (int i = 0; i < obs; ++i) {
    const float common = z(gen);
    // Weights 0, 1 and 2 on the shared term mix uncorrelated variables with strongly related ones:
    // two of weight 2 have a theoretical correlation of 4/5.
    for (int k = 0; k < n; ++k) cols[k][i] = common * (k % 3) + z(gen);
  }
  std::vector<float> a(packed_size(n));
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= i; ++j) {
      // STCORR is skipped on the diagonal, so this starting 1 is what gets stored there.
      float r = 1, cov = 0;
      int f = 0;
      if (i != j) STCORR(obs, cols[i - 1].data(), cols[j - 1].data(), r, cov, f);
      a[packed_index(i, j)] = r;
    }
  }
  const Eigen r = run(n, a);
  ASSERT_EQ(r.ifault, 0);
  double sum = 0;
  for (float e : r.e) sum += e;
  // Twelve ones on the diagonal make the trace, and so the sum, 12.
  EXPECT_NEAR(sum, n, 1e-5);
  EXPECT_GT(r.e[n - 1], 0.0f);
  expect_decomposition(n, a, r, n, 1e-5);
}

TEST(STEIGN, FaultsAndWhatTheyLeave) {
  const std::vector<float> a = {2, 1, 2, 0.5f, 0.25f, 3};  // 3 x 3
  const int n = 3, nn = 6;
  // Refills the arrays before each call, so what is seen afterwards comes from that call alone. v
  // has 12 places although 3 x 3 needs 9; the last three show whether zeroing goes too far.
  auto call = [&](int order, int la, int ldv, int lw, std::vector<float>& e,
                  std::vector<float>& v, std::vector<float>& w) {
    e.assign(3, kSentinel);
    v.assign(12, kSentinel);
    w.assign(6, kSentinel);
    int ifault = -1;
    STEIGN(order, a.data(), la, e.data(), v.data(), ldv, w.data(), lw, ifault);
    return ifault;
  };
  std::vector<float> e, v, w;
  // Looks at the first count elements only; count must not exceed the size of x.
  auto all = [](const std::vector<float>& x, size_t count, float value) {
    for (size_t i = 0; i < count; ++i) {
      if (x[i] != value) return false;
    }
    return true;
  };

  // Order 1 (or less): nothing is changed.
  for (int order : {1, 0}) {
    EXPECT_EQ(call(order, nn, n, nn, e, v, w), 1);
    EXPECT_TRUE(all(e, 3, kSentinel));
    EXPECT_TRUE(all(v, 12, kSentinel));
    EXPECT_TRUE(all(w, 6, kSentinel));
  }
  // Leading dimension too small: eigenvalues zeroed, vectors untouched.
  EXPECT_EQ(call(n, nn, n - 1, nn, e, v, w), 2);
  EXPECT_TRUE(all(e, 3, 0.0f));
  EXPECT_TRUE(all(v, 12, kSentinel));
  // Packed matrix or work array too short: eigenvalues and vectors zeroed.
  for (int which : {0, 1}) {
    // which = 0 declares the matrix one element short, which = 1 the work array: 5 instead of the
    // 6 that order 3 needs.
    EXPECT_EQ(call(n, which == 0 ? nn - 1 : nn, n, which == 1 ? nn - 1 : nn, e, v, w), 3);
    EXPECT_TRUE(all(e, 3, 0.0f));
    EXPECT_TRUE(all(v, 9, 0.0f));
    EXPECT_TRUE(all(std::vector<float>(v.begin() + 9, v.end()), 3, kSentinel));
    EXPECT_TRUE(all(w, 6, kSentinel));
  }
}

}  // namespace
}  // namespace dorva
