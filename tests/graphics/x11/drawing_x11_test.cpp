// Drawing as the user sees it: shapes, colours, dashes, text and depth-cued
// lines read back from the window at the pixels the device mapping predicts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "tests/graphics/x11/x11_fixture.hpp"

namespace dorva {
namespace {

using test::BLACK;
using test::BLUE;
using test::GREEN;
using test::RED;
using test::User;
using test::WHITE;
using test::px_of;
using test::py_of;

class Drawing : public ::testing::Test {
 protected:
  void open(const std::string& res = "") {
    test::open_driver("dorva.geometry: 655x500+30+30\n" + res);
    u.redirect();
    test::quiet_root();
    xdclear();
    xdflush();
  }
  void TearDown() override { test::reset_driver(); }
  unsigned long at(int x, int y) {
    xdflush();
    XSync(xd.display, False);
    return u.pixel(x, y);
  }
  // Window pixel of a device point.
  unsigned long dev(int x, int y) { return at(px_of(x), py_of(y)); }
  void shot(const std::string& name) {
    xdflush();
    XSync(xd.display, False);
    test::run("xwd -silent -id " + std::to_string(xd_window_id()) + " | convert xwd:- " +
              DORVA_BINARY_DIR + "/" + name + ".png 2>/dev/null");
  }
  User u;
};

TEST_F(Drawing, FilledRectangleCoversOneColumnMoreThanItsOutline) {
  open();
  xdcolor(242);  // red
  xdrectf(1000, 1000, 2000, 2000);
  int l = px_of(1000), r = px_of(2000), t = py_of(2000), b = py_of(1000);
  EXPECT_EQ(at((l + r) / 2, (t + b) / 2), RED);
  EXPECT_EQ(at(l, t), RED);
  EXPECT_EQ(at(r, t), RED);      // one column wider than the span
  EXPECT_EQ(at(r + 1, t), BLACK);
  EXPECT_EQ(at(l - 1, t), BLACK);
  EXPECT_EQ(at(l, b - 1), RED);
  EXPECT_EQ(at(l, b), BLACK);    // not higher
  EXPECT_EQ(at(l, t - 1), BLACK);
}

TEST_F(Drawing, RectangleOutlineAndLines) {
  open();
  xdcolor(243);  // green
  xdrect(500, 500, 1500, 1200);
  int l = px_of(500), r = px_of(1500), t = py_of(1200), b = py_of(500);
  EXPECT_EQ(at(l, (t + b) / 2), GREEN);
  EXPECT_EQ(at(r, (t + b) / 2), GREEN);
  EXPECT_EQ(at((l + r) / 2, t), GREEN);
  EXPECT_EQ(at((l + r) / 2, b), GREEN);
  EXPECT_EQ(at((l + r) / 2, (t + b) / 2), BLACK);
  xdcolor(244);  // blue
  xdmove(2500, 300);
  xddraw(3500, 300);
  EXPECT_EQ(dev(3000, 300), BLUE);
  EXPECT_EQ(dev(2500, 300), BLUE);
}

TEST_F(Drawing, PixelsReadBackFromThePictureMatchTheWindow) {
  open();
  xdcolor(242);
  xdrectf(1000, 1000, 2000, 2000);
  xdcolor(241);
  xdmove3(200, 2500, 0);
  xddraw3(3900, 2500, 3130);  // still buffered: drawn before the read
  std::vector<std::uint32_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(xd_read_pixels(rgb, w, h));
  ASSERT_EQ(w, xd.W);
  ASSERT_EQ(h, xd.H);
  auto at_pic = [&](int x, int y) { return rgb[static_cast<std::size_t>(y * w + x)]; };
  EXPECT_EQ(at_pic(px_of(1500), py_of(1500)), RED);
  EXPECT_EQ(at_pic(px_of(3000), py_of(3000)), BLACK);
  EXPECT_EQ(at_pic(px_of(200) + 1, py_of(2500)), 0x777777u);
  for (auto [x, y] : {std::pair{px_of(1500), py_of(1500)}, std::pair{px_of(3900), py_of(2500)},
                      std::pair{5, 5}})
    EXPECT_EQ(at_pic(x, y), at(x, y));
  test::reset_driver();
  EXPECT_FALSE(xd_read_pixels(rgb, w, h));
  EXPECT_TRUE(rgb.empty());
}

TEST_F(Drawing, ALoneVerticalLineShowsAtTheNextCopy) {
  open();
  xdcolor(241);
  xdmove(3000, 1000);
  xddraw(3000, 2000);
  xdflush();
  XSync(xd.display, False);
  EXPECT_EQ(u.pixel(px_of(3000), py_of(1500)), WHITE);
  EXPECT_EQ(u.pixel(px_of(3000), py_of(1000)), WHITE);
}

TEST_F(Drawing, ColourNumbersWrapIntoTheSixteenEntries) {
  open();
  struct Case {
    int colour, got;
  };
  const Case cases[] = {{240, 240}, {255, 255}, {256, 240}, {239, 241}, {257, 241}, {0, 240},
                        {200, 248}, {-3, 243}};
  for (const Case& c : cases) {
    xdcolor(c.colour);
    EXPECT_EQ(xdgetcolor(), c.got) << c.colour;
  }
  xdcolor(256);
  xdrectf(0, 0, 4095, 3130);
  EXPECT_EQ(dev(2000, 1500), BLACK);
  xdcolor(239);
  xdrectf(0, 0, 4095, 3130);
  EXPECT_EQ(dev(2000, 1500), WHITE);
}

// Opening asks for all 16 colours and their shades at once. Each pixel must
// be what the server gives when asked one colour at a time through Xlib: the
// name looked up, its screen colour allocated; shade k the colour
// "rgb:" with each component k * c / 65535 as one hexadecimal digit.
TEST_F(Drawing, ColoursAndShadesAskedAtOnceAreTheServersOwn) {
  open();
  const char* names[] = {"black", "white",     "red",          "green",      "blue",    "cyan",
                         "magenta", "yellow",  "orange",       "GreenYellow", "SpringGreen",
                         "DeepSkyBlue", "LightBlue", "pink", "DarkSlateGray", "LightGray"};
  ASSERT_EQ(xd.shade_mode, 2);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(names[i]);
    XColor exact, screen;
    ASSERT_TRUE(XLookupColor(xd.display, xd.colormap, names[i], &exact, &screen));
    XColor one = screen;
    ASSERT_TRUE(XAllocColor(xd.display, xd.colormap, &one));
    const XdColour& c = xd.colours[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.pixel, one.pixel);
    EXPECT_TRUE(c.shaded);
    for (int k = 0; k < 16; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "rgb:%x/%x/%x", static_cast<unsigned>(k * screen.red / 65535),
                    static_cast<unsigned>(k * screen.green / 65535),
                    static_cast<unsigned>(k * screen.blue / 65535));
      XColor e2, s2;
      ASSERT_TRUE(XLookupColor(xd.display, xd.colormap, name, &e2, &s2));
      ASSERT_TRUE(XAllocColor(xd.display, xd.colormap, &s2));
      EXPECT_EQ(c.shade[static_cast<std::size_t>(k)], s2.pixel) << name;
    }
  }
  EXPECT_EQ(u.rgb(xd.colours[11].shade[15]), 0x00BBFFu);  // DeepSkyBlue (0, 191, 255) in digits
}

