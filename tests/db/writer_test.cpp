// The writer routines: appends that keep blocks on word boundaries, index
// entries only after a successful append, refusals of read-only and
// inconsistent parts, and write-outs that report a failed sync.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

#include "tests/db/zel_entries.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

class Writer : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    test::fresh_library();
    dir = test::scratch_dir("writer");
  }
  void TearDown() override {
    test::fresh_library();
    fs::remove_all(dir);
  }
  // A part is named by its path without extension; its files add .ind, .msk and .tcd.
  std::string base(const char* name) { return (dir / name).string(); }
};

// Connectivity and data are 4-byte words that follow the text in a block, so a text of 1, 2 or 3
// bytes must be padded to 4 and one of 5 bytes to 8.
TEST_F(Writer, BlocksStayOnWordBoundaries) {
  // Texts of 1, 2, 3 and 5 bytes, each followed by connectivity and data.
  const int h = zel_open_name(base("p"), ZEL_READ_WRITE);
  ASSERT_GT(h, 0);
  const int lengths[] = {1, 2, 3, 5};
  for (int i = 0; i < 4; ++i) {
    test::GenEntry e = test::gen_entry(2);
    e.text.assign(lengths[i], 'z');
    // The mask's size word must agree with the text, since an append whose section is shorter than
    // its stated size is refused.
    e.mask[51] = lengths[i];
    // The first eleven directory words are ends of text sections, made for the 14 characters of
    // entry 2. They are cut to the new length because an end beyond the text is out of range for
    // the reader; the connectivity ends after them stay as they are.
    for (int w = 0; w < 11; ++w) e.tdir[w] = std::min(e.tdir[w], lengths[i]);
    // The codes ascend with i, so position i in the reading loop is append i - 1 in refcode order
    // too.
    std::string code = "W000000" + std::to_string(i);
    ASSERT_EQ(zel_write_aser(h, code.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data), 1);
  }
  ASSERT_EQ(zel_close(h, 0), 1);
  const int r = zel_open_name(base("p"), ZEL_READ_ONLY);
  for (int i = 1; i <= 4; ++i) {
    test::ReadEntry e;
    ASSERT_EQ(zel_read_ith(r, i, e.mask, e.tdir, e.text, e.conn, e.ddir, e.data), 1);
    EXPECT_EQ(std::string(e.text.data(), lengths[i - 1]), std::string(lengths[i - 1], 'z'));
    // A data word that still has its value shows that the words behind the short text were found
    // at the right offset.
    EXPECT_EQ(e.data[1], test::gen_entry(2).data[1]);
  }
  zel_close(r, 0);
  EXPECT_EQ(fs::file_size(base("p") + ".tcd") % 4, 0u);
}

