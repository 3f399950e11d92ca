// The Export Coordinates dialog behind Save Coords..., fed as events on the
// terminal: the default name and its extension, the bell for an empty
// name, the ERROR box for a file that cannot be written (the dialog stays
// open), and the selected rows written in row order from the demo database.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/coords_dialog.hpp"
#include "db/db.hpp"
#include "db/export_file.hpp"
#include "db/reading.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "sheet/spreadsheet_screen.hpp"
#include "tables/tables.hpp"
#include "tests/db/entry/database_fixture.hpp"
#include "tests/panels/harness_terminal.hpp"
#include "tests/support/support.hpp"
#include "tests/support/table_job.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;
// The demo job, whose refcodes are the demo database's.
const std::string kDemo = std::string(DORVA_TEST_DATA) + "/../../examples/demo/demo";

class CoordsDialogTest : public test::TerminalUi {
 protected:
  void SetUp() override {
    TerminalUi::SetUp();
    dir = fs::path("/tmp") / ("dorva_crd_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string list = std::string(DORVA_BINARY_DIR) + "/demo/demo.lst";
    if (!fs::exists(list)) GTEST_SKIP() << "the demo database is not built";
    test::open_database(list);
    ASSERT_TRUE(test_support::load_job(kDemo, pool));
    spreadsheet.reset();
    reset_sheet_dialogs();
    reset_coords_dialog();
    spreadsheet.load = 0;
    spreadsheet_enter(spreadsheet, call);
    Event e;
    spreadsheet.do_work(e);
    store.ROOTNM = (dir / "melvo").string();
  }
  void TearDown() override {
    spreadsheet.reset();
    reset_sheet_dialogs();
    reset_coords_dialog();
    reset_store();
    fs::remove_all(dir);
    TerminalUi::TearDown();
  }
  void feed(Event e) {
    screen_event(spreadsheet, e);
    Event next;
    spreadsheet.do_work(next);
  }
  void click(const Panel& p, int id) {
    feed({(p(id, COL_X1) + p(id, COL_X2)) / 2, (p(id, COL_Y1) + p(id, COL_Y2)) / 2, EV_MOUSE, BTN_LEFT, 1});
    feed({(p(id, COL_X1) + p(id, COL_X2)) / 2, (p(id, COL_Y1) + p(id, COL_Y2)) / 2, EV_MOUSE, BTN_LEFT, 0});
  }
  void open_dialog_on(std::initializer_list<int> rows) {
    for (int r : rows) store.SELENT[static_cast<std::size_t>(r)] = 1;
    store.NSELEN = static_cast<int>(rows.size());
    click(spreadsheet.sheet_panel, SP_COORDS);
    ASSERT_EQ(top_dialog(), DLG_COORDS_ID);
  }
  std::string name() const { return std::string(used_part(coords_dialog_panel().row_text(12))); }
  std::string message_line() const {
    return std::string(used_part(spreadsheet.sheet_panel.row_text(SP_MESSAGE)));
  }

  fs::path dir;
  UnitPool pool{};
  int IPROC = 1, IRETPR = 0, PLTMOD = 0, NVWREF = 0, FLAG = 0;
  RefList VWRREF{};
  RowList VWRROW{};
  ParSel PARSEL{};
  NpSel NPSEL{};
  PlotStyle PLTSTY{};
  SheetCall call{IPROC, IRETPR, PLTMOD, pool, VWRREF, VWRROW, NVWREF, PARSEL, NPSEL, PLTSTY, FLAG};
};

// The name starts as the job name with the last format's extension; a
// chosen format changes the extension; the dimmed CIF changes nothing.
TEST_F(CoordsDialogTest, NameFollowsTheChosenFormat) {
  open_dialog_on({1});
  const std::string root = (dir / "melvo").string();
  EXPECT_EQ(name(), root + ".mol2");
  click(coords_dialog_panel(), 16);
  EXPECT_EQ(name(), root + ".dat");
  click(coords_dialog_panel(), 15);
  EXPECT_EQ(name(), root + ".dat");
  EXPECT_EQ(coords_dialog_panel()(15, COL_STATE), ST_DIM_OFF);
  // OK writes the FDAT file; the next opening starts from FDAT.
  click(coords_dialog_panel(), 10);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_TRUE(fs::exists(root + ".dat"));
  EXPECT_EQ(message_line(), "1 entries written to " + root + ".dat");
  click(spreadsheet.sheet_panel, SP_COORDS);
  EXPECT_EQ(name(), root + ".dat");
  EXPECT_EQ(coords_dialog_panel()(16, COL_STATE), ST_ON);
  click(coords_dialog_panel(), 11);
  EXPECT_EQ(top_dialog(), 0);
}

// An empty name rings the bell and keeps the dialog open.
TEST_F(CoordsDialogTest, EmptyNameRingsTheBell) {
  open_dialog_on({1});
  click(coords_dialog_panel(), 12);
  for (int i = 0; i < 90; ++i) feed({0, 0, EV_KEY, KEY_CURSOR, KEY_RIGHT});
  for (int i = 0; i < 90; ++i) feed({0, 0, EV_KEY, KEY_CHAR, CHR_BACKSPACE});
  ASSERT_EQ(name(), "");
  bells();
  feed({0, 0, EV_KEY, KEY_CHAR, CHR_RETURN});
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(top_dialog(), DLG_COORDS_ID);
}

// A file that cannot be written: the ERROR box over the open dialog, an
// older file of that name untouched.
TEST_F(CoordsDialogTest, UnwritableFileShowsTheErrorBoxAndStaysOpen) {
  store.ROOTNM = (dir / "missing" / "melvo").string();
  open_dialog_on({1});
  click(coords_dialog_panel(), 10);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), "Cannot write " + (dir / "missing" / "melvo.mol2").string());
  feed({0, 0, EV_KEY, KEY_CHAR, CHR_RETURN});
  EXPECT_EQ(top_dialog(), DLG_COORDS_ID);
}

