// The query file reader: a composed file with every kind of line and the
// exact tables it gives, the reports of faulty lines (routine, state, caret
// column, message), the report format, and the reader's own behaviours.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/tables/query_test_support.hpp"

namespace dorva {
namespace {

using qtest::Report;

using test_support::read_lines;

using Row9 = std::array<int, 9>;
using Row5 = std::array<int, 5>;
using Row16 = std::array<int, 16>;

// The tables live in the global query, which qtest::run_reader resets before each run, so the rows
// below come from this file alone. Rows are numbered from 1 in file order and run on across the
// tests of the file.
TEST(QueryReader, ComposedFileFillsEveryTable) {
  const auto lines = read_lines(std::string(DORVA_TEST_DATA) + "/tables/query/composed.fgd");
  // A data file that comes back missing or cut short ends the test here, before dozens of row
  // mismatches hide the cause.
  ASSERT_GT(lines.size(), 30u);
  const auto out = qtest::run_reader(lines);
  // out.front() is evaluated only when the check fails, that is when out holds a record, so an
  // empty result never reaches it.
  EXPECT_TRUE(out.empty()) << out.front();
  const QueryTables& q = query;
  EXPECT_EQ(q.QERROR, 0);

  // The counts use ASSERT, since comparing rows makes no sense once their number is wrong. The
  // same holds for the other tables below.
  ASSERT_EQ(q.NQATOM, 4);
  // The first value is the atom number, which starts again at 1 in the second test, and the last
  // is the test number. A 99 stands where the line gave no value: TildeInsideALineEndsIt gets it
  // for an atom with nothing read after its symbol.
  const Row9 atoms[] = {{1, -3, 1, 0, 4, 1, -12, 40, 1},
                        {2, 99, 99, 99, 99, 99, -1, -1, 1},
                        {3, -2, 99, 99, 99, 99, -1, -1, 1},
                        {1, 99, 99, 99, 99, 99, 5, 6, 2}};
  const char* syms[] = {"C ", "N ", "O ", "S "};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q.QATOMS[i], atoms[i]) << "atom row " << i + 1;
    EXPECT_EQ(q.QATSYM[i], syms[i]) << "atom row " << i + 1;
  }

  ASSERT_EQ(q.NQBOND, 4);
  const Row5 bonds[] = {{1, 2, 2, 2, 1}, {1, 3, 2, 2, 1}, {2, 3, 1, 0, 1}, {1, 1, 5, 1, 2}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(q.QBONDS[i], bonds[i]) << "bond row " << i + 1;

  ASSERT_EQ(q.NQDEF, 4);
  // The test number comes first, then up to four atom numbers filled up with zeros. A row of {1,
  // 0, 0, 0, 0} is a name without atoms in test 1; it still takes a row and a name.
  const Row5 defs[] = {{1, 1, 2, 0, 0}, {1, 1, 2, 3, 1}, {1, 0, 0, 0, 0}, {2, 1, 1, 0, 0}};
  const char* names[] = {"D1", "TOR1", "*X", "D2"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q.QDEFS[i], defs[i]) << "DEFINE row " << i + 1;
    // Names are stored blank-filled to 24 characters, so the short literals must be padded before
    // they compare equal.
    EXPECT_EQ(q.QDEFNM[i], qtest::pad(names[i], 24)) << "DEFINE row " << i + 1;
  }

  ASSERT_EQ(q.NQSEL, 1);
  EXPECT_EQ(q.QSELCT[0], (std::array<int, 3>{1, 3, 4}));
  EXPECT_EQ(q.QSELNM[0], "SEL1    ");
  ASSERT_EQ(q.NQSET, 1);
  EXPECT_EQ(q.QSETUP[0], (std::array<int, 7>{1, 1, 10, 1, 2, 3, 4}));
  ASSERT_EQ(q.NQTRAN, 2);
  EXPECT_EQ(q.QTRANS[0], (std::array<int, 2>{1, 20}));
  // One string holds three names of six columns each, so a shorter name keeps its blanks and the
  // next one starts at a fixed offset.
  EXPECT_EQ(q.QTRNNM[0], "X1    A1    B1    ");
  EXPECT_EQ(q.QTRANS[1], (std::array<int, 2>{1, 5}));
  EXPECT_EQ(q.QTRNNM[1], "C2    D1    TOR1  ");

