// The PLOT screen fed events without a window: the plot fixture's table,
// the graphics library on a Tektronix 4100 whose command stream goes to a
// file, and helpers that click the screen's buttons and the dialogs' rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "plots/plot_dialogs.hpp"
#include "plots/plot_screen.hpp"
#include "tests/plots/plot_fixture.hpp"
#include "tests/support/tek_terminal.hpp"

namespace dorva::test {

class PlotScreenTest : public PlotTest {
 protected:
  static constexpr int TEK = 61;
  test_support::TekTerminal terminal;
  // The file that receives the terminal's command stream.
  const std::string& tek_path() const { return terminal.path; }
  void SetUp() override {
    PlotTest::SetUp();
    ASSERT_TRUE(terminal.start(TEK, "plots_ui_tek"));
    plot_screen.reset();
    reset_plot_dialogs();
    reset_picture(PICTAB);
  }
  void TearDown() override {
    plot_screen.reset();
    reset_plot_dialogs();
    terminal.stop();
    PlotTest::TearDown();
  }

  // The PLOT screen entered on plot mode MODE of the in-test positions.
  void open(int mode, std::initializer_list<int> positions) {
    select(positions);
    int refused = 0;
    PLTMOD = mode;
    PLTOPT.AUTOLM = 1;
    PLTPRP(mode, parsel, npsel, refused);
    ASSERT_EQ(refused, 0);
    plot_screen_enter(plot_screen, call);
    work();
  }
  void work() {
    Event e;
    plot_screen.do_work(e);
  }
  // One event through the screen, then the work it left.
  void feed(Event e) {
    screen_event(plot_screen, e);
    work();
  }
  // A press (on the terminal, the click) at device point (X, Y).
  void press_at(int x, int y) { feed({x, y, EV_MOUSE, BTN_LEFT, 1}); }
  static int cx(const Panel& p, int row) { return (p(row, COL_X1) + p(row, COL_X2)) / 2; }
  static int cy(const Panel& p, int row) { return (p(row, COL_Y1) + p(row, COL_Y2)) / 2; }
  // A click on button ID of the PLOT panel.
  void click(int id) { press_at(cx(plot_screen.plot_panel, id), cy(plot_screen.plot_panel, id)); }
  // A click on row ROW of the open dialog DLG.
  void click_dialog(int dlg, int row) {
    const Panel& p = plot_dialog_panel(dlg);
    press_at(cx(p, row), cy(p, row));
  }
  // The text of field ROW of dialog DLG, as if typed.
  void fill(int dlg, int row, std::string_view text) {
    set_row_text(plot_dialog_panel(dlg), row, text);
  }
  int state(int dlg, int row) { return plot_dialog_panel(dlg)(row, COL_STATE); }
  std::string field(int dlg, int row) {
    return std::string(used_part(plot_dialog_panel(dlg).row_text(row)));
  }
  void press_return() { feed({0, 0, EV_KEY, KEY_CHAR, CHR_RETURN}); }
  std::string message2() const { return std::string(msglin_used(2)); }
  std::string message_line() const {
    return std::string(used_part(plot_screen.plot_panel.row_text(PL_MESSAGE)));
  }
  // Closes an ERROR box on top.
  void dismiss_error() {
    ASSERT_EQ(top_dialog(), DLG_ERROR);
    press_return();
  }
  // Selected rows of the shown test, in row order.
  std::vector<int> selected_rows() const {
    std::vector<int> r;
    for (int i = 1; i <= store.NROWS; ++i)
      if (store.SELENT[std::size_t(i)] != 0) r.push_back(i);
    return r;
  }
  // The data objects of the picture (hit id 1), in picture order.
  std::vector<int> data_rows() const {
    std::vector<int> r;
    for (int i = 3; i <= PICTAB.used_rows(); ++i)
      if (PICTAB(i, COL_ID) == 1) r.push_back(i);
    return r;
  }

  int IPROC = 2, IRETPR = 1, PLTMOD = 1, NVWREF = 0;
  RefList VWRREF{};
  RowList VWRROW{};
  PlotCall call{IPROC, IRETPR, PLTMOD, PICTAB, VWRREF, VWRROW, NVWREF, style};
};

}  // namespace dorva::test
