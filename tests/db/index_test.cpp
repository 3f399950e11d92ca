// The refcode index: search by prefix, bounds, and the update lists with
// their archive of replaced and deleted entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/db/zel_entries.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;
using test::ReadEntry;

// An entry of the given refcode whose data word 1 is TAG.
int write_tagged(int h, std::string refcode, int tag) {
  test::GenEntry e = test::gen_entry(2);
  e.data[0] = tag;
  return zel_write_aser(h, refcode.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data);
}

class Index : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    test::fresh_library();
    dir = test::scratch_dir("index");
  }
  void TearDown() override {
    test::fresh_library();
    fs::remove_all(dir);
  }
  std::string base(const char* name) { return (dir / name).string(); }
  // A part with these refcodes, written in the order given.
  void make_part(const char* name, std::vector<std::string> codes) {
    const int h = zel_open_name(base(name), ZEL_READ_WRITE);
    ASSERT_GT(h, 0);
    int tag = 1;
    for (const std::string& c : codes) ASSERT_EQ(write_tagged(h, c, tag++), 1);
    ASSERT_EQ(zel_close(h, 0), 1);
  }
  int tag_of_current(int h) {
    ReadEntry r;
    return zel_read_current(h, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data) == 1 ? r.data[0] : -1;
  }
};

