// Scroll-bar arithmetic, list filling and panel geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness_terminal.hpp"
#include "panels/geometry.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"

namespace dorva {
namespace {

using test::TerminalUi;

// A vertical bar 100 wide with a trough of 400: arrows of 100 at each end.
constexpr ScrollBar kBar{1000, 2600, 1100, 2000, 0};

TEST(UiScrollBars, Thumb) {
  struct Case {
    int vis, items, first;
    bool scrolls;
    int start, end;
  };
  const Case cases[] = {
      {10, 100, 1, true, 100, 150},    // 40 long, raised to half the bar's width
      {10, 100, 91, true, 450, 500},   // at the end of the trough
      {50, 100, 1, true, 100, 300},    // half the items visible: half the trough
      {10, 10, 1, false, 100, 500},    // everything visible: the whole trough
      {10, 0, 1, false, 100, 500},
  };
  for (const Case& c : cases) {
    int s = 0, e = 0;
    EXPECT_EQ(scroll_thumb(kBar, c.vis, c.items, c.first, s, e), c.scrolls);
    EXPECT_EQ(s, c.start) << c.vis << " " << c.items << " " << c.first;
    EXPECT_EQ(e, c.end) << c.vis << " " << c.items << " " << c.first;
  }
}

TEST(UiScrollBars, ClickPlaces) {
  // Thumb at offsets 260..310 (first item 41 of 100, 10 visible).
  struct Case {
    int y, button, first, want;
    const char* where;
  };
  const Case cases[] = {
      {2550, BTN_LEFT, 41, 40, "top arrow"},
      {2050, BTN_LEFT, 41, 42, "bottom arrow"},
      {2500, BTN_LEFT, 41, 31, "trough above the thumb"},
      {2100, BTN_LEFT, 41, 51, "trough below the thumb"},
      {2300, BTN_LEFT, 41, 41, "the thumb"},
      {2340, BTN_LEFT, 41, 41, "the thumb's start, included"},
      {2300, BTN_MIDDLE, 41, 41, "middle button on the thumb"},
      {2300, BTN_MIDDLE, 11, 45, "middle button, 200 into the trough"},
      {2550, BTN_LEFT, 1, 1, "top arrow at the first item"},
      {2050, BTN_LEFT, 91, 91, "bottom arrow at the last first item"},
      {2100, BTN_LEFT, 88, 91, "paging down stops at the end"},
      {2490, BTN_MIDDLE, 50, 1, "jump near the top stops at 1"},
  };
  for (const Case& c : cases) {
    int t1 = 260, t2 = 310;
    if (c.first != 41) scroll_thumb(kBar, 10, 100, c.first, t1, t2);
    EXPECT_EQ(scroll_first(kBar, t1, t2, 1050, c.y, c.button, 10, 100, c.first), c.want)
        << c.where;
  }
}

TEST(UiScrollBars, TroughOfNoLengthNeverDivides) {
  // 100 wide and 200 long: the two arrows meet, the trough is 0.
  ScrollBar b{0, 200, 100, 0, 0};
  EXPECT_EQ(b.trough(), 0);
  EXPECT_EQ(scroll_first(b, 100, 100, 50, 100, BTN_MIDDLE, 5, 50, 7), 7);
  ScrollBar h{0, 100, 150, 0, 1};  // horizontal, trough -50: arrows cover it all
  EXPECT_EQ(scroll_first(h, 100, 100, 75, 50, BTN_MIDDLE, 5, 50, 7), 6);
}

class UiLists : public TerminalUi {};

Panel scroll_panel() {
  Panel p(5, 1);
  p.set_row(1, {PRM_FILLBOX});
  p.set_row(2, {PRM_BOX});
  p.set_row(3, {PRM_SCROLL, 0, 3, 0, 0, 15, kBar.x1, kBar.y1, kBar.x2, kBar.y2, 0, -1, 0});
  return p;
}

TEST_F(UiLists, ScrollRowsRingWhenNothingMoves) {
  Panel p = scroll_panel();
  int unchanged = 0;
  SCRTHM(p, 3, 10, 100, 1, unchanged);
  EXPECT_EQ(unchanged, 0);
  EXPECT_EQ(p(3, COL_STATE), ST_OFF);
  SCRTHM(p, 3, 10, 100, 1, unchanged);
  EXPECT_EQ(unchanged, 1);

  int first = 1;
  SCRCLK(1050, 2550, p, BTN_LEFT, 3, 10, 100, first, unchanged);  // up from the top
  EXPECT_EQ(first, 1);
  EXPECT_EQ(unchanged, 1);
  EXPECT_EQ(bells(), 1);
  SCRCLK(1050, 2050, p, BTN_LEFT, 3, 10, 100, first, unchanged);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(unchanged, 0);
  EXPECT_EQ(bells(), 0);

  // A list that fits: dimmed, the thumb fills the trough, clicks ring.
  SCRTHM(p, 3, 10, 4, 1, unchanged);
  EXPECT_EQ(p(3, COL_STATE), ST_DIM_OFF);
  EXPECT_EQ(p(3, COL_COUNT), 100);
  EXPECT_EQ(p(3, COL_INDEX), 500);
  SCRCLK(1050, 2050, p, BTN_LEFT, 3, 10, 4, first, unchanged);
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(unchanged, 1);
}

Panel list_panel(int top, int bottom, int rows = LSTROW, int len = 8) {
  Panel l(rows, rows, len);
  l.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 1, 100, top, 900, bottom});
  l.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 100, top, 900, bottom, 1});
  return l;
}

