// The TABLE SPREADSHEET as a user meets it: the real dorva on a copy of the
// demo job, driven by clicks and keys under the test display, checked by
// what the window shows and by the files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session_x11.hpp"

using namespace sheet_session;

namespace {

// Device centres of the command buttons.
struct At {
  int x, y;
};
constexpr At kLoad{3355, 2759}, kSave{3810, 2759}, kSelectPars{3355, 1331},
    kClearPars{3810, 1331}, kDeletePars{3583, 1221}, kSelectRefs{3355, 947},
    kClearRefs{3810, 947}, kInvert{3355, 838}, kDeleteRefs{3810, 837},
    kSuppressUnselected{3582, 728}, kSuppressSelected{3582, 618}, kRestore{3355, 507},
    kSearch{3355, 1551}, kRename{3810, 1551}, kExport{3355, 1441}, kSwap{3810, 1441},
    kTextSize{3355, 233}, kQuit{3838, 3047}, kMinus{2928, 2621}, kPlus{2928, 2429},
    kViewRefcodes{3582, 2264}, kHistogram{3355, 2484};
// Dialogs, centred on the grid box.
constexpr At kFileField{2300, 1339}, kFileOk{1849, 1065};
constexpr At kTextField{1990, 1339}, kTextOk{1113, 1065};
constexpr At kSearchValue{1311, 1448}, kSearchGt{2005, 1388}, kSearchOk{1098, 955},
    kSearchTolerance{1311, 1284};
constexpr At kExportField{2150, 1558}, kExportHeadings{1072, 1316}, kExportOk{928, 872};
// The top of the separator list, right of its short texts.
constexpr At kExportList{2000, 1366};
// The separator list's scroll-bar arrow at its bottom; the Line Numbers check.
constexpr At kExportListDown{2090, 1100}, kExportLines{1072, 1167};
constexpr At kAskOk{1211, 1061};
// A point of each dialog's margin, where the grid would show white.
constexpr At kFileMargin{1200, 1200}, kTextMargin{1200, 1200};
// A point of the ERROR box's blue title strip, grey or white without it.
constexpr At kErrorTitle{1000, 1480};
constexpr Rgb kBlue{0, 128, 255};
constexpr At kFileCancel{2246, 1065}, kAskCancel{1751, 1061};

class SpreadsheetSession : public ::testing::Test {
 protected:
  virtual std::string job() { return "demo"; }
  virtual std::vector<std::string> options() { return {}; }
  void SetUp() override {
    ASSERT_TRUE(std::getenv("DISPLAY") != nullptr) << "needs the test display";
    ASSERT_TRUE(s.start(job(), options())) << "no dorva window";
    ASSERT_TRUE(s.dismiss_banner()) << "the spreadsheet did not show";
    g = s.grid();
    ASSERT_GE(g.ncol, 5);
    ASSERT_GE(g.nrow, 8);
  }
  // A click on a button; SETTLE is the time the screen takes to answer.
  void press(At a, int settle = 150) { s.click(a.x, a.y, settle * 2 / 3); }
  // Grid cells: parameter position k (first column 1), row n (from 1).
  Rgb value_cell(const Shot& sh, int n, int k) const { return s.cell(sh, g, n + 2, k + 2); }
  Rgb refcode_box(const Shot& sh, int n) const { return s.cell(sh, g, n + 2, 2); }
  bool row_shown(const Shot& sh, int n) const { return s.has_text(sh, g, n + 2, 3); }
  bool parameter_shown(const Shot& sh, int k) const { return s.has_text(sh, g, 2, k + 2); }
  void click_parameter(int k) { s.click(g.cx(k + 2), g.cy(1)); }
  void click_row(int n) { s.click(g.cx(1), g.cy(n + 2)); }
  // Replaces the text of a dialog's field: click in it, move the cursor to
  // the end, rub out, type.
  void retype(At field, const std::string& text, int old_length = 12) {
    press(field);
    s.key("Right", old_length, 0);
    s.key("BackSpace", old_length, 50);
    s.type(text);
  }
  // Whether the message line at the bottom shows a text (yellow on grey).
  bool message_shown() const {
    Shot sh = s.shot();
    int n = 0;
    for (int y = s.py(130); y <= s.py(10); ++y)
      for (int x = s.px(40); x <= s.px(3000); ++x)
        if (sh.at(x, y) == Rgb{255, 255, 0}) ++n;
    return n > 10;
  }
  // Clicks row ROW of the export dialog's separator list. The row pitch is
  // the height of the marked row, drawn inverted, which is the first one
  // while the list shows its first entries.
  void pick_separator_row(int row) {
    if (pitch_ == 0) {
      Shot list = s.shot();
      const int x = s.px(kExportList.x), top = s.py(kExportList.y);
      int y = top + 1;
      while (y < top + 200 && !(list.at(x, y) == kBlack)) ++y;
      list_top_ = y;
      while (y < top + 200 && list.at(x, y) == kBlack) ++y;
      pitch_ = y - list_top_;
    }
    ASSERT_GT(pitch_, 5) << "no marked separator row";
    s.click_px(s.px(kExportList.x), list_top_ + pitch_ * (2 * row - 1) / 2);
  }
  int pitch_ = 0, list_top_ = 0;
  bool error_open() const { return s.colour(s.shot(), kErrorTitle.x, kErrorTitle.y) == kBlue; }
  bool dialog_open(At margin) const {
    Rgb c = s.colour(s.shot(), margin.x, margin.y);
    return !(c == kWhite);
  }
  // Rows of the shown test whose value cell of parameter position K is in
  // colour C.
  std::vector<int> rows_in(const Shot& sh, int k, Rgb c, int nrows) const {
    std::vector<int> out;
    for (int n = 1; n <= nrows; ++n)
      if (value_cell(sh, n, k) == c) out.push_back(n);
    return out;
  }

