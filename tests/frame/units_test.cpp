// The unit layer: open statuses, sequential formatted and unformatted
// records, direct access, positioning, and the errors callers rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "frame/format.hpp"
#include "frame/units.hpp"

namespace fs = std::filesystem;

namespace dorva {
namespace {

class UnitLayer : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dorva_units_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    unit_close_all();
    fs::remove_all(dir);
  }
  std::string path(const char* name) const { return (dir / name).string(); }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static OpenSpec spec(const std::string& file, const char* status, Access a = Access::sequential,
                       Form f = Form::formatted, int recl = 0) {
    OpenSpec s;
    s.file = file;
    s.status = status;
    s.access = a;
    s.form = f;
    s.recl = recl;
    return s;
  }
};

TEST_F(UnitLayer, OpenStatuses) {
  std::string p = path("a.txt");
  EXPECT_EQ(unit_open(20, spec(p, "OLD")), IOERR_OPEN);  // missing
  EXPECT_FALSE(file_exists(p));
  EXPECT_EQ(unit_open(20, spec(p, "NEW")), 0);
  EXPECT_EQ(unit_write_record(20, "first"), 0);
  EXPECT_EQ(unit_close(20), 0);
  EXPECT_EQ(unit_open(20, spec(p, "NEW")), IOERR_OPEN);  // exists now
  // UNKNOWN opens an existing file without truncating it.
  EXPECT_EQ(unit_open(20, spec(p, "UNKNOWN")), 0);
  std::string rec;
  EXPECT_EQ(unit_read_record(20, rec), 0);
  EXPECT_EQ(rec, "first");
  unit_close(20);
  EXPECT_EQ(slurp(p), "first\n");
  // REPLACE truncates; UNKNOWN creates a missing file empty.
  EXPECT_EQ(unit_open(20, spec(p, "REPLACE")), 0);
  unit_close(20);
  EXPECT_EQ(slurp(p), "");
  std::string q = path("new.txt");
  EXPECT_EQ(unit_open(21, spec(q, "unknown")), 0);
  EXPECT_TRUE(unit_is_open(21));
  EXPECT_EQ(unit_file_name(21), q);
  unit_close(21, true);  // close with delete
  EXPECT_FALSE(file_exists(q));
  EXPECT_EQ(unit_open(100, spec(q, "NEW")), IOERR_BAD_UNIT);
  EXPECT_EQ(unit_open(22, spec(q, "SOMETIMES")), IOERR_OPEN);
}

TEST_F(UnitLayer, ScratchLeavesNothingBehind) {
  fs::current_path(dir);
  ASSERT_EQ(unit_open(30, spec("", "SCRATCH")), 0);
  ASSERT_EQ(unit_open(31, spec("", "SCRATCH", Access::direct, Form::unformatted, 4)), 0);
  EXPECT_EQ(unit_write_record(30, "x"), 0);
  int v = 7;
  EXPECT_EQ(unit_write_direct(31, 3, &v, 4), 0);
  EXPECT_EQ(unit_rewind(30), 0);
  std::string rec;
  EXPECT_EQ(unit_read_record(30, rec), 0);
  EXPECT_EQ(rec, "x");
  EXPECT_EQ(unit_file_name(30), "");  // anonymous
  EXPECT_TRUE(fs::is_empty(dir));
  unit_close(30);
  unit_close(31);
  EXPECT_TRUE(fs::is_empty(dir));
  fs::current_path(fs::temp_directory_path());
}

TEST_F(UnitLayer, NotOpenIsAnErrorAndCreatesNoFile) {
  fs::current_path(dir);
  std::string rec;
  EXPECT_EQ(unit_write_record(40, "x"), IOERR_NOT_OPEN);
  EXPECT_EQ(unit_read_record(40, rec), IOERR_NOT_OPEN);
  int v = 0;
  EXPECT_EQ(unit_write_direct(40, 1, &v, 4), IOERR_NOT_OPEN);
  EXPECT_EQ(unit_rewind(40), IOERR_NOT_OPEN);
  EXPECT_EQ(fmt_write_unit(40, "(I3)", {1}), IOERR_NOT_OPEN);
  EXPECT_FALSE(file_exists("fort.40"));
  EXPECT_TRUE(fs::is_empty(dir));
  // Without a name the run time's default name is used.
  EXPECT_EQ(unit_open(40, spec("", "UNKNOWN")), 0);
  EXPECT_EQ(unit_file_name(40), "fort.40");
  unit_close(40, true);
  fs::current_path(fs::temp_directory_path());
}

