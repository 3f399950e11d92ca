// The spreadsheet grid and its table routines on a loaded demo job, with the
// terminal's text metrics (no window).
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "sheet/sheet.hpp"
#include "tables/tables.hpp"
#include "tests/support/table_job.hpp"

using namespace dorva;

namespace {

// A fixed copy of the first demo job: the expectations depend on its rows.
const std::string kDemo = std::string(DORVA_TEST_DATA) + "/sheet/demo/demo";

class LoadedJob : public ::testing::Test {
 protected:
  void SetUp() override {
    GLSTAT.X = 0;
    ASSERT_TRUE(test_support::load_job(kDemo, pool_));
    show_test(1);
  }
  void TearDown() override { reset_store(); }
  UnitPool pool_{};
};

int used(std::string_view s) { return LENSTR(s); }

}  // namespace

TEST(SpreadsheetFit, TerminalDefaultSizeGivesTwentyRowsAndSixColumns) {
  GLSTAT.X = 0;
  int rows = 0, cols = 0;
  SPRFIT(28, 2251, 2934, 261, 45, rows, cols);
  EXPECT_EQ(rows, 20);
  EXPECT_EQ(cols, 6);
}

TEST(SpreadsheetFit, EverySizeFitsTheGridList) {
  GLSTAT.X = 0;
  for (int size = 1; size <= 150; ++size) {
    int rows = 0, cols = 0;
    SPRFIT(28, 2251, 2934, 261, size, rows, cols);
    EXPECT_LE(4 + 2 * cols + 2 * rows + cols * rows, SPRMXI) << "size " << size;
    EXPECT_LE(rows, SPRMXR);
    EXPECT_LE(cols, SPRMXC);
    EXPECT_GE(rows, 0);
    EXPECT_GE(cols, 0);
  }
  int rows = -1, cols = -1;
  SPRFIT(28, 2251, 2934, 261, 0, rows, cols);  // no text height: nothing fits
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(cols, 0);
}

TEST(SpreadsheetGrid, ScrollOriginSteps) {
  struct Case {
    int first, count, visible, step, want_first, want_flag;
  };
  const Case cases[] = {
      {1, 100, 20, 20, 21, 0},   {81, 100, 20, 20, 81, 1},  {70, 100, 20, 20, 81, 0},
      {5, 100, 20, -10, 1, 0},   {1, 100, 20, -1, 1, 1},    {1, 10, 20, 5, 1, 1},
      {3, 100, 20, 0, 3, 1},
  };
  for (const Case& c : cases) {
    int first = c.first, flag = -1;
    SCRCLP(first, c.count, c.visible, c.step, flag);
    EXPECT_EQ(first, c.want_first) << c.first << " " << c.step;
    EXPECT_EQ(flag, c.want_flag) << c.first << " " << c.step;
  }
}

TEST(SpreadsheetGrid, ParameterNames) {
  const std::pair<const char*, bool> cases[] = {
      {"TOR1", true}, {"A", true}, {"ABCDEF", true}, {"ABCDEFG", false}, {"1ABC", false},
      {"AB C", false}, {"AB-C", false}, {"", false}, {"      ", false}, {"d12   ", true},
  };
  for (auto [name, ok] : cases) EXPECT_EQ(valid_parameter_name(name), ok) << name;
}

TEST_F(LoadedJob, ClickOrderKeepsSelectionSequence) {
  ParSel parsel{};
  NpSel npsel{};
  const int t = store.CURTST;
  ASSERT_GE(store.TESTS[t][TSNPAR], 5);
  for (int k : {5, 3, 4}) {
    store.SELPAR[store.PARLST[t][k]] = 1;
    SELORD(k, parsel, npsel);
  }
  EXPECT_EQ(npsel[t], 3);
  EXPECT_EQ(parsel[t][1], 5);
  EXPECT_EQ(parsel[t][2], 3);
  EXPECT_EQ(parsel[t][3], 4);
  store.SELPAR[store.PARLST[t][3]] = 0;
  SELORD(3, parsel, npsel);
  EXPECT_EQ(npsel[t], 2);
  EXPECT_EQ(parsel[t][1], 5);
  EXPECT_EQ(parsel[t][2], 4);
  EXPECT_EQ(parsel[t][3], 0);
}

