// Scattergram builders: which rows are counted, the objects of the scatter,
// numerical, colour and contour modes, the colour levels and their key.
#include "plots/scatter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "builder_fixture.hpp"
#include "panels/dialogs.hpp"
#include "panels/panels.hpp"
#include "plots/contour.hpp"
#include "plots/contour_pieces.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

class Scatter : public test::BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    PLTOPT.XMIN = 0;
    PLTOPT.XMAX = 10;
    PLTOPT.YMIN = 0;
    PLTOPT.YMAX = 10;
    PLTOPT.NBINSX = 10;
    PLTOPT.NBINSY = 10;
  }
  void build(int mode) {
    PLTOPT.SCMODE = mode;
    EXPECT_EQ(PLTSCT(pic, nrows, sup, PLTDAT, sty, sym), 0);
  }
  // Grid of 100 x 100 cells of one data unit each, 20 device units wide.
  void unit_grid() {
    PLTOPT.XMAX = 100;
    PLTOPT.YMAX = 100;
    PLTOPT.NBINSX = 100;
    PLTOPT.NBINSY = 100;
  }
  void put(int i, int j, int count) {
    for (int k = 0; k < count; ++k) add(float(i) - 0.5f, float(j) - 0.5f);
  }
  // The key's frame (the box right of the plot box) and the texts after it.
  int key_frame() const {
    for (int r : rows_of(PRM_BOX, 0))
      if (pic(r, COL_X1) == 3000 + TXTWID("0", 1, 56)) return r;
    return 0;
  }
  std::vector<std::string> key_labels() const {
    std::vector<std::string> out;
    const int f = key_frame();
    for (int r = f + 1; f > 0 && r <= PLTOPT.NOBJ; ++r)
      if (pic(r, COL_TYPE) == PRM_TEXT) out.push_back(text_of(r));
    return out;
  }
};

TEST_F(Scatter, ScatterModeOneSymbolPerCountedRow) {
  add(0, 0);
  add(10, 10);
  add(5, 5);
  add(10.01f, 5);  // outside the X limit
  add(5, 5);
  sup[5] = 1;  // suppressed
  sym[3] = 4;
  build(SC_SCATTER);
  EXPECT_FLOAT_EQ(PLTOPT.XSCALE, 200.0f);
  EXPECT_FLOAT_EQ(PLTOPT.XBINW, 1.0f);
  auto r = rows_of(PRM_SYMBOL);
  ASSERT_EQ(r.size(), 3u);
  const int want[3][13] = {{PRM_SYMBOL, 0, 1, 101, 0, 1, 980, 520, 1020, 480, 2, 1, 0},
                           {PRM_SYMBOL, 0, 1, 101, 0, 1, 2980, 2520, 3020, 2480, 2, 1, 0},
                           {PRM_SYMBOL, 0, 1, 104, 0, 1, 1980, 1520, 2020, 1480, 2, 4, 0}};
  for (int k = 0; k < 3; ++k)
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(pic(r[k], c), want[k][c - 1]) << k << " col " << c;
}

