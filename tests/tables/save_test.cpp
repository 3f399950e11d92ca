// Saving the table and query files, delimited export and the parameter
// texts of the screens.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "table_fixture.hpp"
#include "tools/job_writer.hpp"

namespace dorva::test {
namespace {

class TableSave : public TableTest {
 protected:
  int save(const std::string& name) {
    int ierr = -1;
    ::testing::internal::CaptureStdout();
    SAVTAB(name, ierr);
    std::fflush(stdout);
    out = ::testing::internal::GetCapturedStdout();
    return ierr;
  }
  int save_fgd(const std::string& name) {
    int ierr = -1;
    ::testing::internal::CaptureStdout();
    SAVFGD(name, pool, ierr);
    std::fflush(stdout);
    out = ::testing::internal::GetCapturedStdout();
    return ierr;
  }
  int export_to(const std::string& file, const std::string& sep, int head, int num) {
    int ierr = -1;
    ::testing::internal::CaptureStdout();
    EXPTAB(file, sep, pool, head, num, ierr);
    std::fflush(stdout);
    out = ::testing::internal::GetCapturedStdout();
    return ierr;
  }
};

// Values that the save forms must carry: wide integers, large and small
// reals, blank and full strings, over two tests with interleaved rows.
const std::string kJob = lines({
    "#      1", "I NFRAG", "L REFCOD", "D DIST", "I BIG", "L LAB",
    "#      2", "I NFRAG", "L REFCOD", "T TOR",
    "! end",
    "#      1", "1", "ABCDEF", "1.5", "123456", "X",
    "#      2", "1", "ABCDEF", "-179.5",
    "#      1", "2", "ABCDEF", "123456789", "-2147483648", "",
    "#      2", "2", "QQQQQQ", "178.25",
    "#      1", "100000", "GHIJKL", "-0.25", "99999", "FULLTEXT",
    "#      2", "3", "QQQQQQ", "179.999",
});

TEST_F(TableSave, SaveReloadSaveIsByteIdentical) {
  ASSERT_EQ(load_text(kJob), LDOK) << out;
  ASSERT_EQ(save(root("first")), SVOK) << out;
  const std::string first = read_file(root("first") + ".tab");
  EXPECT_EQ(first.substr(0, first.find("! end")),
            "#      1\nI NFRAG   \nL REFCOD  \nD DIST    \nI BIG     \nL LAB     \n"
            "#      2\nI NFRAG   \nL REFCOD  \nT TOR     \n");
  ASSERT_EQ(load_root(root("first")), LDOK) << out;
  EXPECT_EQ(store.TESTS[1][TSNROW], 3);
  EXPECT_EQ(store.TESTS[2][TSNROW], 3);
  // Integers beyond five columns survive; the large real keeps the
  // exponent form's precision.
  EXPECT_EQ(column(1, 1), (std::vector<std::string>{"1", "2", "100000"}));
  EXPECT_EQ(column(1, 4), (std::vector<std::string>{"123456", "-2147483648", "99999"}));
  EXPECT_EQ(column(1, 5), (std::vector<std::string>{"X", "", "FULLTEXT"}));
  float big;
  RDNREA(store.PARUNT[3], 2, big);
  EXPECT_FLOAT_EQ(big, 1.2e8f);
  ASSERT_EQ(save(root("second")), SVOK);
  EXPECT_EQ(read_file(root("second") + ".tab"), first);
  EXPECT_FALSE(std::filesystem::exists(root("second") + ".tab.tmp"));
}

// Negative reals of every size keep their value through a save and a
// reload. A value above -0.0005 is saved as "-0.000", which reads back as
// zero and is saved next time as "0.000": the second and every later save
// are identical, and every value is the same number each time.
TEST_F(TableSave, NegativeRealsKeepTheirValueThroughSaves) {
  struct Case {
    const char* text;   // as the job file holds it
    const char* saved;  // the first save's value line
    float value;        // the value reloaded from it
  };
  const Case cases[] = {
      {"-0.0004", "-0.000  ", 0.0f},     {"-0.0005", "-0.001  ", -0.001f},
      {"-0.25", "-0.250  ", -0.25f},     {"-179.999", "-179.999", -179.999f},
      {"-1234.5678", "-1234.57", -1234.57f}, {"-9999999", "-9999999", -9999999.0f},
      {"-2e7", "-.20E+08", -2e7f},       {"-3.4e38", "-.34E+39", -3.4e38f},
  };
  std::string job = lines({"#      1", "I NFRAG", "L REFCOD", "R NEG", "! end"});
  int n = 0;
  for (const Case& c : cases) job += "#      1\n" + std::to_string(++n) + "\nREF\n" + c.text + "\n";
  ASSERT_EQ(load_text(job), LDOK) << out;
  ASSERT_EQ(save(root("first")), SVOK) << out;
  const std::string first = read_file(root("first") + ".tab");
  ASSERT_EQ(load_root(root("first")), LDOK) << out;
  for (int r = 1; r <= n; ++r) {
    const Case& c = cases[r - 1];
    SCOPED_TRACE(c.text);
    EXPECT_NE(first.find(std::string("\nREF     \n") + c.saved + "\n"), std::string::npos);
    float x;
    RDNREA(store.PARUNT[3], r, x);
    EXPECT_FLOAT_EQ(x, c.value);
  }
  ASSERT_EQ(save(root("second")), SVOK);
  const std::string second = read_file(root("second") + ".tab");
  EXPECT_NE(second.find("\nREF     \n0.000   \n"), std::string::npos);
  ASSERT_EQ(load_root(root("second")), LDOK) << out;
  ASSERT_EQ(save(root("third")), SVOK);
  EXPECT_EQ(read_file(root("third") + ".tab"), second);
}

// A column value that is no finite number (put there through the column
// file) is saved as "Inf", "-Inf" or "NaN", and such a table is refused on
// reload like any other non-number, naming the row and parameter; the table
// in the store stays.
TEST_F(TableSave, NonFiniteRealsSaveAndAreRefusedOnReload) {
  ASSERT_EQ(load_text(lines({"#      1", "I NFRAG", "L REFCOD", "R X", "! end",
                             "#      1", "1", "A", "1.5",
                             "#      1", "2", "B", "-1.5",
                             "#      1", "3", "C", "2.5"})),
            LDOK)
      << out;
  WTNREA(store.PARUNT[3], 1, std::numeric_limits<float>::infinity());
  WTNREA(store.PARUNT[3], 2, -std::numeric_limits<float>::infinity());
  WTNREA(store.PARUNT[3], 3, std::numeric_limits<float>::quiet_NaN());
  ASSERT_EQ(save(root("first")), SVOK) << out;
  const std::string first = read_file(root("first") + ".tab");
  EXPECT_NE(first.find("\nA       \nInf     \n"), std::string::npos) << first;
  EXPECT_NE(first.find("\nB       \n-Inf    \n"), std::string::npos) << first;
  EXPECT_NE(first.find("\nC       \nNaN     \n"), std::string::npos) << first;
  ASSERT_EQ(load_root(root("first")), LDREFU) << out;
  EXPECT_NE(out.find(" ERROR: Fatal error reading entry: A        parameter:  3\n"), std::string::npos) << out;
  EXPECT_EQ(store.TESTS[1][TSNROW], 3);
  float x = 0;
  RDNREA(store.PARUNT[3], 3, x);
  EXPECT_TRUE(std::isnan(x));
}

// The table file as the single-record routines give it: each value read
// with RDNCHA, RDNREA or RDNINT and written on its own line as REATXT (3
// decimals) or INTSTR (INTTXT when five columns do not hold it) make it.
std::string saved_record_by_record() {
  std::string out;
  auto line = [&](std::string_view l) { (out += l) += '\n'; };
  for (int t = 1; t <= store.NTESTS; ++t) {
    line(fmt_write("('#',1X,I6)", {store.TESTS[t][TESTNO]}).front());
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
      const int p = store.PARLST[t][k];
      line(std::string(1, store.PARTYP[p]) + " " + blank_padded(store.PARNAM[p], 8));
    }
  }
  line("! end");
  for (int t = 1; t <= store.NTESTS; ++t) {
    for (int r = 1; r <= store.TESTS[t][TSNROW]; ++r) {
      if (t == store.CURTST && store.SUPENT[r] != 0) continue;
      line(fmt_write("('#',1X,I6)", {store.TESTS[t][TESTNO]}).front());
      for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
        const int p = store.PARLST[t][k];
        std::string text;
        int len = 0;
        if (ISSTRG(store.PARTYP[p])) {
          RDNCHA(store.PARUNT[p], r, text);
        } else if (ISREAL(store.PARTYP[p])) {
          float x;
          RDNREA(store.PARUNT[p], r, x);
          REATXT(x, text, len, 3);
        } else {
          int v;
          RDNINT(store.PARUNT[p], r, v);
          INTSTR(v, text, len);
          if (text.find('*') != std::string::npos) {
            text.assign(12, ' ');
            INTTXT(v, text, len);
          }
          text = blank_padded(text.substr(0, std::size_t(len)), std::max(8, len));
        }
        line(text);
      }
    }
  }
  return out;
}

