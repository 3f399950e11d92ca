// Mid-ranks by counting and by sorting, tie sums (also for tie groups of
// thousands), and the rank tests against R's kruskal.test, friedman.test,
// cor(method = "spearman") and wilcox.test
// (tests/data/stats/reference_values_analyses.R).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Runs the rank routines on small and large samples and checks ranks, statistic, probability and
// fault code together. The two ranking routines are compared with each other, the test statistics
// with fixed reference numbers. Two-way tables are passed column by column with a leading
// dimension. A PROB of 999 with fault 0 means that the statistic holds but no probability is
// given; after a fault, a statistic that is checked must be 0. Many outputs start at -1 so that
// one left unwritten shows. normal_lower, the lower tail of the standard normal distribution,
// supplies the expected probability of the signed-rank test.
double normal_lower(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

TEST(STRANK, MidRanksAndTieSums) {
  const std::vector<float> x = {3, 1, 3, 2};
  std::vector<float> r(4);
  std::int64_t nt = -1, ntt = -1;
  int ifault = -1;
  STRANK(4, x.data(), r.data(), nt, ntt, ifault);
  EXPECT_EQ(ifault, 0);
  // The two 3s share places 3 and 4, hence rank 3.5 each. A tie group of t values adds t(t - 1) to
  // nt and t(t^2 - 1) to ntt, here 2 and 6.
  EXPECT_EQ(r, (std::vector<float>{3.5f, 1, 3.5f, 2}));
  EXPECT_EQ(nt, 2);
  EXPECT_EQ(ntt, 6);
  // By sorting: the same ranks, and the positions with the tie marks.
  std::vector<float> xs = x, rs(4);
  STRNKS(4, xs.data(), rs.data(), nt, ntt, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(rs, r);
  // Positions count from 1 in ascending order of value: 1 stands at 2, 2 at 4, the 3s at 1 and 3.
  // The minus sign on 1 says that the next listed position holds an equal value.
  EXPECT_EQ(xs, (std::vector<float>{2, 4, -1, 3}));
  EXPECT_EQ(nt, 2);
  EXPECT_EQ(ntt, 6);
  for (int n : {1, 0}) {
    STRANK(n, x.data(), r.data(), nt, ntt, ifault);
    EXPECT_EQ(ifault, 1);
    // nt still held 2 from the calls above, so this shows that a refused call clears it.
    EXPECT_EQ(nt, 0);
    STRNKS(n, xs.data(), rs.data(), nt, ntt, ifault);
    EXPECT_EQ(ifault, 1);
  }
}

TEST(STRNKS, AgreesWithCountingOnTiedData) {
  std::mt19937 gen(3);
  for (int n : {2, 7, 40, 333}) {
    // The narrow range produces the ties: n = 7 draws from 0 to 3, so seven values must share four
    // numbers.
    std::uniform_int_distribution<int> v(0, n / 3 + 1);
    std::vector<float> x(n);
    for (float& e : x) e = static_cast<float>(v(gen));
    std::vector<float> r1(n), r2(n), xs = x;
    std::int64_t nt1, ntt1, nt2, ntt2;
    int f1, f2;
    STRANK(n, x.data(), r1.data(), nt1, ntt1, f1);
    STRNKS(n, xs.data(), r2.data(), nt2, ntt2, f2);
    ASSERT_EQ(f1, 0);
    ASSERT_EQ(f2, 0);
    // Exact comparison is sound because mid-ranks are multiples of 0.5, which float holds without
    // rounding at these sizes.
    EXPECT_EQ(r1, r2) << n;
    EXPECT_EQ(nt1, nt2);
    EXPECT_EQ(ntt1, ntt2);
    // xs lists the positions of the values in ascending order.
    for (int p = 1; p < n; ++p) {
      // fabs strips the tie mark, and the positions count from 1, hence the - 1 in the indexing
      // below.
      const int a = static_cast<int>(std::fabs(xs[p - 1])), b = static_cast<int>(std::fabs(xs[p]));
      EXPECT_LE(x[a - 1], x[b - 1]);
      // The mark must be there exactly when the neighbours are equal: a missing mark fails as well
      // as a surplus one.
      EXPECT_EQ(xs[p - 1] < 0, x[a - 1] == x[b - 1]);
    }
    // The last position has no successor to be tied with, so it can't carry a mark.
    EXPECT_GT(xs[n - 1], 0.0f);
  }
}

TEST(STRNKS, TieGroupOfThousandsIsCountedWide) {
  // 3000 equal values: t(t^2 - 1) is beyond 32 bits.
  const int n = 3500;
  std::vector<float> x(n, 0.0f);
  for (int i = 3000; i < n; ++i) x[i] = static_cast<float>(i);
  std::vector<float> r(n), xs = x;
  std::int64_t nt, ntt;
  int ifault;
  STRNKS(n, xs.data(), r.data(), nt, ntt, ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_EQ(nt, std::int64_t{3000} * 2999);
  // Widening the first factor keeps the whole product in 64 bits: 3000 * 8999999 = 26999997000,
  // while a 32-bit int ends at 2147483647.
  EXPECT_EQ(ntt, std::int64_t{3000} * (std::int64_t{3000} * 3000 - 1));
  // The zeros share places 1 to 3000, so each gets (1 + 3000) / 2 = 1500.5; the distinct values
  // after them keep their own place.
  EXPECT_EQ(r[0], 1500.5f);
  EXPECT_EQ(r[n - 1], static_cast<float>(n));
  STRANK(n, x.data(), r.data(), nt, ntt, ifault);
  EXPECT_EQ(ntt, std::int64_t{3000} * (std::int64_t{3000} * 3000 - 1));
}

TEST(STKRUS, KruskalWallisMatchesReference) {
  // The groups lie one after the other in x: the first 5 values, the next 4, the last 6.
  const std::vector<int> ni = {5, 4, 6};
  struct Case {
    std::vector<float> x;
    double h, prob;
  };
  // In the first case the rank sums are 37, 38 and 45, so H = 12 / (15 * 16) * (37^2/5 + 38^2/4 +
  // 45^2/6) - 3 * 16 = 0.615. The second has two tied pairs, and its H of 0.56708 is divided by 1
  // - 12 / (15^3 - 15) to give 0.56912.
  const std::vector<Case> cases = {
      {{2.9f, 3.0f, 2.5f, 2.6f, 3.2f, 3.8f, 2.7f, 4.0f, 2.4f, 2.8f, 3.4f, 3.7f, 2.2f, 2.0f, 3.1f},
       0.615, 0.7352828675},
      {{2.9f, 3.0f, 2.5f, 2.9f, 3.2f, 3.8f, 2.7f, 4.0f, 2.4f, 2.8f, 3.4f, 3.0f, 2.2f, 2.0f, 3.1f},
       0.5691158901, 0.7523467594},
  };
  for (const Case& c : cases) {
    float h = -1, prob = -1;
    std::vector<float> r(15);
    int ifault = -1;
    STKRUS(15, 3, ni.data(), c.x.data(), h, prob, r.data(), ifault);
    ASSERT_EQ(ifault, 0);
    EXPECT_NEAR(h, c.h, 2e-5);
    EXPECT_NEAR(prob, c.prob, 2e-5);  // two degrees: the exact series
  }
}

TEST(STKRUS, LargeTieGroupMatchesReference) {
  // 4000 values, 3000 of them 0; groups of 1200, 1400 and 1400.
  std::vector<float> x(4000);
  for (int k = 1; k <= 4000; ++k) x[k - 1] = (k % 4 != 0) ? 0.0f : static_cast<float>(k);
  const std::vector<int> ni = {1200, 1400, 1400};
  float h = -1, prob = -1;
  std::vector<float> r(4000);
  int ifault = -1;
  STKRUS(4000, 3, ni.data(), x.data(), h, prob, r.data(), ifault);
  ASSERT_EQ(ifault, 0);
  // The tie factor 1 - 26999997000 / (4000^3 - 4000) is about 0.578. Without it H would be near
  // 13.86, so a tie sum that overflowed can't pass here.
  EXPECT_NEAR(h, 23.97373545, 1e-3);
  EXPECT_NEAR(prob, 6.225431986e-06, 1e-7);
}

TEST(STKRUS, SmallGroupsAndFaults) {
  std::vector<float> x = {1, 5, 2, 6, 3, 7, 4, 8, 9, 10};
  std::vector<float> r(10);
  float h = -1, prob = -1;
  int ifault = -1;
  const std::vector<int> small = {2, 2, 5};
  STKRUS(9, 3, small.data(), x.data(), h, prob, r.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_GT(h, 0.0f);
  EXPECT_EQ(prob, 999.0f);  // largest group 5, three groups: tables needed
  // One more value in the largest group crosses the limit, and a probability is now expected.
  const std::vector<int> six = {2, 2, 6};
  STKRUS(10, 3, six.data(), x.data(), h, prob, r.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_NE(prob, 999.0f);
  const std::vector<float> same(6, 2.0f);
  struct Case {
    int n, k;
    std::vector<int> ni;
    const float* x;
    int fault;
  };
  // In order: two groups, an empty group, three groups of one value each, sizes adding up to 6
  // instead of 7, and all values equal. In the last case the tie factor is 1 - 210 / 210 = 0,
  // which leaves nothing to divide H by.
  for (const Case& c : std::vector<Case>{{4, 2, {2, 2}, x.data(), 1},
                                         {5, 3, {2, 0, 3}, x.data(), 2},
                                         {3, 3, {1, 1, 1}, x.data(), 3},
                                         {7, 3, {2, 2, 2}, x.data(), 4},
                                         {6, 3, {2, 2, 2}, same.data(), 5}}) {
    STKRUS(c.n, c.k, c.ni.data(), c.x, h, prob, r.data(), ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(prob, 999.0f);
  }
}

TEST(STFRIE, FriedmanMatchesReference) {
  // Four treatments (rows) in five blocks (columns), leading dimension 5.
  const float blocks[5][4] = {
      {31, 27, 24, 35}, {28, 26, 25, 33}, {30, 29, 22, 34}, {27, 21, 23, 32}, {33, 25, 26, 36}};
  // The fifth row is padding below the four treatments. Its huge negative value would upset the
  // ranks if a routine read past row k.
  std::vector<float> x(5 * 5, -1e30f);
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 4; ++i) x[i + 5 * j] = blocks[j][i];
  }
  float s = -1, prob = -1;
  // rs starts at 100 so that rank sums added onto old contents would be noticed.
  std::vector<float> rk(4), rs(4, 100.0f);
  int ifault = -1;
  STFRIE(4, 5, x.data(), 5, s, prob, rk.data(), rs.data(), ifault);
  ASSERT_EQ(ifault, 0);
  // From the rank sums checked below: 12 / (5 * 4 * 5) * (15^2 + 8^2 + 7^2 + 20^2) - 3 * 5 * 5 =
  // 88.56 - 75.
  EXPECT_NEAR(s, 13.56, 1e-4);
  EXPECT_NEAR(prob, 0.003569571998, 2e-6);  // three degrees: odd series
  EXPECT_EQ(rs, (std::vector<float>{15, 8, 7, 20}));
  // Four blocks of four treatments: tables needed.
  STFRIE(4, 4, x.data(), 5, s, prob, rk.data(), rs.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_GT(s, 0.0f);
  EXPECT_EQ(prob, 999.0f);
  // The faults stand for a leading dimension below the number of treatments, a single block, and
  // two treatments.
  for (auto [k, b, ldx, fault] :
       std::vector<std::tuple<int, int, int, int>>{{4, 5, 3, 1}, {4, 1, 5, 2}, {2, 5, 5, 3}}) {
    STFRIE(k, b, x.data(), ldx, s, prob, rk.data(), rs.data(), ifault);
    EXPECT_EQ(ifault, fault);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(prob, 999.0f);
  }
}

TEST(STSPEA, SpearmanMatchesReference) {
  const std::vector<float> sx = {1.2f, 3.4f, 2.2f, 5.6f, 4.1f, 6.3f, 2.9f, 7.7f, 8.1f, 5.0f, 9.4f, 3.8f};
  const std::vector<float> sy = {2.0f, 2.8f, 3.1f, 4.9f, 5.5f, 5.2f, 2.2f, 6.8f, 9.0f, 4.4f, 8.7f, 4.1f};
  const std::vector<float> syt = {2.0f, 2.8f, 3.1f, 4.9f, 4.9f, 5.2f, 2.0f, 6.8f, 9.0f, 4.4f, 8.7f, 4.9f};
  std::vector<float> rx(12), ry(12);
  float rs = 0, t = 0, prob = 0;
  int ifault = -1;
  STSPEA(12, sx.data(), sy.data(), rs, t, prob, rx.data(), ry.data(), ifault);
  ASSERT_EQ(ifault, 0);
  // The squared rank differences add up to 20, so RS = 1 - 6 * 20 / (12^3 - 12) = 0.93007.
  EXPECT_NEAR(rs, 0.9300699301, 1e-6);
  EXPECT_NEAR(t, 8.005659230, 1e-4);
  // This is one tail of t with 10 degrees of freedom; a two-sided probability would be twice as
  // large.
  EXPECT_NEAR(prob, 5.851113964e-06, 1e-7);
  STSPEA(12, sx.data(), syt.data(), rs, t, prob, rx.data(), ry.data(), ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_NEAR(rs, 0.9312531405, 1e-6);  // tie-corrected
  // X = Y: RS = 1, T = 999, PROB = 0.
  STSPEA(12, sx.data(), sx.data(), rs, t, prob, rx.data(), ry.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_FLOAT_EQ(rs, 1.0f);
  // With RS = 1 the formula RS * sqrt((n - 2) / (1 - RS^2)) has a zero divisor, so 999 stands in
  // for T.
  EXPECT_EQ(t, 999.0f);
  EXPECT_EQ(prob, 0.0f);
  // n <= 9: no t.
  STSPEA(9, sx.data(), sy.data(), rs, t, prob, rx.data(), ry.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(prob, 999.0f);
  // A constant sample has no spread in its ranks and so no correlation; either argument must be
  // caught.
  const std::vector<float> same(12, 1.0f);
  STSPEA(12, same.data(), sy.data(), rs, t, prob, rx.data(), ry.data(), ifault);
  EXPECT_EQ(ifault, 2);
  STSPEA(12, sx.data(), same.data(), rs, t, prob, rx.data(), ry.data(), ifault);
  EXPECT_EQ(ifault, 2);
  EXPECT_EQ(rs, 0.0f);
  STSPEA(3, sx.data(), sy.data(), rs, t, prob, rx.data(), ry.data(), ifault);
  EXPECT_EQ(ifault, 1);
}

TEST(STKEND, ConcordanceMatchesReference) {
  // Ten objects (rows) ranked by three judges (columns).
  const float rows[10][3] = {{1, 2, 1}, {2, 3, 3}, {3, 1, 2}, {4, 5, 4}, {5, 4, 6},
                             {6, 6, 5}, {7, 8, 8}, {8, 7, 7}, {9, 9, 10}, {10, 10, 9}};
  std::vector<float> x(10 * 3);
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 3; ++j) x[i + 10 * j] = rows[i][j];
  }
  float w = -1, s = -1, prob = -1;
  std::vector<float> rs(10), rk(10);
  int ifault = -1;
  STKEND(3, 10, x.data(), 10, w, s, prob, rs.data(), rk.data(), ifault);
  ASSERT_EQ(ifault, 0);
  // friedman.test of the transposed table gives m (n - 1) W = 25.98.
  EXPECT_NEAR(w, 0.9622895623, 1e-6);
  EXPECT_NEAR(w * 3 * 9, 25.9818181818, 1e-4);
  // The rank sums of the objects, 4, 8, 6, 13 and so on, have mean 16.5, and S is the sum of their
  // squared deviations from it.
  EXPECT_NEAR(s, 714.5, 1e-4);  // W m^2 (n^3 - n) / 12
  EXPECT_GT(prob, 0.0f);
  EXPECT_LT(prob, 0.01f);
  // Seven objects or fewer: tables needed.
  STKEND(3, 7, x.data(), 10, w, s, prob, rs.data(), rk.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(prob, 999.0f);
  // Equal ratings throughout leave the judges no order to agree on.
  const std::vector<float> same(12, 4.0f);
  STKEND(3, 4, same.data(), 4, w, s, prob, rs.data(), rk.data(), ifault);
  EXPECT_EQ(ifault, 4);
  for (auto [m, n, ldx, fault] :
       std::vector<std::tuple<int, int, int, int>>{{3, 10, 9, 1}, {3, 1, 10, 2}, {2, 10, 10, 3}}) {
    STKEND(m, n, x.data(), ldx, w, s, prob, rs.data(), rk.data(), ifault);
    EXPECT_EQ(ifault, fault);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(prob, 999.0f);
  }
}

TEST(STMANW, MannWhitneyMatchesReference) {
  const std::vector<float> big = {1.83f, 0.50f, 1.62f, 2.48f, 1.68f, 1.88f, 1.55f,
                                  3.06f, 1.30f, 2.01f, 2.22f, 1.11f, 0.77f, 1.94f,
                                  2.67f, 1.49f, 2.12f, 1.02f, 1.71f, 2.35f, 0.95f};
  const std::vector<float> small = {0.88f, 0.65f, 0.60f, 1.05f, 1.29f};
  struct Case {
    bool big_first;
    double u, prob;
  };
  // The continuity correction moves U towards its mean: for U below the mean
  // R's one-sided "less" value, above it 1 minus R's "greater" value.
  for (const Case& c : std::vector<Case>{{true, 92, 1.0 - 0.005584917655},
                                         {false, 13, 0.005584917655}}) {
    std::vector<float> x = c.big_first ? big : small;
    const auto& second = c.big_first ? small : big;
    x.insert(x.end(), second.begin(), second.end());
    const int n1 = c.big_first ? 21 : 5;
    float u = -1, prob = -1;
    std::vector<float> r(26);
    int ifault = -1;
    STMANW(26, n1, x.data(), u, prob, r.data(), ifault);
    ASSERT_EQ(ifault, 0);
    // U counts the pairs in which the value of the first sample is the larger, so the two orders
    // add up to 21 * 5 = 105 = 92 + 13.
    EXPECT_EQ(u, c.u);
    // PROB is a lower tail. For U = 13 the mean is 52.5 and the deviation sqrt(105 * 27 / 12) =
    // 15.37, so z = (13.5 - 52.5) / 15.37 = -2.537; U = 92 gives the same z with a plus sign.
    EXPECT_NEAR(prob, c.prob, 1e-6);
  }
  // Both samples of 20 or fewer: tables needed.
  std::vector<float> x = small;
  x.insert(x.end(), big.begin(), big.begin() + 10);
  float u = -1, prob = -1;
  std::vector<float> r(26);
  int ifault = -1;
  STMANW(15, 5, x.data(), u, prob, r.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(u, 5.0f);  // each small value lies above 0.50 and below the rest
  EXPECT_EQ(prob, 999.0f);
  // Three values in total are too few; n1 = 0 or n1 = n leaves one sample empty.
  for (auto [n, n1, fault] : std::vector<std::tuple<int, int, int>>{{3, 1, 1}, {6, 0, 2}, {6, 6, 2}}) {
    STMANW(n, n1, x.data(), u, prob, r.data(), ifault);
    EXPECT_EQ(ifault, fault);
    EXPECT_EQ(u, 0.0f);
    EXPECT_EQ(prob, 999.0f);
  }
}

TEST(STWILC, SignedRanksMatchReference) {
  const std::vector<float> x = {73, 38, 43, 46, 40, 41, 57, 49, 52, 72, 54, 77, 73,
                                53, 69, 55, 41, 47, 50, 60, 58, 57, 63, 36, 63};
  const std::vector<float> y = {69, 30, 43, 49, 39, 43, 50, 45, 49, 72, 54, 68, 77,
                                51, 64, 45, 42, 46, 55, 59, 57, 46, 56, 32, 54};
  int nnz = -1, ifault = -1;
  float t = -1, prob = -1;
  std::vector<float> d(25), r(25);
  STWILC(25, x.data(), y.data(), nnz, t, prob, d.data(), r.data(), ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_EQ(nnz, 22);
  // T sums the ranks of the positive differences: all ranks make 22 * 23 / 2 = 253, the negative
  // ones 44.
  EXPECT_EQ(t, 209.0f);  // R's V
  // The normal approximation without tie correction.
  const double nn = 22;
  // No continuity correction enters here, unlike in STMANW: z = (209 - 126.5) / 30.80.
  EXPECT_NEAR(prob, normal_lower((209 - nn * (nn + 1) / 4) / std::sqrt(nn * (nn + 1) * (2 * nn + 1) / 24)),
              1e-6);
  // Twenty non-zero differences or fewer: tables needed.
  STWILC(20, x.data(), y.data(), nnz, t, prob, d.data(), r.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(prob, 999.0f);
  // Eight pairs, three equal: five non-zero differences.
  const std::vector<float> a = {1, 2, 3, 4, 5, 6, 7, 8}, b = {1, 2, 3, 5, 6, 7, 8, 9};
  STWILC(8, a.data(), b.data(), nnz, t, prob, d.data(), r.data(), ifault);
  EXPECT_EQ(ifault, 2);
  // The count of non-zero differences is still reported with fault 2, but is 0 with fault 1 below.
  EXPECT_EQ(nnz, 5);
  EXPECT_EQ(t, 0.0f);
  STWILC(5, a.data(), b.data(), nnz, t, prob, d.data(), r.data(), ifault);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(nnz, 0);
}

}  // namespace
}  // namespace dorva