TEST_F(Drawing, MapcolReplacesAnEntryButNotTheForeground) {
  open();
  xdcolor(245);
  mapcol(245, 10, 200, 30);
  xdrectf(0, 0, 1000, 1000);
  EXPECT_EQ(dev(500, 500), 0x00FFFFu);  // still cyan until selected again
  xdcolor(245);
  xdrectf(0, 0, 1000, 1000);
  EXPECT_EQ(dev(500, 500), 0x0AC81Eu);
  testing::internal::CaptureStderr();
  mapcol(256, 1, 2, 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "mapcol: Cannot support this color =16!\n");
}

TEST_F(Drawing, CirclesStayRoundInAWindowOfAnotherAspect) {
  open("dorva.resize: Y\n");
  XResizeWindow(u.d, u.win(), 600, 300);
  XSync(u.d, False);
  ASSERT_TRUE(test::await_size(600, 300));
  xdclear();
  xdcolor(247);  // yellow
  xdcirclef(2000, 1500, 600);
  int diam = static_cast<int>(1200 / xd_x_scale());
  int left = static_cast<int>((2000 - 600) / xd_x_scale());
  int top = static_cast<int>((3130 - 1500 - 600) / xd_y_scale());
  EXPECT_EQ(at(left + diam / 2, top + diam / 2), test::YELLOW);
  EXPECT_EQ(at(left + diam / 2, top + 2), test::YELLOW);
  EXPECT_EQ(at(left + diam / 2, top + diam - 2), test::YELLOW);
  EXPECT_EQ(at(left + 2, top + diam / 2), test::YELLOW);
  EXPECT_EQ(at(left + diam + 2, top + diam / 2), BLACK);
  EXPECT_EQ(at(left + diam / 2, top + diam + 2), BLACK);
  xdcolor(241);
  xdcircle(3500, 500, 300);
  int l2 = static_cast<int>((3500 - 300) / xd_x_scale());
  int t2 = static_cast<int>((3130 - 500 - 300) / xd_y_scale());
  int d2 = static_cast<int>(600 / xd_x_scale());
  EXPECT_EQ(at(l2 + d2 / 2, t2 + d2 / 2), BLACK);  // an outline only
  EXPECT_EQ(at(l2 + d2 / 2, t2), WHITE);
  EXPECT_EQ(at(l2, t2 + d2 / 2), WHITE);
}

// A filled polygon takes as many points as the server takes in one
// request: a 51-point fan is drawn whole (its 51st point covers the left
// side), one point more than the server takes gives the message.
TEST_F(Drawing, PolygonsOfWhatTheServerTakes) {
  open();
  xdcolor(242);
  const std::int16_t triangle[] = {500, 500, 1500, 500, 1000, 1500};
  testing::internal::CaptureStderr();
  polf2s(3, triangle);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(dev(1000, 800), RED);
  EXPECT_EQ(dev(600, 1400), BLACK);

  std::vector<std::int16_t> pts;
  for (int i = 0; i < 49; ++i) {
    pts.push_back(static_cast<std::int16_t>(2000 + i * 20));
    pts.push_back(static_cast<std::int16_t>(i % 2 == 0 ? 2000 : 2050));
  }
  pts.insert(pts.end(), {2980, 2800});  // point 50
  pts.insert(pts.end(), {2000, 2800});  // point 51: covers the left side
  xdcolor(243);
  testing::internal::CaptureStderr();
  polf2s(51, pts.data());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(dev(2900, 2600), GREEN);
  EXPECT_EQ(dev(2100, 2600), GREEN);

  EXPECT_GE(xdpolymax(), 4000);   // the core protocol's smallest request
  xdclear();
  std::vector<std::int16_t> many;
  for (int i = 0; i <= xdpolymax(); ++i) {
    many.push_back(static_cast<std::int16_t>(500 + (i % 2) * 10));
    many.push_back(static_cast<std::int16_t>(500 + (i % 3) * 10));
  }
  testing::internal::CaptureStderr();
  polf2s(xdpolymax() + 1, many.data());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Xdorva: polf2s: No room for polygon!\n");

  xdclear();
  testing::internal::CaptureStderr();
  polf2s(0, pts.data());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Xdorva: polf2s: negative number of points!\n");
}

