// The harness screen on the X window, driven by real pointer and key input
// (xdotool). It moves the display's one pointer, which the display lock of
// the x11 tests keeps to itself. Screenshots land in panels_ui_shots/ of
// the build directory: push-button clicks arrive as the release over the button,
// radio groups switch, check buttons enable their fields, the numbers-only
// field refuses letters, the list scrolls, and the common boxes open over
// the screen and leave it as it was when they close.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"
#include "harness_screen.hpp"

namespace dorva {
namespace {

using test::HarnessScreen;

std::string run(const std::string& cmd) {
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, f)) out += buf;
  pclose(f);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

std::string shot_dir() { return std::string(DORVA_BINARY_DIR) + "/panels_ui_shots"; }

class UiXHarness : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    // Nothing here may wait for ever: the whole run has a minute.
    std::signal(SIGALRM, [](int) {
      std::fputs("harness: no expected event within the time limit\n", stderr);
      _exit(3);
    });
    alarm(120);
    std::system(("mkdir -p " + shot_dir()).c_str());
    // The window title ends in the user name: a name of this process's own
    // finds its window among any others on the display.
    std::string me = "dorva-harness-" + std::to_string(getpid());
    setenv("USER", me.c_str(), 1);
    std::string name = " --onlyvisible --name '" + me + "@'";
    std::string find = "xdotool search" + name;
    // The start-up screen waits for a click: give it one when it shows.
    std::system(("(xdotool search --sync" + name +
                 " sleep 0.3 mousemove --window %1 40 40 click 1 >/dev/null 2>&1 &)")
                    .c_str());
    GLINIT(6, 5, 0);
    window_ = run(find + " | head -1");
    OpenSpec s;
    s.file = std::string(DORVA_TEST_DATA) + "/panels/dorva.hlp";
    s.status = "OLD";
    unit_open(HLPUNT, s);
    reset_common_dialogs();
  }
  static void TearDownTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    unit_close(HLPUNT);
    xdclose();
    alarm(0);
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_FALSE(window_.empty());
    sync();
    h.draw();
    GLBWRT();
  }
  // Handles everything queued so far (the release of the click that ended
  // the start-up screen, for one): a key no test types marks the end.
  void sync() {
    move(2047, 100);
    xdo("key F1");
    constexpr int f1 = static_cast<std::int16_t>(0xFFBE);
    pump([](int d, int, int a) { return d == EV_KEY && a == f1; });
  }

  // Device units to window pixels.
  static int px(int x) { return static_cast<int>(static_cast<float>(x) / xd_x_scale()); }
  static int py(int y) { return static_cast<int>(static_cast<float>(3130 - y) / xd_y_scale()); }

  // Reads and handles events until one satisfies WANT.
  template <class Want>
  void pump(Want want) {
    for (int k = 0; k < 200; ++k) {
      int x = 0, y = 0, dev = 0, value = 0, aux = 0;
      GETEVT(x, y, dev, value, aux);
      int d = dev, v = value, a = aux;
      h.handle(x, y, dev, value, aux);
      if (want(d, v, a)) return;
    }
    FAIL() << "expected event did not arrive";
  }
  void xdo(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
  }
  void move(int x, int y) {
    xdo("mousemove --window " + window_ + " " + std::to_string(px(x)) + " " +
        std::to_string(py(y)));
  }
  // A click of a button (1 left, 2 middle, 3 right) at a point.
  void click(int x, int y, int button = 1) {
    xdo("mousemove --window " + window_ + " " + std::to_string(px(x)) + " " +
        std::to_string(py(y)) + " click " + std::to_string(button));
    int code = button == 1 ? BTN_LEFT : button == 2 ? BTN_MIDDLE : BTN_RIGHT;
    pump([code](int d, int v, int a) { return d == EV_MOUSE && v == code && a == 0; });
  }
  void click_row(const Panel& p, int row, int button = 1) {
    click((p(row, COL_X1) + p(row, COL_X2)) / 2, (p(row, COL_Y1) + p(row, COL_Y2)) / 2, button);
  }
  // Keys, each by its key-symbol name; CH is the character the last brings.
  void key(const std::string& name, int ch) {
    xdo("key " + name);
    pump([ch](int d, int, int a) { return d == EV_KEY && a == ch; });
  }
  std::string shot(const std::string& name) {
    GLBWRT();
    std::string path = shot_dir() + "/" + name + ".png";
    run("import -window " + window_ + " " + path);
    return path;
  }
  static long differing_pixels(const std::string& a, const std::string& b) {
    std::string out = run("compare -metric AE " + a + " " + b + " null: 2>&1");
    return std::atol(out.c_str());
  }
  const Panel& screen() const { return h.harness; }

  static inline std::string window_;
  static inline HarnessScreen h;
};

