// Loading table files: header and rows, statistics gathered while loading,
// refused files with their messages, column files and the unit pool, and
// the links to the query file.
#include <cmath>
#include <cstdio>
#include <functional>

#include "table_fixture.hpp"

namespace dorva::test {
namespace {

using TableLoad = TableTest;

// Smallest job with a header and no rows. Each header line gives a type letter and a name, and the
// two fixed columns NFRAG and REFCOD must come first.
const std::string kMinimal = lines({"#      1", "I NFRAG", "L REFCOD", "D D1", "! end"});

TEST_F(TableLoad, MinimalJobWithoutRows) {
  ASSERT_EQ(load_text(kMinimal), LDOK);
  EXPECT_EQ(store.NTESTS, 1);
  EXPECT_EQ(store.TESTS[1][TESTNO], 1);
  EXPECT_EQ(store.TESTS[1][TSNPAR], 3);
  EXPECT_EQ(store.TESTS[1][TSNROW], 0);
  // Names are stored padded with blanks to eight characters, so a comparison with plain "D1" would
  // fail.
  EXPECT_EQ(store.PARNAM[3], "D1      ");
  EXPECT_EQ(store.PARTYP[3], 'D');
  EXPECT_NE(out.find(" End-of-file found in correct place in TABLES file.\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" Total of      0 fragments read.\n"), std::string::npos) << out;
  // No query file and no matched-fragment file.
  EXPECT_EQ(store.TESTS[1][TSNQAT], 0);
  EXPECT_EQ(query.NQATOM, 0);
  EXPECT_EQ(store.PARDEF[3], 0);
  EXPECT_EQ(store.FGNFLG, 0);
}

// Loads a good table, then points ROOTNM at a root with no table file and calls LDTAB directly.
// The result starts at -1, so a return that sets no status shows up. The earlier test and its
// column units must still be there.
TEST_F(TableLoad, MissingTableFileChangesNothing) {
  ASSERT_EQ(load_text(kMinimal), LDOK);
  store.ROOTNM = root("absent");
  int ires = -1;
  LDTAB(pool, ires);
  EXPECT_EQ(ires, LDNOTB);
  EXPECT_EQ(store.NTESTS, 1);
  EXPECT_GT(store.PARUNT[1], 0);
}

// Two tests with interleaved rows: rows go to their own test's columns in
// file order, and each test's columns get their own statistics.
const std::string kTwoTests = lines({
    "#      1", "I NFRAG", "L REFCOD", "D DIST", "T TOR",
    "#      7", "I NFRAG", "L REFCOD", "I COUNT",
    "! end",
    "#      1", "1", "AAAAAA", "1.0", "-10",
    "#      7", "3", "XYZ", "10",
    "#      1", "2", "AAAAAA", "2.0", "0",
    "#      1", "1", "BBBBBB", "3.000", "10",
    "#      7", "7", "XYZ", "20",
    "#      1", "5", "AAAAAA", "2", "5.5",
});

// Test 1 has four columns and test 2 has three, so their slots run 1 to 4 and 5 to 7. PARLST turns
// a test's place in the file and a parameter position into that slot: test 2, position 3 gives 7.
TEST_F(TableLoad, InterleavedRowsOfTwoTests) {
  ASSERT_EQ(load_text(kTwoTests), LDOK) << out;
  ASSERT_EQ(store.NTESTS, 2);
  EXPECT_EQ(store.TESTS[2][TESTNO], 7);
  EXPECT_EQ(store.TESTS[1][TSNROW], 4);
  EXPECT_EQ(store.TESTS[2][TSNROW], 2);
  // Slots are numbered in file order across the tests.
  EXPECT_EQ(store.PARLST[1][4], 4);
  EXPECT_EQ(store.PARLST[2][1], 5);
  EXPECT_EQ(store.PARLST[2][3], 7);
  EXPECT_EQ(column(1, 1), (std::vector<std::string>{"1", "2", "1", "5"}));
  EXPECT_EQ(column(1, 2), (std::vector<std::string>{"AAAAAA", "AAAAAA", "BBBBBB", "AAAAAA"}));
  // Numbers come back by value, not by spelling: 1.0 reads as "1" and 3.000 as "3".
  EXPECT_EQ(column(1, 3), (std::vector<std::string>{"1", "2", "3", "2"}));
  EXPECT_EQ(column(2, 3), (std::vector<std::string>{"10", "20"}));
  // Refcodes A, A, B, A count three changes.
  EXPECT_EQ(store.TESTS[1][TSNREF], 3);
  EXPECT_EQ(store.TESTS[2][TSNREF], 1);
  EXPECT_NE(out.find(" Total of      6 fragments read."), std::string::npos) << out;
}

// Checks the statistics by slot, not by test: slots 1 to 4 belong to test 1 and 5 to 7 to test 2.
// Each kind of column (fragment number, string, linear, circular) fills the same seven fields by
// its own rule.
TEST_F(TableLoad, StatisticsOfEachColumn) {
  ASSERT_EQ(load_text(kTwoTests), LDOK) << out;
  // Copies elements 1 to 7 of a slot's statistics; element 0 is left out because the fields are
  // counted from 1.
  auto stats = [](int p) { return std::vector<float>(store.PSTATS[p] + 1, store.PSTATS[p] + 8); };
  // NFRAG: minimum 1, maximum the last stored fragment number, no sums.
  EXPECT_EQ(stats(1), (std::vector<float>{1, 5, 0, 0, 0, 4, -1}));
  // The minimum is 1 although the rows of this test hold 3 and 7, so it is a fixed start and not
  // the smallest number read. The range follows from it: 7 - 1 = 6.
  EXPECT_EQ(stats(5), (std::vector<float>{1, 7, 0, 0, 0, 6, -1}));
  // Strings: zeros and -1.
  EXPECT_EQ(stats(2), (std::vector<float>{0, 0, 0, 0, 0, 0, -1}));
  // Distances 1, 2, 3, 2: linear statistics with divisor n.
  const float* d = store.PSTATS[3];
  EXPECT_FLOAT_EQ(d[PSMIN], 1);
  EXPECT_FLOAT_EQ(d[PSMAX], 3);
  EXPECT_FLOAT_EQ(d[PSMEAN], 2);
  // The deviations -1, 0, 1, 0 have squares summing to 2, and 2 / 4 = 0.5. The standard error
  // divides the deviation by the root of the four rows, hence by 2.
  EXPECT_NEAR(d[PSSD], std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(d[PSSE], std::sqrt(0.5) / 2, 1e-6);
  EXPECT_FLOAT_EQ(d[PSRANG], 2);
  EXPECT_FLOAT_EQ(d[PSRBAR], -1);
  // Torsions -10, 0, 10, 5.5: circular, arc through 0 from -10 to 10.
  const float* t = store.PSTATS[4];
  EXPECT_FLOAT_EQ(t[PSMIN], -10);
  EXPECT_FLOAT_EQ(t[PSMAX], 10);
  // 1.375 is the arithmetic mean, 5.5 / 4. The circular mean differs slightly from it, which is
  // why the tolerance is as wide as 0.05.
  EXPECT_NEAR(t[PSMEAN], 1.375, 0.05);
  EXPECT_FLOAT_EQ(t[PSRANG], 20);
  EXPECT_GT(t[PSRBAR], 0.98);
  EXPECT_LE(t[PSRBAR], 1.0);
  // The second test's integer column: 10 and 20.
  const float* c = store.PSTATS[7];
  EXPECT_FLOAT_EQ(c[PSMEAN], 15);
  // Both values lie 5 from the mean, so divisor n gives 5; divisor n - 1 would give about 7.07.
  EXPECT_FLOAT_EQ(c[PSSD], 5);
  EXPECT_NEAR(c[PSSE], 5 / std::sqrt(2.0), 1e-5);
  EXPECT_FLOAT_EQ(c[PSRANG], 10);
}

// Torsion columns against scipy (tests/data/stats/
// review_reference_circular.py): the spread in degrees, the mean direction,
// and sentinels beyond a full turn taken as their angles; the minimum and
// maximum stay the linear ones.
TEST_F(TableLoad, TorsionColumnStatistics) {
  struct Case {
    const char* what;
    std::vector<const char*> values;
    // The range is the arc that holds the values, not max - min. In the first case the arc runs
    // from 172.9 through 180 to -168.3, that is 191.7 - 172.9 = 18.8, while the linear limits are
    // 359.3 apart.
    float min, max, range;
    // The deviation is the root of the circular dispersion (1 - R2) / (2 R^2), in degrees. For
    // 1000, 1010, 1020, which are the angles -80, -70, -60, R is 0.98987 and R2, taken from the
    // doubled angles, is 0.95980. That gives 0.020516, whose root is 0.14323 radians or 8.2067
    // degrees. The standard error is this over the root of 3, 4.738.
    double mean, sd, se, rbar;
  };
  const Case cases[] = {
      {"six torsions across 180", {"178.2", "-175.6", "-179.4", "172.9", "-168.3", "179.9"},
       -179.4f, 179.9f, 18.8f, -178.721244, 5.78374755, 2.36120505, 0.994924068},
      {"sentinels beyond a turn", {"1000", "1010", "1020"}, 1000, 1020, 20, -70, 8.20669447,
       4.73813726, 0.989871835},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string tab = lines({"#      1", "I NFRAG", "L REFCOD", "T TOR", "! end"});
    int frag = 0;
    // Fragment numbers count up from 1 within each case. The text from to_string lives until the
    // end of the full expression, so its pointer stays valid for the call to lines.
    for (const char* v : c.values) tab += lines({"#      1", std::to_string(++frag).c_str(), "REF", v});
    ASSERT_EQ(load_text(tab), LDOK) << out;
    const float* t = store.PSTATS[3];
    EXPECT_FLOAT_EQ(t[PSMIN], c.min);
    EXPECT_FLOAT_EQ(t[PSMAX], c.max);
    EXPECT_NEAR(t[PSRANG], c.range, 2e-5 * c.range);
    // The expected means are negative, and without fabs the tolerance would be negative too and no
    // value could pass.
    EXPECT_NEAR(t[PSMEAN], c.mean, 2e-5 * std::fabs(c.mean));
    EXPECT_NEAR(t[PSSD], c.sd, 1e-5 * c.sd);
    EXPECT_NEAR(t[PSSE], c.se, 1e-5 * c.se);
    // An absolute bound, since the value is close to 1, where neighbouring single-precision
    // numbers are about 6e-8 apart.
    EXPECT_NEAR(t[PSRBAR], c.rbar, 1e-7);
  }
}

// The stored moments come from sums shifted by the first value: SUMSQ/n -
// mean^2 lost the spread of offset data and gave constant columns a
// standard deviation. Against numpy (mean and std with ddof 0 of the same
// single-precision values, in double): 1000 values 1e4 +- 0.01 have sd
// 0.00580747 (the plain sums gave 0.00580572); 1000 copies of 123.456 or of
// 555.55 have sd 0 (the plain sums gave 1.9e-5 and 2.4e-5).
TEST_F(TableLoad, StoredMomentsKeepTheirDigitsOnOffsetAndConstantColumns) {
  struct Case {
    const char* what;
    // Gives the text of the value in row i, counted from 0.
    std::function<std::string(int)> value;
    double mean, sd;
  };
  const Case cases[] = {
      {"offset", [](int i) {
         char v[32];
         // The step i * 37 % 201 visits all the values 0 to 200 in each run of 201 rows, as 37 and
         // 201 share no factor. Row 0 gives 9999.9900 and row 1 gives 9999.9937; the largest
         // possible value is 10000.0100. Single precision has steps of about 0.001 here, so the
         // expected moments are those of the rounded values, not of the printed decimals.
         std::snprintf(v, sizeof v, "%.4f", 1e4 + 0.01 * ((i * 37 % 201) - 100) / 100.0);
         return std::string(v);
       }, 10000.000004882813, 0.005807466604109671},
      {"constant 123.456", [](int) { return std::string("123.456"); }, 123.456, 0},
      {"constant 555.55", [](int) { return std::string("555.55"); }, 555.55, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string tab = lines({"#      1", "I NFRAG", "L REFCOD", "D D1", "! end"});
    for (int i = 0; i < 1000; ++i)
      tab += lines({"#      1", std::to_string(i + 1).c_str(), "REF", c.value(i).c_str()});
    ASSERT_EQ(load_text(tab), LDOK) << out;
    const float* d = store.PSTATS[3];
    // At 1e4 the tolerance is 0.001, about one step of single precision, so the mean is checked as
    // closely as it can be stored.
    EXPECT_NEAR(d[PSMEAN], c.mean, 1e-7 * c.mean);
    if (c.sd == 0) {
      // Exact zero is required: every value less the first is 0, so the shifted sums hold no
      // rounding at all. A relative tolerance would be 0 here as well.
      EXPECT_EQ(d[PSSD], 0.0f);
      EXPECT_EQ(d[PSSE], 0.0f);
    } else {
      EXPECT_NEAR(d[PSSD], c.sd, 1e-6 * c.sd);
      // The tolerance is scaled by the deviation, not by the much smaller standard error: about
      // 6e-9 against a value near 1.8e-4.
      EXPECT_NEAR(d[PSSE], c.sd / std::sqrt(1000.0), 1e-6 * c.sd);
    }
  }
}

// The widest single-precision reals are numbers of a table.
TEST_F(TableLoad, WidestFiniteRealsLoad) {
  // The squares reach about 1e77, far beyond single precision, so the sums have to be kept in a
  // wider type. The deviation itself is 3.4e38 with divisor n and just fits; divisor n - 1 would
  // give about 4.8e38 and overflow on storing.
  ASSERT_EQ(load_text(lines({"#      1", "I NFRAG", "L REFCOD", "D D1", "! end", "#      1", "1", "REFA",
                             "3.4e38", "#      1", "2", "REFB", "-3.4e38"})),
            LDOK)
      << out;
  EXPECT_EQ(column(1, 3), (std::vector<std::string>{"3.4e+38", "-3.4e+38"}));
  EXPECT_FLOAT_EQ(store.PSTATS[3][PSMEAN], 0);
  EXPECT_TRUE(std::isfinite(store.PSTATS[3][PSSD]));
}

TEST_F(TableLoad, SingleRowTestAndLongNames) {
  ASSERT_EQ(load_text(lines({"#      2", "I NFRAG", "L REFCOD", "R LONGNAME", "! end",
                             "#      2", "9", "REF1", "0.5"})),
            LDOK);
  // Names keep their first six characters and are then padded to eight.
  EXPECT_EQ(store.PARNAM[3], "LONGNA  ");
  EXPECT_FLOAT_EQ(store.PSTATS[1][PSMIN], 1);
  EXPECT_FLOAT_EQ(store.PSTATS[1][PSMAX], 9);
  // One row gives a deviation of 0; a divisor of n - 1 would divide by zero here.
  EXPECT_FLOAT_EQ(store.PSTATS[3][PSSD], 0);
}

// With no parameter after REFCOD a row is just its test line, fragment number and refcode, so the
// reader must not wait for a value or report an early end of file.
TEST_F(TableLoad, TwoParameterTestEndsAfterRefcode) {
  ASSERT_EQ(load_text(lines({"#      1", "I NFRAG", "L REFCOD", "! end", "#      1", "1", "ABC"})),
            LDOK)
      << out;
  EXPECT_EQ(store.TESTS[1][TSNROW], 1);
}

// A line without # where a row should start is reported and passed over, and reading goes on with
// the next line. The load still counts as good, unlike the malformed files below.
TEST_F(TableLoad, NonHashRowHeaderIsSkipped) {
  ASSERT_EQ(load_text(lines({"#      1", "I NFRAG", "L REFCOD", "! end", "X", "#      1", "1", "ABC"})),
            LDOK)
      << out;
  EXPECT_NE(out.find(" ERROR: Non-hash character in Test no. line.\nHASH is : X\n"), std::string::npos)
      << out;
  EXPECT_EQ(store.TESTS[1][TSNROW], 1);
}

// Writes two rows more than MAXFRG. The excess is no reason to refuse the file: the first 10000
// rows are kept and the load returns LDOK.
TEST_F(TableLoad, RowsBeyondTheLimitAreDropped) {
  std::string tab = lines({"#      1", "I NFRAG", "L REFCOD", "! end"});
  for (int r = 1; r <= MAXFRG + 2; ++r) tab += "#      1\n" + std::to_string(r) + "\nREF\n";
  ASSERT_EQ(load_text(tab), LDOK);
  EXPECT_EQ(store.TESTS[1][TSNROW], MAXFRG);
  const std::string over = "TEST#1 OVERFLOW. MAXFRG = 10000\nONLY THE FIRST  10000 ENTRIES WILL BE READ.\n";
  // This has to be an ASSERT, because the next search starts one past the position found here.
  ASSERT_NE(out.find(over), std::string::npos) << out;
  EXPECT_EQ(out.find(over, out.find(over) + 1), std::string::npos) << "overflow lines written twice";
  EXPECT_NE(out.find(" Total of  10000 fragments read."), std::string::npos);
  // The maximum is the number of the last stored row, not the 10002 of the last row in the file.
  EXPECT_FLOAT_EQ(store.PSTATS[1][PSMAX], 10000);
}

// Malformed table files: each gives its message and leaves the table that
// was loaded before untouched.
struct Malformed {
  const char* what;
  std::string tab;
  // Each of these must occur somewhere in the output; their order is not checked and other text is
  // allowed.
  std::vector<std::string> messages;
};

class TableMalformed : public TableTest, public ::testing::WithParamInterface<Malformed> {};

// Must stay above kMalformed, which uses it while being initialised: objects of one source file
// are built in the order of their definitions.
const std::string kHead = lines({"#      1", "I NFRAG", "L REFCOD", "D D1", "! end"});

// Builds a header with n parameters in all, NFRAG and REFCOD included, so the generated D columns
// run from P3 to Pn. For example, n = 79 adds 77 of them.
std::string many_parameters(int n) {
  std::string s = "#      1\nI NFRAG\nL REFCOD\n";
  for (int k = 3; k <= n; ++k) s += "D P" + std::to_string(k) + "\n";
  return s + "! end\n";
}

const Malformed kMalformed[] = {
    {"end first", lines({"! end"}), {" ERROR: End of params marked on first line.\n"}},
    {"no test first", lines({"D D1", "! end"}), {" ERROR: Must have fragment no. on first line.\n"}},
    {"test zero", lines({"#      0", "I NFRAG", "! end"}), {" Test number must be greater than zero.\n"}},
    {"later test negative", lines({"#      1", "I NFRAG", "L REFCOD", "#     -2", "I NFRAG", "! end"}),
     {" Test number must be greater than zero.\n"}},
    {"test number not a number", lines({"#     ab", "I NFRAG", "! end"}),
     {" ERROR: Illegal test number in the parameter header.\n"}},
    {"later test number not a number", lines({"#      1", "I NFRAG", "L REFCOD", "#     x2", "I NFRAG", "! end"}),
     {" ERROR: Illegal test number in the parameter header.\n"}},
    {"no parameters", lines({"#      1", "! end"}), {" ERROR: No parameters following fragment no.\n"}},
    {"bad type", lines({"#      1", "I NFRAG", "L REFCOD", "Q BAD", "! end"}), {" ERROR: Illegal parameter type.\n"}},
    {"lower-case type", lines({"#      1", "I NFRAG", "L REFCOD", "d D1", "! end"}),
     {" ERROR: Illegal parameter type.\n"}},
    {"test after test", lines({"#      1", "#      2", "I NFRAG", "! end"}), {" ERROR: Illegal parameter type.\n"}},
    {"201 parameters", many_parameters(201), {"Too many parameters. Current limit is 200\n"}},
    {"six tests",
     lines({"#      1", "I NFRAG", "#      2", "I NFRAG", "#      3", "I NFRAG", "#      4", "I NFRAG",
            "#      5", "I NFRAG", "#      6", "I NFRAG", "! end"}),
     {"Too many tests. Current limit is   5\n"}},
    {"header ends early", lines({"#      1", "I NFRAG", "L REFCOD"}), {" ERROR: End of file in the parameter header.\n"}},
    {"fixed positions", lines({"#      1", "L REFCOD", "I NFRAG", "! end"}),
     {" ERROR: Parameter 1 of a test must be NFRAG (I) and parameter 2 REFCOD (L).\n"}},
    {"unknown test", kHead + lines({"#      1", "1", "AB", "1.5", "#      4", "1", "AB", "1.5"}),
     {" ERROR: Cannot find TESTNO  in COMDAT.\n"}},
    {"eof after row header", kHead + lines({"#      1"}), {" ERROR: Unexpected eof reading frag. no. in COMDAT.\n"}},
    {"eof after fragment", kHead + lines({"#      1", "1"}), {" ERROR: Unexpected eof reading frag. no. in COMDAT.\n"}},
    {"eof after refcode", kHead + lines({"#      1", "1", "ABCDEF"}),
     {" ERROR: Unexpected eof reading parameter in COMDAT.\n"}},
    {"bad test counter", kHead + lines({"#      1", "1", "REFA", "1.0", "# x1", "2", "REFB", "1.0"}),
     {" ERROR: Fatal error reading test counter in fragment number:  2\n",
      "        Previous entry: REFA    \n",
      "        The table file is probably corrupt. Cannot proceed.\n"}},
    {"fragment not a number", kHead + lines({"#      1", "one", "REFA", "1.0"}),
     {" ERROR: Fatal error reading fragment counter in fragment number:  1\n",
      "        Previous entry: ????????\n"}},
    {"value not a number", kHead + lines({"#      1", "1", "REFA", "1.x5"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  3\n",
      "        The table file is probably corrupt. Cannot proceed.\n"}},
    {"integer with a fraction",
     lines({"#      1", "I NFRAG", "L REFCOD", "I N", "! end", "#      1", "1", "REFA", "1.5"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  3\n"}},
    {"integer beyond 32 bits",
     lines({"#      1", "I NFRAG", "L REFCOD", "I N", "! end", "#      1", "1", "REFA", "2147483648"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  3\n"}},
    {"blank value line", kHead + lines({"#      1", "1", "REFA", "", "#      1", "2", "REFB", "1.0"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  3\n"}},
    // Values that are no finite number of single precision are no numbers
    // of a table, wherever they stand.
    {"NaN value", kHead + lines({"#      1", "1", "REFA", "1.0", "#      1", "2", "REFB", "NaN"}),
     {" ERROR: Fatal error reading entry: REFB     parameter:  3\n",
      "        The table file is probably corrupt. Cannot proceed.\n"}},
    {"lower-case nan", kHead + lines({"#      1", "1", "REFA", "nan"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  3\n"}},
    {"Inf value", kHead + lines({"#      1", "1", "REFA", "Inf", "#      1", "2", "REFB", "1.0"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  3\n"}},
    {"negative Infinity", kHead + lines({"#      1", "1", "REFA", "-Infinity"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  3\n"}},
    {"beyond the real range", kHead + lines({"#      1", "1", "REFA", "1e39"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  3\n"}},
    {"beyond the negative real range", kHead + lines({"#      1", "1", "REFA", "2.5", "#      1", "2", "REFB", "-3.5e38"}),
     {" ERROR: Fatal error reading entry: REFB     parameter:  3\n"}},
    {"torsion Inf",
     lines({"#      1", "I NFRAG", "L REFCOD", "D D1", "T T1", "! end", "#      1", "1", "REFA", "1.0", "+Inf"}),
     {" ERROR: Fatal error reading entry: REFA     parameter:  4\n"}},
};

// Loads a good table of test 5 first, so that a refused file has something to damage. Test number,
// column unit and stored values must all be those of the good table afterwards.
TEST_P(TableMalformed, GivesItsMessageAndKeepsThePreviousTable) {
  ASSERT_EQ(load_text(lines({"#      5", "I NFRAG", "L REFCOD", "R X", "! end", "#      5", "4", "KEEPME", "2.5"}),
                      "", "good"),
            LDOK);
  const int unit = store.PARUNT[3];
  ASSERT_EQ(load_text(GetParam().tab, "", "bad"), LDREFU) << out;
  for (const std::string& m : GetParam().messages) EXPECT_NE(out.find(m), std::string::npos) << out;
  EXPECT_EQ(store.NTESTS, 1);
  EXPECT_EQ(store.TESTS[1][TESTNO], 5);
  // The same unit number, together with the values read below, shows that the old column file is
  // still open and in use.
  EXPECT_EQ(store.PARUNT[3], unit);
  EXPECT_EQ(column(1, 2), std::vector<std::string>{"KEEPME"});
  EXPECT_EQ(column(1, 3), std::vector<std::string>{"2.5"});
  EXPECT_EQ(used_part(store.ROOTNM), root("bad"));  // the root is the caller's
}

// Test names may hold just letters, digits and underscores, so other characters are replaced:
// "lower-case nan" becomes lower_case_nan.
INSTANTIATE_TEST_SUITE_P(Cases, TableMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// ---- Column files and the unit pool

TEST_F(TableLoad, ColumnFilesTakeUnitsFromThePool) {
  ASSERT_EQ(load_text(kTwoTests), LDOK);
  // The first free units after the reserved ones.
  const int expected[] = {3, 4, 7, 14, 21, 22, 23};
  // Slots count from 1 and the expected list from 0. The seven columns of both tests take units in
  // slot order.
  for (int p = 1; p <= 7; ++p) {
    EXPECT_EQ(store.PARUNT[p], expected[p - 1]) << p;
    // A pool entry of 0 marks a unit that has been handed out.
    EXPECT_EQ(pool[expected[p - 1]], 0);
  }
}

// Asks the unit layer itself, not the pool, so a file left open shows even if the pool believes
// its unit is free.
int open_units() {
  int n = 0;
  for (int u = 1; u <= NUNITS; ++u) n += unit_is_open(u);
  return n;
}

TEST_F(TableLoad, ReloadClosesThePreviousColumnFiles) {
  ASSERT_EQ(load_text(kTwoTests), LDOK);
  const int after_first = open_units();
  // Thirty reloads of seven columns would need 210 units if none were given back, far more than
  // the 78 in the pool.
  for (int i = 0; i < 30; ++i) ASSERT_EQ(load_root(root()), LDOK) << i;
  EXPECT_EQ(open_units(), after_first);
  EXPECT_EQ(store.PARUNT[1], 3);
  EXPECT_EQ(column(1, 3), (std::vector<std::string>{"1", "2", "3", "2"}));
}

// Every parameter takes a column file, NFRAG and REFCOD too. The units of the loaded table count
// as free, since a new table replaces it: 78 are available although seven are in use. The check
// still comes before anything is given up, so the refused table leaves the old columns readable.
TEST_F(TableLoad, TableNeedingMoreUnitsThanThePoolIsRefused) {
  ASSERT_EQ(load_text(kTwoTests), LDOK);
  ASSERT_EQ(load_text(many_parameters(79), "", "wide"), LDREFU);
  EXPECT_NE(out.find(" ERROR: Table needs 79 column files; free I/O units: 78\n"), std::string::npos) << out;
  EXPECT_EQ(store.NTESTS, 2);
  EXPECT_EQ(column(2, 3), (std::vector<std::string>{"10", "20"}));
  // 78 columns fit exactly.
  ASSERT_EQ(load_text(many_parameters(78), "", "fits"), LDOK) << out;
  EXPECT_EQ(store.TESTS[1][TSNPAR], 78);
  int u = 0;
  FREUNT(u, pool);
  // With all 78 units taken, FREUNT has none to offer and gives 0.
  EXPECT_EQ(u, 0);
}

// Unit 3 is opened outside the loader while the pool still lists it. The loader must notice that
// it is in use, count 77 free units and start its columns at unit 4.
TEST_F(TableLoad, UnitsOpenedElsewhereAreNotCounted) {
  OpenSpec spec;
  spec.status = "SCRATCH";
  ASSERT_EQ(unit_open(3, spec), 0);
  ASSERT_EQ(load_text(many_parameters(78)), LDREFU);
  EXPECT_NE(out.find("free I/O units: 77"), std::string::npos) << out;
  ASSERT_EQ(load_text(many_parameters(77)), LDOK);
  EXPECT_EQ(store.PARUNT[1], 4);
  // Open units are not part of the store or the pool, so this one must be closed here or it would
  // stay open for later tests.
  unit_close(3);
}

// ---- Query links

const std::string kQuery = lines({
    ">> T1 *CONN", "AT1 C", "AT2 C", "AT3 O", "BO 1 2", "GEOM", "DEFINE DIST 1 2", "DEFINE TOR 1 2 3 2",
    "END", ">> T7 *CONN", "AT1 N", "AT2 C", "GEOM", "DEFINE COUNT 1 2", "DEFINE DIST 1 2", "END"});

// DEFINE rows are numbered through the whole query file: DIST 1, TOR 2, COUNT 3 and the second
// DIST 4. Row 4 belongs to test 7, which has no DIST column, so it is linked to nothing.
TEST_F(TableLoad, QueryFileLinksParametersOfTheirOwnTest) {
  ASSERT_EQ(load_text(kTwoTests, kQuery), LDOK) << out;
  EXPECT_EQ(store.TESTS[1][TSNQAT], 3);
  EXPECT_EQ(store.TESTS[2][TSNQAT], 2);
  EXPECT_EQ(store.PARDEF[3], 1);  // DIST of test 1, not the DIST of test 7
  EXPECT_EQ(store.PARDEF[4], 2);
  EXPECT_EQ(store.PARDEF[7], 3);
  // NFRAG has no DEFINE row; 0 means no link.
  EXPECT_EQ(store.PARDEF[1], 0);
}

// The second job uses a root without a query file. Store and query data outlive a load, so the
// links and atom counts of the first job must be cleared, not just left unset.
TEST_F(TableLoad, LaterJobWithoutQueryFileKeepsNoLinks) {
  ASSERT_EQ(load_text(kTwoTests, kQuery), LDOK);
  ASSERT_EQ(store.PARDEF[3], 1);
  ASSERT_EQ(load_text(kTwoTests, "", "other"), LDOK);
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(store.PARDEF[p], 0) << p;
  EXPECT_EQ(query.NQATOM, 0);
  EXPECT_EQ(store.TESTS[1][TSNQAT], 0);
}

// DIST is the 201st DEFINE row and would match column 3 by name, so 0 here comes from the limit of
// the search alone.
TEST_F(TableLoad, DefineRowsBeyondTheFirst200AreNotLinked) {
  std::string fgd = ">> T1 *CONN\nGEOM\n";
  for (int j = 1; j <= 200; ++j) fgd += "DEFINE X" + std::to_string(j) + " 1 2\n";
  fgd += "DEFINE DIST 1 2\nEND\n";
  ASSERT_EQ(load_text(kTwoTests, fgd), LDOK);
  EXPECT_EQ(store.PARDEF[3], 0);
}

// An empty .fgn file is enough, since its presence is what sets the flag; it must exist before the
// load. The file stays open on unit 20 until a later job without one closes it and resets the
// flag.
TEST_F(TableLoad, MatchedFragmentFileIsLeftOpen) {
  write_file(root() + ".fgn", "");
  ASSERT_EQ(load_text(kTwoTests), LDOK);
  EXPECT_EQ(store.FGNFLG, 1);
  EXPECT_TRUE(unit_is_open(20));
  ASSERT_EQ(load_text(kTwoTests, "", "nofgn"), LDOK);
  EXPECT_EQ(store.FGNFLG, 0);
  EXPECT_FALSE(unit_is_open(20));
}

}  // namespace
}  // namespace dorva::test
