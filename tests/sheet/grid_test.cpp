// The spreadsheet grid and its table routines on a loaded demo job, with the
// terminal's text metrics (no window).
#include <gtest/gtest.h>

#include <string>

#include "graphics/graphics.hpp"
#include "sheet/sheet.hpp"
#include "tables/tables.hpp"

using namespace dorva;

namespace {

const std::string kDemo = std::string(DORVA_TEST_DATA) + "/../../examples/demo/demo";

class LoadedJob : public ::testing::Test {
 protected:
  void SetUp() override {
    GLSTAT.X = 0;
    reset_store();
    UNTINI(pool_);
    store.ROOTNM = kDemo;
    int result = -1;
    LDTAB(pool_, result);
    ASSERT_EQ(result, LDOK);
    show_test(1);
  }
  void TearDown() override { reset_store(); }
  UnitPool pool_{};
};

int used(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? 0 : int(n + 1);
}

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
