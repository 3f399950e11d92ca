// The largest pictures: every plot type built on a full test of 10000
// rows with its largest decorations (the most bins, axes of 20 intervals,
// the Plot Data panel, the title, a regression line) fits the picture: one
// symbol per row, and no "picture full".
#include <gtest/gtest.h>

#include <string>

#include "builder_fixture.hpp"
#include "panels/dialogs.hpp"
#include "plots/histogram.hpp"
#include "plots/plot_frame.hpp"
#include "plots/polar.hpp"
#include "plots/regression.hpp"
#include "plots/scatter.hpp"

namespace dorva {
namespace {

class FullPicture : public test::BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    // A spread of angles and radii, row after row.
    for (int i = 0; i < MAXFRG; ++i)
      add(float((i * 37) % 3600) / 10.0f - 180.0f, float((i * 53) % 1000) / 100.0f);
    PLTOPT.XMIN = -180;
    PLTOPT.XMAX = 180;
    PLTOPT.YMIN = 0;
    PLTOPT.YMAX = 10;
    PLTOPT.XINCS = PLTOPT.XINCH = 18;   // 20 intervals, the axes dialog's most
    PLTOPT.YINC = 0.5f;
    PLTOPT.XDEC = PLTOPT.YDEC = 1;
    set_msglin(2, "");
  }
  void geometry(int mode) {
    reset_picture(pic);
    plot_geometry(28, 2937, 3327, 521, sty, mode);
  }
  int symbols() const { return int(rows_of(PRM_SYMBOL, 1).size()); }
  void expect_whole(const char* what) {
    EXPECT_FALSE(picture.full) << what;
    EXPECT_EQ(msglin_used(2), "") << what;
    EXPECT_LE(PLTOPT.NOBJ, PICROW - PICSPARE) << what;
  }
};

TEST_F(FullPicture, EveryPlotTypeTakesAFullTest) {
  geometry(PM_HISTOGRAM);
  PLTOPT.NBINSH = 200;
  PLTOPT.MARKRS = 1;
  int fault = 0;
  PLTHIS(pic, nrows, sup, PLTDAT, sty, fault);
  expect_whole("histogram");

  geometry(PM_SCATTER);
  PLTOPT.SCMODE = SC_SCATTER;
  EXPECT_EQ(PLTSCT(pic, nrows, sup, PLTDAT, sty, sym), 0);
  expect_whole("scattergram");
  EXPECT_EQ(symbols(), MAXFRG);
  PLTREG(pic, sty, {1.0f, 0.01f}, PLTOPT.XMIN, PLTOPT.YMIN, PLTOPT.XMAX, PLTOPT.YMAX);
  EXPECT_EQ(pic(PLTOPT.NOBJ + 1, COL_TYPE), PRM_LINE);   // the regression line found its row

  geometry(PM_POLARHIST);
  PLTOPT.NBINSH = 200;
  EXPECT_EQ(PLTPOL(pic, nrows, sup, PLTDAT, sty, 12, 1, PM_POLARHIST, sym), 0);
  expect_whole("polar histogram");

  // The polar scattergram with its sector histogram in 180 bins, both
  // radial scales and the grid.
  geometry(PM_POLARSCAT);
  PLTOPT.NBINSH = 180;
  PLTOPT.POLHIS = PLTOPT.POLSCT = 1;
  EXPECT_EQ(PLTPOL(pic, nrows, sup, PLTDAT, sty, 12, 1, PM_POLARSCAT, sym), 0);
  expect_whole("polar scattergram");
  EXPECT_EQ(symbols(), MAXFRG);
}

}  // namespace
}  // namespace dorva
