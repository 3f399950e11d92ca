// Scroll-bar arithmetic, list filling and panel geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "harness_terminal.hpp"
#include "panels/events.hpp"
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

// A horizontal bar measures from its left edge: the same 100-unit arrows
// and 400-unit trough as the vertical bar, laid along x.
TEST(UiScrollBars, HorizontalBarMeasuresFromTheLeft) {
  const ScrollBar h{1000, 1100, 1600, 1000, 1};
  EXPECT_EQ(h.arrow(), 100);
  EXPECT_EQ(h.trough(), 400);
  int t1 = 0, t2 = 0;
  EXPECT_TRUE(scroll_thumb(h, 10, 100, 41, t1, t2));
  EXPECT_EQ(t1, 260);
  EXPECT_EQ(t2, 310);
  struct Case {
    int x, button, first, want;
    const char* where;
  };
  const Case cases[] = {
      {1100, BTN_LEFT, 41, 40, "left arrow, its inner end included"},
      {1500, BTN_LEFT, 41, 42, "right arrow, its inner end included"},
      {1150, BTN_LEFT, 41, 31, "trough left of the thumb"},
      {1450, BTN_LEFT, 41, 51, "trough right of the thumb"},
      {1300, BTN_LEFT, 41, 41, "the thumb"},
      {1300, BTN_MIDDLE, 11, 45, "middle button, 200 into the trough"},
  };
  for (const Case& c : cases) {
    int a = 0, b = 0;
    scroll_thumb(h, 10, 100, c.first, a, b);
    EXPECT_EQ(scroll_first(h, a, b, c.x, 1050, c.button, 10, 100, c.first), c.want) << c.where;
  }
}

