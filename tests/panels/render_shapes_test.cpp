// Shape drawers and the row walks, checked by the PostScript lines they
// write (the same calls draw on the screen with the switch off).
#include <gtest/gtest.h>

#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "postscript_fixture.hpp"

namespace dorva {
namespace {

using test::joined;
using test::ps_trace;

// The drawing code keeps its state in globals, so the fixture puts them back before each test. A
// polygon or PostScript switch left over from one test would otherwise leak into the next one's
// trace.
class ShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window counts as open when this is 1, so 0 keeps these tests off the screen.
    GLSTAT.X = 0;
    psswitch = PostScriptSwitch{};
    drwply_state = PolygonState{};
  }
};

// Puts the row under test at index 3, the index the callers then hand to the drawer. Row 1 is a
// box over the whole picture area and row 2 is not set.
Panel one_row(const PanelRow& row) {
  Panel p(4, 1, 80);
  p.set_row(1, {4, 0, 0, 0, 0, 1, 0, 3130, 4095, 0, 0, 0, 0});
  p.set_row(3, row);
  return p;
}

// The moveto/lineto points of a trace, in order.
std::vector<std::pair<int, int>> points(const std::vector<std::string>& lines) {
  // Keeps a line only if it reads as two integers and then moveto or lineto. An arc line such as
  // "130 480 20 0 360 arc" also scans as three items, but its third word is "20", so it is
  // dropped.
  std::vector<std::pair<int, int>> v;
  for (const auto& l : lines) {
    int x, y;
    char word[16];
    // The width of 15 leaves room for the terminating null in word[16]. x and y are not
    // initialised, so they may be read only after all three items were converted.
    if (std::sscanf(l.c_str(), "%d %d %15s", &x, &y, word) == 3 &&
        (std::string(word) == "moveto" || std::string(word) == "lineto"))
      v.emplace_back(x, y);
  }
  return v;
}
using Pts = std::vector<std::pair<int, int>>;

TEST_F(ShapeTest, ArrowHeadsByKind) {
  // For the line from x = 100 to 900, each head has its tip at 900 and its base point at 860. The
  // kinds differ in where the wings sit: 860 for the triangle, 840 for the barbs, 880 for the
  // kite. The line stops at 880, inside the head, and with heads at both ends it is shortened at
  // both.
  struct Case {
    const char* what;
    PanelRow row;
    Pts want;  // head polygons (5 points each), then the stroked line
  };
  const Case cases[] = {
      {"triangle at the end",
       {{2, 0, 0, 0, 0, 0, 100, 500, 900, 500, 5, 0, 1}},
       {{860, 500}, {860, 520}, {900, 500}, {860, 480}, {860, 500}, {100, 500}, {880, 500}}},
      {"barbed head",
       {{2, 0, 0, 0, 0, 0, 100, 500, 900, 500, 5, 0, 2}},
       {{860, 500}, {840, 520}, {900, 500}, {840, 480}, {860, 500}, {100, 500}, {880, 500}}},
      {"kite head",
       {{2, 0, 0, 0, 0, 0, 100, 500, 900, 500, 5, 0, 3}},
       {{860, 500}, {880, 520}, {900, 500}, {880, 480}, {860, 500}, {100, 500}, {880, 500}}},
      {"downwards, heads at both ends",
       {{2, 0, 0, 0, 0, 0, 500, 900, 500, 100, 5, 0, 4}},
       {{500, 140}, {480, 140}, {500, 100}, {520, 140}, {500, 140},
        {500, 860}, {480, 860}, {500, 900}, {520, 860}, {500, 860},
        {500, 880}, {500, 120}}},
      {"no heads", {{2, 0, 0, 0, 0, 0, 100, 500, 900, 500, 5, 0, 0}}, {{100, 500}, {900, 500}}},
      {"undefined kind: plain line",
       {{2, 0, 0, 0, 0, 0, 100, 500, 900, 500, 5, 0, 7}}, {{100, 500}, {900, 500}}},
  };
  for (const Case& c : cases) {
    const Panel p = one_row(c.row);
    auto lines = ps_trace([&] { DRWLIN(p, 3); });
    EXPECT_EQ(points(lines), c.want) << c.what;
    // The line itself is stroked at its own width and dash after the heads.
    ASSERT_GE(lines.size(), 6u);
    // back() needs a non-empty vector. The ASSERT above leaves the test on a short trace, where an
    // EXPECT would carry on to this call.
    EXPECT_EQ(lines.back(), "stroke") << c.what;
    EXPECT_NE(joined(lines).find(" 5 setlinewidth\n[] 0 setdash\n"), std::string::npos) << c.what;
  }
}

