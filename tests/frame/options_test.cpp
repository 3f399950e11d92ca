// The option database: storage limits, lookup rules, command-line reading
// and the unit file names composed from it.
#include <gtest/gtest.h>

#include "frame/files.hpp"
#include "frame/options.hpp"
#include "frame/units.hpp"

#include <cstdio>
#include <unistd.h>

namespace dorva {
namespace {

// Fills the database from a command line as the start-up does.
void start_with(std::vector<std::string> words) {
  command_line = std::move(words);
  command_pass = CommandLineState{};
  OPTINI("UNIX");
}

std::string get(std::string_view name, int key) {
  std::string v;
  int n = ENVget(name, key, v);
  return n > 0 ? v.substr(0, static_cast<std::size_t>(n)) : std::string();
}

std::string name_of(int unit, std::size_t room = 80) {
  std::string t(room, '#');
  int n = UNTFNM(unit, t);
  return n > 0 ? t.substr(0, static_cast<std::size_t>(n)) : "<" + std::to_string(n) + ">";
}

TEST(OptionDatabase, StoreReplaceAndLimits) {
  ENVbeg("UNIX");
  EXPECT_EQ(ENVset("-abc", 4, 3, "long value", 10), 0);
  int used = envdb.pool_used;
  EXPECT_EQ(ENVset("-abc", 4, 3, "short", 5), 0);  // a shorter value keeps its place
  EXPECT_EQ(envdb.pool_used, used);
  EXPECT_EQ(get("-abc", 3), "short");
  EXPECT_EQ(ENVset("-abc", 4, 3, "a much longer value", 19), 0);  // a longer one takes new room
  EXPECT_EQ(envdb.pool_used, used + 19);
  EXPECT_EQ(get("-abc", 3), "a much longer value");
  EXPECT_EQ(get("-abc", 0), "");  // no fall-back to key 0 here
  std::string v(4, '?');
  EXPECT_EQ(ENVget("-abc", 3, v), 19);  // cut at the caller's length, the stored length returned
  EXPECT_EQ(v, "a mu");
  // Sixty names fit; the sixty-first is refused and changes nothing.
  ENVbeg("UNIX");
  for (int k = 0; k < MAXNAM; ++k) {
    std::string n = "-n" + std::to_string(k);
    ASSERT_EQ(ENVset(n, static_cast<int>(n.size()), 0, "v", 1), 0) << k;
  }
  OptionDatabase before = envdb;
  EXPECT_EQ(ENVset("-extra", 6, 0, "v", 1), -1);
  EXPECT_EQ(envdb.nnames, before.nnames);
  EXPECT_EQ(envdb.pool_used, before.pool_used);
  EXPECT_EQ(get("-extra", 0), "");
  // 128 value records, then refusals.
  ENVbeg("UNIX");
  for (int k = 0; k < MAXREC; ++k) ASSERT_EQ(ENVset("-k", 2, k, "x", 1), 0) << k;
  EXPECT_EQ(ENVset("-k", 2, 500, "x", 1), -1);
  EXPECT_EQ(ENVset("-k", 2, 5, "y", 1), 0);  // an existing record is still replaced
  // The pool holds 2048 characters.
  ENVbeg("UNIX");
  std::string big(2000, 'b');
  EXPECT_EQ(ENVset("-big", 4, 0, big, 2000), 0);
  EXPECT_EQ(ENVset("-big", 4, 1, big, 2000), -1);
  // A refused new name with its value leaves no name behind.
  EXPECT_EQ(ENVset("-new", 4, 0, big, 2000), -1);
  EXPECT_EQ(get("-new*", 0), "");
}

TEST(OptionDatabase, LookupRules) {
  ENVbeg("UNIX");
  ENVset("-db", 3, 0, "list", 4);
  ENVset("-dbg", 4, 0, "1", 1);
  ENVset("-ex", 3, 0, "xx", 2);
  ENVset("-ext_db_tcd", 11, 0, "tcd", 3);
  EXPECT_EQ(get("-d", 0), "");    // exact names only: "-db" is not "-d"
  EXPECT_EQ(get("-db", 0), "list");
  EXPECT_EQ(get("-ext", 0), "");  // "-ex" is a prefix, but no star was given
  EXPECT_EQ(get("-ext*", 0), "xx");
  EXPECT_EQ(get("-ext_db_tcd", 0), "tcd");
  ENVset("-ext", 4, 0, "e4", 2);
  EXPECT_EQ(get("-ext*", 0), "e4");  // the longest stored prefix
  EXPECT_EQ(TRNLOG("-dbg"), 1);
  EXPECT_EQ(TRNLOG("ZELPDB"), 0);
}

TEST(OptionDatabase, KeysFromWords) {
  struct Case {
    const char* word;
    int key, stem;
  };
  const Case cases[] = {
      {"-fn11", 11, 3}, {"-ext077", 77, 4}, {"-ext1234", 0, 4}, {"-j", 0, 2},
      {"-t000", 0, 2},  {"123", 123, 0},    {"-x0", 0, 2},      {"-x007", 7, 2},
  };
  for (const Case& c : cases) {
    int stem = -1;
    EXPECT_EQ(ENVkey(c.word, static_cast<int>(std::string_view(c.word).size()), stem), c.key) << c.word;
    EXPECT_EQ(stem, c.stem) << c.word;
  }
  EXPECT_EQ(ENVlok("-d", 2, "-fn -d -j", 9), 5);
  EXPECT_EQ(ENVlok("-f", 2, "-fn -d -j", 9), -1);
  EXPECT_EQ(ENVlok("-d", 0, "-fn -d -j", 9), -1);
}

TEST(OptionDatabase, CommandLineWords) {
  start_with({"foo", "-j", "job7", "-term", "T42", "-fn11", "my.tab", "-nosep", "-space", "bar", "baz", "-dbg"});
  EXPECT_EQ(get("-j", 0), "job7");
  EXPECT_EQ(get("-term", 0), "T42");
  EXPECT_EQ(get("-fn", 11), "my.tab");
  EXPECT_EQ(get("-nosep", 0), "1");  // followed by another name: "1"
  EXPECT_EQ(get("-space", 0), "bar");  // the next word is its value; "baz" after it is dropped
  EXPECT_EQ(get("-dbg", 0), "1");    // last on the line
  EXPECT_EQ(get("foo", 0), "");
  EXPECT_EQ(get("-sep", 0), ".");    // default
  EXPECT_EQ(get("-ext", 11), "tab");

  start_with({"-j", "my job"});  // an embedded blank ends the word
  EXPECT_EQ(get("-j", 0), "my");

  start_with({"-term", "-j"});  // -j given last stores "1"
  EXPECT_EQ(get("-term", 0), "1");
  EXPECT_EQ(get("-j", 0), "1");
  EXPECT_EQ(name_of(11), "1.tab");

  start_with({"-ws,", "-j,", "job,x"});  // the separator can be changed: words end before it
  EXPECT_EQ(get("-j", 0), "job");

  // An argument longer than the 256-character word keeps its length, so
  // that its reader can refuse it instead of taking a cut name.
  const std::string deep = std::string(150, 'd') + "/" + std::string(149, 'j');
  start_with({"-j", deep, "-term", "X"});
  std::string root(256, ' ');
  EXPECT_EQ(ENVget("-j", 0, root), 300);
  EXPECT_EQ(get("-j", 0), deep);
  EXPECT_EQ(get("-term", 0), "X");
  EXPECT_EQ(name_of(11, 400), deep + ".tab");
}

struct NameCase {
  std::vector<std::string> args;
  int unit;
  const char* want;
};

TEST(UNTFNM, NamesOfTheRun) {
  const NameCase cases[] = {
      {{}, 77, "melvo.hlp"},
      {{}, 11, "melvo.tab"},
      {{}, 10, "melvo.fgd"},
      {{}, 32, "melvo.fig"},
      {{}, 9, "melvo.ps"},
      {{}, 5, "melvo.stdin"},
      {{}, 40, "melvo.40"},
      {{}, 3, "melvo.3"},
      {{}, 100, "melvo."},  // no extension beyond two digits: the name ends with the separator
      {{"-j", "examples/demo/demo"}, 77, "examples/demo/demo.hlp"},
      {{"-d", "/tmp/", "-j", "run1", "-t", ".old"}, 11, "/tmp/run1.tab.old"},
      {{"-d", "/tmp/", "-j", "run1", "-t", ".old"}, 77, "/tmp/run1.hlp.old"},
      {{"-fn11", "my.tab"}, 11, "my.tab"},
      {{"-fn11", "my.tab"}, 77, "melvo.hlp"},  // -fn only for its own unit
      {{"-fn", "all.x"}, 77, "melvo.hlp"},     // ... never from key 0
      {{"-fn77", "help.txt"}, 77, "help.txt"},
      {{"-ext11", "dat"}, 11, "melvo.dat"},
      {{"-ext77", "txt"}, 77, "melvo.txt"},
      {{"-ext", "all"}, 40, "melvo.all"},
      {{"-nosep"}, 11, "melvotab"},
      {{"-nosep"}, 77, "melvohlp"},
      {{"-space"}, 11, "melvo tab"},
      {{"-space"}, 77, "melvo hlp"},
      {{"-sep11", "_"}, 11, "melvo_tab"},
      {{"-sep11", "_"}, 10, "melvo.fgd"},
      {{"-sep77", "-"}, 77, "melvo-hlp"},
      {{"-t77", "~"}, 77, "melvo.hlp~"},
      {{"-j11", "other"}, 11, "other.tab"},
      {{"-j11", "other"}, 77, "melvo.hlp"},
  };
  for (const NameCase& c : cases) {
    std::string trace;
    for (const auto& a : c.args) trace += a + " ";
    SCOPED_TRACE(trace + "unit " + std::to_string(c.unit));
    start_with(c.args);
    EXPECT_EQ(name_of(c.unit), c.want);
  }
  start_with({});
  EXPECT_EQ(name_of(0), "<0>");
  EXPECT_EQ(name_of(-3), "<0>");
}

TEST(UNTFNM, LeavesTheRestOfTheTextAndRefusesWhatDoesNotFit) {
  start_with({});
  std::string t(12, '#');
  EXPECT_EQ(UNTFNM(11, t), 9);
  EXPECT_EQ(t, "melvo.tab###");  // characters beyond the name are left as they were
  start_with({"-j", std::string(100, 'j')});
  std::string small(80, '#');
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(UNTFNM(77, small), -1);  // refused, never cut to another path
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("does not fit"), std::string::npos);
  EXPECT_EQ(small, std::string(80, '#'));
  std::string name(256, ' ');
  int len = -1;
  FILNAM(11, name, len);
  EXPECT_EQ(len, 104);
  ::testing::internal::CaptureStdout();
  FILNAM(-1, name, len);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " FILNAM: Implausible value of LUNIT:  -1\n");
  EXPECT_EQ(len, 104);
}

