// Search of one column by each operator, and deletion of the selected and
// suppressed rows.
#include "table_fixture.hpp"

namespace dorva::test {
namespace {

// Loads a five-row table as test 1 and checks what SRCPAR and DELENT do to it. Both work through
// flags in the global store, SELENT for selected and SUPENT for suppressed rows, indexed from 1.
// The operator tests go through run, which wipes the selection first; tests that depend on earlier
// flags set them and call SRCPAR or DELENT directly.
class TableSearch : public TableTest {
 protected:
  void SetUp() override {
    // Must come first: load_text writes into dir and hands pool to LDTAB, and the base class
    // prepares both.
    TableTest::SetUp();
    ASSERT_EQ(load_text(lines({
                  "#      1", "I NFRAG", "L REFCOD", "D DIST", "I COUNT", "L LAB", "! end",
                  "#      1", "1", "AB", "1.5004", "1", "AB",
                  "#      1", "2", "ABC", "1.5011", "2", "ABCDEF",
                  "#      1", "3", "B", "1.4", "3", "B",
                  "#      1", "4", "AA", "2.0", "-1", "AAX",
                  "#      1", "5", "ZZ", "1.5", "0", "ZZ",
              })),
              LDOK)
        << out;
  }
  // Rows selected by one search from a clean state.
  std::vector<int> run(const char* name, const char* op, const char* value, float tol, int exact = 0) {
    // SRCPAR only adds to a selection, so rows left from the previous case would show up in this
    // result.
    store.SELENT.fill(0);
    store.NSELEN = 0;
    int p = 0;
    // PARLST maps a column position in test 1 to the parameter slot that SRCPAR expects, so the
    // name is looked up by position first.
    for (int k = 1; k <= store.TESTS[1][TSNPAR]; ++k)
      if (used_part(store.PARNAM[store.PARLST[1][k]]) == name) p = store.PARLST[1][k];
    EXPECT_GT(p, 0) << name;
    SRCPAR(p, value, tol, op, exact, store.NSELEN);
    std::vector<int> rows;
    for (int r = 1; r <= store.NROWS; ++r)
      if (store.SELENT[r]) rows.push_back(r);
    // Starting from a cleared selection, each flagged row is a new one, so the count SRCPAR keeps
    // must equal the number of flags.
    EXPECT_EQ(static_cast<int>(rows.size()), store.NSELEN);
    return rows;
  }
};

// One search and the rows it must select, in ascending order because run collects them that way.
struct Case {
  const char* name;
  const char* op;
  const char* value;
  float tol;
  int exact;
  std::vector<int> rows;
};

TEST_F(TableSearch, EachOperatorOnEachColumnClass) {
  // With EQ a real must differ from the value by less than the tolerance: 1.5004 is within 0.001
  // of 1.5, 1.5011 is not. At zero tolerance even row 5, holding 1.5 itself, fails EQ and LE. LT
  // and GT ignore the tolerance, and an unknown operator selects nothing. For prefix matches
  // ABCDEF counts as equal to AB; with exact match it sorts after it.
  const Case cases[] = {
      // Reals: strict comparisons, the tolerance widens LE, GE, EQ and NE.
      {"DIST", "EQ", "1.5", 0.001f, 0, {1, 5}},
      {"DIST", "EQ", "1.5", 0.0f, 0, {}},
      {"DIST", "NE", "1.5", 0.0f, 0, {1, 2, 3, 4}},
      {"DIST", "NE", "1.5", 0.001f, 0, {2, 3, 4}},
      {"DIST", "LT", "1.5", 0.1f, 0, {3}},
      {"DIST", "LE", "1.5", 0.0f, 0, {3}},
      {"DIST", "LE", "1.5", 0.001f, 0, {1, 3, 5}},
      {"DIST", "GT", "1.5", 0.1f, 0, {1, 2, 4}},
      {"DIST", "GE", "1.5011", 0.0f, 0, {4}},
      {"DIST", "GE", "1.5011", 0.001f, 0, {1, 2, 4}},
      {"DIST", "XX", "1.5", 1.0f, 0, {}},
      // Integers: the value is truncated, the tolerance not used.
      {"COUNT", "LE", "2.9", 5.0f, 0, {1, 2, 4, 5}},
      {"COUNT", "EQ", "2.9", 0.0f, 0, {2}},
      {"COUNT", "EQ", "-1.7", 0.0f, 0, {4}},
      {"COUNT", "NE", "0", 0.0f, 0, {1, 2, 3, 4}},
      {"COUNT", "LT", "1", 0.0f, 0, {4, 5}},
      {"COUNT", "GE", "2", 0.0f, 0, {2, 3}},
      {"COUNT", "GT", "2", 0.0f, 0, {3}},
      // Strings: prefix comparison, or the whole text with exact match.
      {"LAB", "EQ", "AB", 0, 0, {1, 2}},
      {"LAB", "EQ", "AB", 0, 1, {1}},
      {"LAB", "NE", "AB", 0, 0, {3, 4, 5}},
      {"LAB", "NE", "AB", 0, 1, {2, 3, 4, 5}},
      {"LAB", "LT", "AB", 0, 0, {4}},
      {"LAB", "LE", "AB", 0, 0, {1, 2, 4}},
      {"LAB", "LE", "AB", 0, 1, {1, 4}},
      {"LAB", "GT", "AB", 0, 0, {3, 5}},
      {"LAB", "GE", "AB", 0, 1, {1, 3, 5}},
      {"LAB", "GE", "AB", 0, 0, {1, 2, 3, 5}},
      {"LAB", "EQ", "AB  ", 0, 1, {1}},     // trailing blanks of the value do not count
      {"LAB", "EQ", "ab", 0, 0, {}},        // case matters
      {"REFCOD", "EQ", "ZZ", 0, 1, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.op + " " + c.value + " tol " + std::to_string(c.tol) +
                 " exact " + std::to_string(c.exact));
    EXPECT_EQ(run(c.name, c.op, c.value, c.tol, c.exact), c.rows);
  }
}

// Integer columns with values that a single-precision real cannot hold,
// and search values beyond the integer range.
TEST_F(TableSearch, IntegerSearchOnWideValues) {
  // Loads a second table over the fixture's one; run looks names up in test 1, so BIG has to be
  // found there.
  ASSERT_EQ(load_text(lines({
                "#      1", "I NFRAG", "L REFCOD", "I BIG", "! end",
                "#      1", "1", "A", "16777216",
                "#      1", "2", "B", "16777217",
                "#      1", "3", "C", "2147483647",
                "#      1", "4", "D", "-2147483648",
            })),
            LDOK)
      << out;
  // As a float 16777217 rounds to 16777216, so a search passing through single precision would
  // confuse rows 1 and 2. Clamping 3e9 to the largest integer would be wrong too, since LT would
  // then miss row 3, which holds exactly that integer.
  const Case cases[] = {
      {"BIG", "EQ", "16777217", 0, 0, {2}},
      {"BIG", "EQ", "16777216", 0, 0, {1}},
      {"BIG", "GT", "16777216", 0, 0, {2, 3}},
      {"BIG", "EQ", "2147483647", 0, 0, {3}},
      {"BIG", "GT", "3e9", 0, 0, {}},
      {"BIG", "LT", "3e9", 0, 0, {1, 2, 3, 4}},
      {"BIG", "GT", "-3e9", 0, 0, {1, 2, 3, 4}},
      {"BIG", "LE", "-2147483648.9", 0, 0, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.value);
    EXPECT_EQ(run(c.name, c.op, c.value, c.tol, c.exact), c.rows);
  }
}

TEST_F(TableSearch, SuppressedRowsStayUnselectedAndCountsOnlyNewRows) {
  // Rows 1 and 5 both match the search below, but row 1 is suppressed and row 5 is already
  // selected and counted, so neither may raise NSELEN.
  store.SUPENT[1] = 1;
  store.SELENT[5] = 1;
  store.NSELEN = 1;
  // Position 3 of test 1 is DIST.
  const int p = store.PARLST[1][3];
  SRCPAR(p, "1.5", 0.001f, "EQ", 0, store.NSELEN);
  EXPECT_EQ(store.SELENT[1], 0);
  EXPECT_EQ(store.SELENT[5], 1);
  EXPECT_EQ(store.NSELEN, 1) << "row 5 was already selected";
  // A search never clears a selection.
  SRCPAR(p, "9", 0, "GT", 0, store.NSELEN);
  EXPECT_EQ(store.SELENT[5], 1);
}

TEST_F(TableSearch, DeleteSelectedAndSuppressedRows) {
  store.SELENT[2] = store.SELENT[4] = 1;
  store.SUPENT[5] = 1;
  // Takes no arguments: the rows to drop come from the flags alone. Rows 1 and 3 survive, and row
  // 3 moves up to row 2.
  DELENT();
  EXPECT_EQ(store.TESTS[1][TSNROW], 2);
  EXPECT_EQ(store.NROWS, 2);
  // column reads the records back from the column files up to the stored row count, so these
  // checks cover the moved data of each column.
  EXPECT_EQ(column(1, 1), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(column(1, 2), (std::vector<std::string>{"AB", "B"}));
  EXPECT_EQ(column(1, 3), (std::vector<std::string>{"1.5004", "1.4"}));
  EXPECT_EQ(column(1, 4), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(column(1, 5), (std::vector<std::string>{"AB", "B"}));
  // The reference codes are also held in memory and must be closed up in step with the files.
  EXPECT_EQ(store.REFLST[1], "AB      ");
  EXPECT_EQ(store.REFLST[2], "B       ");
  // This flag was set for the old row 2, but index 2 now holds the former row 3, so a stale flag
  // would mark the wrong row.
  EXPECT_EQ(store.SELENT[2], 1) << "the flags are the caller's to clear";
}

// With no flags set the rows must keep their number, order and values.
TEST_F(TableSearch, DeleteWithNothingMarkedKeepsEverything) {
  DELENT();
  EXPECT_EQ(store.NROWS, 5);
  EXPECT_EQ(column(1, 4), (std::vector<std::string>{"1", "2", "3", "-1", "0"}));
  EXPECT_EQ(store.REFLST[5], "ZZ      ");
}

}  // namespace
}  // namespace dorva::test