// X equal to XMAX is counted in the last cell, XMIN in the first; rows just
// outside a limit are not counted. The character of a count: 1-9, A-Z for
// 10-35, # for 36 and more.
TEST_F(Scatter, NumericalModeCountsCellsAndNamesTheirCounts) {
  add(10, 10);
  add(0, 0);
  add(-0.001f, 5);
  add(5, 10.001f);
  for (int k = 0; k < 9; ++k) add(2.5f, 0.5f);   // cell (3, 1)
  for (int k = 0; k < 10; ++k) add(3.5f, 0.5f);  // cell (4, 1)
  for (int k = 0; k < 35; ++k) add(4.5f, 0.5f);  // cell (5, 1)
  for (int k = 0; k < 40; ++k) add(5.5f, 0.5f);  // cell (6, 1)
  build(SC_NUMERICAL);
  auto r = rows_of(PRM_NUMCHAR, 1);
  ASSERT_EQ(r.size(), 6u);
  // Bottom row of cells from the left, then the top row.
  struct Want {
    int x, y, count;
    const char* ch;
  } want[] = {{1000, 500, 1, "1"}, {1400, 500, 9, "9"}, {1600, 500, 10, "A"},
              {1800, 500, 35, "Z"}, {2000, 500, 36, "#"}, {2800, 2300, 1, "1"}};
  for (std::size_t k = 0; k < r.size(); ++k) {
    EXPECT_EQ(pic(r[k], COL_X1), want[k].x) << k;
    EXPECT_EQ(pic(r[k], COL_Y1), want[k].y) << k;
    EXPECT_EQ(pic(r[k], COL_X2), 1);
    EXPECT_EQ(pic(r[k], COL_Y2), 0);
    EXPECT_EQ(pic(r[k], COL_SIZE), 200);
    EXPECT_EQ(pic(r[k], COL_COUNT), want[k].count) << k;
    EXPECT_EQ(pic(r[k], COL_GROUP), 5);
    std::string ch;
    NUMCHR(ch, pic(r[k], COL_COUNT));
    EXPECT_EQ(ch, want[k].ch) << k;
  }
}

TEST(ColourLevels, WidthAndCount) {
  struct Case {
    int M, width, count;
  } cases[] = {{1, 1, 1}, {2, 1, 2}, {8, 1, 8}, {9, 2, 5}, {10, 2, 5}, {17, 3, 6}, {20, 3, 7},
               {100, 13, 8}};
  for (const auto& c : cases) {
    ColourLevels lv = colour_levels(c.M);
    EXPECT_EQ(lv.width, c.width) << c.M;
    EXPECT_EQ(lv.count, c.count) << c.M;
  }
}

// Every count lands in the level whose key box sits between the labels of
// its bounds: label(h - 1) < count <= label(h), label(i) = i * M div n.
// With M = 10 that puts 7-8 in level 4 (key 6-8), not 8-9.
TEST(ColourLevels, EachCountIsInTheBoxItsKeyLabels) {
  EXPECT_EQ(colour_level(7, 5, 10), 4);
  EXPECT_EQ(colour_level(8, 5, 10), 4);
  EXPECT_EQ(colour_level(9, 5, 10), 5);
  for (int M = 1; M <= 100; ++M) {
    const int n = colour_levels(M).count;
    for (int c = 1; c <= M; ++c) {
      const int h = colour_level(c, n, M);
      ASSERT_GE(h, 1);
      ASSERT_LE(h, n);
      EXPECT_LT((h - 1) * M / n, c) << "M " << M << " c " << c;
      EXPECT_LE(c, h * M / n) << "M " << M << " c " << c;
    }
  }
}