TEST_F(ShapeTest, NumberedCharacters) {
  struct Case { int k; const char* want; };
  // The digits cover 1 to 9 and the letters 10 to 35, so 35 = 10 + 25 gives Z. 36 is the last
  // valid number, and numbers on either side of the range give a question mark.
  const Case cases[] = {{1, "1"}, {9, "9"}, {10, "A"}, {35, "Z"}, {36, "#"},
                        {0, "?"}, {37, "?"}, {-5, "?"}};
  for (const Case& c : cases) {
    // Starts with two characters, so the comparison also shows that the old content is replaced
    // and not just its first character.
    std::string ch = "xx";
    NUMCHR(ch, c.k);
    EXPECT_EQ(ch, c.want) << c.k;
  }
}

TEST_F(ShapeTest, RotatedBarCorners) {
  // (500, 500) is the middle of the bar's base: at 0 degrees a width of 40 gives 480 and 520, and
  // the length runs upwards to 600. The second case needs the length of 10000 to show the rounding
  // in whole units: the offsets are 7070 in x (570 - 7070 = -6500) and 7071 in y (570 + 7071 =
  // 7641).
  struct Case { int ang, l, w; std::array<int, 4> xs, ys; };
  const Case cases[] = {
      {0, 100, 40, {480, 520, 520, 480}, {500, 500, 600, 600}},
      // Degrees are turned into radians by 57.3: at 45 degrees the bar's
      // cosine side is a little longer than its sine side.
      {45, 10000, 200, {430, 570, -6500, -6640}, {430, 570, 7641, 7501}},
  };
  for (const Case& c : cases) {
    std::array<int, 4> xs{}, ys{};
    ROTBOX(500, 500, c.l, c.w, c.ang, xs, ys);
    EXPECT_EQ(xs, c.xs) << c.ang;
    EXPECT_EQ(ys, c.ys) << c.ang;
  }
}

TEST_F(ShapeTest, SplitBarIsRedNextToItsBase) {
  auto lines = ps_trace([] { DRWROT(500, 500, 400, 80, 0, 1, 50, 4); });
  // Split 50 of a length of 400 puts the change of colour at 500 + 200 = 700. Colour 2 fills from
  // the base to there, and the bar's own colour 4 fills the rest up to 900.
  EXPECT_EQ(test::fill_colours(lines), (std::vector<int>{2, 4}));
  EXPECT_EQ(points(lines), (Pts{{460, 500}, {540, 500}, {540, 700}, {460, 700}, {460, 500},
                                {460, 700}, {540, 700}, {540, 900}, {460, 900}, {460, 700}}));
  auto outline = ps_trace([] { DRWROT(500, 500, 400, 80, 0, 0, 50, 4); });
  EXPECT_TRUE(test::fill_colours(outline).empty());
}

TEST_F(ShapeTest, SymbolSamples) {
  // A box 60 wide and 40 high: centre (130, 480), R = 20.
  auto circle = ps_trace([] { DRWSWT(100, 500, 160, 460, 2, 1, 3); });
  EXPECT_NE(joined(circle).find("   130   480    20 0 360 arc\nstroke\n"), std::string::npos);
  struct Case { int shape; int fills; int strokes; };
  // From 1 to 8 the odd shapes are stroked and the even ones filled, while 9 and 10 are both
  // stroked. 0 and 11 lie just outside the range and paint nothing.
  const Case cases[] = {{1, 0, 1}, {2, 1, 0}, {3, 0, 1}, {4, 1, 0}, {5, 0, 1}, {6, 1, 0},
                        {7, 0, 1}, {8, 1, 0}, {9, 0, 1}, {10, 0, 1}, {0, 0, 0}, {11, 0, 0}};
  for (const Case& c : cases) {
    auto lines = ps_trace([&] { DRWSWT(100, 500, 160, 460, 2, c.shape, 3); });
    int fills = 0, strokes = 0;
    for (const auto& p : test::paints(lines)) {
      // The comparison adds 1 when true and 0 when false, so these two lines count the paints of
      // each sort.
      fills += p.what == "fill";
      strokes += p.what == "stroke";
      EXPECT_EQ(p.colour, 2) << c.shape;
    }
    EXPECT_EQ(fills, c.fills) << c.shape;
    EXPECT_EQ(strokes, c.strokes) << c.shape;
  }
}

