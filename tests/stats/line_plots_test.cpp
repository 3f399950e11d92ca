// Class intervals, and the histogram, scatter plot and probability plot as
// whole text records on a unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "frame/units.hpp"
#include "stats/stats.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

// Runs the class-limit routine and the plotting routines, then compares their fault codes, output
// arrays and the text written to one unit. The class-limit cases come first because the plots rest
// on them: the same limits come back as the axis labels of the scatter plots. Printed output is
// gathered by making the call inside a capture of this unit, and records are compared with their
// blanks. Fault codes usually start at -1, a value no case expects, so a call that sets nothing is
// caught. The fault tests of the plots also require that no record was written.
constexpr int kUnit = 44;

// The records written on unit kUnit while BODY runs.
template <class Body>
std::vector<std::string> capture(Body body) { return test_support::capture_unit(kUnit, body); }

// The emptiness check reports an absent or empty reference file by its name. Without it, an empty
// file would compare equal to a routine that wrote nothing.
std::vector<std::string> golden(const std::string& name) {
  std::vector<std::string> lines =
      test_support::read_lines(std::string(DORVA_TEST_DATA) + "/stats/" + name);
  EXPECT_FALSE(lines.empty()) << name;
  return lines;
}

// Holds what one STCLAS call returns. In res the order is minimum, maximum, class width, start of
// the first class and end of the last.
struct Classes {
  int ifault = -1, ncls = -1;
  float res[5];
};

// Presets every output to -1 before the call, so that the zeros expected after a fault must have
// been stored by STCLAS itself. lo and hi are passed whatever iopt is: 1 makes lo count, 2 makes
// hi count, 3 both, and 0 neither.
Classes clas(const std::vector<float>& x, int maxc, int iopt = 0, float lo = 0, float hi = 0) {
  Classes c;
  for (float& r : c.res) r = -1;
  STCLAS(static_cast<int>(x.size()), x.data(), maxc, iopt, lo, hi, c.ncls, c.res, c.ifault);
  return c;
}

TEST(STCLAS, ChoosesSimpleLimits) {
  struct Case {
    std::vector<float> x;
    int maxc, iopt;
    float lo, hi;
    int ncls;
    float width, start, end;
  };
  // In each row the end equals the start plus ncls widths, for instance 1 + 6 * 2 = 13, so a
  // changed row must keep the three figures in step. maxc is an upper bound and not a target: the
  // row with a lower limit of 0.5 may use 4 classes and gets 3.
  const std::vector<Case> cases = {
      // r = 0.94, u = 0.1: width 1 from 0, ten classes; later candidates give fewer.
      {{0.3f, 9.7f}, 10, 0, 0, 0, 10, 1.0f, 0.0f, 10.0f},
      // 1..12 in at most 6 classes: width 2 on a grid of 1.
      {{1, 12, 5, 7}, 6, 0, 0, 0, 6, 2.0f, 1.0f, 13.0f},
      // 1..9 in at most 4: width 2.5 from 0.
      {{1, 9, 3}, 4, 0, 0, 0, 4, 2.5f, 0.0f, 10.0f},
      // 1000..3000 in at most 3: width 750 from 1000.
      {{1000, 3000}, 3, 0, 0, 0, 3, 750.0f, 1000.0f, 3250.0f},
      // A lower limit of 0.5 rules out the start 0.
      {{1, 9, 3}, 4, 1, 0.5f, 0, 3, 3.0f, 1.0f, 10.0f},
      // An upper limit of 12 allows an end up to 12.
      {{0.3f, 9.7f}, 10, 2, 0, 12, 10, 1.0f, 0.0f, 10.0f},
      // 310/0.2 rounds to 1550 in single precision, so the remainder of 310
      // on the grid 0.2 is 0 and width 0.8 starts at 310 itself (an exact
      // remainder would start one grid step lower and need 13 classes).
      {{310, 319.46f}, 14, 0, 0, 0, 12, 0.8f, 310.0f, 319.6f},
  };
  for (const Case& c : cases) {
    const Classes r = clas(c.x, c.maxc, c.iopt, c.lo, c.hi);
    EXPECT_EQ(r.ifault, 0) << c.x[1];
    EXPECT_EQ(r.ncls, c.ncls) << c.x[1];
    EXPECT_FLOAT_EQ(r.res[2], c.width) << c.x[1];
    EXPECT_FLOAT_EQ(r.res[3], c.start) << c.x[1];
    EXPECT_FLOAT_EQ(r.res[4], c.end) << c.x[1];
  }
  // The first two elements of res are the extremes of the data as given, not the rounded limits 0
  // and 10 chosen for the classes.
  const Classes r = clas({0.3f, 9.7f}, 10);
  EXPECT_FLOAT_EQ(r.res[0], 0.3f);
  EXPECT_FLOAT_EQ(r.res[1], 9.7f);
}