TEST_F(LoadedJob, LayoutItemsIdsAndStates) {
  const int t = store.CURTST;
  const int nvisr = 4, nvisc = 3;
  GridContents g;
  const int nshr = std::min(nvisr, store.NROWS), nshc = std::min(nvisc, store.TESTS[t][TSNPAR]);
  store.SELPAR[store.PARLST[t][2]] = 1;  // REFCOD column selected
  store.SUPENT[2] = 1;                   // row 2 suppressed
  SPRCEL(1, 1, g, nshr, nshc, nvisc);
  SPRHDR(1, 1, g, nshr, nshc, nvisc);
  Panel list(SPRLSR, SPRLSR, 8);
  SPRLAY(list, 28, 2251, 2934, 261, 45, g, nshr, nshc, nvisr, nvisc, "PARAMS", 1, "REFCOD", 1);

  const int items = 4 + 2 * nvisc + 2 * nvisr + nvisc * nvisr;
  EXPECT_EQ(list.used_rows(), 2 + items);
  EXPECT_EQ(list(3 + items, COL_TYPE), PRM_END);
  // Home button in the top left cell.
  EXPECT_EQ(list(3, COL_TYPE), PRM_BUTTON);
  EXPECT_EQ(list(3, COL_ID), 1);
  EXPECT_EQ(list.row_text(3), "<Home>");
  EXPECT_EQ(list(3, COL_X1), 28);
  EXPECT_EQ(list(3, COL_Y1), 2251);
  // Parameter header of position 2 (row 7 = 3 + 4 items + 2 per earlier column).
  int header2 = 3 + 4 + 2;
  EXPECT_EQ(list(header2, COL_ID), -2);
  EXPECT_EQ(list(header2, COL_GROUP), 2);
  EXPECT_EQ(list(header2, COL_STATE), 1);
  EXPECT_EQ(list.row_text(header2 + 1).substr(0, 6), "REFCOD");
  // Refcode box of a suppressed row is grey and dimmed; the cell of a selected
  // column in a suppressed row is state 2.
  int rowhdr2 = 3 + 4 + 2 * nvisc + 2;
  EXPECT_EQ(list(rowhdr2, COL_ID), 2);
  EXPECT_EQ(list(rowhdr2, COL_STATE), 3);
  EXPECT_EQ(list(rowhdr2 + 1, COL_COLOUR), 15);
  int cells = 3 + 4 + 2 * nvisc + 2 * nvisr;
  int cell_col2_row2 = cells + nvisr * 1 + 1;
  EXPECT_EQ(list(cell_col2_row2, COL_ID), 2);
  EXPECT_EQ(list(cell_col2_row2, COL_GROUP), 2);
  EXPECT_EQ(list(cell_col2_row2, COL_STATE), 2);
  EXPECT_EQ(list(cell_col2_row2, COL_COLOUR), 15);
  EXPECT_EQ(used(list.row_text(cell_col2_row2)), used(store.REFLST[2]));
}

TEST_F(LoadedJob, EmptyTestShowsInactiveItems) {
  GridContents g;
  Panel list(SPRLSR, SPRLSR, 8);
  SPRLAY(list, 28, 2251, 2934, 261, 45, g, 0, 0, 5, 2, "PARAMS", 1, "REFCOD", 1);
  for (int r = 4; r <= list.used_rows(); ++r) EXPECT_EQ(list(r, COL_ID), 0) << "row " << r;
}

TEST_F(LoadedJob, HeaderClicksToggleRowsAndParameters) {
  const int t = store.CURTST;
  GridContents g;
  const int nshr = std::min(3, store.NROWS), nshc = 3;
  SPRCEL(1, 1, g, nshr, nshc, 3);
  SPRHDR(1, 1, g, nshr, nshc, 3);
  Panel list(SPRLSR, SPRLSR, 8);
  SPRLAY(list, 28, 2251, 2934, 261, 45, g, nshr, nshc, 3, 3, "PARAMS", 1, "REFCOD", 1);
  int rowhdr1 = 3 + 4 + 2 * 3;
  store.NSELEN = 0;
  SPRCLK(list, rowhdr1);
  EXPECT_EQ(store.SELENT[1], 1);
  EXPECT_EQ(store.NSELEN, 1);
  EXPECT_EQ(list(rowhdr1 + 1, COL_STATE), 1);  // refcode box follows
  SPRCLK(list, rowhdr1);
  EXPECT_EQ(store.SELENT[1], 0);
  EXPECT_EQ(store.NSELEN, 0);
  int header3 = 3 + 4 + 2 * 2;
  SPRCLK(list, header3);
  EXPECT_EQ(store.SELPAR[store.PARLST[t][3]], 1);
  EXPECT_EQ(list(header3 + 1, COL_STATE), 1);  // the name box follows
  // A dimmed header (suppressed row) changes nothing.
  list(rowhdr1, COL_STATE) = 3;
  SPRCLK(list, rowhdr1);
  EXPECT_EQ(store.SELENT[1], 0);
}