TEST_F(Drawing, PolylinesArcsAndTheBusyScreen) {
  open();
  xdcolor(241);
  const std::int16_t zig[] = {500, 500, 1500, 500, 1500, 1500};
  pol2s(3, zig);
  EXPECT_EQ(dev(1000, 500), WHITE);
  EXPECT_EQ(dev(1500, 1000), WHITE);
  EXPECT_EQ(dev(1000, 1000), BLACK);  // a polyline is not closed or filled
  testing::internal::CaptureStderr();
  pol2s(-1, zig);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Xdorva: pol2s: negative number of points!\n");

  // A filled quarter from 0 to 90 degrees (tenths), and from 270 to 0: a
  // negative extent turns into the rest of the circle.
  xdcolor(242);
  xd_arcf(2500, 1500, 500, 0, 900);
  EXPECT_EQ(dev(2700, 1700), RED);
  EXPECT_EQ(dev(2300, 1300), BLACK);
  xdcolor(243);
  xd_arcf(2500, 1500, 500, 2700, 0);
  EXPECT_EQ(dev(2700, 1300), GREEN);
  EXPECT_EQ(dev(2300, 1700), BLACK);

  xd_busy_screen(0);
  std::vector<std::uint32_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(xd_read_pixels(rgb, w, h));
  int reds = 0, others = 0;
  for (std::uint32_t p : rgb) {
    reds += p == RED;
    others += p != RED && p != BLACK;
  }
  EXPECT_GT(reds, 50);  // " Now searching database..." on a cleared picture
  EXPECT_EQ(others, 0);
}

// Pixels along a horizontal line from its left end: 1 lit, 0 dark.
std::string pattern(User& u, int x0, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += u.pixel(x0 + i, y) == BLACK ? '0' : '1';
  return s;
}

TEST_F(Drawing, LineStylesFollowTheDashTable) {
  open();
  xdcolor(241);
  struct Case {
    int style;
    std::string dashes;
  };
  const Case cases[] = {{0, "111111111111"}, {1, "110011001100"}, {2, "111010111010"},
                        {3, "111011101110"}, {4, "111110111110"}, {7, "111000111000"},
                        {8, "111111101011"}};
  int y = 3000;
  for (const Case& c : cases) {
    setlin(c.style);
    int py = py_of(y);
    xdmove(700, y);
    xddraw(4000, y);
    xdflush();
    XSync(xd.display, False);
    int px0 = px_of(700);
    EXPECT_EQ(pattern(u, px0, py, 12), c.dashes) << "style " << c.style;
    y -= 200;
  }
  // An unknown style is stored: the next width change keeps dashed lines.
  setlin(0);
  testing::internal::CaptureStderr();
  setlin(9);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Xdorva: setlin: unsupported line style!\n");
  xdlinewidth(0);
  xdmove(700, 1000);
  xddraw(4000, 1000);
  xdflush();
  XSync(xd.display, False);
  std::string p = pattern(u, px_of(700) + 10, py_of(1000), 20);
  EXPECT_NE(p.find('0'), std::string::npos) << p;
  EXPECT_NE(p.find('1'), std::string::npos) << p;
}

TEST_F(Drawing, LineWidthIsGivenInDeviceUnits) {
  open();
  xdlinewidth(static_cast<int>(5 * xd_x_scale()) + 1);
  EXPECT_EQ(xdgetlinewidth(), 5);
  xdcolor(241);
  xdmove(500, 1500);
  xddraw(3500, 1500);
  int py = py_of(1500);
  int lit = 0;
  for (int d = -5; d <= 5; ++d) lit += at(px_of(2000), py + d) == WHITE;
  EXPECT_EQ(lit, 5);
}