TEST(STCLAS, Faults) {
  struct Case {
    std::vector<float> x;
    int maxc, iopt;
    float lo, hi;
    int fault;
    bool extremes;  // minimum and maximum stored
  };
  // The limits are not treated alike. An upper limit equal to the maximum is refused (2 for data
  // ending at 2 gives fault 6), while a lower limit equal to the minimum gets past that check, as
  // 1.01 does in the last row. This fits classes that contain their lower end but not their upper
  // one.
  const std::vector<Case> cases = {
      {{1}, 5, 0, 0, 0, 1, false},           {{1, 2}, 1, 0, 0, 0, 2, false},
      {{1, 2}, 5, 4, 0, 0, 3, false},        {{1, 2}, 5, -1, 0, 0, 3, false},
      {{1, 2}, 5, 3, 3, 3, 4, false},        {{2, 2, 2}, 5, 0, 0, 0, 5, true},
      {{1, 2}, 5, 1, 1.5f, 0, 6, true},      {{1, 2}, 5, 2, 0, 2, 6, true},
      {{1, 2}, 5, 3, 0, 1.9f, 6, true},
      // Limits so tight that no candidate fits.
      {{1.01f, 1.99f}, 10, 3, 1.01f, 1.991f, 7, true},
  };
  for (const Case& c : cases) {
    const Classes r = clas(c.x, c.maxc, c.iopt, c.lo, c.hi);
    EXPECT_EQ(r.ifault, c.fault) << c.fault;
    EXPECT_EQ(r.ncls, 0);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(r.res[i], 0.0f);
    // The extremes are kept from fault 5 onwards, once the arguments have passed and the data has
    // been scanned. front() can stand for the minimum only because each row marked true lists its
    // smallest value first.
    if (c.extremes) {
      EXPECT_EQ(r.res[0], c.x.front());
    } else {
      EXPECT_EQ(r.res[0], 0.0f);
    }
  }
}

// Ranges with no usable scale of classes: the range overflows, the class
// width would be below the smallest normal real, or a value is no finite
// number. These once never returned; an alarm ends the test run should one
// hang again.
TEST(STCLAS, UnusableRangeIsFaultFive) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<float> x;
    bool extremes;  // minimum and maximum stored
  };
  // The first two ranges, 6e38 and 4.3e38, exceed the largest float, about 3.4e38. In the third
  // the range of 7e-38 split into 25 classes gives a width of 2.8e-39, under the smallest normal
  // float of about 1.18e-38. The non-finite value appears at different positions, so a check of
  // the first element alone would not pass.
  const std::vector<Case> cases = {
      {"range beyond the reals", {-3e38f, 0, 3e38f}, true},
      {"range beyond the reals, maximum first", {3.3e38f, -1e38f}, true},
      {"class width below the smallest normal real", {2e-38f, 9e-38f}, true},
      {"subnormal values", {1e-45f, 3e-45f}, true},
      {"NaN", {1, kNaN, 2}, false},
      {"Inf", {1, 2, kInf}, false},
      {"-Inf first", {-kInf, 1, 2}, false},
  };
  // SIGALRM ends the whole process by default, so a loop that never finishes is seen as a failed
  // run and not as a stalled one. The 60 seconds cover all calls down to the matching alarm(0).
  alarm(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Classes r = clas(c.x, 25);
    EXPECT_EQ(r.ifault, 5);
    EXPECT_EQ(r.ncls, 0);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(r.res[i], 0.0f);
    if (c.extremes) {
      // The extremes are searched for here, since one of the rows puts its maximum first.
      EXPECT_EQ(r.res[0], *std::min_element(c.x.begin(), c.x.end()));
      EXPECT_EQ(r.res[1], *std::max_element(c.x.begin(), c.x.end()));
    } else {
      EXPECT_EQ(r.res[0], 0.0f);
      EXPECT_EQ(r.res[1], 0.0f);
    }
  }
  // The plots that choose classes pass the fault on and write nothing.
  const std::vector<float> wide = {-3e38f, 0, 3e38f}, y = {1, 2, 3};
  std::vector<float> work(3), wx(3), wy(3);
  int ifault = -1;
  // STHIST reports the class-choice fault two higher than STCLAS does, so 5 arrives as 7.
  auto out = capture([&] { STHIST(kUnit, 60, 3, wide.data(), 10, 0, 0, 0, work.data(), ifault); });
  EXPECT_EQ(ifault, 7);
  EXPECT_TRUE(out.empty());
  // Only x is unusable here; y is an ordinary 1 to 3. STSCAT returns 5, the same code that the
  // constant y gets in its fault test.
  out = capture([&] { STSCAT(kUnit, 60, 30, 3, wide.data(), y.data(), wx.data(), wy.data(), ifault); });
  EXPECT_EQ(ifault, 5);
  EXPECT_TRUE(out.empty());
  // Cancels the pending alarm. Left running, it would end the process during some later, unrelated
  // test.
  alarm(0);
}