TEST_F(UiXHarness, ButtonsRadiosChecksAndFields) {
  h.draw();
  GLBWRT();
  // A click is the release over the button that the press armed.
  click_row(screen(), test::H_OK);
  EXPECT_EQ(h.clicks, std::vector<int>{test::H_OK});
  EXPECT_EQ(screen()(test::H_OK, COL_STATE), ST_OFF);
  EXPECT_EQ(widgets.pressed_row, 0);

  // Press on OK, release elsewhere: no click, the button drawn up again.
  move(450, 2925);
  xdo("mousedown 1");
  pump([](int d, int, int a) { return d == EV_MOUSE && a == 1; });
  EXPECT_EQ(screen()(test::H_OK, COL_STATE), ST_ON);
  move(2000, 100);
  xdo("mouseup 1");
  pump([](int d, int, int a) { return d == EV_MOUSE && a == 0; });
  EXPECT_EQ(screen()(test::H_OK, COL_STATE), ST_OFF);
  EXPECT_EQ(h.clicks.size(), 1u);

  // The right button clicks too.
  click_row(screen(), test::H_OK, 3);
  EXPECT_EQ(h.clicks.size(), 2u);

  // Radio group.
  click_row(screen(), test::H_BETA);
  EXPECT_EQ(screen()(test::H_BETA, COL_STATE), ST_ON);
  EXPECT_EQ(screen()(test::H_ALPHA, COL_STATE), ST_OFF);

  // The dimmed numbers-only field refuses the focus until Limit is on.
  click_row(screen(), test::H_LIMIT_VAL);
  EXPECT_EQ(h.fields.focus, 0);
  click_row(screen(), test::H_LIMIT);
  EXPECT_EQ(screen()(test::H_LIMIT_VAL, COL_STATE), ST_OFF);
  click_row(screen(), test::H_LIMIT_VAL);
  EXPECT_EQ(h.fields.focus, test::H_LIMIT_VAL);
  key("1", '1');
  key("2", '2');
  key("a", 'a');  // refused: numbers only
  key("period", '.');
  key("5", '5');
  EXPECT_EQ(screen().row_text(test::H_LIMIT_VAL), "12.5");
  key("Left", KEY_LEFT);
  key("BackSpace", CHR_BACKSPACE);
  EXPECT_EQ(screen().row_text(test::H_LIMIT_VAL), "125");
  EXPECT_EQ(h.fields.cursor, 2);
  shot("fields");

  // Switching Named off dims its field.
  click_row(screen(), test::H_NAMED);
  EXPECT_EQ(screen()(test::H_NAME, COL_STATE), ST_DIM_OFF);
  key("Return", CHR_RETURN);
  EXPECT_EQ(h.fields.focus, 0);
}