TEST_F(Drawing, TextAdvancesToTheDeviceEndOfTheText) {
  for (const std::string geometry : {"", "dorva.geometry: 800x300+30+30\n"}) {
    SCOPED_TRACE(geometry);
    test::open_driver(geometry);
    u.redirect();
    xdclear();
    xdcolor(241);
    xdcharsize(150.0f);
    xdtextpos(500.7f, 2000.9f);
    EXPECT_EQ(xd.tx, 500);
    EXPECT_EQ(xd.ty, 2000);
    XFontStruct* f = xd_current_font();
    ASSERT_NE(f, nullptr);
    int px = px_of(500), py = py_of(2000);
    int w = XTextWidth(f, "Hello", 5);
    xdtext("Hello world", 5);
    EXPECT_EQ(xd.tx, static_cast<int>((px + w) * xd_x_scale()));
    EXPECT_EQ(xd.ty, 2000);
    xdtext(" there", 6);
    xdflush();
    XSync(xd.display, False);
    // Lit pixels lie within the text's box, right of its start.
    XImage* img = XGetImage(u.d, u.win(), 0, 0, static_cast<unsigned>(xd.W),
                            static_cast<unsigned>(xd.H), AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    int lit = 0, outside = 0;
    int right = px + w + XTextWidth(f, " there", 6);
    for (int y = 0; y < xd.H; ++y)
      for (int x = 0; x < xd.W; ++x)
        if (XGetPixel(img, x, y) != 0) {
          ++lit;
          if (x < px || x > right || y < py - f->ascent || y > py + f->descent) ++outside;
        }
    XDestroyImage(img);
    EXPECT_GT(lit, 20);
    EXPECT_EQ(outside, 0);
    if (geometry.empty()) shot("x11_text");
    test::reset_driver();
  }
}

TEST_F(Drawing, FontSizesComeFromTheSchemaAndStayTheirSize) {
  // A wildcard before the size matches larger sizes ("*4" finds 14 or 24):
  // such a font must not stand for the wanted size.
  open("dorva.fontSchema: -*-helvetica-medium-r-normal-*-*%d-*\n");
  for (int n = 1; n <= 49; ++n) {
    if (!xdloadfont(n)) continue;
    XFontStruct* f = xd.fonts[static_cast<std::size_t>(n)].font;
    unsigned long size = 0;
    ASSERT_TRUE(XGetFontProperty(f, XInternAtom(xd.display, "PIXEL_SIZE", False), &size));
    EXPECT_EQ(static_cast<int>(size), n);
  }
  EXPECT_EQ(xdloadfont(0), 0);
  EXPECT_EQ(xdloadfont(50), 0);
}

TEST_F(Drawing, NearestSizeWinsAndTheLargerOnATie) {
  open();
  // The server scales fonts to any size: leave only 8, 10, 12, 14, 18 and 24.
  for (int n = 1; n <= 49; ++n)
    if (n != 8 && n != 10 && n != 12 && n != 14 && n != 18 && n != 24 && n != xd_font_size())
      xd.fonts[static_cast<std::size_t>(n)].state = FontState::failed;
  struct Case {
    int want, got;
  };
  const Case cases[] = {{14, 14}, {13, 14}, {11, 12}, {9, 10}, {16, 18}, {15, 14}, {21, 24}, {1, 8}, {49, 24}};
  for (const Case& c : cases) EXPECT_EQ(xdfont(c.want), c.got) << c.want;
  xdcharsize(100.0f);  // trunc(100 / ys) pixels
  EXPECT_EQ(xd_font_size(), xdfont(static_cast<int>(100 / xd_y_scale())));
  EXPECT_EQ(xdfontheight(100.0f), static_cast<int>(xd_font_size() * xd_y_scale()));
  EXPECT_EQ(xdtextheight(), static_cast<int>(xdfontpix() * xd_y_scale()));
}

TEST_F(Drawing, OnlyTheFixedFontLeftStillGivesWidthAndHeight) {
  open("dorva.fontSchema: -nosuch-font-%d-*\ndorva.fontMin: 10\ndorva.fontMax: 12\n");
  EXPECT_EQ(xdfont(11), 0);
  EXPECT_EQ(xd_font_size(), 0);
  XFontStruct* fixed = xd.fonts[0].font;
  ASSERT_NE(fixed, nullptr);
  int want_w = static_cast<int>(XTextWidth(fixed, "abc", 3) * xd_x_scale());
  int want_h = static_cast<int>((fixed->ascent + fixed->descent) * xd_y_scale());
  EXPECT_GT(want_w, 0);
  EXPECT_EQ(xdtextwidthat("abc", 3, 80.0f), want_w);
  EXPECT_EQ(xdtextwidth("abc", 3), want_w);
  EXPECT_EQ(xdfontheight(80.0f), want_h);
  EXPECT_EQ(xdtextheight(), want_h);
}

TEST_F(Drawing, SchemaIsAPatternNotAFormat) {
  // Format directives other than the one number stay as they are; the
  // resulting name matches nothing and the fallback serves.
  open("dorva.fontSchema: -*-%s%n%x-medium-r-normal-*-%d-%d-*\n");
  EXPECT_EQ(xdfont(14), 0);
  setenv("FONT_SCHEMA", "-adobe-courier-medium-r-normal--%d-*-75-75-m-*-iso8859-1", 1);
  test::reset_driver();
  open();
  EXPECT_EQ(xd.schema, "-adobe-courier-medium-r-normal--%d-*-75-75-m-*-iso8859-1");
  EXPECT_EQ(xdfont(14), 14);
  unsetenv("FONT_SCHEMA");
  test::reset_driver();
  open("dorva.fontOffset: 4\ndorva.fontMax: 80\n");
  EXPECT_EQ(xd.font_max, 49);
  EXPECT_EQ(xdfont(10), 14);
}

// Brightness (the largest component) of a pixel.
int grey(unsigned long rgb) {
  return static_cast<int>(std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}));
}

TEST_F(Drawing, DepthCuedLineShadesFromFarToNear) {
  open();
  xdcolor(241);
  xdmove3(200, 1500, 0);
  xddraw3(3900, 1500, 3130);
  int py = py_of(1500);
  int x1 = px_of(200), x2 = px_of(3900);
  EXPECT_EQ(at(x1, py), BLACK);  // the first pixel is not drawn
  EXPECT_EQ(at(x1 + 1, py), 0x777777u);  // shade 7 far away
  int last = 0;
  for (int x = x1 + 1; x <= x2; ++x) {
    int g = grey(u.pixel(x, py));
    EXPECT_GE(g, last) << x;
    last = g;
  }
  EXPECT_GE(last, 0xEE);  // shade 14 or 15 at the near end
  shot("x11_depth");
}

