// Replacing files whole: permissions kept, symbolic links written through,
// a temporary of its own beside the file, and all or nothing under a
// failing write, sync or rename (injected in the unit layer).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/replace.hpp"
#include "frame/units.hpp"

namespace fs = std::filesystem;

namespace dorva {
namespace {

class Replace : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    unit_faults = UnitFaults{};
    dir = fs::temp_directory_path() / ("dorva_replace_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    unit_faults = UnitFaults{};
    unit_close_all();
    fs::remove_all(dir);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void put(const std::string& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static mode_t mode_of(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
  int entries() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) (void)e, ++n;
    return n;
  }
  // Writes LINES through a replacement of NAME on UNIT; true when complete.
  static bool write(int unit, const std::string& name, const std::vector<std::string>& lines, Replacement& r) {
    if (replace_begin(unit, name, r) != RPOK) return false;
    bool ok = true;
    for (const auto& l : lines) ok = ok && unit_write_record(unit, l) == 0;
    return replace_complete(r, ok);
  }
};

TEST_F(Replace, KeepsTheModeAndWritesThroughLinks) {
  // A private file stays private; a new file gets the usual mode.
  put(path("private"), "old\n");
  ::chmod(path("private").c_str(), 0600);
  Replacement r;
  ASSERT_TRUE(write(30, path("private"), {"new"}, r));
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_EQ(slurp(path("private")), "new\n");
  EXPECT_EQ(mode_of(path("private")), 0600u);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_TRUE(write(30, path("fresh"), {"x"}, r));
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_EQ(mode_of(path("fresh")), 0666u & ~mask);

  // Through a chain of two links (one relative, one absolute) the file at
  // the end is rewritten in its own directory and the links stay links;
  // a dangling link gets its file made.
  fs::create_directories(dir / "real");
  put(path("real/data"), "old\n");
  ::chmod(path("real/data").c_str(), 0640);
  fs::create_symlink("real/data", dir / "hop");
  fs::create_symlink(dir / "hop", dir / "job.tab");
  ASSERT_TRUE(write(30, path("job.tab"), {"through"}, r));
  EXPECT_EQ(r.path, path("real/data"));
  EXPECT_EQ(fs::path(r.temp).parent_path(), dir / "real");
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_TRUE(fs::is_symlink(dir / "job.tab"));
  EXPECT_TRUE(fs::is_symlink(dir / "hop"));
  EXPECT_EQ(slurp(path("real/data")), "through\n");
  EXPECT_EQ(mode_of(path("real/data")), 0640u);
  fs::create_symlink("missing", dir / "dangling");
  ASSERT_TRUE(write(30, path("dangling"), {"made"}, r));
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_EQ(slurp(path("missing")), "made\n");
}

TEST_F(Replace, TemporaryHasANameOfItsOwnAndNonFilesAreRefused) {
  put(path("a.tab.tmp"), "user's own\n");
  Replacement r;
  ASSERT_TRUE(write(30, path("a.tab"), {"saved"}, r));
  EXPECT_NE(r.temp, path("a.tab.tmp"));
  EXPECT_EQ(fs::path(r.temp).parent_path(), dir);
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_EQ(slurp(path("a.tab.tmp")), "user's own\n");
  EXPECT_EQ(entries(), 2);

  fs::create_directories(dir / "d.tab");
  EXPECT_EQ(replace_begin(30, path("d.tab"), r), RPNOTF);
  ASSERT_EQ(::mkfifo(path("f.tab").c_str(), 0600), 0);
  EXPECT_EQ(replace_begin(30, path("f.tab"), r), RPNOTF);
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  EXPECT_EQ(replace_begin(30, path("loop1"), r), RPNOTF);
  EXPECT_EQ(replace_begin(30, path("nowhere/x"), r), RPOPEN);
  EXPECT_FALSE(unit_is_open(30));
}

// Two files saved together: a failure at any write, sync or rename leaves
// both old files as they were and no temporary behind.
TEST_F(Replace, TwoFilesAreReplacedAllOrNothing) {
  struct Case {
    const char* what;
    int UnitFaults::*fault;
    int nth;
  };
  const Case cases[] = {
      {"first file's 2nd write", &UnitFaults::fail_write, 2},
      {"second file's 1st write", &UnitFaults::fail_write, 4},
      {"first sync", &UnitFaults::fail_sync, 1},
      {"second sync", &UnitFaults::fail_sync, 2},
      {"first rename", &UnitFaults::fail_rename, 1},
      {"second rename", &UnitFaults::fail_rename, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(path("j.tab"), "old tab\n");
    put(path("j.fgd"), "old fgd\n");
    unit_faults = UnitFaults{};
    unit_faults.*c.fault = c.nth;
    Replacement tab, fgd;
    const bool a = write(30, path("j.tab"), {"new", "tab", "text"}, tab);
    const bool b = a && write(31, path("j.fgd"), {"new fgd"}, fgd);
    bool done = false;
    if (a && b) done = replace_commit({&tab, &fgd});
    else {
      replace_abandon(tab);
      replace_abandon(fgd);
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(slurp(path("j.tab")), "old tab\n");
    EXPECT_EQ(slurp(path("j.fgd")), "old fgd\n");
    EXPECT_EQ(entries(), 2);
    EXPECT_FALSE(unit_is_open(30));
    EXPECT_FALSE(unit_is_open(31));
  }
  // A second file that did not exist before is removed again when the
  // pair fails at its rename.
  fs::remove(dir / "j.fgd");
  unit_faults = UnitFaults{};
  Replacement fgd, tab;
  ASSERT_TRUE(write(31, path("j.fgd"), {"new fgd"}, fgd));
  ASSERT_TRUE(write(30, path("j.tab"), {"new tab"}, tab));
  unit_faults.fail_rename = 2;  // j.fgd is put in place, j.tab is not
  EXPECT_FALSE(replace_commit({&fgd, &tab}));
  EXPECT_FALSE(fs::exists(dir / "j.fgd"));
  EXPECT_EQ(slurp(path("j.tab")), "old tab\n");
  EXPECT_EQ(entries(), 1);
  // Without faults both are replaced.
  unit_faults = UnitFaults{};
  ASSERT_TRUE(write(30, path("j.tab"), {"new tab"}, tab));
  ASSERT_TRUE(write(31, path("j.fgd"), {"new fgd"}, fgd));
  EXPECT_TRUE(replace_commit({&tab, &fgd}));
  EXPECT_EQ(slurp(path("j.tab")), "new tab\n");
  EXPECT_EQ(slurp(path("j.fgd")), "new fgd\n");
  EXPECT_EQ(entries(), 2);
}

}  // namespace
}  // namespace dorva