TEST_F(ShapeTest, GroupFrameLeavesAGapForItsCaption) {
  // Size 100: "W" is 66 wide, h = 33; "AB" is 152 wide.
  auto fits = ps_trace([] { DRWTXB(100, 1000, 900, 500, 0, 2, 100, "AB"); });
  // The path runs from just left of the caption round the box and back to its right. The gap is
  // therefore 133 to 351, where 351 = 100 + 152 + 3 * 33.
  EXPECT_EQ(points(fits), (Pts{{133, 1000}, {100, 1000}, {100, 500}, {900, 500}, {900, 1000},
                               {100 + 152 + 99, 1000}}));
  // A caption wider than the box leaves the top open but for x1 .. x1 + h.
  auto wide = ps_trace([] { DRWTXB(100, 1000, 300, 500, 0, 2, 100, "AB"); });
  // The end point would again be 351, beyond the right edge at 300, so it is held at 300 and the
  // corner appears twice.
  EXPECT_EQ(points(wide), (Pts{{133, 1000}, {100, 1000}, {100, 500}, {300, 500}, {300, 1000},
                               {300, 1000}}));
  // The caption itself is screen-only.
  for (const auto& l : fits) EXPECT_EQ(l.find("show"), std::string::npos);
}

TEST_F(ShapeTest, PolygonFromEdgeRowsWarnsWhenTooComplex) {
  ::testing::internal::CaptureStdout();
  auto lines = ps_trace([] {
    // The sixth argument gives the edge's place in the polygon: 1 opens it, 2 continues it and 3
    // closes and paints it. The last argument chooses fill (1) or outline (0).
    DRWPLY(0, 0, 10, 0, 3, 1, 1);
    for (int k = 1; k <= MAXPLY + 3; ++k) DRWPLY(10, 0, 10 + k, k, 3, 2, 1);
    DRWPLY(10, 10, 0, 0, 3, 3, 1);
  });
  // Unit 6 must be flushed before the capture ends, or text it still holds would be missing from
  // the count.
  unit_flush(6);
  const std::string said = ::testing::internal::GetCapturedStdout();
  std::size_t warnings = 0;
  // Each search starts one place after the previous match. The loop ends on npos before at is
  // stepped again, so it cannot wrap round to 0.
  for (std::size_t at = 0; (at = said.find(" Too complex a shape for DRWPLY!\n", at)) != std::string::npos; ++at)
    ++warnings;
  EXPECT_EQ(warnings, 2u);  // the edges met with more than 500 already counted
  EXPECT_EQ(test::fill_colours(lines), std::vector<int>{3});  // still drawn
  // Closing the polygon resets the count, even after an overflow, so the next shape starts afresh.
  EXPECT_EQ(drwply_state.edges, 0);
  auto outline = ps_trace([] {
    DRWPLY(0, 0, 10, 0, 2, 1, 0);
    DRWPLY(10, 0, 5, 8, 2, 2, 0);
    DRWPLY(5, 8, 0, 0, 2, 3, 0);
    DRWPLY(5, 8, 0, 0, 2, 9, 0);  // unknown kind: nothing
  });
  EXPECT_EQ(points(outline), (Pts{{0, 0}, {10, 0}, {5, 8}, {0, 0}}));
  EXPECT_EQ(outline.back(), "stroke");
  // Edges without their first edge: no line from nowhere (a PostScript
  // error that would end the page), the path starts at the first end.
  auto orphan = ps_trace([] {
    // The first call has no open path, so its start (0, 0) is dropped and its end (10, 0) becomes
    // the moveto. The third call comes after the path was closed, so it too gives only a moveto
    // and a stroke.
    DRWPLY(0, 0, 10, 0, 2, 2, 0);
    DRWPLY(10, 0, 5, 8, 2, 3, 0);
    DRWPLY(5, 8, 0, 0, 2, 3, 0);
  });
  EXPECT_EQ(test::joined(orphan), test::joined({"    10     0 moveto", "     5     8 lineto", "stroke",
                                                "     0     0 moveto", "stroke"}));
}