TEST_F(UnitLayer, SequentialFormattedPositioning) {
  std::string p = path("seq.txt");
  ASSERT_EQ(unit_open(12, spec(p, "NEW")), 0);
  for (const char* r : {"one", "two", "three"}) ASSERT_EQ(unit_write_record(12, r), 0);
  ASSERT_EQ(unit_rewind(12), 0);
  std::string rec;
  ASSERT_EQ(unit_read_record(12, rec), 0);
  ASSERT_EQ(unit_read_record(12, rec), 0);
  EXPECT_EQ(rec, "two");
  ASSERT_EQ(unit_backspace(12), 0);
  ASSERT_EQ(unit_read_record(12, rec), 0);
  EXPECT_EQ(rec, "two");
  ASSERT_EQ(unit_read_record(12, rec), 0);
  EXPECT_EQ(unit_read_record(12, rec), IOEND);
  EXPECT_EQ(unit_read_record(12, rec), IOEND);
  // A write after reading makes the new record the last one.
  ASSERT_EQ(unit_rewind(12), 0);
  ASSERT_EQ(unit_read_record(12, rec), 0);
  ASSERT_EQ(unit_write_record(12, "TWO"), 0);
  unit_close(12);
  EXPECT_EQ(slurp(p), "one\nTWO\n");
  // End-file after the first record drops the rest.
  ASSERT_EQ(unit_open(12, spec(p, "OLD")), 0);
  ASSERT_EQ(unit_read_record(12, rec), 0);
  ASSERT_EQ(unit_endfile(12), 0);
  unit_close(12);
  EXPECT_EQ(slurp(p), "one\n");
  // A '$' write leaves the record open for the next one.
  ASSERT_EQ(unit_open(12, spec(p, "REPLACE")), 0);
  ASSERT_EQ(fmt_write_unit(12, "('name? ',$)", {}), 0);
  ASSERT_EQ(unit_write_record(12, "x"), 0);
  unit_close(12);
  EXPECT_EQ(slurp(p), "name? x\n");
}

TEST_F(UnitLayer, RecordsOfAFileWrittenElsewhere) {
  std::string p = path("ext.txt");
  std::ofstream(p, std::ios::binary) << "dos\r\n\nlast without newline";
  ASSERT_EQ(unit_open(15, spec(p, "OLD")), 0);
  std::string rec;
  ASSERT_EQ(unit_read_record(15, rec), 0);
  EXPECT_EQ(rec, "dos");
  ASSERT_EQ(unit_read_record(15, rec), 0);
  EXPECT_EQ(rec, "");  // an empty record is not the end of the file
  ASSERT_EQ(unit_read_record(15, rec), 0);
  EXPECT_EQ(rec, "last without newline");
  EXPECT_EQ(unit_read_record(15, rec), IOEND);
  // The first backspace steps back over the end of the file only; the
  // second one reaches the last record.
  ASSERT_EQ(unit_backspace(15), 0);
  EXPECT_EQ(unit_read_record(15, rec), IOEND);
  ASSERT_EQ(unit_backspace(15), 0);
  ASSERT_EQ(unit_backspace(15), 0);
  ASSERT_EQ(unit_read_record(15, rec), 0);
  EXPECT_EQ(rec, "last without newline");
}

// Reading to the end, stepping back over it and writing appends a record
// (the reference run time does the same); the last record stays.
TEST_F(UnitLayer, WriteAfterEndOfFileAndBackspaceAppends) {
  std::string p = path("log.txt");
  std::ofstream(p, std::ios::binary) << "one\ntwo\n";
  ASSERT_EQ(unit_open(16, spec(p, "OLD")), 0);
  std::string rec;
  while (unit_read_record(16, rec) == 0) {
  }
  ASSERT_EQ(unit_backspace(16), 0);
  ASSERT_EQ(unit_write_record(16, "three"), 0);
  // A backspace after that write steps over the new record, not over the end.
  ASSERT_EQ(unit_backspace(16), 0);
  ASSERT_EQ(unit_read_record(16, rec), 0);
  EXPECT_EQ(rec, "three");
  unit_close(16);
  EXPECT_EQ(slurp(p), "one\ntwo\nthree\n");
  // End-file leaves the unit past its last record in the same way.
  ASSERT_EQ(unit_open(16, spec(p, "OLD")), 0);
  ASSERT_EQ(unit_read_record(16, rec), 0);
  ASSERT_EQ(unit_endfile(16), 0);
  ASSERT_EQ(unit_backspace(16), 0);
  ASSERT_EQ(unit_write_record(16, "ONE+"), 0);
  unit_close(16);
  EXPECT_EQ(slurp(p), "one\nONE+\n");
}

