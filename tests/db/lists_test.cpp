// Lists of parts: the indirect file, its directory prefix and limits, global
// entry numbers across parts, positioning by refcode, and the handle table.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "tests/db/zel_entries.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

// Checks that parts opened together through one indirect file act as a single run of entries, and
// that failed opens give back what they took. Two small parts are written once for the whole
// suite. The tests then write short text files naming them, open these as lists, and compare
// counts, positions and the exact text on standard error. The library keeps its handle table and
// lists in global state, so each test starts from a fresh library, and teardown closes the lists
// before resetting it again.
class Lists : public ::testing::Test {
 protected:
  static fs::path dir;
  static void SetUpTestSuite() {
    test::fresh_library();
    dir = test::scratch_dir("lists");
    // Refcode numbers go up in steps of 3, so the entry with zero-based number i is R followed by
    // 3 * i: i = 9 gives R0000027 and i = 10 starts the second part at R0000030. The searches
    // below rely on these gaps for their absent keys.
    ASSERT_EQ(test::write_gen_part((dir / "ten").string(), 0, 10), 0);    // R0000000 .. R0000027
    ASSERT_EQ(test::write_gen_part((dir / "five").string(), 10, 5), 0);   // R0000030 .. R0000042
    test::fresh_library();
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  void SetUp() override { test::fresh_library(); }
  void TearDown() override {
    // Goes over every list slot because some tests end, or stop at a failed ASSERT, with lists
    // still open.
    for (int l = 0; l < ZEL_MAX_LISTS; ++l) zell_close(l, 0);
    test::fresh_library();
  }
  // The names carry no directory, so they can only be found through the directory of the indirect
  // file that lists them.
  static std::string triple(const std::string& part) { return part + ".ind " + part + ".msk " + part + ".tcd\n"; }
  std::string indirect(const std::string& name, const std::string& content) {
    const std::string path = (dir / name).string();
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the path is handed to an open call. An existing file of the same name is overwritten.
    std::ofstream(path) << content;
    return path;
  }
};
fs::path Lists::dir;

TEST_F(Lists, GlobalNumbersRunAcrossParts) {
  const int l = zell_open_indirect(indirect("two.lst", triple("ten") + triple("five")), ZEL_READ_ONLY);
  ASSERT_GE(l, 0);
  EXPECT_EQ(zell_count(l), 15);
  char code[8];
  ASSERT_EQ(zell_get_ith_refcode(l, 11, code), 1);
  EXPECT_EQ(std::string(code, 8), "R0000030");
  EXPECT_EQ(zell_position(l), 11);
  std::array<int32_t, ZEL_MASK_WORDS> mask{};
  ASSERT_EQ(zell_get_mask(l, mask), 1);
  // Global number 11 is one past the ten entries of the first part, hence local entry 1 of the
  // second, which was generated with i = 10.
  EXPECT_EQ(mask[2], 10 * 1000 + 3);  // entry i = 10
  EXPECT_EQ(zell_get_ith_refcode(l, 16, code), 0);
  testing::internal::CaptureStderr();
  // Number 0 is passed on to the first part, as the bounds [1,10] in the message show; they are
  // not the list's own 1 to 15.
  EXPECT_EQ(zell_get_ith_refcode(l, 0, code), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zeli_get_ith_entry: index 0 out of bounds [1,10]\n");
  EXPECT_EQ(zell_rewind(l), 1);
  EXPECT_EQ(zell_position(l), 0);
  EXPECT_EQ(zell_close(l, 0), 1);
  EXPECT_EQ(zell_count(l), 0);  // a free slot
}

TEST_F(Lists, RefcodeSearchChoosesThePart) {
  const int l = zell_open_indirect(indirect("two.lst", triple("ten") + triple("five")), ZEL_READ_ONLY);
  struct Case {
    const char* key;
    int position;
    int sign;
  } cases[] = {
      {"R0000036", 13, 0},   // only in the second part; the first reports a negative comparison
      {"R0000009", 4, 0},    // in the first part
      {"R0000010", 5, 1},    // absent: the next entry, R0000012
      {"R0000029", 10, -1},  // between the parts: a negative comparison wins over a positive one
      {"R0000099", 10, -1},  // beyond all: the first part's last entry (ties keep the earlier part)
      {"A0000000", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Starts at a nonzero value so that a comparison left unset cannot pass for an exact match.
    int comparison = 7;
    ASSERT_EQ(zell_find_refcode(l, c.key, 8, comparison), 1);
    // Only the sign is compared; the size of the comparison value is left open.
    EXPECT_EQ((comparison > 0) - (comparison < 0), c.sign);
    EXPECT_EQ(zell_position(l), c.position);
  }
  // A prefix search with six characters.
  int comparison;
  // All fifteen refcodes share this prefix, so both parts match exactly and the earlier one
  // supplies the position.
  zell_find_refcode(l, "R00000", 6, comparison);
  EXPECT_EQ(comparison, 0);
  EXPECT_EQ(zell_position(l), 1);
}

TEST_F(Lists, RelativeNamesAreTakenFromTheIndirectFilesDirectory) {
  const std::string path = indirect("rel.lst", triple("five"));
  const fs::path old = fs::current_path();
  // Moves away from the data so that names resolved against the working directory would not be
  // found.
  fs::current_path("/");
  const int l = zell_open_indirect(path, ZEL_READ_ONLY);
  // Restored before the assertion, since a failed ASSERT returns at once and would leave later
  // tests running in the root directory.
  fs::current_path(old);
  ASSERT_GE(l, 0);
  EXPECT_EQ(zell_count(l), 5);
}

TEST_F(Lists, IndirectFilesThatOpenNothingAreRefused) {
  struct Case {
    std::string content;
    std::string message;
  } cases[] = {
      {"", "error: zell_open_indirect: no files specified\n\n"},
      {"a.ind a.msk\n", "error: zell_open_indirect: no files specified\n\n"},
      {triple("ten") + triple("missing"),
       "error: zelh_open: unable to open file: " + (dir / "missing.msk").string() +
           " (mode=read_only).\nerror: zell_open_indirect: failed to open files specified in indirect file.\n"},
      {std::string(1500, 'n') + " b c\n", "error: zell_open_indirect: file name too long in indirect file.\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(zell_open_indirect(indirect("bad.lst", c.content), ZEL_READ_ONLY), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    // Matters most for the case with a missing second part: the first part had already been opened
    // and its handle must be free again. Handles are counted from 1.
    for (int h = 1; h < ZEL_DEFAULT_TABLE; ++h) EXPECT_FALSE(zel_library.zel_handle_table[h]) << h;
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(zell_open_indirect((dir / "none.lst").string(), ZEL_READ_ONLY), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: zell_open_indirect: can't open file " + (dir / "none.lst").string() + ".\n");
  // A FIFO is refused without blocking.
  const std::string fifo = (dir / "fifo.lst").string();
  // Opening a FIFO for reading normally waits for a writer, and there is none here, so a blocking
  // open would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(zell_open_indirect(fifo, ZEL_READ_ONLY), -1);
  testing::internal::GetCapturedStderr();
  fs::remove(fifo);
}

TEST_F(Lists, PartAndListLimits) {
  std::string many;
  for (int i = 0; i < 101; ++i) many += triple("five");
  // The default table holds 49 parts: the 50th triple fails and the 49
  // opened before it are closed again.
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += triple("five");
  testing::internal::CaptureStderr();
  EXPECT_EQ(zell_open_indirect(indirect("fifty.lst", fifty), ZEL_READ_ONLY), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: zel_open3: too many open ZEL files (increase table size with zel_init)\n\n"
            "error: zell_open_indirect: failed to open files specified in indirect file.\n");
  for (int h = 1; h < ZEL_DEFAULT_TABLE; ++h) EXPECT_FALSE(zel_library.zel_handle_table[h]);
  // With a larger table, 101 triples open the first 100 parts.
  zel_exit();  // a second initialisation would do nothing
  zel_settings s;
  // Leaves room for more than 100 parts, so the limit met below is the list's and not the table's.
  s.table_size = 120;
  ASSERT_EQ(zel_init(&s, ZEL_INIT_TABLE), 1);
  const int l = zell_open_indirect(indirect("many.lst", many), ZEL_READ_ONLY);
  ASSERT_GE(l, 0);
  // 100 parts of 5 entries; the 101st triple would have made it 505.
  EXPECT_EQ(zell_count(l), 500);
  // Frees slot 0, which the loop below expects to be given first.
  zell_close(l, 0);
  // Five lists at most.
  const std::string one = indirect("one.lst", triple("five"));
  for (int i = 0; i < ZEL_MAX_LISTS; ++i) EXPECT_EQ(zell_open_indirect(one, ZEL_READ_ONLY), i);
  testing::internal::CaptureStderr();
  EXPECT_EQ(zell_open_indirect(one, ZEL_READ_ONLY), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zell_open_indirect: can't open (no free spaces).\n");
}

TEST_F(Lists, ExitReportsPartsLeftOpen) {
  const int h = zel_open_name((dir / "five").string(), ZEL_READ_ONLY);
  ASSERT_EQ(h, 1);
  testing::internal::CaptureStderr();
  zel_exit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zel_exit: found open zel file (object handle=0x1)\n\n");
  testing::internal::CaptureStderr();
  // The second call is silent because the first has already dealt with the open part.
  zel_exit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Lists, BindingsPassEverythingByReference) {
  zelf_init();
  const std::string name = indirect("two.lst", triple("ten") + triple("five")) + "   trailing";
  // Takes off the 11 characters of "   trailing", so the open succeeds only if the name is cut at
  // the given length.
  const int length = static_cast<int>(name.size()) - 11;
  const int l = zelf_list_open(name, length);
  ASSERT_GE(l, 0);
  EXPECT_EQ(zelf_list_count(l), 15);
  int comparison = 0, result = 0;
  zelf_list_find(l, "R0000036", 8, comparison, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(comparison, 0);
  EXPECT_EQ(zelf_list_position(l), 13);
  // GETENT's way: the entry before, then the next entry and its sections.
  std::string code;
  // Sets the current entry for the section reads below, which take no entry number. Position 13 is
  // the entry generated with i = 12.
  zelf_list_get_ith(l, 13, code, result);
  EXPECT_EQ(code, "R0000036");
  test::ReadEntry r;
  zelf_list_get_mask(l, r.mask, result);
  EXPECT_EQ(result, 1);
  zelf_list_get_text(l, r.tdir, r.text, result);
  EXPECT_EQ(result, 1);
  zelf_list_get_conn(l, r.conn, result);
  EXPECT_EQ(result, 1);
  zelf_list_get_data(l, r.ddir, r.data, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(test::entry_difference(test::gen_entry(12), r), "");
  zelf_list_min_header(l, result);
  EXPECT_EQ(result, 0);
  zelf_list_rewind(l, result);
  EXPECT_EQ(zelf_list_position(l), 0);
  zelf_list_close(l, 0, result);
  EXPECT_EQ(result, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(zelf_list_open(std::string(1100, 'a'), 1100), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zelf_list_open: name longer than 1024 characters.\n");
  zelf_exit();
}

}  // namespace
}  // namespace dorva