TEST_F(Drawing, DepthCuedLinesFollowTheirPixelsInEveryDirection) {
  open();
  struct Case {
    int x1, y1, x2, y2;
  };
  // Far end (z 0) first; x-major and y-major, rising and falling.
  const Case cases[] = {{300, 300, 3800, 1200},  {300, 2800, 3800, 1900}, {1000, 200, 1600, 2900},
                        {3000, 2900, 2400, 200}, {3500, 400, 500, 2600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    xdclear();
    xdcolor(241);
    xdmove3(c.x1, c.y1, 0);
    xddraw3(c.x2, c.y2, 3130);
    xdflush();
    XSync(xd.display, False);
    int ax = px_of(c.x1), ay = py_of(c.y1), bx = px_of(c.x2), by = py_of(c.y2);
    XImage* img = XGetImage(u.d, u.win(), 0, 0, static_cast<unsigned>(xd.W),
                            static_cast<unsigned>(xd.H), AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    bool xmajor = std::abs(bx - ax) >= std::abs(by - ay);
    int n = xmajor ? std::abs(bx - ax) : std::abs(by - ay);
    int missing = 0, stray = 0, darker = 0, last = 0;
    // Walk from the far end to the near end: one lit pixel per step next to
    // the ideal line, never darker than the step before.
    for (int i = 1; i < n; ++i) {
      double t = static_cast<double>(i) / n;
      int mx = static_cast<int>(std::lround(ax + t * (bx - ax)));
      int my = static_cast<int>(std::lround(ay + t * (by - ay)));
      int best = 0;
      for (int d = -1; d <= 1; ++d) {
        int x = xmajor ? mx : mx + d, y = xmajor ? my + d : my;
        best = std::max(best, grey(u.rgb(XGetPixel(img, x, y))));
      }
      if (best == 0) ++missing;
      if (best + 0x11 < last) ++darker;
      last = std::max(last, best);
    }
    for (int y = 0; y < xd.H; ++y)
      for (int x = 0; x < xd.W; ++x)
        if (XGetPixel(img, x, y) != 0) {
          // Distance from the segment's line.
          double dx = bx - ax, dy = by - ay;
          double dist = std::fabs(dy * (x - ax) - dx * (y - ay)) / std::hypot(dx, dy);
          if (dist > 1.5) ++stray;
        }
    XDestroyImage(img);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(darker, 0);
    EXPECT_GE(last, 0xEE);
  }
}

TEST_F(Drawing, NearerSegmentsAreDrawnOverFartherOnes) {
  open();
  xdcolor(242);
  xdmove3(2000, 500, 3000);  // near red, drawn first
  xddraw3(2000, 2500, 3000);
  xdcolor(243);
  xdmove3(1000, 1500, 100);  // far green across it
  xddraw3(3000, 1500, 100);
  unsigned long c = dev(2000, 1500);
  EXPECT_GT((c >> 16) & 0xFF, 0u) << std::hex << c;
  EXPECT_EQ((c >> 8) & 0xFF, 0u) << std::hex << c;
}

// A reference painter: each segment on its own, farthest first, walked pixel
// by pixel along its major axis (the first pixel left out), each pixel in the
// shade of its depth. The driver sends the lines in batches of pieces; the
// picture must be the same pixel for pixel, crossings included.
struct Seg3 {
  int x1, y1, z1, x2, y2, z2, colour;
};

void paint_reference(std::vector<unsigned long>& canvas, int w, int h, std::vector<Seg3> segs) {
  std::stable_sort(segs.begin(), segs.end(),
                   [](const Seg3& a, const Seg3& b) { return a.z1 + a.z2 < b.z1 + b.z2; });
  for (Seg3 s : segs) {
    int ax = px_of(s.x1), ay = py_of(s.y1), bx = px_of(s.x2), by = py_of(s.y2);
    int za = s.z1, zb = s.z2;
    if (ax == bx && ay == by) continue;
    if (ax > bx) {
      std::swap(ax, bx);
      std::swap(ay, by);
      std::swap(za, zb);
    }
    const int dx = bx - ax, dy = std::abs(by - ay);
    const bool xmajor = dx >= dy;
    int maj, mn, maj_end, step, z, zstep, m, n;
    if (xmajor) {
      maj = ax, mn = ay, maj_end = bx, step = by >= ay ? 1 : -1, z = za, zstep = (zb - za) / dx;
      m = dx, n = dy;
    } else {
      const bool a_low = ay <= by;
      maj = a_low ? ay : by, maj_end = a_low ? by : ay, mn = a_low ? ax : bx;
      step = (a_low ? bx : ax) >= mn ? 1 : -1;
      z = a_low ? za : zb, zstep = ((a_low ? zb : za) - z) / dy;
      m = dy, n = dx;
    }
    const XdColour& c = xd.colours[static_cast<std::size_t>(s.colour - 240)];
    for (int d = 2 * n - m; maj < maj_end;) {
      ++maj;
      z += zstep;
      if (d < 0) {
        d += 2 * n;
      } else {
        mn += step;
        d += 2 * (n - m);
      }
      const int x = xmajor ? maj : mn, y = xmajor ? mn : maj;
      if (x >= 0 && y >= 0 && x < w && y < h)
        canvas[static_cast<std::size_t>(y * w + x)] =
            c.shade[static_cast<std::size_t>(xd_depth_shade(z))];
    }
  }
}

TEST_F(Drawing, DepthCuedBatchPaintsWhatSegmentsOneByOneWould) {
  open();
  std::vector<Seg3> segs;
  std::mt19937 rng(5);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Long crossing lines in every direction, short ones, and the slopes whose
  // pixels form straight runs (level, upright, diagonal); depth sums distinct
  // so that the order is settled.
  for (int i = 0; i < 900; ++i) {
    Seg3 s{pick(0, 4095), pick(0, 3130), pick(0, 3130), 0, 0, 0, 241 + pick(0, 14)};
    switch (i % 6) {
      case 0: case 1: case 2:
        s.x2 = pick(0, 4095), s.y2 = pick(0, 3130);
        break;
      case 3:
        s.x2 = s.x1 + pick(-60, 60), s.y2 = s.y1 + pick(-60, 60);
        break;
      case 4:
        s.x2 = i % 12 == 4 ? s.x1 : pick(0, 4095), s.y2 = i % 12 == 4 ? pick(0, 3130) : s.y1;
        break;
      default: {
        const int k = pick(-300, 300);
        s.x2 = s.x1 + static_cast<int>(k * xd_x_scale()), s.y2 = s.y1 + static_cast<int>(k * xd_y_scale());
      }
    }
    s.x2 = std::clamp(s.x2, 0, 4095), s.y2 = std::clamp(s.y2, 0, 3130);
    s.z2 = std::clamp(2 * i - s.z1, 0, 3130);
    s.z1 = 2 * i - s.z2;  // depth sum 2i
    segs.push_back(s);
  }
  for (const Seg3& s : segs) {
    xdcolor(s.colour);
    xdmove3(s.x1, s.y1, s.z1);
    xddraw3(s.x2, s.y2, s.z2);
  }
  xdflush();
  XSync(xd.display, False);
  XImage* img = XGetImage(xd.display, xd.pixmap, 0, 0, static_cast<unsigned>(xd.W),
                          static_cast<unsigned>(xd.H), AllPlanes, ZPixmap);
  ASSERT_NE(img, nullptr);
  std::vector<unsigned long> want(static_cast<std::size_t>(xd.W * xd.H), xd.colours[0].pixel);
  paint_reference(want, xd.W, xd.H, segs);
  int differ = 0, lit = 0;
  for (int y = 0; y < xd.H; ++y)
    for (int x = 0; x < xd.W; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      differ += p != want[static_cast<std::size_t>(y * xd.W + x)];
      lit += p != xd.colours[0].pixel;
    }
  XDestroyImage(img);
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 20000);  // the lines were drawn, and cross each other a great deal
  shot("x11_depth_batch");
}

// The segment buffer holds 2000 segments: the 2000th draws them all into the
// picture at once, before any copy, and the buffer starts again empty.
TEST_F(Drawing, AFullSegmentBufferIsDrawnAtOnce) {
  open();
  xdcolor(242);
  auto picture = [&](int x, int y) {
    XImage* img = XGetImage(xd.display, xd.pixmap, px_of(x), py_of(y), 1, 1, AllPlanes, ZPixmap);
    unsigned long p = img != nullptr ? XGetPixel(img, 0, 0) : 0;
    if (img != nullptr) XDestroyImage(img);
    return u.rgb(p);
  };
  for (int i = 0; i < 1999; ++i) {
    xdmove3(200, 300 + i, 1500);
    xddraw3(3000, 300 + i, 1500);
  }
  EXPECT_EQ(xd.segs.size(), 1999u);
  EXPECT_EQ(picture(1600, 300), BLACK);  // still waiting in the buffer
  xdmove3(200, 2299, 1500);
  xddraw3(3000, 2299, 1500);
  EXPECT_TRUE(xd.segs.empty());
  for (int y : {300, 1300, 2299}) EXPECT_NE(picture(1600, y), BLACK) << y;
  xdmove3(200, 2500, 1500);
  xddraw3(3000, 2500, 1500);
  EXPECT_EQ(xd.segs.size(), 1u);
}

// Every pixel of a drawable, read through the given connection.
std::vector<unsigned long> pixels_of(Display* d, Drawable what) {
  XSync(xd.display, False);
  XImage* img = XGetImage(d, what, 0, 0, static_cast<unsigned>(xd.W), static_cast<unsigned>(xd.H), AllPlanes,
                          ZPixmap);
  std::vector<unsigned long> all;
  if (img == nullptr) return all;
  for (int y = 0; y < xd.H; ++y)
    for (int x = 0; x < xd.W; ++x) all.push_back(XGetPixel(img, x, y));
  XDestroyImage(img);
  return all;
}

// Depth-cued segments of every colour entry (240 is entry 0, one pixel for
// every shade) crossing at many depths, `n` of them from a fixed seed, end
// points anywhere in the given device box (past the pixmap's edges when the
// box is).
void crossing_segments(int n, unsigned seed, int x1, int y1, int x2, int y2) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < n; ++i) {
    xdcolor(240 + pick(0, 15));
    xdmove3(pick(x1, x2), pick(y1, y2), pick(0, 3130));
    if (i % 4 == 3)  // short ones too
      xddraw3(std::clamp(xd.cx + pick(-80, 80), x1, x2), std::clamp(xd.cy + pick(-80, 80), y1, y2), pick(0, 3130));
    else
      xddraw3(pick(x1, x2), pick(y1, y2), pick(0, 3130));
  }
}