// A generated job of three tests of 700 rows (blocks of rows and a part
// block) with values put in that take every text form: wide and negative
// integers, reals in the exponent form, that round up to the next power of
// ten, that are tiny and negative, or not finite; the shown test has rows
// suppressed in and across blocks.
TEST_F(TableSave, FileIsTheOneTheSingleRecordRoutinesMake) {
  ASSERT_TRUE(write_generated_job(root("gen"), 3, 700, 9, 31));
  ASSERT_EQ(load_root(root("gen")), LDOK) << out;
  const int ints = store.PARUNT[store.PARLST[2][6]], reals = store.PARUNT[store.PARLST[2][7]];
  const int ivalues[] = {-2147483647 - 1, 2147483647, -9999, -10000, 99999, 100000, 0};
  const float rvalues[] = {1e8f, -1e7f, 9999.9996f, -999.9996f, -0.0004f, -1e-30f, 12345.678f,
                           std::numeric_limits<float>::infinity(), std::nanf(""), 3.4e38f};
  for (int r = 1; r <= 7; ++r) WTNINT(ints, 250 + r, ivalues[r - 1]);
  for (int r = 1; r <= 10; ++r) WTNREA(reals, 500 + r, rvalues[r - 1]);
  store.CURTST = 2;
  for (int r : {1, 2, 255, 256, 257, 512, 600, 699, 700}) store.SUPENT[r] = 1;
  ASSERT_EQ(save(root("saved")), SVOK) << out;
  const std::string saved = read_file(root("saved") + ".tab");
  const std::string want = saved_record_by_record();
  ASSERT_EQ(saved.size(), want.size());
  EXPECT_TRUE(saved == want);
  EXPECT_NE(saved.find("\n-2147483648\n"), std::string::npos);
  EXPECT_NE(saved.find("\n10000.00\n"), std::string::npos);
}

