// How each routine that walks panel rows treats every primitive type: the
// hit test, bounding boxes, resize handles, shape checks and the moves of
// shapes and panels. One row per type, placed so that the same probe
// points mean the same thing for each: the row covers 1000..1400 across
// and 1700..2000 up (a circle of radius 200 round the centre, a text
// whose extent holds the centre).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "graphics/graphics.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/panels.hpp"

namespace dorva {
namespace {

struct Shape {
  int type;
  int x1, y1, x2, y2, size, count, index;
};

// Boxes are stored left, top, right, bottom; lines run from the bottom right
// to the top left, so that their end points and their stored box differ.
constexpr Shape kShapes[] = {
    {PRM_POINT, 1200, 1850, 0, 0, 0, 0, 0},
    {PRM_LINE, 1400, 1700, 1000, 2000, 1, 0, 0},
    {PRM_BOX, 1000, 2000, 1400, 1700, 1, 0, 0},
    {PRM_FILLBOX, 1000, 2000, 1400, 1700, 0, 0, 0},
    {PRM_CIRCLE, 1200, 1850, 200, 0, 1, 0, 0},
    {PRM_DISC, 1200, 1850, 200, 0, 1, 0, 0},
    {PRM_TEXT, 1180, 1830, 0, 0, 56, 2, 1},     // "AB": 85 wide, 56 high
    {PRM_CHARROW, 1200, 1850, 0, 0, 56, 2, 1},
    {PRM_NUMCHAR, 1180, 1830, 0, 0, 56, 2, 0},  // "2": 36 wide
    {PRM_BEVBOX, 1000, 2000, 1400, 1700, 0, 0, 0},
    {PRM_BUTTON, 1000, 2000, 1400, 1700, 56, 2, 1},
    {PRM_RADIO, 1000, 2000, 1400, 1700, 56, 2, 1},
    {PRM_CHECK, 1000, 2000, 1400, 1700, 56, 2, 1},
    {PRM_SCROLL, 1000, 2000, 1400, 1700, 0, 10, 20},
    {PRM_FIELD, 1000, 2000, 1400, 1700, 56, 2, 1},
    {PRM_FRAME, 1000, 2000, 1400, 1700, 1, 0, 0},
    {PRM_SWATCH, 1000, 2000, 1400, 1700, 56, 2, 1},
    {PRM_LISTROW, 1000, 2000, 1400, 1700, 56, 2, 1},
    {PRM_ROTBAR, 1200, 1700, 0, 300, 400, 0, 1},  // angle 0, length 300, width 400, filled
    {PRM_SYMBOL, 1000, 2000, 1400, 1700, 1, 1, 0},
    {PRM_GROUPFRAME, 1000, 2000, 1400, 1700, 56, 2, 1},
    {PRM_POLYEDGE, 1400, 1700, 1000, 2000, 0, 2, 0},
    {PRM_MLFIELD, 1000, 2000, 1400, 1700, 56, 2, 1},
};
static_assert(std::size(kShapes) == PRM_MAXTYPE);

const Shape& shape(int type) { return kShapes[type - 1]; }

// A panel whose row 3 is the shape with hit id 3; row 1 sets the mode.
Panel panel_of(int type, int mode = 0) {
  const Shape& s = shape(type);
  Panel p(4, 1, 80);
  p.set_text(1, "AB");
  p.set_row(1, {PRM_FILLBOX, mode, 0, 0, 0, 15, 0, 3130, 4095, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0});
  p.set_row(3, {s.type, 0, 3, 0, 0, 0, s.x1, s.y1, s.x2, s.y2, s.size, s.count, s.index});
  return p;
}

using Cols = std::array<int, 4>;
Cols corners(const Panel& p) {
  return {p(3, COL_X1), p(3, COL_Y1), p(3, COL_X2), p(3, COL_Y2)};
}

class PrimitiveKinds : public ::testing::Test {
 protected:
  // Text extents by the terminal metrics, which need no window.
  void SetUp() override { GLSTAT.X = 0; }
};

TEST_F(PrimitiveKinds, EveryTypeIsHitByItsOwnRule) {
  // Probes: the centre, 3 inside the left edge, 4 outside it. "Y" a hit.
  struct Case {
    int type;
    const char* normal;  // outside page mode
    const char* page;    // in page mode
  };
  const Case cases[] = {
      {PRM_POINT, "NNN", "NNN"},      {PRM_LINE, "YNN", "YNN"},
      {PRM_BOX, "YYN", "NYY"},        {PRM_FILLBOX, "YYN", "YYN"},
      {PRM_CIRCLE, "YYN", "NYY"},     {PRM_DISC, "YYN", "YYN"},
      {PRM_TEXT, "YNN", "YNN"},       {PRM_CHARROW, "NNN", "NNN"},
      {PRM_NUMCHAR, "YNN", "YNN"},    {PRM_BEVBOX, "YYN", "YYN"},
      {PRM_BUTTON, "YYN", "YYN"},     {PRM_RADIO, "YYN", "YYN"},
      {PRM_CHECK, "YYN", "YYN"},      {PRM_SCROLL, "YYN", "YYN"},
      {PRM_FIELD, "YYN", "YYN"},      {PRM_FRAME, "YYN", "YYN"},
      {PRM_SWATCH, "YYN", "YYN"},     {PRM_LISTROW, "YYN", "YYN"},
      {PRM_ROTBAR, "YYN", "YYN"},     {PRM_SYMBOL, "YYN", "YYN"},
      {PRM_GROUPFRAME, "YYN", "NYY"}, {PRM_POLYEDGE, "YNN", "YNN"},
      {PRM_MLFIELD, "YYN", "YYN"},
  };
  static_assert(std::size(cases) == PRM_MAXTYPE);
  const int probes[3][2] = {{1200, 1850}, {1003, 1850}, {996, 1850}};
  for (const Case& c : cases) {
    for (int mode : {0, MODE_PAGE}) {
      const Panel p = panel_of(c.type, mode);
      std::string got;
      for (const auto& q : probes) {
        int id = 0, row = 0;
        PICPRM(p, id, row, q[0], q[1], EV_MOUSE);
        got += row == 3 && id == 3 ? 'Y' : 'N';
      }
      EXPECT_EQ(got, mode == 0 ? c.normal : c.page) << "type " << c.type << " mode " << mode;
    }
  }
}

TEST_F(PrimitiveKinds, EveryTypeHasItsBoundingBox) {
  constexpr Cols box{1000, 1700, 1400, 2000};    // xmin, ymin, xmax, ymax
  constexpr Cols stored{1400, 2000, 1000, 1700};  // a line's columns read as a box
  constexpr Cols none{-1, -1, -1, -1};            // left as they were
  const Cols want[] = {
      none,                      // point
      box,                       // line: its end points
      box, box,                  // box outline, filled box
      {1000, 1650, 1400, 2050},  // circle: the square round it
      {1000, 1650, 1400, 2050},  // disc
      {1180, 1830, 1265, 1886},  // text "AB"
      none,                      // character row
      {1180, 1830, 1216, 1886},  // numbered character "2"
      box, box, box, box, box, box, box,  // bevelled box .. frame
      none, none,                // swatch, list row
      box,                       // rotated bar: its four corners
      box, box,                  // symbol, group frame
      stored,                    // polygon edge: as stored
      box,                       // multi-line field
  };
  static_assert(std::size(want) == PRM_MAXTYPE);
  for (int type = 1; type <= PRM_MAXTYPE; ++type) {
    const Panel p = panel_of(type);
    Cols got = none;
    PRMBOX(p, 3, got[0], got[1], got[2], got[3]);
    EXPECT_EQ(got, want[type - 1]) << "type " << type;
  }
}

TEST_F(PrimitiveKinds, HandlesChecksAndShapeMovesByType) {
  // Handles: the one at the row's own (x1, y1) and the one at the top left
  // corner of a circle's square. Checks: a box of no height, a row whose
  // second point is its first. Moves: "C" both corners, "A" the anchor.
  struct Case {
    int type;
    int handle_at_start, handle_at_square;
    int flat_bad, same_bad;
    char moved;
  };
  const Case cases[] = {
      {PRM_POINT, 0, 0, 1, 1, '-'},      {PRM_LINE, 1, 0, 0, 1, 'C'},
      {PRM_BOX, 1, 0, 1, 1, 'C'},        {PRM_FILLBOX, 1, 0, 1, 1, 'C'},
      {PRM_CIRCLE, 0, 1, 0, 1, 'A'},     {PRM_DISC, 0, 1, 0, 1, 'A'},
      {PRM_TEXT, 0, 0, 0, 0, 'A'},       {PRM_CHARROW, 0, 0, 0, 0, '-'},
      {PRM_NUMCHAR, 0, 0, 0, 0, 'A'},    {PRM_BEVBOX, 1, 0, 1, 1, 'C'},
      {PRM_BUTTON, 1, 0, 1, 1, 'C'},     {PRM_RADIO, 1, 0, 1, 1, 'C'},
      {PRM_CHECK, 1, 0, 1, 1, 'C'},      {PRM_SCROLL, 1, 0, 1, 1, 'C'},
      {PRM_FIELD, 1, 0, 1, 1, 'C'},      {PRM_FRAME, 1, 0, 1, 1, 'C'},
      {PRM_SWATCH, 0, 0, 0, 0, '-'},     {PRM_LISTROW, 1, 0, 0, 0, 'C'},
      {PRM_ROTBAR, 0, 0, 0, 0, '-'},     {PRM_SYMBOL, 1, 0, 1, 1, 'C'},
      {PRM_GROUPFRAME, 1, 0, 1, 1, 'C'}, {PRM_POLYEDGE, 1, 0, 0, 1, 'C'},
      {PRM_MLFIELD, 1, 0, 0, 0, 'C'},
  };
  static_assert(std::size(cases) == PRM_MAXTYPE);
  for (const Case& c : cases) {
    const Shape& s = shape(c.type);
    Panel p = panel_of(c.type);
    int h = -1;
    HNDHIT(p, s.x1, s.y1, 3, h);
    EXPECT_EQ(h, c.handle_at_start) << "type " << c.type;
    HNDHIT(p, 1000, 2050, 3, h);
    EXPECT_EQ(h, c.handle_at_square) << "type " << c.type;

    int bad = -1;
    CHKSHP(c.type, 1000, 2000, 1400, 2000, bad);
    EXPECT_EQ(bad, c.flat_bad) << "type " << c.type;
    CHKSHP(c.type, 1000, 2000, 1000, 2000, bad);
    EXPECT_EQ(bad, c.same_bad) << "type " << c.type;

    const Cols before = corners(p);
    MOVSHP(p, 1100, 1900, 3);
    const Cols want = c.moved == 'C'   ? Cols{1100, 1900, before[2] + 1100 - before[0],
                                              before[3] + 1900 - before[1]}
                      : c.moved == 'A' ? Cols{1100, 1900, before[2], before[3]}
                                       : before;
    EXPECT_EQ(corners(p), want) << "type " << c.type;
  }
}

TEST_F(PrimitiveKinds, ShiftingAPanelByType) {
  // By type from 1: "C" both corners, "A" the anchor, "-" in place.
  const std::string want = "-CCCAAA--" "---------" "A" "C-C-";
  ASSERT_EQ(want.size(), std::size_t(PRM_MAXTYPE));
  for (int type = 1; type <= PRM_MAXTYPE; ++type) {
    Panel p = panel_of(type);
    const Cols before = corners(p);
    SHFPNL(p, 100, 50);
    const char c = want[std::size_t(type) - 1];
    const Cols expect = c == 'C'   ? Cols{before[0] - 100, before[1] - 50, before[2] - 100, before[3] - 50}
                        : c == 'A' ? Cols{before[0] - 100, before[1] - 50, before[2], before[3]}
                                   : before;
    EXPECT_EQ(corners(p), expect) << "type " << type;
  }
}

}  // namespace
}  // namespace dorva
