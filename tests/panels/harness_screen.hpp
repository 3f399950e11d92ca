// A small screen for driving the panel toolkit as a user would: push
// buttons, a radio group, check buttons with dependent fields (one of them
// numbers only), a scrolled list, and buttons that open the ERROR,
// confirmation, HELP and ABOUT boxes. It runs the screen protocol of the
// toolkit: redraws repaint the screen and every open dialog from the bottom
// of the stack, other events go to the dialog on top, or else to the screen.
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

class HarnessScreen {
 public:
  Panel panel = harness_panel();
  ListState list;
  int focus = 0, cursor = 0, maxlen = PNLTXL, numonly = 0;
  // What the screen saw: clicks acted on, the last dialog status, the list
  // item last picked.
  std::vector<int> clicks;
  int last_status = -1;
  int picked_item = 0;
  int dialog_calls = 0;

  HarnessScreen() {
    list.panel = Panel(LSTROW, LSTROW, 30);
    list.panel.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 1});
    list.panel.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    CPYFRM(list.panel, panel, H_LIST);
    for (int i = 1; i <= 30; ++i)
      list.lines.push_back((i < 10 ? "Item 0" : "Item ") + std::to_string(i));
    list.nlines = 30;
    list.marks.assign(30, 0);
    dialogs.SCRSTK.count = 0;
    dialogs.DLGCEN = {2047, 1565};
    fill();
  }

  void fill() {
    FILLST(list.panel, list.vis, list.lines, list.nlines, list.first, 56, 4, list.marks);
    int unchanged = 1;
    SCRTHM(panel, H_SCROLL, list.vis, list.nlines, list.first, unchanged);
  }

  void draw() {
    RENALL(panel);
    RENALL(list.panel);
    if (focus != 0) DRWCUR(panel, focus, cursor, FLD_CURSOR_COLOUR);
  }

  static void call_dialog(int id, int& x, int& y, int& dev, int& value, int& aux, int& status) {
    switch (id) {
      case DLG_ERROR: ERRBOX(x, y, dev, value, aux, status); break;
      case DLG_ASK: ASKBOX(x, y, dev, value, aux, status); break;
      case DLG_ABOUT: ABTSCR(x, y, dev, value, aux, status); break;
      case DLG_HELP: HLPDLG(x, y, dev, value, aux, status); break;
      default: status = DLG_OPEN; break;
    }
  }

  // One event from GETEVT.
  void handle(int x, int y, int dev, int value, int aux) {
    int status = DLG_OPEN;
    if (dev == EV_NONE) return;
    if (dev == EV_REDRAW) {
      draw();
      for (int k = 1; k <= dialogs.SCRSTK.count; ++k) {
        int d = dev, v = value, a = aux;
        call_dialog(dialogs.SCRSTK.ids[static_cast<std::size_t>(k - 1)], x, y, d, v, a, status);
      }
      GLBWRT();
      return;
    }
    if (int top = top_dialog(); top != 0) {
      if (top == DLG_HELP) help_topic_from_screen(panel, x, y, dev, aux);
      call_dialog(top, x, y, dev, value, aux, status);
      ++dialog_calls;
      last_status = status;
      // A closing dialog leaves a redraw in the event.
      if (status != DLG_OPEN) handle(x, y, dev, value, aux);
      return;
    }
    int id = 0, row = 0;
    sync_field_mode();
    PICPRM(panel, id, row, x, y, dev);
    PRCEVT(panel, x, y, id, row, dev, value, aux, focus, cursor, maxlen, numonly);
    if (dev == EV_MOUSE && aux == 1) {
      if (id == 0) {
        // The list rows are hit by item number.
        int item = 0, lrow = 0;
        PICPRM(list.panel, item, lrow, x, y, dev);
        if (item != 0) {
          picked_item = item;
          list.marks[static_cast<std::size_t>(item - 1)] ^= 1;
          fill();
          RENALL(list.panel);
        }
        return;
      }
      clicks.push_back(id);
      act(id, x, y, dev, value, aux);
    }
    GLBWRT();
  }

  // The field that a check button enables is numbers only.
  void sync_field_mode() { numonly = (focus == H_LIMIT_VAL) ? 1 : 0; }

 private:
  void act(int id, int& x, int& y, int& dev, int& value, int& aux) {
    int status = DLG_OPEN;
    sync_field_mode();
    switch (id) {
      case H_ERROR:
        set_msglin(2, "Limit : Not a number");
        ERRBOX(x, y, dev, value, aux, status);
        break;
      case H_QUIT:
        set_msglin(1, "QUIT FROM DORVA");
        set_msglin(2, "Are you sure?");
        ASKBOX(x, y, dev, value, aux, status);
        break;
      case H_HELP:
        set_msglin(1, "SPREADSHEET");
        set_msglin(2, "Histogram");
        HLPDLG(x, y, dev, value, aux, status);
        break;
      case H_ABOUT:
        ABTSCR(x, y, dev, value, aux, status);
        break;
      case H_SCROLL: {
        int unchanged = 1;
        SCRCLK(x, y, panel, value, H_SCROLL, list.vis, list.nlines, list.first, unchanged);
        if (!unchanged) {
          fill();
          RENONE(panel, H_SCROLL);
          RENALL(list.panel);
        }
        break;
      }
      default:
        break;
    }
  }
};

}  // namespace dorva::test