TEST_F(UnitLayer, UnformattedRecordMarkers) {
  std::string p = path("u.bin");
  ASSERT_EQ(unit_open(14, spec(p, "NEW", Access::sequential, Form::unformatted)), 0);
  std::int32_t a[3] = {1, 2, 3};
  float f = 2.5f;
  ASSERT_EQ(unit_write_unformatted(14, a, sizeof a), 0);
  ASSERT_EQ(unit_write_unformatted(14, &f, sizeof f), 0);
  EXPECT_EQ(unit_write_record(14, "x"), IOERR_MODE);
  ASSERT_EQ(unit_rewind(14), 0);
  std::int32_t first = 0;
  std::size_t got = 0;
  ASSERT_EQ(unit_read_unformatted(14, &first, sizeof first, &got), 0);  // the rest is skipped
  EXPECT_EQ(first, 1);
  float g = 0;
  ASSERT_EQ(unit_read_unformatted(14, &g, sizeof g), 0);
  EXPECT_EQ(g, 2.5f);
  EXPECT_EQ(unit_read_unformatted(14, &g, sizeof g), IOEND);
  ASSERT_EQ(unit_backspace(14), 0);  // over the end of the file
  EXPECT_EQ(unit_read_unformatted(14, &g, sizeof g), IOEND);
  ASSERT_EQ(unit_backspace(14), 0);
  ASSERT_EQ(unit_backspace(14), 0);  // over the last record
  double too_big = 0;
  EXPECT_EQ(unit_read_unformatted(14, &too_big, sizeof too_big), IOERR_READ);  // record shorter than the list
  unit_close(14);
  std::string bytes = slurp(p);
  ASSERT_EQ(bytes.size(), 4u + 12u + 4u + 4u + 4u + 4u);
  std::uint32_t m1, m2;
  std::memcpy(&m1, bytes.data(), 4);
  std::memcpy(&m2, bytes.data() + 16, 4);
  EXPECT_EQ(m1, 12u);
  EXPECT_EQ(m2, 12u);
}

TEST_F(UnitLayer, DirectAccessRecords) {
  std::string p = path("d.bin");
  ASSERT_EQ(unit_open(50, spec(p, "NEW", Access::direct, Form::unformatted, 8)), 0);
  EXPECT_EQ(unit_open(51, spec(p, "NEW", Access::direct, Form::unformatted, 0)), IOERR_OPEN);  // no length
  char rec[8];
  EXPECT_EQ(unit_read_direct(50, 1, rec, 8), IOERR_READ);  // never written
  ASSERT_EQ(unit_write_direct(50, 3, "ABCDEFGH", 8), 0);
  ASSERT_EQ(unit_write_direct(50, 1, "abcd", 4), 0);  // the rest of the record is zero
  EXPECT_EQ(unit_read_direct(50, 2, rec, 8), IOERR_READ);  // a hole
  EXPECT_EQ(unit_write_direct(50, 1, "123456789", 9), IOERR_MODE);  // longer than the record
  EXPECT_EQ(unit_write_direct(50, 0, "x", 1), IOERR_MODE);
  ASSERT_EQ(unit_write_direct(50, 3, "abcdefgh", 8), 0);  // rewrite in place
  EXPECT_EQ(unit_write_record(50, "x"), IOERR_MODE);
  ASSERT_EQ(unit_flush(50), 0);
  EXPECT_EQ(slurp(p), std::string("abcd\0\0\0\0", 8) + std::string(8, '\0') + "abcdefgh");
  unit_close(50);
  // Reopened, the records present in the file read back.
  ASSERT_EQ(unit_open(50, spec(p, "OLD", Access::direct, Form::unformatted, 8)), 0);
  ASSERT_EQ(unit_read_direct(50, 3, rec, 8), 0);
  EXPECT_EQ(std::string(rec, 8), "abcdefgh");
  EXPECT_EQ(unit_read_direct(50, 4, rec, 8), IOERR_READ);
  unit_close(50, true);
  EXPECT_FALSE(file_exists(p));
}

// A direct-access file goes back to the disk whole: through a symbolic
// link the file it names is rewritten (the link stays), and a write-back
// that fails leaves the records the file held, with no temporary beside it.
TEST_F(UnitLayer, DirectAccessFileIsWrittenBackWhole) {
  fs::create_symlink("cols.bin", dir / "cols.lnk");
  const std::string link = path("cols.lnk");
  ASSERT_EQ(unit_open(50, spec(link, "UNKNOWN", Access::direct, Form::unformatted, 4)), 0);
  ASSERT_EQ(unit_write_direct(50, 1, "AAAA", 4), 0);
  ASSERT_EQ(unit_close(50), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "cols.lnk"));
  EXPECT_EQ(slurp(path("cols.bin")), "AAAA");
  ASSERT_EQ(unit_open(50, spec(link, "OLD", Access::direct, Form::unformatted, 4)), 0);
  ASSERT_EQ(unit_write_direct(50, 2, "BBBB", 4), 0);
  unit_faults.fail_sync = 1;
  EXPECT_EQ(unit_close(50), IOERR_WRITE);
  unit_faults = UnitFaults{};
  EXPECT_EQ(slurp(path("cols.bin")), "AAAA");
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) (void)e, ++n;
  EXPECT_EQ(n, 2);
}

