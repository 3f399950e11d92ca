// Single and complete linkage with their printed step reports, and
// non-metric scaling. Merge heights are checked against R's hclust of the
// same seven points (tests/data/stats/reference_values_analyses.R); the
// report of a small clustering against a golden file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "frame/format.hpp"
#include "frame/units.hpp"
#include "stats/stats.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

// Drives the linkage routines STSLNK and STCLNK and the scaling routine STNMDS on small inputs
// whose results can be worked out or recomputed. A linkage run reports its merges as printed
// records, so single and complete run the routine inside capture, and the tests compare whole
// records or the D values that step_distances parses from them. A Linkage object owns the work
// arrays and keeps the labels, pairs and fault code for inspection after the run. Distances are in
// packed order (2,1), (3,1), (3,2), (4,1) and so on, mostly made by STDIST. STNMDS prints nothing
// that is read here; its results are checked in the arrays it overwrites.
constexpr int kUnit = 47;

// The records written on unit kUnit while BODY runs.
template <class Body>
std::vector<std::string> capture(Body body) { return test_support::capture_unit(kUnit, body); }
using test_support::read_lines;

// The D values of the step headings, in order.
std::vector<float> step_distances(const std::vector<std::string>& lines) {
  std::vector<float> d;
  for (const std::string& line : lines) {
    // The searched text is five characters long, so pos + 5 is the first column after the equals
    // sign. std::stof skips the blank there and reads the exponent form: ", D = 0.1000E+01" gives
    // 1.0.
    const auto pos = line.find(", D =");
    if (pos != std::string::npos) d.push_back(std::stof(line.substr(pos + 5)));
  }
  return d;
}

// Arguments of one linkage run. The members are initialised in declaration order, so d has to stay
// declared before pairs, whose size is taken from d after the move: 6 distances give 12 words, two
// for each pair. Labels start at -7, a value that is no object number, so labels the routine
// failed to write would show.
struct Linkage {
  int n;
  std::vector<float> d;
  std::vector<int> pairs, labels, table, line;
  int ifault = -1;
  explicit Linkage(std::vector<float> dist, int objects, int w = 20)
      : n(objects), d(std::move(dist)), pairs(2 * d.size()), labels(objects, -7),
        table(objects), line(w) {}
};

// The w passed here is the count of numbers on a line, while the line buffer was sized by the w
// given to the Linkage constructor. Both default to 20; a test that changes one has to change the
// other, or the routine is told of a longer buffer than it has.
std::vector<std::string> single(Linkage& k, int r, int w = 20) {
  return capture([&] {
    STSLNK(kUnit, w, r, k.n, k.d.data(), static_cast<int>(k.d.size()), k.pairs.data(),
           k.labels.data(), k.table.data(), k.line.data(), k.ifault);
  });
}

// Takes the same argument list as single, so tests can run both methods over the same cases and
// differ only in the expected heights.
std::vector<std::string> complete(Linkage& k, int r, int w = 20) {
  return capture([&] {
    STCLNK(kUnit, w, r, k.n, k.d.data(), static_cast<int>(k.d.size()), k.pairs.data(),
           k.labels.data(), k.table.data(), k.line.data(), k.ifault);
  });
}

// Seven points in the plane (as in the R script) and their Euclidean distances.
const std::vector<float> kPoints = {0, 1, 5, 5.5f, 2.2f, 9, 2.9f,   // x
                                    0, 0.2f, 1, 1.7f, 4, 9.3f, 4.6f};  // y

std::vector<float> seven_point_distances() {
  // Seven objects have 7 * 6 / 2 = 21 pairs. The points are stored as a column of x followed by a
  // column of y, hence the leading dimension 7. Points 3 and 4, (5, 1) and (5.5, 1.7), are
  // sqrt(0.25 + 0.49) = 0.8602 apart, which is the first merge height expected below.
  std::vector<float> d(21);
  int ifault = -1;
  STDIST(2, 7, kPoints.data(), 7, 2, 0, d.data(), 21, ifault);
  EXPECT_EQ(ifault, 0);
  return d;
}