TEST_F(Scatter, ColourModeCellsAndKey) {
  for (int k = 0; k < 10; ++k) add(0.5f, 0.5f);  // cell (1, 1): 10, level 5
  for (int k = 0; k < 7; ++k) add(9.5f, 9.5f);   // cell (10, 10): 7, level 4
  add(4.5f, 4.5f);                               // cell (5, 5): 1, level 1
  build(SC_COLOUR);
  auto cells = rows_of(PRM_FILLBOX, 1);
  ASSERT_EQ(cells.size(), 3u);
  const int want[3][7] = {{105, 10, 1000, 700, 1200, 500, 0},
                          {101, 4, 1800, 1500, 2000, 1300, 0},
                          {104, 5, 2800, 2500, 3000, 2300, 0}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(pic(cells[k], COL_GROUP), want[k][0]) << k;
    EXPECT_EQ(pic(cells[k], COL_COLOUR), want[k][1]) << k;
    EXPECT_EQ(pic(cells[k], COL_X1), want[k][2]) << k;
    EXPECT_EQ(pic(cells[k], COL_Y1), want[k][3]) << k;
    EXPECT_EQ(pic(cells[k], COL_X2), want[k][4]) << k;
    EXPECT_EQ(pic(cells[k], COL_Y2), want[k][5]) << k;
  }

  // The key: frame, then label 0, box 1, label 1, ..., box 5, label 5.
  const int w0 = TXTWID("0", 1, 56), ht = TXTHGT(56), maxw = TXTWID("10W", 3, 56);
  const int xr = 3000, dy = 2000 / 6;
  auto frame = rows_of(PRM_BOX, 0);
  ASSERT_FALSE(frame.empty());
  const int f = frame.back();
  EXPECT_EQ(pic(f, COL_X1), xr + w0);
  EXPECT_EQ(pic(f, COL_Y1), 2500);
  EXPECT_EQ(pic(f, COL_X2), xr + 3 * w0 + maxw);
  EXPECT_EQ(pic(f, COL_Y2), 500);
  const char* labels[] = {"0", "2", "4", "6", "8", "10"};
  int r = f + 1;
  for (int i = 0; i <= 5; ++i) {
    if (i > 0) {
      EXPECT_EQ(pic(r, COL_TYPE), PRM_FILLBOX);
      EXPECT_EQ(pic(r, COL_ID), 0);
      EXPECT_EQ(pic(r, COL_GROUP), 100 + i);
      EXPECT_EQ(pic(r, COL_COLOUR), LEVCOL[i]);
      EXPECT_EQ(pic(r, COL_X1), xr + 2 * w0);
      EXPECT_EQ(pic(r, COL_Y1), 500 + i * dy + ht / 2);
      EXPECT_EQ(pic(r, COL_X2), xr + 2 * w0 + maxw);
      EXPECT_EQ(pic(r, COL_Y2), 500 + i * dy + ht / 2 - ht);
      ++r;
    }
    EXPECT_EQ(pic(r, COL_TYPE), PRM_TEXT);
    EXPECT_EQ(text_of(r), labels[i]);
    EXPECT_EQ(pic(r, COL_X1), xr + 2 * w0 + maxw / 2);
    EXPECT_EQ(pic(r, COL_Y1), 500 + i * dy + dy / 2);
    EXPECT_EQ(pic(r, COL_X2), 3);
    EXPECT_EQ(pic(r, COL_Y2), 3);
    EXPECT_EQ(pic(r, COL_GROUP), 8);
    ++r;
  }
  EXPECT_EQ(r, PLTOPT.NOBJ + 1);
}

TEST_F(Scatter, SingleLevelHasNoKey) {
  add(0.5f, 0.5f);
  add(5.5f, 5.5f);
  build(SC_COLOUR);
  EXPECT_EQ(rows_of(PRM_FILLBOX, 1).size(), 2u);
  EXPECT_TRUE(rows_of(PRM_FILLBOX, 0).empty());
  EXPECT_EQ(key_frame(), 0);
  build(SC_CONTOUR);
  EXPECT_TRUE(rows_of(PRM_FILLBOX, 0).empty());
  EXPECT_EQ(key_frame(), 0);
}

