// The POSTSCRIPT EDITOR fed with events, without a window: the page built
// from the picture, selection by group and alone, delete, nudge, paint and
// reverse, Add Text and Edit Text, Restore Orig., saving and its failure,
// and the dialogs' number fields. The drawing goes to a terminal stream.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/geometry.hpp"
#include "tests/panels/harness_terminal.hpp"
#include "tests/plots/page_fixture.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;
using namespace test;

class PageEditorTest : public test::TerminalUi {
 protected:
  void SetUp() override {
    TerminalUi::SetUp();
    reset_store();
    page_editor.reset();
    reset_page_dialogs();
    test::small_picture(pic);
    store.ROOTNM = "plotjob";
    enter();
  }
  void TearDown() override {
    page_editor.reset();
    reset_page_dialogs();
    reset_store();
    TerminalUi::TearDown();
  }
  void enter() { page_editor_enter(page_editor, IPROC, IRETPR, pic); }
  void feed(Event e) { screen_event(page_editor, e); }
  void press(int x, int y) { feed({x, y, EV_MOUSE, BTN_LEFT, 1}); }
  static void centre_of(const Panel& p, int row, int& x, int& y) {
    x = (p(row, COL_X1) + p(row, COL_X2)) / 2;
    y = (p(row, COL_Y1) + p(row, COL_Y2)) / 2;
  }
  // A press on the centre of editor button ID (on the terminal a press is
  // the click).
  void click(int id) {
    int x = 0, y = 0;
    centre_of(page_editor.editor, id, x, y);
    press(x, y);
  }
  // A press on a row of the page (for lines and polygon edges, the middle).
  void press_row(int row) {
    int x = 0, y = 0;
    centre_of(page().page, row, x, y);
    press(x, y);
  }
  // A press just above the anchor of a text row.
  void press_text(int row) { press(page().page(row, COL_X1), page().page(row, COL_Y1) + 10); }
  void click_dialog(int dialog, int row) {
    int x = 0, y = 0;
    centre_of(page_dialog_panel(dialog), row, x, y);
    press(x, y);
  }
  // A dialog field emptied and TEXT typed into it.
  void type_into(int dialog, int row, std::string_view text) {
    const Panel& p = page_dialog_panel(dialog);
    press(p(row, COL_X2) - 5, (p(row, COL_Y1) + p(row, COL_Y2)) / 2);
    for (int i = 0; i < 90; ++i) feed({0, 0, EV_KEY, KEY_CURSOR, KEY_RIGHT});
    for (int i = 0; i < 90; ++i) feed({0, 0, EV_KEY, KEY_CHAR, CHR_BACKSPACE});
    for (char c : text) feed({0, 0, EV_KEY, KEY_CHAR, static_cast<unsigned char>(c)});
  }
  void press_return() { feed({0, 0, EV_KEY, KEY_CHAR, CHR_RETURN}); }
  static PageEditor& page() { return page_editor; }
  // Page row of a picture row: the background is inserted as row 3.
  static int at(int picture_row) { return picture_row + 1; }
  std::string message() const {
    return std::string(used_part(page_editor.editor.row_text(PE_MESSAGE)));
  }
  static int state(int id) { return page_editor.editor(id, COL_STATE); }

  Panel pic{PICROW, PICTXT};
  int IPROC = 4, IRETPR = 2;
};