TEST_F(ShapeTest, WalksStopAtTheEndRowAndSkipHiddenRows) {
  // The second value of a row is its state, where 4 means hidden, and the fourth is the group
  // RENGRP matches. Row 7 belongs to group 7 but lies behind the end row, so no walk may reach it.
  Panel p(8, 1, 80);
  p.set_row(1, {4, 0, 0, 0, 0, 1, 0, 100, 100, 0, 0, 0, 0});
  p.set_row(2, {3, 4, 0, 7, 0, 0, 1, 99, 99, 1, 1, 0, 0});     // hidden but row 2: drawn
  p.set_row(3, {1, 4, 0, 7, 0, 0, 33, 33, 0, 0, 0, 0, 0});     // hidden: not drawn
  p.set_row(4, {1, 0, 0, 7, 0, 2, 44, 44, 0, 0, 0, 0, 0});
  p.set_row(5, {1, 0, 0, 8, 0, 3, 55, 55, 0, 0, 0, 0, 0});
  p.set_row(6, {0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0});       // end of the table
  p.set_row(7, {1, 0, 0, 7, 0, 0, 77, 77, 0, 0, 0, 0, 0});
  auto all = points(ps_trace([&] { RENALL(p); }));
  EXPECT_EQ(all, (Pts{{0, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 100},
                      {1, 99}, {99, 99}, {99, 1}, {1, 1}, {1, 99},
                      {44, 44}, {44, 44}, {55, 55}, {55, 55}}));
  // Row 2 is drawn here too although hidden, row 3 is skipped, and row 5 belongs to group 8. The
  // type 1 rows show up as a moveto and lineto to the same place.
  EXPECT_EQ(points(ps_trace([&] { RENGRP(p, 7); })),
            (Pts{{1, 99}, {99, 99}, {99, 1}, {1, 1}, {1, 99}, {44, 44}, {44, 44}}));
  EXPECT_EQ(points(ps_trace([&] { RENCOL(p, COL_COLOUR, 3); })), (Pts{{55, 55}, {55, 55}}));
  // A row has 13 columns. The value 0 is asked for because a missing column read as 0 would match
  // every row.
  EXPECT_TRUE(ps_trace([&] { RENCOL(p, 14, 0); }).empty());  // no such column
  // Only rows 1 and 2 when row 3 ends the table.
  Panel q = p;
  q.clear_row(3);
  // Two boxes of five points each.
  EXPECT_EQ(points(ps_trace([&] { RENALL(q); })).size(), 10u);
}

TEST_F(ShapeTest, RenderBoxDrawsOverlappingRowsAndWidens) {
  Panel p(8, 1, 80);
  p.set_row(1, {4, 0, 0, 0, 0, 1, 0, 3130, 4095, 0, 0, 0, 0});
  p.set_row(2, {3, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1, 0, 0});
  p.set_row(3, {4, 0, 0, 0, 0, 2, 100, 200, 200, 100, 0, 0, 0});     // inside
  p.set_row(4, {4, 0, 0, 0, 0, 3, 190, 400, 400, 190, 0, 0, 0});     // overlaps row 3 only
  p.set_row(5, {4, 0, 0, 0, 0, 4, 1000, 1200, 1200, 1000, 0, 0, 0}); // far away
  // The box spans x 120 to 180 and meets row 3 (100 to 200) but not row 4, which starts at 190.
  // Row 4 is drawn only because redrawing row 3 widens the area to 200. Row 1 covers the box as
  // well, yet its colour 1 is not among the fills.
  auto fills = test::fill_colours(ps_trace([&] { RENBOX(p, 120, 180, 150, 120); }));
  EXPECT_EQ(fills, (std::vector<int>{2, 3}));
}

TEST_F(ShapeTest, UnknownTypeIsReportedAndSkipped) {
  Panel p(5, 1, 80);
  p.set_row(1, {4, 0, 0, 0, 0, 1, 0, 10, 10, 0, 0, 0, 0});
  p.set_row(2, {24, 1, 0, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0});
  p.set_row(3, {1, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0});
  ::testing::internal::CaptureStdout();
  auto lines = ps_trace([&] { RENALL(p); });
  unit_flush(6);
  const std::string said = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find(" ERROR: bad  graphics primitive in RENONE\n        PRMTVE= 24\n"),
            std::string::npos) << said;
  EXPECT_EQ(points(lines).back(), (std::pair<int, int>{5, 5}));  // the walk goes on
}