TEST_F(UiXHarness, ScrolledList) {
  ASSERT_GT(h.list.vis, 0);
  ASSERT_LT(h.list.vis, 30);
  const Panel& p = screen();
  int x = (p(test::H_SCROLL, COL_X1) + p(test::H_SCROLL, COL_X2)) / 2;
  // The bottom arrow steps one item.
  click(x, p(test::H_SCROLL, COL_Y2) + 30);
  EXPECT_EQ(h.list.first, 2);
  EXPECT_EQ(h.list.panel(3, COL_ID), 2);
  // The middle button in the trough jumps there.
  int e = p(test::H_SCROLL, COL_X2) - p(test::H_SCROLL, COL_X1);
  int f = (p(test::H_SCROLL, COL_Y1) - p(test::H_SCROLL, COL_Y2)) - 2 * e;
  int y = p(test::H_SCROLL, COL_Y1) - e - f * 3 / 4;
  click(x, y, 2);
  int want = std::clamp(30 * (f * 3 / 4) / f - h.list.vis / 2, 1, 30 - h.list.vis + 1);
  EXPECT_NEAR(h.list.first, want, 1);
  // A click on a list row picks its item.
  const Panel& l = h.list.panel;
  click_row(l, 4);
  EXPECT_EQ(h.picked_item, h.list.first + 1);
  EXPECT_EQ(l(4, COL_STATE), 1);
  shot("list");
}

TEST_F(UiXHarness, CommonBoxesOpenOverTheScreenAndLeaveIt) {
  h.draw();
  std::string before = shot("before");
  click_row(screen(), test::H_ERROR);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  std::string error = shot("error");
  EXPECT_GT(differing_pixels(before, error), 1000);
  // The window loses its contents: the redraw event repaints the screen and
  // then the open box from the stack.
  xdo("windowunmap --sync " + window_ + " windowmap --sync " + window_);
  pump([](int d, int v, int a) { return d == EV_REDRAW && v == -1 && a == XD_REDRAW; });
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_LT(differing_pixels(error, shot("error_redrawn")), 50);
  // Presses on the screen beneath do nothing while the box is open.
  click_row(screen(), test::H_OK);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  key("Return", CHR_RETURN);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(h.last_status, DLG_CONFIRMED);
  std::string after = shot("after_error");
  EXPECT_LT(differing_pixels(before, after), 50);

  click_row(screen(), test::H_QUIT);
  EXPECT_EQ(top_dialog(), DLG_ASK);
  shot("ask");
  click_row(common_dialogs.ask.panel, ASK_CANCEL);
  EXPECT_EQ(h.last_status, DLG_CANCELLED);
  EXPECT_EQ(top_dialog(), 0);

  click_row(screen(), test::H_HELP);
  EXPECT_EQ(top_dialog(), DLG_HELP);
  EXPECT_EQ(screen()(test::H_HELP, COL_STATE), ST_OFF);
  EXPECT_EQ(common_dialogs.help.panel.row_text(HLP_FIELD), "Histogram");
  shot("help");
  // A press on a captioned screen button outside the box asks for its topic.
  click_row(screen(), test::H_QUIT);
  EXPECT_EQ(common_dialogs.help.panel.row_text(HLP_FIELD), "QUIT");
  EXPECT_EQ(common_dialogs.help_list.panel.row_text(3).substr(0, 16), "Sorry, no docume");
  click_row(common_dialogs.help.panel, HLP_DONE);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(h.last_status, DLG_CONFIRMED);

  click_row(screen(), test::H_ABOUT);
  EXPECT_EQ(top_dialog(), DLG_ABOUT);
  click_row(common_dialogs.about.panel, 172);
  EXPECT_EQ(msglin_used(2), "Table");
  EXPECT_EQ(common_dialogs.about.panel(172, COL_COLOUR), 2);
  shot("about");
  click_row(common_dialogs.about.panel, ABT_RETURN);
  EXPECT_EQ(top_dialog(), 0);
  std::string last = shot("after_all");
  EXPECT_LT(differing_pixels(before, last), 50);
}

}  // namespace
}  // namespace dorva