TEST_F(UiLists, FillRowsFromTheFirstItem) {
  // 400 high at size 50 (line 70): 5 lines of pitch 80.
  Panel l = list_panel(1000, 600);
  std::vector<std::string> items{"one", "two", "three", "four", "five", "six", "seven"};
  std::vector<int> marks{0, 0, 0, 1, 0, 0, 0};
  int vis = 0;
  FILLST(l, vis, items, 7, 4, 50, 3, marks);
  ASSERT_EQ(vis, 5);
  // Row 3 is item 4, selected; rows past the last item are blank and passive.
  EXPECT_EQ(l(3, COL_ID), 4);
  EXPECT_EQ(l(3, COL_STATE), 1);
  EXPECT_EQ(l(3, COL_Y1), 1000);
  EXPECT_EQ(l(3, COL_Y2), 920);
  EXPECT_EQ(l(3, COL_COUNT), 4);
  EXPECT_EQ(l.row_text(3), "four");
  EXPECT_EQ(l(6, COL_ID), 7);
  EXPECT_EQ(l(7, COL_ID), 0);
  EXPECT_EQ(l(7, COL_COUNT), 0);
  EXPECT_EQ(l(7, COL_TYPE), PRM_LISTROW);
  EXPECT_EQ(l(8, COL_TYPE), PRM_END);
  int id = 0, row = 0;
  PICPRM(l, id, row, 500, 640, EV_MOUSE);  // the blank last line
  EXPECT_EQ(row, 0);
  PICPRM(l, id, row, 500, 900, EV_MOUSE);
  EXPECT_EQ(id, 5);
}

TEST_F(UiLists, FillEdgeCases) {
  std::vector<std::string> items{"a-much-longer-item-than-the-list-texts", "b"};
  int vis = -1;
  // Too small for one line (below 1.4 text heights): an empty list.
  Panel small = list_panel(1000, 931);
  FILLST(small, vis, items, 2, 1, 50, 0, {});
  EXPECT_EQ(vis, 0);
  EXPECT_EQ(small(3, COL_TYPE), PRM_END);
  // Text height 0: an empty list, no division.
  Panel zero = list_panel(1000, 600);
  FILLST(zero, vis, items, 2, 1, 0, 0, {});
  EXPECT_EQ(vis, 0);
  EXPECT_EQ(zero(3, COL_TYPE), PRM_END);
  // Items longer than the list's texts are cut to them; missing marks are 0.
  Panel l = list_panel(1000, 600);
  FILLST(l, vis, items, 2, 1, 50, 0, {});
  EXPECT_EQ(l(3, COL_COUNT), 8);
  EXPECT_EQ(l.row_text(3), "a-much-l");
  EXPECT_EQ(l(3, COL_STATE), 0);
  // A list panel with fewer rows than the area needs shows what fits.
  Panel few = list_panel(1000, 600, 5);
  FILLST(few, vis, items, 2, 1, 50, 0, {});
  EXPECT_EQ(vis, 2);
  EXPECT_EQ(few(5, COL_TYPE), PRM_END);
}

