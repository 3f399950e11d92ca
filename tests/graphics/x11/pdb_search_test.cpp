// PDB file search: template escapes, list splitting, the first readable
// file, and the decompressing opener.
#include "graphics/x11/pdb_search.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace dorva;

namespace {

// One row of the expansion table. The home directory is not a column, because the test passes
// /data for every row.
struct ExpandCase {
  const char* templ;
  const char* code;
  const char* expected;
};

// Row one traced: %h gives /data, %s the second and third characters of the code (1abc gives ab),
// %n the whole code and %e the extension ent. Capital letters give the same text in upper case,
// except that %H leaves the home directory as it is. The lower-case v, a, b and c give the four
// characters one by one. A code starting with 0 turns ent into noc.
const ExpandCase kExpandCases[] = {
    {"%h/distr1/%s/pdb%n.%e.gz", "1abc", "/data/distr1/ab/pdb1abc.ent.gz"},
    {"%H/%S/%N.%E", "1abc", "/data/AB/1ABC.ENT"},
    {"%v%a%b%c-%V%A%B%C", "1abc", "1abc-1ABC"},
    {"%e", "0xyz", "noc"},
    {"%E", "0xyz", "NOC"},
    {"plain/file.pdb", "1abc", "plain/file.pdb"},
    {"100%%", "1abc", "100%"},
    {"a%xb", "1abc", "ab"},        // unknown escape vanishes with its percent sign
    {"end%", "1abc", "end"},       // a lone percent sign at the end vanishes
};

// Points ZELPDBHOME at a directory of its own, so the search sees just the files a test has
// created with touch. A test that wants another list sets ZELPDBFILESEARCHPATH before its first
// search.
class PdbSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dorva_pdb_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    pdb_reset();
    ::unsetenv("ZELPDBFILESEARCHPATH");
    ::setenv("ZELPDBHOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ::unsetenv("ZELPDBHOME");
    ::unsetenv("ZELPDBFILESEARCHPATH");
    pdb_reset();
  }
  // Creates the parent directories too, since the distribution layout is nested. The content is
  // plain text even under a .gz name, which is enough for tests that look for a file without
  // opening it.
  void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before a search begins.
    std::ofstream(p) << "ATOM\n";
  }
  fs::path dir_;
};

}  // namespace

TEST(PdbExpand, Escapes) {
  for (const auto& c : kExpandCases) {
    std::string out;
    ASSERT_TRUE(pdb_expand(c.templ, c.code, "/data", out)) << c.templ;
    EXPECT_EQ(out, c.expected) << c.templ;
  }
}

TEST(PdbExpand, RefusesAPathLongerThanItsText) {
  std::string out;
  // Expands to 302 characters: 300 of home, a slash and the x. The refusal is reported through the
  // return value.
  std::string home(300, 'h');
  EXPECT_FALSE(pdb_expand("%h/x", "1abc", home, out));
}

TEST_F(PdbSearchTest, DefaultListFindsTheFirstReadableDistribution) {
  // Directories distr1 and distr2 hold no such file, so the search must go past missing entries
  // and then stop at distr3 although distr4 would match as well.
  touch(dir_ / "distr3/ab/pdb1abc.ent.gz");
  touch(dir_ / "distr4/ab/pdb1abc.ent.gz");
  std::string path;
  ASSERT_EQ(pdb_find_file("1abc", path), 1);
  EXPECT_EQ(path, (dir_ / "distr3/ab/pdb1abc.ent.gz").string());
}

TEST_F(PdbSearchTest, CodeStartingWithZeroUsesTheOtherExtension) {
  touch(dir_ / "distr1/xy/pdb0xyz.noc.gz");
  std::string path;
  ASSERT_EQ(pdb_find_file("0xyz", path), 1);
  EXPECT_EQ(path, (dir_ / "distr1/xy/pdb0xyz.noc.gz").string());
}

TEST_F(PdbSearchTest, NothingFoundLeavesThePathAlone) {
  std::string path = "unchanged";
  EXPECT_EQ(pdb_find_file("9zzz", path), 0);
  EXPECT_EQ(path, "unchanged");
}