// A lone cell of count 2: level 1 is a loop round the midpoints of its
// sides, four edges, kinds 1, 2, 2, 3, and no closing edge; M = 2 gives two
// levels and a key labelled 0, 1, 2. The scan reaches the cell moving left
// along the bottom of its ring, so the loop starts at its right side.
TEST_F(Scatter, ContourLoopOfALoneCell) {
  put(3, 3, 2);
  build(SC_CONTOUR);
  std::vector<int> lev1;
  for (int r : rows_of(PRM_POLYEDGE, 1))
    if (pic(r, COL_GROUP) == 101) lev1.push_back(r);
  ASSERT_EQ(lev1.size(), 4u);
  const int want[4][5] = {{1600, 1000, 1500, 1100, 1},
                          {1500, 1100, 1400, 1000, 2},
                          {1400, 1000, 1500, 900, 2},
                          {1500, 900, 1600, 1000, 3}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(pic(lev1[k], COL_X1), want[k][0]) << k;
    EXPECT_EQ(pic(lev1[k], COL_Y1), want[k][1]) << k;
    EXPECT_EQ(pic(lev1[k], COL_X2), want[k][2]) << k;
    EXPECT_EQ(pic(lev1[k], COL_Y2), want[k][3]) << k;
    EXPECT_EQ(pic(lev1[k], COL_COUNT), want[k][4]) << k;
    EXPECT_EQ(pic(lev1[k], COL_COLOUR), LEVCOL[1]);
    EXPECT_EQ(pic(lev1[k], COL_INDEX), 1);  // Solid
    EXPECT_EQ(pic(lev1[k], COL_SIZE), 2);
  }
  EXPECT_EQ(key_labels(), (std::vector<std::string>{"0", "1", "2"}));

  PLTOPT.SOLID = 0;
  build(SC_CONTOUR);
  for (int r : rows_of(PRM_POLYEDGE)) EXPECT_EQ(pic(r, COL_INDEX), 0);
}

// M = 9: eight levels from 1 in steps of 1.125, key labels i * 9 div 8.
TEST_F(Scatter, ContourLevelsAndKeyOfNine) {
  unit_grid();
  put(50, 50, 9);
  put(20, 20, 1);
  build(SC_CONTOUR);
  EXPECT_EQ(key_labels(),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "9"}));
  std::set<int> groups;
  for (int r : rows_of(PRM_POLYEDGE)) groups.insert(pic(r, COL_GROUP));
  // Level 8 is 8.875: the cell of 9 is inside it.
  EXPECT_EQ(groups, (std::set<int>{101, 102, 103, 104, 105, 106, 107, 108}));
}

// A two-point line in the top-left cell of the grid is one plain line.
TEST_F(Scatter, ContourTwoPointsMakeAPlainLine) {
  unit_grid();
  put(1, 100, 2);
  build(SC_CONTOUR);
  auto lines = rows_of(PRM_LINE, 1);
  ASSERT_FALSE(lines.empty());
  const int r = lines[0];
  EXPECT_EQ(pic(r, COL_GROUP), 101);
  EXPECT_EQ(pic(r, COL_COLOUR), LEVCOL[1]);
  EXPECT_EQ(pic(r, COL_X1), 1010);
  EXPECT_EQ(pic(r, COL_Y1), 2480);
  EXPECT_EQ(pic(r, COL_X2), 1020);
  EXPECT_EQ(pic(r, COL_Y2), 2490);
  EXPECT_EQ(pic(r, COL_COUNT), 0);
}

// An open line whose ends differ in x and in y gets a closing edge back to
// its start; one whose ends share y does not.
TEST_F(Scatter, ContourOpenLineClosingEdge) {
  unit_grid();
  for (int i = 1; i <= 2; ++i)
    for (int j = 99; j <= 100; ++j) put(i, j, 2);
  put(50, 100, 2);  // a cell on the top border: ends at the same height
  build(SC_CONTOUR);
  std::vector<int> lev1;
  for (int r : rows_of(PRM_POLYEDGE, 1))
    if (pic(r, COL_GROUP) == 101) lev1.push_back(r);
  ASSERT_EQ(lev1.size(), 2u + 4u);
  // The border cell comes first in the scan: in at its left, down, across,
  // up and out at the same height, so no closing edge.
  EXPECT_EQ(pic(lev1[0], COL_COUNT), 1);
  EXPECT_EQ(pic(lev1[1], COL_COUNT), 3);
  EXPECT_EQ(pic(lev1[1], COL_Y2), pic(lev1[0], COL_Y1));
  const int want[4][5] = {{1010, 2460, 1030, 2460, 1},
                          {1030, 2460, 1040, 2470, 2},
                          {1040, 2470, 1040, 2490, 2},
                          {1040, 2490, 1010, 2460, 3}};
  for (int k = 0; k < 4; ++k) {
    const int r = lev1[2 + k];
    EXPECT_EQ(pic(r, COL_X1), want[k][0]) << k;
    EXPECT_EQ(pic(r, COL_Y1), want[k][1]) << k;
    EXPECT_EQ(pic(r, COL_X2), want[k][2]) << k;
    EXPECT_EQ(pic(r, COL_Y2), want[k][3]) << k;
    EXPECT_EQ(pic(r, COL_COUNT), want[k][4]) << k;
  }
}