  EXPECT_EQ(q.NQTEST, 3);
  // After the test number and three further values come first and last row pairs, counted from 1.
  // In block 1 they read atoms 1 to 3, bonds 1 to 3, DEFINE rows 1 to 3, SELECT 1 to 1, SETUP 1 to
  // 1 and TRANSFORM 1 to 2. Block 2 has only row 4 of the first three tables, and its other pairs
  // stay 0.
  const Row16 ix[] = {{1, 1, 1, 1, 1, 3, 1, 3, 1, 3, 1, 1, 1, 1, 1, 2},
                      {2, 0, 0, 0, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0},
                      {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                      {},
                      {}};
  // Two blocks more than NQTEST are compared, to show that the reader leaves the blocks after the
  // last test at zero.
  for (int b = 0; b < 5; ++b) EXPECT_EQ(q.QTSTIX[b], ix[b]) << "test block " << b + 1;
}

// A faulty line and the one report it must give.
struct BadLine {
  // The whole input file. In both lists below the faulty line is the last one, which PrintTo
  // relies on, so the vector must not be empty.
  std::vector<std::string> lines;
  const char* routine;
  int state;
  // Counted from 1 over the whole file; the test body uses it to find the line that the report
  // must echo.
  int lineno;
  // Counted from 1. When the line ends too early, the caret stands under the end marker:
  // "ENANTIOMER" has ten letters and is reported at column 11.
  int column;
  // Compared with trailing blanks removed but leading ones kept, hence the blank that opens "
  // unexpected character in number."
  const char* message;
  int error;  // the reader's error flag afterwards
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BadLine. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) { *os << "'" << c.lines.back() << "'"; }

class QueryReaderBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(QueryReaderBadLine, GivesOneReport) {
  const BadLine& c = GetParam();
  const auto rep = qtest::reports(qtest::run_reader(c.lines));
  // Must stop the test on failure, because the checks below index rep[0].
  ASSERT_EQ(rep.size(), 1u);
  EXPECT_EQ(rep[0].routine, c.routine);
  EXPECT_EQ(rep[0].state, c.state);
  EXPECT_EQ(rep[0].lineno, c.lineno);
  EXPECT_EQ(rep[0].column, c.column);
  EXPECT_EQ(rep[0].message, c.message);
  // The report echoes the line with its "~" marker, so the expected text goes through marked()
  // first and then loses its trailing blanks, as the parsed report does.
  EXPECT_EQ(rep[0].line, qtest::rtrim(qtest::marked(c.lines[c.lineno - 1])));
  EXPECT_EQ(query.QERROR, c.error);
}

const BadLine kKeywordFaults[] = {
    {{"1AT"}, "PACNSR", 1, 1, 1, "Illegal start of line. Line ignored.", 1},
    {{"~"}, "PACNSR", 1, 1, 1, "Illegal start of line. Line ignored.", 1},
    {{">A"}, "PACNSR", 2, 1, 2, "Missing >. Line ignored.", 1},
    {{">>"}, "PACNSR", 3, 1, 3, "Illegal keyword. Line ignored.", 1},
    {{"  x"}, "PACNSR", 3, 1, 3, "Illegal keyword. Line ignored.", 1},
    {{"AX"}, "PACNSR", 4, 1, 2, "Expecting AT.", 1},
    {{"B O"}, "PACNSR", 5, 1, 2, "Expecting BO.", 1},
    {{"DEFX"}, "PACNSR", 611, 1, 4, "Expecting DEFINE.", 1},
    {{"DEFINEX"}, "PACNSR", 611111, 1, 7, "Extra characters after DEFINE.", 1},
    {{"EX"}, "PACNSR", 7, 1, 2, "Expecting ENANTIOMER or END.", 1},
    {{"ENX"}, "PACNSR", 71, 1, 3, "Expecting END.", 1},
    {{"END X"}, "PACNSR", 711, 1, 5, "Extra characters after END.", 1},
    {{"ENANTX"}, "PACNSR", 71211, 1, 6, "PACNSR Error: expecting ENANTIOMER.", 1},
    {{"ENANTIOMER"}, "PACNSR", 701, 1, 11, "Expecting ENANTIOMER.", 1},
    {{"ENANTIOMERS"}, "PACNSR", 701, 1, 11, "Expecting ENANTIOMER.", 1},
    {{"GEM"}, "PACNSR", 81, 1, 3, "Expecting GEOM.", 1},
    {{"GEOM X"}, "PACNSR", 8111, 1, 6, "Extra characters following GEOM.", 1},
    {{"NX"}, "PACNSR", 9, 1, 2, "Expecting NOLN, NOCR or NFRAG.", 1},
    {{"NOX"}, "PACNSR", 91, 1, 3, "Expecting NOLN or NOCR.", 1},
    {{"NOCRX"}, "PACNSR", 9111, 1, 5, "Extra characters after NOCR.", 1},
    {{"NOLX"}, "PACNSR", 912, 1, 4, "Expecting NOLN.", 1},
    {{"NFRAGX"}, "PACNSR", 92111, 1, 6, "Extra characters after NFRAG.", 1},
    {{"SX"}, "PACNSR", 10, 1, 2, "Expecting SELECT, SETUP, SPHI, SPHX, STEREO.", 1},
    {{"SELECT NAME 1 2"}, "PACNSR", 1011112, 1, 8, "Extra characters after SELECT.", 1},
    {{"SELEX"}, "PACNSR", 101111, 1, 5, "Expecting SELECT.", 1},
    {{"SET  X1 2 3 4 5"}, "PACNSR", 10122, 1, 6, "Extra characters after SETUP.", 1},
    {{"SETUPX"}, "PACNSR", 101211, 1, 6, "Extra characters after SETUP.", 1},
    {{"SPHINCLUDEX"}, "PACNSR", 102011, 1, 11, "Expecting SPHINCLUDE.", 1},
    {{"SPHI X"}, "PACNSR", 102112, 1, 6, "Extra characters following SPHINCLUDE.", 1},
    {{"SPHXCLUDE X"}, "PACNSR", 102122, 1, 11, "Extra characters following SPHXCLUDE.", 1},
    {{"SPHZ"}, "PACNSR", 1021, 1, 4, "Expecting SPHINCLUDE or SPHXCLUDE.", 1},
    {{"STEREO 1"}, "PACNSR", 103112, 1, 8, "Extra characters after STEREO.", 1},
    {{"STEREOX"}, "PACNSR", 1031111, 1, 7, "Extra characters after STEREO.", 1},
    {{"TX"}, "PACNSR", 11, 1, 2, "Expecting TRANSFORM or TEST.", 1},
    {{"TEST 1"}, "PACNSR", 11211, 1, 5, "Expecting  number following TEST.", 1},
    {{"T1X"}, "PACNSR", 113, 1, 3, " unexpected character in number.", 1},
    {{"T1 X"}, "PACNSR", 1131, 1, 4, "Extra characters following T[EST]<n>.", 1},
    {{"TRANSFORMX"}, "PACNSR", 1111111111, 1, 10, "Extra characters following TRANSFORM.", 1},
    {{"TRAN X"}, "PACNSR", 111112, 1, 6, "Extra characters following TRANSFORM.", 1},
    // Test numbers hold 8 digits: the ninth is reported.
    {{"T123456789"}, "PACNSR", 113, 1, 10, "Too many digits in test number. Line ignored.", 1},
};
// Cases are named by their position in the array, so an entry inserted in the middle renumbers all
// those after it.
INSTANTIATE_TEST_SUITE_P(Keywords, QueryReaderBadLine, testing::ValuesIn(kKeywordFaults));

// Actions refused by the section they come in, and the parsers' reports
// passing through the reader.
const BadLine kActionFaults[] = {
    {{"AT1 C"}, "PACNSR", 4, 1, 2, "ATOM line out of place.", 1},
    {{"T1", "END", "AT1 C"}, "PACNSR", 4, 3, 2, "ATOM line out of place.", 1},
    {{"BO 1 2"}, "PACNSR", 5, 1, 2, "BOND line out of place.", 1},
    {{"GEOM"}, "PACNSR", 8111, 1, 5, "GEOM line out of sequence.", 1},
    {{"T1", "GEOM", "GEOM"}, "PACNSR", 8111, 3, 5, "GEOM line out of sequence.", 1},
    {{"NOCR"}, "PACNSR", 9111, 1, 5, "NOCR line out of place.", 1},
    {{"NOLN"}, "PACNSR", 9121, 1, 5, "NOLN line out of place.", 1},
    {{"NFRAG"}, "PACNSR", 921111, 1, 6, "NFRAG line out of place.", 1},
    {{"T1", "NFRA", "NFRAG junk"}, "PACNSR", 921111, 3, 6, "NFRAG set more than once.", 1},
    // The second NOCR or NOLN is a warning: the error flag stays 0.
    {{"T1", "NOCR", "NOCR"}, "PACNSR", 9111, 3, 5, "NOCR already set. Ignoring line.", 0},
    {{"T1", "NOLN", "NOLN"}, "PACNSR", 9121, 3, 5, "NOLN already set. Ignoring line.", 0},
    {{"T1", "AT 1 C"}, "PAATOM", 1, 2, 3, "ATom number required.", 1},
    {{"T1", "BO1 2"}, "PABOND", 1, 2, 3, "PABOND Error: space needed following BO. (State 1)", 1},
    {{"DEFINE A 1 2"}, "PADEFI", 2, 1, 9, "PADEFI Error: illegal character in name. (State 2)", 1},
    {{"ENANTIOMER NO"}, "PAENAN", 121, 1, 14,
     "Illegal character in argument. Expecting NOINVERT or NORMAL.", 0},
    {{"TRANSFORM X = A1 + B1"}, "PATRAN", 2, 1, 12, "Illegal character in parameter name.", 0},
};
// An out of place line is reported where its keyword is recognised, not at its end: "AT1 C" gives
// column 2, the T, while "NOCR" gives column 5, the marker. Faults found by the called parsers
// carry that parser's name, but the column still counts from the start of the full line.
INSTANTIATE_TEST_SUITE_P(Actions, QueryReaderBadLine, testing::ValuesIn(kActionFaults));

// Each keyword read one character at a time: the state reached after each
// character, seen in the report that a following "#" gives.
TEST(QueryReader, EveryKeywordPrefixStopsInItsState) {
  struct Keyword {
    const char* word;
    // Entry n-1 is the state after n characters.
    std::vector<int> states;
  };
  // Words with a common beginning share states until they part: END and ENANTIOMER both pass 7 and
  // 71. AT and BO list only their first letter, because their second completes the keyword; "AT#"
  // would then be refused as out of place at column 2, not at the "#".
  const Keyword keywords[] = {
      {"AT", {4}},
      {"BO", {5}},
      {"DEFINE", {6, 61, 611, 6111, 61111, 611111}},
      {"END", {7, 71, 711}},
      {"ENANTIOMER", {7, 71, 712, 7121, 71211, 712111, 7121111, 71211111, 712111111, 701}},
      {"GEOM", {8, 81, 811, 8111}},
      {"NOCR", {9, 91, 911, 9111}},
      {"NOLN", {9, 91, 912, 9121}},
      {"NFRAG", {9, 92, 921, 9211, 92111}},
      {"SELECT", {10, 101, 1011, 101111, 1011111, 10111111}},
      {"SETUP", {10, 101, 1012, 10121, 101211}},
      {"SPHINCLUDE",
       {10, 102, 1021, 10211, 102111, 1021111, 10211111, 1021111111, 10201, 102011}},
      {"SPHXCLUDE", {10, 102, 1021, 10212, 102121, 1021211, 10212111, 102121111, 1021211111}},
      {"STEREO", {10, 103, 1031, 10311, 103111, 1031111}},
      {"TEST", {11, 112, 1121, 11211}},
      {"TRANSFORM",
       {11, 111, 1111, 11111, 111111, 1111111, 11111111, 111111111, 1111111111}},
  };
  for (const Keyword& k : keywords) {
    const std::string word = k.word;
    for (std::size_t n = 1; n <= k.states.size(); ++n) {
      // The optional ">>" start must lead to the same states and only shift the column: "DE#"
      // gives state 61 at column 3, ">> DE#" state 61 at column 6.
      for (const std::string lead : {"", ">> "}) {
        const std::string line = lead + word.substr(0, n) + "#";
        const auto rep = qtest::reports(qtest::run_reader({line}));
        ASSERT_EQ(rep.size(), 1u) << line;
        EXPECT_EQ(rep[0].state, k.states[n - 1]) << line;
        // The "#" is the last character, so the line length is its column.
        EXPECT_EQ(rep[0].column, static_cast<int>(line.size())) << line;
      }
    }
  }
}

TEST(QueryReader, ReportRecordsHaveTheirFixedLayout) {
  const auto out = qtest::run_reader({"T1", "  AT1 C :XY 10 -5"});
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], " ERROR from PAATOM in State          105 at line no.      2");
  // The leading blank takes one of the record's 80 columns, so only 79 columns of the line are
  // echoed.
  EXPECT_EQ(out[1], " " + qtest::marked("  AT1 C :XY 10 -5").substr(0, 79));
  // The blank in front makes the caret's zero-based index equal its column. Here it is 16, the
  // minus sign of "-5", which is why reports() takes the result of find() unchanged.
  EXPECT_EQ(out[2], " " + std::string(15, ' ') + "^" + std::string(63, ' '));
  EXPECT_EQ(out[3], " " + qtest::pad("Illegal character in Y coordinate.", 79));
  EXPECT_EQ(out[1].substr(0, 20), "   AT1 C :XY 10 -5~ ");
  // The faulty line stores nothing.
  EXPECT_EQ(query.NQATOM, 0);
}

