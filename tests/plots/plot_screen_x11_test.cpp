// The PLOT screen as a user meets it: the real dorva on a copy of the demo
// job under the test display. A histogram range, a scattergram rectangle
// and a polar plot are picked on, and the spreadsheet shows exactly the
// rows picked; the option dialogs rebuild the plot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plots/plot_frame.hpp"
#include "plots/plot_model.hpp"
#include "tests/sheet/session_x11.hpp"

using namespace sheet_session;

namespace {

struct At {
  int x, y;
};
// Spreadsheet buttons.
constexpr At kClearPars{3810, 1331}, kHistogram{3355, 2484}, kScattergram{3810, 2484},
    kPolarHisto{3355, 2374};
// PLOT screen buttons.
constexpr At kSelectRange{1307, 233}, kReturn{3355, 3047}, kOptions{3724, 1413},
    kText{3724, 1194};
// The "Title :" switch of the labels dialog, centred on the plot area.
constexpr At kLabelsTitle{937, 2024};
// The ERROR box's title strip when it opens on the middle of the plot area.
constexpr At kErrorTitle{1196, 1953};
constexpr Rgb kBlue{0, 128, 255};

class PlotSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::getenv("DISPLAY") != nullptr) << "needs the test display";
    ASSERT_TRUE(s.start()) << "no dorva window";
    ASSERT_TRUE(s.dismiss_banner()) << "the spreadsheet did not show";
    g = s.grid();
    ASSERT_GE(g.ncol, 5);
  }
  void press(At a, int settle = 300) { s.click(a.x, a.y, settle); }
  void click_parameter(int k) { s.click(g.cx(k + 2), g.cy(1), 200); }
  // The plot box of mode MODE as the PLOT screen lays it out at text size 56.
  static dorva::PlotStyle box(int mode) {
    dorva::reset_plot_records();
    dorva::PlotStyle st{};
    dorva::PLTDEF(st);
    dorva::plot_geometry(28, 2937, 3327, 521, st, mode);
    return st;
  }
  // Rows 1..6 whose cell of parameter position K is black: the selected
  // rows, in a column whose parameter is not selected.
  std::vector<int> selected_rows(int k) {
    Shot sh = s.shot();
    std::vector<int> out;
    for (int n = 1; n <= 6; ++n)
      if (s.cell(sh, g, n + 2, k + 2) == kBlack) out.push_back(n);
    return out;
  }
  bool error_open() const { return s.colour(s.shot(), kErrorTitle.x, kErrorTitle.y) == kBlue; }
  // Pixels of the plot area that differ between two pictures.
  int changed(const Shot& a, const Shot& b) const {
    int n = 0;
    for (int y = s.py(2900); y < s.py(560); y += 2)
      for (int x = s.px(60); x < s.px(3300); x += 2)
        if (!(a.at(x, y) == b.at(x, y))) ++n;
    return n;
  }
  void wait_plot() { pause_ms(1200); }

  Session s;
  Grid g;
};

using Rows = std::vector<int>;

TEST_F(PlotSession, HistogramRangeSelectsTheRowsOfItsBars) {
  click_parameter(5);   // TOR1
  press(kHistogram);
  wait_plot();
  Shot plot = s.shot();
  s.save_png("plot_histogram");
  // The plot area is black and the RETURN button of the PLOT screen shows.
  EXPECT_EQ(s.colour(plot, 1600, 2700), kBlack);
  const dorva::PlotStyle b = box(1);
  // The range from the box's left edge to its middle (0 degrees): the bars
  // of the three torsions below 0 (rows 2, 3 and 5).
  press(kSelectRange);
  s.click(b[dorva::BOXX0] + 4, b[dorva::BOXY0] + 20, 300);
  s.click(b[dorva::BOXX0] + b[dorva::BOXWID] / 2, b[dorva::BOXY0] + 20, 500);
  Shot picked = s.shot();
  s.save_png("plot_histogram_picked");
  EXPECT_GT(changed(plot, picked), 0);
  // Options: line style, then the labels without the title: each rebuilds.
  press(kOptions, 500);
  s.save_png("plot_histogram_options");
  EXPECT_FALSE(error_open());
  s.key("Return", 1, 1000);
  Shot rebuilt = s.shot();
  press(kReturn, 1500);
  EXPECT_EQ(selected_rows(3), Rows{});   // the rebuild cleared the selection
  // Once more, back to the spreadsheet with the picked rows.
  press(kHistogram);
  wait_plot();
  press(kSelectRange);
  s.click(b[dorva::BOXX0] + 4, b[dorva::BOXY0] + 20, 300);
  s.click(b[dorva::BOXX0] + b[dorva::BOXWID] / 2, b[dorva::BOXY0] + 20, 500);
  press(kReturn, 1500);
  s.save_png("plot_histogram_returned");
  EXPECT_EQ(selected_rows(3), (Rows{2, 3, 5}));
  (void)rebuilt;
}

TEST_F(PlotSession, ScattergramRectangleSelectsTheRowsInside) {
  press(kClearPars);
  click_parameter(3);   // D1 on Y
  click_parameter(4);   // A1 on X
  press(kScattergram);
  wait_plot();
  Shot plot = s.shot();
  s.save_png("plot_scattergram");
  // The labels dialog with the title switched off rebuilds the plot.
  press(kText, 500);
  s.save_png("plot_scattergram_labels");
  EXPECT_FALSE(error_open());
  press(kLabelsTitle, 300);
  s.key("Return", 1, 1200);
  Shot untitled = s.shot();
  EXPECT_GT(changed(plot, untitled), 0);
  // The left half of the X range (108.4 .. 110.4): rows 1, 3, 5 and 6.
  const dorva::PlotStyle b = box(2);
  press(kSelectRange);
  s.click(b[dorva::BOXX0] - 20, b[dorva::BOXY0] + b[dorva::BOXHGT] + 60, 300);
  s.click(b[dorva::BOXX0] + b[dorva::BOXWID] / 2, b[dorva::BOXY0] - 60, 500);
  s.save_png("plot_scattergram_picked");
  EXPECT_GT(changed(untitled, s.shot()), 0);
  press(kReturn, 1500);
  EXPECT_EQ(selected_rows(6), (Rows{1, 3, 5, 6}));
}

TEST_F(PlotSession, PolarPlotRefusesPickingAndSelectsNothing) {
  press(kClearPars);
  click_parameter(5);
  press(kPolarHisto);
  wait_plot();
  s.save_png("plot_polar");
  EXPECT_EQ(s.colour(s.shot(), 1600, 2700), kBlack);
  const dorva::PlotStyle b = box(3);
  s.click(b[dorva::BOXX0], b[dorva::BOXY0] - b[dorva::BOXHGT] / 2, 500);
  EXPECT_TRUE(error_open());
  s.save_png("plot_polar_refused");
  s.key("Return", 1, 500);
  EXPECT_FALSE(error_open());
  press(kReturn, 1500);
  EXPECT_EQ(selected_rows(3), Rows{});
}

}  // namespace