TEST_F(PageEditorTest, PageIsACopyWithBackgroundFrameAndCentredBox) {
  PageEditor& s = page();
  const Panel& p = s.page;
  EXPECT_EQ(s.nrows, SM_LAST + 1);
  EXPECT_EQ(s.ntexts, 2);
  EXPECT_EQ(p(1, COL_STATE), MODE_PAGE);
  for (int r = 1; r <= 2; ++r)
    for (int k = COL_X1; k <= COL_Y2; ++k) EXPECT_EQ(p(r, k), 0) << r << "," << k;
  // The background: the picture's bounding box in the colour of row 1,
  // centred on the page area's centre.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  BOXRNG(pic, 3, x1, y1, x2, y2);
  EXPECT_EQ(p(3, COL_TYPE), PRM_FILLBOX);
  EXPECT_EQ(p(3, COL_COLOUR), pic(1, COL_COLOUR));
  EXPECT_EQ(p(3, COL_SIZE), 1);
  EXPECT_EQ(p(3, COL_ID), 0);
  EXPECT_EQ(p(3, COL_X2) - p(3, COL_X1), x2 - x1);
  EXPECT_EQ(p(3, COL_Y1) - p(3, COL_Y2), y2 - y1);
  EXPECT_NEAR((p(3, COL_X1) + p(3, COL_X2)) / 2, 1734, 1);
  EXPECT_NEAR((p(3, COL_Y1) + p(3, COL_Y2)) / 2, 1564, 1);
  EXPECT_EQ(dialogs.DLGCEN[0], 1734);
  // The picture's rows follow, moved with the box.
  const int dx = p(3, COL_X1) - x1;
  EXPECT_EQ(p(at(SM_LINE), COL_X1), pic(SM_LINE, COL_X1) + dx);
  EXPECT_EQ(p.row_text(at(SM_TITLE)), "TITLE");
  EXPECT_EQ(p(s.nrows + 1, COL_TYPE), PRM_END);
  // The white frame: four strips 10 units wide around the box.
  const Panel& f = s.frame;
  EXPECT_EQ(f(1, COL_X1), p(3, COL_X1) - 10);
  EXPECT_EQ(f(1, COL_Y1), p(3, COL_Y1) + 10);
  EXPECT_EQ(f(4, COL_X2), p(3, COL_X2) + 10);
  EXPECT_EQ(f(3, COL_Y2), p(3, COL_Y2) - 10);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(f(r, COL_COLOUR), 1);
  // Buttons that need a selection start dimmed; the file name is the root's.
  for (int id : {PE_DELETE, PE_CLEAR, PE_LEFT, PE_RIGHT, PE_UP, PE_DOWN})
    EXPECT_EQ(state(id), ST_DIM_OFF) << id;
  EXPECT_EQ(s.psfile, "plotjob.ps");
}

TEST_F(PageEditorTest, EditsNeverReachThePictureAndAreGoneOnTheNextEntry) {
  const Panel before = page().page;
  click(PE_SINGLE);
  press_row(at(SM_LINE));
  click(PE_DELETE);
  EXPECT_EQ(page().nrows, SM_LAST);
  EXPECT_EQ(pic(SM_LINE, COL_TYPE), PRM_LINE);   // the picture itself is unchanged
  EXPECT_EQ(pic.used_rows(), SM_LAST);
  click(PE_RETURN);
  EXPECT_TRUE(page().leave);
  EXPECT_EQ(IPROC, 2);
  enter();
  EXPECT_EQ(page().nrows, SM_LAST + 1);
  EXPECT_TRUE(std::equal(before.table().begin(), before.table().end(),
                         page().page.table().begin()));
  // A row selected in the picture starts deselected on the page.
  pic(SM_TITLE, COL_STATE) = ST_ON;
  enter();
  EXPECT_EQ(page().page(at(SM_TITLE), COL_STATE), ST_OFF);
  EXPECT_EQ(pic(SM_TITLE, COL_STATE), ST_ON);
}

TEST_F(PageEditorTest, GroupSelectsEverySymbolOfTheGroupSingleOnlyOne) {
  const Panel& p = page().page;
  press_row(at(SM_POINT1));
  EXPECT_EQ(p(at(SM_POINT1), COL_STATE), ST_ON);
  EXPECT_EQ(p(at(SM_POINT2), COL_STATE), ST_ON);
  EXPECT_EQ(page().nsel, 2);
  EXPECT_EQ(state(PE_DELETE), ST_OFF);
  press_row(at(SM_POINT2));   // a second press on any of them deselects all
  EXPECT_EQ(p(at(SM_POINT1), COL_STATE), ST_OFF);
  EXPECT_EQ(p(at(SM_POINT2), COL_STATE), ST_OFF);
  EXPECT_EQ(state(PE_DELETE), ST_DIM_OFF);
  click(PE_SINGLE);
  press_row(at(SM_POINT2));
  EXPECT_EQ(p(at(SM_POINT1), COL_STATE), ST_OFF);
  EXPECT_EQ(p(at(SM_POINT2), COL_STATE), ST_ON);
  press_row(at(SM_POINT2));
  EXPECT_EQ(p(at(SM_POINT2), COL_STATE), ST_OFF);
  // A press outside the page's background hits nothing.
  press(40, 200);
  EXPECT_EQ(page().nsel, 0);
}