// Runs of records: what the single reads give, packed, for whole records
// and for a first part of each; a run that meets a record never written
// (a hole, or past the end) is an error, also after the records before it
// were all written in order.
TEST_F(UnitLayer, DirectAccessRunsOfRecords) {
  ASSERT_EQ(unit_open(50, spec(path("r.bin"), "NEW", Access::direct, Form::unformatted, 8)), 0);
  for (int r = 1; r <= 5; ++r) ASSERT_EQ(unit_write_direct(50, r, std::string(8, char('a' + r)).data(), 8), 0);
  ASSERT_EQ(unit_write_direct(50, 7, "gggggggg", 8), 0);  // record 6 is a hole
  char got[64] = {};
  ASSERT_EQ(unit_read_direct_run(50, 2, 3, got, 8), 0);
  EXPECT_EQ(std::string(got, 24), "ccccccccddddddddeeeeeeee");
  ASSERT_EQ(unit_read_direct_run(50, 4, 2, got, 3), 0);
  EXPECT_EQ(std::string(got, 6), "eeefff");
  EXPECT_EQ(unit_read_direct_run(50, 5, 2, got, 8), IOERR_READ);
  EXPECT_EQ(unit_read_direct_run(50, 7, 2, got, 8), IOERR_READ);
  EXPECT_EQ(unit_read_direct_run(50, 0, 1, got, 8), IOERR_MODE);
  EXPECT_EQ(unit_read_direct_run(50, 1, 1, got, 9), IOERR_MODE);
  EXPECT_EQ(unit_read_direct_run(50, 1, 0, got, 8), 0);
  ASSERT_EQ(unit_write_direct(50, 6, "ffffffff", 8), 0);  // the hole filled: all of 1..7 reads
  ASSERT_EQ(unit_read_direct_run(50, 5, 3, got, 8), 0);
  EXPECT_EQ(std::string(got, 24), "ffffffffffffffffgggggggg");
  EXPECT_EQ(unit_read_direct_run(51, 1, 1, got, 8), IOERR_NOT_OPEN);
}

// A block of lines is the same as one record write per line, an injected
// write fault included: it fails the record it falls on, after the records
// before it.
TEST_F(UnitLayer, BlocksOfLines) {
  ASSERT_EQ(unit_open(50, spec(path("lines.txt"), "NEW")), 0);
  ASSERT_EQ(unit_write_record(50, "first"), 0);
  ASSERT_EQ(unit_write_lines(50, "a\nbb\nccc\n", 3), 0);
  unit_faults.fail_write = 2;
  EXPECT_EQ(unit_write_lines(50, "d\ne\nf\n", 3), IOERR_WRITE);
  EXPECT_EQ(unit_faults.fail_write, 0);
  unit_faults.fail_write = 1;
  EXPECT_EQ(unit_write_lines(50, "g\n", 1), IOERR_WRITE);
  ASSERT_EQ(unit_write_lines(50, "", 0), 0);
  unit_close(50);
  EXPECT_EQ(slurp(path("lines.txt")), "first\na\nbb\nccc\nd\n");
  EXPECT_EQ(unit_write_lines(50, "x\n", 1), IOERR_NOT_OPEN);
}