TEST_F(TableSave, RenamedParametersKeepSixCharactersOnReload) {
  ASSERT_EQ(load_text(kJob), LDOK);
  store.PARNAM[3] = "DISTANCE";
  ASSERT_EQ(save(root("renamed")), SVOK);
  EXPECT_NE(read_file(root("renamed") + ".tab").find("\nD DISTANCE\n"), std::string::npos);
  ASSERT_EQ(load_root(root("renamed")), LDOK);
  EXPECT_EQ(store.PARNAM[3], "DISTAN  ");
  EXPECT_EQ(store.TESTS[1][TSNPAR], 5);
  EXPECT_EQ(store.TESTS[2][TSNPAR], 3);
}

TEST_F(TableSave, ValueLinesAreEightCharacterTexts) {
  ASSERT_EQ(load_text(kJob), LDOK);
  ASSERT_EQ(save(root("s")), SVOK);
  const std::string t = read_file(root("s") + ".tab");
  const std::string rows = t.substr(t.find("! end\n") + 6);
  EXPECT_EQ(rows.substr(0, 6 * 9),
            "#      1\n1       \nABCDEF  \n1.500   \n123456  \nX       \n");
  EXPECT_NE(rows.find("\n0.12E+09\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\n-0.250  \n"), std::string::npos) << rows;
}