// The packed distances are (2,1) = 1, (3,1) = 2, (3,2) = 3, (4,1) = 4, (4,2) = 5, (4,3) = 6.
// Object 3 joins {1, 2} through its nearest member at 2, and object 4 joins at 4; distance 3
// causes no step because 2 and 3 are in one cluster by then. In the report, -2 ends the list of
// members.
TEST(STSLNK, FourObjectsStepByStep) {
  Linkage k({1, 2, 3, 4, 5, 6}, 4);
  const auto out = single(k, 1);
  EXPECT_EQ(k.ifault, 0);
  const std::vector<std::string> expected = {
      "", "", " STEP   1, D = 0.1000E+01", "", "   1   2  -2",
      "", "", " STEP   2, D = 0.2000E+01", "", "   1   2   3  -2",
      "", "", " STEP   3, D = 0.4000E+01", "", "   1   2   3   4  -2",
  };
  EXPECT_EQ(out, expected);
  EXPECT_EQ(k.labels, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(k.d, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  // Codes i*1000 + j in the sorted order.
  EXPECT_EQ(std::vector<int>(k.pairs.begin(), k.pairs.begin() + 6),
            (std::vector<int>{2001, 3001, 3002, 4001, 4002, 4003}));
}

// Same distances as the single linkage test. Pair (3,1) at 2 cannot bring in object 3 while (3,2)
// is still farther away, so that merge waits for 3. Object 4 likewise waits for its farthest
// member at 6, where single linkage took it at 4.
TEST(STCLNK, FourObjectsSkipAPairUntilEveryMemberIsWithinRank) {
  Linkage k({1, 2, 3, 4, 5, 6}, 4);
  const auto out = complete(k, 1);
  EXPECT_EQ(k.ifault, 0);
  const std::vector<std::string> expected = {
      "", "", " STEP   1, D = 0.1000E+01", "", "   1   2  -2",
      "", "", " STEP   2, D = 0.3000E+01", "", "   1   2   3  -2",
      "", "", " STEP   3, D = 0.6000E+01", "", "   1   2   3   4  -2",
  };
  EXPECT_EQ(out, expected);
  EXPECT_EQ(k.labels, (std::vector<int>{1, 1, 1, 1}));
  // Word 1: codes in sorted order; word 2 of entry p: rank of the pair at p.
  for (int e = 0; e < 6; ++e) EXPECT_EQ(k.pairs[2 * e + 1], e + 1);
}

TEST(Linkage, MergeHeightsMatchReference) {
  // hclust(dist(points), "single"/"complete")$height
  const std::vector<double> single_h = {0.8602325267, 0.9219544457, 1.0198039027,
                                        3.8948684188, 3.9849717690, 7.7006493233};
  const std::vector<double> complete_h = {0.8602325267, 0.9219544457, 1.0198039027,
                                          4.1677331968, 5.7567351858, 12.9417927661};
  Linkage s(seven_point_distances(), 7);
  const auto ds = step_distances(single(s, 1));
  Linkage c(seven_point_distances(), 7);
  const auto dc = step_distances(complete(c, 1));
  // Seven objects take six merges. The counts are asserted first because the loop below indexes
  // both vectors up to 5.
  ASSERT_EQ(ds.size(), 6u);
  ASSERT_EQ(dc.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    // The heading shows four significant digits.
    EXPECT_NEAR(ds[i], single_h[i], 5e-4 * single_h[i]) << i;
    // A printed mantissa is at least 0.1000 and is rounded by at most 0.00005, so the relative
    // error stays within 5e-4. For example 1.0198039 is printed as 0.1020E+01, off by 0.0002 where
    // 0.0005 is allowed.
    EXPECT_NEAR(dc[i], complete_h[i], 5e-4 * complete_h[i]) << i;
  }
}

TEST(Linkage, GoldenReportOfSevenPoints) {
  // r = 2: steps 2, 4 and 6; w = 7 so that long member lists wrap.
  Linkage s(seven_point_distances(), 7, 7);
  // The width 7 appears in both the constructor and the call. At step 6 the one cluster has seven
  // members, and with the closing -2 that makes eight numbers, one more than fits on a line.
  const auto single_out = single(s, 2, 7);
  Linkage c(seven_point_distances(), 7, 7);
  const auto complete_out = complete(c, 2, 7);
  EXPECT_EQ(single_out,
            read_lines(std::string(DORVA_TEST_DATA) + "/stats/single_linkage_7.txt"));
  EXPECT_EQ(complete_out,
            read_lines(std::string(DORVA_TEST_DATA) + "/stats/complete_linkage_7.txt"));
}

// A step is printed when its number is a multiple of r. With six steps, r = 3 prints 3 and 6,
// while r = 4 prints 4 alone because 8 is past the end; the last step is not printed for its own
// sake.
TEST(STSLNK, PrintIntervalSelectsSteps) {
  struct Case {
    int r;
    std::vector<int> steps;
  };
  for (const Case& c : std::vector<Case>{{1, {1, 2, 3, 4, 5, 6}}, {3, {3, 6}}, {6, {6}}, {4, {4}}}) {
    for (int complete_linkage = 0; complete_linkage < 2; ++complete_linkage) {
      Linkage k(seven_point_distances(), 7);
      const auto out = complete_linkage ? complete(k, c.r) : single(k, c.r);
      std::vector<int> steps;
      for (const auto& line : out) {
        // The heading has " STEP" in columns 0 to 4 and the step number right-aligned in the next
        // four, so substr(5, 4) of " STEP   1, D" is "   1".
        if (line.rfind(" STEP", 0) == 0) steps.push_back(std::stoi(line.substr(5, 4)));
      }
      EXPECT_EQ(steps, c.steps) << "r=" << c.r << " complete=" << complete_linkage;
    }
  }
}

// The distances are (2,1) = 2, (3,1) = 1 and (3,2) = 3, so the first merge is 1 with 3. Object 2
// then joins at 2 by its nearest member or at 3 by its farthest. The list reads 1 2 3 although 2
// came last: members are printed by object number, not in merge order.
TEST(STSLNK, ThreeObjects) {
  for (int complete_linkage = 0; complete_linkage < 2; ++complete_linkage) {
    Linkage k({2, 1, 3}, 3);
    const auto out = complete_linkage ? complete(k, 1) : single(k, 1);
    EXPECT_EQ(k.ifault, 0);
    const std::vector<std::string> expected = {
        "", "", " STEP   1, D = 0.1000E+01", "", "   1   3  -2",
        "", "", " STEP   2, D = 0.3000E+01", "", "   1   2   3  -2",
    };
    if (complete_linkage) {
      EXPECT_EQ(out, expected);
    } else {
      // Single linkage joins object 2 at the distance of (2,1).
      std::vector<std::string> e = expected;
      // Record 7 is the second heading: each step writes five records, two blank, the heading, one
      // blank and the members, so step 2 starts at record 5.
      e[7] = " STEP   2, D = 0.2000E+01";
      EXPECT_EQ(out, e);
    }
  }
}

TEST(STSLNK, SevenMembersFillALineAndTheTerminatorWraps) {
  // Eight objects on a line: 1..7 close together, 8 far away; step 6 has
  // one cluster of seven members.
  const std::vector<float> x = {0, 1, 2, 3, 4, 5, 6, 100};
  std::vector<float> d(28);
  int ifault = -1;
  STDIST(1, 8, x.data(), 8, 1, 0, d.data(), 28, ifault);
  ASSERT_EQ(ifault, 0);
  // The width 7 is the smallest these tests see accepted; the fault cases below reject 6. With r =
  // 6 and seven merges in total, step 6 is the only one printed. Object 8 is still alone at that
  // step and is not listed.
  Linkage k(d, 8, 7);
  const auto out = single(k, 6, 7);
  ASSERT_EQ(k.ifault, 0);
  const std::vector<std::string> expected = {
      "", "", " STEP   6, D = 0.1000E+01", "", "   1   2   3   4   5   6   7", "  -2"};
  EXPECT_EQ(out, expected);
}

TEST(STSLNK, LinesOfMoreThanAHundredNumbersContinueOnFurtherRecords) {
  // 120 objects on a line (gaps growing, so the order of merges is fixed),
  // only the last step printed, 110 numbers a line: the first 110 numbers
  // take two records of 100 and 10, the last 11 (111..120 and -2) a third.
  const int n = 120;
  std::vector<float> x(n);
  // The gap between neighbours i and i + 1 is 1 + 0.001 (2i + 1), so it grows to the right and the
  // objects join from the left one by one.
  for (int i = 0; i < n; ++i) x[i] = static_cast<float>(i) * (1.0f + 0.001f * i);
  std::vector<float> d(n * (n - 1) / 2);
  int ifault = -1;
  STDIST(1, n, x.data(), n, 1, 0, d.data(), static_cast<int>(d.size()), ifault);
  ASSERT_EQ(ifault, 0);
  Linkage k(d, n, 110);
  const auto out = single(k, n - 1, 110);
  ASSERT_EQ(k.ifault, 0);
  // Two blank records, the heading and a blank one come before the three records of members, which
  // are therefore entries 4, 5 and 6.
  ASSERT_EQ(out.size(), 7u);
  std::string first, second, third;
  for (int i = 1; i <= 100; ++i) first += fmt_int(i, 4);
  for (int i = 101; i <= 110; ++i) second += fmt_int(i, 4);
  for (int i = 111; i <= 120; ++i) third += fmt_int(i, 4);
  third += "  -2";
  EXPECT_EQ(out[4], first);
  EXPECT_EQ(out[5], second);
  EXPECT_EQ(out[6], third);
}

// Merge heights by the definition: repeatedly join the two clusters whose
// nearest (single) or farthest (complete) members are closest.
std::vector<double> naive_heights(const std::vector<float>& d, int n, bool complete_linkage) {
  std::vector<std::vector<int>> clusters;
  for (int i = 1; i <= n; ++i) clusters.push_back({i});
  // A pair can arrive in either order: once 1 and 3 are joined, comparing {1, 3} with {2} asks for
  // (1, 2) and then (3, 2). The index function must give the same entry for both orders.
  const auto dist = [&](int i, int j) { return d[packed_pair_index(i, j)]; };
  std::vector<double> heights;
  while (clusters.size() > 1) {
    double best = 1e300;
    std::size_t ba = 0, bb = 0;
    for (std::size_t a = 0; a < clusters.size(); ++a) {
      for (std::size_t b = a + 1; b < clusters.size(); ++b) {
        // The start value must lose to the first real distance: 0 for a maximum, since distances
        // are not negative, and 1e300 for a minimum.
        double link = complete_linkage ? 0.0 : 1e300;
        for (int i : clusters[a]) {
          for (int j : clusters[b]) {
            link = complete_linkage ? std::max<double>(link, dist(i, j))
                                    : std::min<double>(link, dist(i, j));
          }
        }
        // The strict comparison keeps the first pair found when two links are equal.
        if (link < best) {
          best = link;
          ba = a;
          bb = b;
        }
      }
    }
    heights.push_back(best);
    // The members of bb are copied before that cluster is erased. As ba is less than bb, the erase
    // does not shift the cluster that has just grown.
    clusters[ba].insert(clusters[ba].end(), clusters[bb].begin(), clusters[bb].end());
    clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(bb));
  }
  return heights;
}

// The expected heights are computed from the same distances as the run, so the test does not
// depend on which points the library's distribution yields for this seed.
TEST(Linkage, HeightsOfRandomPointsFollowTheDefinition) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> coord(0.0f, 100.0f);
  const int n = 40;
  std::vector<float> pts(2 * n);
  for (float& v : pts) v = coord(gen);
  std::vector<float> d(n * (n - 1) / 2);
  int ifault = -1;
  STDIST(2, n, pts.data(), n, 2, 0, d.data(), static_cast<int>(d.size()), ifault);
  ASSERT_EQ(ifault, 0);
  for (bool complete_linkage : {false, true}) {
    const auto expected = naive_heights(d, n, complete_linkage);
    // The constructor takes its distances by value, so each method works on its own copy and d
    // stays intact for the second pass.
    Linkage k(d, n);
    const auto got = step_distances(complete_linkage ? complete(k, 1) : single(k, 1));
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], expected[i], 5e-4 * expected[i]) << complete_linkage << " " << i;
    }
  }
}

