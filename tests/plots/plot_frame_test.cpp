// Plot geometry, bin and point boxes, frame, title, captions, axes, the
// Plot Data panel and the selection colours. Without a window the text
// metrics are the terminal's: text height 56 and "0" and "W" 36 wide at
// size 56.
#include <gtest/gtest.h>

#include <map>

#include "panels/panels.hpp"

#include "tests/plots/plot_fixture.hpp"

namespace dorva::test {
namespace {

constexpr int AREA[4] = {28, 2937, 3327, 521};   // the PLOT screen's plot area

class PlotFrame : public PlotTest {
 protected:
  Panel pic{PICROW, PICTXT};
  void SetUp() override {
    PlotTest::SetUp();
    reset_picture(pic);
  }
  void geometry(int mode) { plot_geometry(AREA[0], AREA[1], AREA[2], AREA[3], style, mode); }
  // The texts of the picture with their rows.
  std::vector<std::pair<std::string, int>> texts() const {
    std::vector<std::pair<std::string, int>> t;
    for (int r = 3; r <= PLTOPT.NOBJ; ++r)
      if (pic(r, COL_TYPE) == PRM_TEXT) t.emplace_back(std::string(pic.row_text(r)), r);
    return t;
  }
  int row_of(std::string_view text) const {
    for (auto& [s, r] : texts())
      if (s == text) return r;
    return 0;
  }
  int count(int type, int group) const {
    int n = 0;
    for (int r = 3; r <= PLTOPT.NOBJ; ++r)
      if (pic(r, COL_TYPE) == type && pic(r, COL_GROUP) == group) ++n;
    return n;
  }
};

TEST_F(PlotFrame, TerminalMetricsOfTheTests) {
  ASSERT_EQ(text_height(56), 56);
  ASSERT_EQ(width_of_0(56), 36);
  ASSERT_EQ(width_of_W(56), 36);
}

struct Geometry {
  int mode, sqaxes, shsumm, shtitl;
  int box[4], sum[4];   // x0, y0, height, width
};

TEST_F(PlotFrame, PLTBOXLaysOutTheThreeKinds) {
  const Geometry cases[] = {
      {1, 1, 1, 1, {388, 888, 1571, 1571}, {2319, 521, 2304, 1008}},
      {2, 1, 1, 0, {388, 944, 1571, 1571}, {2319, 521, 2416, 1008}},
      {1, 0, 1, 1, {388, 1221, 1408, 2579}, {28, 521, 504, 3299}},
      {1, 0, 0, 1, {388, 717, 1912, 2579}, {28, 521, 0, 3299}},     // the box takes the band's room
      {2, 0, 1, 0, {388, 1221, 1520, 2579}, {28, 521, 504, 3299}},
      {3, 0, 1, 1, {1173, 1673, 641, 641}, {2319, 521, 2304, 1008}},  // centre and radius
      {4, 1, 0, 0, {1173, 1729, 641, 641}, {2319, 521, 2416, 1008}},
  };
  for (const Geometry& g : cases) {
    style.fill(0);
    PLTDEF(style);
    PLTOPT.SQAXES = g.sqaxes;
    PLTOPT.SHSUMM = g.shsumm;
    PLTOPT.SHTITL = g.shtitl;
    Panel plot(12, 0);
    plot.set_row(9, {PRM_BOX, 0, 9, 0, 0, 1, AREA[0], AREA[1], AREA[2], AREA[3], 0, 0, 0});
    PLTBOX(plot, 9, style, g.mode);
    SCOPED_TRACE(testing::Message() << "mode " << g.mode << " square " << g.sqaxes << " summary "
                                    << g.shsumm << " title " << g.shtitl);
    EXPECT_EQ(style[ARX0], 28);
    EXPECT_EQ(style[ARY0], 521);
    EXPECT_EQ(style[ARHGT], 2416);
    EXPECT_EQ(style[ARWID], 3299);
    EXPECT_EQ(style[BOXX0], g.box[0]);
    EXPECT_EQ(style[BOXY0], g.box[1]);
    EXPECT_EQ(style[BOXHGT], g.box[2]);
    EXPECT_EQ(style[BOXWID], g.box[3]);
    EXPECT_EQ(style[SUMX0], g.sum[0]);
    EXPECT_EQ(style[SUMY0], g.sum[1]);
    EXPECT_EQ(style[SUMHGT], g.sum[2]);
    EXPECT_EQ(style[SUMWID], g.sum[3]);
    EXPECT_EQ(style[TXTSIZ], 56);
  }
}

TEST_F(PlotFrame, PLTMAPBoxesOfBinsPointsAndCells) {
  geometry(1);   // box 388, 888, 1571 square
  PLTOPT.XBINW = 0.5f;
  PLTOPT.XSCALE = 100;
  PLTOPT.YBINW = 2;
  PLTOPT.YSCALE = 10;
  PLTOPT.XMIN = 1;
  PLTOPT.YMIN = -5;
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  PLTOPT.HSTYLE = 1;
  PLTMAP(3, 0, MAP_BIN, style, x1, y1, x2, y2);
  EXPECT_EQ(x1, 388 + 100);
  EXPECT_EQ(x2, 388 + 150);
  EXPECT_EQ(y1, -1);   // a bin has no heights of its own
  PLTOPT.HSTYLE = 2;   // a symbol box centred on the bin's left edge
  PLTMAP(3, 0, MAP_BIN, style, x1, y1, x2, y2);
  EXPECT_EQ(x1, 388 - 20 + 100);
  EXPECT_EQ(x2, x1 + 40);
  PLTOPT.SCMODE = 3;
  PLTMAP(2.5f, 0, MAP_POINT, style, x1, y1, x2, y2);
  EXPECT_EQ(x1, 388 - 20 + 150);
  EXPECT_EQ(y1, 20 + 888 + 50);
  EXPECT_EQ(x2, x1 + 40);
  EXPECT_EQ(y2, y1 - 40);
  PLTOPT.SCMODE = 2;
  PLTMAP(2, 3, MAP_POINT, style, x1, y1, x2, y2);
  EXPECT_EQ(x1, 388 + 50);
  EXPECT_EQ(y1, 888 + 60);
  EXPECT_EQ(x2, x1 + 50);
  EXPECT_EQ(y2, y1 - 20);
  PLTOPT.SCMODE = 1;
  PLTMAP(2, 3, MAP_POINT, style, x1, y1, x2, y2);
  EXPECT_EQ(x1, 388 + 50);
  EXPECT_EQ(y1, 888 + 40);
}

TEST_F(PlotFrame, PLTMAPOfAnUnknownKindStopsTheProgram) {
  geometry(1);
  int a, b, c, d;
  EXPECT_EXIT(PLTMAP(1, 1, 3, style, a, b, c, d), testing::ExitedWithCode(0), "");
}

TEST_F(PlotFrame, FrameTitleAndCaptions) {
  geometry(1);
  PLTTXT.TITLE = blank_padded("DIST", 80);
  PLTTXT.XCAPTN = blank_padded("DIST", 80);
  PLTTXT.YCAPTN = blank_padded("N", 80);
  PLTFRM(pic, style, 1);
  PLTHED(pic, style, 1);
  PLTCAP(pic, style);
  // Frame: from the area's left top (less the title strip) to the panel's left, area bottom.
  EXPECT_EQ(pic(3, COL_TYPE), PRM_BOX);
  EXPECT_EQ(pic(3, COL_GROUP), GRP_FRAME);
  EXPECT_EQ(pic(3, COL_X1), 28);
  EXPECT_EQ(pic(3, COL_Y1), 2937 - 112);
  EXPECT_EQ(pic(3, COL_X2), 2319);
  EXPECT_EQ(pic(3, COL_Y2), 521);
  // Title box across to the panel's right, 2 text heights high.
  EXPECT_EQ(pic(4, COL_Y1), 2937);
  EXPECT_EQ(pic(4, COL_Y2), 2937 - 112);
  EXPECT_EQ(pic(4, COL_X2), 2319 + 1008);
  const int t = row_of("DIST");
  ASSERT_EQ(t, 5);
  EXPECT_EQ(pic(5, COL_X1), 28 + 36);
  EXPECT_EQ(pic(5, COL_Y1), 2937 - 56);
  EXPECT_EQ(pic(5, COL_X2), 1);   // left
  EXPECT_EQ(pic(5, COL_Y2), 3);   // middle
  EXPECT_EQ(pic(5, COL_GROUP), GRP_CAPTIONS);
  EXPECT_EQ(pic(5, COL_COLOUR), 3);
  // X caption right-aligned under the box, Y caption above it.
  EXPECT_EQ(pic(6, COL_X1), 388 + 1571);
  EXPECT_EQ(pic(6, COL_Y1), 888 - 168);
  EXPECT_EQ(pic(6, COL_X2), 2);
  EXPECT_EQ(pic(7, COL_X1), 388);
  EXPECT_EQ(pic(7, COL_Y1), 888 + 1571 + 56);
  EXPECT_EQ(pic.row_text(7), "N");
  EXPECT_EQ(PLTOPT.NTEXT, 3);
}

TEST_F(PlotFrame, PLTAXSWithOneIntervalHasNoGridButTwoTicksAndNumbersEachWay) {
  geometry(1);
  PLTOPT.XMIN = 10;
  PLTOPT.XINCS = 10;
  PLTOPT.KINDX = 1;
  PLTOPT.YMIN = 0;
  PLTOPT.YINC = 2.5f;
  PLTOPT.KINDY = 2;
  PLTOPT.YDEC = 1;
  PLTAXS(pic, style, 1, 1);
  EXPECT_EQ(count(PRM_LINE, GRP_GRID), 0);
  EXPECT_EQ(count(PRM_BOX, GRP_AXES), 1);
  EXPECT_EQ(count(PRM_LINE, GRP_AXES), 4);
  EXPECT_EQ(count(PRM_TEXT, GRP_NUMBERS), 4);
  EXPECT_NE(row_of("10"), 0);   // integers without decimals
  EXPECT_NE(row_of("20"), 0);
  EXPECT_NE(row_of("0.0"), 0);  // reals with YDEC decimals
  EXPECT_NE(row_of("2.5"), 0);
  // A tick of X hangs th/2 below the box; Y numbers right-aligned, centred, w0 left of it.
  const int r = row_of("2.5");
  EXPECT_EQ(pic(r, COL_X1), 388 - 36);
  EXPECT_EQ(pic(r, COL_Y1), 888 + 1571);
  EXPECT_EQ(pic(r, COL_X2), 2);
  EXPECT_EQ(pic(r, COL_Y2), 3);
}

TEST_F(PlotFrame, PLTAXSGridTicksAndRealNumbering) {
  geometry(1);
  PLTOPT.XMIN = 10;
  PLTOPT.XINCS = 10;
  PLTOPT.KINDX = 2;
  PLTOPT.XDEC = 1;
  PLTOPT.YINC = 1;
  PLTOPT.KINDY = 1;
  PLTAXS(pic, style, 4, 3);
  EXPECT_EQ(count(PRM_LINE, GRP_GRID), 3 + 2);
  for (int r = 3; r <= PLTOPT.NOBJ; ++r)
    if (pic(r, COL_GROUP) == GRP_GRID) {
      EXPECT_EQ(pic(r, COL_COLOUR), 15);
      EXPECT_EQ(pic(r, COL_COUNT), 1);   // dashed
    }
  EXPECT_EQ(count(PRM_LINE, GRP_AXES), 5 + 4);
  for (const char* n : {"10.0", "20.0", "30.0", "40.0", "50.0"}) EXPECT_NE(row_of(n), 0) << n;
  // Grid line 1 of X at BOXX0 + trunc(1571/4).
  EXPECT_EQ(pic(3, COL_X1), 388 + 392);
  // Everything off: nothing but nothing.
  reset_picture(pic);
  PLTOPT.SHGRID = PLTOPT.SHAXES = PLTOPT.SHTICK = PLTOPT.SHNUMB = 0;
  PLTAXS(pic, style, 4, 3);
  EXPECT_EQ(PLTOPT.NOBJ, 2);
}

TEST(LabelStep, SmallestOfOneTwoFiveTenThatLeavesRoom) {
  struct Case {
    float pitch;
    int extent, step;
  } cases[] = {{100, 90, 1}, {100, 100, 1}, {100, 101, 2}, {100, 300, 5}, {100, 501, 10},
               {10, 1500, 200}, {0, 50, 1}, {-5, 50, 1}};
  for (const Case& c : cases) EXPECT_EQ(label_step(c.pitch, c.extent), c.step) << c.extent;
}

// A torsion histogram's X axis from -200 to 200 in steps of 40, whose
// numbers would touch on every tick: every second tick is numbered and
// neighbouring numbers leave at least the width of "0" between them; the
// ticks stay on every interval. Y numbers stacked too closely skip alike.
TEST_F(PlotFrame, PLTAXSNumbersEverySecondTickWhenTheyWouldTouch) {
  geometry(1);
  style[BOXWID] = 2000;
  style[BOXHGT] = 400;
  PLTOPT.XMIN = -200;
  PLTOPT.XMAX = 200;
  PLTOPT.XINCS = 40;
  PLTOPT.KINDX = 2;
  PLTOPT.XDEC = 1;
  PLTOPT.YMIN = 0;
  PLTOPT.YMAX = 40;
  PLTOPT.YINC = 4;
  PLTOPT.KINDY = 1;
  PLTAXS(pic, style, 10, 10);
  std::vector<std::string> xs, ys;
  std::vector<int> lefts, rights;
  for (auto& [text, r] : texts()) {
    if (pic(r, COL_GROUP) != GRP_NUMBERS) continue;
    if (pic(r, COL_X2) == 3) {   // X numbers are centred on their ticks
      xs.push_back(text);
      int x = 0, y = 0, h = 0, w = 0;
      TXTPOS(pic, r, x, y, h, w);
      lefts.push_back(x);
      rights.push_back(x + w);
    } else {
      ys.push_back(text);
    }
  }
  EXPECT_EQ(xs, (std::vector<std::string>{"-200.0", "-120.0", "-40.0", "40.0", "120.0", "200.0"}));
  for (std::size_t k = 1; k < lefts.size(); ++k)
    EXPECT_GE(lefts[k] - rights[k - 1], TXTWID("0", 1, 56)) << xs[k];
  // Y: 11 numbers 40 units apart, 56 high: every second one.
  EXPECT_EQ(ys, (std::vector<std::string>{"0", "8", "16", "24", "32", "40"}));
  EXPECT_EQ(count(PRM_LINE, GRP_AXES), 11 + 11);   // every tick
}

// An increment that does not divide the range: ticks and numbers stand at
// their values, the last one short of the end, not spread over the box.
TEST_F(PlotFrame, PLTAXSPutsTicksAtTheirValuesWhenTheIncrementDoesNotDivide) {
  geometry(1);
  PLTOPT.XMIN = 0;
  PLTOPT.XMAX = 10;
  PLTOPT.XINCS = 3;
  PLTOPT.KINDX = 1;
  PLTOPT.YMIN = 0;
  PLTOPT.YMAX = 4;
  PLTOPT.YINC = 1;
  PLTOPT.KINDY = 1;
  PLTAXS(pic, style, 3, 4);   // nearest(10 / 3) intervals asked
  for (int v : {0, 3, 6, 9}) {
    const int r = row_of(std::to_string(v));
    ASSERT_NE(r, 0) << v;
    EXPECT_NEAR(pic(r, COL_X1), style[BOXX0] + v * style[BOXWID] / 10, 1) << v;
  }
  EXPECT_EQ(row_of("12"), 0);
  // Four X ticks, three grid lines inside the box; Y divides: 5 ticks, 3 lines.
  EXPECT_EQ(count(PRM_LINE, GRP_GRID), 3 + 3);
  EXPECT_EQ(count(PRM_LINE, GRP_AXES), 4 + 5);
}

class PlotSummary : public PlotFrame {
 protected:
  void prepare(int mode, std::initializer_list<int> positions) {
    select(positions);
    int refused = 0, n = 0;
    PLTPRP(mode, parsel, npsel, refused);
    set_limits_from_data(PLTDAT, store.NROWS, store.SUPENT);
    ASSERT_EQ(plot_statistics(mode, PLTDAT, n), PST_OK);
    geometry(mode);
  }
};

TEST_F(PlotSummary, SingleColumnBesideASquarePlot) {
  prepare(1, {P_DIST});
  PLTSUM(pic, style, 1);
  const int h = 2304 / 34, top = 521 + 2304;
  const int r = row_of("Plot Data");
  ASSERT_NE(r, 0);
  EXPECT_EQ(pic(r, COL_GROUP), GRP_SUMTITLE);
  EXPECT_EQ(pic(r, COL_COLOUR), 2);
  EXPECT_EQ(pic(r, COL_X1), 2319 + 18);
  EXPECT_EQ(pic(r, COL_Y1), top - h);
  EXPECT_NE(row_of("Test=1"), 0);
  EXPECT_NE(row_of("Tot.Obs.=15"), 0);
  EXPECT_NE(row_of("Obs.=15"), 0);
  EXPECT_NE(row_of("Supp.=0"), 0);
  const int x = row_of("X-axis");
  EXPECT_EQ(pic(x, COL_Y1), top - 8 * h);
  EXPECT_NE(row_of("Min.=1.470"), 0);
  EXPECT_NE(row_of("Sample SD=0.033"), 0);
  EXPECT_EQ(row_of("R bar=-1.000"), 0);   // a distance has no R bar line
  // The histogram block two lines below the last X line (line 14).
  const int hb = row_of("Histogram");
  EXPECT_EQ(pic(hb, COL_Y1), top - 16 * h);
  EXPECT_NE(row_of("Median=1.517"), 0);
  EXPECT_NE(row_of("Skew=0.722"), 0);
  EXPECT_NE(row_of("LQ=1.470"), 0);
  EXPECT_NE(row_of("HQ=1.560"), 0);
  EXPECT_EQ(pic(row_of("Median=1.517"), COL_GROUP), GRP_SUMLINE);
  EXPECT_EQ(pic(row_of("Median=1.517"), COL_COLOUR), 3);
}

TEST_F(PlotSummary, ATorsionShowsItsRBar) {
  prepare(1, {P_TOR});
  PLTSUM(pic, style, 1);
  EXPECT_NE(row_of("R bar=0.983"), 0);
  EXPECT_EQ(pic(row_of("Histogram"), COL_Y1), 521 + 2304 - 17 * (2304 / 34));
}

TEST_F(PlotSummary, FourColumnsAcrossTheBottom) {
  PLTOPT.SQAXES = 0;
  PLTOPT.LINREG = 1;
  prepare(2, {P_DIST, P_CNT});
  PLTSUM(pic, style, 2);
  const int w = 3299 / 4, h = 504 / 9, top = 521 + 504;
  EXPECT_EQ(pic(row_of("Plot Data"), COL_X1), 28 + 18);
  EXPECT_EQ(pic(row_of("X-axis"), COL_X1), 28 + w + 18);
  EXPECT_EQ(pic(row_of("X-axis"), COL_Y1), top - h);
  EXPECT_EQ(pic(row_of("Y-axis"), COL_X1), 28 + 2 * w + 18);
  EXPECT_EQ(pic(row_of("Regression"), COL_X1), 28 + 3 * w + 18);
  EXPECT_EQ(pic(row_of("Regression"), COL_Y1), top - h);
  EXPECT_NE(row_of("Intercept=1.519"), 0);
  // The box spans the band.
  EXPECT_EQ(pic(3, COL_TYPE), PRM_BOX);
  EXPECT_EQ(pic(3, COL_X2), 28 + 3299);
  EXPECT_EQ(pic(3, COL_Y1), top);
}

TEST_F(PlotSummary, ARegressionThatCouldNotBeComputedShowsNA) {
  for (int i = 3; i <= 15; ++i) store.SUPENT[i] = 1;
  PLTOPT.LINREG = 1;
  prepare(2, {P_DIST, P_CNT});
  PLTSUM(pic, style, 2);
  EXPECT_NE(row_of("Gradient=N/A"), 0);
  EXPECT_NE(row_of("Signif.=N/A"), 0);
}

TEST_F(PlotSummary, ACorrectedHistogramShowsOnlyTheCounts) {
  prepare(1, {P_DIST});
  PLTOPT.CONICL = 1;
  PLTSUM(pic, style, 1);
  EXPECT_EQ(PLTOPT.NTEXT, 6);
  EXPECT_EQ(row_of("X-axis"), 0);
}

TEST_F(PlotSummary, ALongRootNameIsCutToTheColumn) {
  store.ROOTNM = std::string(200, 'a');
  prepare(1, {P_DIST});
  PLTSUM(pic, style, 1);
  std::string file;
  for (auto& [s, r] : texts())
    if (s.rfind("File=", 0) == 0) file = s;
  ASSERT_FALSE(file.empty());
  EXPECT_LT(file.size(), 80u);
  EXPECT_LE(TXTWID(file, static_cast<int>(file.size()), 56), 1008 - 18);
  EXPECT_GT(TXTWID(file + "a", static_cast<int>(file.size()) + 1, 56), 1008 - 18);
}

TEST_F(PlotSummary, PolarPlotsShowTheSectorHistogram) {
  prepare(3, {P_TOR});
  PLTOPT.PDVAL[17] = 9;
  PLTSUM(pic, style, 3);
  const int h = 2304 / 34, top = 521 + 2304;
  EXPECT_EQ(pic(row_of("Histogram"), COL_Y1), top - 17 * h);
  EXPECT_NE(row_of("Bin Width=9.000"), 0);
  reset_picture(pic);
  PLTOPT.POLHIS = 0;
  PLTSUM(pic, style, 3);
  EXPECT_EQ(row_of("Histogram"), 0);
}

TEST(SELCOL, ColoursAndStatesByMode) {
  struct C {
    int mode, hstyle, scmode, selected, unselected;
  };
  const C cases[] = {{1, 1, 3, 2, 14}, {1, 2, 3, 2, 1}, {1, 3, 3, 2, 5}, {2, 1, 1, 2, 1}, {2, 1, 3, 2, 1}};
  for (const C& c : cases) {
    int col = 99;
    SELCOL(col, 1, c.mode, c.hstyle, c.scmode);
    EXPECT_EQ(col, c.selected);
    SELCOL(col, 0, c.mode, c.hstyle, c.scmode);
    EXPECT_EQ(col, c.unselected);
    int st = 7;
    SELSTA(c.selected, st, c.mode, c.hstyle, c.scmode);
    EXPECT_EQ(st, 1);
    SELSTA(c.unselected, st, c.mode, c.hstyle, c.scmode);
    EXPECT_EQ(st, 0);
    st = 7;
    SELSTA(9, st, c.mode, c.hstyle, c.scmode);
    EXPECT_EQ(st, 7);
  }
  // Colour scattergram and polar plots keep their colours.
  for (int mode : {2, 3, 4}) {
    int col = 11;
    SELCOL(col, 1, mode, 1, mode == 2 ? 2 : 3);
    EXPECT_EQ(col, 11);
  }
}

}  // namespace
}  // namespace dorva::test