TEST(QueryReader, WidthsOverflowToAsterisks) {
  // PAERRM is called directly, since no short test file reaches such a line number. Seven digits
  // do not fit the six columns of the line number and become asterisks, the largest int still fits
  // the twelve columns of the state, and the routine name is cut to six letters.
  const auto out = qtest::capture([] {
    PAERRM(qtest::marked("X"), 1, 1234567, "ROUTINE", 2147483647, "M");
  });
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], " ERROR from ROUTIN in State   2147483647 at line no. ******");
}

TEST(QueryReader, EmptyAndBlankLinesGiveNothing) {
  // The first case is a file of no bytes at all, the second one has only empty and blank lines.
  for (const auto& lines : std::vector<std::vector<std::string>>{{}, {"", "     ", ""}}) {
    const auto out = qtest::run_reader(lines);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(query.QERROR, 0);
    EXPECT_EQ(query.NQATOM, 0);
    EXPECT_EQ(query.NQTEST, 0);
  }
}

TEST(QueryReader, ColumnEightyStopsTheReader) {
  // With all 80 columns in use there is no room for the "~" marker, and the reader gives up on the
  // file instead of skipping the line.
  const std::string full(80, 'C');
  const auto out = qtest::run_reader({"T1", "AT1 C", full, "AT2 N"});
  // This is a single record, not a report of four, so it cannot go through reports().
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], " ERROR: unable to add end-of-line marker.");
  EXPECT_EQ(query.QERROR, 1);
  EXPECT_EQ(query.NQATOM, 1);  // the atom before stays, the one after is not read
}