// With the pixmap in shared memory the depth-cued walk writes the pixels
// itself. The picture must be the one the point batches paint into a pixmap
// of the server's own, pixel for pixel, and the window must show it.
TEST_F(Drawing, DepthCuedPixelsWrittenIntoASharedPixmapAreWhatTheBatchesPaint) {
  struct Case {
    const char* what;
    void (*draw)();
  };
  const Case cases[] = {
      {"crossing segments of every entry and depth", [] { crossing_segments(700, 3, 0, 0, 4095, 3130); }},
      {"plain segments between depth-cued ones",
       [] {
         // An entry without shades draws plain lines, in depth order among
         // the depth-cued ones: the server's lines must come in between.
         xd.colours[3].shaded = false;
         crossing_segments(700, 4, 0, 0, 4095, 3130);
       }},
      {"segments running off the pixmap's edges", [] { crossing_segments(500, 5, -900, -700, 5000, 3800); }},
      {"the area grows between two draws",
       [] {
         crossing_segments(60, 6, 1800, 1400, 2300, 1700);
         xdflush();
         crossing_segments(400, 7, 200, 100, 3900, 3000);
       }},
      {"the window grows between two draws",
       [] {
         crossing_segments(300, 8, 0, 0, 4095, 3130);
         xdflush();
         XResizeWindow(xd.display, xd.window, 800, 640);
         XSync(xd.display, False);
         if (!test::await_size(800, 640)) ADD_FAILURE() << "the window kept its size";
         crossing_segments(300, 9, 0, 0, 4095, 3130);
       }},
  };
  // A server reached over the network cannot attach the program's memory.
  int major = 0, minor = 0;
  Bool shared = False;
  const bool can_share = XShmQueryVersion(u.d, &major, &minor, &shared) && shared && DisplayString(u.d)[0] == ':';
  if (!can_share) GTEST_SKIP() << "the display shares no pixmaps with this program";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned long> seen[2], shown;
    unsigned long background = 0;
    for (int batches = 0; batches < 2; ++batches) {
      xd.use_image = batches == 0;
      open("dorva.resize: Y\n");
      ASSERT_EQ(xd.shm.image() != nullptr, batches == 0) << "the pixmap is not the one asked for";
      xdcolor(245);
      xdmove(100, 100);  // a line drawn by the server first, under the segments
      xddraw(4000, 3000);
      c.draw();
      xd_sync();
      // The pixmap was made again at the new size, in shared memory again.
      if (batches == 0) {
        EXPECT_NE(xd.shm.image(), nullptr);
      }
      seen[batches] = pixels_of(xd.display, xd.pixmap);
      if (batches == 0) shown = pixels_of(u.d, u.win());
      background = xd.colours[0].pixel;
      test::reset_driver();
    }
    ASSERT_FALSE(seen[0].empty());
    const auto lit = std::count_if(seen[1].begin(), seen[1].end(), [&](unsigned long p) { return p != background; });
    EXPECT_GT(lit, 2000) << "the segments were drawn";
    std::size_t differ = 0;
    for (std::size_t k = 0; k < std::min(seen[0].size(), seen[1].size()); ++k) differ += seen[0][k] != seen[1][k];
    EXPECT_EQ(seen[0].size(), seen[1].size());
    EXPECT_EQ(differ, 0u) << "pixels differ from the batches' picture";
    EXPECT_TRUE(shown == seen[0]) << "the window does not show the picture";
  }
}

