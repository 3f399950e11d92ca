// The database list named by -db opens at start-up, once the banner is
// dismissed: the program writes the entry count on standard error and goes
// on to the spreadsheet of the demo job.
#include <gtest/gtest.h>

#include "database_fixture.hpp"
#include "tests/sheet/session_x11.hpp"

namespace dorva {
namespace {

using sheet_session::read_file;
using sheet_session::Session;

std::string start_with(Session& s, const std::string& list) {
  if (!s.start("demo", {"-db", list})) return "no window";
  if (!s.dismiss_banner()) return "no spreadsheet";
  return {};
}

TEST(StartupWithDatabase, TheListOpensAndItsCountIsWritten) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  Session s;
  std::vector<test::DbEntry> part(3);
  part[0].refcode = "AAAA0001";
  part[1].refcode = "BBBB0002";
  part[2].refcode = "CCCC0003";
  std::filesystem::create_directories(s.dir() / "db");
  test::fresh_reader("");
  ASSERT_FALSE(test::write_database(s.dir() / "db", {part, {part[1]}}).empty());
  // Names in the list file are relative to its own directory.
  ASSERT_EQ(start_with(s, "db/list.db"), "");
  std::string err = read_file(s.dir() / "stderr.txt");
  EXPECT_NE(err.find(" number of database entries=  4\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("error:"), std::string::npos) << err;
}

TEST(StartupWithDatabase, AMissingListIsReportedAndTheRunGoesOn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  Session s;
  ASSERT_EQ(start_with(s, "nowhere.db"), "");
  std::string err = read_file(s.dir() / "stderr.txt");
  EXPECT_EQ(err.find("number of database entries"), std::string::npos) << err;
  EXPECT_NE(err.find("error: zell_open_indirect: can't open file nowhere.db"), std::string::npos) << err;
}

}  // namespace
}  // namespace dorva
