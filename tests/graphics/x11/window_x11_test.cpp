// Opening and closing the window: resources, window-manager properties, the
// start-up screen, the connection failure and the window manager's delete.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/graphics/x11/x11_fixture.hpp"

namespace dorva {
namespace {

using test::User;
using ::testing::HasSubstr;

std::string host_name() {
  // The zeroed buffer and the size less one keep the name terminated even if gethostname cuts it
  // short.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return host;
}

// Tests open the driver themselves, because many need their own resources first. The teardown also
// runs after a failed ASSERT, so an open window does not reach the next test.
class Window_ : public ::testing::Test {
 protected:
  void TearDown() override { test::reset_driver(); }
};

TEST_F(Window_, PropertiesNameTheProgramAndTheDeleteProtocol) {
  setenv("USER", "alice", 1);
  // The blank after demo belongs to the title and separates it from the user name in the expected
  // WM_NAME. Turning resize off is what makes the minimum and maximum size below equal the current
  // size.
  test::open_driver("dorva.title: demo \ndorva.resize: N\n");
  ASSERT_TRUE(xd_is_open());
  std::string id = std::to_string(xd_window_id());
  std::string props = test::run("xprop -id " + id);
  EXPECT_THAT(props, HasSubstr("WM_NAME(STRING) = \"X-Dorva: demo alice@" + host_name() + "\""));
  EXPECT_THAT(props, HasSubstr("WM_ICON_NAME(STRING) = \"Dorva\""));
  EXPECT_THAT(props, HasSubstr("WM_CLASS(STRING) = \"dorva\", \"dorva\""));
  EXPECT_THAT(props, HasSubstr("WM_PROTOCOLS(ATOM): protocols  WM_DELETE_WINDOW"));
  EXPECT_THAT(props, HasSubstr("program specified minimum aspect ratio: 4095/3130"));
  EXPECT_THAT(props, HasSubstr("program specified maximum aspect ratio: 4095/3130"));
  int w, h;
  xd_window_size(w, h);
  std::string size = std::to_string(w) + " by " + std::to_string(h);
  EXPECT_THAT(props, HasSubstr("program specified minimum size: " + size));
  EXPECT_THAT(props, HasSubstr("program specified maximum size: " + size));
  EXPECT_THAT(props, HasSubstr("bitmap id # to use for icon"));
}

TEST_F(Window_, TitleEndsWithUserAtHost) {
  struct Case {
    const char* user;  // nullptr: unset
    std::string end;
  };
  // A missing user name falls back to melvo, so the title still has the form user@host.
  const Case cases[] = {{"bob", "bob@"}, {nullptr, "melvo@"}, {"", "melvo@"}};
  for (const Case& c : cases) {
    if (c.user != nullptr) setenv("USER", c.user, 1); else unsetenv("USER");
    test::open_driver();
    std::string props = test::run("xprop -id " + std::to_string(xd_window_id()) + " WM_NAME");
    EXPECT_THAT(props, HasSubstr("\"X-Dorva: " + c.end + host_name() + "\""))
        << (c.user ? c.user : "(unset)");
    // Opening an open driver changes nothing, so without this reset the later rows would read the
    // title of the first window.
    test::reset_driver();
  }
}

TEST_F(Window_, WindowKeepsTheDeviceAspectInThreeQuartersOfTheScreen) {
  test::open_driver();
  User u;
  int sw = DisplayWidth(u.d, DefaultScreen(u.d)), sh = DisplayHeight(u.d, DefaultScreen(u.d));
  // The smaller ratio wins, so the picture fits both ways. On a 1280 by 1024 screen the limits are
  // 960 and 768, the ratios about 0.234 and 0.245, and the window becomes about 960 wide and 733
  // high. The expected sizes are cut to integers, not rounded.
  float s = std::min(0.75f * sw / 4095.0f, 0.75f * sh / 3130.0f);
  int w, h;
  xd_window_size(w, h);
  EXPECT_EQ(w, static_cast<int>(4095 * s));
  EXPECT_EQ(h, static_cast<int>(3130 * s));
  // The scales are device units per pixel and are taken from the truncated window size, so the two
  // axes can differ slightly.
  EXPECT_FLOAT_EQ(xd_x_scale(), 4095.0f / static_cast<float>(w));
  EXPECT_FLOAT_EQ(xd_y_scale(), 3130.0f / static_cast<float>(h));
  XWindowAttributes wa;
  XGetWindowAttributes(u.d, u.win(), &wa);
  EXPECT_EQ(wa.x, 100);
  EXPECT_EQ(wa.y, 100);
  EXPECT_EQ(wa.width, w);
  EXPECT_EQ(wa.map_state, IsViewable);
}

TEST_F(Window_, GeometryResourceGivesPlaceAndSize) {
  // The size 410x300 does not have the device's proportions (1.37 against 1.31), so an explicit
  // size is taken as given. Text after the geometry is skipped.
  test::open_driver("dorva.geometry: 410x300+17+23 ignored\n");
  User u;
  XWindowAttributes wa;
  XGetWindowAttributes(u.d, u.win(), &wa);
  EXPECT_EQ(wa.x, 17);
  EXPECT_EQ(wa.y, 23);
  EXPECT_EQ(wa.width, 410);
  EXPECT_EQ(wa.height, 300);
  test::reset_driver();
  test::open_driver("dorva.geometry: +40+50\n");  // position only: the computed size
  XGetWindowAttributes(u.d, u.win(), &wa);
  EXPECT_EQ(wa.x, 40);
  EXPECT_GT(wa.width, 100);
}

TEST_F(Window_, SecondOpenChangesNothing) {
  test::open_driver();
  unsigned long id = xd_window_id();
  // Each argument differs from the first call, so a second open that took effect would show in the
  // resource name or in the device width, which must stay 4095 and not become 100.
  xdopen(100, 100, "other", "other", "other", 1);
  EXPECT_EQ(xd_window_id(), id);
  EXPECT_EQ(xd_resource_name(), "dorva");
  int w, h;
  xdsize(w, h);
  EXPECT_EQ(w, 4095);
  xdclose();
  EXPECT_FALSE(xd_is_open());
  xdclose();  // closed: nothing
  EXPECT_EQ(xd_window_id(), 0u);
}

TEST_F(Window_, ResourcesSetDeviceSizeRepeatRateAndShades) {
  struct Case {
    std::string res;
    // The interval is in microseconds and comes from a frequency per second: 10 gives 1000000 / 10
    // = 100000, and the default 40000 corresponds to 25. shade_far is the shade expected at depth
    // 0.
    int devw, devh, interval, shade_far;
  };
  // Frequencies 0 and 101 keep the default while 10 and 100 are accepted. The far shade is 15 less
  // the number of shades: the default 8 gives 7, 15 gives 0, and 0 gives 15, which means no
  // dimming. A depth of 20 does not follow that rule and expects 8.
  const Case cases[] = {
      {"", 4095, 3130, 40000, 7},
      {"dorva.width: 2000\ndorva.height: 1000\n", 2000, 1000, 40000, 7},
      // A size of 0 or less would divide by zero: the given size stays.
      {"dorva.width: 0\ndorva.height: -5\n", 4095, 3130, 40000, 7},
      {"dorva.rightMouse-button-frequency: 0\n", 4095, 3130, 40000, 7},
      {"dorva.rightMouse-button-frequency: 101\n", 4095, 3130, 40000, 7},
      {"dorva.rightMouse-button-frequency: 10\n", 4095, 3130, 100000, 7},
      {"dorva.rightMouse-button-frequency: 100\n", 4095, 3130, 10000, 7},
      {"dorva.depth: 20\n", 4095, 3130, 40000, 8},
      {"dorva.depth: 0\n", 4095, 3130, 40000, 15},
      {"dorva.depth: 15\n", 4095, 3130, 40000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.res);
    test::open_driver(c.res);
    int w, h;
    xdsize(w, h);
    EXPECT_EQ(w, c.devw);
    EXPECT_EQ(h, c.devh);
    int pw, ph;
    xd_window_size(pw, ph);
    // The scale must follow the device width from the resources, not the one passed when opening.
    EXPECT_FLOAT_EQ(xd_x_scale(), static_cast<float>(c.devw) / static_cast<float>(pw));
    EXPECT_EQ(xd_repeat_interval(), c.interval);
    EXPECT_EQ(xd_depth_shade(0), c.shade_far);
    EXPECT_EQ(xd_depth_shade(3130), 15);
    test::reset_driver();
  }
}

TEST_F(Window_, DepthShadeTableRisesWithTheSquareRootOfDepth) {
  test::open_driver();
  // b = 7 with the default 8 shades: 7 + trunc(sqrt(z / 3130) * 8).
  const int z[] = {0, 48, 49, 196, 1000, 1565, 3129, 3130};
  const int shade[] = {7, 7, 8, 9, 11, 12, 14, 15};
  for (std::size_t i = 0; i < std::size(z); ++i) EXPECT_EQ(xd_depth_shade(z[i]), shade[i]) << z[i];
  // The expected weights fit 15 * (1 - i / 100) cut to an integer: index 1 gives 14.85, so 14, and
  // index 99 gives 0.15, so 0.
  const int idx[] = {0, 1, 50, 99, 100};
  const int weight[] = {15, 14, 7, 0, 0};
  for (std::size_t i = 0; i < std::size(idx); ++i) EXPECT_EQ(xd_aa_weight(idx[i]), weight[i]) << idx[i];
}

TEST_F(Window_, CursorShapeResource) {
  struct Case {
    std::string value;
    bool message;
  };
  // In the X cursor font the shapes have even numbers up to 152, and odd numbers are their masks.
  // So 150, which is XC_watch, passes, while 7 and 154 bring the message. An unknown name is
  // expected to bring no message.
  const Case cases[] = {{"XC_watch", false}, {"150", false}, {"7", true}, {"154", true},
                        {"no_such_shape", false}};
  for (const Case& c : cases) {
    // Capturing starts before the driver is opened, because the message is written during opening.
    testing::internal::CaptureStderr();
    test::open_driver("dorva.cursor-shape: " + c.value + "\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("Xdorva*cursor-shape unknown.... using default.") != std::string::npos,
              c.message) << c.value;
    // Runs for the refused shapes too, so the default that replaces them is put to use.
    for (int n : {0, 1, 2, 3, 4}) xdcursor(n);  // made on first use, kept
    xdflush();
    test::reset_driver();
  }
}

TEST_F(Window_, OpeningReportsTheConnectionAndDepth) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  test::open_driver("dorva.antialias: Y\ndorva.depth: 4\n");
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  // The connection line goes to standard output and the other reports to standard error, so both
  // are captured. DISPLAY must be set here, since a std::string cannot be built from a null
  // pointer.
  EXPECT_THAT(out, HasSubstr("Xdorva: connected to X server.... " + std::string(getenv("DISPLAY"))));
  EXPECT_THAT(err, HasSubstr("Screen depth is 24 bits per pixel."));
  EXPECT_THAT(err, HasSubstr("Using 4 shades for depth cueing."));
  EXPECT_THAT(err, HasSubstr("Three-dimensional line drawing will be antialiased."));
}

TEST(WindowDeath, NoDisplayWritesTheAdviceAndEndsWithStatusMinusOne) {
  // The threadsafe style runs the test program again for the child, so the child does not inherit
  // the parent's threads and X connection in a half-copied state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child alone loses DISPLAY. A status of -1 arrives as 255, because the system keeps the low
  // eight bits. The expected text is a regular expression, hence the escaped brackets and dots,
  // and (.|\n)* spans the lines between the advice and its end.
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        xdopen(4095, 3130, "X-Dorva: ", "dorva", "Dorva", 0);
      },
      ::testing::ExitedWithCode(255),
      "dorva: cannot connect to the X server at \\(None\\)\\.\n"
      "Please check that your DISPLAY environment variable is correctly set\n"
      "(.|\n)*xconnec.txt \\(found in ZEL\\$DOC \\(VMS\\)\\)\\.");
}

