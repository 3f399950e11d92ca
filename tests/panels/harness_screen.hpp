// A small screen for driving the panel toolkit as a user would: push
// buttons, a radio group, check buttons with dependent fields (one of them
// numbers only), a scrolled list, and buttons that open the ERROR,
// confirmation, HELP and ABOUT boxes. It runs on the screen kit like every
// screen of the program.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/fields.hpp"
#include "panels/geometry.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"
#include "panels/screen.hpp"

namespace dorva::test {

// Rows (= ids) of the harness screen.
enum HarnessRow {
  H_OK = 3,
  H_ERROR = 4,
  H_QUIT = 5,
  H_HELP = 6,
  H_ALPHA = 7,
  H_BETA = 8,
  H_LIMIT = 9,       // check button
  H_LIMIT_VAL = 10,  // numbers-only field, follows H_LIMIT
  H_NAMED = 11,      // check button
  H_NAME = 12,       // text field, follows H_NAMED
  H_LIST = 13,       // list area
  H_SCROLL = 14,
  H_ABOUT = 15,
};

inline Panel harness_panel() {
  Panel p(18, 12);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 15, 0, 3130, 4095, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1});
  p.set_row(3, {PRM_BUTTON, 0, 3, 0, 0, 15, 200, 3000, 700, 2850, 56, 2, 1});
  p.set_row(4, {PRM_BUTTON, 0, 4, 0, 0, 15, 800, 3000, 1300, 2850, 56, 5, 2});
  p.set_row(5, {PRM_BUTTON, 0, 5, 0, 0, 15, 1400, 3000, 1900, 2850, 56, 4, 3});
  p.set_row(6, {PRM_BUTTON, 0, 6, 0, 0, 15, 2000, 3000, 2500, 2850, 56, 4, 4});
  p.set_row(7, {PRM_RADIO, 1, 7, 20, 0, 15, 200, 2600, 900, 2500, 56, 5, 5});
  p.set_row(8, {PRM_RADIO, 0, 8, 20, 0, 15, 200, 2400, 900, 2300, 56, 4, 6});
  p.set_row(9, {PRM_CHECK, 0, 9, 0, 0, 15, 200, 2100, 900, 2000, 56, 5, 7});
  p.set_row(10, {PRM_FIELD, 3, 10, 0, 9, 1, 1000, 2110, 1800, 1990, 56, 0, 8});
  p.set_row(11, {PRM_CHECK, 1, 11, 0, 0, 15, 200, 1900, 900, 1800, 56, 5, 9});
  p.set_row(12, {PRM_FIELD, 0, 12, 0, 11, 1, 1000, 1910, 2200, 1790, 56, 3, 10});
  p.set_row(13, {PRM_FILLBOX, 0, 0, 0, 0, 1, 2400, 2600, 3700, 1200});
  p.set_row(14, {PRM_SCROLL, 0, 14, 0, 0, 15, 3720, 2600, 3820, 1200, 0, -1, 0});
  p.set_row(15, {PRM_BUTTON, 0, 15, 0, 0, 15, 2600, 3000, 3100, 2850, 56, 5, 11});
  for (auto [i, t] : std::array<std::pair<int, std::string_view>, 10>{{{1, "OK"},
                                                                     {2, "ERROR"},
                                                                     {3, "QUIT"},
                                                                     {4, "HELP"},
                                                                     {5, "Alpha"},
                                                                     {6, "Beta"},
                                                                     {7, "Limit"},
                                                                     {9, "Named"},
                                                                     {10, "abc"},
                                                                     {11, "ABOUT"}}})
    p.set_text(i, t);
  return p;
}

class HarnessScreen;
void harness_error(HarnessScreen&, Event& e);
void harness_quit(HarnessScreen&, Event& e);
void harness_help(HarnessScreen&, Event& e);
void harness_about(HarnessScreen& h, Event& e);
void harness_scroll(HarnessScreen& h, Event& e);

// The harness on the screen kit: its panel, its list beside it and a command
// table of the buttons that open the common boxes and scroll the list.
class HarnessScreen : public Screen {
 public:
  Panel harness = harness_panel();
  ListState list;
  // What the screen saw: clicks acted on, the list item last picked, QUIT
  // confirmations.
  std::vector<int> clicks;
  int picked_item = 0;
  int quits = 0;