TEST(QueryReader, LongerRecordsAreCutToEightyColumns) {
  // Column 80 blank: the rest beyond it is not read.
  const std::string line = "T1" + std::string(77, ' ') + " " + "GARBAGE";
  // Two characters, 77 blanks and one more blank fill the 80 columns, so "GARBAGE" begins at
  // column 81. A non-blank in column 80 would stop the reader as in the test above.
  const auto out = qtest::run_reader({line, "AT1 C"});
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(query.NQATOM, 1);
  EXPECT_EQ(query.QATOMS[0][8], 1);
}

TEST(QueryReader, TildeInsideALineEndsIt) {
  const auto out = qtest::run_reader({"T1~junk", "AT1 C~ 5 x", "END~?"});
  EXPECT_TRUE(out.empty());
  ASSERT_EQ(query.NQATOM, 1);
  // Still 99, so the 5 after the tilde was not taken as a value.
  EXPECT_EQ(query.QATOMS[0][1], 99);
  // Set only if "END~?" was accepted as END; a block left open keeps 0 here, as
  // SecondTestLineRefillsTheBlockAndOpenBlockKeepsFirstRows shows.
  EXPECT_EQ(query.QTSTIX[0][5], 1);
}

TEST(QueryReader, DefineBeforeAnyTestGetsTestZero) {
  // Also covers the short form: "DEFI" is accepted and stores the same kind of row as "DEFINE".
  qtest::run_reader({"DEFINE D1 3 4", "T2", "DEFI D2 3 4"});
  ASSERT_EQ(query.NQDEF, 2);
  EXPECT_EQ(query.QDEFS[0], (Row5{0, 3, 4, 0, 0}));
  EXPECT_EQ(query.QDEFS[1], (Row5{2, 3, 4, 0, 0}));
}