TEST_F(PageEditorTest, DeleteClearsTheOldEndAndRenumbersTheTexts) {
  PageEditor& s = page();
  click(PE_SINGLE);
  press_text(at(SM_TITLE));
  press_row(at(SM_POINT1));
  const int old_end = s.nrows;
  click(PE_DELETE);
  EXPECT_EQ(s.nrows, old_end - 2);
  EXPECT_EQ(s.ntexts, 1);
  // Every row between the new end and the old one is empty.
  for (int r = s.nrows + 1; r <= old_end; ++r) EXPECT_EQ(s.page(r, COL_TYPE), PRM_END) << r;
  // The caption took text 1.
  EXPECT_EQ(s.page(s.nrows, COL_INDEX), 1);
  EXPECT_EQ(s.page.row_text(s.nrows), "X (A)");
  EXPECT_EQ(used_part(s.page.text(2)), "");
  EXPECT_EQ(state(PE_DELETE), ST_DIM_OFF);
  // Appending a text after the delete does not bring the old rows back.
  click(PE_ADD);
  press(1500, 1500);
  type_into(DLG_TXTEDT, TE_FIELD, "NEW");
  click_dialog(DLG_TXTEDT, TE_OK);
  EXPECT_EQ(s.nrows, old_end - 1);
  EXPECT_EQ(s.page(s.nrows + 1, COL_TYPE), PRM_END);
  EXPECT_EQ(s.page.used_rows(), s.nrows);
}

TEST_F(PageEditorTest, DeletingOnePolygonEdgeDeletesItsRun) {
  PageEditor& s = page();
  click(PE_SINGLE);
  press_row(at(SM_EDGE2));
  ASSERT_EQ(s.nsel, 1);
  click(PE_DELETE);
  EXPECT_EQ(s.nrows, SM_LAST + 1 - 3);
  for (int r = 3; r <= s.nrows; ++r) EXPECT_NE(s.page(r, COL_TYPE), PRM_POLYEDGE) << r;
  EXPECT_EQ(s.page(at(SM_EDGE1), COL_TYPE), PRM_LINE);
}

TEST_F(PageEditorTest, TheBackgroundIsNeverDeletedNorNudged) {
  PageEditor& s = page();
  click(PE_SINGLE);
  press_row(at(SM_LINE));
  press(page().page(3, COL_X1) + 20, page().page(3, COL_Y2) + 20);   // the background
  ASSERT_EQ(s.page(3, COL_STATE), ST_ON);
  const Panel before = s.page;
  click(PE_DELETE);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), "Sorry, the background can not be DELETED");
  press_return();
  EXPECT_EQ(top_dialog(), 0);
  click(PE_RIGHT);
  EXPECT_EQ(msglin_used(2), "Sorry, the background can not be NUDGED");
  press_return();
  EXPECT_TRUE(std::equal(before.table().begin(), before.table().end(), s.page.table().begin()));
}

TEST_F(PageEditorTest, NudgesByTheGridInsideTheBackgroundOnly) {
  PageEditor& s = page();
  Panel& p = s.page;
  click(PE_SINGLE);
  const int r = at(SM_LINE);
  press_row(r);
  const int x = p(r, COL_X1), y = p(r, COL_Y1);
  click(PE_RIGHT);
  EXPECT_EQ(p(r, COL_X1), x + 50);
  EXPECT_EQ(p(r, COL_X2), p(r, COL_X1) + 600);
  feed({0, 0, EV_KEY, KEY_CURSOR, KEY_UP});
  EXPECT_EQ(p(r, COL_Y1), y + 50);
  feed({0, 0, EV_KEY, KEY_CURSOR, KEY_DOWN});
  feed({0, 0, EV_KEY, KEY_CURSOR, KEY_LEFT});
  EXPECT_EQ(p(r, COL_X1), x);
  EXPECT_EQ(p(r, COL_Y1), y);
  // Texts and symbols move by their anchor or their box.
  press_text(at(SM_TITLE));
  const int tx = p(at(SM_TITLE), COL_X1), tx2 = p(at(SM_TITLE), COL_X2);
  click(PE_LEFT);
  EXPECT_EQ(p(at(SM_TITLE), COL_X1), tx - 50);
  EXPECT_EQ(p(at(SM_TITLE), COL_X2), tx2);   // the justification code stays
  // One selected row that would leave the background keeps all of them.
  press(p(at(SM_FRAME), COL_X1), (p(at(SM_FRAME), COL_Y1) + p(at(SM_FRAME), COL_Y2)) / 2);
  ASSERT_EQ(p(at(SM_FRAME), COL_STATE), ST_ON);   // a box is picked on its edge
  bells();
  for (int i = 0; i < 20; ++i) click(PE_UP);
  EXPECT_GT(bells(), 0);
  EXPECT_LE(p(at(SM_FRAME), COL_Y1), p(3, COL_Y1));
  const int line_y = p(r, COL_Y1);
  click(PE_UP);
  EXPECT_EQ(p(r, COL_Y1), line_y);
  // Nothing selected: the bell; the Return key deselects everything.
  press_return();
  EXPECT_EQ(s.nsel, 0);
  bells();
  feed({0, 0, EV_KEY, KEY_CURSOR, KEY_UP});
  click(PE_GRID);   // a grid of 1 moves by one unit
  type_into(DLG_GRID, GD_FIELD, "1");
  click_dialog(DLG_GRID, GD_OK);
  EXPECT_EQ(s.set.grid, 1);
  press_row(at(SM_LINE));
  const int lx = p(at(SM_LINE), COL_X1);
  click(PE_RIGHT);
  EXPECT_EQ(p(at(SM_LINE), COL_X1), lx + 1);
}

