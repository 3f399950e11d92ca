// The spreadsheet's commands fed as events, without a window: the screen
// runs on the demo job with the terminal's drawing going to a file, and each
// case selects parameters or rows, clicks a command button and reads the
// ERROR box, the message lines and the table store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "sheet/spreadsheet_screen.hpp"
#include "tables/tables.hpp"
#include "tests/panels/harness_terminal.hpp"
#include "tests/support/support.hpp"
#include "tests/support/table_job.hpp"

namespace dorva {
namespace {

const std::string kDemo = std::string(DORVA_TEST_DATA) + "/sheet/demo/demo";

class SheetCommands : public test::TerminalUi {
 protected:
  void SetUp() override {
    TerminalUi::SetUp();
    ASSERT_TRUE(test_support::load_job(kDemo, pool));
    spreadsheet.reset();
    reset_sheet_dialogs();
    spreadsheet.load = 0;  // the table is loaded above
    spreadsheet_enter(spreadsheet, call);
    Event e;
    spreadsheet.do_work(e);
    ASSERT_EQ(store.TESTS[1][TSNPAR], 6);
    ASSERT_EQ(store.NROWS, 6);
  }
  void TearDown() override {
    spreadsheet.reset();
    reset_sheet_dialogs();
    reset_store();
    TerminalUi::TearDown();
  }
  // Parameter positions POS of the shown test selected, in that order.
  void select(const std::vector<int>& pos) {
    NPSEL[1] = int(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i) PARSEL[1][i + 1] = pos[i];
  }
  // One event through the screen, then the work it left.
  void feed(Event e) {
    screen_event(spreadsheet, e);
    Event next;
    spreadsheet.do_work(next);
  }
  // A press on the centre of command button ID (on the terminal a press
  // is the click).
  void click(int id) {
    const Panel& p = spreadsheet.sheet_panel;
    feed({(p(id, COL_X1) + p(id, COL_X2)) / 2, (p(id, COL_Y1) + p(id, COL_Y2)) / 2, EV_MOUSE,
          BTN_LEFT, 1});
  }
  void press_return() { feed({0, 0, EV_KEY, KEY_CHAR, CHR_RETURN}); }
  std::string message_line() const {
    return std::string(used_part(spreadsheet.sheet_panel.row_text(SP_MESSAGE)));
  }

  UnitPool pool{};
  int IPROC = 1, IRETPR = 0, PLTMOD = 0, NVWREF = 0, FLAG = 0;
  RefList VWRREF{};
  RowList VWRROW{};
  ParSel PARSEL{};
  NpSel NPSEL{};
  PlotStyle PLTSTY{};
  SheetCall call{IPROC, IRETPR, PLTMOD, pool,   VWRREF, VWRROW,
                 NVWREF, PARSEL, NPSEL,  PLTSTY, FLAG};
};

struct Refusal {
  int id;
  std::vector<int> parameters;  // positions selected
  int selected_row;             // a row selected first (0: none)
  const char* text;
};

// Test 1 of the demo job: NFRAG (position 1), REFCOD (2, a text column),
// then four numerical parameters.
const Refusal kRefusals[] = {
    {SP_SEARCH, {}, 0, "Select ONE parameter to be SEARCHed."},
    {SP_SEARCH, {3, 4}, 0, "Select ONE parameter to be SEARCHed."},
    {SP_RENAME, {}, 0, "Select ONE parameter to be re-named."},
    {SP_RENAME, {1}, 0, "Sorry, NFRAG can not be re-named."},
    {SP_RENAME, {2}, 0, "Sorry, REFCOD can not be re-named."},
    {SP_SWAP, {3}, 0, "Select TWO parameters to be interchanged."},
    {SP_SWAP, {1, 3}, 0, "Sorry, NFRAG can not be moved."},
    {SP_SWAP, {4, 2}, 0, "Sorry, REFCOD can not be moved."},
    {SP_DELETE_PARS, {}, 0, "No parameters selected!"},
    {SP_DELETE_PARS, {3, 1}, 0, "Sorry, NFRAG can not be deleted."},
    {SP_DELETE_PARS, {4, 2}, 0, "Sorry, REFCOD can not be deleted."},
    {SP_EXPORT, {}, 0, "No parameters selected!"},
    {SP_CORRELATION, {3}, 0, "Corr/Cov requires 2+ numerical parameters"},
    {SP_CORRELATION, {2, 3}, 0, "Numerical parameters only"},
    {SP_PCA, {3, 4}, 0, "P.C.A. requires a minimum of THREE parameters."},
    {SP_PCA, {2, 3, 4}, 0, "Numerical parameters only."},
    {SP_CREATE, {3}, 0, "De-select all parameters before creating a new one."},
    {SP_TRANSFORM, {}, 0, "Select ONE numerical parameter for transformation."},
    {SP_TRANSFORM, {1}, 0, "Sorry, NFRAG can not be transformed."},
    {SP_TRANSFORM, {2}, 0, "NUMERICAL parameters only."},
    {SP_VIEW, {3}, 0, "Select entries for viewing"},
    {SP_DELETE_REFS, {}, 0, "No entries are currently selected."},
    {SP_COORDS, {}, 0, "No entries selected."},
};

// Every refused command opens the ERROR box with its text, changes neither
// the table nor the selection, and the box's OK clears the message line.
TEST_F(SheetCommands, RefusedCommandsOpenTheErrorBoxAndChangeNothing) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.text);
    select(c.parameters);
    if (c.selected_row != 0) {
      store.SELENT[c.selected_row] = 1;
      store.NSELEN = 1;
    }
    EXPECT_EQ(spreadsheet_refusal(spreadsheet, c.id), c.text);
    const auto parlst = store.PARLST;
    const auto tests = store.TESTS;
    const NpSel npsel = NPSEL;
    click(c.id);
    EXPECT_EQ(top_dialog(), DLG_ERROR);
    EXPECT_EQ(msglin_used(2), c.text);
    // The box shows the whole text, wrapped onto its lines.
    EXPECT_EQ(test_support::without_breaks(error_box_message()), test_support::without_breaks(c.text));
    EXPECT_EQ(store.PARLST, parlst);
    EXPECT_EQ(store.TESTS, tests);
    EXPECT_EQ(NPSEL, npsel);
    EXPECT_EQ(IPROC, 1);  // no hand-over to another screen
    EXPECT_FALSE(spreadsheet.leave);
    // Clicks beneath the box belong to it.
    click(SP_SELECT_PARS);
    EXPECT_EQ(top_dialog(), DLG_ERROR);
    EXPECT_EQ(NPSEL, npsel);
    press_return();
    EXPECT_EQ(dialogs.SCRSTK.count, 0);
    EXPECT_EQ(message_line(), "");
    store.SELENT.fill(0);
    store.NSELEN = 0;
  }
  EXPECT_EQ(bells(), int(std::size(kRefusals)));
}