// Wherever a click lands and whatever the counts, the first item stays in
// 1..items - visible + 1, and the thumb inside the bar.
TEST(UiScrollBars, FirstItemAndThumbStayInRange) {
  for (int vis : {1, 5, 10, 40}) {
    for (int items : {0, 1, 5, 11, 100, 1000}) {
      const int top = std::max(items - vis + 1, 1);
      for (int first : {1, top / 2 + 1, top}) {
        int t1 = 0, t2 = 0;
        scroll_thumb(kBar, vis, items, first, t1, t2);
        EXPECT_GE(t1, kBar.arrow()) << vis << " " << items << " " << first;
        EXPECT_LE(t2, kBar.arrow() + kBar.trough()) << vis << " " << items << " " << first;
        EXPECT_LE(t1, t2);
        for (int y = kBar.y2 - 10; y <= kBar.y1 + 10; y += 7) {
          for (int button : {BTN_LEFT, BTN_MIDDLE, BTN_RIGHT}) {
            const int f = scroll_first(kBar, t1, t2, 1050, y, button, vis, items, first);
            EXPECT_GE(f, 1);
            EXPECT_LE(f, top) << vis << " " << items << " " << first << " y " << y;
          }
        }
      }
    }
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

// Columns 7 to 13 of a row after a geometry routine, by type.
using Cols = std::array<int, 7>;
Cols cols_of(const Panel& p, int r) {
  Cols c{};
  for (int k = 0; k < 7; ++k) c[static_cast<std::size_t>(k)] = p(r, COL_X1 + k);
  return c;
}

// Moving and scaling a row touch exactly the columns its type keeps its
// geometry in: the page preview scales and moves every page row this way.
TEST(UiGeometry, MoveAndScaleByType) {
  const Cols start{1000, 800, 600, 400, 9, 40, 60};
  const Cols still = start;
  const Cols moved_box{1010, 820, 610, 420, 9, 40, 60};
  const Cols moved_anchor{1010, 820, 600, 400, 9, 40, 60};
  const Cols box_sized{500, 400, 300, 200, 4, 40, 60};  // box and column 11
  const Cols box_only{500, 400, 300, 200, 9, 40, 60};
  struct Case {
    int type;
    Cols moved, scaled;
  };
  const Case cases[] = {
      {0, still, still},
      {1, still, still},
      {2, moved_box, box_sized},
      {3, moved_box, box_sized},
      {4, moved_box, box_only},
      {5, moved_anchor, {500, 400, 300, 400, 4, 40, 60}},  // centre, radius, width
      {6, moved_anchor, {500, 400, 300, 400, 9, 40, 60}},  // centre and radius
      {7, moved_anchor, {500, 400, 600, 400, 4, 40, 60}},  // anchor and size; codes stay
      {8, still, still},
      {9, moved_anchor, {500, 400, 600, 400, 4, 40, 60}},
      {10, moved_box, box_only},
      {11, moved_box, box_sized},
      {12, moved_box, box_sized},
      {13, moved_box, box_sized},
      {14, moved_box, {500, 400, 300, 200, 9, 20, 30}},    // and the thumb offsets
      {15, moved_box, box_sized},
      {16, moved_box, box_only},
      {17, still, still},
      {18, still, still},
      {19, moved_anchor, {500, 400, 600, 200, 4, 40, 60}},  // length and width; angle stays
      {20, moved_box, box_only},
      {21, moved_box, box_sized},
      {22, moved_box, box_only},
      {23, moved_box, box_sized},
  };
  for (const Case& c : cases) {
    Panel p(4, 1);
    p.set_row(3, {c.type, 0, 0, 0, 0, 0, start[0], start[1], start[2], start[3], start[4],
                  start[5], start[6]});
    Panel q = p;
    MOVPRM(p, 3, 10, 20);
    EXPECT_EQ(cols_of(p, 3), c.moved) << "move, type " << c.type;
    SCLPRM(q, 3, 0.5f);
    EXPECT_EQ(cols_of(q, 3), c.scaled) << "scale, type " << c.type;
  }
  // Sizes that would scale to nothing keep 1, line widths of lines and
  // outlines excepted.
  struct Min {
    int type;
    Cols want;
  };
  const Min mins[] = {
      {2, {500, 400, 0, 0, 0, 40, 60}},
      {3, {500, 400, 0, 0, 0, 40, 60}},
      {5, {500, 400, 1, 1, 1, 40, 60}},
      {6, {500, 400, 1, 1, 1, 40, 60}},
      {7, {500, 400, 1, 1, 1, 40, 60}},
      {11, {500, 400, 0, 0, 1, 40, 60}},
      {19, {500, 400, 1, 1, 1, 40, 60}},
  };
  for (const Min& m : mins) {
    Panel p(4, 1);
    p.set_row(3, {m.type, 0, 0, 0, 0, 0, 1000, 800, 1, 1, 1, 40, 60});
    SCLPRM(p, 3, 0.5f);
    EXPECT_EQ(cols_of(p, 3), m.want) << "type " << m.type;
  }
}

TEST_F(UiLists, ShiftFitMoveShapesAndSetByType) {
  Panel p(8, 1);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0});
  p.set_row(3, {PRM_BOX, 0, 0, 7, 0, 0, 100, 900, 300, 700, 1});
  p.set_row(4, {PRM_CIRCLE, 0, 0, 7, 0, 0, 600, 500, 100, 0, 1});
  p.set_row(5, {PRM_NUMCHAR, 0, 0, 8, 0, 0, 400, 400, 1, 0, 56, 1});
  p.set_row(6, {PRM_END});
  p.set_row(7, {PRM_BOX, 0, 0, 7, 0, 0, 100, 900, 300, 700, 1});  // behind the end

  Panel s = p;
  SHFPNL(s, 100, 50);  // boxes and anchors, numbered characters not
  EXPECT_EQ(cols_of(s, 1), (Cols{-100, 3080, 3995, -50, 0, 0, 0}));
  EXPECT_EQ(cols_of(s, 3), (Cols{0, 850, 200, 650, 1, 0, 0}));
  EXPECT_EQ(cols_of(s, 4), (Cols{500, 450, 100, 0, 1, 0, 0}));
  EXPECT_EQ(cols_of(s, 5), cols_of(p, 5));
  EXPECT_EQ(cols_of(s, 7), cols_of(p, 7));

  // Fitting: the rows' box (100..700 x 400..900) is centred in the given box
  // and rows 1 and 2 take the given box.
  Panel f = p;
  f.clear_row(5);
  FITPNL(f, 1000, 2000, 2000, 1000);
  EXPECT_EQ(cols_of(f, 3), (Cols{1200, 1750, 1400, 1550, 1, 0, 0}));
  EXPECT_EQ(cols_of(f, 4), (Cols{1700, 1350, 100, 0, 1, 0, 0}));
  EXPECT_EQ(cols_of(f, 1), (Cols{1000, 2000, 2000, 1000, 0, 0, 0}));
  EXPECT_EQ(cols_of(f, 2), (Cols{1000, 2000, 2000, 1000, 0, 0, 0}));

  // Moving a shape: boxes keep their size, circles and texts their anchor.
  Panel m = p;
  MOVSHP(m, 1000, 1000, 3);
  MOVSHP(m, 1000, 1000, 4);
  MOVSHP(m, 1000, 1000, 5);
  EXPECT_EQ(cols_of(m, 3), (Cols{1000, 1000, 1200, 800, 1, 0, 0}));
  EXPECT_EQ(cols_of(m, 4), (Cols{1000, 1000, 100, 0, 1, 0, 0}));
  EXPECT_EQ(cols_of(m, 5), (Cols{1000, 1000, 1, 0, 56, 1, 0}));

  // Setting a cell in the rows of one type and key, up to the end row.
  SETMAT(p, PRM_BOX, COL_GROUP, 7, COL_COLOUR, 9);
  EXPECT_EQ(p(3, COL_COLOUR), 9);
  EXPECT_EQ(p(4, COL_COLOUR), 0);  // group 7, but a circle
  EXPECT_EQ(p(7, COL_COLOUR), 0);  // behind the end row
  EXPECT_EQ(p(2, COL_COLOUR), 0);  // rows 1 and 2 are not set
}

}  // namespace
}  // namespace dorva