  HarnessScreen() {
    panel = &harness;
    list.panel = Panel(LSTROW, LSTROW, 30);
    list.panel.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 1});
    list.panel.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    CPYFRM(list.panel, harness, H_LIST);
    for (int i = 1; i <= 30; ++i)
      list.lines.push_back((i < 10 ? "Item 0" : "Item ") + std::to_string(i));
    list.nlines = 30;
    list.marks.assign(30, 0);
    dialogs.SCRSTK.count = 0;
    dialogs.DLGCEN = {2047, 1565};
    fill();
  }
  HarnessScreen(const HarnessScreen&) = delete;
  HarnessScreen& operator=(const HarnessScreen&) = delete;

  void fill() {
    FILLST(list.panel, list.vis, list.lines, list.nlines, list.first, 56, 4, list.marks);
    int unchanged = 1;
    SCRTHM(harness, H_SCROLL, list.vis, list.nlines, list.first, unchanged);
  }

  void draw() override {
    RENALL(harness);
    RENALL(list.panel);
    if (fields.focus != 0) DRWCUR(harness, fields.focus, fields.cursor, FLD_CURSOR_COLOUR);
  }

  // One event from GETEVT.
  void handle(int x, int y, int dev, int value, int aux) {
    Event e{x, y, dev, value, aux};
    screen_event(*this, e);
  }

  // The field that a check button enables is numbers only; a press beside
  // every hit id may pick a list row, by item number.
  bool before_hit(Event& e) override {
    sync_field_mode();
    if (e.dev != EV_MOUSE || e.aux != 1) return false;
    int id = 0, row = 0;
    PICPRM(harness, id, row, e.x, e.y, e.dev);
    if (id != 0) return false;
    // Nothing of the panel is hit: the widgets only disarm a pressed button.
    PRCEVT(harness, e.x, e.y, id, row, e.dev, e.value, e.aux, fields.focus, fields.cursor,
           fields.maxlen, fields.numonly);
    int item = 0, lrow = 0;
    PICPRM(list.panel, item, lrow, e.x, e.y, e.dev);
    if (item == 0) return true;
    picked_item = item;
    list.marks[static_cast<std::size_t>(item - 1)] ^= 1;
    fill();
    RENALL(list.panel);
    return true;
  }

  void command(int id, Event& e) override;
  void quit() override { ++quits; }

  void sync_field_mode() { fields.numonly = (fields.focus == H_LIMIT_VAL) ? 1 : 0; }
};

inline void harness_error(HarnessScreen&, Event& e) { refuse(e, "Limit : Not a number"); }
inline void harness_quit(HarnessScreen&, Event& e) { ask_quit(e); }
inline void harness_help(HarnessScreen&, Event& e) {
  set_msglin(1, "SPREADSHEET");
  set_msglin(2, "Histogram");
  int status = DLG_OPEN;
  HLPDLG(e.x, e.y, e.dev, e.value, e.aux, status);
}
inline void harness_about(HarnessScreen& h, Event& e) { open_about(h, e); }
inline void harness_scroll(HarnessScreen& h, Event& e) {
  int unchanged = 1;
  SCRCLK(e.x, e.y, h.harness, e.value, H_SCROLL, h.list.vis, h.list.nlines, h.list.first,
         unchanged);
  if (!unchanged) {
    h.fill();
    RENONE(h.harness, H_SCROLL);
    RENALL(h.list.panel);
  }
}

inline constexpr Command<HarnessScreen> kHarnessCommands[] = {
    {H_ERROR, nullptr, harness_error}, {H_QUIT, nullptr, harness_quit},
    {H_HELP, nullptr, harness_help},   {H_ABOUT, nullptr, harness_about},
    {H_SCROLL, nullptr, harness_scroll},
};

inline void HarnessScreen::command(int id, Event& e) {
  clicks.push_back(id);
  sync_field_mode();
  dispatch_command(*this, kHarnessCommands, id, e);
}

}  // namespace dorva::test