TEST(LabelDigits, DescriptorAndExponent) {
  struct Case {
    float v;
    const char* descriptor;
    int exponent;
  };
  const std::vector<Case> cases = {{6.2f, "f6.3", 0},     {0.5f, "f6.4", 0},   {10.0f, "f6.2", 0},
                                   {190.0f, "f6.1", 0},   {3250.0f, "f6.0", 0}, {99999.0f, "f6.0", -1},
                                   {1.5e6f, "f6.0", -3}, {0.0013f, "f6.4", 2},  {0.05f, "f6.4", 1},
                                   {0.0f, "f6.4", 0}};
  for (const Case& c : cases) {
    std::string d;
    // Starts at 99 so that an expected exponent of 0 has to be written by the call.
    int e = 99;
    label_digits(c.v, d, e);
    EXPECT_EQ(d, c.descriptor) << c.v;
    EXPECT_EQ(e, c.exponent) << c.v;
  }
}

// An unsorted sample shared by the histogram and probability plot tests. Its minimum 2.3 and
// maximum 6.2 are used as literals further down, so changing either value means changing those
// tests and the stored histogram too.
const std::vector<float> kTwenty = {2.3f, 4.1f,  3.3f, 5.85f, 4.4f, 3.9f, 6.2f,
                                    4.8f, 5.1f,  3.6f, 4.0f,  4.65f, 2.9f, 5.5f,
                                    4.25f, 3.1f, 4.9f, 4.3f,  5.3f, 3.75f};

TEST(STHIST, GoldenHistogram) {
  std::vector<float> work(20);
  int ifault = -1;
  const auto out = capture([&] {
    STHIST(kUnit, 60, 20, kTwenty.data(), 10, 0, 0, 0, work.data(), ifault);
  });
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(out, golden("histogram_20.txt"));
  // work is an output as well as scratch space: it must end up holding the sample in increasing
  // order.
  EXPECT_TRUE(std::is_sorted(work.begin(), work.end()));
}