TEST_F(LoadedJob, RenameRulesAreTestLocalAndCaseBlind) {
  const int t = store.CURTST;
  std::string msg;
  int flag = -1;
  std::string own = store.PARNAM[store.PARLST[t][3]];
  std::string other = store.PARNAM[store.PARLST[t][4]];
  std::string lower = other;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  PARREN(lower, 3, msg, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(msg, "Duplication of parameter names!");
  EXPECT_EQ(store.PARNAM[store.PARLST[t][3]], own);

  std::string same = own;
  PARREN(same, 3, msg, flag);
  EXPECT_EQ(flag, 0);

  std::string bad = "9LIVES";
  PARREN(bad, 3, msg, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(store.PARNAM[store.PARLST[t][3]], own);

  std::string fresh = "newp";
  PARREN(fresh, 3, msg, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(store.PARNAM[store.PARLST[t][3]], "NEWP    ");

  // An 8-character name read from a file can be kept (in any case), though
  // it could not be typed as a new one.
  store.PARNAM[store.PARLST[t][3]] = "LONGNAME";
  std::string keep = "longname";
  PARREN(keep, 3, msg, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(store.PARNAM[store.PARLST[t][3]], "LONGNAME");
  std::string other8 = "LONGNAMF";
  PARREN(other8, 3, msg, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(store.PARNAM[store.PARLST[t][3]], "LONGNAME");
}

TEST_F(LoadedJob, DeleteSwapAndViewerList) {
  const int t = store.CURTST;
  const int n = store.TESTS[t][TSNPAR];
  const int p3 = store.PARLST[t][3], p4 = store.PARLST[t][4];
  PARSWP(3, 4);
  EXPECT_EQ(store.PARLST[t][3], p4);
  EXPECT_EQ(store.PARLST[t][4], p3);

  const int unit = store.PARUNT[p3];
  ASSERT_GT(unit, 0);
  store.SELPAR[p3] = 1;
  PARDEL(pool_);
  EXPECT_EQ(store.TESTS[t][TSNPAR], n - 1);
  EXPECT_EQ(store.PARUNT[p3], 0);
  EXPECT_EQ(store.SELPAR[p3], 0);
  EXPECT_EQ(pool_[unit], 1);
  EXPECT_EQ(store.PARLST[t][3], p4);
  EXPECT_EQ(NPARTT() >= n - 1, true);

  RefList refs;
  RowList rows{};
  int count = -1, flag = -1;
  SELREF(store.NROWS, refs, rows, count, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count, 0);
  store.SELENT[2] = 1;
  store.SUPENT[2] = 1;  // suppressed but selected rows are taken too
  store.ROWORD[2] = 2;
  SELREF(store.NROWS, refs, rows, count, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(refs[1], store.REFLST[2]);
  EXPECT_EQ(rows[1], 2);

  ParSel parsel{};
  NpSel npsel{};
  npsel[t] = 1;
  parsel[t][1] = 2;  // REFCOD, a string column
  int has = -1;
  HASSTR(t, parsel, npsel, has);
  EXPECT_EQ(has, 1);
  parsel[t][1] = 1;
  HASSTR(t, parsel, npsel, has);
  EXPECT_EQ(has, 0);
}

TEST_F(LoadedJob, RefcodeCountFollowsRowDeletion) {
  const int t = store.CURTST;
  // The loader's count: ABACAF ABACAF BEQXAR CUKLOD CUKLOD DAFMIZ.
  ASSERT_EQ(store.NROWS, 6);
  EXPECT_EQ(refcode_count(store.NROWS), store.TESTS[t][TSNREF]);
  EXPECT_EQ(refcode_count(0), 0);
  // Deleting one CUKLOD row and the DAFMIZ row leaves three refcodes;
  // deleting BEQXAR then leaves ABACAF and CUKLOD.
  store.SELENT[4] = 1;
  store.SUPENT[6] = 1;
  DELENT();
  ASSERT_EQ(store.NROWS, 4);
  EXPECT_EQ(refcode_count(store.NROWS), 3);
  store.SELENT.fill(0);
  store.SUPENT.fill(0);
  store.SELENT[3] = 1;  // BEQXAR, between ABACAF and CUKLOD
  DELENT();
  EXPECT_EQ(refcode_count(store.NROWS), 2);
}

TEST(SpreadsheetPanel, RowsCarryTheirOwnIdsAndLabels) {
  Panel p = make_spreadsheet_panel();
  const std::pair<int, const char*> buttons[] = {
      {70, "Load..."},        {69, "Save..."},       {40, "Histogram"},
      {54, "View REFCODes"},  {42, "Correlation/Covariance"}, {31, "QUIT"},
      {61, "Delete Refs."},   {110, "Save Coords..."}, {109, "Text size..."},
      {78, "-"},              {79, "+"},
  };
  for (auto [row, label] : buttons) {
    EXPECT_EQ(p(row, COL_TYPE), PRM_BUTTON) << label;
    EXPECT_EQ(p(row, COL_ID), row) << label;
    EXPECT_EQ(p.row_text(row), label);
  }
  EXPECT_EQ(p(31, COL_COLOUR), 13);
  EXPECT_EQ(p(48, COL_COLOUR), 13);
  EXPECT_EQ(p(61, COL_COLOUR), 13);
  EXPECT_EQ(p(3, COL_X1), 28);
  EXPECT_EQ(p(3, COL_Y1), 2251);
  EXPECT_EQ(p(3, COL_X2), 2934);
  EXPECT_EQ(p(3, COL_Y2), 261);
  EXPECT_EQ(p.row_text(93), "NoFile");
  EXPECT_EQ(p.text(1).substr(0, 6), "DIASTR");
  // No row of type 0 before the end row.
  EXPECT_EQ(p.used_rows(), SPRROW - 1);
}

// Every command button of the screen: hit id, label, box and colour, all of
// text size 56. A button out of place or wrongly coloured is a user-visible
// fault that the display tests only see where they happen to click.
TEST(SpreadsheetPanel, EveryCommandButtonHasItsLabelBoxAndColour) {
  struct Button {
    int id;
    const char* label;
    int x1, y1, x2, y2, colour;
  };
  const Button buttons[] = {
      {70, "Load...", 3156, 2800, 3554, 2718, 11},
      {69, "Save...", 3611, 2800, 4009, 2718, 11},
      {40, "Histogram", 3156, 2525, 3554, 2443, 11},
      {41, "Scattergram", 3611, 2525, 4009, 2443, 11},
      {46, "Polar Histo.", 3156, 2416, 3554, 2333, 11},
      {55, "Polar Scatt.", 3611, 2416, 4009, 2333, 11},
      {54, "View REFCODes", 3156, 2306, 4009, 2223, 11},
      {42, "Correlation/Covariance", 3156, 2196, 4009, 2114, 11},
      {73, "View Melvo Fragment", 3156, 2086, 4009, 2004, 11},
      {43, "Generate P.C. Scores", 3156, 1812, 4009, 1729, 11},
      {38, "Create...", 3156, 1702, 3554, 1619, 11},
      {37, "Transform...", 3611, 1702, 4009, 1619, 11},
      {49, "Search...", 3156, 1592, 3554, 1510, 11},
      {52, "Re-name...", 3611, 1592, 4009, 1510, 11},
      {56, "Export...", 3156, 1482, 3554, 1400, 11},
      {53, "Swap", 3611, 1482, 4009, 1400, 11},
      {66, "Select Pars.", 3156, 1372, 3554, 1290, 11},
      {65, "Clear Pars.", 3611, 1372, 4009, 1290, 11},
      {48, "Delete Pars.", 3384, 1262, 3782, 1180, 13},
      {63, "Select Refs.", 3156, 988, 3554, 906, 11},
      {58, "Clear Refs.", 3611, 988, 4009, 906, 11},
      {74, "Invert", 3156, 880, 3554, 796, 11},
      {61, "Delete Refs.", 3611, 878, 4009, 796, 13},
      {59, "Suppress Unselected", 3156, 770, 4009, 686, 11},
      {62, "Suppress Selected", 3156, 661, 4009, 576, 11},
      {60, "Restore", 3156, 549, 3554, 466, 11},
      {110, "Save Coords...", 3611, 549, 4009, 466, 11},
      {109, "Text size...", 3156, 274, 3554, 192, 11},
      {35, "Refresh", 3611, 274, 4009, 192, 11},
      {34, "Help...", 3156, 164, 3554, 82, 11},
      {47, "About...", 3611, 164, 4009, 82, 11},
      {31, "QUIT", 3611, 3102, 4066, 2992, 13},
      {78, "-", 2843, 2663, 3014, 2580, 11},
      {79, "+", 2843, 2471, 3014, 2388, 11},
  };
  Panel p = make_spreadsheet_panel();
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.label);
    EXPECT_EQ(p(b.id, COL_TYPE), PRM_BUTTON);
    EXPECT_EQ(p(b.id, COL_ID), b.id);
    EXPECT_EQ(p.row_text(b.id), b.label);
    EXPECT_EQ(p(b.id, COL_X1), b.x1);
    EXPECT_EQ(p(b.id, COL_Y1), b.y1);
    EXPECT_EQ(p(b.id, COL_X2), b.x2);
    EXPECT_EQ(p(b.id, COL_Y2), b.y2);
    EXPECT_EQ(p(b.id, COL_COLOUR), b.colour);
    EXPECT_EQ(p(b.id, COL_SIZE), 56);
  }
  // "-" and "+" start dimmed; every other command starts enabled.
  EXPECT_EQ(p(78, COL_STATE), ST_DIM_OFF);
  EXPECT_EQ(p(79, COL_STATE), ST_DIM_OFF);
  EXPECT_EQ(p(70, COL_STATE), ST_OFF);

  // The count values of the status area: "-----" in colour 2 for what the
  // screen counts, "n/a" in colour 14 for what it does not.
  const std::tuple<int, const char*, int> values[] = {
      {91, "-----", 2}, {83, "-----", 2}, {84, "-----", 2}, {81, "n/a", 14},
      {82, "-----", 2}, {85, "n/a", 14},  {86, "n/a", 14},  {87, "-----", 2},
      {88, "-----", 2}, {89, "-----", 2},
  };
  for (auto [id, text, colour] : values) {
    SCOPED_TRACE(id);
    EXPECT_EQ(p(id, COL_TYPE), PRM_TEXT);
    EXPECT_EQ(p(id, COL_ID), id);
    EXPECT_EQ(p.row_text(id), text);
    EXPECT_EQ(p(id, COL_COLOUR), colour);
  }
  // The thumbnail box and the two scroll bars answer with their own ids.
  const std::tuple<int, int, int, int, int> boxes[] = {
      {80, 56, 2773, 597, 2306}, {50, 2957, 2251, 3042, 247}, {51, 28, 247, 2957, 164}};
  for (auto [id, x1, y1, x2, y2] : boxes) {
    SCOPED_TRACE(id);
    EXPECT_EQ(p(id, COL_ID), id);
    EXPECT_EQ(p(id, COL_X1), x1);
    EXPECT_EQ(p(id, COL_Y1), y1);
    EXPECT_EQ(p(id, COL_X2), x2);
    EXPECT_EQ(p(id, COL_Y2), y2);
  }
  EXPECT_EQ(p(10, COL_ID), 10);  // the message line
  EXPECT_EQ(p(10, COL_X1), 56);
  EXPECT_EQ(p(10, COL_Y1), 68);
  EXPECT_EQ(p(10, COL_SIZE), 56);
}

// A grid with more room than the test has parameters: the surplus header,
// name and cell items are inactive, and every item sits in its own cell of
// the (NVISC + 2) by (NVISR + 2) cut of the box.
TEST_F(LoadedJob, SurplusColumnsAreInactiveAndItemsSitInTheirCells) {
  const int t = store.CURTST;
  const int npar = store.TESTS[t][TSNPAR];
  const int nvisc = npar + 2, nvisr = 3;
  ASSERT_LE(nvisc, SPRMXC);
  const int nshr = std::min(nvisr, store.NROWS);
  ASSERT_EQ(nshr, nvisr);
  GridContents g;
  SPRCEL(1, 1, g, nshr, npar, nvisc);
  SPRHDR(1, 1, g, nshr, npar, nvisc);
  Panel list(SPRLSR, SPRLSR, 8);
  const int X1 = 28, Y1 = 2251, X2 = 2934, Y2 = 261;
  SPRLAY(list, X1, Y1, X2, Y2, 45, g, nshr, npar, nvisr, nvisc, "PARAMS", 1, "REFCOD", 1);
  const int w = (X2 - X1) / (nvisc + 2), h = (Y1 - Y2) / (nvisr + 2);
  auto at = [&](int row, int r, int c) {
    EXPECT_EQ(list(row, COL_X1), X1 + (c - 1) * w) << "list row " << row;
    EXPECT_EQ(list(row, COL_Y1), Y1 - (r - 1) * h) << "list row " << row;
    EXPECT_EQ(list(row, COL_X2), X1 + c * w) << "list row " << row;
    EXPECT_EQ(list(row, COL_Y2), Y1 - r * h) << "list row " << row;
  };
  // The four corner items, then two items per visible column.
  at(3, 1, 1);
  at(4, 1, 2);
  EXPECT_EQ(list.row_text(4), "PARAMS");
  at(5, 2, 1);
  EXPECT_EQ(list.row_text(5), "REFCOD");
  at(6, 2, 2);
  EXPECT_EQ(list(6, COL_TYPE), PRM_SWATCH);
  EXPECT_EQ(list(6, COL_COLOUR), 5);
  for (int i = 1; i <= nvisc; ++i) {
    SCOPED_TRACE(i);
    const int header = 7 + 2 * (i - 1), name = header + 1;
    at(header, 1, i + 2);
    at(name, 2, i + 2);
    EXPECT_EQ(list(header, COL_TYPE), PRM_BUTTON);
    EXPECT_EQ(list.row_text(header), std::to_string(i));  // numbered even when surplus
    if (i <= npar) {
      EXPECT_EQ(list(header, COL_ID), -i);
      EXPECT_EQ(list(header, COL_GROUP), i);
      EXPECT_EQ(list(name, COL_GROUP), i);
      EXPECT_GT(list(name, COL_COUNT), 0);
    } else {
      EXPECT_EQ(list(header, COL_ID), 0);
      EXPECT_EQ(list(header, COL_GROUP), 0);
      EXPECT_EQ(list(name, COL_ID), 0);
      EXPECT_EQ(list(name, COL_GROUP), 0);
      EXPECT_EQ(list(name, COL_COUNT), 0);
    }
  }
  // Row headers and refcode boxes, then the cells column by column.
  const int rows_from = 7 + 2 * nvisc;
  for (int j = 1; j <= nvisr; ++j) {
    at(rows_from + 2 * (j - 1), j + 2, 1);
    at(rows_from + 2 * (j - 1) + 1, j + 2, 2);
    EXPECT_EQ(list(rows_from + 2 * (j - 1), COL_ID), j);
    EXPECT_EQ(list.row_text(rows_from + 2 * (j - 1) + 1),
              store.REFLST[j].substr(0, std::size_t(used(store.REFLST[j]))));
  }
  const int cells_from = rows_from + 2 * nvisr;
  for (int i = 1; i <= nvisc; ++i) {
    for (int j = 1; j <= nvisr; ++j) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      const int row = cells_from + (i - 1) * nvisr + (j - 1);
      at(row, j + 2, i + 2);
      EXPECT_EQ(list(row, COL_TYPE), PRM_SWATCH);
      if (i <= npar) {
        EXPECT_EQ(list(row, COL_ID), j);
        EXPECT_EQ(list(row, COL_GROUP), i);
        EXPECT_EQ(list(row, COL_COLOUR), 1);
      } else {
        EXPECT_EQ(list(row, COL_ID), 0);
        EXPECT_EQ(list(row, COL_GROUP), 0);
        EXPECT_EQ(list(row, COL_COLOUR), 1);
        EXPECT_EQ(list(row, COL_COUNT), 0);
      }
    }
  }
  EXPECT_EQ(list(cells_from + nvisc * nvisr, COL_TYPE), PRM_END);
}

// Header clicks recolour the cells that depend on them: a cell is on while
// its parameter or its row is selected.
TEST_F(LoadedJob, HeaderClicksCarryTheirStateToTheCells) {
  const int t = store.CURTST;
  const int nvisc = 4, nvisr = 3;
  GridContents g;
  SPRCEL(1, 1, g, nvisr, nvisc, nvisc);
  SPRHDR(1, 1, g, nvisr, nvisc, nvisc);
  Panel list(SPRLSR, SPRLSR, 8);
  SPRLAY(list, 28, 2251, 2934, 261, 45, g, nvisr, nvisc, nvisr, nvisc, "PARAMS", 1, "REFCOD", 1);
  const int rows_from = 7 + 2 * nvisc, cells_from = rows_from + 2 * nvisr;
  auto cell = [&](int k, int n) { return list(cells_from + (k - 1) * nvisr + (n - 1), COL_STATE); };
  auto header_of_param = [&](int k) { return 7 + 2 * (k - 1); };
  auto header_of_row = [&](int n) { return rows_from + 2 * (n - 1); };

  store.NSELEN = 0;
  SPRCLK(list, header_of_param(3));  // parameter 3 on
  EXPECT_EQ(store.SELPAR[store.PARLST[t][3]], 1);
  for (int n = 1; n <= nvisr; ++n) EXPECT_EQ(cell(3, n), 1) << n;
  EXPECT_EQ(cell(2, 1), 0);

  SPRCLK(list, header_of_row(2));  // row 2 on
  for (int k = 1; k <= nvisc; ++k) EXPECT_EQ(cell(k, 2), 1) << k;
  EXPECT_EQ(list(header_of_row(2) + 1, COL_STATE), 1);  // its refcode box

  SPRCLK(list, header_of_row(2));  // row 2 off: only the selected parameter's cell stays on
  for (int k = 1; k <= nvisc; ++k) EXPECT_EQ(cell(k, 2), k == 3 ? 1 : 0) << k;

  SPRCLK(list, header_of_row(1));   // row 1 on
  SPRCLK(list, header_of_param(3));  // parameter 3 off: row 1 keeps its cell on
  EXPECT_EQ(store.SELPAR[store.PARLST[t][3]], 0);
  EXPECT_EQ(list(header_of_param(3) + 1, COL_STATE), 0);  // its name box
  EXPECT_EQ(cell(3, 1), 1);
  EXPECT_EQ(cell(3, 2), 0);
  EXPECT_EQ(cell(3, 3), 0);
  EXPECT_EQ(store.NSELEN, 1);
  EXPECT_EQ(store.SELENT[1], 1);
  EXPECT_EQ(store.SELENT[2], 0);
}

// The row commands on ten rows, written one character a row: '.' neither,
// 's' selected, 'x' suppressed, 'b' both. A flag past the last row is
// never touched, and the counts always equal the flags set.
TEST(SpreadsheetRows, RowCommandsKeepFlagsCountsAndMessages) {
  struct Case {
    int id;
    const char* before;
    const char* after;
    const char* said;
  };
  const Case cases[] = {
      {74, "xxx.......", "xxxsssssss", ""},  // Invert leaves suppressed rows unselected
      {74, "b.s.......", "bs.sssssss", ""},  // a selected suppressed row keeps its flag
      {63, "xxx.......", "bbbsssssss", ""},  // Select Refs. takes suppressed rows too
      {58, "bbs.......", "xx........", ""},
      {62, "ssbx......", "xxxx......", "2 entries suppressed in last operation."},
      {62, "x.........", "x.........", "0 entries suppressed in last operation."},
      {59, "ss.x......", "ssxxxxxxxx", "7 entries suppressed in last operation."},
      {59, "ssssssssss", "ssssssssss", "0 entries suppressed in last operation."},
      {60, "bx.x......", "s.........", "3 entries restored in last operation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " on " + c.before);
    reset_store();
    store.NROWS = 10;
    store.NSELEN = store.NSUPEN = 0;
    for (int i = 1; i <= 10; ++i) {
      char f = c.before[i - 1];
      store.SELENT[i] = f == 's' || f == 'b';
      store.SUPENT[i] = f == 'x' || f == 'b';
      store.NSELEN += store.SELENT[i];
      store.NSUPEN += store.SUPENT[i];
    }
    store.SELENT[11] = store.SUPENT[11] = 1;
    EXPECT_EQ(row_command(c.id), c.said);
    std::string after;
    int nsel = 0, nsup = 0;
    for (int i = 1; i <= 10; ++i) {
      bool sel = store.SELENT[i] != 0, sup = store.SUPENT[i] != 0;
      after += sel && sup ? 'b' : sel ? 's' : sup ? 'x' : '.';
      nsel += sel;
      nsup += sup;
    }
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(store.NSELEN, nsel);
    EXPECT_EQ(store.NSUPEN, nsup);
    EXPECT_EQ(store.SELENT[11], 1);
    EXPECT_EQ(store.SUPENT[11], 1);
  }
  reset_store();
}
