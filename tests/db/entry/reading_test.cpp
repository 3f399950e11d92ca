// U200, DBPOS and GETENT on small databases written through the library.
#include "db/reading.hpp"

#include <gtest/gtest.h>

#include "database_fixture.hpp"
#include "db/entry.hpp"
#include "db/fields.hpp"
#include "db/unpack.hpp"

namespace dorva {
namespace {

using test::DbEntry;
using test::u200;

DbEntry make(const std::string& refcode, int n) {
  DbEntry e;
  e.refcode = refcode;
  e.text[1] = "C" + std::to_string(n) + " H4";
  e.text[7] = "remarks of " + refcode;
  e.conn[0] = {n, 12};
  e.conn[12] = {6000001};
  e.data[1] = {2, 1, 1, 0, 1, 2, 1, 0, 1, 1, 2, 0};
  e.data[4] = {n * 10000 + 4, 20004, 30004};
  e.data[7] = {1, 0x31202020};
  e.words = {{13, 14 + n}};
  return e;
}

class Reading : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::reading_scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
    DbEntry bare;  // mask only: no text, connectivity or data
    bare.refcode = "BARE0009";
    bare.words = {{1, 0}, {2, 5}};
    parts = {{make("CCCC0003", 3), make("AAAA0001", 1), make("BBBB0002", 2)},
             {make("EEEE0005", 5), make("DDDD0004", 4), bare}};
    list = test::write_database(dir, parts);
    ASSERT_FALSE(list.empty());
    test::fresh_reader(list);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    test::fresh_reader("");
  }
  // Opens the list; returns what went to the message unit.
  std::string open() {
    ::testing::internal::CaptureStderr();
    u200(U200_OPEN);
    return ::testing::internal::GetCapturedStderr();
  }
  std::filesystem::path dir;
  std::vector<std::vector<DbEntry>> parts;
  std::string list;
};