TEST(STHIST, SmallValuesAreScaled) {
  std::vector<float> x;
  // Seven distinct values, 0.00100 to 0.00130 in steps of 0.00005. Since 40 = 5 * 7 + 5, the first
  // five occur 6 times and the last two 5 times, which gives the counts below. The classes are
  // 0.00004 wide, narrower than the step, so one of them, 0.1160 to 0.1200 after scaling, stays
  // empty.
  for (int i = 0; i < 40; ++i) x.push_back(0.001f + 0.00005f * static_cast<float>(i % 7));
  std::vector<float> work(40);
  int ifault = -1;
  const auto out = capture([&] { STHIST(kUnit, 38, 40, x.data(), 8, 0, 0, 0, work.data(), ifault); });
  EXPECT_EQ(ifault, 0);
  const std::vector<std::string> expected = {
      "",
      " VALUES MULTIPLIED BY 10**(  2)",
      " ",
      " 0.1000 TO 0.1040     6 ******",
      " 0.1040 TO 0.1080     6 ******",
      " 0.1080 TO 0.1120     6 ******",
      " 0.1120 TO 0.1160     6 ******",
      " 0.1160 TO 0.1200     0 ",
      " 0.1200 TO 0.1240     6 ******",
      " 0.1240 TO 0.1280     5 *****",
      " 0.1280 TO 0.1320     5 *****",
  };
  EXPECT_EQ(out, expected);
}

TEST(STHIST, OneStarForSeveralObservations) {
  // Width 38 leaves 14 stars; a class of 30 makes one star stand for 3.
  // The classes: width 0.5 from 0.5 gives five classes, more than width 1.
  std::vector<float> x(30, 1.5f);
  // 2.5, like 1.5 and 0.5, lies exactly on a class limit, and each is counted in the class that
  // starts there. The expected counts of 0 just below 1.5 and 2.5 depend on this.
  for (int i = 0; i < 7; ++i) x.push_back(2.5f);
  x.push_back(0.5f);
  std::vector<float> work(x.size());
  int ifault = -1;
  const auto out = capture([&] {
    STHIST(kUnit, 38, static_cast<int>(x.size()), x.data(), 5, 0, 0, 0, work.data(), ifault);
  });
  EXPECT_EQ(ifault, 0);
  // Stars are the count divided by 3 with the remainder dropped: 30 gives 10 stars, 7 gives 2, and
  // the single observation gives none. The printed count remains exact, so a row without stars
  // need not be an empty class.
  const std::vector<std::string> expected = {
      "",
      " ONE STAR REPRESENTS    3 OBSERVATIONS",
      " ",
      "  0.500 TO  1.000     1 ",
      "  1.000 TO  1.500     0 ",
      "  1.500 TO  2.000    30 **********",
      "  2.000 TO  2.500     0 ",
      "  2.500 TO  3.000     7 **",
  };
  EXPECT_EQ(out, expected);
  for (const auto& line : out) EXPECT_LE(line.size(), 38u);
}

TEST(STHIST, FaultsWriteNothing) {
  std::vector<float> work(20);
  const std::vector<float> same(5, 1.0f);
  struct Case {
    int u, width, n;
    const float* x;
    int maxc, iopt, fault;
  };
  // Width 37 is refused while 38 works in the tests above. Faults 3, 4, 5, 7 and 8 answer the
  // mistakes that STCLAS reports as 1, 2, 3, 5 and 6.
  const std::vector<Case> cases = {
      {0, 60, 20, kTwenty.data(), 10, 0, 1},    {kUnit, 37, 20, kTwenty.data(), 10, 0, 2},
      {kUnit, 134, 20, kTwenty.data(), 10, 0, 2}, {kUnit, 60, 1, kTwenty.data(), 10, 0, 3},
      {kUnit, 60, 20, kTwenty.data(), 1, 0, 4},  {kUnit, 60, 20, kTwenty.data(), 10, 5, 5},
      {kUnit, 60, 5, same.data(), 10, 0, 7},     {kUnit, 60, 20, kTwenty.data(), 10, 2, 8},
  };
  for (const Case& c : cases) {
    int ifault = -1;
    const auto out = capture([&] {
      // The upper limit 6.2 equals the sample maximum, but it only matters in the last row, whose
      // iopt of 2 brings it into play and leads to fault 8.
      STHIST(c.u, c.width, c.n, c.x, c.maxc, c.iopt, 0, 6.2f, work.data(), ifault);
    });
    EXPECT_EQ(ifault, c.fault);
    EXPECT_TRUE(out.empty());
  }
}

