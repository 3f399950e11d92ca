// Input as the user gives it: keys, buttons, exposures and resizes turned into
// device codes and values, and the repeat while the right or middle button is
// held.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/graphics/x11/x11_fixture.hpp"

namespace dorva {
namespace {

using test::User;
using Clock = std::chrono::steady_clock;

struct Ev {
  int code;
  int value;
  bool operator==(const Ev&) const = default;
};

// Test failures and PrintToString() print an Ev through this, as in (1,97). It must stay in Ev's
// own namespace, where the lookup by argument type finds it.
std::ostream& operator<<(std::ostream& os, const Ev& e) {
  return os << "(" << e.code << "," << e.value << ")";
}

class Events : public ::testing::Test {
 protected:
  // Leaves an opened driver with an emptied queue, so the first next() of a test reads what the
  // test itself sent. A test that opens the driver another way has to call quiet() itself.
  void open(const std::string& res = "") {
    test::open_driver(res);
    quiet();
  }
  void TearDown() override { test::reset_driver(); }
  // Keeps other tests' windows and registrations from adding events: the
  // window's contents are kept apart (no exposures from windows passing over
  // it) and the root window's property changes are not heard.
  void quiet() {
    u.redirect();
    test::quiet_root();
    drain();
  }
  // Handles whatever the window's mapping left in the queue.
  void drain() {
    // The round trip brings in the events of all earlier requests before XPending() counts them.
    // False keeps them queued, so they pass through xdevent() and the driver still acts on them.
    XSync(xd.display, False);
    while (XPending(xd.display)) xdevent();
  }
  // Reads one event and checks that xdlastev() reports the same code. That does not hold for an
  // expose with more to follow, where xdevent() gives 0 and xdlastev() keeps the previous event;
  // such events need xdevent() directly.
  Ev next() {
    int code = xdevent();
    std::int16_t v = 0;
    int again = xdlastev(v);
    EXPECT_EQ(code, again);
    return {code, v};
  }
  // The next key or button event.
  Ev next_input() {
    // There is no limit on the tries, so call this when an input event is sure to come.
    for (;;) {
      Ev e = next();
      if (e.code != 0 && e.code != XD_REDRAW) return e;
    }
  }
  User u;
};

TEST_F(Events, KeysGiveCharactersArrowsAndKeySymbols) {
  open();
  struct Case {
    KeySym sym;
    unsigned state;
    Ev ev;
  };
  // XK_F1 is 0xFFBE, so its expected value is 65470 - 65536 = -66. The left Control key reports
  // nothing, while the right one counts as a key without text.
  const Case cases[] = {
      {XK_a, 0, {XD_KEY, 97}},
      {XK_a, ShiftMask, {XD_KEY, 65}},
      {XK_1, 0, {XD_KEY, 49}},
      {XK_Return, 0, {XD_KEY, 13}},
      {XK_space, 0, {XD_KEY, 32}},
      {XK_BackSpace, 0, {XD_KEY, 8}},
      {XK_Delete, 0, {XD_KEY, 8}},
      {XK_Left, 0, {XD_LEFT_ARROW, 1}},
      {XK_Down, 0, {XD_DOWN_ARROW, 1}},
      {XK_Right, 0, {XD_RIGHT_ARROW, 1}},
      {XK_Up, 0, {XD_UP_ARROW, 1}},
      {XK_Shift_L, 0, {0, 0}},
      {XK_Shift_R, 0, {0, 0}},
      {XK_Control_L, 0, {0, 0}},
      {XK_Caps_Lock, 0, {0, 0}},
      {XK_Alt_L, 0, {0, 0}},
      // No text: the low 16 bits of the key symbol as a signed number.
      {XK_F1, 0, {XD_KEY, static_cast<std::int16_t>(XK_F1 & 0xFFFF)}},
      {XK_Control_R, 0, {XD_KEY, static_cast<std::int16_t>(XK_Control_R & 0xFFFF)}},
  };
  for (const Case& c : cases) {
    // Keycode 0 means that the server's keyboard map has no key for this symbol, so the case
    // cannot be sent.
    if (XKeysymToKeycode(u.d, c.sym) == 0) continue;
    u.key(c.sym, c.state);
    EXPECT_EQ(next(), c.ev) << XKeysymToString(c.sym);
  }
}

TEST_F(Events, TypingAndClickingWithXdotool) {
  open();
  std::string id = std::to_string(xd_window_id());
  test::run("xdotool key --window " + id + " a BackSpace Left shift+b");
  std::vector<Ev> got;
  // Four reads are enough: the Shift press that belongs to shift+b has code 0 and next_input()
  // passes over it.
  for (int i = 0; i < 4; ++i) got.push_back(next_input());
  EXPECT_EQ(got, (std::vector<Ev>{{XD_KEY, 97}, {XD_KEY, 8}, {XD_LEFT_ARROW, 1}, {XD_KEY, 66}}));
  test::run("xdotool click --window " + id + " 3");
  EXPECT_EQ(next_input(), (Ev{XD_RIGHT_BUTTON, 1}));
  Ev e = next_input();
  while (e == (Ev{XD_LEFT_BUTTON, 1})) e = next_input();  // repeats until the release
  EXPECT_EQ(e, (Ev{XD_RIGHT_BUTTON, 0}));
}

TEST_F(Events, ButtonsGivePressAndReleaseWithThePointerInDeviceUnits) {
  open();
  int w, h;
  xd_window_size(w, h);
  struct Case {
    unsigned button;
    bool press;
    Ev ev;
  };
  const Case cases[] = {
      {Button1, true, {XD_LEFT_BUTTON, 1}},   {Button1, false, {XD_LEFT_BUTTON, 0}},
      {Button2, true, {XD_MIDDLE_BUTTON, 1}}, {Button2, false, {XD_MIDDLE_BUTTON, 0}},
      {Button3, true, {XD_RIGHT_BUTTON, 1}},  {Button3, false, {XD_RIGHT_BUTTON, 0}},
      {Button4, true, {0, 0}},                {Button4, false, {0, 0}},
      {Button5, true, {0, 0}},                {Button5, false, {0, 0}},
  };
  // Off-centre on both axes, so a missing flip of y shows. With h = 400, py is 100 and the device
  // value is 300 * 7.825, cut to 2347.
  int px = w / 3, py = h / 4;
  for (const Case& c : cases) {
    u.button(c.press, c.button, px, py);
    EXPECT_EQ(next(), c.ev) << c.button << (c.press ? " press" : " release");
    if (c.button <= 3) {
      EXPECT_EQ(getval(XD_POINTER_X), static_cast<int>(px * xd_x_scale()));
      EXPECT_EQ(getval(XD_POINTER_Y), static_cast<int>((h - py) * xd_y_scale()));
      // This value follows whichever of the three buttons changed last: it is 1 after a middle or
      // right press too.
      EXPECT_EQ(getval(XD_LEFT_BUTTON), c.ev.value);
    }
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(getval(5), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Xdorva: getval: only supporting Mouse!\n");
}

TEST_F(Events, CornersMapToTheDeviceCornersAlsoInAResizedWindow) {
  open();
  // The pair 0, 0 stands for the window as opened, without a resize.
  for (auto [ww, wh] : {std::pair{0, 0}, std::pair{500, 200}, std::pair{200, 500}}) {
    if (ww != 0) {
      XResizeWindow(u.d, u.win(), static_cast<unsigned>(ww), static_cast<unsigned>(wh));
      XSync(u.d, False);
      ASSERT_TRUE(test::await_size(ww, wh));
      drain();
    }
    int w, h;
    xd_window_size(w, h);
    if (ww != 0) {
      ASSERT_EQ(w, ww);
      ASSERT_EQ(h, wh);
    }
    EXPECT_FLOAT_EQ(xd_x_scale(), 4095.0f / static_cast<float>(w));
    EXPECT_FLOAT_EQ(xd_y_scale(), 3130.0f / static_cast<float>(h));
    u.button(true, Button1, 0, h - 1);  // bottom-left pixel
    next_input();
    EXPECT_EQ(getval(XD_POINTER_X), 0);
    // The lowest pixel row has y = h - 1, which leaves a height of one pixel: at h = 200 that is
    // 15.65, cut to 15, not 0.
    EXPECT_LE(getval(XD_POINTER_Y), static_cast<int>(xd_y_scale()));
    u.button(true, Button1, w - 1, 0);  // top-right pixel
    next_input();
    // The last column is one pixel short of the full width: at w = 500 it gives 499 * 8.19, cut to
    // 4086, which is 9 below 4095. The extra 1 allows for the cut.
    EXPECT_NEAR(getval(XD_POINTER_X), 4095, xd_x_scale() + 1);
    EXPECT_EQ(getval(XD_POINTER_Y), 3130);
  }
}

TEST_F(Events, OneRedrawPerExposeSeries) {
  open();
  u.key(XK_a);
  EXPECT_EQ(next(), (Ev{XD_KEY, 97}));
  // The argument runs down to 0 like the count field of an X Expose event; the redraw comes with
  // the 0.
  u.expose(2);
  u.expose(1);
  EXPECT_EQ(xdevent(), 0);
  EXPECT_EQ(xdevent(), 0);
  std::int16_t v = 0;
  EXPECT_EQ(xdlastev(v), XD_KEY);  // earlier exposes leave the last event
  EXPECT_EQ(v, 97);
  u.expose(0);
  EXPECT_EQ(next(), (Ev{XD_REDRAW, 1}));
  xdqreset();
  EXPECT_EQ(xdlastev(v), 0);
  EXPECT_EQ(v, 0);
}

TEST_F(Events, SaveScreenAnswersResizesNotExposes) {
  test::set_resources("dorva.bouncingBalls: N\n");
  xdopen(4095, 3130, "X-Dorva: ", "dorva", "Dorva", 1);
  quiet();
  u.expose(0);
  EXPECT_EQ(next(), (Ev{0, 1}));
  XResizeWindow(u.d, u.win(), 300, 300);
  XSync(u.d, False);
  Ev e{0, 0};
  // Other events may arrive before the redraw, so up to ten are read.
  for (int i = 0; i < 10 && e.code != XD_REDRAW; ++i) e = next();
  EXPECT_EQ(e, (Ev{XD_REDRAW, 1}));
}

TEST_F(Events, ResizeFreesTheOldPixmapAndClearsTheNewOne) {
  open();
  // Fills the whole page, so that contents carried over from the old pixmap would show up in the
  // pixel count below.
  xdcolor(242);
  xdrectf(0, 0, 4095, 3130);
  xdflush();
  Pixmap old = xd.pixmap;
  XResizeWindow(u.d, u.win(), 100, 80);
  XSync(u.d, False);
  ASSERT_TRUE(test::await_size(100, 80));
  // Requests on two connections have no fixed order. This makes the server handle what the driver
  // has sent before the other connection asks for the old pixmap.
  XSync(xd.display, False);
  // The old pixmap is gone from the server.
  static bool failed;
  // The handler is a plain function pointer and its lambda cannot capture, hence the static flag,
  // which has to be cleared on each run.
  failed = false;
  // Xlib's default handler would end the program on the expected error. The XSync() before the old
  // handler returns makes sure the error arrives while this one is in place.
  auto* previous = XSetErrorHandler([](Display*, XErrorEvent*) { failed = true; return 0; });
  Window root;
  int x, y;
  unsigned pw, ph, bw, dp;
  XGetGeometry(u.d, old, &root, &x, &y, &pw, &ph, &bw, &dp);
  XSync(u.d, False);
  XSetErrorHandler(previous);
  EXPECT_TRUE(failed);
  // The new one is the background, not left-over memory.
  XImage* img = XGetImage(xd.display, xd.pixmap, 0, 0, 100, 80, AllPlanes, ZPixmap);
  ASSERT_NE(img, nullptr);
  int lit = 0;
  for (int yy = 0; yy < 80; ++yy)
    for (int xx = 0; xx < 100; ++xx)
      if (XGetPixel(img, xx, yy) != BlackPixel(xd.display, xd.screen)) ++lit;
  XDestroyImage(img);
  EXPECT_EQ(lit, 0);
}

// Presses `button`, releases it from another connection after `hold`, and
// collects the events up to the release.
std::vector<Ev> hold_button(User& u, unsigned button, std::chrono::milliseconds hold) {
  std::vector<Ev> got;
  u.button(true, button, 10, 10);
  // The thread gets copies of plain values and opens its own User, so no Display is used from two
  // threads.
  Window w = u.win();
  std::thread releaser([w, button, hold] {
    std::this_thread::sleep_for(hold);
    User other;
    XEvent ev{};
    ev.type = ButtonRelease;
    ev.xbutton.window = w;
    ev.xbutton.button = button;
    ev.xbutton.x = ev.xbutton.y = 10;
    XSendEvent(other.d, w, True, ButtonReleaseMask, &ev);
    XSync(other.d, False);
  });
  for (int guard = 0; guard < 1000; ++guard) {
    int code = xdevent();
    std::int16_t v;
    xdlastev(v);
    if (code == 0 || code == XD_REDRAW) continue;  // exposures are not input
    got.push_back({code, v});
    // Repeats carry XD_LEFT_BUTTON, so the end is a value of 0 from another button. This suits
    // Button2 and Button3; the release of a held Button1 would not end the loop.
    if (code != XD_LEFT_BUTTON && code != 0 && v == 0) break;
  }
  releaser.join();
  return got;
}

TEST_F(Events, HoldingTheRightButtonRepeatsLeftPressesAtTheInterval) {
  open();
  auto start = Clock::now();
  std::vector<Ev> got = hold_button(u, Button3, std::chrono::milliseconds(200));
  double took = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got.front(), (Ev{XD_RIGHT_BUTTON, 1}));
  EXPECT_EQ(got.back(), (Ev{XD_RIGHT_BUTTON, 0}));
  int repeats = 0;
  // Skips the first and last entries, the press and the release checked above.
  for (std::size_t i = 1; i + 1 < got.size(); ++i) {
    EXPECT_EQ(got[i], (Ev{XD_LEFT_BUTTON, 1})) << ::testing::PrintToString(got);
    ++repeats;
  }
  // 200 ms at 40 ms: about four or five, paced by the interval, not a flood.
  EXPECT_GE(repeats, 3);
  EXPECT_LE(repeats, 7);
  EXPECT_GE(took, 0.16);
  EXPECT_FALSE(xd_right_held());
}

TEST_F(Events, HoldingTheMiddleButtonAtALowerFrequency) {
  // Ten repeats a second make an interval of 100 ms. The setting governs the middle button as
  // well, despite its name.
  open("dorva.rightMouse-button-frequency: 10\n");
  std::vector<Ev> got = hold_button(u, Button2, std::chrono::milliseconds(350));
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got.front(), (Ev{XD_MIDDLE_BUTTON, 1}));
  EXPECT_EQ(got.back(), (Ev{XD_MIDDLE_BUTTON, 0}));
  int repeats = static_cast<int>(got.size()) - 2;
  EXPECT_GE(repeats, 2) << ::testing::PrintToString(got);  // 350 ms at 100 ms
  EXPECT_LE(repeats, 5) << ::testing::PrintToString(got);
}

TEST_F(Events, WithoutRightMouseButtonHoldingGivesOnlyPressAndRelease) {
  open("dorva.rightMouse-button: no\n");
  std::vector<Ev> got = hold_button(u, Button3, std::chrono::milliseconds(200));
  EXPECT_EQ(got, (std::vector<Ev>{{XD_RIGHT_BUTTON, 1}, {XD_RIGHT_BUTTON, 0}}));
}

TEST_F(Events, BellEndsTheRepeat) {
  open();
  u.button(true, Button3, 10, 10);
  EXPECT_EQ(next(), (Ev{XD_RIGHT_BUTTON, 1}));
  EXPECT_TRUE(xd_right_held());
  // Nothing was sent for this one: it is the repeat of the held button.
  EXPECT_EQ(next(), (Ev{XD_LEFT_BUTTON, 1}));
  xdcursor(1);  // ignored while a button is held
  EXPECT_EQ(xd.text_cursor, 0u);
  xdbell();
  // The bell clears the held state although no release was ever sent.
  EXPECT_FALSE(xd_right_held());
  u.key(XK_b);  // the next event is waited for, not a repeat
  EXPECT_EQ(next(), (Ev{XD_KEY, 98}));
  // The same call as before now sets the cursor, which shows that the hold was what blocked it.
  xdcursor(1);
  EXPECT_NE(xd.text_cursor, 0u);
}

}  // namespace
}  // namespace dorva
