// The regression of a scattergram: its Plot Data figures against R's lm on
// the same single-precision pairs, no line without a regression, and the
// line across the plot box clipped at each end, level lines included.
#include "plots/regression.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "builder_fixture.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_statistics.hpp"
#include "tables/table_store.hpp"

namespace dorva {
namespace {

class Regression : public test::BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    reset_store();
    PLTOPT.LINREG = 1;
    PLTOPT.XMIN = -1e6f;
    PLTOPT.XMAX = 1e6f;
    PLTOPT.YMIN = -1e6f;
    PLTOPT.YMAX = 1e6f;
  }
  void TearDown() override { reset_store(); }
  void load(const std::string& name) {
    std::ifstream in(std::string(DORVA_TEST_DATA) + "/plots/" + name);
    ASSERT_TRUE(in) << name;
    float x = 0, y = 0;
    while (in >> x >> y) add(x, y);
  }
  void statistics() {
    store.NROWS = nrows;
    int n = 0;
    plot_statistics(PM_SCATTER, PLTDAT, n);
  }
};

// Gradient, its standard error, intercept, its standard error, r, F and the
// probability of F; the reference values are R's
//   m <- lm(V2 ~ V1, read.table(file)); summary(m); cor(V1, V2)
// on the fixture's pairs (written with 9 significant digits, so R reads the
// same single-precision values).
TEST_F(Regression, FiguresAgreeWithR) {
  struct Case {
    const char* file;
    double v[7];  // PDVAL 19..25
  } cases[] = {
      {"regression_pairs.txt",
       {-0.849806274, 0.0374998013, 3.11868283, 0.0706319466, -0.964936856, 513.549052,
        1.12119772e-23}},
      {"regression_weak.txt",
       {0.0989622413, 0.0276930517, 12.377342, 3.79966225, 0.7488854, 12.7701916,
        0.00506582294}},
  };
  for (const auto& c : cases) {
    SetUp();
    nrows = 0;
    load(c.file);
    statistics();
    ASSERT_TRUE(plot_stats_valid.regression) << c.file;
    for (int k = 0; k < 7; ++k) {
      const double got = PLTOPT.PDVAL[19 + k], want = c.v[k];
      // Single-precision sums: a relative 2e-4 (absolute for the
      // probability, which float cannot resolve below 1e-7).
      const double tol = k == 6 ? 1e-5 : 2e-4 * std::fabs(want);
      EXPECT_NEAR(got, want, tol) << c.file << " PDVAL " << 19 + k;
    }
    const auto coef = regression_coefficients();
    EXPECT_FLOAT_EQ(coef[0], PLTOPT.PDVAL[21]);
    EXPECT_FLOAT_EQ(coef[1], PLTOPT.PDVAL[19]);
  }
}

// Two pairs, or no spread in X or in Y: no regression, the Plot Data block
// shows the not-available text, the coefficients are not numbers and no line is drawn.
TEST_F(Regression, NoRegressionDrawsNoLine) {
  struct Case {
    const char* what;
    float x[4], y[4];
    int n;
  } cases[] = {{"two pairs", {1, 2}, {1, 3}, 2},
               {"no X spread", {2, 2, 2, 2}, {1, 2, 3, 4}, 4},
               {"no Y spread", {1, 2, 3, 4}, {5, 5, 5, 5}, 4}};
  for (const auto& c : cases) {
    SetUp();
    pic = Panel{PICROW, PICTXT};
    nrows = 0;
    for (int k = 0; k < c.n; ++k) add(c.x[k], c.y[k]);
    plot_stats_valid.regression = true;
    statistics();
    EXPECT_FALSE(plot_stats_valid.regression) << c.what;
    const auto coef = regression_coefficients();
    EXPECT_TRUE(std::isnan(coef[0]) && std::isnan(coef[1])) << c.what;
    PLTREG(pic, sty, coef, 0, 0, 10, 10);
    EXPECT_EQ(pic(3, COL_TYPE), PRM_END) << c.what;
    // The Plot Data panel of the scattergram says so.
    reset_picture(pic);
    PLTSUM(pic, sty, PM_SCATTER);
    bool shown = false;
    for (int r = 3; r <= PLTOPT.NOBJ; ++r)
      if (pic(r, COL_TYPE) == PRM_TEXT && text_of(r).rfind("Gradient=", 0) == 0) {
        EXPECT_EQ(text_of(r), "Gradient=N/A") << c.what;  // the system's not-available text
        shown = true;
      }
    EXPECT_TRUE(shown) << c.what;
  }
}

// Box 2000 x 2000 from (1000, 500), limits 0..10 both ways: 200 units per
// data unit. Each end is clipped on its own.
TEST_F(Regression, LineIsClippedAtEachEnd) {
  struct Case {
    const char* what;
    float a, b;
    int x1, y1, x2, y2;
  } cases[] = {
      {"inside at both sides", 2, 0.5f, 1000, 900, 3000, 1900},
      {"steep: bottom and top", -5, 2, 1500, 500, 2500, 2500},
      {"falling steeply: top and bottom", 15, -2, 1500, 2500, 2500, 500},
      {"level", 4, 0, 1000, 1300, 3000, 1300},
      {"level on the top limit", 10, 0, 1000, 2500, 3000, 2500},
  };
  for (const auto& c : cases) {
    SetUp();
    PLTOPT.NOBJ = 5;
    for (int r = 3; r <= 5; ++r) pic.set_row(r, {PRM_BOX, 0, 0, 1, 0, 1, 0, 0, 0, 0, 2, 0, 0});
    pic.clear_row(6);
    PLTREG(pic, sty, {c.a, c.b}, 0, 0, 10, 10);
    EXPECT_EQ(PLTOPT.NOBJ, 5) << c.what;
    const int want[13] = {PRM_LINE, 0, 0, 1, 0, 1, c.x1, c.y1, c.x2, c.y2, 2, 0, 0};
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(pic(6, k), want[k - 1]) << c.what << " col " << k;
  }
}

// A level line outside the Y limits has no point in the box: nothing drawn
// (no division by the zero gradient).
TEST_F(Regression, LevelLineOutsideTheLimitsDrawsNothing) {
  for (float a : {-1.0f, 11.0f}) {
    SetUp();
    PLTREG(pic, sty, {a, 0.0f}, 0, 0, 10, 10);
    EXPECT_EQ(pic(3, COL_TYPE), PRM_END) << a;
  }
}

}  // namespace
}  // namespace dorva