// A device has no records to address: a direct-access open on one is
// refused instead of reading it without end. A sequential unit on a full
// device reports the failed write when it is closed, so savers can tell.
TEST_F(UnitLayer, DevicesAndFailedWrites) {
  EXPECT_EQ(unit_open(52, spec("/dev/zero", "OLD", Access::direct, Form::unformatted, 4)), IOERR_OPEN);
  EXPECT_FALSE(unit_is_open(52));
  if (!file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_EQ(unit_open(53, spec("/dev/full", "UNKNOWN")), 0);
  for (int k = 0; k < 3; ++k) unit_write_record(53, "lost");
  EXPECT_EQ(unit_close(53), IOERR_WRITE);
}

// Files opened only for reading: records through the unit's own buffer
// (across its refills, with positioning between reads), nothing written,
// and whatever is not a regular file refused at once.
TEST_F(UnitLayer, ReadOnlyUnits) {
  std::string p = path("ro.txt");
  const std::string big(70000, 'b');  // longer than one buffer fill
  {
    std::ofstream out(p, std::ios::binary);
    out << "first\r\n" << big << "\n\nlast";
  }
  OpenSpec s = spec(p, "OLD");
  s.read_only = true;
  s.max_record = 80000;
  ASSERT_EQ(unit_open(40, s), 0);
  std::string rec;
  EXPECT_EQ(unit_read_record(40, rec), 0);
  EXPECT_EQ(rec, "first");
  EXPECT_EQ(unit_read_record(40, rec), 0);
  EXPECT_EQ(rec, big);
  EXPECT_EQ(unit_backspace(40), 0);  // back over the long record
  EXPECT_EQ(unit_read_record(40, rec), 0);
  EXPECT_EQ(rec.size(), big.size());
  EXPECT_EQ(unit_read_record(40, rec), 0);
  EXPECT_EQ(rec, "");
  EXPECT_EQ(unit_read_record(40, rec), 0);
  EXPECT_EQ(rec, "last");  // the last record has no line end
  EXPECT_EQ(unit_read_record(40, rec), IOEND);
  EXPECT_EQ(unit_write_record(40, "no"), IOERR_WRITE);
  EXPECT_EQ(unit_rewind(40), 0);
  EXPECT_EQ(unit_read_record(40, rec), 0);
  EXPECT_EQ(rec, "first");
  // Views give the same records, across the buffer's refills too.
  EXPECT_EQ(unit_rewind(40), 0);
  std::string_view view;
  const std::vector<std::string> want = {"first", big, "", "last"};
  for (const std::string& w : want) {
    ASSERT_EQ(unit_read_view(40, view), 0);
    EXPECT_EQ(view, w);
  }
  EXPECT_EQ(unit_read_view(40, view), IOEND);
  unit_close(40);
  EXPECT_EQ(slurp(p).size(), 7u + big.size() + 2u + 4u);

  // A record longer than the unit allows is a read error.
  s.max_record = 1000;
  ASSERT_EQ(unit_open(40, s), 0);
  EXPECT_EQ(unit_read_record(40, rec), 0);
  EXPECT_EQ(unit_read_record(40, rec), IOERR_READ);
  unit_close(40);
  ASSERT_EQ(unit_open(40, s), 0);
  EXPECT_EQ(unit_read_view(40, view), 0);
  EXPECT_EQ(unit_read_view(40, view), IOERR_READ);
  unit_close(40);

  // Not a regular file: refused without waiting for a writer.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_directories(path("dir"));
  for (std::string odd : {path("fifo"), path("dir"), std::string("/dev/zero")}) {
    SCOPED_TRACE(odd);
    s.file = odd;
    EXPECT_EQ(unit_open(41, s), IOERR_OPEN);
    EXPECT_EQ(unit_open_fault(), OpenFault::not_file);
    EXPECT_EQ(unit_open_message(41, odd), "open: cannot open file " + odd + " on unit 41: is not a file");
    EXPECT_FALSE(unit_is_open(41));
  }
  s.file = path("missing");
  EXPECT_EQ(unit_open(41, s), IOERR_OPEN);
  EXPECT_EQ(unit_open_fault(), OpenFault::missing);
  EXPECT_FALSE(file_exists(path("missing")));
}

TEST_F(UnitLayer, PreconnectedUnits) {
  EXPECT_TRUE(unit_is_open(0));
  EXPECT_TRUE(unit_is_open(5));
  EXPECT_TRUE(unit_is_open(6));
  EXPECT_FALSE(unit_is_open(7));
  unit_close_all();  // leaves the standard units connected
  EXPECT_TRUE(unit_is_open(6));
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(list_write_unit(6, {std::string_view("hello"), 3}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " hello 3\n");
  std::string rec;
  EXPECT_EQ(unit_read_record(6, rec), IOERR_READ);
}

TEST_F(UnitLayer, StopWritesItsTextAndClosesUnits) {
  std::string p = path("stop.bin");
  EXPECT_EXIT(
      {
        OpenSpec s = spec(p, "NEW", Access::direct, Form::unformatted, 4);
        unit_open(60, s);
        int v = 42;
        unit_write_direct(60, 1, &v, 4);
        run_stop("EXIT requested");
      },
      ::testing::ExitedWithCode(0), "^STOP EXIT requested statement executed\n$");
  EXPECT_EQ(slurp(p).size(), 4u);  // the buffered record reached the file
  EXPECT_EXIT(run_stop(), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace dorva