TEST(STSCAT, WholePlot) {
  const std::vector<float> x = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<float> y = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
  std::vector<float> wx(12), wy(12);
  int ifault = -1;
  const auto out = capture([&] {
    STSCAT(kUnit, 40, 21, 12, x.data(), y.data(), wx.data(), wy.data(), ifault);
  });
  EXPECT_EQ(ifault, 0);
  // Four y classes of 2.5 take four rows each, so a row spans 0.625; six x classes of 2 take five
  // columns each, so a column spans 0.4. The point (6, 9) falls in row (10 - 9) / 0.625 = 1.6, cut
  // to 1, and column (6 - 1) / 0.4 = 12.5, cut to 12, both counted from 0. A y on a limit goes in
  // the row above it, which is why the points with y = 5 stand over the 5.00 tick. The row below
  // the lowest point carries no padding.
  const std::vector<std::string> expected = {
      "  10.00 +                              ",
      "        I            1                 ",
      "        I                              ",
      "        I                           1  ",
      "   7.50 +                              ",
      "        I                              ",
      "        I                 1            ",
      "        I          1         1    1    ",
      "   5.00 +                              ",
      "        I     1                        ",
      "        I                              ",
      "        I1                     1       ",
      "   2.50 +               1              ",
      "        I                              ",
      "        I  1    1                      ",
      "        I",
      "        +----+----+----+----+----+----+",
      "            3.00      7.00     11.00",
      " ",
  };
  EXPECT_EQ(out, expected);
  // Copies sorted by decreasing y, x carried along.
  EXPECT_EQ(wy[0], 9.0f);
  // 9 is the sixth y, so the x that travels with it is 6. A sort of wy alone would leave 1 here.
  EXPECT_EQ(wx[0], 6.0f);
  EXPECT_TRUE(std::is_sorted(wy.rbegin(), wy.rend()));
}

TEST(STSCAT, CrowdedCellAndScaledLabels) {
  // 40 points in one cell print '*'; x labels about 0.0002..0.0004 are scaled.
  std::vector<float> x(41, 100.0f), y(41, 1000.0f);
  x[40] = 200;
  y[40] = 3000;
  std::vector<float> wx(41), wy(41);
  int ifault = -1;
  auto out = capture([&] {
    STSCAT(kUnit, 30, 17, 41, x.data(), y.data(), wx.data(), wy.data(), ifault);
  });
  EXPECT_EQ(ifault, 0);
  // Stops the test before the fixed indices below can run past the end of a shorter output.
  ASSERT_EQ(out.size(), 15u);
  EXPECT_EQ(out[0], "  3250. +                    ");
  EXPECT_EQ(out[1], "        I                1   ");
  EXPECT_EQ(out[11], "        I*                   ");
  EXPECT_EQ(out[12], "        +----+----+----+----+");
  // Every second x limit is labelled. The limits run from 100 in steps of 30, so the labels are
  // 130 and 190 and not 160.
  EXPECT_EQ(out[13], "           130.0     190.0");
  const std::vector<float> sx = {0.0001f, 0.0002f, 0.0003f, 0.0004f};
  const std::vector<float> sy = {1, 2, 3, 4};
  // wx and wy still have 41 elements from the first plot, which is ample for these 4 points.
  out = capture([&] { STSCAT(kUnit, 30, 17, 4, sx.data(), sy.data(), wx.data(), wy.data(), ifault); });
  EXPECT_EQ(ifault, 0);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out.back(), "  X MULTIPLIED BY 10**(  3)");
  EXPECT_EQ(out[out.size() - 2], " ");
}

TEST(STSCAT, SingleLabelOnZero) {
  // Two x classes of width 1.5 from -1.5: the one label, under the middle
  // limit, is 0. It is printed unscaled, and no x exponent note follows.
  const std::vector<float> x = {-1.36f, 1.43f, 0.2f};
  const std::vector<float> y = {1, 2, 3};
  std::vector<float> wx(3), wy(3);
  int ifault = -1;
  const auto out =
      capture([&] { STSCAT(kUnit, 27, 17, 3, x.data(), y.data(), wx.data(), wy.data(), ifault); });
  // A failure has to end the test here, because the checks below count back from the end of the
  // output.
  ASSERT_EQ(ifault, 0);
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out[out.size() - 3], "        +----+----+");
  EXPECT_EQ(out[out.size() - 2], "          0.0000");
  EXPECT_EQ(out.back(), " ");
}

