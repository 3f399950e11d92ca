// The demo job: it loads whole with its query links and matched fragments,
// its binary .fgn is what its readable source gives, and the command-line
// driver runs a session on it.
#include <cstdio>
#include <cstring>

#include "table_fixture.hpp"

namespace dorva::test {
namespace {

// A fixed copy of the first demo job: the expectations depend on its rows.
const std::string kDemo = std::string(DORVA_TEST_DATA) + "/sheet/demo/demo";

using TableDemo = TableTest;

TEST_F(TableDemo, LoadsWithQueryLinksAndFragments) {
  ASSERT_EQ(load_root(kDemo), LDOK) << out;
  ASSERT_EQ(store.NTESTS, 2);
  EXPECT_EQ(store.TESTS[2][TESTNO], 3);
  EXPECT_EQ(store.TESTS[1][TSNROW], 6);
  EXPECT_EQ(store.TESTS[2][TSNROW], 4);
  EXPECT_EQ(store.TESTS[1][TSNQAT], 5);
  EXPECT_EQ(store.TESTS[2][TSNQAT], 4);
  EXPECT_EQ(store.PARDEF[5], 3);   // TOR1
  EXPECT_EQ(store.PARDEF[10], 5);  // TOR2
  EXPECT_EQ(store.PARDEF[6], 0);   // NH has no DEFINE
  // TOR1 lies on an arc through 180; TOR2 spreads too far and is linear.
  EXPECT_NEAR(store.PSTATS[5][PSRANG], 18.8f, 1e-4);
  EXPECT_GT(store.PSTATS[5][PSRBAR], 0.99f);
  EXPECT_FLOAT_EQ(store.PSTATS[10][PSRBAR], -1);
  ASSERT_EQ(store.FGNFLG, 1);
  // The first hit record: test 1, fragment 1, ABACAF, 5 x 1 atoms.
  unsigned char head[24];
  std::size_t got = 0;
  ASSERT_EQ(unit_rewind(20), 0);
  ASSERT_EQ(unit_read_unformatted(20, head, sizeof head, &got), 0);
  ASSERT_EQ(got, 24u);
  std::int32_t w[2];
  std::memcpy(w, head, 8);
  EXPECT_EQ(w[0], 1);
  EXPECT_EQ(w[1], 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 8, 8), "ABACAF  ");
}

std::string run(const std::string& cmd) {
  std::string text;
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  pclose(p);
  return text;
}

TEST_F(TableDemo, BinaryFragmentFileMatchesItsSource) {
  const std::string made = root("demo") + ".fgn";
  run(std::string(DORVA_BINARY_DIR) + "/tools/dorva-make-fgn " + kDemo + ".fgn.txt " + made);
  ASSERT_TRUE(std::filesystem::exists(made));
  EXPECT_EQ(read_file(made), read_file(kDemo + ".fgn"));
}

TEST_F(TableDemo, DriverSession) {
  const std::string o = run(std::string(DORVA_BINARY_DIR) + "/tools/dorva-table " + kDemo +
                            " search TOR1 GT 175 0 0 suppress 2 delete pick D1 export " + root("x") +
                            ".csv tab 1 0 save " + root("saved") + " 2>&1");
  EXPECT_NE(o.find("search TOR1 GT 175: 2 newly selected, 2 selected"), std::string::npos) << o;
  EXPECT_NE(o.find("3 rows removed, 3 left"), std::string::npos) << o;
  EXPECT_EQ(read_file(root("x") + ".csv"), "D1\n1.530\n1.476\n1.541\n");
  ASSERT_EQ(load_root(root("saved")), LDOK) << out;
  EXPECT_EQ(store.TESTS[1][TSNROW], 3);
  EXPECT_EQ(store.TESTS[2][TSNROW], 4);
  EXPECT_EQ(store.PARDEF[3], 1) << "the saved query file links D1 again";
}

// Commands naming what does not exist are refused with a line of their
// own and the session goes on to its last command.
TEST_F(TableDemo, DriverRefusesWhatDoesNotExist) {
  const std::string o = run(std::string(DORVA_BINARY_DIR) + "/tools/dorva-table " + kDemo +
                            " entry 0 entry 7 test 3 search D1 LT abc 0 0 search XX EQ 1 0 0"
                            " entry 6 2>&1; echo status $?");
  for (const char* line : {"no row 0 (the shown test has 6)\n", "no row 7 (the shown test has 6)\n",
                           "no test 3 (the table has 2)\n", "search D1: Value : Not a number\n",
                           "no parameter XX in the shown test\n", "REFCOD=DAFMIZ\n", "status 0\n"})
    EXPECT_NE(o.find(line), std::string::npos) << line << o;
  EXPECT_EQ(o.find("IO system error"), std::string::npos) << o;
}

}  // namespace
}  // namespace dorva::test
