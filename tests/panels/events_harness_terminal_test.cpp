// The harness screen on a Tektronix terminal, driven by scripted cursor
// reports: every report is a left-button press, push buttons act on the
// press, and the common boxes open and close as on the window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "harness_screen.hpp"
#include "harness_terminal.hpp"

namespace dorva {
namespace {

using test::HarnessScreen;
using test::TerminalUi;

constexpr int GIN_UNIT = 62;

// A cursor report with a blank key: the address of (x, y) in four
// characters, each coordinate as two 5-bit halves of x / 4.
std::string report(int x, int y) {
  auto half = [](int v, std::string& out) {
    v /= 4;
    out += static_cast<char>(64 + v / 32);
    out += static_cast<char>(64 + v % 32);
  };
  std::string s = " ";
  half(x, s);
  half(y, s);
  return s;
}

struct Point {
  int x, y;
};

Point centre(const Panel& p, int row) {
  return {(p(row, COL_X1) + p(row, COL_X2)) / 2, (p(row, COL_Y1) + p(row, COL_Y2)) / 2};
}

class UiTerminalHarness : public TerminalUi {
 protected:
  void SetUp() override {
    TerminalUi::SetUp();
    OpenSpec s;
    s.file = std::string(DORVA_TEST_DATA) + "/panels/dorva.hlp";
    s.status = "OLD";
    ASSERT_EQ(unit_open(HLPUNT, s), 0);
    script_ = std::string(DORVA_BINARY_DIR) + "/panels_ui_gin_" + std::to_string(getpid()) + ".txt";
  }
  void TearDown() override {
    unit_close(HLPUNT);
    unit_close(GIN_UNIT, true);
    TerminalUi::TearDown();
  }
  // Writes the reports and makes them the terminal's input.
  void script(const std::vector<Point>& points) {
    {
      std::ofstream out(script_);
      for (const Point& p : points) out << report(p.x, p.y) << "\n";
    }
    OpenSpec s;
    s.file = script_;
    s.status = "OLD";
    ASSERT_EQ(unit_open(GIN_UNIT, s), 0);
    GLSTAT.LIN = GIN_UNIT;
  }
  // One event through GETEVT into the screen.
  void step() {
    int x = 0, y = 0, dev = 0, value = 0, aux = 0;
    GETEVT(x, y, dev, value, aux);
    ASSERT_EQ(dev, EV_MOUSE);
    ASSERT_EQ(value, BTN_LEFT);
    ASSERT_EQ(aux, 1);
    last_ = {x, y};
    h.handle(x, y, dev, value, aux);
  }

  std::string script_;
  Point last_{0, 0};
  HarnessScreen h;
};

TEST_F(UiTerminalHarness, EveryReportIsAPressAndButtonsActOnIt) {
  const Panel& s = h.harness;
  // Where the common boxes put their buttons once centred on (2047, 1565).
  Panel err = error_box_panel(), ask = ask_box_panel(), help = help_box_panel();
  CTRPNL(err, 2047, 1565, ERR_FRAME);
  CTRPNL(ask, 2047, 1565, ASK_FRAME);
  CTRPNL(help, 2047, 1565, HLP_FRAME);
  std::vector<Point> pts{
      centre(s, test::H_OK),
      centre(s, test::H_BETA),
      centre(s, test::H_LIMIT),
      centre(s, test::H_LIMIT_VAL),
      centre(s, test::H_ERROR),
      centre(s, test::H_OK),  // beneath the ERROR box: the box takes it
      centre(err, ERR_OK),
      centre(s, test::H_QUIT),
      centre(ask, ASK_OK),
      centre(s, test::H_HELP),
      centre(help, HLP_DONE),
      {3770, 1215},  // the scroll bar's bottom arrow
  };
  script(pts);

  step();
  EXPECT_EQ(last_.x, pts[0].x / 4 * 4);
  EXPECT_EQ(last_.y, pts[0].y / 4 * 4);
  EXPECT_EQ(h.clicks, std::vector<int>{test::H_OK});
  EXPECT_EQ(s(test::H_OK, COL_STATE), ST_OFF);
  EXPECT_EQ(widgets.pressed_row, 0);

  step();
  EXPECT_EQ(s(test::H_BETA, COL_STATE), ST_ON);
  EXPECT_EQ(s(test::H_ALPHA, COL_STATE), ST_OFF);
  step();
  EXPECT_EQ(s(test::H_LIMIT, COL_STATE), ST_ON);
  EXPECT_EQ(s(test::H_LIMIT_VAL, COL_STATE), ST_OFF);
  step();
  EXPECT_EQ(h.fields.focus, test::H_LIMIT_VAL);

  step();  // ERROR
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(h.fields.focus, 0);  // the push button took the focus away
  EXPECT_EQ(bells(), 1);
  std::size_t acted = h.clicks.size();
  step();
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(h.clicks.size(), acted);
  step();
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(h.last_status, DLG_CONFIRMED);

  step();  // QUIT
  EXPECT_EQ(top_dialog(), DLG_ASK);
  EXPECT_EQ(common_dialogs.ask.panel.row_text(ASK_TITLE), "QUIT FROM DORVA");
  step();
  EXPECT_EQ(h.last_status, DLG_CONFIRMED);
  EXPECT_EQ(top_dialog(), 0);

  step();  // HELP
  EXPECT_EQ(top_dialog(), DLG_HELP);
  EXPECT_GE(common_dialogs.help_list.nlines, 2);
  step();
  EXPECT_EQ(top_dialog(), 0);

  int first = h.list.first;
  step();
  EXPECT_EQ(h.list.first, first + 1);
}

}  // namespace
}  // namespace dorva
