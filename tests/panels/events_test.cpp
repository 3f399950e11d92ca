// Hit testing, distances and the widget behaviour of panels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "frame/units.hpp"
#include "harness_terminal.hpp"
#include "panels/events.hpp"
#include "panels/panels.hpp"

namespace dorva {
namespace {

using test::TerminalUi;

TEST(UiDistances, SegmentAndPoint) {
  struct Case {
    int x1, y1, x2, y2, px, py, want;
  };
  const Case cases[] = {
      {0, 0, 100, 0, 50, 29, 29},     // perpendicular to the middle
      {0, 0, 100, 0, 150, 0, 50},     // beyond the end: distance to the end
      {0, 0, 100, 0, -30, -40, 50},   // before the start
      {10, 10, 10, 10, 13, 14, 5},    // a segment of no length
      {0, 0, 100, 100, 0, 100, 70},   // 70.7 truncated
  };
  for (const Case& c : cases)
    EXPECT_EQ(SEGDST(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.want) << c.px << "," << c.py;
  EXPECT_EQ(PNTDST(0, 0, 3, 4), 5);
  EXPECT_EQ(PNTDST(0, 0, 1, 1), 1);
}

// A panel of primitives for the hit test; row r carries id r.
Panel hit_panel() {
  Panel p(12, 4);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 15, 0, 3130, 4095, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1});
  p.set_row(3, {PRM_LINE, 0, 3, 0, 0, 0, 100, 100, 1100, 100, 1});
  p.set_row(4, {PRM_BOX, 0, 4, 0, 0, 0, 2000, 2000, 3000, 1000, 1});
  p.set_row(5, {PRM_BUTTON, 0, 5, 0, 0, 15, 2400, 1600, 2600, 1400, 56, 2, 1});  // over row 4
  p.set_row(6, {PRM_CIRCLE, 0, 6, 0, 0, 0, 500, 2500, 200, 0, 1});
  p.set_row(7, {PRM_FILLBOX, 4, 7, 0, 0, 0, 100, 3000, 300, 2800});  // hidden
  p.set_row(8, {PRM_FILLBOX, 0, 0, 0, 0, 0, 3500, 3000, 3900, 2800});  // passive
  p.set_row(9, {PRM_END});
  // Left over behind the end marker: must not be hit.
  p.set_row(10, {PRM_FILLBOX, 0, 10, 0, 0, 0, 3500, 600, 3900, 200});
  return p;
}

TEST(UiHitTest, RowsByType) {
  Panel p = hit_panel();
  struct Case {
    int x, y, row;
    const char* what;
  };
  const Case cases[] = {
      {600, 129, 3, "line at 29"},
      {600, 130, 0, "line at 30"},
      {2500, 1500, 5, "higher row wins over the box beneath"},
      {2100, 1900, 4, "inside the box"},
      {3001, 1500, 0, "right of the box"},
      {650, 2650, 6, "circle: its bounding square"},
      {200, 2900, 0, "hidden row"},
      {3700, 2900, 0, "row without id"},
      {3700, 400, 0, "row behind the end marker"},
  };
  for (const Case& c : cases) {
    int id = -1, row = -1;
    PICPRM(p, id, row, c.x, c.y, EV_MOUSE);
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_EQ(id, c.row) << c.what;
  }
}

TEST(UiHitTest, NonMouseEventsAndTinyPanels) {
  Panel p = hit_panel();
  int id = 9, row = 9;
  PICPRM(p, id, row, 2500, 1500, EV_KEY);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(row, 0);
  PICPRM(p, id, row, 2500, 1500, EV_REDRAW);
  EXPECT_EQ(row, 0);
  Panel two(2, 1);
  two.set_row(1, {PRM_FILLBOX, 0, 1, 0, 0, 0, 0, 3130, 4095, 0});
  two.set_row(2, {PRM_FILLBOX, 0, 2, 0, 0, 0, 0, 3130, 4095, 0});
  PICPRM(two, id, row, 100, 100, EV_MOUSE);
  EXPECT_EQ(row, 0);
}

TEST(UiHitTest, PageModeEdgesAndOutlines) {
  Panel p = hit_panel();
  p(1, COL_STATE) = MODE_PAGE;
  p(5, COL_STATE) = ST_HIDDEN;  // uncover the box
  struct Case {
    int x, y, row;
  };
  const Case cases[] = {
      {2500, 1200, 0},   // middle of the box misses
      {1995, 1500, 4},   // 5 outside the left edge
      {1994, 1500, 0},   // 6 outside
      {2500, 2005, 4},   // 5 above the top edge
      {500, 2500, 0},    // centre of the circle misses
      {705, 2500, 6},    // on the outline (+5)
      {3700, 2900, 8},   // rows without ids are pickable in page mode
  };
  for (const Case& c : cases) {
    int id = 0, row = 0;
    PICPRM(p, id, row, c.x, c.y, EV_MOUSE);
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
}

TEST(UiHitTest, RotatedBars) {
  // A bar at angle 0: base centre (1000, 1000), length 400, base width 200:
  // corners (900, 1000), (1100, 1000), (1100, 1400), (900, 1400).
  Panel p(5, 1);
  p.set_row(3, {PRM_ROTBAR, 0, 3, 0, 0, 0, 1000, 1000, 0, 400, 200, 50, 0});
  struct Case {
    int fill, x, y, hit;
  };
  const Case cases[] = {
      {0, 1109, 1200, 1},  // outlined: 9 from the right edge
      {0, 1110, 1200, 0},  // 10
      {0, 1000, 1200, 0},  // inside an outlined bar is no hit
      {1, 1000, 1200, 1},  // inside a filled bar
      {1, 1200, 1200, 0},  // beside it
      {1, 1000, 1500, 0},  // above it
  };
  for (const Case& c : cases) {
    p(3, COL_INDEX) = c.fill;
    int id = 0, row = 0;
    HITROT(p, 3, id, row, c.x, c.y);
    EXPECT_EQ(row != 0, c.hit != 0) << c.fill << " " << c.x << "," << c.y;
  }
}

// A small dialog: two push buttons, a radio group with a dependent field, a
// check button with a dependent field, a dimmed check button.
Panel widget_panel() {
  Panel p(14, 8);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 15, 0, 3130, 4095, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1});
  p.set_row(3, {PRM_BUTTON, 0, 3, 0, 0, 15, 100, 300, 400, 200, 56, 2, 1});
  p.set_row(4, {PRM_BUTTON, 0, 4, 0, 0, 15, 500, 300, 800, 200, 56, 6, 2});
  p.set_row(5, {PRM_RADIO, 1, 5, 7, 0, 15, 100, 700, 600, 620, 56, 3, 3});
  p.set_row(6, {PRM_RADIO, 0, 6, 7, 0, 15, 100, 600, 600, 520, 56, 3, 4});
  p.set_row(7, {PRM_FIELD, 3, 7, 0, 6, 1, 700, 600, 1500, 520, 56, 0, 5});  // follows 6
  p.set_row(8, {PRM_CHECK, 1, 8, 0, 0, 15, 100, 1000, 600, 920, 56, 3, 6});
  p.set_row(9, {PRM_FIELD, 0, 9, 0, 8, 1, 700, 1000, 1500, 920, 56, 0, 7});  // follows 8
  p.set_row(10, {PRM_CHECK, 3, 10, 0, 0, 15, 100, 1200, 600, 1120, 56, 3, 8});
  p.set_text(1, "OK");
  p.set_text(2, "CANCEL");
  return p;
}

