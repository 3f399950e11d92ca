// The GL library on the X window: drawing checked by the window's pixels,
// and typed text and clicks read by GLGXYS and GETSTR.
#include <gtest/gtest.h>

#include <utility>

#include "../graphics/x11/x11_fixture.hpp"
#include "gl_test_support.hpp"
#include "graphics/graphics.hpp"

namespace dorva {
namespace {

using test::px_of;
using test::py_of;

class GlOnX : public testing::Test {
 protected:
  void SetUp() override {
    test::fresh_library(test::TERM_X);
    test::set_resources("dorva.bouncingBalls: N\ndorva.geometry: 820x627+0+0\n");
    GLINIT(6, 5, 1);
    ASSERT_TRUE(xd_is_open());
    user.redirect();
    GLCLR();
    GLBWRT();
  }
  // Colour of the window pixel of a device point.
  unsigned long at(int x, int y) {
    GLBWRT();
    XSync(xd.display, False);
    return user.pixel(px_of(x), py_of(y));
  }
  // Whether any pixel of the device rectangle has the colour.
  bool any_in(int x1, int y1, int x2, int y2, unsigned long colour) {
    GLBWRT();
    XSync(xd.display, False);
    for (int px = px_of(x1); px <= px_of(x2); ++px) {
      for (int py = py_of(y2); py <= py_of(y1); ++py) {
        if (user.pixel(px, py) == colour) return true;
      }
    }
    return false;
  }
  test::User user;
};

TEST_F(GlOnX, LinesFillsAndClears) {
  GLCOLR(2);
  GLMV2I(100, 1000);
  GLDR2I(4000, 1000);
  EXPECT_EQ(at(2000, 1000), test::RED);
  EXPECT_EQ(at(2000, 1200), test::BLACK);

  GLPNFL(3);
  GLRCTF(500, 1500, 1500, 2500);
  EXPECT_EQ(at(1000, 2000), test::GREEN);
  int c = -999;
  GLCOLR(c);
  EXPECT_EQ(c, 2);  // the filled box put the line colour back

  GLPNFL(-4);  // fills use the absolute value
  GLCRCF(3000, 2000, 300);
  EXPECT_EQ(at(3000, 2000), test::BLUE);

  GLCLRR(7, 400, 1400, 1600, 2600);
  EXPECT_EQ(at(1000, 2000), test::BLACK);
  EXPECT_EQ(at(400, 2000), test::YELLOW);

  GLCLR();
  EXPECT_EQ(at(2000, 1000), test::BLACK);
  EXPECT_EQ(at(3000, 2000), test::BLACK);
  c = -999;
  GLCOLR(c);
  EXPECT_EQ(c, 0);
}

// After a filled panel the line colour of GLSTAT is the colour in force.
TEST_F(GlOnX, LineColourAfterPanelFillIsTheColourInForce) {
  GLCOLR(2);
  GLPNFL(5);
  GLPNBG(500, 500, 0);
  GLDR2I(1500, 500);
  GLDR2I(1500, 1500);
  GLDR2I(500, 1500);
  GLPNEN();
  EXPECT_EQ(at(1000, 1000), 0x00FFFFul);  // cyan fill
  EXPECT_EQ(GLSTAT.LINCOL, 2);
  EXPECT_EQ(xdgetcolor(), 242);
  // Drawing on in the line colour: red, and GLCOLR(5) must reach the driver.
  GLMV2I(2000, 500);
  GLDR2I(3000, 500);
  EXPECT_EQ(at(2500, 500), test::RED);
  GLCOLR(5);
  GLMV2I(2000, 800);
  GLDR2I(3000, 800);
  EXPECT_EQ(at(2500, 800), 0x00FFFFul);
}

// A panel of many points (a large contour, say) fills whole: a polygon of
// 400 points along a square's edges whose last corners are points past the
// fiftieth.
TEST_F(GlOnX, PanelOfManyPointsFillsWhole) {
  GLPNFL(5);
  GLPNBG(500, 500, 0);
  for (int k = 1; k <= 100; ++k) GLDR2I(500 + 10 * k, 500);     // bottom
  for (int k = 1; k <= 100; ++k) GLDR2I(1500, 500 + 10 * k);    // right
  for (int k = 1; k <= 100; ++k) GLDR2I(1500 - 10 * k, 1500);   // top
  for (int k = 1; k < 100; ++k) GLDR2I(500, 1500 - 10 * k);     // left
  GLPNEN();
  for (auto [x, y] : {std::pair{1000, 1000}, {1400, 1400}, {600, 1400}, {600, 600}})
    EXPECT_EQ(at(x, y), 0x00FFFFul) << x << "," << y;
}

TEST_F(GlOnX, PanelOfOnePointFillsNothing) {
  GLPNFL(2);
  GLPNBG(1000, 1000, 0);
  GLPNEN();
  EXPECT_EQ(at(1000, 1000), test::BLACK);
  EXPECT_EQ(GLSTAT.LINCOL, 0);
}

TEST_F(GlOnX, ColourDefinitionsAreClamped) {
  GLCOLM(-1, 6, 255, 128, 0);
  GLCOLR(6);
  GLRCTF(100, 100, 300, 300);  // fill colour 0 from the start: black box
  GLMV2I(100, 2000);
  GLDR2I(3000, 2000);
  EXPECT_EQ(at(1500, 2000), 0xFF8000ul);
  GLCOLM(-1, 9, 300, -5, 128);  // used as (255, 0, 128)
  GLCOLR(9);
  GLMV2I(100, 2500);
  GLDR2I(3000, 2500);
  EXPECT_EQ(at(1500, 2500), 0xFF0080ul);
}

TEST_F(GlOnX, TextInTheTextColour) {
  GLCHSZ(100, 60, 10);
  GLTCOL(5);
  GLCOLR(2);
  GLCHAR(1000, 1500, "WWWW   ", 1);
  EXPECT_TRUE(any_in(1000, 1500, 1400, 1650, 0x00FFFFul));
  EXPECT_FALSE(any_in(1000, 1500, 1400, 1650, test::RED));
  EXPECT_EQ(xdgetcolor(), 242);  // the line colour is kept
  EXPECT_GT(GLSTWD("WWWW"), 0);
  EXPECT_EQ(GLSTFT("WWWW", 4, 0), 0);
  EXPECT_EQ(GLSTFT("WWWW", 4, 100000), 4);
  testing::internal::CaptureStdout();
  GLCHAR(1000, 2500, "WWWW", 3);
  unit_flush(6);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " IGTEXT out of range in GLCHAR\n");
  EXPECT_FALSE(any_in(1000, 2500, 1400, 2650, 0x00FFFFul));
}

TEST_F(GlOnX, DepthLinesReachTheWindow) {
  GLCOLR(1);
  GLMV3I(200, 3000, 0);
  GLDR3I(3800, 3000, 0);
  EXPECT_NE(at(2000, 3000), test::BLACK);
  EXPECT_EQ(at(2000, 2900), test::BLACK);
}

TEST_F(GlOnX, MarkersAreStroked) {
  GLCOLR(7);
  GLMKS(5);
  GLDRMK(2000, 2000);
  EXPECT_EQ(at(2010, 2010), test::YELLOW);
  EXPECT_EQ(at(2000, 1900), test::BLACK);
}

// ---------------------------------------------------------------------------
// Input.

struct Typed {
  int ix = -1, iy = -1;
  std::string text = std::string(80, '?');
};

TEST_F(GlOnX, DigitsOnlyKindTakesDigits) {
  for (KeySym k : {XK_1, XK_a, XK_2, XK_Return}) user.key(k);
  Typed t;
  GLGXYS(t.ix, t.iy, t.text, 3);
  EXPECT_EQ(t.text, std::string("12") + std::string(78, ' '));
  EXPECT_EQ(t.ix, 0);
  EXPECT_EQ(t.iy, 0);

  for (KeySym k : {XK_minus, XK_1, XK_period, XK_5, XK_Return}) user.key(k);
  Typed u;
  GLGXYS(u.ix, u.iy, u.text, 4);
  EXPECT_EQ(u.text.substr(0, 5), "-1.5 ");
}

TEST_F(GlOnX, BackSpaceAndClicks) {
  // A click with kind 2 only rings the bell; BackSpace at the start removes nothing.
  user.button(true, 1, 100, 100);
  user.button(false, 1, 100, 100);
  for (KeySym k : {XK_BackSpace, XK_a, XK_b, XK_BackSpace, XK_c, XK_Return}) user.key(k);
  Typed t;
  GLGXYS(t.ix, t.iy, t.text, 2);
  EXPECT_EQ(t.text.substr(0, 3), "ac ");
  EXPECT_EQ(t.ix, 0);

  // With kind 1 a click gives its position.
  int px = px_of(1000), py = py_of(2000);
  user.button(true, 1, px, py);
  Typed c;
  GLGXYS(c.ix, c.iy, c.text, 1);
  EXPECT_NEAR(c.ix, 1000, 10);
  EXPECT_NEAR(c.iy, 2000, 10);
  EXPECT_EQ(c.text, std::string(80, ' '));
}

TEST_F(GlOnX, RedrawWhileTypingKeepsTheText) {
  GLCOLR(2);
  GLRCTF(0, 0, 4095, 3130);
  GLPNFL(2);
  GLRCTF(100, 100, 1000, 1000);
  EXPECT_EQ(at(500, 500), test::RED);
  user.key(XK_x);
  user.expose(0);
  user.key(XK_y);
  user.key(XK_Return);
  Typed t;
  GLGXYS(t.ix, t.iy, t.text, 2);
  EXPECT_EQ(t.text.substr(0, 3), "xy ");
  EXPECT_EQ(at(500, 500), test::BLACK);  // the picture was cleared
}

TEST_F(GlOnX, TextLongerThanTheArgumentIsRefused) {
  for (KeySym k : {XK_a, XK_b, XK_c, XK_d, XK_Return}) user.key(k);
  int ix = 0, iy = 0;
  std::string s(2, ' ');
  GLGXYS(ix, iy, s, 2);
  EXPECT_EQ(s, "ab");
}

TEST_F(GlOnX, GetstrReadsTypedLine) {
  for (KeySym k : {XK_a, XK_b, XK_c, XK_Return}) user.key(k);
  std::string s(80, ' ');
  GETSTR(13, s, 80, 1);
  EXPECT_EQ(s, "ABC" + std::string(77, ' '));
  for (KeySym k : {XK_y, XK_e, XK_s, XK_Return}) user.key(k);
  std::string one(1, ' ');
  GETSTR(13, one, 1, 0);
  EXPECT_EQ(one, "y");
}

TEST_F(GlOnX, SecondInitKeepsTheWindow) {
  unsigned long id = xd_window_id();
  GLINIT(6, 13, 0);
  EXPECT_EQ(xd_window_id(), id);
  EXPECT_EQ(GLSTAT.X, 1);
  EXPECT_EQ(GLQGIN(), 1);
  EXPECT_EQ(GLISFS(), 1);
  EXPECT_EQ(GLMXCL(), 15);
}

}  // namespace
}  // namespace dorva
