// Scattergrams and a polar histogram built into the picture and drawn on
// the X window: colour cells and their key boxes in the level colours, the
// nested filled contours of a block of cells, the grey sectors of a rose.
// DORVA_PLOT_SHOTS=<dir> keeps each window picture as a PPM file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"
#include "panels/panels.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_statistics.hpp"
#include "plots/polar.hpp"
#include "plots/scatter.hpp"
#include "tables/table_store.hpp"
#include "tests/support/gl_window.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

class ScatterX11 : public ::testing::Test {
 protected:
  static inline test_support::GlWindow window;
  static void SetUpTestSuite() { window.start("scatter_x11"); }
  static void TearDownTestSuite() { window.stop(); }
  PlotStyle style{};
  void SetUp() override {
    if (!window.open) GTEST_SKIP() << "no X display";
    reset_plot_records();
    reset_store();
    PLTDEF(style);
    store.ROOTNM = "demo";
    PLTOPT.ICOLX = 1;
    PLTOPT.ICOLY = 2;
    PLTOPT.KINDX = 2;
    PLTOPT.KINDY = 2;
    PLTTXT.TITLE = blank_padded("DIST1 vs TOR1", 80);
    PLTTXT.XCAPTN = blank_padded("TOR1", 80);
    PLTTXT.YCAPTN = blank_padded("DIST1", 80);
    PICTAB.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
    PICTAB.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  }
  void TearDown() override { reset_store(); }

  void add(float x, float y, int times = 1) {
    for (int k = 0; k < times; ++k) {
      ++store.NROWS;
      PLTDAT(store.NROWS, 1) = x;
      PLTDAT(store.NROWS, 2) = y;
    }
  }
  // Limits 0..10 both ways on a 10 x 10 grid, then the scattergram drawn.
  void draw_scattergram(int mode) {
    PLTOPT.AUTOLM = 0;
    PLTOPT.XMIN = PLTOPT.YMIN = 0;
    PLTOPT.XMAX = PLTOPT.YMAX = 10;
    PLTOPT.XINCS = PLTOPT.YINC = 1;
    PLTOPT.NBINSX = PLTOPT.NBINSY = 10;
    PLTOPT.SCMODE = mode;
    plot_geometry(28, 2937, 3327, 521, style, PM_SCATTER);
    int n = 0;
    ASSERT_EQ(plot_statistics(PM_SCATTER, PLTDAT, n), PST_OK);
    ROWSYM.fill(1);
    PLTSCT(PICTAB, store.NROWS, store.SUPENT, PLTDAT, style, ROWSYM);
    show();
  }
  void show() {
    GLCLR();
    RENALL(PICTAB);
    xdflush();
    ASSERT_TRUE(xd_read_pixels(px, pw, ph));
  }
  // Device point of grid position (X, Y) in cell units.
  int gx(float X) const { return style[BOXX0] + static_cast<int>(X * style[BOXWID] / 10.0f); }
  int gy(float Y) const { return style[BOXY0] + static_cast<int>(Y * style[BOXHGT] / 10.0f); }

  std::vector<std::uint32_t> px;
  int pw = 0, ph = 0;
  // Colour index nearest the pixel under a device point.
  int colour_at(int x, int y) const { return test_support::colour_under(px, pw, ph, x, y); }
  void keep_shot(const char* name) const {
    test_support::keep_ppm("DORVA_PLOT_SHOTS", name, px, pw, ph);
  }
};

// Cells of 10, 7 and 1 rows: levels 5, 4 and 1 of five; each key box shows
// its level's colour.
TEST_F(ScatterX11, ColourCellsAndKeyInTheLevelColours) {
  add(0.5f, 0.5f, 10);
  add(9.5f, 9.5f, 7);
  add(4.5f, 4.5f);
  draw_scattergram(SC_COLOUR);
  keep_shot("scatter_colour.ppm");
  EXPECT_EQ(colour_at(gx(0.5f), gy(0.5f)), LEVCOL[5]);
  EXPECT_EQ(colour_at(gx(9.5f), gy(9.5f)), LEVCOL[4]);
  EXPECT_EQ(colour_at(gx(4.5f), gy(4.5f)), LEVCOL[1]);
  EXPECT_EQ(colour_at(gx(2.5f), gy(2.5f)), 0);  // an empty cell
  int boxes = 0;
  for (int r = 3; r <= PLTOPT.NOBJ; ++r)
    if (PICTAB(r, COL_TYPE) == PRM_FILLBOX && PICTAB(r, COL_ID) == 0) {
      ++boxes;
      const int level = PICTAB(r, COL_GROUP) - 100;
      EXPECT_EQ(colour_at((PICTAB(r, COL_X1) + PICTAB(r, COL_X2)) / 2,
                          (PICTAB(r, COL_Y1) + PICTAB(r, COL_Y2)) / 2),
                LEVCOL[static_cast<std::size_t>(level)])
          << "key box " << level;
    }
  EXPECT_EQ(boxes, 5);
}

// A block of 3 x 3 cells of 3 rows each: three nested filled contours, the
// innermost (level 3) over the block's centre, level 1 alone just outside
// the block's outer cell centres.
TEST_F(ScatterX11, NestedSolidContours) {
  for (int i = 4; i <= 6; ++i)
    for (int j = 4; j <= 6; ++j) add(i - 0.5f, j - 0.5f, 3);
  draw_scattergram(SC_CONTOUR);
  keep_shot("scatter_contour.ppm");
  EXPECT_EQ(colour_at(gx(4.5f), gy(4.5f)), LEVCOL[3]);
  EXPECT_EQ(colour_at(gx(3.0f), gy(4.5f)), LEVCOL[1]);
  EXPECT_EQ(colour_at(gx(1.5f), gy(4.5f)), 0);
}

// The rose of a polar histogram: grey sector fills with the background
// inside the half radius.
TEST_F(ScatterX11, PolarHistogramSectors) {
  add(45, 0, 30);
  add(200, 0, 10);
  PLTOPT.ICOLY = 0;
  PLTOPT.AUTOLM = 1;
  PLTOPT.NBINSH = 8;
  plot_geometry(28, 2937, 3327, 521, style, PM_POLARHIST);
  set_limits_from_data(PLTDAT, store.NROWS, store.SUPENT);
  int n = 0;
  ASSERT_EQ(plot_statistics(PM_POLARHIST, PLTDAT, n), PST_OK);
  PLTPOL(PICTAB, store.NROWS, store.SUPENT, PLTDAT, style, 12, 1, PM_POLARHIST, ROWSYM);
  show();
  keep_shot("polar_histogram.ppm");
  // The 30 rows at 45 degrees fall in bin 2 of eight (45..90): the largest
  // bar, centred 67.5 degrees clockwise from the top, from the half radius
  // to the full one.
  const float th = polar_angle(67.5f, 12, 1);
  const int R = style[BOXWID];
  const float mid = 0.75f * static_cast<float>(R);
  EXPECT_EQ(colour_at(style[BOXX0] + static_cast<int>(mid * std::cos(th)),
                      style[BOXY0] + static_cast<int>(mid * std::sin(th))),
            14);
  EXPECT_NE(colour_at(style[BOXX0] + static_cast<int>(0.3f * R * std::cos(th)),
                      style[BOXY0] + static_cast<int>(0.3f * R * std::sin(th))),
            14);
}

}  // namespace
}  // namespace dorva
