// The PLOT screen's commands, rebuild and picking fed as events on the
// plot fixture's 15-row test: refusals, suppression counts, range and
// single picks with the refcode list, the picking limits, Flip Axes and the
// hand-overs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/plots/plot_screen_fixture.hpp"

namespace dorva::test {
namespace {

using PlotScreen_ = PlotScreenTest;

TEST_F(PlotScreen_, HistogramEntryRebuildsWithNothingSelected) {
  open(PM_HISTOGRAM, {P_DIST});
  EXPECT_EQ(plot_screen.PLTOK, 1);
  EXPECT_EQ(PLTOPT.PDVAL[3], 15);
  EXPECT_FALSE(data_rows().empty());
  EXPECT_EQ(store.NSELEN, 0);
  EXPECT_EQ(top_dialog(), 0);
  const Panel& p = plot_screen.plot_panel;
  EXPECT_EQ(p(PL_FLIP, COL_STATE), ST_DIM_OFF);       // histograms have one axis
  EXPECT_EQ(p(PL_SYMBOLS, COL_STATE), ST_DIM_OFF);    // bars have no symbols
  EXPECT_EQ(p(PL_SELECT_RANGE, COL_STATE), ST_OFF);
  EXPECT_EQ(p(PL_VIEW, COL_STATE), ST_DIM_OFF);       // empty list
  EXPECT_EQ(p(PL_AREA, COL_COLOUR), 0);
  EXPECT_EQ(p(PL_LIST, COL_COLOUR), 15);
}

// Suppress Selected and Suppress Un-selected refusals by the counts.
TEST_F(PlotScreen_, SuppressionRefusals) {
  open(PM_HISTOGRAM, {P_DIST});
  struct Case {
    int nsel, nsup, id;
    std::string_view refusal;
  } cases[] = {
      {0, 0, PL_SUPPRESS_SELECTED, MSG_NOTHING_TO_SUPPRESS},
      {2, 12, PL_SUPPRESS_SELECTED, MSG_SUPPRESS_REFUSED},   // one row would stay
      {2, 11, PL_SUPPRESS_SELECTED, ""},                     // two stay
      {0, 3, PL_SUPPRESS_UNSELECTED, MSG_SUPPRESS_REFUSED},
      {1, 3, PL_SUPPRESS_UNSELECTED, ""},
  };
  for (const Case& c : cases) {
    store.NSELEN = c.nsel;
    store.NSUPEN = c.nsup;
    EXPECT_EQ(plot_refusal(plot_screen, c.id), c.refusal) << c.nsel << " " << c.nsup;
  }
  store.NSELEN = 0;
  store.NSUPEN = 0;
  click(PL_SUPPRESS_SELECTED);
  EXPECT_EQ(message2(), MSG_NOTHING_TO_SUPPRESS);
  dismiss_error();
}

TEST_F(PlotScreen_, SuppressUnselectedCountsOnlyTheRowsNewlySuppressed) {
  open(PM_HISTOGRAM, {P_DIST});
  for (int i : {1, 2, 3}) store.SUPENT[std::size_t(i)] = 1;
  store.NSUPEN = 3;
  click(PL_REPLOT);
  click(PL_SELECT_ALL);
  EXPECT_EQ(store.NSELEN, 12);
  for (int i = 4; i <= 10; ++i) store.SELENT[std::size_t(i)] = 0;
  store.NSELEN = 5;
  click(PL_SUPPRESS_UNSELECTED);
  EXPECT_EQ(store.NSUPEN, 3 + 7);
  EXPECT_EQ(store.NSELEN, 0);
  // The rebuild plotted the five rows left and selected none.
  EXPECT_EQ(PLTOPT.PDVAL[3], 5);
  EXPECT_TRUE(selected_rows().empty());
  click(PL_RESTORE);
  EXPECT_EQ(store.NSUPEN, 0);
  EXPECT_EQ(PLTOPT.PDVAL[3], 15);
}

// A histogram range pick takes the bars whose left edge lies between the
// two clicks: the bar under the first click is left out.
TEST_F(PlotScreen_, HistogramRangePickSelectsAndListsTheRowsOfTheBarsBetween) {
  open(PM_HISTOGRAM, {P_DIST});
  std::vector<int> bars = data_rows();
  std::sort(bars.begin(), bars.end(),
            [](int a, int b) { return PICTAB(a, COL_X1) < PICTAB(b, COL_X1); });
  ASSERT_GE(bars.size(), 4u);
  click(PL_SELECT_RANGE);
  EXPECT_EQ(message_line(), "Select the lower bin of the range.");
  const int y = style[BOXY0] + 5;
  press_at(PICTAB(bars[0], COL_X1) + 2, y);
  EXPECT_EQ(message_line(), "Select the upper bin of the range.");
  press_at(PICTAB(bars[2], COL_X1) + 2, y);
  EXPECT_EQ(plot_screen.PCKACT, 0);
  // Rows expected: values in the bins of bars 1 and 2 (numpy-free: from the
  // bar edges in data units).
  auto value_at = [&](int x) { return PLTOPT.XMIN + float(x - style[BOXX0]) / PLTOPT.XSCALE; };
  const float lo = value_at(PICTAB(bars[1], COL_X1)), hi = value_at(PICTAB(bars[2], COL_X2));
  std::vector<int> want;
  for (int i = 0; i < 15; ++i)
    if (DIST[i] >= lo - 1e-4f && DIST[i] < hi - 1e-4f) want.push_back(i + 1);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(selected_rows(), want);
  EXPECT_EQ(store.NSELEN, int(want.size()));
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(store.ROWORD[k + 1], want[k]);
    EXPECT_EQ(plot_screen.HITREF[k + 1], store.REFLST[std::size_t(want[k])]);
    EXPECT_EQ(plot_screen.HITSEL[k + 1], 1);
  }
  EXPECT_NE(message_line().find("entries hit:"), std::string::npos) << message_line();
  EXPECT_EQ(PICTAB(bars[0], COL_COLOUR), 14);   // not taken
  EXPECT_EQ(PICTAB(bars[1], COL_COLOUR), 2);
  EXPECT_EQ(plot_screen.plot_panel(PL_VIEW, COL_STATE), ST_OFF);