// A pane cleared again fills only what was drawn on since the same clear and
// copies only that to the window. The picture must be the one a whole clear
// gives, and the window must show it, whatever was drawn in between: over
// the outline, past the pane, text whose glyphs overhang, wide and dashed
// lines; and a clear that differs in any respect clears the whole pane.
TEST_F(Drawing, PaneClearedAgainIsWhatAWholeClearMakesIt) {
  struct Clear {
    bool border;
    int outline;  // colour
    int x1;       // left edge, device units
  };
  struct Case {
    const char* what;
    void (*between)();
    Clear again;
  };
  static const Clear first{true, 241, 1500};
  const Case cases[] = {
      {"depth-cued lines inside",
       [] {
         for (int i = 0; i < 40; ++i) {
           xdcolor(241 + i % 7);
           xdmove3(1700 + 50 * i, 600, 100 + 70 * i);
           xddraw3(3800 - 40 * i, 2700, 3000 - 60 * i);
         }
       },
       first},
      {"over the outline and past the pane",
       [] {
         xdcolor(242);
         xdlinewidth(40);
         xdmove(1000, 1500);
         xddraw(4050, 1600);
         xdlinewidth(0);
         setlin(2);
         xdmove(2000, 100);
         xddraw(2100, 3100);
         setlin(0);
         xdcolor(243);
         xdcharsize(60.0f);
         xdtextpos(1490, 2980);
         xdtext("Wjqy_|", 6);
       },
       first},
      {"text alone",
       [] {
         xdcolor(243);
         xdcharsize(90.0f);
         xdtextpos(2000, 1500);
         xdtext("jJfWy/", 6);
       },
       first},
      {"nothing", [] {}, first},
      {"then no outline", [] { xdcolor(244); xdrectf(2000, 1000, 2500, 1500); }, {false, 241, 1500}},
      {"then another outline colour", [] { xdcolor(244); xdrectf(2000, 1000, 2500, 1500); }, {true, 242, 1500}},
      {"then another rectangle", [] { xdcolor(244); xdrectf(2000, 1000, 2500, 1500); }, {true, 241, 1600}},
      {"then wider lines", [] { xdlinewidth(30); }, first},
  };
  auto clear = [](const Clear& c) {
    xdcolor(240);
    const unsigned long fill = xd_foreground();
    xdcolor(c.outline);
    xdclearrect(c.x1, 300, 4000, 3000, fill, c.border, xd_foreground());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned long> seen[2], shown;
    for (int whole = 0; whole < 2; ++whole) {
      open();
      xdcolor(245);
      xdmove(100, 100);  // outside the pane: stays
      xddraw(4000, 200);
      clear(first);
      xdmove3(2000, 1000, 3000);  // the first picture
      xddraw3(3000, 2000, 0);
      c.between();
      xdflush();
      if (whole == 1) xd.cleared = false;  // what a whole clear makes
      clear(c.again);
      xdcolor(246);
      xdmove3(1800, 2500, 2000);  // the second picture
      xddraw3(3500, 800, 500);
      xd_sync();
      seen[whole] = pixels_of(xd.display, xd.pixmap);
      if (whole == 0) shown = pixels_of(u.d, u.win());
      test::reset_driver();
    }
    ASSERT_FALSE(seen[0].empty());
    EXPECT_TRUE(seen[0] == seen[1]) << "the picture differs from a whole clear's";
    EXPECT_TRUE(shown == seen[0]) << "the window does not show the picture";
  }
}