TEST(STSLNK, FaultsPrintNothing) {
  struct Case {
    int u, w, r, n, nd, fault;
  };
  // The faults in order: 1 for n = 2 or 1000, 2 for 5 distances where four objects need 6, 3 for
  // unit 0, 4 for a line of 6 numbers, 5 for a print interval outside 1 to n - 1. The arrays below
  // are sized for four objects, so n = 1000 has to be refused before they are used.
  const std::vector<Case> cases = {
      {kUnit, 8, 1, 2, 1, 1},     {kUnit, 8, 1, 1000, 499500, 1}, {kUnit, 8, 1, 4, 5, 2},
      {0, 8, 1, 4, 6, 3},         {kUnit, 6, 1, 4, 6, 4},         {kUnit, 8, 0, 4, 6, 5},
      {kUnit, 8, 4, 4, 6, 5},
  };
  for (const Case& c : cases) {
    for (int complete_linkage = 0; complete_linkage < 2; ++complete_linkage) {
      std::vector<float> d(6, 1.0f);
      std::vector<int> pairs(12, -5), labels(4, -5), table(4), line(8);
      int ifault = -1;
      const auto out = capture([&] {
        (complete_linkage ? STCLNK : STSLNK)(c.u, c.w, c.r, c.n, d.data(), c.nd, pairs.data(),
                                             labels.data(), table.data(), line.data(), ifault);
      });
      EXPECT_EQ(ifault, c.fault) << c.n << " " << c.nd << " " << c.u << " " << c.w << " " << c.r;
      EXPECT_TRUE(out.empty());
      EXPECT_EQ(labels, std::vector<int>(4, -5));
    }
  }
}