struct Mouse {
  Panel& p;
  int focus = 0, cursor = 0, maxlen = 80, numonly = 0;
  // Returns the id left in the event; AUX in `aux`.
  int event(int x, int y, int press, int& aux) {
    int id = 0, row = 0;
    aux = press;
    PICPRM(p, id, row, x, y, EV_MOUSE);
    PRCEVT(p, x, y, id, row, EV_MOUSE, BTN_LEFT, aux, focus, cursor, maxlen, numonly);
    return id;
  }
};

class UiWidgets : public TerminalUi {};

TEST_F(UiWidgets, PushButtonCycleOnTheWindow) {
  GLSTAT.X = 1;  // window behaviour; drawing still goes to the terminal stream
  Panel p = widget_panel();
  Mouse m{p};
  int aux = 0;
  // Press arms and is swallowed; the release over it is the click.
  EXPECT_EQ(m.event(250, 250, 1, aux), 0);
  EXPECT_EQ(p(3, COL_STATE), ST_ON);
  EXPECT_EQ(widgets.pressed_row, 3);
  EXPECT_EQ(m.event(260, 240, 0, aux), 3);
  EXPECT_EQ(aux, 1);
  EXPECT_EQ(p(3, COL_STATE), ST_OFF);
  EXPECT_EQ(widgets.pressed_row, 0);
  // Press, then release elsewhere: drawn up again, a plain release.
  EXPECT_EQ(m.event(250, 250, 1, aux), 0);
  int id = m.event(650, 250, 0, aux);
  EXPECT_EQ(aux, 0);
  EXPECT_NE(id, 3);
  EXPECT_EQ(p(3, COL_STATE), ST_OFF);
  EXPECT_EQ(widgets.pressed_row, 0);
  // A release over a button while nothing is armed is withdrawn.
  EXPECT_EQ(m.event(650, 250, 0, aux), 0);
  // Repeated presses on a button held down are each acted on.
  EXPECT_EQ(m.event(250, 250, 1, aux), 0);
  p(3, COL_STATE) = ST_ON;
  widgets.pressed_row = 3;
  EXPECT_EQ(m.event(250, 250, 1, aux), 3);
  EXPECT_EQ(aux, 1);
  EXPECT_EQ(bells(), 0);
}

