// The plot option dialogs: the number checks as a table, and each dialog
// opened from the PLOT screen, filled and confirmed or refused, with the
// values stored before a refused field.
#include <gtest/gtest.h>

#include "panels/fields.hpp"
#include "plots/polar.hpp"
#include "plots/scatter.hpp"
#include "tests/plots/plot_screen_fixture.hpp"

namespace dorva::test {
namespace {

// ---- the checks, without a panel --------------------------------------------------

TEST(PlotDialogChecks, CountsAreTruncatedAndTestedInclusively) {
  struct Case {
    const char* text;
    const CountCheck* check;
    std::string_view verdict;
    int value;
  } cases[] = {
      {"50", &CHK_QUANTILE, "", 50},
      {"1", &CHK_QUANTILE, "", 1},
      {"51", &CHK_QUANTILE, "1% < Quantile < 50%", 0},
      {"0.9", &CHK_QUANTILE, "1% < Quantile < 50%", 0},   // truncates to 0
      {"", &CHK_QUANTILE, "Quantile : Not a number", 0},
      {"1e9999", &CHK_QUANTILE, "Quantile : Not a number", 0},
      {"x", &CHK_QUANTILE, "Quantile : Not a number", 0},
      {"100", &CHK_XBIN_SCAT, "", 100},
      {"101", &CHK_XBIN_SCAT, "1 < X Bin < 100", 0},
      {"180", &CHK_XBIN_POLAR, "", 180},
      {"181", &CHK_XBIN_POLAR, "1 < X Bin < 180", 0},
      {"200", &CHK_XBIN_HIST, "", 200},
      {"201", &CHK_XBIN_HIST, "1 < X Bin < 200", 0},
      {"99999999999", &CHK_XBIN_HIST, "1 < X Bin < 200", 0},
      {"101", &CHK_YBIN, "1 < Y bin < 100", 0},
      {"150", &CHK_TEXT_SIZE, "", 150},
      {"9", &CHK_TEXT_SIZE, "10 < Text size < 150", 0},
      {"5", &CHK_SYMBOL_SIZE, "10 < Symbol size < 150", 0},
      {"20", &CHK_LINE_WIDTH, "", 20},
      {"21", &CHK_LINE_WIDTH, "1 < Line width < 20", 0},
  };
  for (const Case& c : cases) {
    int v = 0;
    EXPECT_EQ(check_count(c.text, *c.check, v), c.verdict) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(PlotDialogChecks, LimitsIncrementsAndDecimals) {
  float v = -1;
  EXPECT_EQ(check_real("abc", MSG_XMIN_NAN, v), MSG_XMIN_NAN);
  EXPECT_EQ(check_max("10", 10, MSG_XMAX_NAN, MSG_XMAX_LOW, v), MSG_XMAX_LOW);
  EXPECT_EQ(check_max("100", 0, MSG_YMAX_NAN, MSG_YMAX_LOW, v, 100, MSG_YMAX_PERCENT), "");
  EXPECT_EQ(check_max("100.5", 0, MSG_YMAX_NAN, MSG_YMAX_LOW, v, 100, MSG_YMAX_PERCENT),
            MSG_YMAX_PERCENT);
  struct Inc {
    const char* text;
    bool ok;
  } incs[] = {{"0.5", true}, {"10", true}, {"0.4", false}, {"10.5", false}, {"", false}};
  for (const Inc& c : incs)
    EXPECT_EQ(check_increment(c.text, 0, 10, MSG_XINC_NAN, MSG_XINC_RANGE, v).empty(), c.ok)
        << c.text;
  EXPECT_EQ(check_increment("q", 0, 10, MSG_XINC_NAN, MSG_XINC_RANGE, v), MSG_XINC_NAN);
  EXPECT_EQ(decimals_of("0.50"), 2);
  EXPECT_EQ(decimals_of("0.25"), 2);
  EXPECT_EQ(decimals_of("5"), 0);
  EXPECT_EQ(decimals_of("5.   "), 0);
}

TEST(PlotDialogChecks, TextSizeMustLeaveRoomForThePlotBox) {
  reset_plot_records();
  EXPECT_TRUE(text_size_fits(56, PM_HISTOGRAM));
  EXPECT_TRUE(text_size_fits(10, PM_POLARHIST));
  // A square plot box beside a Plot Data panel 28 widths of "0" wide.
  EXPECT_FALSE(text_size_fits(150, PM_HISTOGRAM));
  EXPECT_FALSE(text_size_fits(150, PM_POLARSCAT));
  PLTOPT.SQAXES = 0;   // the panel as a band below: more room across
  EXPECT_TRUE(text_size_fits(100, PM_SCATTER));
}

// A text size at which the Plot Data lines or the axis numbers would run
// into each other is refused like one that leaves no room for the plot
// (terminal metrics: the text height is the size).
TEST(PlotDialogChecks, TextSizeMustLeaveTheTextsReadable) {
  reset_plot_records();
  struct Case {
    int size, mode;
    LayoutSwitches sw;   // title, square axes, Plot Data
    std::string_view verdict;
  } cases[] = {
      {56, PM_HISTOGRAM, {1, 1, 1}, ""},
      {150, PM_HISTOGRAM, {1, 1, 1}, MSG_TEXT_NO_ROOM},
      // One column of 34 lines beside a square plot: 66 units a line.
      {70, PM_HISTOGRAM, {1, 1, 1}, MSG_TEXT_UNREADABLE},
      {70, PM_HISTOGRAM, {0, 1, 1}, ""},          // without the title, 71
      {70, PM_POLARSCAT, {1, 0, 1}, MSG_TEXT_UNREADABLE},
      // The band below the plot: lines as high as the text, but their
      // widest does not fit a quarter of the width; without it the axes
      // hold their numbers.
      {120, PM_SCATTER, {1, 0, 1}, MSG_TEXT_UNREADABLE},
      {120, PM_SCATTER, {1, 0, 0}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text_size_refusal(c.size, c.mode, c.sw), c.verdict) << c.size << " " << c.mode;
}

// ---- the dialogs on the PLOT screen ----------------------------------------------------

using PlotDialogs = PlotScreenTest;

TEST_F(PlotDialogs, HistogramOptions) {
  open(PM_HISTOGRAM, {P_DIST});
  click(PL_OPTIONS);
  ASSERT_EQ(top_dialog(), DLG_HISTOGRAM);
  EXPECT_EQ(message_line(), "Set plot options. OK to confirm.");
  EXPECT_EQ(field(DLG_HISTOGRAM, H_QUANTILE), "10");
  EXPECT_EQ(state(DLG_HISTOGRAM, H_BINNED), ST_ON);
  EXPECT_EQ(state(DLG_HISTOGRAM, H_CONICAL), ST_DIM_OFF);   // a distance
  fill(DLG_HISTOGRAM, H_QUANTILE, "51");
  click_dialog(DLG_HISTOGRAM, H_OK);
  EXPECT_EQ(message2(), "1% < Quantile < 50%");
  dismiss_error();
  ASSERT_EQ(top_dialog(), DLG_HISTOGRAM);
  fill(DLG_HISTOGRAM, H_QUANTILE, "50");
  click_dialog(DLG_HISTOGRAM, H_LINE);
  click_dialog(DLG_HISTOGRAM, H_PERCENT);
  click_dialog(DLG_HISTOGRAM, H_CONICAL);   // dimmed: nothing
  PLTOPT.AUTOLM = 0;
  click_dialog(DLG_HISTOGRAM, H_OK);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(PLTOPT.QUANTL, 50);
  EXPECT_EQ(PLTOPT.HSTYLE, 2);
  EXPECT_EQ(PLTOPT.PERCNT, 1);
  EXPECT_EQ(PLTOPT.CONICL, 0);
  // Percent switched: the limits follow the data at the rebuild.
  EXPECT_EQ(PLTOPT.PDVAL[14], 50);   // rebuilt with the new quantile
  EXPECT_EQ(plot_screen.plot_panel(PL_SYMBOLS, COL_STATE), ST_OFF);   // line style
  EXPECT_EQ(message_line(), "");
}

TEST_F(PlotDialogs, ScattergramOptionsChooseTheModeAndRegression) {
  open(PM_SCATTER, {P_DIST, P_TOR});
  click(PL_OPTIONS);
  ASSERT_EQ(top_dialog(), DLG_SCATTER);
  EXPECT_EQ(state(DLG_SCATTER, SC_R_CONTOUR), ST_OFF);   // open to choose
  EXPECT_EQ(state(DLG_SCATTER, SC_SOLID), ST_DIM_ON);     // follows Contour
  click_dialog(DLG_SCATTER, SC_R_CONTOUR);
  EXPECT_EQ(state(DLG_SCATTER, SC_SOLID), ST_ON);
  click_dialog(DLG_SCATTER, SC_R_COLOUR);
  click_dialog(DLG_SCATTER, SC_LINREG);
  press_return();
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(PLTOPT.SCMODE, SC_COLOUR);
  EXPECT_EQ(PLTOPT.LINREG, 1);
  EXPECT_TRUE(plot_stats_valid.regression);
  EXPECT_EQ(plot_screen.plot_panel(PL_SYMBOLS, COL_STATE), ST_DIM_OFF);
}

TEST_F(PlotDialogs, PolarScattergramWithNeitherPartIsRefusedAfterTheQuantileIsStored) {
  open(PM_POLARSCAT, {P_DIST, P_TOR});
  click(PL_OPTIONS);
  ASSERT_EQ(top_dialog(), DLG_POLAR);
  EXPECT_EQ(state(DLG_POLAR, 37), ST_ON);   // the preset (12, 1)
  fill(DLG_POLAR, P_QUANTILE, "20");
  click_dialog(DLG_POLAR, P_HISTOGRAM);
  click_dialog(DLG_POLAR, P_SCATTER);
  click_dialog(DLG_POLAR, P_OK);
  EXPECT_EQ(message2(), MSG_NEITHER);
  EXPECT_EQ(PLTOPT.QUANTL, 20);
  dismiss_error();
  click_dialog(DLG_POLAR, P_SCATTER);
  click_dialog(DLG_POLAR, 16);   // the preset (3, -1)
  click_dialog(DLG_POLAR, P_OK);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(PLTOPT.POLHIS, 0);
  EXPECT_EQ(PLTOPT.POLSCT, 1);
  EXPECT_EQ(polar.POLZER, 3);
  EXPECT_EQ(polar.POLDIR, -1);
}

// Typed limits the plot box cannot scale are refused while the dialog is
// open, before the increment is looked at (its range message would be
// meaningless for an infinite range).
TEST_F(PlotDialogs, AxesRefuseARangeTooWideOrTooNarrowToPlot) {
  struct Case {
    const char* xmin;
    const char* xmax;
    std::string_view refusal;
  };
  const Case cases[] = {
      {"-300000000000000000000000000000000000000", "300000000000000000000000000000000000000",
       MSG_XRANGE_WIDE},
      {"0.00000000000000000000000000000000000002", "0.00000000000000000000000000000000000004",
       MSG_XRANGE_NARROW},
  };
  open(PM_HISTOGRAM, {P_DIST});
  for (const Case& k : cases) {
    click(PL_AXES);
    ASSERT_EQ(top_dialog(), DLG_AXES2);
    if (state(DLG_AXES2, A_XMIN) == ST_DIM_OFF) click_dialog(DLG_AXES2, A_DEFINE);
    fill(DLG_AXES2, A_XMIN, k.xmin);
    fill(DLG_AXES2, A_XMAX, k.xmax);
    fill(DLG_AXES2, A_XINC, "1");
    click_dialog(DLG_AXES2, A_OK);
    EXPECT_EQ(message2(), k.refusal) << k.xmin;
    dismiss_error();
    ASSERT_EQ(top_dialog(), DLG_AXES2);
    click_dialog(DLG_AXES2, A_CANCEL);
    ASSERT_EQ(top_dialog(), 0);
  }
}

// The axes dialogs' number fields hold every limit an axis may need
// without filling up: a typed value goes in whole and shows whole.
TEST_F(PlotDialogs, AxesFieldsHoldLongLimits) {
  struct Dialog {
    int mode, id, define;
    std::vector<int> fields;
  } dialogs_[] = {
      {PM_SCATTER, DLG_AXES2, A_DEFINE, {A_XMIN, A_XMAX, A_XINC, A_YMIN, A_YMAX, A_YINC}},
      {PM_POLARHIST, DLG_AXES1, A1_DEFINE, {A1_XMIN, A1_XMAX, A1_XINC, A1_XBIN}},
  };
  for (const Dialog& d : dialogs_) {
    SCOPED_TRACE(d.id);
    open(d.mode, d.mode == PM_SCATTER ? std::initializer_list<int>{P_DIST, P_TOR}
                                      : std::initializer_list<int>{P_TOR});
    click(PL_AXES);
    ASSERT_EQ(top_dialog(), d.id);
    click_dialog(d.id, d.define);
    Panel& p = plot_dialog_panel(d.id);
    for (int row : d.fields) {
      for (std::string_view text : {"-179.9600", "1.5E-03", "-1.234567E+05"}) {
        fill(d.id, row, text);
        EXPECT_FALSE(FLDFUL(p, row)) << row << " " << text;
      }
    }
    // Typed key by key, a long limit goes in whole.
    fill(d.id, d.fields[0], "");
    click_dialog(d.id, d.fields[0]);
    for (char c : std::string("-179.9600")) feed({0, 0, EV_KEY, KEY_CHAR, c});
    EXPECT_EQ(field(d.id, d.fields[0]), "-179.9600");
    click_dialog(d.id, d.id == DLG_AXES2 ? A_CANCEL : A1_CANCEL);
    ASSERT_EQ(top_dialog(), 0);
  }
}

TEST_F(PlotDialogs, AxesXAndYStoreTheValuesBeforeARefusedOne) {
  open(PM_SCATTER, {P_DIST, P_TOR});
  click(PL_AXES);
  ASSERT_EQ(top_dialog(), DLG_AXES2);
  EXPECT_EQ(state(DLG_AXES2, A_XMIN), ST_DIM_OFF);   // limits follow the data
  EXPECT_EQ(state(DLG_AXES2, A_XBIN), ST_DIM_OFF);   // scatter mode has no cells
  click_dialog(DLG_AXES2, A_DEFINE);
  EXPECT_EQ(state(DLG_AXES2, A_XMIN), ST_OFF);
  fill(DLG_AXES2, A_XMIN, "-100");
  fill(DLG_AXES2, A_XMAX, "-100");
  click_dialog(DLG_AXES2, A_OK);
  EXPECT_EQ(message2(), MSG_XMAX_LOW);
  EXPECT_EQ(PLTOPT.XMIN, -100);
  EXPECT_EQ(PLTOPT.AUTOLM, 0);
  dismiss_error();
  fill(DLG_AXES2, A_XMAX, "180");
  fill(DLG_AXES2, A_XINC, "70.0");
  fill(DLG_AXES2, A_YMIN, "1.4");
  fill(DLG_AXES2, A_YMAX, "1.7");
  fill(DLG_AXES2, A_YINC, "0.05");
  click_dialog(DLG_AXES2, A_GRID);
  click_dialog(DLG_AXES2, A_OK);
  ASSERT_EQ(top_dialog(), 0) << message2();
  EXPECT_EQ(PLTOPT.XMAX, 180);
  EXPECT_EQ(PLTOPT.XINCS, 70);
  EXPECT_EQ(PLTOPT.XDEC, 1);
  EXPECT_NEAR(PLTOPT.YINC, 0.05f, 1e-6);
  EXPECT_EQ(PLTOPT.YDEC, 2);
  EXPECT_EQ(PLTOPT.SHGRID, 0);
  // The rebuild kept the limits typed.
  EXPECT_EQ(PLTOPT.XMIN, -100);
  EXPECT_NEAR(PLTOPT.YMAX, 1.7f, 1e-6);
}

TEST_F(PlotDialogs, HistogramAxesKeepYMinDimmedAndAPercentCap) {
  open(PM_HISTOGRAM, {P_DIST});
  PLTOPT.PERCNT = 1;
  click(PL_AXES);
  ASSERT_EQ(top_dialog(), DLG_AXES2);
  EXPECT_EQ(field(DLG_AXES2, A_YBIN), "N/A");
  click_dialog(DLG_AXES2, A_DEFINE);
  EXPECT_EQ(state(DLG_AXES2, A_XMIN), ST_OFF);
  EXPECT_EQ(state(DLG_AXES2, A_YMAX), ST_OFF);
  EXPECT_EQ(state(DLG_AXES2, A_YMIN), ST_DIM_OFF);
  fill(DLG_AXES2, A_XMIN, "1.4");
  fill(DLG_AXES2, A_XMAX, "1.7");
  fill(DLG_AXES2, A_XINC, "0.05");
  fill(DLG_AXES2, A_XBIN, "30");
  fill(DLG_AXES2, A_YMAX, "100.5");
  click_dialog(DLG_AXES2, A_OK);
  EXPECT_EQ(message2(), MSG_YMAX_PERCENT);
  EXPECT_EQ(PLTOPT.NBINSH, 30);             // stored before the refused field
  EXPECT_NEAR(PLTOPT.XINCH, 0.05f, 1e-6);   // the histogram's own increment
  dismiss_error();
  fill(DLG_AXES2, A_YMAX, "100");
  fill(DLG_AXES2, A_YINC, "10");
  click_dialog(DLG_AXES2, A_OK);
  EXPECT_EQ(top_dialog(), 0) << message2();
  EXPECT_EQ(PLTOPT.YMAX, 100);
}

// The polar histogram builds its count increment from the counts: the
// X-only dialog shows it as not its own and reads nothing from it.
TEST_F(PlotDialogs, AxesXOnlyDoesNotEditTheIncrement) {
  open(PM_POLARHIST, {P_TOR});
  click(PL_AXES);
  ASSERT_EQ(top_dialog(), DLG_AXES1);
  EXPECT_EQ(field(DLG_AXES1, A1_XINC), "n/a");
  EXPECT_EQ(state(DLG_AXES1, A1_XINC), ST_DIM_OFF);
  const float inc = PLTOPT.XINCH;
  click_dialog(DLG_AXES1, A1_DEFINE);
  EXPECT_EQ(state(DLG_AXES1, A1_XINC), ST_DIM_OFF);   // no master
  fill(DLG_AXES1, A1_XMIN, "-180");
  fill(DLG_AXES1, A1_XMAX, "180");
  fill(DLG_AXES1, A1_XINC, "junk");
  fill(DLG_AXES1, A1_XBIN, "36");
  click_dialog(DLG_AXES1, A1_OK);
  EXPECT_EQ(top_dialog(), 0) << message2();
  EXPECT_EQ(PLTOPT.NBINSH, 36);
  EXPECT_EQ(PLTOPT.XMIN, -180);
  EXPECT_EQ(PLTOPT.XINCH, inc);
  // X Bin 201 is refused after the limits are stored.
  click(PL_AXES);
  fill(DLG_AXES1, A1_XMIN, "-90");
  fill(DLG_AXES1, A1_XBIN, "201");
  click_dialog(DLG_AXES1, A1_OK);
  EXPECT_EQ(message2(), "1 < X Bin < 200");
  EXPECT_EQ(PLTOPT.XMIN, -90);
}

TEST_F(PlotDialogs, LabelsRefuseATextSizeThatLeavesNoRoom) {
  open(PM_HISTOGRAM, {P_DIST});
  click(PL_TEXT);
  ASSERT_EQ(top_dialog(), DLG_LABELS);
  EXPECT_EQ(field(DLG_LABELS, L_SIZE), "56");
  fill(DLG_LABELS, L_TITLE, "Bond lengths");
  fill(DLG_LABELS, L_SIZE, "150");
  click_dialog(DLG_LABELS, L_OK);
  EXPECT_EQ(message2(), MSG_TEXT_NO_ROOM);
  EXPECT_EQ(style[TXTSIZ], 56);
  EXPECT_EQ(std::string(used_part(PLTTXT.TITLE)), "Bond lengths");   // stored before
  dismiss_error();
  fill(DLG_LABELS, L_SIZE, "9");
  click_dialog(DLG_LABELS, L_OK);
  EXPECT_EQ(message2(), "10 < Text size < 150");
  dismiss_error();
  fill(DLG_LABELS, L_SIZE, "70");
  click_dialog(DLG_LABELS, L_SHTITL);
  EXPECT_EQ(state(DLG_LABELS, L_TITLE), ST_DIM_OFF);   // follows its switch
  click_dialog(DLG_LABELS, L_OK);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(style[TXTSIZ], 70);
  EXPECT_EQ(PLTOPT.SHTITL, 0);
}

TEST_F(PlotDialogs, SymbolShapeIsStoredBeforeTheSizeIsRefused) {
  open(PM_SCATTER, {P_DIST, P_TOR});
  click(PL_SYMBOLS);
  ASSERT_EQ(top_dialog(), DLG_SYMBOLS);
  EXPECT_EQ(state(DLG_SYMBOLS, Y_FIRST), ST_ON);   // shape 1
  click_dialog(DLG_SYMBOLS, Y_FIRST + 4);         // shape 5
  fill(DLG_SYMBOLS, Y_SIZE, "5");
  click_dialog(DLG_SYMBOLS, Y_OK);
  EXPECT_EQ(message2(), "10 < Symbol size < 150");
  EXPECT_EQ(style[SYMSHP], 5);
  dismiss_error();
  click_dialog(DLG_SYMBOLS, Y_CANCEL);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(style[SYMSHP], 5);
  EXPECT_EQ(style[SYMSIZ], 40);
  // Confirmed: the shape goes to every row shown (none selected).
  click(PL_SYMBOLS);
  click_dialog(DLG_SYMBOLS, Y_FIRST + 2);
  click_dialog(DLG_SYMBOLS, Y_OK);
  EXPECT_EQ(top_dialog(), 0);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(ROWSYM[std::size_t(i)], 3) << i;
}

TEST_F(PlotDialogs, LineWidthSteppedByTheButtons) {
  open(PM_HISTOGRAM, {P_DIST});
  style[LINWID] = 19;
  click(PL_LINE_WIDTH);
  ASSERT_EQ(top_dialog(), DLG_LINE_WIDTH);
  click_dialog(DLG_LINE_WIDTH, LW_PLUS);
  EXPECT_EQ(field(DLG_LINE_WIDTH, LW_FIELD), "20");
  EXPECT_EQ(state(DLG_LINE_WIDTH, LW_PLUS), ST_DIM_OFF);
  click_dialog(DLG_LINE_WIDTH, LW_MINUS);
  EXPECT_EQ(field(DLG_LINE_WIDTH, LW_FIELD), "19");
  EXPECT_EQ(state(DLG_LINE_WIDTH, LW_PLUS), ST_OFF);
  fill(DLG_LINE_WIDTH, LW_FIELD, "");
  click_dialog(DLG_LINE_WIDTH, LW_OK);   // the bell; the dialog stays
  EXPECT_EQ(top_dialog(), DLG_LINE_WIDTH);
  fill(DLG_LINE_WIDTH, LW_FIELD, "21");
  click_dialog(DLG_LINE_WIDTH, LW_OK);
  EXPECT_EQ(message2(), "1 < Line width < 20");
  dismiss_error();
  fill(DLG_LINE_WIDTH, LW_FIELD, "3");
  click_dialog(DLG_LINE_WIDTH, LW_OK);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(style[LINWID], 3);
}

}  // namespace
}  // namespace dorva::test

namespace dorva::test {
namespace {

// Each dialog panel: its row count, its title, and every pickable row's hit
// id its own row number.
TEST(PlotDialogPanels, RowsTitlesAndHitIds) {
  struct Case {
    Panel (*make)();
    int rows;
    std::string_view title;
    int ok, cancel;
  } cases[] = {
      {histogram_dialog_panel, 22, "HISTOGRAM", H_OK, H_CANCEL},
      {scatter_dialog_panel, 18, "Scattergram Options", SC_OK, SC_CANCEL},
      {polar_dialog_panel, 51, "Polar Plot Options", P_OK, P_CANCEL},
      {axes2_dialog_panel, 37, "Set Plot Axes", A_OK, A_CANCEL},
      {axes1_dialog_panel, 28, "Set Plot Axes", A1_OK, A1_CANCEL},
      {labels_dialog_panel, 24, "Plot Labels", L_OK, L_CANCEL},
      {symbols_dialog_panel, 35, "Plot Symbols", Y_OK, Y_CANCEL},
      {width_dialog_panel, 17, "Set Line Width", LW_OK, LW_CANCEL},
  };
  for (const Case& c : cases) {
    const Panel p = c.make();
    EXPECT_EQ(p.rows(), c.rows) << c.title;
    EXPECT_EQ(p.row_text(8), c.title);
    EXPECT_EQ(p.row_text(c.ok), "OK") << c.title;
    EXPECT_EQ(p.row_text(c.cancel), "CANCEL") << c.title;
    EXPECT_EQ(p(c.rows, COL_TYPE), PRM_END) << c.title;
    for (int r = 3; r < c.rows; ++r) {
      if (p(r, COL_ID) != 0) {
        EXPECT_EQ(p(r, COL_ID), r) << c.title << " row " << r;
      }
    }
  }
  // The polar presets' compasses: the labels of button 21 (12 o'clock,
  // angles growing anticlockwise) read -90 right and +90 left.
  const Panel polar = polar_dialog_panel();
  EXPECT_EQ(polar.row_text(24), "-90");
  EXPECT_EQ(polar.row_text(26), "+90");
  EXPECT_EQ(polar(21, COL_GROUP), P_GROUP);
}

}  // namespace
}  // namespace dorva::test