  // A de-select range over the same bars: blank message, rows dropped.
  click(PL_DESELECT_RANGE);
  press_at(PICTAB(bars[1], COL_X1) - 1, y);
  press_at(PICTAB(bars[2], COL_X1) + 2, y);
  EXPECT_EQ(message_line(), "");
  EXPECT_TRUE(selected_rows().empty());
  EXPECT_EQ(store.NSELEN, 0);

  // A single pick on a bar selects its rows; Re-Plot clears them again.
  press_at(PICTAB(bars[1], COL_X1) + 2, y);
  EXPECT_FALSE(selected_rows().empty());
  click(PL_REPLOT);
  EXPECT_TRUE(selected_rows().empty());
  EXPECT_EQ(store.NSELEN, 0);
}

// Rows outside the plot limits are not shown and cannot be picked.
TEST_F(PlotScreen_, PickingTakesOnlyRowsInsideThePlotLimits) {
  open(PM_HISTOGRAM, {P_DIST});
  PLTOPT.AUTOLM = 0;
  PLTOPT.XMIN = 1.49f;
  PLTOPT.XMAX = 1.55f;
  PLTOPT.XINCH = 0.01f;
  click(PL_REPLOT);
  ASSERT_EQ(PLTOPT.PDVAL[3], 10);
  click(PL_SELECT_RANGE);
  press_at(style[BOXX0], style[BOXY0] + 5);
  press_at(style[BOXX0] + style[BOXWID], style[BOXY0] + 5);
  std::vector<int> want;
  for (int i = 0; i < 15; ++i)
    if (DIST[i] >= 1.49f && DIST[i] <= 1.55f) want.push_back(i + 1);
  EXPECT_EQ(selected_rows(), want);
  EXPECT_EQ(message_line().substr(0, 19), "   10 entries hit: ");   // (I5, ...)
}

TEST_F(PlotScreen_, ScattergramRectangleAndReport) {
  open(PM_SCATTER, {P_DIST, P_TOR});   // Y DIST, X TOR
  click(PL_SELECT_RANGE);
  EXPECT_EQ(message_line(), "Select the top left point of the selection box.");
  press_at(style[BOXX0], style[BOXY0] + style[BOXHGT] + 40);
  EXPECT_EQ(message_line(), "Select the bottom right point of the selection box.");
  press_at(style[BOXX0] + style[BOXWID] + 40, style[BOXY0] - 40);
  EXPECT_EQ(store.NSELEN, 15);
  EXPECT_NE(message_line().find(" <= Y <= "), std::string::npos) << message_line();
  // Invert: every row changes, the list is rebuilt empty.
  click(PL_INVERT);
  EXPECT_EQ(store.NSELEN, 0);
  EXPECT_TRUE(selected_rows().empty());
  click(PL_SELECT_ALL);
  EXPECT_EQ(store.NSELEN, 15);
  for (int r : data_rows()) EXPECT_EQ(PICTAB(r, COL_COLOUR), 2);
}

// A rectangle takes the rows whose data point lies inside it, the point a
// symbol is centred on: with large symbols, a point just inside the left
// edge is taken (its symbol's corner lies outside) and the symbols shown
// picked are those rows'.
TEST_F(PlotScreen_, ScattergramRectangleTestsTheDataPoint) {
  open(PM_SCATTER, {P_DIST, P_TOR});   // Y DIST, X TOR
  style[SYMSIZ] = 150;
  click(PL_REPLOT);
  const PlotOptions& o = PLTOPT;
  auto device_x = [&](float v) { return style[BOXX0] + int((v - o.XMIN) * o.XSCALE); };
  std::vector<float> xs;
  for (int i = 1; i <= store.NROWS; ++i) xs.push_back(PLTDAT(i, 1));
  std::sort(xs.begin(), xs.end());
  const int left = device_x(xs[xs.size() / 2]) - 30;   // half a symbol is 75
  click(PL_SELECT_RANGE);
  press_at(left, style[BOXY0] + style[BOXHGT] + 40);
  press_at(style[BOXX0] + style[BOXWID] + 40, style[BOXY0] - 40);
  std::vector<int> want;
  for (int i = 1; i <= store.NROWS; ++i)
    if (device_x(PLTDAT(i, 1)) >= left) want.push_back(i);
  EXPECT_EQ(selected_rows(), want);
  int shown = 0;
  for (int r : data_rows()) shown += PICTAB(r, COL_COLOUR) == 2;
  EXPECT_EQ(shown, int(want.size()));
}

TEST_F(PlotScreen_, PickingRefusedOnPolarPlotsAndWithConicalCorrection) {
  open(PM_POLARHIST, {P_TOR});
  EXPECT_EQ(plot_screen.plot_panel(PL_SELECT_RANGE, COL_STATE), ST_DIM_OFF);
  click(PL_AREA);
  EXPECT_EQ(message2(), MSG_NO_PICKING);
  dismiss_error();
  plot_screen.reset();
  open(PM_HISTOGRAM, {P_TOR});
  PLTOPT.CONICL = 1;
  click(PL_AREA);
  EXPECT_EQ(message2(), MSG_CONICAL);
  dismiss_error();
}

// Lines wider than the default reach out of the plot area; the rebuild
// that follows a picture of such lines draws the whole screen again (its
// RETURN button among it), so nothing of them stays; after thin lines only
// the picture is drawn.
TEST_F(PlotScreen_, ThickLinesAreClearedByTheNextRebuild) {
  open(PM_HISTOGRAM, {P_DIST});
  auto drawn_after = [&](int id) {
    GLBWRT();
    unit_flush(TEK);
    const auto from = std::filesystem::file_size(tek_path());
    click(id);
    GLBWRT();
    unit_flush(TEK);
    std::ifstream in(tek_path(), std::ios::binary);
    in.seekg(std::streamoff(from));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(drawn_after(PL_REPLOT).find("RETURN"), std::string::npos);
  style[LINWID] = 20;
  drawn_after(PL_REPLOT);
  EXPECT_NE(drawn_after(PL_DEFAULTS).find("RETURN"), std::string::npos);
  EXPECT_EQ(style[LINWID], 2);
  EXPECT_EQ(drawn_after(PL_REPLOT).find("RETURN"), std::string::npos);
}

TEST_F(PlotScreen_, FlipAxesSwapsTheBlocksOfThePlotData) {
  open(PM_SCATTER, {P_TOR, P_DIST});   // Y TOR (circular), X DIST
  EXPECT_EQ(PLTOPT.PDVAL[11], -1);
  EXPECT_GE(PLTOPT.PDVAL[18], 0);
  click(PL_FLIP);
  EXPECT_GE(PLTOPT.PDVAL[11], 0);      // X is the torsion now
  EXPECT_EQ(PLTOPT.PDVAL[18], -1);
  EXPECT_EQ(std::string(used_part(PLTTXT.TITLE)),
            std::string(used_part(PLTTXT.YCAPTN)) + " vs " + std::string(used_part(PLTTXT.XCAPTN)));
}

TEST_F(PlotScreen_, ViewRefcodesNeedsAMarkedEntry) {
  open(PM_HISTOGRAM, {P_DIST});
  click(PL_SELECT_ALL);
  click(PL_CLEAR);
  click(PL_VIEW);
  EXPECT_EQ(message2(), MSG_NO_VIEW);
  dismiss_error();
  EXPECT_FALSE(plot_screen.leave);
  click(PL_SET);
  click(PL_VIEW);
  EXPECT_TRUE(plot_screen.leave);
  EXPECT_EQ(IPROC, 3);
  EXPECT_EQ(IRETPR, 2);
  EXPECT_EQ(NVWREF, 15);
  EXPECT_EQ(VWRROW[15], 15);
  EXPECT_EQ(VWRREF[1], store.REFLST[1]);
}

TEST_F(PlotScreen_, ReturnPostScriptAndTooFewPoints) {
  open(PM_HISTOGRAM, {P_DIST});
  click(PL_POSTSCRIPT);
  EXPECT_EQ(IPROC, 4);
  EXPECT_EQ(IRETPR, 2);
  // Back from the page editor: the same picture, no rebuild.
  const int objects = PLTOPT.NOBJ;
  plot_screen_enter(plot_screen, call);
  EXPECT_FALSE(plot_screen.rebuild);
  EXPECT_EQ(PLTOPT.NOBJ, objects);
  // Limits that take in no value: no plot and no PostScript.
  PLTOPT.AUTOLM = 0;
  PLTOPT.XMIN = 5;
  PLTOPT.XMAX = 6;
  click(PL_REPLOT);
  EXPECT_EQ(message2(), MSG_FEW);
  EXPECT_EQ(plot_screen.PLTOK, 0);
  dismiss_error();
  click(PL_POSTSCRIPT);
  EXPECT_EQ(message2(), MSG_NO_POSTSCRIPT);
  dismiss_error();
  click(PL_RETURN);
  EXPECT_EQ(IPROC, 1);
  EXPECT_EQ(plot_screen.PLTNEW, 1);
}

// A range whose scale the plot box cannot hold is refused through the
// ERROR box before anything is drawn: data of +-3e38 (the length overflows:
// bars went to x = -2147483648) or of 2e-38 .. 4e-38 (a bin of 5e-40 is no
// normal real: every bar at one x), with automatic limits.
TEST_F(PlotScreen_, RangesThatCannotBeScaledAreRefused) {
  struct Case {
    const char* what;
    std::vector<const char*> values;
    int mode;
    std::string_view refusal;
  };
  const Case cases[] = {
      {"histogram of +-3e38", {"-3e38", "1", "3e38"}, PM_HISTOGRAM, MSG_XRANGE_WIDE},
      {"histogram of 2e-38..4e-38", {"2e-38", "3e-38", "4e-38"}, PM_HISTOGRAM, MSG_XRANGE_NARROW},
      {"scattergram of +-3e38 on Y", {"-3e38", "1", "3e38"}, PM_SCATTER, MSG_YRANGE_WIDE},
      {"polar scattergram of 2e-38..4e-38 radii", {"2e-38", "3e-38", "4e-38"}, PM_POLARSCAT,
       MSG_YRANGE_NARROW},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::string tab = "#      1\nI NFRAG\nL REFCOD\nD D1\nT T1\n! end\n";
    for (std::size_t i = 0; i < k.values.size(); ++i)
      tab += "#      1\n" + std::to_string(i + 1) + "\nREF\n" + k.values[i] + "\n" +
             std::to_string(10 * int(i)) + "\n";
    ASSERT_EQ(load_text(tab, "", "edges"), LDOK) << out;
    plot_screen.reset();   // entered afresh from the spreadsheet
    // Y of a scattergram is the first parameter clicked; X of a polar plot the torsion.
    if (k.mode == PM_HISTOGRAM) open(k.mode, {3});
    else open(k.mode, {3, 4});
    EXPECT_EQ(message2(), k.refusal);
    EXPECT_EQ(top_dialog(), DLG_ERROR);
    EXPECT_EQ(plot_screen.PLTOK, 0);
    EXPECT_TRUE(data_rows().empty());
    EXPECT_EQ(PICTAB.used_rows(), 2);
    dismiss_error();
  }
}

// Typed limits of the fixture's distances are refused the same way.
TEST_F(PlotScreen_, TypedRangesThatCannotBeScaledAreRefused) {
  open(PM_HISTOGRAM, {P_DIST});
  ASSERT_EQ(plot_screen.PLTOK, 1);
  PLTOPT.AUTOLM = 0;
  PLTOPT.XMIN = -3e38f;
  PLTOPT.XMAX = 3e38f;
  click(PL_REPLOT);
  EXPECT_EQ(message2(), MSG_XRANGE_WIDE);
  EXPECT_EQ(plot_screen.PLTOK, 0);
  EXPECT_TRUE(data_rows().empty());
}

}  // namespace
}  // namespace dorva::test

