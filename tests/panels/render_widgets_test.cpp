// Widget renderers in every state, checked by the colours of what they fill,
// stroke and write (the same calls reach the screen with the switch off).
#include <gtest/gtest.h>

#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "postscript_fixture.hpp"

namespace dorva {
namespace {

using test::fill_colours;
using test::paints;
using test::ps_trace;
using Colours = std::vector<int>;

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GLSTAT.X = 0;
    psswitch = PostScriptSwitch{};
  }
};

// Colours of the texts a trace shows.
Colours text_colours(const std::vector<std::string>& lines) {
  Colours v;
  for (const auto& p : paints(lines))
    if (p.what != "fill" && p.what != "stroke") v.push_back(p.colour);
  return v;
}

TEST_F(WidgetTest, BevelledBoxAndPushButtonByState) {
  struct Case { int state; Colours faces; int label; };
  const Case cases[] = {
      {0, {15, 1, 1, 14, 14}, 0},   // raised, black label
      {1, {15, 14, 14, 1, 1}, 0},   // pressed: sunken, black label
      {2, {15, 14, 14, 1, 1}, 14},  // dimmed on: sunken, grey label
      {3, {15, 1, 1, 14, 14}, 14},  // dimmed off: raised, grey label
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fill_colours(ps_trace([&] { BEVBOX(100, 500, 500, 300, 15, c.state); })), c.faces);
    auto btn = ps_trace([&] { BEVBTN(100, 500, 500, 300, 15, "OK", 2, 56, c.state); });
    EXPECT_EQ(fill_colours(btn), c.faces) << c.state;
    EXPECT_EQ(text_colours(btn), Colours{c.label}) << c.state;
  }
  // The label is centred: "OK" at 56 is 85 wide and 56 high.
  auto btn = ps_trace([] { BEVBTN(100, 500, 500, 300, 15, "OK", 2, 56, 0); });
  EXPECT_NE(test::joined(btn).find("   258   372 moveto\n(OK) show"), std::string::npos);
  // No label without characters.
  EXPECT_TRUE(text_colours(ps_trace([] { BEVBTN(100, 500, 500, 300, 15, "OK", 0, 56, 0); })).empty());
}

TEST_F(WidgetTest, RadioAndCheckIndicatorsByState) {
  struct Case { int state; Colours radio; Colours check; Colours label; };
  const Case cases[] = {
      {0, {15, 1, 1, 14, 14}, {15, 1, 1, 14, 14}, {0}},
      {1, {3, 14, 14, 1, 1}, {3, 14, 14, 1, 1}, {0}},   // set: green, sunken
      {2, {14, 14, 14, 1, 1}, {14, 14, 14, 1, 1}, {14}},
      {3, {14, 1, 1, 14, 14}, {14, 1, 1, 14, 14}, {14}},
      {4, {}, {}, {0}},                                 // other states: no indicator
  };
  for (const Case& c : cases) {
    auto radio = ps_trace([&] { RADBTN(100, 500, 900, 430, 15, "Radio", 5, 56, c.state); });
    auto check = ps_trace([&] { CHKBTN(100, 500, 900, 430, 15, "Check", 5, 56, c.state); });
    EXPECT_EQ(fill_colours(radio), c.radio) << c.state;
    EXPECT_EQ(fill_colours(check), c.check) << c.state;
    EXPECT_EQ(text_colours(radio), c.label) << c.state;
  }
  // The label follows the square indicator of side 70: x1 + 70 + WW/2.
  auto radio = ps_trace([] { RADBTN(100, 500, 900, 430, 15, "Radio", 5, 56, 0); });
  EXPECT_NE(test::joined(radio).find("   188   437 moveto\n(Radio) show"), std::string::npos);
}