TEST_F(TableSave, OnlyTheShownTestsSuppressedRowsAreLeftOut) {
  ASSERT_EQ(load_text(kJob), LDOK);
  show_test(1);
  store.SUPENT[2] = 1;
  ASSERT_EQ(save(root("sup")), SVOK);
  ASSERT_EQ(load_root(root("sup")), LDOK) << out;
  EXPECT_EQ(column(1, 1), (std::vector<std::string>{"1", "100000"}));
  EXPECT_EQ(column(2, 1), (std::vector<std::string>{"1", "2", "3"})) << "test 2 row 2 kept";
}

TEST_F(TableSave, FailedSaveSaysSoAndLeavesTheOldFileWhole) {
  ASSERT_EQ(load_text(kJob), LDOK);
  // No such directory.
  EXPECT_EQ(save((dir / "nowhere" / "x").string()), SVFAIL);
  EXPECT_NE(out.find(" ERROR: Cannot write file "), std::string::npos) << out;
  // The target cannot be replaced (it is a directory): nothing is lost.
  std::filesystem::create_directories(root("blocked") + ".tab");
  EXPECT_EQ(save(root("blocked")), SVFAIL);
  EXPECT_TRUE(std::filesystem::is_directory(root("blocked") + ".tab"));
  EXPECT_FALSE(std::filesystem::exists(root("blocked") + ".tab.tmp"));
  // The temporary has a name of its own: a user's file or directory that
  // happens to be named like a temporary is neither used nor removed.
  write_file(root("old") + ".tab.tmp", "precious\n");
  std::filesystem::create_directories(root("old") + ".tab.XXXXXX");
  EXPECT_EQ(save(root("old")), SVOK) << out;
  EXPECT_EQ(read_file(root("old") + ".tab.tmp"), "precious\n");
  EXPECT_TRUE(std::filesystem::is_directory(root("old") + ".tab.XXXXXX"));
}

// ---- The query file

const std::string kQueryJob = lines({
    "#      1", "I NFRAG", "L REFCOD", "D D1", "A ANG", "T TOR", "! end",
    "#      1", "1", "AAAAAA", "1.5", "109.5", "60",
});
const std::string kQuery = lines({
    ">> T1 *CONN", "AT1 C", "AT2 C", "AT3 C", "AT4 O", "BO 1 2", "GEOM", "DEFINE D1 1 2",
    "DEFINE ANG 1 2 3", "* a remark in the geometry part", "DEFINE TOR 1 2 3 4", "END",
});

TEST_F(TableSave, QueryFileGetsDefinesOfTheParametersLeft) {
  ASSERT_EQ(load_text(kQueryJob, kQuery), LDOK) << out;
  ASSERT_EQ(store.PARDEF[3], 1);
  // Rename D1, delete ANG (position 4) as the spreadsheet does.
  store.PARNAM[3] = "BOND    ";
  unit_close(store.PARUNT[4], true);
  store.PARUNT[4] = 0;
  store.PARLST[1][4] = store.PARLST[1][5];
  store.TESTS[1][TSNPAR] = 4;
  ASSERT_EQ(save_fgd(root("new")), SVOK) << out;
  EXPECT_EQ(read_file(root("new") + ".fgd"),
            lines({">> T1 *CONN", "AT1 C", "AT2 C", "AT3 C", "AT4 O", "BO 1 2", "GEOM",
                   "DEFINE BOND   1  2", "DEFINE TOR   1  2  3  4", "* a remark in the geometry part",
                   "END"}));
  // Saving onto the loaded root itself works too.
  ASSERT_EQ(save_fgd(root()), SVOK);
  EXPECT_EQ(read_file(root() + ".fgd"), read_file(root("new") + ".fgd"));
}