namespace dorva::test {
namespace {

// The Plot Data of the first demo job's test 1 (the spreadsheet tests' copy)
// against R:
//   x <- c(109.450,111.020,108.700,112.330,110.080,109.910)   # A1
//   y <- c(1.512,1.498,1.530,1.476,1.541,1.505)               # D1
//   summary(lm(y ~ x)); cor(x, y)
//   t <- c(178.2,-175.6,-179.4,172.9,-168.3,179.9)            # TOR1
//   u <- ifelse(t < 172.9, t + 360, t); median(u) - 360; sum((u-mean(u))^3)/(6*sd(u)^3)
TEST_F(PlotScreen_, PlotDataOfTheDemoJobMatchesR) {
  ASSERT_EQ(load_root(std::string(DORVA_TEST_DATA) + "/sheet/demo/demo"), LDOK) << out;
  open(PM_SCATTER, {3, 4});   // Y D1, X A1
  click(PL_OPTIONS);
  click_dialog(DLG_SCATTER, SC_LINREG);
  press_return();
  const auto& v = PLTOPT.PDVAL;
  EXPECT_NEAR(v[19], -0.01432551f, 1e-6);   // gradient
  EXPECT_NEAR(v[20], 0.005624473f, 1e-6);   // its standard error
  EXPECT_NEAR(v[21], 3.08969726f, 1e-4);    // intercept
  EXPECT_NEAR(v[22], 0.620123241f, 1e-4);
  EXPECT_NEAR(v[23], -0.7865f, 1e-4);       // r
  EXPECT_NEAR(v[24], 6.487191f, 1e-3);      // F
  EXPECT_NEAR(v[25], 0.06351f, 1e-4);       // its probability
  plot_screen.reset();
  open(PM_HISTOGRAM, {5});                  // TOR1 across 180
  EXPECT_NEAR(v[5], 172.9f, 1e-4);          // the arc's lower end
  EXPECT_NEAR(v[6], -168.3f, 1e-4);
  EXPECT_NEAR(v[12], -179.75f, 1e-3);       // median on the arc
  EXPECT_NEAR(v[13], 0.3541264f, 1e-4);     // skewness on the arc
}

}  // namespace
}  // namespace dorva::test