TEST_F(PageEditorTest, PaintAndReverseVideo) {
  PageEditor& s = page();
  Panel& p = s.page;
  click(PE_SWATCH1);   // red
  EXPECT_EQ(s.set.paint, 2);
  EXPECT_EQ(p(at(SM_LINE), COL_COLOUR), 2);   // nothing selected: no row changes colour
  click(PE_SINGLE);
  press_row(at(SM_LINE));
  click(PE_SWATCH1 + 3);   // orange
  EXPECT_EQ(s.set.paint, 8);
  EXPECT_EQ(p(at(SM_LINE), COL_COLOUR), 8);
  click(PE_REVERSE);   // the selected row only
  EXPECT_EQ(p(at(SM_LINE), COL_COLOUR), COMPCL(8));
  EXPECT_EQ(p(3, COL_COLOUR), 0);
  click(PE_CLEAR);
  click(PE_REVERSE);   // nothing selected: the whole page, background too
  EXPECT_EQ(p(3, COL_COLOUR), 1);
  EXPECT_EQ(p(at(SM_TITLE), COL_COLOUR), 0);
  EXPECT_EQ(p(at(SM_LINE), COL_COLOUR), 8);
}

TEST_F(PageEditorTest, AddTextSnapsToTheGridAndRefusesPastTheTexts) {
  PageEditor& s = page();
  click(PE_SWATCH1 + 4);   // green
  click(PE_ADD);
  EXPECT_EQ(message(), "Click where you want the NEW text string appear.");
  press(1234, 977);
  EXPECT_EQ(top_dialog(), DLG_TXTEDT);
  EXPECT_EQ(message(), "Enter text string and set text properties.");
  click_dialog(DLG_TXTEDT, TE_OK);   // an empty text: the bell, still open
  EXPECT_EQ(top_dialog(), DLG_TXTEDT);
  type_into(DLG_TXTEDT, TE_FIELD, "Note (1)");
  click_dialog(DLG_TXTEDT, TE_HCENTRE);
  type_into(DLG_TXTEDT, TE_SIZE, "70");
  click_dialog(DLG_TXTEDT, TE_OK);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(message(), "");
  const int r = s.nrows;
  EXPECT_EQ(r, SM_LAST + 2);
  const PanelRow want{{PRM_TEXT, 0, 99, 99, 0, 3, 1250, 1000, 3, 0, 70, 8, 3}};
  const PanelRow got = s.page.row(r);
  EXPECT_TRUE(std::equal(std::begin(want.c), std::end(want.c), std::begin(got.c)));
  EXPECT_EQ(s.page.row_text(r), "Note (1)");
  EXPECT_EQ(s.ntexts, 3);
  // All 100 texts in use: Add Text refuses at the press.
  s.ntexts = PAGTXT;
  press(1500, 1500);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), "All 100 texts of the page are in use.");
  press_return();
  EXPECT_EQ(s.nrows, r);
}