TEST_F(UiWidgets, PushButtonActsOnThePressOnATerminal) {
  Panel p = widget_panel();
  Mouse m{p};
  m.focus = 9;
  p(9, COL_STATE) = ST_ON;
  int aux = 0;
  EXPECT_EQ(m.event(250, 250, 1, aux), 3);
  EXPECT_EQ(aux, 1);
  EXPECT_EQ(p(3, COL_STATE), ST_OFF);
  EXPECT_EQ(widgets.pressed_row, 0);
  // The press took the focus away from the field.
  EXPECT_EQ(m.focus, 0);
  EXPECT_EQ(p(9, COL_STATE), ST_OFF);
}

TEST_F(UiWidgets, RadioGroupAndItsDependentField) {
  Panel p = widget_panel();
  Mouse m{p};
  int aux = 0;
  // The selected member returns id 0 and changes nothing.
  EXPECT_EQ(m.event(300, 660, 1, aux), 0);
  EXPECT_EQ(p(5, COL_STATE), ST_ON);
  // Switching to the other member: the field that follows it is enabled.
  EXPECT_EQ(m.event(300, 560, 1, aux), 6);
  EXPECT_EQ(p(5, COL_STATE), ST_OFF);
  EXPECT_EQ(p(6, COL_STATE), ST_ON);
  EXPECT_EQ(p(7, COL_STATE), ST_OFF);
  // And back: the field is dimmed again.
  EXPECT_EQ(m.event(300, 660, 1, aux), 5);
  EXPECT_EQ(p(7, COL_STATE), ST_DIM_OFF);
  // Releases change nothing.
  EXPECT_EQ(m.event(300, 560, 0, aux), 6);
  EXPECT_EQ(p(6, COL_STATE), ST_OFF);
}

TEST_F(UiWidgets, CheckButtonDimsItsFocusedField) {
  Panel p = widget_panel();
  Mouse m{p};
  int aux = 0;
  // Focus the dependent field by clicking it.
  EXPECT_EQ(m.event(900, 960, 1, aux), 9);
  EXPECT_EQ(m.focus, 9);
  EXPECT_EQ(p(9, COL_STATE), ST_ON);
  // Switching its master off dims it (state 3) and clears the focus.
  EXPECT_EQ(m.event(300, 960, 1, aux), 8);
  EXPECT_EQ(p(8, COL_STATE), ST_OFF);
  EXPECT_EQ(p(9, COL_STATE), ST_DIM_OFF);
  EXPECT_EQ(m.focus, 0);
  // A press on the dimmed field rings and is withdrawn.
  EXPECT_EQ(m.event(900, 960, 1, aux), 0);
  EXPECT_EQ(bells(), 1);
  // On again: the field is enabled.
  EXPECT_EQ(m.event(300, 960, 1, aux), 8);
  EXPECT_EQ(p(9, COL_STATE), ST_OFF);
}