TEST_F(Reading, OpenWritesTheEntryCount) {
  EXPECT_EQ(open(), " number of database entries=  6\n");
  EXPECT_EQ(entry.ENTSTA.error, 0);
  EXPECT_GE(entry.DBLIST, 0);
  EXPECT_EQ(entry.ENTSTA.highest, 4);
  EXPECT_EQ(entry.ENTSTA.sections, (std::array<int, NSECT>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(LIBUNT[2], 2);
  EXPECT_EQ(LIBUNT[8], 8);
  EXPECT_EQ(LIBUNT[27], 27);
  u200(U200_CLOSE);
  EXPECT_EQ(entry.DBLIST, -1);
  EXPECT_EQ(LIBUNT[8], 0);
}

TEST_F(Reading, OpenFailureSetsTheErrorFlag) {
  test::fresh_reader((dir / "missing.db").string());
  std::string err = open();
  EXPECT_EQ(entry.ENTSTA.error, 1);
  EXPECT_EQ(entry.DBLIST, -1);
  EXPECT_EQ(err.find("number of database entries"), std::string::npos);
  EXPECT_NE(err.find("error: zell_open_indirect: can't open file"), std::string::npos) << err;
  // Nothing can be read afterwards.
  u200(U200_NEXT);
  EXPECT_EQ(entry.ENTSTA.error, 1);
  EXPECT_EQ(entry.ENTSTA.level, 0);
}

TEST_F(Reading, NextEntryWalksTheListInIndexOrder) {
  open();
  const char* expected[] = {"AAAA0001", "BBBB0002", "CCCC0003", "BARE0009", "DDDD0004", "EEEE0005"};
  for (int i = 0; i < 6; ++i) {
    u200(U200_NEXT);
    ASSERT_EQ(entry.ENTSTA.error, 0);
    EXPECT_EQ(entry.ENTSTA.counter, i + 1);
    EXPECT_EQ(entry.ENTSTA.level, 1);
    std::string r;
    GETREF(r);
    EXPECT_EQ(r, expected[i]);
  }
  EXPECT_EQ(entry.ENTSTA.masks, 6);
  EXPECT_EQ(entry.trace, 6);
  // Past the last entry: the error flag, the counter kept, nothing written.
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  u200(U200_NEXT);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(entry.ENTSTA.error, 1);
  EXPECT_EQ(entry.ENTSTA.counter, 6);
  // Reset: rewound, counters 0, and the walk starts again.
  u200(U200_RESET);
  EXPECT_EQ(entry.ENTSTA.counter, 0);
  EXPECT_EQ(entry.ENTSTA.masks, 0);
  u200(U200_NEXT);
  std::string r;
  GETREF(r);
  EXPECT_EQ(r, "AAAA0001");
}

TEST_F(Reading, LevelsAreReadOneAfterAnother) {
  open();
  u200(U200_NEXT);
  u200(U200_CONN);  // text, then connectivity
  EXPECT_EQ(entry.ENTSTA.level, 3);
  EXPECT_EQ(entry.ENTSTA.texts, 1);
  EXPECT_EQ(entry.ENTSTA.conns, 1);
  EXPECT_EQ(entry.ENTSTA.datas, 0);
  u200(U200_DATA);  // only the data
  EXPECT_EQ(entry.ENTSTA.level, 4);
  EXPECT_EQ(entry.ENTSTA.texts, 1);
  EXPECT_EQ(entry.ENTSTA.datas, 1);
  u200(U200_TEXT);  // nothing to do
  EXPECT_EQ(entry.ENTSTA.texts, 1);
  DbEntry::Stored s = parts[0][1].stored();
  EXPECT_EQ(std::string(entry.ENTTXT.data(), s.text.size()), s.text);
  EXPECT_EQ(std::string(entry.ENTTXC.data(), s.text.size()), s.text);
  EXPECT_EQ(entry.ENTTXD, s.tdir);
  EXPECT_EQ(entry.ENTDIR, s.ddir);
  EXPECT_TRUE(std::equal(s.conn.begin(), s.conn.end(), entry.ENTCON.begin()));
  EXPECT_TRUE(std::equal(s.data.begin(), s.data.end(), entry.ENTDAT.begin()));
  // A new mask brings the level back to 1.
  u200(U200_NEXT);
  EXPECT_EQ(entry.ENTSTA.level, 1);
}

TEST_F(Reading, NothingIsReadBeforeTheListOpensOrAtLevelZero) {
  u200(U200_DATA);
  EXPECT_EQ(entry.ENTSTA.level, 0);
  open();
  u200(U200_DATA);
  EXPECT_EQ(entry.ENTSTA.level, 0);
  EXPECT_EQ(entry.ENTSTA.texts, 0);
}

TEST_F(Reading, DatesAreRepairedOnEveryMask) {
  open();
  for (int i = 0; i < 4; ++i) u200(U200_NEXT);  // BARE0009: word 1 = 0, word 2 = 5
  EXPECT_EQ(CDMSK(1), 19000000);
  EXPECT_EQ(CDMSK(2), 39000005);
  u200(U200_DATA);  // no sections: the level still rises
  EXPECT_EQ(entry.ENTSTA.level, 4);
  EXPECT_EQ(entry.ENTDIR, (std::array<int32_t, 8>{}));
}

struct Fetched {
  std::array<int32_t, ZEL_MASK_WORDS> mask{};
  std::array<int32_t, ZEL_TEXT_DIR_WORDS> tdir{};
  std::array<int32_t, ZEL_DATA_DIR_WORDS> ddir{};
  std::array<int32_t, ZEL_CONN_SIZE> conn{};
  std::array<int32_t, ZEL_DATA_SIZE> data{};
  std::array<char, ZEL_TEXT_SIZE> text{};
  int status = -9;
  void get(const std::string& refcode) { GETENT(refcode, mask, tdir, ddir, conn, data, text, status); }
};

TEST_F(Reading, GETENTReadsTheEntryOnceAndCopiesIt) {
  open();
  Fetched f;
  f.get("DDDD0004");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(entry.ENTSTA.level, 4);
  EXPECT_EQ(entry.ENTSTA.counter, 5);
  DbEntry::Stored s = parts[1][1].stored();
  EXPECT_EQ(std::string(f.text.data(), s.text.size()), s.text);
  EXPECT_EQ(f.tdir, s.tdir);
  EXPECT_EQ(f.ddir, s.ddir);
  EXPECT_EQ(f.mask[12], 18);
  EXPECT_TRUE(std::equal(s.data.begin(), s.data.end(), f.data.begin()));
  EXPECT_TRUE(std::equal(s.conn.begin(), s.conn.end(), f.conn.begin()));
  f.get("DDDD0004");
  EXPECT_EQ(entry.ENTSTA.masks, 1);  // the second time costs nothing
  EXPECT_EQ(entry.ENTSTA.datas, 1);
  f.get("AAAA0001");  // backwards, into the first part
  EXPECT_EQ(f.status, 0);
  std::string r;
  GETREF(r);
  EXPECT_EQ(r, "AAAA0001");
  EXPECT_EQ(f.mask[12], 15);
  // The records themselves may be passed.
  f.get("EEEE0005");
  GETENT("CCCC0003", entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT, entry.ENTTXT, f.status);
  EXPECT_EQ(f.status, 0);
  GETREF(r);
  EXPECT_EQ(r, "CCCC0003");
}

// A refcode that is not in the database is reported, leaves no entry
// current, and is never replaced by the entry after it.
TEST_F(Reading, GETENTReportsARefcodeThatIsNotThere) {
  open();
  Fetched f;
  f.get("AAAA0001");
  for (const char* absent : {"BBBB0000", "ZZZZ9999", "AAAA000", "        "}) {
    f.mask[12] = -1;
    ::testing::internal::CaptureStderr();
    f.get(absent);
    std::string err = ::testing::internal::GetCapturedStderr();
    if (std::string(absent) == "        ") continue;  // blank at start: nothing asked
    EXPECT_EQ(f.status, 2) << absent;
    EXPECT_EQ(err, " DBPOS-W-Could not locate refcode " + (std::string(absent) + "        ").substr(0, 8) + "\n");
    EXPECT_EQ(entry.ENTSTA.level, 0);
    EXPECT_EQ(f.mask[12], -1);  // nothing copied
    // Asked again: the same answer, without a second message.
    ::testing::internal::CaptureStderr();
    f.get(absent);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(f.status, 2);
  }
  f.get("BBBB0002");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.mask[12], 16);
  EXPECT_EQ(entry.ENTSTA.level, 4);
}

TEST_F(Reading, DBPOSFindsPrefixesAndChecksItsStart) {
  open();
  int before = -5, status = -5;
  DBPOS("EEEE00xx", 1, 0, 1, before, status);  // six significant characters
  EXPECT_EQ(status, 0);
  EXPECT_EQ(before, 5);
  DBPOS("BBBB0001", 0, 1, 1, before, status);  // the nearest accepted
  EXPECT_EQ(status, 0);
  EXPECT_EQ(before, 1);
  ::testing::internal::CaptureStderr();
  DBPOS("AAAA0001", 0, 0, 0, before, status);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), " DBPOS-E-Starting R10 is beyond eof: 0\n");
  EXPECT_EQ(status, 2);
  u200(U200_CLOSE);
  before = 7;
  DBPOS("AAAA0001", 0, 0, 1, before, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(before, 7);
}