TEST_F(Writer, RefusedAppendLeavesTheIndexAlone) {
  const int h = zel_open_name(base("p"), ZEL_READ_WRITE);
  test::GenEntry e = test::gen_entry(2);
  // Each case spoils one size word of a sound mask: 51 is text, 52 connectivity and 53 data. A
  // size of 7 is within the limits but exceeds the 6 connectivity words that entry 2 really has.
  struct Case {
    int word, value;
    const char* message;
  } cases[] = {
      {51, 5000, "error: zelh_size_ok: aser size too large: text=5000 conn=6 data=10\n\n"},
      {53, 10000, "error: zelh_size_ok: aser size too large: text=14 conn=6 data=10000\n\n"},
      {52, -1, "error: zelh_size_ok: illegal aser size: text=14 conn=-1 data=10\n\n"},
      {52, 7, "error: zelh_size_ok: aser sections shorter than their sizes: text=14 conn=7 data=10\n\n"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps one bad size from carrying over into the next.
    auto mask = e.mask;
    mask[c.word] = c.value;
    std::string code = "BAD00001";
    testing::internal::CaptureStderr();
    EXPECT_EQ(zel_write_aser(h, code.data(), mask, e.tdir, e.text, e.conn, e.ddir, e.data), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(zel_has_refcode(h, "BAD00001"), 0);
    EXPECT_EQ(zel_count(h), 0);
  }
  std::string code = "GOOD0001";
  EXPECT_EQ(zel_write_aser(h, code.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data), 1);
  ASSERT_EQ(zel_close(h, 0), 1);
  // One mask of 432 bytes behind the first 20 bytes: the four refused appends left no mask in the
  // file, only the good one did.
  EXPECT_EQ(fs::file_size(base("p") + ".msk"), 20u + 432u);
}

TEST_F(Writer, ReadOnlyAndInconsistentPartsAreRefused) {
  ASSERT_EQ(test::write_gen_part(base("p"), 0, 2), 0);
  int h = zel_open_name(base("p"), ZEL_READ_ONLY);
  test::GenEntry e = test::gen_entry(0);
  std::string code = "NEW00001";
  testing::internal::CaptureStderr();
  // The entry itself is sound, so the refusal can only come from the part being open read-only.
  EXPECT_EQ(zel_write_aser(h, code.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data), 0);
  EXPECT_EQ(zel_putheader(h, 36, 5), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: zel_write_aser: file is readonly\n"
            "error: zelh_putheader: can't write to readonly file\n\n");
  zel_close(h, 0);
  // An empty .tcd beside masks is refused for update too, and left alone.
  fs::resize_file(base("p") + ".tcd", 0);
  // Taken before the refused open. Opening for update starts a new part where no files exist, so
  // it must not treat the empty .tcd as new and reset masks that are still there.
  const auto msk_size = fs::file_size(base("p") + ".msk");
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_open_name(base("p"), ZEL_READ_WRITE), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zelh_open: inconsistent files.\n");
  EXPECT_EQ(fs::file_size(base("p") + ".tcd"), 0u);
  EXPECT_EQ(fs::file_size(base("p") + ".msk"), msk_size);
}

TEST_F(Writer, HeaderWordsAndDiscard) {
  int h = zel_open_name(base("p"), ZEL_READ_WRITE);
  EXPECT_EQ(zel_get_min_header(h), 0);
  EXPECT_EQ(zel_put_min_header(h, 4711), 1);
  // 511 is the last valid header index; 512 and -1 just outside the range are refused below.
  EXPECT_EQ(zel_putheader(h, 511, -3), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_putheader(h, 512, 1), 0);
  EXPECT_EQ(zel_getheader(h, -1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: zelh_putheader: illegal header index\n\nerror: zelh_getheader: illegal index\n");
  ASSERT_EQ(test::write_gen_part(base("q"), 0, 1), 0);
  zel_close(h, 0);
  // Reopened so that the words are read from the files and not from the handle that set them.
  // Index 36 is the word that zel_put_min_header wrote.
  h = zel_open_name(base("p"), ZEL_READ_ONLY);
  EXPECT_EQ(zel_getheader(h, 36), 4711);
  EXPECT_EQ(zel_getheader(h, 511), -3);
  zel_close(h, 0);
  // A list's smallest header word above 0.
  std::ofstream(base("l.lst")) << base("p") << ".ind " << base("p") << ".msk " << base("p") << ".tcd "
                               << base("q") << ".ind " << base("q") << ".msk " << base("q") << ".tcd\n";
  const int l = zell_open_indirect(base("l.lst"), ZEL_READ_ONLY);
  // Part q never had its word set, so it holds 0 and is passed over; a plain minimum would give 0.
  EXPECT_EQ(zell_min_header(l), 4711);
  zell_close(l, 0);
  // Closing with discard removes a part opened for update; zel_remove the rest.
  h = zel_open_name(base("p"), ZEL_READ_WRITE);
  zel_close(h, 1);
  for (const char* ext : {".ind", ".msk", ".tcd", ".del"}) EXPECT_FALSE(fs::exists(base("p") + ext)) << ext;
  EXPECT_EQ(zel_remove(base("q")), 1);
  for (const char* ext : {".ind", ".msk", ".tcd"}) EXPECT_FALSE(fs::exists(base("q") + ext)) << ext;
  testing::internal::CaptureStderr();
  // The two calls report failure differently: zel_open returns -1, zel_remove 0.
  EXPECT_EQ(zel_open(std::string(1021, 'b'), ZEL_READ_ONLY, 0), -1);
  EXPECT_EQ(zel_remove(std::string(1021, 'b')), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: zel_open: filename too long\n\nerror: zel_remove: filename too long\n\n");
}

// Points a stream's descriptor at /dev/full, so that its next flush fails.
void fail_writes(std::FILE* f) {
  // ASSERT in a helper returns from the helper only, so the calling test goes on after a failure
  // here.
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  // The stream keeps its buffer and descriptor number, but its next write reaches a device that is
  // always full.
  ASSERT_GE(dup2(full, fileno(f)), 0);
  close(full);
}

TEST_F(Writer, FailedWriteOutIsReported) {
  int h = zel_open_name(base("p"), ZEL_READ_WRITE);
  test::GenEntry e = test::gen_entry(0);
  std::string code = "SYNC0001";
  // Still succeeds, because the streams are redirected only afterwards.
  ASSERT_EQ(zel_write_aser(h, code.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data), 1);
  fail_writes(zel_library.zel_handle_table[h]->index->ind.get());
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_write(h), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zeli_write: failed to write out index file.\n");
  fail_writes(zel_library.zel_handle_table[h]->heap->tcd.get());
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_close(h, 0), 0);
  // The index stream still points at the full device, so its messages may appear as well; hence a
  // search instead of an exact comparison.
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("(tcd) errno=28."), std::string::npos) << err;  // ENOSPC, not success
}

}  // namespace
}  // namespace dorva