// A block opened by the long form "TEST1" gets its DEFINE lines
// regenerated like one opened by "T1"; a ">>" remark opens no block.
TEST_F(TableSave, QueryBlocksOpenedByTestKeyword) {
  ASSERT_EQ(load_text(kQueryJob, lines({">> *REMARK T9", ">> TEST1 *CONN", "GEOM", "DEFINE D1 1 2",
                                        "END"})),
            LDOK)
      << out;
  ASSERT_EQ(store.PARDEF[3], 1);
  store.PARNAM[3] = "BOND    ";
  ASSERT_EQ(save_fgd(root("long")), SVOK) << out;
  EXPECT_EQ(read_file(root("long") + ".fgd"),
            lines({">> *REMARK T9", ">> TEST1 *CONN", "GEOM", "DEFINE BOND   1  2", "END"}));
}

TEST_F(TableSave, LargeAtomNumbersStaySeparable) {
  ASSERT_EQ(load_text(kQueryJob,
                      lines({">> T1 *CONN", "GEOM", "DEFINE D1 101 102", "DEFINE TOR 7 100 12 999", "END"})),
            LDOK)
      << out;
  ASSERT_EQ(save_fgd(root("big")), SVOK);
  const std::string fgd = read_file(root("big") + ".fgd");
  EXPECT_NE(fgd.find("DEFINE D1  101 102\n"), std::string::npos) << fgd;
  EXPECT_NE(fgd.find("DEFINE TOR   7 100 12 999\n"), std::string::npos) << fgd;
  // The rewritten file reads back to the same atoms.
  write_file(root("big") + ".tab", read_file(root() + ".tab"));
  ASSERT_EQ(load_root(root("big")), LDOK) << out;
  ASSERT_EQ(store.PARDEF[5], 2);
  EXPECT_EQ(query.QDEFS[1], (std::array<int, 5>{1, 7, 100, 12, 999}));
}

TEST_F(TableSave, RefusedLoadDoesNotChangeWhichQueryFileIsRewritten) {
  ASSERT_EQ(load_text(kQueryJob, kQuery), LDOK);
  ASSERT_EQ(load_text(lines({"! end"}), lines({">> T1 *CONN", "GEOM", "DEFINE OTHER 5 6", "END"}), "bad"),
            LDREFU);
  ASSERT_EQ(save_fgd(root("copy")), SVOK);
  const std::string fgd = read_file(root("copy") + ".fgd");
  EXPECT_NE(fgd.find("DEFINE D1   1  2\n"), std::string::npos) << fgd;
  EXPECT_EQ(fgd.find("OTHER"), std::string::npos) << fgd;
}

TEST_F(TableSave, NoQueryFileWritesNothing) {
  ASSERT_EQ(load_text(kQueryJob), LDOK);
  ASSERT_EQ(save_fgd(root("none")), SVOK);
  EXPECT_FALSE(std::filesystem::exists(root("none") + ".fgd"));
}

// ---- Export

class TableExport : public TableSave {
 protected:
  void SetUp() override {
    TableSave::SetUp();
    ASSERT_EQ(load_text(lines({"#      1", "I NFRAG", "L REFCOD", "D D1", "I N", "! end",
                               "#      1", "1", "AB", "1.5", "7",
                               "#      1", "2", "CD", "2.25", "123456",
                               "#      1", "3", "", "-3", "-2"})),
              LDOK);
    store.SUPENT[2] = 1;
  }
};