TEST_F(PageEditorTest, AddTextIsDimmedOnAFullPageAndRestoreBringsItBack) {
  // A full picture: the page keeps every one beside its background.
  for (int r = SM_LAST + 1; r <= PICROW; ++r)
    pic.set_row(r, {PRM_LINE, 0, 0, 8, 0, 1, 600, 900, 700, 900, 1, 0, 0});
  enter();
  PageEditor& s = page();
  EXPECT_EQ(s.nrows, PICROW + 1);
  EXPECT_EQ(s.page(PICROW + 1, COL_TYPE), PRM_LINE);
  EXPECT_EQ(state(PE_ADD), ST_DIM_OFF);
  // Deleting down to PICROW rows keeps it dimmed; deleting the lines of
  // one group enables it.
  click(PE_SINGLE);
  press_row(at(SM_LINE));
  click(PE_DELETE);
  EXPECT_EQ(s.nrows, PICROW);
  EXPECT_EQ(state(PE_ADD), ST_DIM_OFF);
  click(PE_GROUP);
  press_row(s.nrows);
  click(PE_DELETE);
  EXPECT_EQ(s.nrows, SM_LAST);
  EXPECT_EQ(state(PE_ADD), ST_OFF);
  click(PE_RESTORE);
  EXPECT_EQ(s.nrows, PICROW + 1);
  EXPECT_EQ(state(PE_ADD), ST_DIM_OFF);
  // Adding the last text of a page one row short dims Add Text again.
  test::small_picture(pic);
  for (int r = SM_LAST + 1; r <= PICROW - 2; ++r)
    pic.set_row(r, {PRM_LINE, 0, 0, 8, 0, 1, 600, 900, 700, 900, 1, 0, 0});
  enter();
  EXPECT_EQ(s.nrows, PICROW - 1);
  click(PE_ADD);
  press(1500, 1500);
  type_into(DLG_TXTEDT, TE_FIELD, "last");
  click_dialog(DLG_TXTEDT, TE_OK);
  EXPECT_EQ(s.nrows, PICROW);
  EXPECT_EQ(state(PE_ADD), ST_DIM_OFF);
  EXPECT_EQ(s.set.mode, PE_SELECT);
  EXPECT_EQ(state(PE_SELECT), ST_ON);
}

TEST_F(PageEditorTest, EditTextChangesTextJustificationAndSize) {
  PageEditor& s = page();
  click(PE_EDIT);
  press_row(at(SM_LINE));
  EXPECT_EQ(message(), "Text only!");
  EXPECT_EQ(top_dialog(), 0);
  const int r = at(SM_TITLE);
  press(s.page(r, COL_X1), s.page(r, COL_Y1) + 10);
  ASSERT_EQ(top_dialog(), DLG_TXTEDT);
  EXPECT_EQ(s.page(r, COL_STATE), ST_ON);
  EXPECT_EQ(used_part(page_dialog_panel(DLG_TXTEDT).row_text(TE_FIELD)), "TITLE");
  EXPECT_EQ(page_dialog_panel(DLG_TXTEDT)(TE_HCENTRE, COL_STATE), ST_ON);
  type_into(DLG_TXTEDT, TE_FIELD, "A longer title");
  click_dialog(DLG_TXTEDT, TE_RIGHT);
  click_dialog(DLG_TXTEDT, TE_TOP);
  type_into(DLG_TXTEDT, TE_SIZE, "150");
  press_return();
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(s.page(r, COL_STATE), ST_OFF);
  EXPECT_EQ(s.page.row_text(r), "A longer title");
  EXPECT_EQ(s.page(r, COL_X2), 2);
  EXPECT_EQ(s.page(r, COL_Y2), 1);
  EXPECT_EQ(s.page(r, COL_SIZE), 150);
  // CANCEL unmarks it and changes nothing.
  press(s.page(r, COL_X1) - 10, s.page(r, COL_Y1) - 10);
  ASSERT_EQ(top_dialog(), DLG_TXTEDT);
  click_dialog(DLG_TXTEDT, TE_CANCEL);
  EXPECT_EQ(s.page(r, COL_STATE), ST_OFF);
  EXPECT_EQ(s.page.row_text(r), "A longer title");
}