TEST_F(Index, SearchFindsTheFirstEntryNotLessThanTheKey) {
  // Written out of order: the index keeps them sorted.
  make_part("p", {"ABCDEF02", "ABC00001", "XYZ00001", "ABCDEF01", "ABC00002", "ABCDEF03"});
  const int h = zel_open_name(base("p"), ZEL_READ_ONLY);
  ASSERT_GT(h, 0);
  struct Case {
    const char* key;
    int significant;
    int position;
    int sign;
  } cases[] = {
      {"ZZZZZZZZ", 8, 6, -1}, {"AAAAAAAA", 8, 1, 1},  {"ABCDEF  ", 6, 3, 0}, {"ABCDEF02", 8, 4, 0},
      {"ABCDEF00", 8, 3, 1},  {"ABCDEF04", 8, 6, 1},  {"ABC00002", 0, 2, 0}, {"ABC     ", 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    zel_rewind(h);
    int comparison = 99;
    ASSERT_EQ(zel_find_refcode(h, c.key, c.significant, comparison), 1);
    EXPECT_EQ(zel_position(h), c.position);
    EXPECT_EQ((comparison > 0) - (comparison < 0), c.sign);
  }
  // The tags follow the write order: ABCDEF02 was written first.
  int comparison;
  zel_find_refcode(h, "ABCDEF02", 8, comparison);
  EXPECT_EQ(tag_of_current(h), 1);
  zel_close(h, 0);
}

// An index of 1000 entries (12-byte entries running across its pages) read
// straight from the file, in a scattered order and by refcode, gives what
// the same part gives held in lists.
TEST_F(Index, ReadStraightFromTheFileAsFromTheLists) {
  std::vector<std::string> codes;
  for (int i = 0; i < 1000; ++i) {
    char c[16];
    std::snprintf(c, sizeof c, "R%07d", (i * 7919) % 100000);
    codes.push_back(c);
  }
  make_part("big", codes);
  const int file = zel_open(base("big"), ZEL_READ_ONLY, 0);
  const int lists = zel_open(base("big"), ZEL_READ_ONLY, 1);
  ASSERT_GT(file, 0);
  ASSERT_GT(lists, 0);
  ASSERT_EQ(zel_count(file), 1000);
  for (int k = 0; k < 2000; ++k) {
    const int i = 1 + (k * 389) % 1000;
    char a[8], b[8];
    ASSERT_EQ(zel_get_ith_refcode(file, i, a), 1);
    ASSERT_EQ(zel_get_ith_refcode(lists, i, b), 1);
    ASSERT_EQ(std::string(a, 8), std::string(b, 8)) << i;
    ASSERT_EQ(tag_of_current(file), tag_of_current(lists)) << i;
  }
  for (const std::string& c : codes) {
    int cf = 99, cl = 99;
    ASSERT_EQ(zel_find_refcode(file, c.c_str(), 8, cf), 1);
    ASSERT_EQ(zel_find_refcode(lists, c.c_str(), 8, cl), 1);
    ASSERT_EQ(cf, 0);
    ASSERT_EQ(cl, 0);
    ASSERT_EQ(zel_position(file), zel_position(lists)) << c;
    ASSERT_EQ(tag_of_current(file), tag_of_current(lists)) << c;
  }
  zel_close(file, 0);
  zel_close(lists, 0);
}

TEST_F(Index, PositionsOutsideTheIndexAreRefused) {
  make_part("p", {"AAAAAAAA", "BBBBBBBB"});
  const int h = zel_open_name(base("p"), ZEL_READ_ONLY);
  char code[8];
  for (int i : {0, 3}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(zel_get_ith_refcode(h, i, code), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: zeli_get_ith_entry: index " + std::to_string(i) + " out of bounds [1,2]\n");
  }
  EXPECT_EQ(zel_get_ith_refcode(h, 2, code), 1);
  EXPECT_EQ(std::string(code, 8), "BBBBBBBB");
  EXPECT_EQ(zel_get_prev_refcode(h, code), 1);
  EXPECT_EQ(std::string(code, 8), "AAAAAAAA");
  EXPECT_EQ(zel_has_refcode(h, "BBBBBBBB"), 1);
  EXPECT_EQ(zel_has_refcode(h, "BBBBBBBC"), 0);
  EXPECT_EQ(zel_position(h), 1);  // restored after the look-up
  zel_close(h, 0);
}

TEST_F(Index, ReplacedAndDeletedEntriesAreArchived) {
  make_part("p", {"AAAAAAAA", "BBBBBBBB"});
  int h = zel_open_name(base("p"), ZEL_READ_WRITE);
  ASSERT_GT(h, 0);
  // Replacing BBBBBBBB archives its old entry and reports the archive name.
  std::string code = "BBBBBBBB";
  test::GenEntry e = test::gen_entry(2);
  e.data[0] = 77;
  EXPECT_EQ(zel_write_aser(h, code.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data), 2);
  EXPECT_EQ(code, "x0000000");
  std::string gone = "AAAAAAAA";
  EXPECT_EQ(zel_delete_refcode(h, gone.data()), 2);
  EXPECT_EQ(gone, "x0000001");
  EXPECT_EQ(zel_count(h), 1);
  ASSERT_EQ(zel_close(h, 0), 1);
  ASSERT_TRUE(fs::exists(base("p") + ".del"));

  // The archive numbering goes on from the .del file when reopened.
  h = zel_open_name(base("p"), ZEL_READ_WRITE);
  std::string last = "BBBBBBBB";
  EXPECT_EQ(zel_delete_refcode(h, last.data()), 2);
  EXPECT_EQ(last, "x0000002");
  EXPECT_EQ(zel_count(h), 0);
  ASSERT_EQ(zel_close(h, 0), 1);

  // The .del file has the index layout: archive names with the old masks.
  zeli_index del;
  ASSERT_EQ(zeli_open(&del, base("p") + ".del", ZEL_READ_ONLY, 0), 1);
  ASSERT_EQ(zeli_count(del), 3);
  char name[8];
  const char* expected[] = {"x0000000", "x0000001", "x0000002"};
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(zeli_get_ith_refcode(del, i, name), 1);
    EXPECT_EQ(std::string(name, 8), expected[i - 1]);
  }
  // x0000000 holds BBBBBBBB's first mask (index 109), x0000002 its second.
  EXPECT_EQ(zeli_get_ith_mask_index(del, 1), 109);
  EXPECT_EQ(zeli_get_ith_mask_index(del, 2), 1);
  EXPECT_EQ(zeli_get_ith_mask_index(del, 3), 217);
  zeli_close(del, 0);

  // The entry stored under the refcode is the new one.
  make_part("q", {"CCCCCCCC"});
  h = zel_open_name(base("q"), ZEL_READ_WRITE);
  std::string again = "CCCCCCCC";
  EXPECT_EQ(write_tagged(h, again, 55), 2);
  int comparison;
  zel_find_refcode(h, "CCCCCCCC", 8, comparison);
  EXPECT_EQ(tag_of_current(h), 55);
  zel_close(h, 0);
}

TEST_F(Index, DeletingTheOnlyEntryAndAnEmptyEditList) {
  make_part("p", {"ONLY0001"});
  int h = zel_open_name(base("p"), ZEL_READ_WRITE);
  // Closing without any archive leaves no .del file.
  ASSERT_EQ(zel_close(h, 0), 1);
  EXPECT_FALSE(fs::exists(base("p") + ".del"));
  h = zel_open_name(base("p"), ZEL_READ_WRITE);
  std::string code = "ONLY0001";
  EXPECT_EQ(zel_delete_refcode(h, code.data()), 2);
  EXPECT_EQ(code, "x0000000");
  EXPECT_EQ(zel_count(h), 0);
  std::string absent = "NOTHERE1";
  EXPECT_EQ(zel_delete_refcode(h, absent.data()), 1);
  EXPECT_EQ(absent, "NOTHERE1");
  ASSERT_EQ(zel_close(h, 0), 1);
  // An empty index opens for update and takes new entries.
  h = zel_open_name(base("p"), ZEL_READ_WRITE);
  ASSERT_GT(h, 0);
  EXPECT_EQ(zel_count(h), 0);
  EXPECT_EQ(write_tagged(h, "NEW00001", 9), 1);
  zel_close(h, 0);
  h = zel_open_name(base("p"), ZEL_READ_ONLY);
  EXPECT_EQ(zel_count(h), 1);
  zel_close(h, 0);
}

TEST_F(Index, ListsKeepTheOrderUnderInsertsAnywhere) {
  std::vector<std::string> codes;
  for (int i = 0; i < 60; ++i) codes.push_back("K" + std::to_string(1000000 + (i * 37) % 60));
  make_part("p", codes);
  const int h = zel_open(base("p"), ZEL_READ_ONLY, 1);  // in-memory lists
  ASSERT_EQ(zel_count(h), 60);
  char prev[8] = {}, code[8];
  for (int i = 1; i <= 60; ++i) {
    ASSERT_EQ(zel_get_ith_refcode(h, i, code), 1);
    if (i > 1) EXPECT_LT(std::string(prev, 8), std::string(code, 8));
    std::copy(code, code + 8, prev);
  }
  // Reading backwards through the list and by refcode.
  for (int i = 60; i >= 1; i -= 7) {
    ASSERT_EQ(zel_get_ith_refcode(h, i, code), 1);
    int comparison;
    ASSERT_EQ(zel_find_refcode(h, code, 8, comparison), 1);
    EXPECT_EQ(comparison, 0);
    EXPECT_EQ(zel_position(h), i);
  }
  zel_close(h, 0);
}

}  // namespace
}  // namespace dorva