// Runs of consecutive polygon edge rows of level 1 (group 101): each from
// an edge of kind 1 to one of kind 3, as the rows' points.
std::vector<Ring> level_runs(const Panel& pic, int nobj) {
  std::vector<Ring> runs;
  for (int r = 3; r <= nobj; ++r) {
    if (pic(r, COL_TYPE) != PRM_POLYEDGE || pic(r, COL_GROUP) != 101) continue;
    if (pic(r, COL_COUNT) == 1) runs.emplace_back();
    runs.back().x.push_back(pic(r, COL_X1));
    runs.back().y.push_back(pic(r, COL_Y1));
    if (pic(r, COL_COUNT) == 3) {
      runs.back().x.push_back(pic(r, COL_X2));
      runs.back().y.push_back(pic(r, COL_Y2));
    }
  }
  return runs;
}

// A contour line of more than 499 edges (the outline of a comb of cells at
// the finest grid) is drawn whole, in runs the polygon rows take: filled,
// as pieces that cover the same area together; as an outline, as runs
// that continue each other. Nothing is reported, and the lone cell
// elsewhere is drawn too.
TEST_F(Scatter, LongContourIsDrawnWholeInPieces) {
  unit_grid();
  for (int i = 2; i <= 98; ++i) put(i, 2, 1);
  for (int i = 2; i <= 98; i += 2)
    for (int j = 3; j <= 10; ++j) put(i, j, 1);
  put(50, 60, 1);  // a lone cell elsewhere

  // The level-1 line of the comb as the tracer gives it, in device units.
  CountGrid grid{};
  ScatterFrame f{0, 100, 0, 100, 20, 20};
  fill_count_grid(grid, nrows, sup, PLTDAT, f);
  auto pts = std::make_unique<ContourPoints>();
  auto visited = std::make_unique<std::array<int, MAXGRD * MAXGRD>>();
  CNTLEV(grid, MAXGRD, MAXGRD, 1.0f, *visited, *pts);
  Ring comb;
  int longest = 0;
  for (int a = 0, b = 0; a < pts->n; a = b) {
    for (b = a + 1; b < pts->n && pts->pen[std::size_t(b)] != 0; ++b) {}
    if (b - a <= longest) continue;
    longest = b - a;
    comb = Ring{};
    for (int p = a; p < b - 1; ++p) {   // the closing point repeats the first
      comb.x.push_back(1000 + int(std::lround(pts->x[std::size_t(p)] * 20)));
      comb.y.push_back(500 + int(std::lround(pts->y[std::size_t(p)] * 20)));
    }
  }
  ASSERT_GT(longest - 1, MAXEDG);

  for (int solid : {1, 0}) {
    SCOPED_TRACE(solid);
    PLTOPT.SOLID = solid;
    const std::string out = test_support::capture_stdout([&] { build(SC_CONTOUR); });
    EXPECT_EQ(out, "");
    std::vector<Ring> runs = level_runs(pic, PLTOPT.NOBJ);
    ASSERT_GE(runs.size(), 3u);   // the lone cell's loop and at least two of the comb
    int edges = 0;
    double area = 0;
    for (const Ring& r : runs) {
      EXPECT_LE(r.size() - 1, MAXEDG);   // a run's points: its edges and one
      if (r.size() == 5) continue;       // the lone cell's four edges
      edges += r.size() - 1;
      area += twice_area(r);
    }
    if (solid) {
      // The pieces fill the comb: their areas add up to its area.
      EXPECT_NEAR(area, twice_area(comb), 0.001 * std::fabs(twice_area(comb)));
    } else {
      // The runs follow the comb's edges one after the other.
      EXPECT_EQ(edges, comb.size());
      for (std::size_t k = 1; k < runs.size(); ++k)
        if (runs[k - 1].size() > 5 && runs[k].size() > 5) {
          EXPECT_EQ(runs[k].x.front(), runs[k - 1].x.back());
          EXPECT_EQ(runs[k].y.front(), runs[k - 1].y.back());
        }
    }
  }
}

