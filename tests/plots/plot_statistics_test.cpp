// The Plot Data statistics of a rebuild against numpy, scipy and R on the
// same columns (Sample SD with n - 1, skewness, the quantile values at the
// positions k and n - k of the sorted values, circular statistics of a
// torsion), and the handling of the statistics routines' fault codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tests/plots/plot_fixture.hpp"

namespace dorva::test {
namespace {

class PlotStatistics : public PlotTest {
 protected:
  // Prepares mode MODE from the positions and collects the statistics.
  int run(int mode, std::initializer_list<int> positions, int& n) {
    select(positions);
    int refused = 0;
    PLTPRP(mode, parsel, npsel, refused);
    EXPECT_EQ(refused, 0);
    set_limits_from_data(PLTDAT, store.NROWS, store.SUPENT);
    return plot_statistics(mode, PLTDAT, n);
  }
  const std::array<float, NPDVAL + 1>& v = PLTOPT.PDVAL;
};

TEST_F(PlotStatistics, HistogramValuesMatchNumpyAndR) {
  int n = 0;
  ASSERT_EQ(run(1, {P_DIST}, n), PST_OK);
  EXPECT_EQ(n, 15);
  EXPECT_EQ(v[1], 1);    // test number
  EXPECT_EQ(v[2], 15);   // rows
  EXPECT_EQ(v[3], 15);   // plotted
  EXPECT_EQ(v[4], 0);    // suppressed
  // numpy: mean 1.519200, std(ddof=1) 0.032977, se 0.008515; R gives the same.
  EXPECT_NEAR(v[5], 1.470f, 1e-6);
  EXPECT_NEAR(v[6], 1.601f, 1e-6);
  EXPECT_NEAR(v[7], 0.131f, 1e-6);
  EXPECT_NEAR(v[8], 1.519200f, 2e-6);
  EXPECT_NEAR(v[9], 0.008515f, 2e-6);
  EXPECT_NEAR(v[10], 0.032977f, 2e-6);
  EXPECT_EQ(v[11], -1);   // linear statistics
  // median 1.517, skewness sum((x-m)^3)/(n sd^3) = 0.722062.
  EXPECT_NEAR(v[12], 1.517f, 1e-6);
  EXPECT_NEAR(v[13], 0.722062f, 2e-4);
  // Quantile 10 %: k = 1, the smallest and the 14th value.
  EXPECT_EQ(v[14], 10);
  EXPECT_NEAR(v[15], 1.470f, 1e-6);
  EXPECT_NEAR(v[16], 1.560f, 1e-6);
  EXPECT_TRUE(plot_stats_valid.mean);
  EXPECT_TRUE(plot_stats_valid.median);
  EXPECT_TRUE(plot_stats_valid.skew);
  // Quantile 20 %: k = 3, the 3rd and the 12th sorted value.
  PLTOPT.QUANTL = 20;
  ASSERT_EQ(plot_statistics(1, PLTDAT, n), PST_OK);
  EXPECT_NEAR(v[15], 1.489f, 1e-6);
  EXPECT_NEAR(v[16], 1.533f, 1e-6);
}

TEST_F(PlotStatistics, TorsionGetsCircularStatistics) {
  // The mean direction and R bar, numpy and R: 179.1297 and 0.982914. The
  // circular standard deviation and error are left to the column
  // statistics' own tests.
  int n = 0;
  ASSERT_EQ(run(1, {P_TOR}, n), PST_OK);
  EXPECT_EQ(n, 15);
  EXPECT_NEAR(std::fmod(v[8] + 360.0f, 360.0f), 179.1297f, 0.01f);
  EXPECT_NEAR(v[11], 0.982914f, 1e-4f);
}

TEST_F(PlotStatistics, SuppressedRowsAndLimitsChooseTheValues) {
  store.SUPENT[12] = 1;   // the 1.601
  store.NSUPEN = 1;
  int n = 0;
  ASSERT_EQ(run(1, {P_DIST}, n), PST_OK);
  EXPECT_EQ(n, 14);
  EXPECT_EQ(v[4], 1);
  EXPECT_NEAR(v[6], 1.560f, 1e-6);
  // Typed limits (automatic limits off) leave out the values outside them.
  PLTOPT.AUTOLM = 0;
  PLTOPT.XMIN = 1.50f;
  PLTOPT.XMAX = 1.53f;
  ASSERT_EQ(plot_statistics(1, PLTDAT, n), PST_OK);
  EXPECT_EQ(n, 7);   // 1.512 1.530 1.505 1.522 1.517 1.508 1.526 and not 1.533
}

TEST_F(PlotStatistics, AutomaticLimitsComeFromTheDataBeforeTheValuesAreCollected) {
  // Limits left narrow by an earlier plot with typed limits: once they are
  // automatic again, every unsuppressed row is plotted at once.
  select({P_DIST});
  int refused = 0, n = 0;
  PLTPRP(1, parsel, npsel, refused);
  PLTOPT.XMIN = 1.50f;
  PLTOPT.XMAX = 1.52f;
  PLTOPT.AUTOLM = 1;
  set_limits_from_data(PLTDAT, store.NROWS, store.SUPENT);
  ASSERT_EQ(plot_statistics(1, PLTDAT, n), PST_OK);
  EXPECT_EQ(n, 15);
  EXPECT_FLOAT_EQ(PLTOPT.XMIN, 1.470f);
  EXPECT_FLOAT_EQ(PLTOPT.XMAX, 1.601f);
}

TEST_F(PlotStatistics, TwoValuesHaveAMedianAndOneHasNoPlot) {
  for (int i = 3; i <= 15; ++i) store.SUPENT[i] = 1;
  store.NSUPEN = 13;
  int n = 0;
  ASSERT_EQ(run(1, {P_DIST}, n), PST_OK);
  EXPECT_EQ(n, 2);
  // The quartile routine needs three values; the median of 1.512 and 1.498 is still 1.505.
  EXPECT_NEAR(v[12], 1.505f, 1e-6);
  EXPECT_TRUE(plot_stats_valid.median);
  EXPECT_NEAR(v[8], 1.505f, 1e-6);
  EXPECT_NEAR(v[15], 1.498f, 1e-6);
  EXPECT_NEAR(v[16], 1.512f, 1e-6);
  store.SUPENT[2] = 1;
  EXPECT_EQ(plot_statistics(1, PLTDAT, n), PST_FEW);
  EXPECT_EQ(n, 1);
}

TEST_F(PlotStatistics, AlmostNoSpreadStillGivesMeanAndDeviationButNoSkew) {
  // A spread below 1e-8 faults the moments routine, which leaves zeros.
  for (int i = 1; i <= 15; ++i) PLTDAT(i, 1) = i % 2 == 0 ? 1.5e-9f : 1.0e-9f;
  PLTOPT.ICOLX = 1;
  PLTOPT.IPARX = slot(P_DIST);
  PLTOPT.AUTOLM = 1;
  set_limits_from_data(PLTDAT, 15, store.SUPENT);
  int n = 0;
  ASSERT_EQ(plot_statistics(1, PLTDAT, n), PST_OK);
  EXPECT_NEAR(v[8], 1.2333e-9f, 1e-13);   // not 0
  EXPECT_FLOAT_EQ(v[5], 1.0e-9f);
  EXPECT_FLOAT_EQ(v[6], 1.5e-9f);
  EXPECT_GT(v[10], 0);
  EXPECT_TRUE(plot_stats_valid.mean);
  EXPECT_FALSE(plot_stats_valid.skew);
}

TEST_F(PlotStatistics, ScattergramValuesAndRegressionMatchScipy) {
  int n = 0;
  PLTOPT.LINREG = 1;
  ASSERT_EQ(run(2, {P_DIST, P_CNT}, n), PST_OK);   // Y = DIST, X = CNT
  EXPECT_EQ(n, 15);
  EXPECT_NEAR(v[5], 0, 1e-6);
  EXPECT_NEAR(v[6], 4, 1e-6);
  EXPECT_NEAR(v[15], 1.519200f, 2e-6);   // Y mean
  EXPECT_NEAR(v[17], 0.032977f, 2e-6);   // Y sample SD
  EXPECT_EQ(v[18], -1);
  // scipy.stats.linregress(CNT, DIST)
  EXPECT_TRUE(plot_stats_valid.regression);
  EXPECT_NEAR(v[19], 0.000033f, 2e-6);   // gradient
  EXPECT_NEAR(v[20], 0.006248f, 2e-6);   // its standard error
  EXPECT_NEAR(v[21], 1.519133f, 2e-6);   // intercept
  EXPECT_NEAR(v[22], 0.015304f, 2e-6);
  EXPECT_NEAR(v[23], 0.001480f, 1e-4);   // r
  EXPECT_NEAR(v[25], 0.99582f, 1e-3);    // significance of F
}

TEST_F(PlotStatistics, RegressionOfTwoPointsIsNotComputed) {
  for (int i = 3; i <= 15; ++i) store.SUPENT[i] = 1;
  PLTOPT.LINREG = 1;
  int n = 0;
  ASSERT_EQ(run(2, {P_DIST, P_CNT}, n), PST_OK);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(plot_stats_valid.regression);
  for (int k = 19; k <= 25; ++k) EXPECT_EQ(v[k], 0) << k;
}

// 200 trans torsions around 180: median, quantile values and skewness on
// the occupied arc, not on the numbers split at +-180.
TEST_F(PlotStatistics, TorsionsAcrossTheTurnHaveTheirMedianOnTheArc) {
  std::string tab = "#      1\nI NFRAG\nL REFCOD\nT TOR\n! end\n";
  std::vector<float> on_arc;
  for (int i = 0; i < 200; ++i) {
    const float a = 180.0f + (float(i % 20) - 9.5f) * 1.5f;
    on_arc.push_back(a);
    char row[120];
    std::snprintf(row, sizeof row, "#      1\n%d\nR%07d\n%.2f\n", i + 1, i,
                  a > 180.0f ? a - 360.0f : a);
    tab += row;
  }
  ASSERT_EQ(load_text(tab, "", "arc"), LDOK) << out;
  int n = 0;
  ASSERT_EQ(run(1, {3}, n), PST_OK);
  ASSERT_EQ(n, 200);
  ASSERT_GE(v[11], 0);   // circular statistics
  // numpy on the arc values (165.75 .. 194.25): median 180.0 (the numbers
  // split at +-180 give 0.0), elements 20 and 180 (1-based) of the sorted
  // run 167.25 and 191.25 = -168.75, skewness 0.
  std::vector<float> sorted = on_arc;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NEAR(v[12], 180.0f, 1e-3);
  EXPECT_NEAR(v[15], sorted[19], 1e-3);
  EXPECT_NEAR(v[16], sorted[179] - 360.0f, 1e-3);
  EXPECT_NEAR(v[13], 0.0f, 1e-3f);
  EXPECT_NEAR(v[15], 167.25f, 1e-3);
  EXPECT_NEAR(v[16], -168.75f, 1e-3);
}

// Torsions stored beyond +-180 stand for the angle they wrap to: the
// median and the quantile values are taken on the arc of the wrapped values
// (numpy median and sorted elements, scipy circmean, on the values wrapped
// into (-180, 180]).
TEST_F(PlotStatistics, TorsionsBeyondTheTurnAreWrappedBeforeTheArc) {
  struct Case {
    const char* name;
    std::vector<float> values;
    float mean, median, low, high;  // the quantile is 10 %: k = 0 for n < 10
  };
  const Case cases[] = {
      // Wrapped -10 10 10 0 5 -5 5 -5: the raw values gave median 7.5 and -5/5.
      {"around 0", {350, 10, -350, 0, 5, -5, 365, -365}, 1.252988f, 2.5f, -10, 10},
      // Wrapped 170 -170 -175 -175 -170 -170 178, an arc across 180.
      {"across 180", {170, 190, 185, 545, -170, -530, 178}, -175.983179f, -175, 170, -170},
      // Wrapped 60 60 60 65 55 70 70 60.
      {"gauche", {60, 420, -300, 65, 55, 70, -290, 780}, 62.497613f, 60, 55, 70},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string tab = "#      1\nI NFRAG\nL REFCOD\nT TOR\n! end\n";
    for (std::size_t i = 0; i < k.values.size(); ++i) {
      char row[120];
      std::snprintf(row, sizeof row, "#      1\n%zu\nR%07zu\n%.2f\n", i + 1, i, k.values[i]);
      tab += row;
    }
    ASSERT_EQ(load_text(tab, "", "wrap"), LDOK) << out;
    int n = 0;
    ASSERT_EQ(run(1, {3}, n), PST_OK);
    ASSERT_GE(v[11], 0);   // circular statistics
    EXPECT_NEAR(v[8], k.mean, 1e-4);
    EXPECT_NEAR(v[12], k.median, 1e-4);
    EXPECT_NEAR(v[15], k.low, 1e-4);
    EXPECT_NEAR(v[16], k.high, 1e-4);
  }
}

TEST_F(PlotStatistics, PolarScattergramHasTheHistogramValuesOfX) {
  int n = 0;
  ASSERT_EQ(run(4, {P_DIST, P_TOR}, n), PST_OK);   // X = TOR, Y = DIST
  EXPECT_NEAR(v[11], 0.982914f, 1e-4f);
  EXPECT_NEAR(v[15], 1.519200f, 2e-6);
  // The torsions occupy the arc 160..-160 across 180: median and quantile
  // values are taken on it (numpy on the values below 160 raised by 360:
  // median 180; elements 1 and 14 of the sorted run, 160 and 192 = -168).
  EXPECT_NEAR(v[19], 180.0f, 1e-4);
  EXPECT_EQ(v[21], 10);
  EXPECT_NEAR(v[22], 160.0f, 1e-4);
  EXPECT_NEAR(v[23], -168.0f, 1e-4);
  EXPECT_EQ(v[24], 0);
  EXPECT_EQ(v[25], 0);
}

}  // namespace
}  // namespace dorva::test
