// Part files read across the two independent writers: parts written from the
// byte layouts by zel_gen.py in every byte order are read by the library,
// parts written by the library are checked by zel_gen.py, and corrupt
// variants are refused with the library's messages.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/db/zel_entries.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;
using test::GenEntry;
using test::ReadEntry;

class PartFiles : public ::testing::Test {
 protected:
  static fs::path dir;
  static void SetUpTestSuite() {
    dir = test::scratch_dir("part_files");
    ASSERT_EQ(test::run_command("/usr/bin/python3 " + test::python_generator() + " write " + dir.string()), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  void SetUp() override { test::fresh_library(); }
  void TearDown() override { test::fresh_library(); }
  std::string base(const std::string& name) { return (dir / name).string(); }

  // Reads every entry of an open part in index order and compares it with
  // the generated entries sorted by refcode.
  void expect_generated(int h, int first, int n) {
    std::vector<GenEntry> expected;
    for (int i = first; i < first + n; ++i) expected.push_back(test::gen_entry(i));
    std::sort(expected.begin(), expected.end(),
              [](const GenEntry& a, const GenEntry& b) { return a.refcode < b.refcode; });
    ASSERT_EQ(zel_count(h), n);
    for (int i = 1; i <= n; ++i) {
      ReadEntry r;
      ASSERT_EQ(zel_read_next(h, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 1) << i;
      EXPECT_EQ(test::entry_difference(expected[i - 1], r), "");
      char code[8];
      ASSERT_EQ(zel_get_refcode(h, code), 1);
      EXPECT_EQ(std::string(code, 8), expected[i - 1].refcode);
    }
  }
};
fs::path PartFiles::dir;

TEST_F(PartFiles, ByteLayoutPartsReadInEveryByteOrder) {
  struct Case {
    const char* part;
    const char* env;  // ZEL_DB_REORDER_BYTES, or none
  } cases[] = {{"be", nullptr}, {"le", nullptr}, {"perm2143", "2143"}, {"perm3412", "3412"}, {"be", "4321"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    if (c.env) setenv("ZEL_DB_REORDER_BYTES", c.env, 1);
    else unsetenv("ZEL_DB_REORDER_BYTES");
    const int h = zel_open_name(base(c.part), ZEL_READ_ONLY);
    ASSERT_GT(h, 0);
    expect_generated(h, 0, 12);
    EXPECT_EQ(zel_close(h, 0), 1);
  }
}

TEST_F(PartFiles, EnvironmentCodeOverridesTheMagic) {
  // 4321 reverses every word whatever the magic says: a little-endian part
  // then has no readable count.
  setenv("ZEL_DB_REORDER_BYTES", "4321", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_open_name(base("le"), ZEL_READ_ONLY), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("error: zelh_open: word count"), std::string::npos);
  // A code with a digit outside 1..4, or repeated digits, falls through to
  // the magic; letters are reported and fall through too.
  for (const char* code : {"1299", "0", "1123", "abcd"}) {
    SCOPED_TRACE(code);
    setenv("ZEL_DB_REORDER_BYTES", code, 1);
    testing::internal::CaptureStderr();
    const int h = zel_open_name(base("le"), ZEL_READ_ONLY);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_GT(h, 0);
    EXPECT_EQ(err.find("unknown byteorder") != std::string::npos, std::string(code) == "abcd") << err;
    expect_generated(h, 0, 12);
    zel_close(h, 0);
  }
}

TEST_F(PartFiles, LibraryWrittenPartsPassTheByteLayoutCheck) {
  struct Case {
    const char* order;
    int init_code;
  } cases[] = {{"big", 0}, {"little", 1234}, {"2143", 2143}, {"3412", 3412}, {"2341", 2341}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    test::fresh_library();
    zel_settings settings;
    settings.byteorder = c.init_code;
    ASSERT_EQ(zel_init(&settings, c.init_code ? ZEL_INIT_BYTEORDER : 0), 1);
    const std::string b = base(std::string("lib_") + c.order);
    zel_remove(b);
    ASSERT_EQ(test::write_gen_part(b, 0, 12), 0);
    EXPECT_EQ(test::run_command("/usr/bin/python3 " + test::python_generator() + " check " + b + " 12 " +
                                c.order),
              0);
    // And the library reads its own part back.
    const int h = zel_open_name(b, ZEL_READ_ONLY);
    ASSERT_GT(h, 0);
    expect_generated(h, 0, 12);
    zel_close(h, 0);
  }
}

TEST_F(PartFiles, CorruptVariantsAreRefused) {
  std::ifstream list(dir / "variants.txt");
  std::string name;
  int checked = 0;
  while (std::getline(list, name)) {
    SCOPED_TRACE(name);
    test::fresh_library();
    testing::internal::CaptureStderr();
    int refused = 0;
    const int h = zel_open_name(base(name), ZEL_READ_ONLY);
    if (h < 0) {
      refused = 1;
    } else {
      for (int i = 1; i <= zel_count(h); ++i) {
        ReadEntry r;
        if (zel_read_ith(h, i, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data) != 1) {
          ++refused;
          EXPECT_EQ(zel_get_error(), 1);  // cleared again by the next handle-layer call
        }
      }
      zel_close(h, 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_GE(refused, 1);
    EXPECT_EQ(err.rfind("error: ", 0), 0u) << err;
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

TEST_F(PartFiles, CorruptVariantMessages) {
  struct Case {
    const char* part;
    const char* message;
  } cases[] = {
      {"tcd_count_past_end", "error: zelh_open: word count 1000000 of "},
      {"bad_magic", "error: zelh_open: can't find a conversion function.\n"},
      {"ind_count_past_end", "error: zeli_open: entry count 1000 beyond the end of "},
      {"tcd_empty", "error: zelh_open: opening a READONLY file ("},
      {"msk_empty", "error: zelh_open: inconsistent files.\n"},
      {"mask_index_past_end", "error: zelh_get_mask: mask index 1000000 outside .msk"},
      {"text_too_long", "error: zelh_get_mask: entry size out of range at index=217: text=5000 conn=6 data=10."},
      {"block_past_end", "error: zelh_get_mask: entry block at word 10000000 outside .tcd"},
      {"text_dir_past_text", "error: zelh_get_text: directory word 4 = 15 out of range 0..14."},
      {"conn_dir_past_conn", "error: zelh_get_text: directory word 15 = 100 out of range 0..6."},
      {"data_dir_past_data", "error: zelh_get_data: directory word 3 = 100000 out of range 0..10."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    test::fresh_library();
    testing::internal::CaptureStderr();
    const int h = zel_open_name(base(c.part), ZEL_READ_ONLY);
    if (h > 0) {
      ReadEntry r;
      EXPECT_NE(zel_read_ith(h, 3, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 1);
      zel_close(h, 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

// A 4 GB sparse .msk with a sound header opens like any other; a word count
// that cannot be right is refused with what is wrong with it.
TEST_F(PartFiles, WordCountOfAHugeSparseMaskFileSaysWhatIsWrong) {
  struct Case {
    const char* what;
    int32_t count;        // the .msk word count, or 0x7fffffff for the one written
    const char* message;  // nullptr: the part opens
  };
  const Case cases[] = {
      {"as written", 0x7fffffff, nullptr},
      {"zero", 0, "error: zelh_open: word count 0 of %s is too small: its data cannot end before byte 20.\n"},
      {"negative", -7, "error: zelh_open: word count -7 of %s is negative.\n"},
      {"past the end", 1 << 30,
       "error: zelh_open: word count 1073741824 of %s puts its data end at byte 4294967312, past the end "
       "of the file (4294967296 bytes).\n"},
  };
  const std::string b = base("sparse");
  for (const char* ext : {".ind", ".msk", ".tcd"})
    fs::copy_file(base("be") + ext, b + ext, fs::copy_options::overwrite_existing);
  ASSERT_EQ(truncate((b + ".msk").c_str(), 4294967296LL), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::fresh_library();
    if (c.count != 0x7fffffff) {
      std::fstream f(b + ".msk", std::ios::in | std::ios::out | std::ios::binary);
      const unsigned char word[4] = {static_cast<unsigned char>(uint32_t(c.count) >> 24),
                                     static_cast<unsigned char>(uint32_t(c.count) >> 16),
                                     static_cast<unsigned char>(uint32_t(c.count) >> 8),
                                     static_cast<unsigned char>(uint32_t(c.count))};
      f.seekp(8);
      f.write(reinterpret_cast<const char*>(word), 4);
    }
    testing::internal::CaptureStderr();
    const int h = zel_open_name(b, ZEL_READ_ONLY);
    const std::string err = testing::internal::GetCapturedStderr();
    if (!c.message) {
      ASSERT_GT(h, 0) << err;
      expect_generated(h, 0, 12);
      zel_close(h, 0);
      continue;
    }
    EXPECT_EQ(h, -1);
    char want[512];
    std::snprintf(want, sizeof want, c.message, (b + ".msk").c_str());
    EXPECT_NE(err.find(want), std::string::npos) << err;
  }
  fs::remove(b + ".msk");
}

TEST_F(PartFiles, ShortReadAfterTheFileShrankIsAnError) {
  // Large enough that the reads go past what the streams buffered at open.
  const std::string b = base("shrunk");
  ASSERT_EQ(test::write_gen_part(b, 0, 400), 0);
  const int h = zel_open_name(b, ZEL_READ_ONLY);
  ASSERT_GT(h, 0);
  ASSERT_EQ(truncate((b + ".tcd").c_str(), ZEL_TCD_EMPTY_END + 8), 0);
  ASSERT_EQ(truncate((b + ".ind").c_str(), 32 + 12 * 5), 0);
  ReadEntry r;
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_read_ith(h, 300, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 0);
  EXPECT_EQ(zel_read_ith(h, 390, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("error: zelh_get_text: i/o error on .tcd"), std::string::npos) << err;
  EXPECT_NE(err.find("error: zeli_get_ith_entry: can't read entry 390."), std::string::npos) << err;
  zel_close(h, 0);
}

// An entry block cut short after the open inside its data part: the text
// still reads, and the failure is the data's.
TEST_F(PartFiles, BlockCutInItsDataPartFailsAtTheData) {
  const std::string b = base("cut");
  ASSERT_EQ(test::write_gen_part(b, 0, 400), 0);
  const GenEntry e = test::gen_entry(399);  // written last: its block ends the .tcd
  ASSERT_GT(e.text.size(), 0u);
  ASSERT_GT(e.data.size(), 0u);
  const int h = zel_open_name(b, ZEL_READ_ONLY);
  ASSERT_GT(h, 0);
  ASSERT_EQ(truncate((b + ".tcd").c_str(), static_cast<off_t>(std::filesystem::file_size(b + ".tcd") - 8)), 0);
  ReadEntry r;
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_read_refcode(h, e.refcode.c_str(), r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("error: zelh_get_data: i/o error on .tcd"), std::string::npos) << err;
  EXPECT_EQ(err.find("zelh_get_text"), std::string::npos) << err;
  EXPECT_EQ(std::string(r.text.data(), e.text.size()), e.text);
  zel_close(h, 0);
}

// Entries read in file order come through a window of the part files, any
// other read by itself: every order reads every entry as written, across the
// windows' ends and up to the last entry at the data end.
TEST_F(PartFiles, EveryReadingOrderReadsTheEntriesAsWritten) {
  constexpr int n = 400;  // about 100 KB of blocks: several windows
  const std::string b = base("orders");
  ASSERT_EQ(test::write_gen_part(b, 0, n), 0);
  std::vector<int> forward(n), backward(n), stride, twice, leaps;
  std::iota(forward.begin(), forward.end(), 0);
  std::reverse_copy(forward.begin(), forward.end(), backward.begin());
  for (int i = 0; i < n; i += 3) stride.push_back(i);
  for (int i = 0; i < n; ++i) twice.insert(twice.end(), {i, i});
  for (int i = 0; i < n; i += 97) leaps.push_back(i);  // beyond a window each time
  leaps.push_back(n - 1);
  const struct {
    const char* name;
    const std::vector<int>& order;
  } cases[] = {{"forward", forward}, {"backward", backward}, {"every third", stride},
               {"each twice", twice}, {"leaps", leaps}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::fresh_library();
    const int h = zel_open_name(b, ZEL_READ_ONLY);
    ASSERT_GT(h, 0);
    for (int i : c.order) {
      ReadEntry r;
      ASSERT_EQ(zel_read_ith(h, i + 1, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 1) << i;
      ASSERT_EQ(test::entry_difference(test::gen_entry(i), r), "") << i;
    }
    zel_close(h, 0);
  }
}

// A part cut in the middle while open, read in file order: the windows near
// the cut reach past it, yet every entry before it still reads whole; the
// entry the cut runs through fails at its text, the next one (which has no
// text part) at its data.
TEST_F(PartFiles, CutWhileOpenFailsOnlyFromTheCutOn) {
  constexpr int n = 400, cut_at = 200;
  const std::string b = base("cut_middle");
  ASSERT_EQ(test::write_gen_part(b, 0, n), 0);
  long block = 0;  // byte offset of entry cut_at's block
  {
    const int h = zel_open_name(b, ZEL_READ_ONLY);
    ASSERT_GT(h, 0);
    ReadEntry r;
    ASSERT_EQ(zel_read_ith(h, cut_at + 1, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 1);
    block = 16 + 4L * r.mask[ZEL_MASK_BLOCK - 1];
    zel_close(h, 0);
    test::fresh_library();
  }
  const GenEntry cut = test::gen_entry(cut_at);
  ASSERT_GT(cut.text.size(), 8u);
  const int h = zel_open_name(b, ZEL_READ_ONLY);
  ASSERT_GT(h, 0);
  ASSERT_EQ(truncate((b + ".tcd").c_str(), block + 8), 0);
  for (int i = 0; i < cut_at; ++i) {
    ReadEntry r;
    ASSERT_EQ(zel_read_ith(h, i + 1, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 1) << i;
    ASSERT_EQ(test::entry_difference(test::gen_entry(i), r), "") << i;
  }
  testing::internal::CaptureStderr();
  for (int i : {cut_at, cut_at + 1}) {
    ReadEntry r;
    EXPECT_EQ(zel_read_ith(h, i + 1, r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 0) << i;
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("error: zelh_get_text: i/o error on .tcd"), std::string::npos) << err;
  EXPECT_NE(err.find("error: zelh_get_data: i/o error on .tcd"), std::string::npos) << err;
  zel_close(h, 0);
}

TEST_F(PartFiles, EntryWithoutTextPartHasItsDataAtTheBlockStart) {
  // Entry 1 (i = 1) has T = 0 and C = 0 but data.
  const GenEntry e = test::gen_entry(1);
  ASSERT_EQ(e.mask[51] + e.mask[52], 0);
  ASSERT_GT(e.data.size(), 0u);
  const int h = zel_open_name(base("be"), ZEL_READ_ONLY);
  ASSERT_GT(h, 0);
  ReadEntry r;
  r.tdir.fill(7);
  ASSERT_EQ(zel_read_refcode(h, e.refcode.c_str(), r.mask, r.tdir, r.text, r.conn, r.ddir, r.data), 1);
  EXPECT_EQ(test::entry_difference(e, r), "");
  EXPECT_EQ(r.tdir, (std::array<int32_t, 24>{}));
  zel_close(h, 0);
}

TEST_F(PartFiles, MaskIndexZeroReadsNothing) {
  zelh_heap heap;
  ASSERT_EQ(zelh_open(&heap, base("be") + ".msk", base("be") + ".tcd", ZEL_READ_ONLY), 1);
  ReadEntry r;
  EXPECT_EQ(zelh_get_mask(heap, 0, r.mask), -1);
  EXPECT_EQ(zelh_get_text(heap, 0, r.tdir, r.text), -1);
  EXPECT_EQ(zelh_get_conn(heap, 0, r.conn), -1);
  EXPECT_EQ(zelh_get_data(heap, 0, r.ddir, r.data), -1);
  EXPECT_EQ(heap.read_state, -1);
  // Sections read in any order from the one-mask cache.
  EXPECT_EQ(zelh_get_data(heap, 217, r.ddir, r.data), 1);
  EXPECT_EQ(heap.cached_index, 217);
  EXPECT_EQ(zelh_get_conn(heap, 217, r.conn), 1);
  EXPECT_EQ(r.conn[0], 2 * 1000 - 500);
  EXPECT_EQ(heap.read_state, 3);
  zelh_close(heap, 0);
  EXPECT_FALSE(heap.open());
}

}  // namespace
}  // namespace dorva