TEST_F(PageEditorTest, DialogNumberFieldsTakeTruncatedValuesInsideTheirLimits) {
  PageEditor& s = page();
  struct Case {
    int dialog, open, field, ok;
    const char* typed;
    const char* refusal;   // nullptr: taken
    int* value;
    int want;
  };
  const Case cases[] = {
      {DLG_GRID, PE_GRID, GD_FIELD, GD_OK, "0", "1 < Grid size < 250", nullptr, 0},
      {DLG_GRID, PE_GRID, GD_FIELD, GD_OK, "1", nullptr, &s.set.grid, 1},
      {DLG_GRID, PE_GRID, GD_FIELD, GD_OK, "250", nullptr, &s.set.grid, 250},
      {DLG_GRID, PE_GRID, GD_FIELD, GD_OK, "12.9", nullptr, &s.set.grid, 12},
      {DLG_GRID, PE_GRID, GD_FIELD, GD_OK, "251", "1 < Grid size < 250", nullptr, 0},
      {DLG_GRID, PE_GRID, GD_FIELD, GD_OK, "1..2", "Grid size : Not a number", nullptr, 0},
      {DLG_PAGE, PE_PROPERTIES, PG_SCALE, PG_OK, "10", nullptr, &s.props.SCALE, 10},
      {DLG_PAGE, PE_PROPERTIES, PG_SCALE, PG_OK, "100", nullptr, &s.props.SCALE, 100},
      {DLG_PAGE, PE_PROPERTIES, PG_SCALE, PG_OK, "9.99", "10 < Scale(%) < 100", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    click(c.open);
    ASSERT_EQ(top_dialog(), c.dialog);
    type_into(c.dialog, c.field, c.typed);
    click_dialog(c.dialog, c.ok);
    if (c.refusal != nullptr) {
      EXPECT_EQ(top_dialog(), DLG_ERROR);
      EXPECT_EQ(msglin_used(2), c.refusal);
      press_return();
      EXPECT_EQ(top_dialog(), c.dialog);
      click_dialog(c.dialog, c.dialog == DLG_GRID ? GD_CANCEL : PG_CANCEL);
    } else {
      EXPECT_EQ(*c.value, c.want);
    }
    EXPECT_EQ(top_dialog(), 0);
  }
  // Letters never enter a number field: it stays empty and rings the bell.
  click(PE_GRID);
  type_into(DLG_GRID, GD_FIELD, "ab");
  EXPECT_EQ(used_part(page_dialog_panel(DLG_GRID).row_text(GD_FIELD)), "");
  click_dialog(DLG_GRID, GD_CANCEL);
  // Text size: 150 taken, 151 and 9.9 refused.
  for (auto [typed, ok] : {std::pair{"151", false}, {"9.9", false}, {"150", true}}) {
    click(PE_ADD);
    press(1500, 1500);
    type_into(DLG_TXTEDT, TE_FIELD, "t");
    type_into(DLG_TXTEDT, TE_SIZE, typed);
    click_dialog(DLG_TXTEDT, TE_OK);
    if (!ok) {
      EXPECT_EQ(msglin_used(2), "10 < Text size < 150") << typed;
      press_return();
      click_dialog(DLG_TXTEDT, TE_CANCEL);
    } else {
      EXPECT_EQ(s.page(s.nrows, COL_SIZE), 150);
    }
    EXPECT_EQ(top_dialog(), 0);
  }
  // Monochrome with a scale of 5: the scale is refused, the print mode is
  // already taken and CANCEL keeps it.
  click(PE_PROPERTIES);
  click_dialog(DLG_PAGE, PG_MONO);
  click_dialog(DLG_PAGE, PG_PORTRAIT);
  type_into(DLG_PAGE, PG_SCALE, "5");
  click_dialog(DLG_PAGE, PG_OK);
  EXPECT_EQ(msglin_used(2), "10 < Scale(%) < 100");
  press_return();
  click_dialog(DLG_PAGE, PG_CANCEL);
  EXPECT_EQ(s.props.PRTMOD, 3);
  EXPECT_EQ(s.props.ORIENT, 0);
  EXPECT_EQ(s.props.SCALE, 100);
  // Snap off: Add Text anchors where pressed.
  click(PE_GRID);
  click_dialog(DLG_GRID, GD_SNAP);
  click_dialog(DLG_GRID, GD_OK);
  EXPECT_EQ(s.set.snap, 0);
  click(PE_ADD);
  press(1234, 977);
  type_into(DLG_TXTEDT, TE_FIELD, "free");
  click_dialog(DLG_TXTEDT, TE_OK);
  EXPECT_EQ(s.page(s.nrows, COL_X1), 1234);
  EXPECT_EQ(s.page(s.nrows, COL_Y1), 977);
}

class PageSaveTest : public PageEditorTest {
 protected:
  void SetUp() override {
    PageEditorTest::SetUp();
    dir = test_support::scratch_dir("page_save");
  }
  void TearDown() override {
    fs::remove_all(dir);
    PageEditorTest::TearDown();
  }
  void save_as(const std::string& name) {
    click(PE_SAVE);
    ASSERT_EQ(top_dialog(), DLG_PSFILE);
    type_into(DLG_PSFILE, PF_FIELD, name);
    click_dialog(DLG_PSFILE, PF_OK);
  }
  fs::path dir;
};

TEST_F(PageSaveTest, SavedPageHasNoSelectionMarks) {
  const std::string a = (dir / "a.eps").string(), b = (dir / "b.eps").string();
  save_as(a);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(page().last_save, PSPAGE_OK);
  EXPECT_EQ(page().psfile, a);
  press_row(at(SM_POINT1));
  press_text(at(SM_TITLE));
  ASSERT_GT(page().nsel, 0);
  save_as(b);
  EXPECT_EQ(test_support::read_file(a), test_support::read_file(b));
  EXPECT_NE(test_support::read_file(a).find("%%BoundingBox:"), std::string::npos);
}

TEST_F(PageSaveTest, FailedSaveShowsCannotWriteAndKeepsTheEditor) {
  press_row(at(SM_POINT1));
  const Panel before = page().page;
  const std::string bad = (dir / "missing" / "page.eps").string();
  save_as(bad);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), used_part(("Cannot write " + bad).substr(0, 80)));
  EXPECT_EQ(page().last_save, PSPAGE_OPEN);
  press_return();
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_FALSE(fs::exists(bad));
  EXPECT_EQ(page().psfile, bad);   // the name stays as edited
  EXPECT_TRUE(std::equal(before.table().begin(), before.table().end(),
                         page().page.table().begin()));
  EXPECT_EQ(page().nsel, 2);
  // A read-only directory refuses too.
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    save_as((dir / "ro.eps").string());
    EXPECT_EQ(top_dialog(), DLG_ERROR);
    press_return();
    fs::permissions(dir, fs::perms::owner_all);
  }
}

