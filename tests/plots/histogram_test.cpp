// The histogram builder: counts against numpy, percentages, the conical
// correction, the Y scale and its top, typed limits and increments, the
// three styles, easy pick, the markers and a picture that is full.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "tests/plots/plot_fixture.hpp"
#include "tests/support/contrast.hpp"

namespace dorva::test {
namespace {

class Histogram : public PlotTest {
 protected:
  Panel pic{PICROW, PICTXT};
  int nrows = 0;

  void SetUp() override {
    PlotTest::SetUp();
    store.SUPENT.fill(0);
    plot_geometry(28, 2937, 3327, 521, style, 1);   // box 388, 888, 1571 square
  }
  void values(const std::vector<float>& x) {
    nrows = static_cast<int>(x.size());
    for (int i = 1; i <= nrows; ++i) PLTDAT(i, 1) = x[i - 1];
    PLTOPT.ICOLX = 1;
    PLTOPT.KINDX = 2;
    PLTOPT.IPARX = 0;
    store.NROWS = nrows;
  }
  // The whole rebuild of a histogram: limits, statistics, then the builder.
  int build() {
    set_limits_from_data(PLTDAT, nrows, store.SUPENT);
    int n = 0;
    plot_statistics(1, PLTDAT, n);
    int fault = -1;
    PLTHIS(pic, nrows, store.SUPENT, PLTDAT, style, fault);
    return fault;
  }
  std::vector<int> rows(int type, int group) const {
    std::vector<int> r;
    for (int i = 3; i <= PLTOPT.NOBJ; ++i)
      if (pic(i, COL_TYPE) == type && pic(i, COL_GROUP) == group) r.push_back(i);
    return r;
  }
  // Heights of the bars above the box bottom, in bin order.
  std::vector<int> bar_heights() const {
    std::vector<int> h;
    for (int r : rows(PRM_FILLBOX, GRP_BARS)) h.push_back(pic(r, COL_Y1) - style[BOXY0]);
    return h;
  }
  static float sum(const BinCounts& c, int n) { return std::accumulate(c.begin() + 1, c.begin() + 1 + n, 0.0f); }
};

TEST_F(Histogram, HISCNTCountsAsNumpyDoes) {
  // numpy.histogram(DIST, bins=10, range=(1.4, 1.7))
  std::vector<float> x(DIST, DIST + 15);
  values(x);
  BinCounts c{};
  int m0 = 0;
  const int t = HISCNT(PLTDAT.column(1), 15, store.SUPENT, c, m0, 1.4f, 1.7f, 1.4f, 1.7f, 10, 0);
  const float expect[10] = {0, 0, 3, 5, 5, 1, 1, 0, 0, 0};
  EXPECT_EQ(t, 15);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(c[i], expect[i - 1]) << i;
  EXPECT_EQ(m0, 5);
  // Suppressed rows and values outside the window are not counted; a value
  // equal to the high limit falls into the last bin.
  store.SUPENT[12] = 1;   // 1.601
  const int t2 = HISCNT(PLTDAT.column(1), 15, store.SUPENT, c, m0, 1.47f, 1.56f, 1.47f, 1.56f, 9, 0);
  EXPECT_EQ(t2, 14);
  EXPECT_EQ(c[9], 1);   // the 1.560
  EXPECT_EQ(c[1], 2);   // 1.470 and 1.476
}

TEST_F(Histogram, PercentCountsSumToAHundredAndTheAxisIsReal) {
  std::vector<float> x;
  for (int i = 0; i < 1000; ++i) x.push_back(static_cast<float>((i * 37) % 101) + 0.25f);
  values(x);
  PLTOPT.PERCNT = 1;
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(PLTOPT.KINDY, 2);
  BinCounts c{};
  int m0 = 0;
  HISCNT(PLTDAT.column(1), 1000, store.SUPENT, c, m0, PLTOPT.XMIN, PLTOPT.XMAX, PLTOPT.XMIN, PLTOPT.XMAX,
         PLTOPT.NBINSH, 1);
  EXPECT_NEAR(sum(c, PLTOPT.NBINSH), 100.0f, 1e-3f);
}

TEST_F(Histogram, AutomaticYTopIsTheCeilingOfTheLargestBin) {
  // 1000 values in 100 bins of width 1: bins of 1.4 %, 1.2 % and 1.0 %
  // must stand at different heights.
  std::vector<float> x;
  auto put = [&](int bin, int n) {
    for (int k = 0; k < n; ++k) x.push_back(static_cast<float>(bin) - 0.5f);
  };
  put(1, 14);
  put(2, 12);
  put(3, 10);
  for (int b = 4; b <= 97; ++b) put(b, 10);
  for (int b = 98; b <= 100; ++b) put(b, 8);
  ASSERT_EQ(x.size(), 1000u);
  values(x);
  PLTOPT.PERCNT = 1;
  PLTOPT.NBINSH = 100;
  ASSERT_EQ(build(), 0);
  EXPECT_FLOAT_EQ(PLTOPT.XMIN, 0);
  EXPECT_FLOAT_EQ(PLTOPT.XMAX, 100);
  EXPECT_FLOAT_EQ(PLTOPT.YMAX, 2);
  const std::vector<int> h = bar_heights();
  ASSERT_EQ(h.size(), 100u);
  EXPECT_EQ(h[0], static_cast<int>(1.4f * (1571.0f / 2.0f)));
  EXPECT_EQ(h[1], static_cast<int>(1.2f * (1571.0f / 2.0f)));
  EXPECT_EQ(h[2], static_cast<int>(1.0f * (1571.0f / 2.0f)));
  EXPECT_GT(h[0], h[1]);
  EXPECT_GT(h[1], h[2]);
}

TEST_F(Histogram, PercentBarsAgainstATypedYMax) {
  // A 2.0 % bar on an axis typed up to 2.5 stands at the 2.0 mark.
  std::vector<float> x;
  for (int i = 0; i < 20; ++i) x.push_back(5);
  for (int i = 0; i < 980; ++i) x.push_back(10.0f + static_cast<float>(i % 90));
  values(x);
  PLTOPT.PERCNT = 1;
  PLTOPT.AUTOLM = 0;
  PLTOPT.XMIN = 0;
  PLTOPT.XMAX = 100;
  PLTOPT.XINCH = 10;
  PLTOPT.YMIN = 0;
  PLTOPT.YMAX = 2.5f;
  PLTOPT.YINC = 0.5f;
  PLTOPT.KINDY = 2;
  PLTOPT.NBINSH = 20;
  ASSERT_EQ(build(), 0);
  const std::vector<int> h = bar_heights();
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h[0], static_cast<int>(2.0f * (1571.0f / 2.5f)));
  EXPECT_LT(h[0], 1571);
  EXPECT_FLOAT_EQ(PLTOPT.YMAX, 2.5f);
}

TEST_F(Histogram, TypedYMaxBelowOneAndZeroIncrementsDoNotDivideByZero) {
  std::vector<float> x(DIST, DIST + 15);
  values(x);
  PLTOPT.AUTOLM = 0;
  PLTOPT.XMIN = 1.4f;
  PLTOPT.XMAX = 1.7f;
  PLTOPT.XINCH = 0;
  PLTOPT.YMIN = 0;
  PLTOPT.YMAX = 0.5f;
  PLTOPT.YINC = 0;
  PLTOPT.KINDY = 1;
  ASSERT_EQ(build(), 0);
  for (int hgt : bar_heights()) EXPECT_EQ(hgt, 1571);   // every count is above the top
  EXPECT_TRUE(std::isfinite(PLTOPT.XSCALE));
  // One interval each way: two numbers per axis.
  EXPECT_EQ(rows(PRM_TEXT, GRP_NUMBERS).size(), 4u);
  for (int r = 3; r <= PLTOPT.NOBJ; ++r) {
    EXPECT_GT(pic(r, COL_X1), -5000) << r;
    EXPECT_LT(pic(r, COL_X1), 5000) << r;
  }
}

TEST_F(Histogram, CountsBelowOneOnAnAutomaticAxisDrawNothingUnbounded) {
  // The scale top of counts is at least the largest bin, so never 0.
  values({1, 2});
  ASSERT_EQ(build(), 0);
  EXPECT_GE(PLTOPT.YMAX, 1);
  for (int hgt : bar_heights()) EXPECT_LE(hgt, 1571);
}

TEST_F(Histogram, ConicalCorrectionFoldsCentresAndKeepsTheTotal) {
  // Angles 0..360: bins above 180 are corrected by the sine of 360 minus
  // their centre, so every corrected count is positive.
  BinCounts c{};
  for (int i = 1; i <= 36; ++i) c[i] = 10;
  int m0 = 0;
  CONCOR(c, m0, 0, 360, 36, 0);
  for (int i = 1; i <= 36; ++i) {
    EXPECT_GT(c[i], 0) << i;
    EXPECT_EQ(c[i], c[37 - i]) << i;   // symmetric about 180
    EXPECT_EQ(c[i], std::trunc(c[i])) << i;   // whole counts
  }
  EXPECT_NEAR(sum(c, 36), 360, 18);
  // Torsion range -180..180: the centre -175 folds to 175.
  BinCounts t{};
  for (int i = 1; i <= 36; ++i) t[i] = 10;
  CONCOR(t, m0, -180, 180, 36, 0);
  for (int i = 1; i <= 36; ++i) EXPECT_GT(t[i], 0) << i;
  EXPECT_EQ(t[1], t[36]);
  EXPECT_EQ(m0, static_cast<int>(std::max(t[1], t[18])));
}

// The correction weighs each bin by the sine of its centre with the exact
// conversion (numpy in double, tests/data/plots/edge_reference.py); the
// plots' 0.01745 put the bin nearest 180 degrees 1.4 per cent low
// (19.0133 % against 19.3001 % for the bin nearest 0).
TEST_F(Histogram, ConicalCorrectionWeighsWithTheExactSine) {
  struct Case {
    const char* what;
    float low, high;
    int bins, percent;
    std::vector<float> counts;
    std::vector<std::pair<int, float>> expected;   // bin, corrected value
    int m0;
  };
  const std::vector<float> mixed = {5,  19, 10, 24, 15, 6,  20, 11, 25, 16, 7,  21, 12, 26,
                                    17, 8,  22, 13, 27, 18, 9,  23, 14, 5,  19, 10, 24, 15,
                                    6,  20, 11, 25, 16, 7,  21, 12, 26, 17, 8,  22};
  const std::vector<float> corrected = {41, 52, 17, 29, 14, 5,  13, 6, 13, 8, 3, 9,  5,  10,
                                        6,  3,  7,  4,  9,  6,  3,  7, 5,  2, 7, 4,  9,  6,
                                        2,  9,  5,  13, 9,  5,  16, 11, 31, 28, 22, 181};
  std::vector<std::pair<int, float>> whole;
  for (int i = 1; i <= 40; ++i) whole.emplace_back(i, corrected[std::size_t(i - 1)]);
  const Case cases[] = {
      {"equal bins over 0..180, percent", 0, 180, 40, 1, std::vector<float>(40, 2.5f),
       {{1, 19.2325705f}, {20, 0.755649753f}, {21, 0.755649753f}, {40, 19.2325705f}}, 19},
      {"whole counts over 0..180", 0, 180, 40, 0, mixed, whole, 181},
      {"torsions -180..180, percent", -180, 180, 36, 1, std::vector<float>(36, 100.0f / 36),
       {{1, 11.3715841f}, {18, 11.3715841f}, {19, 11.3715841f}, {36, 11.3715841f}}, 11},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BinCounts c{};
    for (std::size_t i = 0; i < k.counts.size(); ++i) c[i + 1] = k.counts[i];
    int m0 = 0;
    CONCOR(c, m0, k.low, k.high, k.bins, k.percent);
    for (const auto& [bin, value] : k.expected) EXPECT_NEAR(c[bin], value, 2e-5f * value) << bin;
    EXPECT_EQ(m0, k.m0);
  }
}

TEST_F(Histogram, ConicalCorrectionLeavesZeroSineBinsUncorrected) {
  // Nine bins over 0..360 put a centre exactly on 180 degrees.
  BinCounts c{};
  for (int i = 1; i <= 9; ++i) c[i] = 50;
  int m0 = 0;
  CONCOR(c, m0, 0, 360, 9, 0);
  EXPECT_EQ(c[5], 50);
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(std::isfinite(c[i]));
  EXPECT_NEAR(sum(c, 9), 450, 5);
  EXPECT_LT(m0, 1000);
  // Centres at 0 and 360 (folded to 0): bins of width 0 around the poles.
  BinCounts d{};
  d[1] = 4;
  d[2] = 4;
  CONCOR(d, m0, -90, 90, 2, 0);   // centres -45 and 45: both fold to 45/315 -> 45
  EXPECT_EQ(d[1], d[2]);
}

TEST_F(Histogram, ConicalCorrectionWithPercentStaysReal) {
  // 4000 isotropic directions (density sin t) in 40 bins: about 2.5 % each.
  std::vector<float> x;
  for (int i = 0; i < 4000; ++i)
    x.push_back(static_cast<float>(std::acos(1.0 - 2.0 * (i + 0.5) / 4000.0) * 180.0 / M_PI));
  values(x);
  BinCounts c{};
  int m0 = 0;
  HISCNT(PLTDAT.column(1), 4000, store.SUPENT, c, m0, 0, 180, 0, 180, 40, 1);
  CONCOR(c, m0, 0, 180, 40, 1);
  EXPECT_NEAR(sum(c, 40), 100.0f, 1e-3f);
  for (int i = 2; i <= 39; ++i) EXPECT_NEAR(c[i], 2.5f, 0.1f) << i;
  // The whole histogram with correction and percent keeps its 100 %.
  PLTOPT.PERCNT = 1;
  PLTOPT.CONICL = 1;
  PLTOPT.MARKRS = 1;
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(rows(PRM_LINE, GRP_MARKERS).size(), 0u);   // no markers with the correction
  EXPECT_EQ(PLTOPT.KINDY, 2);
}

TEST_F(Histogram, AutomaticLimitsCountEveryRowAtOnce) {
  // Limits 0..50 left from typed limits; with automatic limits the bins and
  // the statistics take the values up to 100 in the same rebuild.
  std::vector<float> x;
  for (int i = 0; i <= 100; ++i) x.push_back(static_cast<float>(i));
  values(x);
  PLTOPT.XMIN = 0;
  PLTOPT.XMAX = 50;
  PLTOPT.AUTOLM = 1;
  ASSERT_EQ(build(), 0);
  EXPECT_FLOAT_EQ(PLTOPT.XMAX, 100);
  EXPECT_EQ(PLTOPT.PDVAL[3], 101);                // Obs.
  EXPECT_NEAR(PLTOPT.PDVAL[8], 50.0f, 1e-4f);     // Mean
  BinCounts c{};
  int m0 = 0;
  // The builder's bins take all 101 values: every one of the 40 bins has a bar.
  EXPECT_EQ(rows(PRM_FILLBOX, GRP_BARS).size(), 40u);
  EXPECT_EQ(HISCNT(PLTDAT.column(1), 101, store.SUPENT, c, m0, 0, 100, 0, 100, 40, 0), 101);
}

TEST_F(Histogram, EasyPickRaisesASmallBinToATwentiethInYellow) {
  std::vector<float> x;
  for (int i = 0; i < 400; ++i) x.push_back(1.0f);
  x.push_back(30.0f);
  x.push_back(40.0f);
  values(x);
  PLTOPT.EASYPK = 1;
  ASSERT_EQ(build(), 0);
  EXPECT_FLOAT_EQ(PLTOPT.YMAX, 400);
  const auto bars = rows(PRM_FILLBOX, GRP_BARS);
  const auto outlines = rows(PRM_BOX, GRP_OUTLINES);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(pic(bars[1], COL_Y1) - style[BOXY0], static_cast<int>(20.0f * (1571.0f / 400.0f)));
  EXPECT_EQ(pic(outlines[1], COL_COLOUR), 7);
  EXPECT_EQ(pic(outlines[0], COL_COLOUR), 5);
  EXPECT_EQ(pic(bars[1], COL_ID), 1);   // pickable
  EXPECT_EQ(pic(outlines[1], COL_ID), 0);
}

TEST_F(Histogram, LineStyleBridgesEmptyBinsAndLevelsDrawOneLinePerBin) {
  values({0.5f, 0.5f, 2.5f, 3.5f, 3.5f, 3.5f});
  PLTOPT.AUTOLM = 0;
  PLTOPT.XMIN = 0;
  PLTOPT.XMAX = 4;
  PLTOPT.XINCH = 1;
  PLTOPT.YMIN = 0;
  PLTOPT.YMAX = 3;
  PLTOPT.YINC = 1;
  PLTOPT.KINDY = 1;
  PLTOPT.NBINSH = 4;
  PLTOPT.HSTYLE = 2;
  ASSERT_EQ(build(), 0);
  const auto seg = rows(PRM_LINE, GRP_OUTLINES);
  const auto sym = rows(PRM_SYMBOL, GRP_SYMBOLS);
  ASSERT_EQ(seg.size(), 3u);   // the first of length 0, then 1 -> 3 over the empty bin 2, 3 -> 4
  ASSERT_EQ(sym.size(), 3u);
  EXPECT_EQ(pic(seg[0], COL_X1), pic(seg[0], COL_X2));
  EXPECT_EQ(pic(seg[1], COL_X2) - pic(seg[1], COL_X1), 2 * 1571 / 4 + (1571 % 4 >= 2 ? 1 : 0));
  EXPECT_EQ(pic(sym[0], COL_COUNT), style[SYMSHP]);
  EXPECT_EQ(pic(sym[0], COL_ID), 1);
  EXPECT_GT(seg.back(), 0);
  EXPECT_LT(seg.back(), sym.front());   // the line first, then the symbols
  PLTOPT.HSTYLE = 3;
  ASSERT_EQ(build(), 0);
  const auto lev = rows(PRM_LINE, GRP_OUTLINES);
  ASSERT_EQ(lev.size(), 3u);
  EXPECT_EQ(pic(lev[2], COL_Y1), style[BOXY0] + 1571);
  EXPECT_EQ(pic(lev[2], COL_ID), 1);
}

TEST_F(Histogram, MarkersStandAtTheirValuesOnTheNewAxis) {
  std::vector<float> x(DIST, DIST + 15);
  values(x);
  PLTOPT.MARKRS = 1;
  store.SUPENT[12] = 1;   // the highest value suppressed
  store.NSUPEN = 1;
  ASSERT_EQ(build(), 0);
  const auto lines = rows(PRM_LINE, GRP_MARKERS);       // Mean
  const auto med = rows(PRM_LINE, GRP_MARKERS + 1);
  ASSERT_EQ(lines.size(), 2u);   // the line and its legend line
  ASSERT_EQ(med.size(), 2u);
  EXPECT_EQ(rows(PRM_LINE, GRP_MARKERS + 2).size(), 2u);
  EXPECT_EQ(rows(PRM_LINE, GRP_MARKERS + 3).size(), 2u);
  const float mean = PLTOPT.PDVAL[8];
  EXPECT_EQ(pic(lines[0], COL_X1), style[BOXX0] + static_cast<int>((mean - PLTOPT.XMIN) * PLTOPT.XSCALE));
  EXPECT_EQ(pic(lines[0], COL_COLOUR), 2);
  EXPECT_LE(PLTOPT.XMAX, 1.6f);   // the axis no longer reaches the suppressed 1.601
  // Each label reads on the black plot area.
  int labels = 0;
  for (int r = 3; r <= PLTOPT.NOBJ; ++r) {
    if (pic(r, COL_TYPE) != PRM_TEXT || pic(r, COL_GROUP) < GRP_MARKERS) continue;
    ++labels;
    EXPECT_GE(test_support::contrast(pic(r, COL_COLOUR), 0), test_support::READABLE)
        << pic.row_text(r);
  }
  EXPECT_EQ(labels, 4);   // Mean, Median, LQ, UQ
}

TEST_F(Histogram, APictureThatIsFullRefusesTheRestAndSaysSo) {
  Panel small(40, 100);
  std::vector<float> x;
  for (int i = 0; i < 200; ++i) x.push_back(static_cast<float>(i));
  values(x);
  set_msglin(2, "");
  set_limits_from_data(PLTDAT, nrows, store.SUPENT);
  int n = 0, fault = -1;
  plot_statistics(1, PLTDAT, n);
  PLTHIS(small, nrows, store.SUPENT, PLTDAT, style, fault);
  EXPECT_EQ(PLTOPT.NOBJ, 40);
  EXPECT_TRUE(picture.full);
  EXPECT_EQ(msglin_used(2), "picture full");
}

TEST_F(Histogram, TheLargestPictureFitsItsRows) {
  // 200 bins as bars with markers, grid and the Plot Data panel.
  std::vector<float> x;
  for (int i = 0; i < 10000; ++i) x.push_back(static_cast<float>(i % 997));
  values(x);
  PLTOPT.NBINSH = 200;
  PLTOPT.MARKRS = 1;
  ASSERT_EQ(build(), 0);
  EXPECT_FALSE(picture.full);
  EXPECT_LE(PLTOPT.NOBJ, PICROW);
  EXPECT_LE(PLTOPT.NTEXT, PICTXT);
}

}  // namespace
}  // namespace dorva::test