// Distances of a configuration in packed order.
std::vector<float> config_distances(const std::vector<float>& x, int n, int q) {
  std::vector<float> d(n * (n - 1) / 2);
  int ifault = -1;
  STDIST(q, n, x.data(), n, 2, 0, d.data(), static_cast<int>(d.size()), ifault);
  return d;
}

TEST(STNMDS, ConfigurationThatReproducesTheOrderStopsOnSecondIteration) {
  // Dissimilarities in the order of the configuration's own distances.
  const int n = 5, q = 2;
  std::vector<float> x = {0, 1, 3, 3.5f, 7, 0, 0.5f, 2, 5, 1};
  std::vector<float> d = config_distances(x, n, q);
  // Squaring and adding 1 is increasing for distances, which are not negative, so the ranks do not
  // change. Non-metric scaling uses the ranks alone, and the stress is therefore zero from the
  // start.
  for (float& v : d) v = v * v + 1.0f;  // same order, other values
  std::vector<float> w(10), y(10), res(4, -1.0f);
  std::vector<int> pairs(20);
  int ifault = -1;
  STNMDS(n, d.data(), 10, q, x.data(), n, 50, 1e-4f, res.data(), pairs.data(), w.data(), y.data(),
         ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_FLOAT_EQ(res[0], 0.0f);
  EXPECT_FLOAT_EQ(res[1], 0.0f);
  EXPECT_EQ(res[2], 2.0f);
  EXPECT_EQ(res[3], 0.0f);
  double ss = 0.0;
  for (int k = 0; k < 10; ++k) {
    // After the call d no longer holds the dissimilarities but the distances of the configuration,
    // ordered by dissimilarity and scaled to a unit sum of squares. With a perfect order the
    // fitted values w equal them exactly.
    EXPECT_EQ(w[k], d[k]);
    if (k > 0) {
      EXPECT_LE(d[k - 1], d[k]);
    }
    ss += static_cast<double>(d[k]) * d[k];
  }
  EXPECT_NEAR(ss, 1.0, 1e-5);
}

TEST(STNMDS, ScalingLowersTheStressAndNormalises) {
  const int n = 7, q = 2;
  std::vector<float> diss = seven_point_distances();
  // Start from a scrambled configuration.
  std::vector<float> x = {3, 0, 1, 6, 2, 5, 4, 1, 4, 0, 2, 6, 3, 5};
  std::vector<float> w(21), y(14), res(4);
  std::vector<int> pairs(42);
  int ifault = -1;
  STNMDS(n, diss.data(), 21, q, x.data(), n, 200, 1e-6f, res.data(), pairs.data(), w.data(),
         y.data(), ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_GT(res[0], 0.1f);
  EXPECT_LT(res[1], 0.5f * res[0]);
  EXPECT_GE(res[2], 1.0f);
  EXPECT_LE(res[2], 200.0f);
  // The final distances are those of the returned configuration, in the
  // order of the dissimilarities, with a unit sum of squares.
  const std::vector<float> dist = config_distances(x, n, q);
  double ss = 0.0, stress = 0.0;
  for (int k = 0; k < 21; ++k) {
    // A code is i * 1000 + j with i > j. Code 7006 gives i = 7 and j = 6, packed entry 6 * 5 / 2 +
    // 5 = 20, the last of the 21. The lookup is needed because diss is in rank order while dist is
    // in packed order.
    const int code = pairs[2 * k];
    const int i = code / 1000, j = code % 1000;
    EXPECT_NEAR(diss[k], dist[(i - 1) * (i - 2) / 2 + j - 1], 2e-3) << k;
    ss += static_cast<double>(diss[k]) * diss[k];
    stress += (diss[k] - w[k]) * (diss[k] - w[k]);
    if (k > 0) {
      EXPECT_LE(w[k - 1], w[k]);  // disparities are monotone
    }
  }
  EXPECT_NEAR(ss, 1.0, 2e-3);
  // The distances have a unit sum of squares, so the stress is the root of the summed squared
  // differences with no further divisor.
  EXPECT_NEAR(std::sqrt(stress), res[1], 1e-4);
}

TEST(STNMDS, OneIterationThenTheFinalPass) {
  // Three dimensions are the most that four objects may have; q = 4 is refused in the fault test
  // below. The zero tolerance is accepted, as only a negative one is a fault, and the limit of one
  // iteration ends the run.
  const int n = 4, q = 3;
  std::vector<float> d = {4, 1, 6, 2, 5, 3};
  std::vector<float> x = {0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3};
  std::vector<float> w(6), y(12), res(4);
  std::vector<int> pairs(12);
  int ifault = -1;
  STNMDS(n, d.data(), 6, q, x.data(), n, 1, 0.0f, res.data(), pairs.data(), w.data(), y.data(),
         ifault);
  ASSERT_EQ(ifault, 0);
  EXPECT_EQ(res[2], 1.0f);
  EXPECT_GT(res[3], 0.0f);
}

TEST(STNMDS, CoincidentStartingPointsAreAFaultNotNaN) {
  // No scale to normalise by: fault 7, the configuration and the results
  // untouched, never NaN.
  const int n = 4, q = 2;
  // The four points all lie at (2.5, 2.5), so the six distances are 0 and no factor can bring
  // their sum of squares to 1.
  std::vector<float> d = {4, 1, 6, 2, 5, 3};
  std::vector<float> x(8, 2.5f), w(6), y(8), res(4, 7.0f);
  std::vector<int> pairs(12);
  int ifault = -1;
  STNMDS(n, d.data(), 6, q, x.data(), n, 10, 0.01f, res.data(), pairs.data(), w.data(), y.data(),
         ifault);
  EXPECT_EQ(ifault, 7);
  EXPECT_EQ(x, std::vector<float>(8, 2.5f));
  EXPECT_EQ(res, std::vector<float>(4, 0.0f));
}

TEST(STNMDS, FaultsZeroTheResults) {
  struct Case {
    int n, nd, q, ldx, maxit;
    float tol;
    int fault;
  };
  // The faults follow the checks on n, the number of distances, the leading dimension, q, the
  // iteration limit and the tolerance. The case q = 4 would need 16 coordinates where x has 12, so
  // the refusal must come before x is read.
  const std::vector<Case> cases = {
      {2, 6, 2, 4, 5, 0.1f, 1},  {1000, 6, 2, 4, 5, 0.1f, 1}, {4, 5, 2, 4, 5, 0.1f, 2},
      {4, 6, 2, 3, 5, 0.1f, 3},  {4, 6, 1, 4, 5, 0.1f, 4},    {4, 6, 4, 4, 5, 0.1f, 4},
      {4, 6, 2, 4, 0, 0.1f, 5},  {4, 6, 2, 4, 5, -0.1f, 6},
  };
  for (const Case& c : cases) {
    std::vector<float> d = {1, 2, 3, 4, 5, 6}, x(12, 1.0f), w(6), y(12), res(4, 7.0f);
    std::vector<int> pairs(12);
    int ifault = -1;
    STNMDS(c.n, d.data(), c.nd, c.q, x.data(), c.ldx, c.maxit, c.tol, res.data(), pairs.data(),
           w.data(), y.data(), ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(res, std::vector<float>(4, 0.0f));
    // The dissimilarities are overwritten in a successful run, so finding them unchanged shows
    // that a fault is raised before that work begins.
    EXPECT_EQ(d, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  }
}

}  // namespace
}  // namespace dorva