TEST_F(UiLists, CentringMovesOnlyMovableTypes) {
  Panel p(8, 2);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 1000, 2000, 2000, 1000});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 1000, 2000, 2000, 1000});
  p.set_row(3, {PRM_SWATCH, 0, 0, 0, 0, 0, 1100, 1900, 1200, 1800});
  p.set_row(4, {PRM_LISTROW, 0, 0, 0, 0, 0, 1100, 1700, 1200, 1600});
  p.set_row(5, {PRM_TEXT, 0, 0, 0, 0, 0, 1500, 1500, 3, 0});
  p.set_row(6, {PRM_DISC, 0, 0, 0, 0, 0, 1500, 1200, 50});
  CTRPNL(p, 2047, 1565, 1);
  EXPECT_EQ(p(1, COL_X1), 1547);  // dx = 2047 - 1000 - 500
  EXPECT_EQ(p(1, COL_Y1), 2065);  // dy = 1565 - 1000 - 500
  EXPECT_EQ(p(3, COL_X1), 1100);
  EXPECT_EQ(p(4, COL_Y1), 1700);
  EXPECT_EQ(p(5, COL_X1), 2047);
  EXPECT_EQ(p(5, COL_X2), 3);     // the alignment code stays
  EXPECT_EQ(p(6, COL_X2), 50);    // the radius stays
}

TEST_F(UiLists, BoundingBoxes) {
  Panel p(8, 2);
  p.set_row(1, {PRM_FILLBOX});
  p.set_row(2, {PRM_BOX});
  // A right-aligned text anchored at 1000: 8 characters at size 50.
  p.set_row(3, {PRM_TEXT, 0, 0, 0, 0, 0, 1000, 500, 2, 1, 50, 8, 1});
  p.set_text(1, "ABCDEFGH");
  p.set_row(4, {PRM_CIRCLE, 0, 0, 0, 0, 0, 2000, 1000, 100});
  int a = 0, b = 0, c = 0, d = 0;
  PRMBOX(p, 3, a, b, c, d);
  EXPECT_EQ(c, 1000);
  EXPECT_EQ(a, 1000 - tw(8, 50));
  EXPECT_EQ(b, 450);  // hangs below the anchor
  EXPECT_EQ(d, 500);
  BOXRNG(p, 3, a, b, c, d);
  EXPECT_EQ(c, 2100);
  EXPECT_EQ(d, 1100);
  BOXRNG(p, 5, a, b, c, d);  // no rows: the empty box
  EXPECT_EQ(a, 4095);
  EXPECT_EQ(c, -4095);
}

TEST(UiCells, ClearSetAndDelete) {
  Panel p(6, 3, 10);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 5});
  p.set_row(2, {PRM_BOX});
  p.set_row(3, {PRM_RADIO, 1, 3, 7, 0, 0, 0, 0, 0, 0, 56, 1, 1});
  p.set_row(4, {PRM_RADIO, 0, 4, 7, 0, 0, 0, 0, 0, 0, 56, 1, 2});
  p.set_row(5, {PRM_RADIO, 1, 5, 8, 0, 0, 0, 0, 0, 0, 56, 1, 3});
  p.set_text(1, "A");
  p.set_text(2, "B");
  p.set_text(3, "C");
  SETCLM(p, COL_GROUP, 7, COL_STATE, 0);  // clears one radio group
  EXPECT_EQ(p(3, COL_STATE), 0);
  EXPECT_EQ(p(5, COL_STATE), 1);
  int row = 0;
  FNDPRM(p, COL_GROUP, 8, row);
  EXPECT_EQ(row, 5);
  int last = 5, nt = 3;
  DELPRM(p, 3, last, nt);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(p(3, COL_ID), 4);
  EXPECT_EQ(p(3, COL_INDEX), 1);
  EXPECT_EQ(p.row_text(3), "B");
  EXPECT_EQ(p(5, COL_TYPE), PRM_END);
  CLRPNL(p, PNLCOL);
  EXPECT_EQ(p(3, COL_TYPE), 0);
  EXPECT_EQ(p(1, COL_COLOUR), 5);  // rows 1 and 2 stay
  EXPECT_EQ(p.text(1), std::string(10, ' '));
  EXPECT_TRUE(ROWEMP(p, PNLCOL, 3));
  std::vector<int> a{1, 2, 3};
  IZERO(a, 9);  // never past the array
  EXPECT_EQ(a, (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace dorva