TEST_F(WidgetTest, TextFieldsByState) {
  for (int state : {0, 1}) {
    auto f = ps_trace([&] { LABBOX(100, 500, 900, 400, 1, "text", 4, 56, state); });
    EXPECT_EQ(fill_colours(f), (Colours{1, 1, 14, 14, 1, 1})) << state;  // a sunken well
    EXPECT_EQ(text_colours(f), Colours{0});
  }
  for (int state : {2, 3}) {
    auto f = ps_trace([&] { LABBOX(100, 500, 900, 400, 1, "text", 4, 56, state); });
    EXPECT_EQ(fill_colours(f), Colours{1}) << state;
    std::vector<test::Paint> want = {{"fill", 1}, {"stroke", 14}, {"text", 14}};
    auto got = paints(f);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(got[k].what, want[k].what);
      EXPECT_EQ(got[k].colour, want[k].colour);
    }
  }
}

TEST_F(WidgetTest, TextFieldShowsOnlyWhatFitsItsBox) {
  // 800 units less one letter width hold 16 characters at size 56 on a terminal.
  std::string text(40, 'A');
  auto f = ps_trace([&] { LABBOX(100, 500, 900, 400, 1, text, 40, 56, 0); });
  std::string shown = "(" + std::string(16, 'A') + ") show";
  EXPECT_NE(test::joined(f).find(shown), std::string::npos) << test::joined(f);
  EXPECT_EQ(test::joined(f).find(std::string(17, 'A')), std::string::npos);
}

TEST_F(WidgetTest, MultiLineFieldBreaksByWidthAndAlwaysEnds) {
  auto shows = [](const std::vector<std::string>& lines) {
    std::vector<std::string> v;
    for (const auto& p : paints(lines))
      if (p.what != "fill" && p.what != "stroke") v.push_back(p.what);
    return v;
  };
  // Size 100 (H 100, WW 66): usable width 1000 - 33 - 10 = 957 holds eleven
  // characters (926); lines 105 apart, (500 - 10) / 105 = 4 lines at most.
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  auto four = ps_trace([&] { LSTBOX(100, 1000, 1100, 500, 1, text, 26, 100, 0); });
  EXPECT_EQ(shows(four), (std::vector<std::string>{"ABCDEFGHIJK", "LMNOPQRSTUV", "WXYZ"}));
  EXPECT_NE(test::joined(four).find("   133   890 moveto\n(ABCDEFGHIJK)"), std::string::npos);
  EXPECT_NE(test::joined(four).find("   133   785 moveto\n(LMNOPQRSTUV)"), std::string::npos);
  // A box lower than H + 15 still draws its first line.
  auto low = ps_trace([&] { LSTBOX(100, 1000, 1100, 950, 1, text, 26, 100, 0); });
  EXPECT_EQ(shows(low), std::vector<std::string>{"ABCDEFGHIJK"});
  // No room for one character: one character a line, up to the line limit.
  auto narrow = ps_trace([&] { LSTBOX(100, 1000, 120, 500, 1, text, 26, 100, 0); });
  EXPECT_EQ(shows(narrow), (std::vector<std::string>{"A", "B", "C", "D"}));
  // Dimmed: grey text.
  auto dim = ps_trace([&] { LSTBOX(100, 1000, 1100, 500, 1, text, 26, 100, 3); });
  EXPECT_EQ(text_colours(dim), (Colours{14, 14, 14}));
}

TEST_F(WidgetTest, ScrollBars) {
  // Trough (5 fills), optional thumb (5), two arrow boxes of 4 fills each.
  auto no_thumb = ps_trace([] { SCBREN(100, 1000, 200, 400, 0, -1, 0, 15); });
  EXPECT_EQ(fill_colours(no_thumb), (Colours{15, 14, 14, 1, 1, 15, 14, 1, 14, 15, 14, 1, 1}));
  auto thumb = ps_trace([] { SCBREN(100, 1000, 200, 400, 0, 150, 300, 15); });
  EXPECT_EQ(fill_colours(thumb).size(), 18u);
  // The vertical thumb runs down from y1 - T1 to y1 - T2.
  EXPECT_NE(test::joined(thumb).find("   115   850 moveto\n   185   850 lineto\n   185   700 lineto"),
            std::string::npos);
  auto horizontal = ps_trace([] { SCBREN(100, 1000, 900, 900, 1, 100, 300, 15); });
  EXPECT_NE(test::joined(horizontal).find("   200   985 moveto\n   400   985 lineto\n   400   915 lineto"),
            std::string::npos);
  EXPECT_TRUE(ps_trace([] { DRWCMP(0, 100, 100, 0, 15, 0, "UP"); }).empty());
}