// The window manager's delete message ends the run with status 0; other
// client messages (another type, or another format) are ignored.
TEST(WindowDeath, OnlyTheWindowManagerDeleteMessageEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Pending events are drained first, so that each xdevent call meets the message just sent. The
  // statuses 3, 4 and 5 tell which harmless message was not ignored, and 6 means that the delete
  // message came back to the caller. Just the last message has the right type, format 32 and the
  // delete atom together.
  EXPECT_EXIT(
      {
        test::open_driver();
        User u;
        u.redirect();
        test::quiet_root();
        while (XPending(xd.display)) xdevent();
        u.client_message("WM_PROTOCOLS", 8, "WM_DELETE_WINDOW");
        if (xdevent() != 0) std::_Exit(3);
        u.client_message("OTHER_TYPE", 32, "WM_DELETE_WINDOW");
        if (xdevent() != 0) std::_Exit(4);
        u.client_message("WM_PROTOCOLS", 32, "WM_TAKE_FOCUS");
        if (xdevent() != 0) std::_Exit(5);
        u.client_message("WM_PROTOCOLS", 32, "WM_DELETE_WINDOW");
        xdevent();
        std::_Exit(6);
      },
      ::testing::ExitedWithCode(0), "");
}

// Finds the top-level window whose name holds `mark`.
Window find_window(Display* d, const std::string& mark) {
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  // XQueryTree lists direct children of the root, so a window reparented into a frame would not be
  // found. A result of 0 means no match yet, and the callers poll.
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n && found == 0; ++i) {
      char* name = nullptr;
      // A window may vanish between the query and this call, which raises an X error. Callers
      // install a handler that ignores it, because Xlib's default handler ends the process.
      if (XFetchName(d, kids[i], &name) && name != nullptr) {
        if (std::string(name).find(mark) != std::string::npos) found = kids[i];
        XFree(name);
      }
    }
    if (kids) XFree(kids);
  }
  return found;
}