// Selected rows in row order; the demo job's two fragments of one entry
// write that entry twice.
TEST_F(CoordsDialogTest, SelectedRowsWrittenInRowOrder) {
  int twice = 0;
  for (int i = 1; i < store.NROWS; ++i)
    if (store.REFLST[static_cast<std::size_t>(i)] == store.REFLST[static_cast<std::size_t>(i + 1)]) twice = i;
  ASSERT_GT(twice, 0);
  open_dialog_on({twice, twice + 1, 1});
  click(coords_dialog_panel(), 10);
  ASSERT_EQ(top_dialog(), 0);
  std::vector<std::string> titles;
  auto lines = test_support::read_lines((dir / "melvo.mol2").string());
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "@<TRIPOS>MOLECULE") titles.push_back(lines[i + 1]);
  const std::string a(used_part(store.REFLST[1])), b(used_part(store.REFLST[static_cast<std::size_t>(twice)]));
  EXPECT_EQ(titles, (std::vector<std::string>{a, b, b}));
}

// The message counts the entries written, not the rows chosen: an entry
// without coordinates has no MOL2 molecule, while FDAT records it (cell and
// text, no atoms). Three rows of a small database of its own.
TEST_F(CoordsDialogTest, MessageCountsTheEntriesWritten) {
  const std::string tool = std::string(DORVA_BINARY_DIR) + "/tools/dorva-make-db";
  ASSERT_TRUE(fs::exists(tool));
  ASSERT_EQ(std::system((tool + " " + DORVA_TEST_DATA + "/sheet/coords_entries.txt " +
                         (dir / "crd").string() + " > /dev/null").c_str()),
            0);
  test::open_database((dir / "crd.lst").string());
  const char* refcodes[] = {"CRDONE  ", "CRDNONE ", "CRDTWO  "};
  for (int i = 1; i <= 3; ++i) store.REFLST[static_cast<std::size_t>(i)] = refcodes[i - 1];
  const std::string root = (dir / "melvo").string();
  struct Case {
    int format;            // the format's radio button
    const char* file;      // the name the dialog writes
    const char* message;   // after the written file's name
    const char* mark;      // the first record of each entry in the file
    int entries;           // entries the file holds
  };
  const Case cases[] = {
      {14, ".mol2", "2 entries written to MELVO.mol2, 1 not written", "@<TRIPOS>MOLECULE", 2},
      {16, ".dat", "3 entries written to MELVO.dat", "#", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ::testing::internal::CaptureStderr();
    open_dialog_on({1, 2, 3});
    click(coords_dialog_panel(), c.format);
    click(coords_dialog_panel(), 10);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(top_dialog(), 0);
    std::string want = c.message;
    want.replace(want.find("MELVO"), 5, root);
    EXPECT_EQ(message_line(), want);
    int entries = 0;
    for (const std::string& line : test_support::read_lines(root + c.file))
      entries += line.rfind(c.mark, 0) == 0;
    EXPECT_EQ(entries, c.entries);
  }
}

}  // namespace
}  // namespace dorva