  Session s;
  Grid g;
};

using Rows = std::vector<int>;

}  // namespace

// The whole day's work on the demo job, from start to QUIT.
TEST_F(SpreadsheetSession, WorksThroughTheDemoJobAndQuits) {
  Shot sh = s.shot();
  s.save_png("sheet_start");
  // Test 1: six rows, six parameters; nothing selected.
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(row_shown(sh, n)) << n;
  EXPECT_FALSE(row_shown(sh, 7));
  EXPECT_TRUE(parameter_shown(sh, 6));
  EXPECT_EQ(rows_in(sh, 3, kWhite, 6), (Rows{1, 2, 3, 4, 5, 6}));

  // "+" shows the second test (four rows, five parameters); at the last
  // test "+" is dimmed and changes nothing; "-" goes back.
  press(kPlus, 300);
  sh = s.shot();
  EXPECT_TRUE(row_shown(sh, 4));
  EXPECT_FALSE(row_shown(sh, 5));
  EXPECT_FALSE(parameter_shown(sh, 6));
  press(kPlus, 300);
  sh = s.shot();
  EXPECT_FALSE(row_shown(sh, 5));
  press(kMinus, 300);
  sh = s.shot();
  EXPECT_TRUE(row_shown(sh, 6));
  EXPECT_TRUE(parameter_shown(sh, 6));

  // Each test keeps its parameter selection across a change of test; the
  // row selection is dropped.
  click_parameter(5);
  click_row(1);
  press(kPlus, 300);
  EXPECT_EQ(rows_in(s.shot(), 5, kWhite, 4), (Rows{1, 2, 3, 4}));
  press(kMinus, 300);
  sh = s.shot();
  EXPECT_EQ(rows_in(sh, 5, kBlack, 6), (Rows{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(refcode_box(sh, 1), kCyan);
  press(kClearPars, 300);

  // A parameter heading selects its column, a row number its row.
  click_parameter(3);
  click_row(2);
  sh = s.shot();
  s.save_png("sheet_selected");
  EXPECT_EQ(rows_in(sh, 3, kBlack, 6), (Rows{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(rows_in(sh, 4, kBlack, 6), (Rows{2}));
  EXPECT_EQ(refcode_box(sh, 2), kRed);
  press(kClearPars);
  click_row(2);  // de-select row 2 again
  sh = s.shot();
  EXPECT_EQ(rows_in(sh, 4, kWhite, 6), (Rows{1, 2, 3, 4, 5, 6}));

  // Suppress Selected greys rows 1 and 3 and de-selects them; Restore
  // brings them back.
  click_row(1);
  click_row(3);
  press(kSuppressSelected, 300);
  sh = s.shot();
  EXPECT_EQ(rows_in(sh, 4, kGrey, 6), (Rows{1, 3}));
  press(kRestore, 300);
  sh = s.shot();
  EXPECT_EQ(rows_in(sh, 4, kWhite, 6), (Rows{1, 2, 3, 4, 5, 6}));

  // Suppress Unselected keeps only the selected row 2.
  click_row(2);
  press(kSuppressUnselected, 300);
  sh = s.shot();
  EXPECT_EQ(rows_in(sh, 4, kGrey, 6), (Rows{1, 3, 4, 5, 6}));
  EXPECT_EQ(rows_in(sh, 4, kBlack, 6), (Rows{2}));
  press(kRestore, 300);
  press(kClearRefs, 300);

  // Invert selects the rows that are not suppressed.
  click_row(6);
  press(kSuppressSelected, 300);
  press(kInvert, 300);
  sh = s.shot();
  s.save_png("sheet_inverted");
  EXPECT_EQ(rows_in(sh, 4, kBlack, 6), (Rows{1, 2, 3, 4, 5}));
  EXPECT_EQ(rows_in(sh, 4, kGrey, 6), (Rows{6}));

  // Delete Refs. removes the selected row 4 and the suppressed row 6.
  press(kClearRefs, 300);
  click_row(4);
  press(kDeleteRefs, 500);
  sh = s.shot();
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(row_shown(sh, n)) << n;
  EXPECT_FALSE(row_shown(sh, 5));
  EXPECT_EQ(rows_in(sh, 4, kWhite, 4), (Rows{1, 2, 3, 4}));

  // Delete Pars. removes NH (position 6).
  click_parameter(6);
  press(kDeletePars, 400);
  sh = s.shot();
  EXPECT_TRUE(parameter_shown(sh, 5));
  EXPECT_FALSE(parameter_shown(sh, 6));

  // Re-name D1 (position 3) to DIST; then Swap it with A1 (position 4).
  click_parameter(3);
  press(kRename, 300);
  ASSERT_TRUE(dialog_open(kTextMargin));
  s.save_png("sheet_rename");
  EXPECT_TRUE(message_shown());  // "Enter new parameter name : 6 chars. max."
  retype(kTextField, "dist");
  press(kTextOk, 300);
  EXPECT_FALSE(dialog_open(kTextMargin));
  EXPECT_FALSE(message_shown()) << "the message line is cleared after the rename";
  click_parameter(4);
  press(kSwap, 300);
  press(kClearPars, 300);
  // Select Pars., Clear Pars., then one heading: that one parameter is the
  // one selected, and Re-name renames it (TOR1, position 5).
  press(kSelectPars, 300);
  press(kClearPars, 300);
  click_parameter(5);
  press(kRename, 300);
  retype(kTextField, "tors");
  press(kTextOk, 300);
  press(kClearPars, 300);

  // Search on DIST (now position 4): .GT. 1.5 selects rows 1, 3 and 4.
  click_parameter(4);
  press(kSearch, 300);
  s.save_png("sheet_search");
  press(kSearchValue);
  s.type("1.5");
  press(kSearchGt);
  press(kSearchOk, 500);
  sh = s.shot();
  EXPECT_EQ(refcode_box(sh, 1), kRed);
  EXPECT_EQ(refcode_box(sh, 2), kCyan);
  EXPECT_EQ(refcode_box(sh, 3), kRed);
  EXPECT_EQ(refcode_box(sh, 4), kRed);

  // Export REFCOD and DIST with headings and commas under the default name.
  click_parameter(2);
  press(kExport, 400);
  pick_separator_row(3);  // "<,>"
  press(kExportHeadings);
  s.save_png("sheet_export");
  press(kExportOk, 500);
  ASSERT_TRUE(dorva::test_support::wait_for_file(s.dir() / "demo.exp"));
  const std::vector<std::string> exported = lines_of(read_file(s.dir() / "demo.exp"));
  const std::vector<std::string> want_export = {"REFCOD,DIST", "ABACAF,1.512", "ABACAF,1.498",
                                                "BEQXAR,1.530", "CUKLOD,1.541"};
  EXPECT_EQ(exported, want_export);
  press(kClearPars, 300);
  press(kClearRefs, 300);

  // Text size 30 fits more rows; 9 is refused and the dialog stays; 60
  // fits fewer.
  press(kTextSize, 300);
  retype(kTextField, "30");
  press(kTextOk, 400);
  Grid small = s.grid();
  EXPECT_GT(small.nrow, g.nrow);
  EXPECT_GE(small.ncol, g.ncol);
  s.save_png("sheet_size30");
  press(kTextSize, 300);
  retype(kTextField, "9");
  press(kTextOk, 300);
  EXPECT_TRUE(dialog_open(kTextMargin)) << "size 9 must reopen the dialog";
  retype(kTextField, "60");
  press(kTextOk, 400);
  Grid large = s.grid();
  EXPECT_LT(large.nrow, g.nrow);
  EXPECT_LT(large.ncol, g.ncol);
  s.save_png("sheet_size60");

  // At size 60 not every parameter fits: the Right key scrolls the
  // columns by one, Left back. DIST (position 4) marks where they are.
  {
    Grid big = large;
    ASSERT_LE(big.ncol - 2, 4) << "the test expects at most 4 columns at size 60";
    const int dist_col = 4 + 2;
    s.click(big.cx(dist_col), big.cy(1));
    Shot before = s.shot();
    EXPECT_EQ(s.cell(before, big, 3, dist_col), kBlack);
    s.key("Right", 1, 300);
    Shot after = s.shot();
    EXPECT_EQ(s.cell(after, big, 3, dist_col - 1), kBlack);
    EXPECT_EQ(s.cell(after, big, 3, dist_col), kWhite);
    s.key("Left", 1, 300);
    EXPECT_EQ(s.cell(s.shot(), big, 3, dist_col), kBlack);
    s.key("Left", 1, 300);  // already at the first column: nothing moves
    EXPECT_EQ(s.cell(s.shot(), big, 3, dist_col), kBlack);
    press(kClearPars, 300);
  }
  // Back to the first size: the grid as it started.
  press(kTextSize, 300);
  retype(kTextField, "45");
  press(kTextOk, 400);
  Grid again = s.grid();
  EXPECT_EQ(again.nrow, g.nrow);
  EXPECT_EQ(again.ncol, g.ncol);

  // Save under a new root: both files, the kept rows and the new names.
  press(kSave, 300);
  ASSERT_TRUE(dialog_open(kFileMargin));
  retype(kFileField, "saved");
  press(kFileOk, 600);
  ASSERT_TRUE(dorva::test_support::wait_for_file(s.dir() / "saved.tab"));
  ASSERT_TRUE(fs::exists(s.dir() / "saved.fgd"));
  const std::string tab = read_file(s.dir() / "saved.tab");
  std::vector<std::string> header;
  for (std::string l : lines_of(tab)) {
    l.erase(l.find_last_not_of(' ') + 1);
    if (l == "! end") break;
    header.push_back(l);
  }
  const std::vector<std::string> want_header = {"#      1", "I NFRAG", "L REFCOD", "A A1",
                                                "D DIST",   "T TORS",  "#      3", "I NFRAG",
                                                "L REFCOD", "D D2",    "T TOR2",  "L LAB"};
  EXPECT_EQ(header, want_header);
  EXPECT_EQ(tab.find("NH"), std::string::npos);
  EXPECT_EQ(tab.find("DAFMIZ"), std::string::npos);  // the deleted row 6
  EXPECT_NE(tab.find("FOPZEY"), std::string::npos);  // the other test is whole
  EXPECT_NE(read_file(s.dir() / "saved.fgd").find("DIST"), std::string::npos);

  // Load it again: the saved test 1 has four rows and five parameters.
  press(kLoad, 300);
  retype(kFileField, "saved");
  press(kFileOk, 800);
  sh = s.shot();
  s.save_png("sheet_reloaded");
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(row_shown(sh, n)) << n;
  EXPECT_FALSE(row_shown(sh, 5));
  EXPECT_TRUE(parameter_shown(sh, 5));
  EXPECT_FALSE(parameter_shown(sh, 6));

  // QUIT, confirmed: status 0 and nothing left behind but the job's files.
  press(kQuit, 300);
  s.save_png("sheet_quit");
  press(kAskOk, 100);
  EXPECT_EQ(s.wait_exit(), 0);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(s.dir()))
    if (e.path().extension() != ".png") left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  const std::vector<std::string> want_left = {
      "demo.exp", "demo.fgd", "demo.fgn", "demo.fig", "demo.hlp", "demo.tab",
      "saved.fgd", "saved.tab", "stderr.txt", "stdout.txt"};
  EXPECT_EQ(left, want_left);
}

// What the screen refuses, and how it recovers.
TEST_F(SpreadsheetSession, RefusesWhatItCannotDoAndKeepsTheTable) {
  // A command without its selection: the ERROR box; Return closes it and
  // clears the message line (here the result of an earlier command).
  click_row(1);
  press(kSuppressSelected, 300);
  EXPECT_TRUE(message_shown());  // "1 entries suppressed in last operation."
  press(kRestore, 300);
  press(kSwap, 300);
  EXPECT_TRUE(error_open());
  s.key("Return", 1, 300);
  EXPECT_FALSE(error_open());
  EXPECT_FALSE(message_shown());

  // A save that cannot write: "Cannot write" in the ERROR box over the
  // file dialog, which stays open for another name.
  press(kSave, 300);
  retype(kFileField, "/proc/no/such/place");
  press(kFileOk, 500);
  EXPECT_TRUE(error_open());
  s.save_png("sheet_cannot_write");
  s.key("Return", 1, 300);
  EXPECT_FALSE(error_open());
  EXPECT_TRUE(dialog_open(kFileMargin)) << "the file dialog must stay open";
  retype(kFileField, "second", 25);
  press(kFileOk, 600);
  EXPECT_TRUE(dorva::test_support::wait_for_file(s.dir() / "second.tab"));
  EXPECT_TRUE(fs::exists(s.dir() / "second.fgd"));
  EXPECT_FALSE(dialog_open(kFileMargin));

  // Load... of a table file that is not one: the ERROR box, and the table
  // and its root name stay (Export... still offers demo.exp).
  {
    std::ofstream bad(s.dir() / "bad.tab");
    bad << "this is not\na table file\n";
  }
  press(kLoad, 300);
  retype(kFileField, "bad");
  press(kFileOk, 800);
  EXPECT_TRUE(error_open());
  s.save_png("sheet_bad_load");
  s.key("Return", 1, 300);
  Shot sh = s.shot();
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(row_shown(sh, n)) << n;
  click_parameter(3);
  press(kExport, 400);
  press(kExportOk, 500);
  EXPECT_TRUE(dorva::test_support::wait_for_file(s.dir() / "demo.exp"));
  EXPECT_FALSE(fs::exists(s.dir() / "bad.exp"));
  EXPECT_EQ(lines_of(read_file(s.dir() / "demo.exp")),
            (std::vector<std::string>{"1.512", "1.498", "1.530", "1.476", "1.541", "1.505"}));

  // Another export: the list scrolled two entries down by its arrow shows
  // "<,>", "<;>", "<:>"; the third is taken, with line numbers, under a
  // typed name. A suppressed row is left out.
  click_row(2);
  press(kSuppressSelected, 300);
  press(kExport, 400);
  pick_separator_row(1);  // measures the rows while "<tab>" is marked
  press(kExportListDown);
  press(kExportListDown);
  pick_separator_row(3);
  press(kExportLines);
  s.save_png("sheet_export_scrolled");
  retype(kExportField, "lines.txt");
  press(kExportOk, 500);
  ASSERT_TRUE(dorva::test_support::wait_for_file(s.dir() / "lines.txt"));
  EXPECT_EQ(lines_of(read_file(s.dir() / "lines.txt")),
            (std::vector<std::string>{"1:1.512", "2:1.530", "3:1.476", "4:1.541", "5:1.505"}));
  press(kRestore, 300);

  // Load... of a root without a table file: refused, nothing changes.
  press(kLoad, 300);
  retype(kFileField, "nothere");
  press(kFileOk, 500);
  EXPECT_TRUE(error_open());
  s.key("Return", 1, 300);

  // A rename the query file could not store is refused; so is a second
  // parameter's name.
  press(kRename, 300);
  retype(kTextField, "9lives");
  press(kTextOk, 400);
  EXPECT_TRUE(error_open());
  s.key("Return", 1, 300);
  press(kRename, 300);
  retype(kTextField, "a1");
  press(kTextOk, 400);
  EXPECT_TRUE(error_open());
  s.key("Return", 1, 300);
  press(kClearPars, 300);

  // A text size that is no integer closes the dialog and changes nothing.
  press(kTextSize, 300);
  retype(kTextField, "1.5");
  press(kTextOk, 400);
  EXPECT_FALSE(dialog_open(kTextMargin));
  Grid same = s.grid();
  EXPECT_EQ(same.nrow, g.nrow);
  EXPECT_EQ(same.ncol, g.ncol);

  // The saved copy holds the table as it was: no rename reached it.
  const std::string tab = read_file(s.dir() / "second.tab");
  EXPECT_NE(tab.find("D D1"), std::string::npos);
  EXPECT_EQ(tab.find("9LIVES"), std::string::npos);

  // SEARCH on D1: an unreadable limit is refused over the open dialog; a
  // tolerance typed once is kept for the next search.
  click_parameter(3);
  press(kSearch, 300);
  press(kSearchValue);
  s.type("1.2.3");
  press(kSearchOk, 400);
  EXPECT_TRUE(error_open()) << "Limit : Not a number";
  s.key("Return", 1, 300);
  EXPECT_FALSE(error_open());
  retype(kSearchValue, "1.5");
  retype(kSearchTolerance, "0.02");
  press(kSearchOk, 500);
  EXPECT_EQ(rows_in(s.shot(), 4, kBlack, 6), (Rows{1, 2, 6}));  // 1.512 1.498 1.505
  press(kSearch, 300);
  press(kSearchValue);
  s.type("1.53");
  press(kSearchOk, 500);
  // Within 0.02 of 1.53: 1.512, 1.530, 1.541 (the kept tolerance, not 0.001).
  EXPECT_EQ(rows_in(s.shot(), 4, kBlack, 6), (Rows{1, 2, 3, 5, 6}));
  press(kClearPars, 300);
  press(kClearRefs, 300);

  // A string search: REFCOD starting with "CU" selects rows 4 and 5; a
  // value is compared by at most the 8 characters a string column holds,
  // so "CUKLOD" followed by more characters matches nothing more.
  click_parameter(2);
  press(kSearch, 300);
  press(kSearchValue);
  s.type("CU");
  press(kSearchOk, 500);
  Shot found = s.shot();
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(refcode_box(found, n), (n == 4 || n == 5) ? kRed : kCyan) << n;
  press(kSearch, 300);
  press(kSearchValue);
  s.type("CUKLODXYZ");
  press(kSearchOk, 500);
  found = s.shot();
  s.save_png("sheet_string_search");
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(refcode_box(found, n), (n == 4 || n == 5) ? kRed : kCyan) << n;
  press(kClearPars, 300);
  press(kClearRefs, 300);

  // View REFCODes without a selected row is refused; with one it hands
  // over to the viewer (process 3), whose RETURN brings the screen back
  // with the row still selected. The plot buttons hand over the same way.
  press(kViewRefcodes, 300);
  EXPECT_TRUE(error_open());
  s.key("Return", 1, 300);
  click_row(2);
  press(kViewRefcodes, 600);
  s.click(3355, 3047, 600);  // the viewer's RETURN
  EXPECT_EQ(rows_in(s.shot(), 4, kBlack, 6), (Rows{2}));
  click_parameter(3);
  press(kHistogram, 1000);
  // The PLOT screen shows the histogram; its RETURN comes back to the
  // spreadsheet with the parameter still selected.
  s.click(3355, 3047, 1000);
  EXPECT_EQ(rows_in(s.shot(), 3, kBlack, 6), (Rows{1, 2, 3, 4, 5, 6}));
  press(kClearPars, 300);
  press(kClearRefs, 300);

  // QUIT cancelled keeps the run; confirmed with Return it ends it.
  press(kQuit, 300);
  press(kAskCancel, 300);
  EXPECT_TRUE(s.running());
  press(kQuit, 300);
  s.key("Return", 1, 100);
  EXPECT_EQ(s.wait_exit(), 0);
}

// A job whose root name does not fit an 80-character field.
class LongRootSession : public SpreadsheetSession {
 protected:
  std::string job() override {
    const std::string deep = "a_directory_name_long_enough_to_push_the_root_name_past_eighty_"
                             "characters_of_the_field";
    fs::create_directories(s.dir() / deep);
    for (const char* ext : {".tab", ".fgd", ".fgn"})
      fs::copy_file(s.dir() / (std::string("demo") + ext),
                    s.dir() / deep / (std::string("demo") + ext));
    return (s.dir() / deep / "demo").string();
  }
  // The help and configuration file names built from so long a job name
  // do not fit theirs: they are named here.
  std::vector<std::string> options() override { return {"-fn77", "demo.hlp", "-fn32", "demo.fig"}; }
};

TEST_F(LongRootSession, CutDefaultIsRefusedUntilEdited) {
  Shot sh = s.shot();
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(row_shown(sh, n)) << n;
  press(kSave, 300);
  s.save_png("sheet_long_root");
  press(kFileOk, 500);
  EXPECT_TRUE(error_open()) << "a cut default must not be saved to";
  s.key("Return", 1, 300);
  EXPECT_TRUE(dialog_open(kFileMargin));
  retype(kFileField, "short", 85);
  press(kFileOk, 600);
  EXPECT_TRUE(dorva::test_support::wait_for_file(s.dir() / "short.tab"));
  // Nothing was written under a cut name.
  std::vector<std::string> stray;
  for (const auto& e : fs::recursive_directory_iterator(s.dir()))
    if (e.path().extension() == ".tab" && e.path().filename() != "demo.tab" &&
        e.path().filename() != "short.tab")
      stray.push_back(e.path().string());
  EXPECT_TRUE(stray.empty()) << stray.front();

  // The export default is the long root plus ".exp": refused the same way.
  click_parameter(3);
  press(kExport, 400);
  press(kExportOk, 500);
  EXPECT_TRUE(error_open());
  s.key("Return", 1, 300);
  retype(kExportField, "short.exp", 85);
  press(kExportOk, 500);
  ASSERT_TRUE(dorva::test_support::wait_for_file(s.dir() / "short.exp"));
  EXPECT_EQ(lines_of(read_file(s.dir() / "short.exp")).size(), 6u);

  press(kQuit, 300);
  press(kAskOk, 100);
  EXPECT_EQ(s.wait_exit(), 0);
}

namespace {

// Boxes of the nine buttons that need rows.
struct Box {
  const char* label;
  int x1, y1, x2, y2;
};
constexpr Box kRowButtons[] = {
    {"Clear Refs.", 3611, 988, 4009, 906},          {"Create...", 3156, 1702, 3554, 1619},
    {"Select Refs.", 3156, 988, 3554, 906},         {"Suppress Selected", 3156, 661, 4009, 576},
    {"Suppress Unselected", 3156, 770, 4009, 686},  {"Restore", 3156, 549, 3554, 466},
    {"Invert", 3156, 880, 3554, 796},               {"Clear Pars.", 3611, 1372, 4009, 1290},
    {"Select Pars.", 3156, 1372, 3554, 1290},
};

// Black pixels of a button's label (a dimmed label is grey).
int label_pixels(const Session& s, const Shot& sh, const Box& b) {
  int n = 0;
  for (int y = s.py(b.y1) + 3; y <= s.py(b.y2) - 3; ++y)
    for (int x = s.px(b.x1) + 3; x <= s.px(b.x2) - 3; ++x)
      if (sh.at(x, y) == kBlack) ++n;
  return n;
}

}  // namespace

// A job whose first test has no rows.
class EmptyTestSession : public SpreadsheetSession {
 protected:
  std::string job() override {
    fs::copy_file(fs::path(DORVA_TEST_DATA) / "sheet" / "empty.tab", s.dir() / "empty.tab");
    fs::copy_file(s.dir() / "demo.fig", s.dir() / "empty.fig");
    fs::copy_file(s.dir() / "demo.hlp", s.dir() / "empty.hlp");
    return "empty";
  }
};

TEST_F(EmptyTestSession, DimsTheRowButtonsAndRefusesHeaderClicks) {
  Shot sh = s.shot();
  s.save_png("sheet_empty_test");
  EXPECT_FALSE(row_shown(sh, 1));
  EXPECT_TRUE(parameter_shown(sh, 3));
  for (const Box& b : kRowButtons) EXPECT_EQ(label_pixels(s, sh, b), 0) << b.label;
  // A dimmed button only rings the bell: Select Refs. selects nothing.
  press({3355, 947}, 300);
  EXPECT_FALSE(error_open());
  // A parameter heading of an empty test: "No active data in the Spreadsheet."
  click_parameter(3);
  EXPECT_TRUE(error_open());
  s.key("Return", 1, 300);
  EXPECT_EQ(value_cell(s.shot(), 1, 3), kWhite);

  // The second test has rows: the nine buttons are enabled again.
  press(kPlus, 400);
  sh = s.shot();
  EXPECT_TRUE(row_shown(sh, 2));
  EXPECT_FALSE(row_shown(sh, 3));
  for (const Box& b : kRowButtons) EXPECT_GT(label_pixels(s, sh, b), 0) << b.label;

  press(kQuit, 300);
  press(kAskOk, 100);
  EXPECT_EQ(s.wait_exit(), 0);
}

// A job without its table file.
class MissingJobSession : public ::testing::Test {
 protected:
  Session s;
};

TEST_F(MissingJobSession, ShowsTheErrorAndAnEmptyGridThenQuits) {
  ASSERT_TRUE(s.start("nothere"));
  // The banner's click; then the ERROR box over an empty grid.
  bool shown = false;
  for (int i = 0; i < 40 && !shown; ++i) {
    s.click(2047, 2600, 250);
    shown = s.colour(s.shot(), kErrorTitle.x, kErrorTitle.y) == kBlue;
  }
  ASSERT_TRUE(shown) << "no ERROR box for the missing table";
  s.save_png("sheet_missing_job");
  s.key("Return", 1, 300);
  EXPECT_NE(s.colour(s.shot(), kErrorTitle.x, kErrorTitle.y), kBlue);
  s.click(kQuit.x, kQuit.y, 300);
  s.click(kAskOk.x, kAskOk.y, 100);
  EXPECT_EQ(s.wait_exit(), 0);
}

// A test of 40 rows, more than the grid shows.
class ManyRowsSession : public SpreadsheetSession {
 protected:
  std::string job() override {
    fs::copy_file(fs::path(DORVA_TEST_DATA) / "sheet" / "many.tab", s.dir() / "many.tab");
    fs::copy_file(s.dir() / "demo.fig", s.dir() / "many.fig");
    fs::copy_file(s.dir() / "demo.hlp", s.dir() / "many.hlp");
    return "many";
  }
  // The grid row that shows the one selected row (red refcode box), 0 if none.
  int selected_grid_row() const {
    Shot sh = s.shot();
    for (int r = 3; r <= g.nrow; ++r)
      if (s.cell(sh, g, r, 2) == kRed) return r;
    return 0;
  }
};

TEST_F(ManyRowsSession, KeysScrollBarAndHomeMoveTheRows) {
  const int visible = g.nrow - 2;
  ASSERT_LT(visible, 40);
  constexpr At kUpArrow{3000, 2210}, kDownArrow{3000, 290}, kTrough{3000, 900}, kHome{60, 2230};
  click_row(5);
  EXPECT_EQ(selected_grid_row(), 7);
  s.key("Up", 1, 300);  // at the first row: nothing moves
  EXPECT_EQ(selected_grid_row(), 7);
  s.key("Down", 1, 300);
  EXPECT_EQ(selected_grid_row(), 6);
  press(kDownArrow, 300);
  EXPECT_EQ(selected_grid_row(), 5);
  press(kUpArrow, 300);
  EXPECT_EQ(selected_grid_row(), 6);
  // The trough below the thumb pages to the end: the last row shows last.
  press(kTrough, 300);
  press(kTrough, 300);
  EXPECT_EQ(selected_grid_row(), 0);
  Shot sh = s.shot();
  EXPECT_TRUE(s.has_text(sh, g, g.nrow, 3));
  s.key("Down", 1, 300);  // row 40 is shown already: nothing moves
  EXPECT_TRUE(s.has_text(s.shot(), g, g.nrow, 3));
  s.save_png("sheet_many_rows_end");
  // From the end (first row 40 - visible + 1), Up keys bring row 5 to the
  // top exactly.
  s.key("Up", 40 - visible + 1 - 5, 400);
  EXPECT_EQ(selected_grid_row(), 3);
  press(kHome, 300);
  EXPECT_EQ(selected_grid_row(), 7);

  press(kQuit, 300);
  press(kAskOk, 100);
  EXPECT_EQ(s.wait_exit(), 0);
}

namespace {
int differing_pixels(const Shot& a, const Shot& b) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
    if (a.rgb.compare(i, 3, b.rgb, i, 3) != 0) ++n;
  return n;
}
}  // namespace

// HELP and ABOUT are larger than the grid box; closing them gives back the
// screen exactly as it was.
TEST_F(SpreadsheetSession, HelpAndAboutLeaveTheScreenAsTheyFoundIt) {
  constexpr At kHelp{3355, 123}, kAbout{3810, 123}, kHelpDone{2474, 197};
  const Shot before = s.shot();
  press(kHelp, 400);
  EXPECT_GT(differing_pixels(before, s.shot()), 100000) << "HELP did not open";
  press(kHelpDone, 400);
  EXPECT_EQ(differing_pixels(before, s.shot()), 0);
  press(kAbout, 400);
  const Shot about = s.shot();
  s.save_png("sheet_about");
  EXPECT_GT(differing_pixels(before, about), 200000) << "ABOUT did not open";
  // All of the ABOUT screen is in the window: its RETURN button shows near
  // the top right (grey face on the blue title strip).
  EXPECT_EQ(s.colour(about, 3370, 2925), kGrey);
  s.key("Return", 1, 400);
  EXPECT_EQ(differing_pixels(before, s.shot()), 0);
  press(kQuit, 300);
  press(kAskOk, 100);
  EXPECT_EQ(s.wait_exit(), 0);
}

// Every dialog of the screen, opened and cancelled, leaves the window as it
// found it.
TEST_F(SpreadsheetSession, CancelledDialogsLeaveNothingBehind) {
  struct Case {
    const char* name;
    At open, cancel;
  };
  const Case cases[] = {
      {"Load...", kLoad, {2246, 1065}},      {"Save...", kSave, {2246, 1065}},
      {"Text size...", kTextSize, {1850, 1065}}, {"Re-name...", kRename, {1850, 1065}},
      {"Search...", kSearch, {1863, 955}},   {"Export...", kExport, {2033, 872}},
      {"QUIT", kQuit, kAskCancel},
  };
  click_parameter(4);  // one parameter for Search..., Export... and Re-name...
  // Refresh draws the grid whole, as a closing dialog leaves it (a header
  // click redraws only the cells it changes, shared dashed edges included).
  press({3810, 233}, 400);
  const Shot before = s.shot();
  for (const Case& c : cases) {
    press(c.open, 400);
    EXPECT_GT(differing_pixels(before, s.shot()), 1000) << c.name << " did not open";
    press(c.cancel, 400);
    EXPECT_EQ(differing_pixels(before, s.shot()), 0) << c.name;
  }
  // OK with an empty field only rings the bell: the dialog stays open, no
  // ERROR box comes up, and nothing changes until it is cancelled.
  struct EmptyCase {
    const char* name;
    At open, field, ok, cancel;
  };
  const EmptyCase empty_ok[] = {
      {"Load...", kLoad, kFileField, kFileOk, {2246, 1065}},
      {"Text size...", kTextSize, kTextField, kTextOk, {1850, 1065}},
      {"Re-name...", kRename, kTextField, kTextOk, {1850, 1065}},
      {"Search...", kSearch, kSearchValue, kSearchOk, {1863, 955}},
      {"Export...", kExport, kExportField, kExportOk, {2033, 872}},
  };
  for (const EmptyCase& c : empty_ok) {
    press(c.open, 400);
    retype(c.field, "");
    press(c.ok, 400);
    EXPECT_GT(differing_pixels(before, s.shot()), 1000) << c.name << " closed on an empty field";
    EXPECT_FALSE(error_open()) << c.name;
    press(c.cancel, 400);
    EXPECT_EQ(differing_pixels(before, s.shot()), 0) << c.name;
  }
  EXPECT_TRUE(fs::exists(s.dir() / "demo.tab"));
  EXPECT_FALSE(fs::exists(s.dir() / "demo.exp"));
  EXPECT_TRUE(s.running());
  press(kQuit, 300);
  press(kAskOk, 100);
  EXPECT_EQ(s.wait_exit(), 0);
}