TEST_F(WidgetTest, FramesByStyleAndBevel) {
  struct Case { int style, bevel; Colours fills; int strokes; };
  const Case cases[] = {
      {1, 0, {15, 1, 1, 14, 14}, 0},
      {1, 1, {15, 14, 14, 1, 1}, 0},
      {1, 2, {15, 1, 1, 14, 14, 14, 14, 1, 1}, 0},  // engraved groove
      {0, 2, {15}, 2},                              // groove of lines, one stroke per colour
      {0, 0, {}, 2},                                // edges only (the face is screen-only)
      {2, 0, {}, 0},                                // nothing
  };
  for (const Case& c : cases) {
    auto lines = ps_trace([&] { PNLBOX(100, 1000, 900, 500, 15, c.style, c.bevel); });
    EXPECT_EQ(fill_colours(lines), c.fills) << c.style << "," << c.bevel;
    int strokes = 0;
    for (const auto& p : paints(lines)) strokes += p.what == "stroke";
    EXPECT_EQ(strokes, c.strokes) << c.style << "," << c.bevel;
  }
  // Edges only: the sunken edge is black top-left and white bottom-right.
  auto sunken = paints(ps_trace([] { PNLBOX(100, 1000, 900, 500, 15, 0, 1); }));
  ASSERT_EQ(sunken.size(), 2u);
  EXPECT_EQ(sunken[0].colour, 0);
  EXPECT_EQ(sunken[1].colour, 1);
}

TEST_F(WidgetTest, SwatchesAndListRows) {
  struct Case { int state; int fill, outline, label; };
  const Case swatch[] = {{0, 1, 0, 0}, {3, 1, 0, 0}, {1, 0, 1, 1}, {2, 0, 1, 1}};
  for (const Case& c : swatch) {
    auto got = paints(ps_trace([&] { TXTSWA(100, 500, 900, 400, 1, "sw", 2, 56, c.state); }));
    ASSERT_EQ(got.size(), 3u) << c.state;
    EXPECT_EQ(got[0].colour, c.fill) << c.state;
    EXPECT_EQ(got[1].colour, c.outline) << c.state;
    EXPECT_EQ(got[2].colour, c.label) << c.state;
  }
  auto plain = paints(ps_trace([] { FLDBOX(100, 500, 900, 400, 4, 15, "row", 3, 56, 0); }));
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].colour, 15);  // vanishes into the background
  EXPECT_EQ(plain[1].colour, 4);
  auto chosen = paints(ps_trace([] { FLDBOX(100, 500, 900, 400, 4, 15, "row", 3, 56, 1); }));
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[0].colour, 4);   // a bar in its colour
  EXPECT_EQ(chosen[1].colour, 15);  // outlined in the background colour
  EXPECT_EQ(chosen[2].colour, 7);   // text in the complement
}

TEST_F(WidgetTest, PageModeDrawsWidgetsInStateZero) {
  for (int type : {PRM_BEVBOX, PRM_BUTTON, PRM_RADIO, PRM_CHECK, PRM_FIELD, PRM_MLFIELD}) {
    auto draw = [&](int mode, int state) {
      Panel p(4, 1, 80);
      p.set_text(1, "Label");
      p.set_row(1, {4, mode, 0, 0, 0, 1, 0, 3130, 4095, 0, 0, 0, 0});
      p.set_row(3, {type, state, 3, 0, 0, 15, 100, 500, 900, 400, 56, 5, 1});
      return ps_trace([&] { RENONE(p, 3); });
    };
    EXPECT_EQ(draw(MODE_PAGE, 1), draw(MODE_PAGE, 0)) << type;
    EXPECT_EQ(draw(MODE_PAGE, 3), draw(0, 0)) << type;
    if (type != PRM_FIELD && type != PRM_MLFIELD) {
      EXPECT_NE(draw(0, 1), draw(0, 0)) << type;
    }
  }
}

}  // namespace
}  // namespace dorva