TEST_F(PdbSearchTest, EmptySearchPathFindsNothing) {
  // The file lies where the default list would find it, so a result of 0 shows that the variable,
  // once set, replaces that list.
  touch(dir_ / "distr1/ab/pdb1abc.ent.gz");
  ::setenv("ZELPDBFILESEARCHPATH", "", 1);
  std::string path;
  EXPECT_EQ(pdb_find_file("1abc", path), 0);
}

TEST_F(PdbSearchTest, AnEmptyTemplateEndsTheList) {
  touch(dir_ / "second.pdb");
  // Neither path contains an escape, so the code has no influence here. The first file is absent
  // and the second exists, which leaves the double colon as the reason why the search stops early.
  std::string list = (dir_ / "first.pdb").string() + "::" + (dir_ / "second.pdb").string();
  ::setenv("ZELPDBFILESEARCHPATH", list.c_str(), 1);
  std::string path;
  EXPECT_EQ(pdb_find_file("1abc", path), 0);

  // The list changes within one test, so the search is reset before the new value is set. With a
  // single colon the absent first file is skipped and the second one found.
  pdb_reset();
  list = (dir_ / "first.pdb").string() + ":" + (dir_ / "second.pdb").string();
  ::setenv("ZELPDBFILESEARCHPATH", list.c_str(), 1);
  ASSERT_EQ(pdb_find_file("1abc", path), 1);
  EXPECT_EQ(path, (dir_ / "second.pdb").string());
}

TEST_F(PdbSearchTest, UnreadableFileIsPassedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  touch(dir_ / "distr1/ab/pdb1abc.ent.gz");
  ::chmod((dir_ / "distr1/ab/pdb1abc.ent.gz").c_str(), 0);
  std::string path;
  EXPECT_EQ(pdb_find_file("1abc", path), 0);
}

TEST_F(PdbSearchTest, OpenerDecompressesGzipAndPassesPlainFiles) {
  fs::path plain = dir_ / "plain.pdb";
  std::ofstream(plain) << "HEADER    PLAIN\n";
  fs::path packed = dir_ / "packed.pdb";
  std::ofstream(packed) << "HEADER    PACKED\n";
  // On success gzip replaces packed.pdb with packed.pdb.gz, hence the suffix added to the name
  // further down. The -f option overwrites a leftover instead of asking.
  std::string cmd = "gzip -f " + packed.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  char line[64] = {};
  {
    PdbStream s = pdb_open_file(plain.string(), true);
    ASSERT_TRUE(s);
    ASSERT_NE(std::fgets(line, sizeof line, s.get()), nullptr);
    EXPECT_STREQ(line, "HEADER    PLAIN\n");
  }
  {
    PdbStream s = pdb_open_file(packed.string() + ".gz", true);
    ASSERT_TRUE(s);
    ASSERT_NE(std::fgets(line, sizeof line, s.get()), nullptr);
    EXPECT_STREQ(line, "HEADER    PACKED\n");
  }
  {
    // Without the flag a compressed file is handed over as it is.
    PdbStream s = pdb_open_file(packed.string() + ".gz", false);
    ASSERT_TRUE(s);
    // 0x1F is the first byte of a gzip header, so reading it back proves that nothing was
    // decompressed.
    EXPECT_EQ(std::fgetc(s.get()), 0x1F);
  }
}

TEST_F(PdbSearchTest, OpenerRefusesAnUnknownCompression) {
  fs::path odd = dir_ / "odd.pdb";
  // The first byte matches gzip but the second does not (gzip has 0x8B there). The name has no
  // compression suffix, so the refusal can come only from the content. The escape \x42 ends at the
  // r, which is not a hex digit.
  std::ofstream(odd) << "\x1f\x42rest";
  testing::internal::CaptureStderr();
  PdbStream s = pdb_open_file(odd.string(), true);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(s);
  EXPECT_EQ(err, "Unrecognised compression format for " + odd.string() + "\n");
}