TEST_F(PageSaveTest, LongRootNameIsNeverCutIntoAnotherPath) {
  // A 256-character root: the default name keeps all of it, the field shows
  // it cut and marked, and OK refuses that cut text until it is edited.
  std::string root = dir.string() + "/";
  root += std::string(256 - root.size(), 'r');
  store.ROOTNM = root;
  enter();
  EXPECT_EQ(page().psfile, root + ".ps");
  click(PE_SAVE);
  const std::string shown(used_part(page_dialog_panel(DLG_PSFILE).row_text(PF_FIELD)));
  EXPECT_EQ(shown.size(), 80u);
  EXPECT_EQ(shown.substr(77), "...");
  click_dialog(DLG_PSFILE, PF_OK);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), kNameTooLong);
  press_return();
  EXPECT_EQ(top_dialog(), DLG_PSFILE);
  click_dialog(DLG_PSFILE, PF_CANCEL);
  EXPECT_EQ(page().psfile, root + ".ps");
  EXPECT_EQ(fs::directory_iterator(dir), fs::directory_iterator());   // nothing written
  // Edited to a name that fits, the page is saved under that name.
  save_as((dir / "short.ps").string());
  EXPECT_TRUE(fs::exists(dir / "short.ps"));
  // The field takes a typed name of all its 80 characters.
  std::string full = dir.string() + "/";
  full += std::string(80 - full.size() - 4, 'n') + ".eps";
  save_as(full);
  EXPECT_EQ(page().psfile, full);
  EXPECT_TRUE(fs::exists(full));
}