TEST_F(Drawing, DepthZeroAndDashedLinesArePlain) {
  for (const char* res : {"dorva.depth: 0\n", ""}) {
    open(res);
    if (*res == '\0') setlin(1);
    xdcolor(241);
    xdmove3(200, 1500, 0);
    xddraw3(3900, 1500, 0);
    EXPECT_EQ(dev(1000, 1500), WHITE) << res;
    test::reset_driver();
  }
}

TEST_F(Drawing, AntialiasedLinesSpreadOverNeighbours) {
  // Depth 0 switches depth cueing off, but antialiasing still shades.
  for (const char* res : {"dorva.antialias: Y\n", "dorva.antialias: Y\ndorva.depth: 0\n"}) {
    SCOPED_TRACE(res);
    open(res);
    xdcolor(241);
    xdmove3(200, 200, 3130);
    xddraw3(3900, 2000, 3130);  // shallow slope
    xdflush();
    XSync(xd.display, False);
    // Across the line at its middle: a bright core with dimmer pixels beside it.
    int x = px_of(2050);
    int y0 = py_of(1100);
    int lit = 0, partial = 0;
    for (int d = -4; d <= 4; ++d) {
      int g = grey(u.pixel(x, y0 + d));
      lit += g > 0;
      partial += g > 0 && g < 0xFF;
    }
    EXPECT_GE(lit, 2);
    EXPECT_GE(partial, 1);
    if (std::string(res).find("depth") == std::string::npos) shot("x11_antialias");
    test::reset_driver();
  }
}

TEST_F(Drawing, DialogAreaDrawsAndErasesItsLines) {
  open("dorva.dialog-prompt: >>\ndorva.dialog-icolor: 2\n");
  xddialog();
  for (char c : std::string("typed")) xddchar(c);
  int size = xd_font_size();
  xddredraw(1);
  EXPECT_EQ(xd_font_size(), size);  // the font before the redraw
  XFontStruct* f = xd_current_font();
  ASSERT_NE(f, nullptr);
  auto red_pixels = [&] {
    xdflush();
    XSync(xd.display, False);
    XImage* img = XGetImage(u.d, u.win(), 0, 0, static_cast<unsigned>(xd.W),
                            static_cast<unsigned>(xd.H), AllPlanes, ZPixmap);
    int n = 0, low = 0;
    for (int y = 0; y < xd.H; ++y)
      for (int x = 0; x < xd.W; ++x)
        if (XGetPixel(img, x, y) == RED) {
          ++n;
          low += y > xd.H * 3 / 4 && x < xd.W / 2;
        }
    XDestroyImage(img);
    return std::pair{n, low};
  };
  auto [n, low] = red_pixels();
  EXPECT_GT(n, 20);
  EXPECT_EQ(low, n);  // all of it in the bottom left corner
  shot("x11_dialog");
  // While the right button is held, redraws are ignored.
  xd.held3 = true;
  xddredraw(0);
  EXPECT_EQ(red_pixels().first, n);
  xd.held3 = false;
  xddredraw(0);
  EXPECT_EQ(red_pixels().first, 0);
  EXPECT_EQ(xdgetcolor(), 240);  // the colour before the redraw
}

// Drawing the dialog lines or the busy screen changes the font for a moment;
// the font in force before must come back as it was, also with a font offset
// (which the choice of a size adds once, not again on the way back).
TEST_F(Drawing, FontInForceSurvivesDialogRedrawAndBusyScreen) {
  for (const char* offset : {"0", "3"}) {
    SCOPED_TRACE(std::string("fontOffset ") + offset);
    open(std::string("dorva.fontOffset: ") + offset + "\n");
    xddialog();
    xdfontsize(12);
    int size = xd_font_size();
    ASSERT_GT(size, 0);
    for (int i = 0; i < 3; ++i) {
      xddchar('x');
      xddredraw(1);
      EXPECT_EQ(xd_font_size(), size);
    }
    xd_busy_screen(0);
    EXPECT_EQ(xd_font_size(), size);
    test::reset_driver();
  }
}

}  // namespace
}  // namespace dorva