TEST_F(UiWidgets, DimmedRowsRingOnPressOnly) {
  Panel p = widget_panel();
  Mouse m{p};
  int aux = 0;
  EXPECT_EQ(m.event(300, 1160, 1, aux), 0);
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(m.event(300, 1160, 0, aux), 0);
  EXPECT_EQ(bells(), 0);
  EXPECT_EQ(p(10, COL_STATE), ST_DIM_OFF);
}

TEST_F(UiWidgets, GroupedButtonsAndBevelledBoxes) {
  GLSTAT.X = 1;
  Panel p(10, 1);
  p.set_row(1, {PRM_FILLBOX});
  p.set_row(2, {PRM_BOX});
  p.set_row(3, {PRM_BUTTON, 1, 3, 5, 0, 15, 0, 100, 100, 0});    // grouped push buttons
  p.set_row(4, {PRM_BUTTON, 0, 4, 5, 0, 15, 200, 100, 300, 0});
  p.set_row(5, {PRM_BEVBOX, 0, 5, 6, 0, 15, 400, 100, 500, 0});  // grouped bevelled boxes
  p.set_row(6, {PRM_BEVBOX, 1, 6, 6, 0, 15, 600, 100, 700, 0});
  p.set_row(7, {PRM_BEVBOX, 0, 7, 0, 0, 15, 800, 100, 900, 0});  // a lone one toggles
  p.set_row(8, {PRM_FIELD, 3, 8, 0, 4, 1, 0, 300, 900, 200, 56});  // follows button 4
  Mouse m{p};
  struct Case {
    int x, press, id;
    std::array<int, 6> states;  // rows 3..8 afterwards
  };
  const Case cases[] = {
      {50, 1, 0, {1, 0, 0, 1, 0, 3}},    // the button already on: withdrawn
      {250, 0, 4, {1, 0, 0, 1, 0, 3}},   // release on an off member: nothing
      {250, 1, 4, {0, 1, 0, 1, 0, 0}},   // press: the group switches, the field follows
      {50, 0, 3, {0, 1, 0, 1, 0, 0}},
      {450, 1, 5, {0, 1, 1, 0, 0, 0}},
      {450, 1, 5, {0, 1, 1, 0, 0, 0}},   // already on: nothing
      {850, 1, 7, {0, 1, 1, 0, 1, 0}},
      {850, 0, 7, {0, 1, 1, 0, 1, 0}},   // press only
      {850, 1, 7, {0, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    int aux = 0;
    EXPECT_EQ(m.event(c.x, 50, c.press, aux), c.id) << c.x << " " << c.press;
    for (int r = 3; r <= 8; ++r)
      EXPECT_EQ(p(r, COL_STATE), c.states[static_cast<std::size_t>(r - 3)])
          << "row " << r << " after " << c.x << " " << c.press;
  }
  EXPECT_EQ(widgets.pressed_row, 0);
}

TEST_F(UiWidgets, PropagationFollowsChainsAndEndsOnCycles) {
  Panel p(8, 1);
  p.set_row(1, {PRM_FILLBOX});
  p.set_row(2, {PRM_BOX});
  p.set_row(3, {PRM_CHECK, 0, 3, 0, 5});   // 3 follows 5: a cycle 3 -> 4 -> 5 -> 3
  p.set_row(4, {PRM_CHECK, 1, 4, 0, 3});
  p.set_row(5, {PRM_CHECK, 0, 5, 0, 4});
  p.set_row(6, {PRM_FIELD, 0, 6, 0, 5, 1, 0, 100, 100, 0, 56});
  int focus = 6;
  RENLNK(p, 3, focus);  // must return
  EXPECT_EQ(p(4, COL_STATE), ST_DIM_ON);
  EXPECT_EQ(p(5, COL_STATE), ST_DIM_OFF);
  EXPECT_EQ(p(6, COL_STATE), ST_DIM_OFF);
  EXPECT_EQ(focus, 0);
}

TEST(UiShapeEditing, HandlesResizeAndChecks) {
  Panel p(5, 1);
  p.set_row(3, {PRM_BOX, 0, 3, 0, 0, 0, 100, 500, 300, 100, 1});
  int h = 0;
  HNDHIT(p, 205, 505, 3, h);
  EXPECT_EQ(h, 2);
  HNDHIT(p, 200, 300, 3, h);
  EXPECT_EQ(h, 0);
  // Dragging the top-left corner past the bottom-right normalises the box.
  RSZSHP(p, 400, 50, 3, 1);
  EXPECT_EQ(p(3, COL_X1), 300);
  EXPECT_EQ(p(3, COL_Y1), 100);
  EXPECT_EQ(p(3, COL_X2), 400);
  EXPECT_EQ(p(3, COL_Y2), 50);
  // A box of no width is refused and nothing is stored.
  RSZSHP(p, 300, 80, 3, 4);
  EXPECT_EQ(p(3, COL_X2), 400);
  int bad = 0;
  CHKSHP(PRM_POINT, 0, 0, 1, 1, bad);
  EXPECT_EQ(bad, 1);
  float u = 0, v = 0;
  NRMPOS(300, 75, 200, 100, 400, 50, u, v);
  EXPECT_FLOAT_EQ(u, 0.0f);
  EXPECT_FLOAT_EQ(v, 0.0f);
}

// The driver's codes as events: keys, cursor keys, buttons at the pointer,
// redraws; ignored codes give the empty event silently, unknown ones with
// two lines on standard output.
TEST(UiEventCodes, DriverCodesBecomeEvents) {
  int px = 0, py = 0;
  PTRPOS(px, py);
  struct Case {
    int code, value;
    int x, y, dev, val, aux;
    const char* said;  // what reaches standard output
  };
  const std::string unknown_head = " FATAL ERROR in GETEVT: unknown event on system queue.\n";
  const Case cases[] = {
      {513, 'a', 0, 0, 1, 1, 'a', ""},
      {513, 8, 0, 0, 1, 1, 8, ""},                     // BackSpace and Delete
      {513, -200, 0, 0, 1, 1, -200, ""},               // a key symbol, sign-extended
      {62, 1, 0, 0, 1, 2, 62, ""},
      {73, 1, 0, 0, 1, 2, 73, ""},
      {74, 1, 0, 0, 1, 2, 74, ""},
      {80, 1, 0, 0, 1, 2, 80, ""},
      {81, 1, 0, 0, 1, 2, 81, ""},
      {101, 1, px, py, 2, 101, 1, ""},
      {102, 0, px, py, 2, 102, 0, ""},
      {103, 1, px, py, 2, 103, 1, ""},
      {103, 0, px, py, 2, 103, 0, ""},
      {528, 1, 0, 0, 3, -1, 528, ""},
      {540, 1, 0, 0, 3, -1, 540, ""},
      {534, 1, 0, 0, 0, 0, 0, ""},
      {539, 7, 0, 0, 0, 0, 0, ""},
      {541, 0, 0, 0, 0, 0, 0, ""},
      {103, 2, 0, 0, 0, 0, 0, "DEV is :    103 and VALUE is :      2\n"},
      {999, -5, 0, 0, 0, 0, 0, "DEV is :    999 and VALUE is :     -5\n"},
      {1, 1, 0, 0, 0, 0, 0, "DEV is :      1 and VALUE is :      1\n"},
  };
  for (const Case& c : cases) {
    int x = 9, y = 9, dev = 9, val = 9, aux = 9;
    ::testing::internal::CaptureStdout();
    translate_device_code(c.code, static_cast<std::int16_t>(c.value), x, y, dev, val, aux);
    unit_flush(6);
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, *c.said ? unknown_head + c.said : std::string()) << c.code;
    EXPECT_EQ((std::array<int, 5>{x, y, dev, val, aux}),
              (std::array<int, 5>{c.x, c.y, c.dev, c.val, c.aux}))
        << "code " << c.code << " value " << c.value;
  }
}

TEST(UiEventCodesDeathTest, QuitCodeStopsWithoutAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int x = 0, y = 0, dev = 0, val = 0, aux = 0;
  EXPECT_EXIT(translate_device_code(542, 0, x, y, dev, val, aux), ::testing::ExitedWithCode(0),
              "^$");
}

}  // namespace
}  // namespace dorva