TEST(PageRoutines, CompactNudgeAndReverseByType) {
  Panel p(12, 4, 20);
  p.set_row(1, {PRM_FILLBOX, MODE_PAGE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  p.set_row(3, {PRM_FILLBOX, 0, 0, 0, 0, 0, 100, 900, 900, 100, 1, 0, 0});
  p.set_row(4, {PRM_TEXT, ST_ON, 0, 1, 0, 1, 200, 200, 1, 0, 56, 1, 1});
  p.set_row(5, {PRM_TEXT, 0, 0, 1, 0, 2, 300, 300, 1, 0, 56, 1, 2});
  p.set_row(6, {PRM_CIRCLE, ST_ON, 0, 1, 0, 3, 400, 400, 30, 0, 1, 0, 0});
  p.set_row(7, {PRM_BUTTON, 0, 0, 1, 0, 4, 100, 200, 300, 100, 56, 1, 3});
  p.set_text(1, "a");
  p.set_text(2, "b");
  p.set_text(3, "c");
  p.set_row(8, {PRM_LINE, 0, 0, 0, 0, 5, 1, 1, 2, 2, 1, 0, 0});
  int rows = 8, texts = 3;
  PSCMPK(p, rows, texts);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(p(4, COL_INDEX), 1);
  EXPECT_EQ(p.row_text(4), "b");
  EXPECT_EQ(p(5, COL_INDEX), 2);
  EXPECT_EQ(p.row_text(5), "c");
  EXPECT_EQ(p(7, COL_TYPE), PRM_END);
  EXPECT_EQ(p(8, COL_TYPE), PRM_END);
  EXPECT_EQ(used_part(p.text(3)), "");
  // Anchored types move their anchor, boxed types both corners.
  PSNUDG(p, 4, 5, -5);
  EXPECT_EQ(p(4, COL_X1), 305);
  EXPECT_EQ(p(4, COL_X2), 1);
  PSNUDG(p, 5, 5, -5);
  EXPECT_EQ(p(5, COL_X1), 105);
  EXPECT_EQ(p(5, COL_X2), 305);
  EXPECT_EQ(p(5, COL_Y2), 95);
  PAGREV(p);
  EXPECT_EQ(p(3, COL_COLOUR), 1);
  EXPECT_EQ(p(4, COL_COLOUR), COMPCL(2));
  EXPECT_EQ(p(6, COL_COLOUR), COMPCL(5));
  EXPECT_EQ(p(1, COL_COLOUR), 0);
}

TEST(PageRoutines, NudgeMovesEachTypeByItsKind) {
  // By type from 1: "C" both corners, "A" the anchor, "-" in place.
  const std::string want = "ACCCAAA-A" "CCCCCCC--" "A" "C-C-";
  ASSERT_EQ(want.size(), std::size_t(PRM_MAXTYPE));
  for (int type = 1; type <= PRM_MAXTYPE; ++type) {
    Panel p(4, 1);
    p.set_row(3, {type, 1, 0, 0, 0, 0, 100, 500, 300, 400, 1, 1, 0});
    PSNUDG(p, 3, 5, -5);
    const char c = want[std::size_t(type) - 1];
    const std::array<int, 4> got{p(3, COL_X1), p(3, COL_Y1), p(3, COL_X2), p(3, COL_Y2)};
    const std::array<int, 4> expect = c == 'C'   ? std::array<int, 4>{105, 495, 305, 395}
                                      : c == 'A' ? std::array<int, 4>{105, 495, 300, 400}
                                                 : std::array<int, 4>{100, 500, 300, 400};
    EXPECT_EQ(got, expect) << "type " << type;
  }
}

TEST(PagePreview, PortraitOutlineOfAWidePicture) {
  reset_page_dialogs();
  const Panel& v = page_dialog_panel(DLG_PREVIEW);
  Panel page(5, 1, 20);
  page.set_row(3, {PRM_FILLBOX, 0, 0, 0, 0, 0, 100, 1100, 2200, 100, 1, 0, 0});
  const PreviewGeometry g = preview_geometry(v, page, 100, 0, 1);
  const int w = g.ox2 - g.ox1, h = g.oy1 - g.oy2;
  EXPECT_GT(h, w);
  EXPECT_EQ(h, int(0.95f * 2002));
  EXPECT_EQ(w, int(0.71f * float(h)));
  // At 100 % the picture spans 1/1.05 of the outline's width.
  EXPECT_NEAR(g.f * 2100.0f, float(w) / 1.05f, 0.01f);
  EXPECT_FLOAT_EQ(g.ax, float(g.ox1 + g.ox2) / 2.0f);
  const PreviewGeometry o = preview_geometry(v, page, 50, 1, 0);
  EXPECT_GT(o.ox2 - o.ox1, o.oy1 - o.oy2);
  EXPECT_FLOAT_EQ(o.ax - o.f * 1050.0f, float(o.ox1));
  EXPECT_FLOAT_EQ(o.ay - o.f * 500.0f, float(o.oy2));
}

}  // namespace
}  // namespace dorva