TEST_F(TableExport, EachSeparatorAndToggle) {
  struct Case {
    std::vector<int> picked;  // positions selected
    const char* sep;
    int head, num;
    std::string text;
  };
  const Case cases[] = {
      {{2, 3}, "tab", 1, 1, "LINE#\tREFCOD\tD1\n1\tAB\t1.500\n2\t\t-3.000\n"},
      {{2, 3}, "TAB", 1, 0, "REFCOD\tD1\nAB\t1.500\n\t-3.000\n"},
      {{4}, ";", 0, 0, "7\n-2\n"},
      {{1, 3, 4}, ",", 1, 0, "NFRAG,D1,N\n1,1.500,7\n3,-3.000,-2\n"},
      {{3, 4}, "|bar", 0, 1, "1|1.500|7\n2|-3.000|-2\n"},
      {{2}, " ", 0, 0, "AB\n\n"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sep);
    store.SELPAR.fill(0);
    for (int k : c.picked) store.SELPAR[store.PARLST[1][k]] = 1;
    const std::string file = root("out" + std::to_string(++i)) + ".txt";
    ASSERT_EQ(export_to(file, c.sep, c.head, c.num), SVOK) << out;
    EXPECT_EQ(read_file(file), c.text);
  }
  // The unit is given back: the next export takes it again.
  int u = 0;
  FREUNT(u, pool);
  EXPECT_EQ(u, 21);
}

TEST_F(TableExport, WideIntegersAreExportedWhole) {
  store.SUPENT.fill(0);
  store.SELPAR[store.PARLST[1][4]] = 1;
  ASSERT_EQ(export_to(root("w") + ".txt", ",", 0, 0), SVOK);
  EXPECT_EQ(read_file(root("w") + ".txt"), "7\n123456\n-2\n");
}

TEST_F(TableExport, NothingSelectedOrNoUnitWritesNothing) {
  write_file(root("keep") + ".txt", "old\n");
  EXPECT_EQ(export_to(root("keep") + ".txt", ",", 1, 1), SVOK);
  EXPECT_EQ(read_file(root("keep") + ".txt"), "old\n");
  store.SELPAR[store.PARLST[1][3]] = 1;
  for (int u = 1; u <= NUNITS; ++u) pool[u] = 0;
  EXPECT_EQ(export_to(root("keep") + ".txt", ",", 1, 1), SVNOUN);
  EXPECT_EQ(read_file(root("keep") + ".txt"), "old\n");
  UNTINI(pool);
  EXPECT_EQ(export_to((dir / "missing" / "x.txt").string(), ",", 1, 1), SVFAIL);
  EXPECT_NE(out.find(" ERROR: Cannot write file "), std::string::npos);
}

TEST_F(TableExport, EntryTextsAndParameterList) {
  store.SELPAR[store.PARLST[1][3]] = 1;
  std::vector<std::string> texts;
  std::vector<int> flags;
  ENTPAR(1, texts, flags);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[1], blank_padded("NFRAG=1", 20));
  EXPECT_EQ(texts[2], blank_padded("REFCOD=AB", 20));
  EXPECT_EQ(texts[3], blank_padded("D1=1.500", 20));
  EXPECT_EQ(texts[4], blank_padded("N=7", 20));
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 0, 1, 0}));

  std::array<std::string, MAXPAR + 1> list;
  list.fill("junk    ");
  BLDPLS(list, 1, 4, 1);
  EXPECT_EQ(list[1], "NFRAG   ");
  EXPECT_EQ(list[4], "N       ");
  for (int n = 5; n <= MAXPAR; ++n) ASSERT_EQ(list[n], "        ") << n;
  // An invalid type letter stops the listing.
  store.PARTYP[store.PARLST[1][3]] = '?';
  list.fill("junk    ");
  ::testing::internal::CaptureStdout();
  BLDPLS(list, 1, 4, 1);
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Unknown parameter type in BLDPLS.\n");
  EXPECT_EQ(list[2], "REFCOD  ");
  EXPECT_EQ(list[3], "junk    ");
}

}  // namespace
}  // namespace dorva::test