TEST_F(ShapeTest, ComplementAndColourTables) {
  // The table is its own inverse: 2 gives 5 and 5 gives 2. Indices outside 0 to 15 come back
  // unchanged.
  const int complement[16] = {1, 0, 5, 6, 7, 2, 3, 4, 11, 12, 13, 8, 9, 10, 15, 14};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(COMPCL(c), complement[c]);
  EXPECT_EQ(COMPCL(16), 16);
  EXPECT_EQ(COMPCL(-1), -1);
  // 9 is no valid colour share, so the checks below pass only if COLRGB wrote all three.
  float r = 9, g = 9, b = 9;
  EXPECT_EQ(COLRGB(8, r, g, b), 0);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(g, 0.5f);
  EXPECT_EQ(b, 0.0f);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(COLRGB(-3, r, g, b), -1);  // reported, not a stop
  unit_flush(6);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Colour  -3 not supported\n");
  // The index in a field of 3: wider values fill it with asterisks.
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(COLRGB(1000, r, g, b), -1);
  EXPECT_EQ(COLRGB(16, r, g, b), -1);
  unit_flush(6);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            " Colour *** not supported\n Colour  16 not supported\n");
}

TEST_F(ShapeTest, TextTypesAndCounts) {
  for (int t = 0; t <= 24; ++t) {
    const bool want = t == 7 || t == 11 || t == 12 || t == 13 || t == 15 || t == 17 || t == 18 ||
                      t == 21 || t == 23;
    EXPECT_EQ(HASTXT(t), want) << t;
  }
  Panel p = test::all_types_page();
  int nused = 0, ntext = 0;
  CNTPRM(p, nused, ntext);
  // Both totals depend on the shared all-types page, so adding a used row there means changing
  // them here.
  EXPECT_EQ(nused, 61);
  EXPECT_EQ(ntext, 2 + 4 + 4 + 4 + 2 + 2 + 2 + 1 + 2);
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

TEST_F(ShapeTest, DirectionTrianglesAndButtonShades) {
  struct Case { const char* dir; int state; std::vector<int> strokes; };
  // State 1 strokes colour 1 first and then 0, and state 0 the reverse. "EAST " shows that a
  // trailing blank is accepted, while an unknown word draws nothing.
  const Case cases[] = {
      {"NORTH", 1, {1, 0}}, {"NORTH", 0, {0, 1}}, {"SOUTH", 1, {1, 0}},
      {"EAST ", 0, {0, 1}}, {"WEST", 1, {1, 0}},  {"UP", 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (const auto& p : test::paints(ps_trace([&] { DRWDIR(100, 500, 300, 300, c.state, c.dir); })))
      got.push_back(p.colour);
    EXPECT_EQ(got, c.strokes) << c.dir << " " << c.state;
  }
  struct Shade { int type, state; float a, b, d; };
  // For types 10 to 13 here, states 1 and 2 make the first shade the darker one, and 0 and 3 the
  // second. Dimmed states 2 and 3 also raise the third value to 0.33. Type 15 keeps 0 and 1 in the
  // states listed.
  const Shade shades[] = {
      {15, 0, 0, 1, 0},        {15, 1, 0, 1, 0},        {15, 2, 0, 1, 0.33f},
      {11, 1, 0.33f, 1, 0},    {10, 0, 1, 0.33f, 0},    {12, 2, 0.33f, 1, 0.33f},
      {13, 3, 1, 0.33f, 0.33f}, {7, 0, -1, -1, -1},      {11, 4, -1, -1, -1},
  };
  for (const Shade& s : shades) {
    Panel p(3, 1, 80);
    p.set_row(3, {s.type, s.state, 0, 0, 0, 15, 0, 10, 10, 0, 0, 0, 0});
    // -1 marks values BTNCOL has not touched, which is what the cases with type 7 and with state 4
    // expect.
    float a = -1, b = -1, d = -1;
    BTNCOL(p, 3, a, b, d);
    EXPECT_FLOAT_EQ(a, s.a) << s.type << "/" << s.state;
    EXPECT_FLOAT_EQ(b, s.b) << s.type << "/" << s.state;
    EXPECT_FLOAT_EQ(d, s.d) << s.type << "/" << s.state;
  }
}

// The routine that draws a circle or disc straight through the GL: only its
// width and dash reach a page, the figure itself never does.
TEST_F(ShapeTest, DirectCircleGoesToTheScreenOnly) {
  for (int type : {PRM_CIRCLE, PRM_DISC}) {
    Panel p = one_row({{type, 0, 0, 0, 0, 4, 500, 500, 80, 0, 3, 2, 0}});
    // The whole trace is compared, so a single path or paint line would make this fail.
    EXPECT_EQ(ps_trace([&] { DRWCRC(p, 3); }),
              (std::vector<std::string>{" 0 setlinewidth", "[] 0 setdash"}))
        << type;
  }
}

}  // namespace
}  // namespace dorva
