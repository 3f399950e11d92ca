// Files that overrun the reader's tables: the excess is reported and dropped,
// nothing is written beyond a table or a text. Also built with address and
// undefined-behaviour checking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tables/query_test_support.hpp"

namespace dorva {
namespace {

using qtest::Report;

// Compares a report from PACNSR field by field. Reports of other routines, such as PABOND, have to
// be checked by hand.
void expect_report(const Report& r, int lineno, int state, int column, const char* message) {
  EXPECT_EQ(r.routine, "PACNSR");
  EXPECT_EQ(r.lineno, lineno);
  EXPECT_EQ(r.state, state);
  EXPECT_EQ(r.column, column);
  EXPECT_EQ(r.message, message);
}

TEST(QueryLimits, AtomsBeyondFiveHundredAreDropped) {
  std::vector<std::string> lines = {"T1"};
  for (int i = 1; i <= MAXQAT + 1; ++i) lines.push_back("AT" + std::to_string(i) + " C");
  lines.push_back("END");
  const auto rep = qtest::reports(qtest::run_reader(lines));
  ASSERT_EQ(rep.size(), 1u);
  expect_report(rep[0], MAXQAT + 2, 4, 2, "Too many ATom lines (more than 500). Line ignored.");
  EXPECT_EQ(query.QERROR, 1);
  EXPECT_EQ(query.NQATOM, MAXQAT);
  // The last row still holds atom 500, so the surplus atom was dropped and not written over it.
  EXPECT_EQ(query.QATOMS[MAXQAT - 1][0], MAXQAT);
  EXPECT_EQ(query.QTSTIX[0][4], 1);
  // The index of the test must end at the last stored row, not count the dropped one.
  EXPECT_EQ(query.QTSTIX[0][5], MAXQAT);
}

// Second atoms are numbered from 2 upward whatever the first atom is: bond_line(1, 3) gives "BO 1
// 2,3,4".
std::string bond_line(int first, int count) {
  std::string s = "BO " + std::to_string(first) + " ";
  for (int i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(i + 2);
  return s;
}

TEST(QueryLimits, BondLinesThatDoNotFitAreDroppedWhole) {
  std::vector<std::string> lines = {"T1"};
  for (int i = 0; i < 133; ++i) lines.push_back(bond_line(1, MAXBAT));  // 1995 bonds
  lines.push_back(bond_line(7, 6));  // would make 2001: dropped
  lines.push_back(bond_line(8, 5));  // makes 2000
  lines.push_back(bond_line(9, 1));  // dropped
  const auto rep = qtest::reports(qtest::run_reader(lines));
  ASSERT_EQ(rep.size(), 2u);
  expect_report(rep[0], 135, 5, 2, "Too many BOnds (more than 2000). Line ignored.");
  expect_report(rep[1], 137, 5, 2, "Too many BOnds (more than 2000). Line ignored.");
  ASSERT_EQ(query.NQBOND, MAXQBD);
  EXPECT_EQ(query.QBONDS[MAXQBD - 1], (std::array<int, 5>{8, 6, 1, 0, 1}));
  // Row 1996, the first after the 1995 bonds, already belongs to atom 8, so the dropped line of
  // atom 7 left nothing behind.
  EXPECT_EQ(query.QBONDS[MAXQBD - 5][0], 8);
}

// One second atom too many fails the line in PABOND, before any of its bonds are stored; the next
// line with exactly MAXBAT atoms is taken in full.
TEST(QueryLimits, SixteenSecondAtomsFailTheLine) {
  const std::string line = bond_line(1, MAXBAT + 1);
  const auto rep = qtest::reports(qtest::run_reader({"T1", line, bond_line(2, MAXBAT)}));
  ASSERT_EQ(rep.size(), 1u);
  EXPECT_EQ(rep[0].routine, "PABOND");
  EXPECT_EQ(rep[0].state, 51);
  // The sixteenth atom is 17, so the column is that of its first digit, one before the end of the
  // line.
  EXPECT_EQ(rep[0].column, static_cast<int>(line.size()) - 1);
  EXPECT_EQ(query.NQBOND, MAXBAT);  // only the next line's bonds
  EXPECT_EQ(query.QBONDS[0][0], 2);
}

TEST(QueryLimits, TestsBeyondFiveKeepTheirRowsWithoutIndex) {
  std::vector<std::string> lines;
  for (int t = 1; t <= 7; ++t) {
    lines.push_back("T" + std::to_string(t));
    lines.push_back("NOCR");
    lines.push_back("NFRAG");
    lines.push_back("AT1 C");
    lines.push_back("END");
  }
  const auto rep = qtest::reports(qtest::run_reader(lines));
  ASSERT_EQ(rep.size(), 2u);
  expect_report(rep[0], 26, 113, 3, "Too many tests (more than 5). Test not indexed.");
  expect_report(rep[1], 31, 113, 3, "Too many tests (more than 5). Test not indexed.");
  EXPECT_EQ(query.NQTEST, 7);
  ASSERT_EQ(query.NQATOM, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(query.QATOMS[i][8], i + 1);
  // Goes over the MAXQTS index entries only. Each test has one atom, so its first and last atom
  // row are the same.
  for (int b = 0; b < MAXQTS; ++b) {
    EXPECT_EQ(query.QTSTIX[b][0], b + 1);
    EXPECT_EQ(query.QTSTIX[b][1], 1);
    EXPECT_EQ(query.QTSTIX[b][2], 1);
    EXPECT_EQ(query.QTSTIX[b][4], b + 1);
    EXPECT_EQ(query.QTSTIX[b][5], b + 1);
  }
}

TEST(QueryLimits, TestNumbersHoldEightDigits) {
  qtest::run_reader({"T12345678", "AT1 C", "TEST99999999 *", "AT2 C"});
  EXPECT_EQ(query.QERROR, 0);
  ASSERT_EQ(query.NQATOM, 2);
  EXPECT_EQ(query.QATOMS[0][8], 12345678);
  EXPECT_EQ(query.QATOMS[1][8], 99999999);
  const std::string long_number = "T" + std::string(70, '9');
  const auto rep = qtest::reports(qtest::run_reader({long_number, "AT1 C"}));
  ASSERT_EQ(rep.size(), 2u);
  // Column 10 is the ninth digit after the T, the first one too many. The line is ignored, so no
  // test is open and the atom line that follows is out of place.
  expect_report(rep[0], 1, 113, 10, "Too many digits in test number. Line ignored.");
  expect_report(rep[1], 2, 4, 2, "ATOM line out of place.");
}

TEST(QueryLimits, DefineSetupSelectRowsBeyondTheirTables) {
  struct Case {
    const char* line;
    int limit;
    int state;
    int column;
    const char* message;
    // Points into the global query data, so the count is read after the reader has run and not
    // when the cases are set up.
    const int* count;
  };
  const Case cases[] = {
      {"DEFINE D1 1 2", MAXQDF, 611111, 7, "Too many DEFINE lines (more than 500). Line ignored.",
       &query.NQDEF},
      {"DEFI D1 1 2", MAXQDF, 6111, 5, "Too many DEFINE lines (more than 500). Line ignored.",
       &query.NQDEF},
      {"SETUP X1 2 3 4 5", MAXSET, 101211, 6,
       "Too many SETUP lines (more than 50). Line ignored.", &query.NQSET},
      {"SELECT  S1 1 2", MAXSEL, 1011112, 8,
       "Too many SELECT lines (more than 50). Line ignored.", &query.NQSEL},
      {"SELEC  S1 1 2", MAXSEL, 1011112, 7,
       "Too many SELECT lines (more than 50). Line ignored.", &query.NQSEL},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"T1"};
    for (int i = 0; i < c.limit + 2; ++i) lines.push_back(c.line);
    const auto rep = qtest::reports(qtest::run_reader(lines));
    ASSERT_EQ(rep.size(), 2u) << c.line;
    expect_report(rep[0], c.limit + 2, c.state, c.column, c.message);
    expect_report(rep[1], c.limit + 3, c.state, c.column, c.message);
    EXPECT_EQ(*c.count, c.limit) << c.line;
    EXPECT_EQ(query.QERROR, 1);
  }
}

// Unlike the other tables, a full transform table ends the reading. The atom line after it would
// be valid but must not be stored.
TEST(QueryLimits, TheHundredAndFirstTransformStopsTheReader) {
  std::vector<std::string> lines = {"T1"};
  for (int i = 0; i < MAXTRA + 1; ++i) lines.push_back("TRANSFORM X1 = A1 + B1");
  lines.push_back("AT1 C");
  const auto rep = qtest::reports(qtest::run_reader(lines));
  ASSERT_EQ(rep.size(), 1u);
  expect_report(rep[0], MAXTRA + 2, 1111111111, 10,
                "TRAPNT exceeds MAXTRA. Increase MAXTRA and recompile.");
  EXPECT_EQ(query.QERROR, 1);
  EXPECT_EQ(query.NQTRAN, MAXTRA);
  EXPECT_EQ(query.NQATOM, 0);  // not read
}

// Gives the reader names and numbers far longer than its texts. SELECT and SETUP cut them without
// a word, while atoms, bonds and DEFINE rows are reported and dropped. The two transforms are
// reported and yet keep their rows.
TEST(QueryLimits, OverlongNamesAndNumbersStayInsideTheirTexts) {
  const std::string name(70, 'N');
  const std::string digits(70, '7');
  const std::vector<std::string> lines = {
      "T1",
      "SELECT  " + name.substr(0, 60) + " 1 2",
      "SELECT  S " + digits.substr(0, 60) + " 2",
      "SETUP X" + digits.substr(0, 60) + " 1 2 3 4",
      "DEFINE " + name.substr(0, 60) + " 1 2",
      "DEFINE D1 " + digits.substr(0, 60) + " 2",
      "DEFINE *" + name.substr(0, 60),
      "TRANSFORM " + name.substr(0, 30) + " = A + B",
      "TRANSFORM X1 = SIN " + name.substr(0, 50),
      "AT" + digits.substr(0, 70) + " C",
      "AT1 C " + digits.substr(0, 60),
      "AT1 C :XY -" + digits.substr(0, 60) + " 1",
      "BO " + digits.substr(0, 70) + " 2",
      "BO 1 2 " + digits.substr(0, 60),
  };
  const auto rep = qtest::reports(qtest::run_reader(lines));
  // Thirteen lines follow the test line; two SELECT lines and one SETUP line report nothing, which
  // leaves ten.
  EXPECT_EQ(rep.size(), 10u);  // every line but SELECT and SETUP reports
  EXPECT_EQ(query.NQATOM, 0);
  EXPECT_EQ(query.NQBOND, 0);
  EXPECT_EQ(query.NQDEF, 0);
  ASSERT_EQ(query.NQSEL, 2);
  EXPECT_EQ(query.QSELNM[0], "NNNNNNNN");
  EXPECT_EQ(query.QSELCT[1], (std::array<int, 3>{1, 0, 0}));
  ASSERT_EQ(query.NQSET, 1);
  EXPECT_EQ(query.QSETUP[0][1], 1);
  EXPECT_EQ(query.QSETUP[0][2], 0);
  ASSERT_EQ(query.NQTRAN, 2);
  // A transform name is cut to six characters, and the whole text is padded to 18.
  EXPECT_EQ(query.QTRNNM[0], "NNNNNN" + std::string(12, ' '));
  EXPECT_EQ(query.QTRNNM[1].size(), 18u);
}

}  // namespace
}  // namespace dorva