// Data objects stop two rows short of the picture's end and say that the
// picture is full; the regression line still finds its row.
TEST_F(Scatter, PointsStopShortOfTheEnd) {
  for (int k = 0; k < 20; ++k) add(5, 5);
  PLTOPT.NOBJ = PICROW - 10;
  PLTOPT.XSCALE = 200;
  PLTOPT.YSCALE = 200;
  set_msglin(2, "");
  ScatterFrame f{0, 10, 0, 10, 200, 200};
  SCTPTS(pic, nrows, sup, PLTDAT, sty, f, sym);
  EXPECT_EQ(PLTOPT.NOBJ, PICROW - 2);
  EXPECT_TRUE(picture.full);
  EXPECT_EQ(msglin_used(2), "picture full");
}

// Contour lines go in whole or not at all near the picture's end, and the
// key still follows.
TEST_F(Scatter, ContourStopsWithWholeLinesAndKeepsTheKey) {
  put(3, 3, 2);  // level 1: a loop of four edges; M = 2: a key of 2 levels
  PLTOPT.XSCALE = 200;
  PLTOPT.YSCALE = 200;
  PLTOPT.XBINW = 1;
  PLTOPT.YBINW = 1;
  const int key_rows = 2 * 2 + 2;
  PLTOPT.NOBJ = PICROW - PICSPARE - key_rows - 3;  // room for three edges only
  set_msglin(2, "");
  ScatterFrame f{0, 10, 0, 10, 200, 200};
  CountGrid grid{};
  SCTCON(pic, nrows, sup, PLTDAT, sty, f, grid);
  EXPECT_TRUE(rows_of(PRM_POLYEDGE).empty());
  EXPECT_TRUE(picture.full);
  EXPECT_EQ(msglin_used(2), "picture full");
  EXPECT_EQ(key_labels(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(PLTOPT.NOBJ, PICROW - PICSPARE - 3);
}

// A mode without a builder draws the frame and axes only.
TEST_F(Scatter, OtherModesDrawNoDataObjects) {
  add(1, 1);
  add(5, 5);
  build(4);
  for (int r = 3; r <= PLTOPT.NOBJ; ++r) EXPECT_EQ(pic(r, COL_ID), 0) << r;
}

TEST_F(Scatter, AutomaticLimitsAreRoundedOutward) {
  PLTOPT.AUTOLM = 1;
  add(0.3f, 12);
  add(9.7f, 48);
  PLTOPT.NBINSX = 40;
  build(SC_SCATTER);
  EXPECT_FLOAT_EQ(PLTOPT.XMIN, 0.0f);
  EXPECT_FLOAT_EQ(PLTOPT.XMAX, 10.0f);
  EXPECT_FLOAT_EQ(PLTOPT.XINCS, 1.0f);
  // A range of 36 takes increments of 4, of which 12 and 48 are multiples.
  EXPECT_FLOAT_EQ(PLTOPT.YINC, 4.0f);
  EXPECT_FLOAT_EQ(PLTOPT.YMIN, 12.0f);
  EXPECT_FLOAT_EQ(PLTOPT.YMAX, 48.0f);
  EXPECT_FLOAT_EQ(PLTOPT.XBINW, 0.25f);
  EXPECT_FLOAT_EQ(PLTOPT.YSCALE, 2000.0f / 36.0f);
}

}  // namespace
}  // namespace dorva