// Two words of four character codes each, most significant first.
std::array<int32_t, 2> packed(const std::string& refcode) {
  std::array<int32_t, 2> w{};
  for (int k = 0; k < 8; ++k)
    w[static_cast<std::size_t>(k / 4)] =
        static_cast<int32_t>(static_cast<uint32_t>(w[static_cast<std::size_t>(k / 4)]) << 8 |
                             static_cast<unsigned char>(refcode[static_cast<std::size_t>(k)]));
  return w;
}

// Open and reset advance to a start refcode when one is set: the next
// entry read is the refcode's own (six significant characters), and with
// diagnostics on the advance is named on the message unit.
TEST_F(Reading, OpenAndResetAdvanceToTheStartRefcode) {
  struct Case {
    int op;
    const char* start;
    int diagnostics;
    int counter;  // the entry counter after the advance
    const char* read;
  };
  const Case cases[] = {
      {U200_OPEN, "DDDD0004", 0, 4, "DDDD0004"}, {U200_OPEN, "DDDD0004", 1, 4, "DDDD0004"},
      {U200_OPEN, "CCCC00zz", 1, 2, "CCCC0003"}, {U200_OPEN, "AAAA0001", 0, 0, "AAAA0001"},
      {U200_RESET, "EEEE0005", 1, 5, "EEEE0005"}, {U200_RESET, "BBBB0002", 0, 1, "BBBB0002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + (c.op == U200_OPEN ? " open" : " reset"));
    test::fresh_reader(list);
    if (c.op == U200_RESET) {
      open();
      u200(U200_NEXT);
      u200(U200_NEXT);
      u200(U200_NEXT);
    }
    entry.start_refcode = packed(c.start);
    diagnostics.on = c.diagnostics;
    ::testing::internal::CaptureStderr();
    u200(c.op);
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string line = c.diagnostics ? "  GMDBP3-I-fast advance to " + std::string(c.start) + "\n" : "";
    if (c.op == U200_OPEN) line = " number of database entries=  6\n" + line;
    EXPECT_EQ(err, line);
    EXPECT_EQ(entry.ENTSTA.error, 0);
    EXPECT_EQ(entry.ENTSTA.counter, c.counter);
    EXPECT_EQ(entry.ENTSTA.masks, 0);
    u200(U200_NEXT);
    std::string r;
    GETREF(r);
    EXPECT_EQ(r, c.read);
    EXPECT_EQ(entry.ENTSTA.counter, c.counter + 1);
  }
}

// With no start refcode (the program's case) neither operation moves, and
// GMDBP3 on a list that is not open leaves the counter alone.
TEST_F(Reading, NoStartRefcodeMeansNoAdvance) {
  diagnostics.on = 1;
  EXPECT_EQ(open(), " number of database entries=  6\n");
  EXPECT_EQ(entry.ENTSTA.counter, 0);
  u200(U200_NEXT);
  u200(U200_NEXT);
  ::testing::internal::CaptureStderr();
  u200(U200_RESET);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(entry.ENTSTA.counter, 0);
  u200(U200_NEXT);
  std::string r;
  GETREF(r);
  EXPECT_EQ(r, "AAAA0001");
  u200(U200_CLOSE);
  entry.ENTSTA.counter = 3;
  auto w = packed("DDDD0004");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(GMDBP3(w[0], w[1]), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "  GMDBP3-I-fast advance to DDDD0004\n");
  EXPECT_EQ(entry.ENTSTA.counter, 3);
}

// Directories as stored may be out of order: the read reports it once per
// part and the sections concerned are empty to every reader.
TEST_F(Reading, DirectoriesOutOfOrderAreReportedAndReadAsEmpty) {
  DbEntry bad = make("FFFF0006", 6);
  bad.tdir_words = {{2, 30}};    // formula section ending before the fields end
  bad.ddir_words = {{5, 1}};     // coordinates ending before they start
  std::filesystem::create_directories(dir / "bad");
  std::string bad_list = test::write_database(dir / "bad", {{bad}});
  ASSERT_FALSE(bad_list.empty());
  test::fresh_reader(bad_list);
  open();
  u200(U200_NEXT);
  ::testing::internal::CaptureStderr();
  u200(U200_DATA);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            " U200: text directory out of order in entry 1 section 2\n"
            " U200: data directory out of order in entry 1 section 29\n");
  EXPECT_EQ(entry.ENTSTA.level, 4);
  std::string t(20, ' ');
  KWVALU(32, t);
  EXPECT_EQ(t, std::string(20, ' '));
  KWVALU(33, t);  // the next section starts at the bad word: empty too
  EXPECT_EQ(t, std::string(20, ' '));
  KWVALU(38, t);  // sections after it are intact
  EXPECT_EQ(t, "remarks of FFFF0006 ");
  std::vector<int> x(10), y(10), z(10);
  int next = 0;
  ::testing::internal::CaptureStdout();
  GMCOOR(x, y, z, 1, next);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("out of order"), std::string::npos);
  EXPECT_EQ(next, 1);
}

}  // namespace
}  // namespace dorva