TEST(QueryReader, SelectSetupAndTransformRowsAreKeptWhateverTheirVerdict) {
  // The SELECT line lacks its second number, SETUP has a name without a digit and TRANSFORM has
  // only one operand.
  const auto out = qtest::run_reader(
      {"T1", "SELECT  AB 1", "SETUP X 10 1 2 3 4", "TRANSFORM X1 = A1"});
  const auto rep = qtest::reports(out);
  ASSERT_EQ(rep.size(), 1u);  // only PATRAN reports
  EXPECT_EQ(rep[0].routine, "PATRAN");
  EXPECT_EQ(rep[0].state, 100);
  EXPECT_EQ(query.QERROR, 0);
  ASSERT_EQ(query.NQSEL, 1);
  // The row carries the test number, but even the 1 given on the line is dropped: both numbers are
  // 0.
  EXPECT_EQ(query.QSELCT[0], (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(query.QSELNM[0], "AB      ");
  ASSERT_EQ(query.NQSET, 1);
  EXPECT_EQ(query.QSETUP[0], (std::array<int, 7>{1, 1, 0, 0, 0, 0, 0}));
  ASSERT_EQ(query.NQTRAN, 1);
  EXPECT_EQ(query.QTRANS[0], (std::array<int, 2>{1, 0}));
  EXPECT_EQ(query.QTRNNM[0], "X1    A1          ");
}

TEST(QueryReader, SecondTestLineRefillsTheBlockAndOpenBlockKeepsFirstRows) {
  // There is no END between T1 and T7, so T7 takes over the first block while NQTEST still counts
  // both lines. NQTEST can therefore exceed the number of blocks filled.
  qtest::run_reader({"T1", "AT1 C", "T7", "AT1 N", "AT2 O"});
  EXPECT_EQ(query.NQTEST, 2);
  EXPECT_EQ(query.QTSTIX[0][0], 7);
  // Row 1 belongs to T1, so the refilled block starts at row 2.
  EXPECT_EQ(query.QTSTIX[0][4], 2);  // first atom row of the refilled block
  EXPECT_EQ(query.QTSTIX[0][5], 0);  // no END: last row stays 0
  EXPECT_EQ(query.QATOMS[0][8], 1);
  EXPECT_EQ(query.QATOMS[2][8], 7);
}

TEST(QueryReader, ARerunStartsAfreshButKeepsRowsAboveTheCounts) {
  qtest::run_reader({"T1", "AT1 C", "AT2 N", "NOCR", "SELECT  A 1 2"});
  ASSERT_EQ(query.NQATOM, 2);
  // A second run on the same tables (no reset in between).
  const std::string path = qtest::temp_path("rerun.fgd");
  {
    // The inner scope closes the stream, so the text is on disk before the reader opens the file.
    std::ofstream f(path);
    f << "T3\nAT9 O\nNOCR\n";
  }
  OpenSpec spec;
  spec.file = path;
  spec.status = "OLD";
  ASSERT_EQ(unit_open(10, spec), 0);
  // Called without run_reader, which would reset the tables and hide what PACNSR itself clears.
  const auto out = qtest::capture([] { PACNSR(10); });
  unit_close(10);
  EXPECT_TRUE(out.empty());  // NOCR is not "already set" in a fresh call
  EXPECT_EQ(query.NQATOM, 1);
  EXPECT_EQ(query.NQSEL, 0);
  EXPECT_EQ(query.QATOMS[0][0], 9);
  // Only the counts are cleared, so rows beyond them are stale and code using the tables must stop
  // at the counts.
  EXPECT_EQ(query.QATOMS[1][0], 2);  // left from the first run
  EXPECT_EQ(query.QATSYM[1], "N ");
}

TEST(QueryReader, ContinuesAfterAFaultyLine) {
  const auto rep = qtest::reports(qtest::run_reader({"T1", "AT1 C 5x", "AT2 N", "END"}));
  ASSERT_EQ(rep.size(), 1u);
  // The fault is the x straight after the 5, at column 8. The line stores no row, so the N atom
  // becomes row 1 and the block spans rows 1 to 1.
  EXPECT_EQ(rep[0].state, 7);
  EXPECT_EQ(rep[0].column, 8);
  ASSERT_EQ(query.NQATOM, 1);
  EXPECT_EQ(query.QATOMS[0][0], 2);
  EXPECT_EQ(query.QTSTIX[0][4], 1);
  EXPECT_EQ(query.QTSTIX[0][5], 1);
}

TEST(QueryReader, PatestAndPaline) {
  struct Case {
    const char* line;
    int start;
    int found;
  };
  // The letters need not be adjacent, as "*C-O-N-N" is found, but they must come in order after
  // the star, so "NNOC*" is not. Starting at column 2 of "*CONN" skips the star and finds nothing.
  const Case cases[] = {{"T1 *CONN X", 1, 1}, {"T1 *C-O-N-N ", 1, 1}, {"T1 *CON", 1, 0},
                        {"*CONN", 2, 0},      {"T1 NNOC*", 1, 0}};
  for (const Case& c : cases) {
    // Preset to a value that is no valid answer, so a PATEST that left it untouched would fail the
    // cases expecting 0 too.
    int found = -1;
    PATEST(qtest::marked(c.line), c.start, found);
    EXPECT_EQ(found, c.found) << c.line;
  }
  const auto out = qtest::capture([] { PALINE(42, qtest::marked("AT1 C")); });
  ASSERT_EQ(out.size(), 1u);
  // The number is followed directly by all 80 columns of the line, with no blank between and no
  // cut at 79 as in the error reports.
  EXPECT_EQ(out[0], "Line No:     42" + qtest::marked("AT1 C"));
}

}  // namespace
}  // namespace dorva