// The same buttons go ahead once the selection allows: Swap interchanges
// two numerical parameters, Search opens its dialog, View hands over to the
// entry viewer with the selected rows.
TEST_F(SheetCommands, AllowedCommandsRunTheirAction) {
  select({3, 4});
  const int p3 = store.PARLST[1][3], p4 = store.PARLST[1][4];
  EXPECT_EQ(spreadsheet_refusal(spreadsheet, SP_SWAP), "");
  click(SP_SWAP);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(store.PARLST[1][3], p4);
  EXPECT_EQ(store.PARLST[1][4], p3);

  select({5});
  click(SP_SEARCH);
  EXPECT_EQ(top_dialog(), DLG_SEARCH);
  EXPECT_EQ(message_line(), "Set SEARCH parameter and logical operators.");

  spreadsheet.reset();
  spreadsheet.load = 0;
  spreadsheet_enter(spreadsheet, call);
  store.SELENT[2] = store.SELENT[5] = 1;
  store.NSELEN = 2;
  click(SP_VIEW);
  EXPECT_TRUE(spreadsheet.leave);
  EXPECT_EQ(IPROC, 3);
  EXPECT_EQ(IRETPR, 1);
  EXPECT_EQ(NVWREF, 2);
  EXPECT_EQ(VWRROW[1], 2);
  EXPECT_EQ(VWRROW[2], 5);
}

// A formula the compiler refuses in Create...: the ERROR box and the
// message line both give the compiler's text, also when a dialog before
// (here Save... as x1) left a file name in message line 3.
TEST_F(SheetCommands, RefusedFormulaShowsTheCompilersTextOnTheMessageLine) {
  set_msglin(3, "x1");
  select({});
  click(SP_CREATE);
  ASSERT_EQ(top_dialog(), DLG_TRANSFORMER);
  for (char c : std::string("1.5E3")) feed({0, 0, EV_KEY, KEY_CHAR, c});
  press_return();
  ASSERT_EQ(top_dialog(), DLG_ERROR);
  const std::string text = "*FRMTOK* Invalid number/parameter:1.5E3";
  EXPECT_EQ(msglin_used(2), text);
  EXPECT_EQ(message_line(), text);
  EXPECT_EQ(test_support::without_breaks(error_box_message()), test_support::without_breaks(text));
}

// Cursor keys scroll the grid only where there is more to show, and leave
// the grid alone beneath an open dialog.
TEST_F(SheetCommands, CursorKeysScrollOnlyWithoutADialog) {
  const int cols = spreadsheet.SPRNVC;
  ASSERT_GT(cols, 0);
  feed({0, 0, EV_KEY, KEY_CURSOR, KEY_LEFT});
  EXPECT_EQ(spreadsheet.SPRLFT, 1);
  feed({0, 0, EV_KEY, KEY_CURSOR, KEY_RIGHT});
  EXPECT_EQ(spreadsheet.SPRLFT, cols < 6 ? 2 : 1);
  feed({0, 0, EV_KEY, KEY_CURSOR, KEY_UP});
  EXPECT_EQ(spreadsheet.SPRTOP, 1);
  select({});
  click(SP_SEARCH);
  ASSERT_EQ(top_dialog(), DLG_ERROR);
  const int left = spreadsheet.SPRLFT;
  feed({0, 0, EV_KEY, KEY_CURSOR, KEY_LEFT});
  EXPECT_EQ(spreadsheet.SPRLFT, left);
}

}  // namespace
}  // namespace dorva