TEST(DBFNAM, DatabasePartNames) {
  start_with({"-d_db", "/db/", "-j_db", "zel", "-ext_db_tcd", "tcd"});
  std::string t(80, ' ');
  int n = DBFNAM("tcd", 2, t);  // key 0 has the default override "tcd"
  EXPECT_EQ(t.substr(0, static_cast<std::size_t>(n)), "/db/zel.tcd");
  start_with({"-db_ind2", "/x/index"});
  n = DBFNAM("ind", 2, t);
  EXPECT_EQ(t.substr(0, static_cast<std::size_t>(n)), "/x/index");
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

TEST(OptionDatabase, OptionsFromAFile) {
  std::string p = "/tmp/dorva_envfile_" + std::to_string(::getpid()) + ".txt";
  {
    OpenSpec s;
    s.file = p;
    s.status = "REPLACE";
    ASSERT_EQ(unit_open(60, s), 0);
    unit_write_record(60, "-j 'my job'   -d \"/a b/\"");
    unit_write_record(60, "");
    unit_write_record(60, "   -term X11");
    unit_close(60);
  }
  ENVbeg(p);
  std::string_view list = known_option_names();
  EXPECT_GT(ENVinp(list, static_cast<int>(list.size())), 0);
  EXPECT_EQ(get("-j", 0), "my job");  // a quoted word keeps its blanks
  EXPECT_EQ(get("-d", 0), "/a b/");
  EXPECT_EQ(get("-term", 0), "X11");
  for (int u = 1; u <= MAXUNIT; ++u)
    if (u != 5 && u != 6) EXPECT_FALSE(unit_is_open(u)) << u;  // the file's unit is closed again
  std::remove(p.c_str());

  ::testing::internal::CaptureStdout();
  ENVbeg(p);  // gone now
  EXPECT_EQ(ENVinp(list, static_cast<int>(list.size())), -1);
  ENVbeg("FORT");
  EXPECT_EQ(ENVinp(list, static_cast<int>(list.size())), -1);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, " ENVinp: OLD file does not exist? \n ENVinp: incorrect file specification FORT\n");
}

}  // namespace
}  // namespace dorva
