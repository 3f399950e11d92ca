// A histogram built into the picture and drawn on the X window: the bars,
// the frame and the Plot Data panel where the picture rows put them.
// DORVA_PLOT_SHOTS=<dir> keeps the window's picture as histogram.ppm.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"
#include "panels/panels.hpp"
#include "plots/plots.hpp"
#include "tables/table_store.hpp"
#include "tests/support/gl_window.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

class HistogramX11 : public ::testing::Test {
 protected:
  static inline test_support::GlWindow window;
  static void SetUpTestSuite() { window.start("plots_x11"); }
  static void TearDownTestSuite() { window.stop(); }
  void SetUp() override {
    if (!window.open) GTEST_SKIP() << "no X display";
    reset_plot_records();
    reset_store();
  }

  std::vector<std::uint32_t> px;
  int pw = 0, ph = 0;
  // Colour index nearest the pixel under a device point.
  int colour_at(int x, int y) const { return test_support::colour_under(px, pw, ph, x, y); }
  void keep_shot(const char* name) const {
    test_support::keep_ppm("DORVA_PLOT_SHOTS", name, px, pw, ph);
  }
};

TEST_F(HistogramX11, BarsFrameAndPanelOnTheWindow) {
  PlotStyle style{};
  PLTDEF(style);
  store.NROWS = 2000;
  store.ROOTNM = "demo";
  for (int i = 1; i <= 2000; ++i)
    PLTDAT(i, 1) = 1.45f + 0.1f * static_cast<float>((i * 7919) % 1000) / 1000.0f *
                               static_cast<float>((i * 104729) % 1000) / 1000.0f;
  PLTOPT.ICOLX = 1;
  PLTOPT.KINDX = 2;
  PLTOPT.MARKRS = 1;
  PLTTXT.TITLE = blank_padded("DIST", 80);
  PLTTXT.XCAPTN = PLTTXT.TITLE;
  PLTTXT.YCAPTN = blank_padded("N", 80);
  PICTAB.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  PICTAB.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  plot_geometry(28, 2937, 3327, 521, style, 1);
  set_limits_from_data(PLTDAT, store.NROWS, store.SUPENT);
  int n = 0, fault = -1;
  ASSERT_EQ(plot_statistics(1, PLTDAT, n), PST_OK);
  PLTHIS(PICTAB, store.NROWS, store.SUPENT, PLTDAT, style, fault);
  ASSERT_EQ(fault, 0);
  GLCLR();
  RENALL(PICTAB);
  xdflush();
  ASSERT_TRUE(xd_read_pixels(px, pw, ph));
  keep_shot("histogram.ppm");
  // The tallest bar is colour 14 inside and has the background above it.
  int tallest = 0;
  for (int r = 3; r <= PLTOPT.NOBJ; ++r)
    if (PICTAB(r, COL_TYPE) == PRM_FILLBOX && PICTAB(r, COL_GROUP) == 3 &&
        (tallest == 0 || PICTAB(r, COL_Y1) > PICTAB(tallest, COL_Y1)))
      tallest = r;
  ASSERT_NE(tallest, 0);
  const int cx = (PICTAB(tallest, COL_X1) + PICTAB(tallest, COL_X2)) / 2;
  const int top = PICTAB(tallest, COL_Y1);
  EXPECT_EQ(colour_at(cx, (top + style[BOXY0]) / 2), 14);
  EXPECT_EQ(PICTAB(tallest, COL_Y1) - style[BOXY0], style[BOXHGT]);   // the largest bin fills the axis
  // The frame and the Plot Data box are drawn in colour 1 (white).
  EXPECT_EQ(colour_at(style[SUMX0], (style[SUMY0] + style[SUMY0] + style[SUMHGT]) / 2), 1);
}

}  // namespace
}  // namespace dorva