TEST(STSCAT, FaultsWriteNothing) {
  const std::vector<float> x = {1, 2, 3}, same = {2, 2, 2};
  std::vector<float> wx(3), wy(3);
  struct Case {
    int u, width, height, n;
    const float* y;
    int fault;
  };
  // Width 27 and height 17 are accepted in the tests above, so 26 and 16 are the first values
  // refused. The constant y in the last row leaves no range to divide into classes.
  for (const Case& c : std::vector<Case>{{0, 40, 21, 3, x.data(), 1},
                                         {kUnit, 26, 21, 3, x.data(), 2},
                                         {kUnit, 137, 21, 3, x.data(), 2},
                                         {kUnit, 40, 16, 3, x.data(), 3},
                                         {kUnit, 40, 301, 3, x.data(), 3},
                                         {kUnit, 40, 21, 1, x.data(), 4},
                                         {kUnit, 40, 21, 3, same.data(), 5}}) {
    int ifault = -1;
    const auto out = capture(
        [&] { STSCAT(c.u, c.width, c.height, c.n, x.data(), c.y, wx.data(), wy.data(), ifault); });
    EXPECT_EQ(ifault, c.fault);
    EXPECT_TRUE(out.empty());
  }
}

TEST(STPPLT, ProbabilityPlotEndsWithItsCaption) {
  // The size of iopt picks the kind of expected values and its sign picks the treatment of the
  // sample. Option 1 plots the sample as it is against values that start below zero; -2 plots
  // absolute standardised values against positive ones.
  for (int iopt : {1, -1, 2, -2}) {
    std::vector<float> e(20), work(20), wx(20), wy(20);
    int ifault = -1;
    const auto out = capture([&] {
      STPPLT(kUnit, 40, 21, 20, kTwenty.data(), iopt, e.data(), work.data(), wx.data(), wy.data(),
             ifault);
    });
    EXPECT_EQ(ifault, 0) << iopt;
    ASSERT_GE(out.size(), 3u);
    // An empty record separates the plot from its caption, and the caption must be the very last
    // record.
    EXPECT_EQ(out[out.size() - 2], "");
    EXPECT_EQ(out.back(), "  X=EXPECTED, Y=OBSERVED.");
    EXPECT_TRUE(std::is_sorted(work.begin(), work.end()));
    if (iopt == 1) {
      EXPECT_LT(e[0], 0.0f);
      EXPECT_EQ(work[0], 2.3f);  // the sample as it is
    }
    if (iopt == -2) {
      EXPECT_GT(e[0], 0.0f);
      EXPECT_GE(work[0], 0.0f);  // absolute standardised values
    }
  }
}

TEST(STPPLT, FaultsWriteNothing) {
  const std::vector<float> same(20, 3.0f);
  std::vector<float> e(20), work(20), wx(20), wy(20);
  struct Case {
    int u, width, height, n, iopt;
    const float* x;
    int fault;
  };
  // The constant sample fails at different stages. With iopt -1 it gives fault 6, as there is no
  // spread to standardise by; with iopt 1 the values are used as they are and fault 7 results. In
  // the table iopt comes before the data pointer, the reverse of the order in the call.
  for (const Case& c : std::vector<Case>{{0, 40, 21, 20, 1, kTwenty.data(), 1},
                                         {kUnit, 137, 21, 20, 1, kTwenty.data(), 2},
                                         {kUnit, 40, 16, 20, 1, kTwenty.data(), 3},
                                         {kUnit, 40, 21, 1, 1, kTwenty.data(), 4},
                                         {kUnit, 40, 21, 20, 3, kTwenty.data(), 5},
                                         {kUnit, 40, 21, 20, 0, kTwenty.data(), 5},
                                         {kUnit, 40, 21, 20, -1, same.data(), 6},
                                         {kUnit, 40, 21, 20, 1, same.data(), 7}}) {
    int ifault = -1;
    const auto out = capture([&] {
      STPPLT(c.u, c.width, c.height, c.n, c.x, c.iopt, e.data(), work.data(), wx.data(), wy.data(),
             ifault);
    });
    EXPECT_EQ(ifault, c.fault);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace dorva