TEST_F(Window_, StartupBannerWaitsForAClick) {
  std::string mark = "banner" + std::to_string(getpid());
  test::set_resources("dorva.title: " + mark + "\n");
  // Written by the user thread and read by the main one. The starting -1 differs from a count of
  // 0, and a clicked_at left at 0 means that the window was not found.
  std::atomic<int> red_pixels{-1};
  std::atomic<long> clicked_at{0};
  // Other tests' windows come and go while the tree is searched.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // xdopen blocks the main thread until the click, so the user has to be a second thread, with a
  // display connection of its own.
  std::thread user([&] {
    Display* d = XOpenDisplay(nullptr);
    Window w = 0;
    // Waits up to about 4 s (200 tries of 20 ms). If the window does not appear, no click is sent
    // and opening ends by itself when the balls rest.
    for (int i = 0; i < 200 && w == 0; ++i) {
      w = find_window(d, mark);
      if (w == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (w != 0) {
      // Kept apart from windows that may cover it, then drawn afresh.
      XCompositeRedirectWindow(d, w, CompositeRedirectAutomatic);
      XEvent expose{};
      expose.type = Expose;
      expose.xexpose.window = w;
      expose.xexpose.width = expose.xexpose.height = 10;
      XSendEvent(d, w, True, ExposureMask, &expose);
      XSync(d, False);
      // Gives the main thread time to handle the expose and draw before the picture is taken.
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      XWindowAttributes wa;
      XGetWindowAttributes(d, w, &wa);
      XImage* img = XGetImage(d, w, 0, 0, wa.width, wa.height, AllPlanes, ZPixmap);
      int reds = 0;
      // XGetImage returns null on failure; the count then stays 0 and the pixel check at the end
      // fails.
      if (img != nullptr) {
        for (int y = 0; y < wa.height; ++y)
          for (int x = 0; x < wa.width; ++x)
            if (XGetPixel(img, x, y) == 0xFF0000) ++reds;
        XDestroyImage(img);
      }
      red_pixels = reds;
      // Keeps a picture for looking at; its result is not checked. DORVA_BINARY_DIR must be a
      // string literal, as it is joined to its neighbours.
      test::run("xwd -silent -id " + std::to_string(w) + " | convert xwd:- " DORVA_BINARY_DIR
                "/x11_banner.png 2>/dev/null");
      XEvent ev{};
      ev.type = ButtonPress;
      ev.xbutton.window = w;
      ev.xbutton.button = Button1;
      ev.xbutton.x = 5;
      ev.xbutton.y = 5;
      timeval tv;
      gettimeofday(&tv, nullptr);
      // Taken before the event is sent. Read afterwards, it could be later than the moment xdopen
      // returns, and the comparison would fail by chance.
      clicked_at = tv.tv_sec * 1000000L + tv.tv_usec;
      XSendEvent(d, w, True, ButtonPressMask, &ev);
      XSync(d, False);
    }
    XCloseDisplay(d);
  });
  xdopen(4095, 3130, "X-Dorva: ", "dorva", "Dorva", 0);
  timeval tv;
  gettimeofday(&tv, nullptr);
  long returned_at = tv.tv_sec * 1000000L + tv.tv_usec;
  // The join comes before the ASSERT, because leaving the test with a joinable std::thread would
  // end the whole program.
  user.join();
  ASSERT_NE(clicked_at.load(), 0) << "window not found";
  EXPECT_GE(returned_at, clicked_at.load());  // the wait ended only at the click
  EXPECT_GT(red_pixels.load(), 200);          // red banner lines were drawn
}

// Without a click the balls start to fall after 30 s and opening returns once
// all four lie still (about a minute more). The longest test here.
// Nothing lit in the upper half of the picture's right-hand strip, where the
// four balls stand before they fall (the banner stays left of it).
bool balls_left_their_column() {
  std::vector<std::uint32_t> rgb;
  int w = 0, h = 0;
  if (!xd_read_pixels(rgb, w, h)) return false;
  // With a width of 4095 the integer division gives r = 102, so the strip starts at device x 4095
  // - 408 = 3687 and runs to the right edge.
  int r = xd.devw / 40;
  int x0 = test::px_of(xd.devw - 4 * r), y1 = test::py_of(xd.devh / 2);
  int lit = 0;
  // The limits are clamped to the picture, because the converted coordinates index the row-by-row
  // pixel array directly.
  for (int y = 0; y < std::min(y1, h); ++y)
    for (int x = std::max(x0, 0); x < w; ++x)
      lit += rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] != 0;
  return lit == 0;
}

// Without a click the balls start to fall once the start-up delay has passed
// and opening returns when all four rest. The program waits 30 s polling
// every 20 ms; the test runs the same path with a 2 s delay and a 1 ms poll.
TEST_F(Window_, WithoutAClickTheBallsFallAndOpeningReturnsWhenTheyRest) {
  // Fresh objects are checked for the real delays, since the shared driver gets shorter ones next.
  // Those have to be set before xdopen, which does the waiting.
  EXPECT_EQ(XDriver{}.startup_delay_us, 30000000L);
  EXPECT_EQ(XDriver{}.startup_poll_us, 20000L);
  xd.startup_delay_us = 2000000L;
  xd.startup_poll_us = 1000L;
  std::string mark = "balls" + std::to_string(getpid());
  test::set_resources("dorva.title: " + mark + "\n");
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  std::atomic<bool> found{false};
  std::atomic<bool> done{false};
  std::thread user([&] {
    Display* d = XOpenDisplay(nullptr);
    // The 200 tries of 10 ms take about as long as the shortened delay, so the redirection is
    // normally in place before the balls start.
    for (int i = 0; i < 200 && !found; ++i) {
      if (Window w = find_window(d, mark)) {
        // Other tests' windows must not expose it and restart the balls.
        XCompositeRedirectWindow(d, w, CompositeRedirectAutomatic);
        XSync(d, False);
        // Set after the XSync, so a true value means that the server has already handled the
        // redirection.
        found = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));  // keeps the redirection
    // Closing the connection ends the redirection, which is why the thread stays until done is
    // set.
    XCloseDisplay(d);
  });
  auto start = std::chrono::steady_clock::now();
  xdopen(4095, 3130, "X-Dorva: ", "dorva", "Dorva", 0);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // These are EXPECT checks on purpose of control flow: an ASSERT would return before done is set
  // and the thread joined.
  EXPECT_TRUE(found.load());
  EXPECT_GT(took, 2.0);   // not before the delay, though nobody clicked
  EXPECT_LT(took, 60.0);
  EXPECT_TRUE(balls_left_their_column());
  // Set after the pixels have been read, while the window is still redirected, and before the
  // join, which would otherwise not return.
  done = true;
  user.join();
}

TEST_F(Window_, WithoutBallsOpeningEndsAtTheFirstExposeWithAnEmptyWindow) {
  auto start = std::chrono::steady_clock::now();
  test::open_driver();
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, 5.0);
  User u;
  u.redirect();
  xdflush();
  // XSync returns once the server has handled the earlier requests on the driver's connection, so
  // the drawing is finished when the pixels are read.
  XSync(xd.display, False);
  int w, h;
  xd_window_size(w, h);
  for (auto [x, y] : {std::pair{w / 2, h / 2}, std::pair{w / 4, h / 4}})
    EXPECT_EQ(u.pixel(x, y), test::BLACK);
}

TEST_F(Window_, BallsFallAndComeToRestOnTheFloor) {
  test::open_driver();
  xdballs();
  // Counts the steps that still moved something; xdballstep returns 0 when all is at rest. The
  // bound of 200000 turns an endless fall into a failure, and the minimum of 100 rules out balls
  // that rest at once.
  int steps = 0;
  while (xdballstep() != 0 && steps < 200000) ++steps;
  EXPECT_LT(steps, 200000);
  EXPECT_GT(steps, 100);
  EXPECT_TRUE(balls_left_their_column());
}

}  // namespace
}  // namespace dorva
