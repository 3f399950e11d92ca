// The coordinate export on the demo database: MOL2 files read back by Open
// Babel in every typing mode, FDAT records field by field, the file written
// whole or not at all, and refcodes the database does not hold.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "db/coords_export.hpp"
#include "db/db.hpp"
#include "db/entry.hpp"
#include "db/export_file.hpp"
#include "db/fdat.hpp"
#include "db/mol2.hpp"
#include "db/reading.hpp"
#include "db/space_groups.hpp"
#include "frame/files.hpp"
#include "frame/options.hpp"
#include "frame/text.hpp"
#include "tests/db/entry/database_fixture.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;
using test_support::read_lines;

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

void set_bit(int n, bool on) {
  int32_t& w = entry.ENTMSK[static_cast<std::size_t>(SCBWRD - 1 + (n - 1) / 31)];
  if (on) w |= 1 << ((n - 1) % 31);
  else w &= ~(1 << ((n - 1) % 31));
}

class CoordsExport : public ::testing::Test {
 protected:
  void SetUp() override {
    list = std::string(DORVA_BINARY_DIR) + "/demo/demo.lst";
    if (!fs::exists(list)) GTEST_SKIP() << "the demo database is not built";
    dir = test::reading_scratch("coords_export");
    test::fresh_reader(list);
    export_units = {};
    LIBUNT[6] = 0;
    ::testing::internal::CaptureStderr();
    int op = U200_OPEN;
    U200(op);
    ::testing::internal::GetCapturedStderr();
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  void current(const std::string& ref) {
    int status = -1;
    GETENT(ref, entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT, entry.ENTTXT, status);
    ASSERT_EQ(status, 0) << ref;
    entry.ENTMSK[11] = 1;  // COOR: the demo database leaves the coordinates flag at 0
  }
  // The current entry written by WRITER into NAME under DIR.
  std::string write_current(const std::string& name, bool mol2) {
    std::string file = (dir / name).string();
    int skipped = 0;
    EXPECT_TRUE(export_coordinates(file, mol2 ? CoordFormat::mol2 : CoordFormat::fdat, {}, true, skipped));
    return file;
  }
  std::string list;
  fs::path dir;
};

// Element counts of the atoms Open Babel read, from its XYZ output.
std::map<std::string, int> babel_elements(const std::string& file, std::vector<std::array<double, 3>>& xyz) {
  std::map<std::string, int> count;
  std::istringstream in(run("obabel -imol2 " + file + " -oxyz 2>/dev/null"));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string el;
    std::array<double, 3> p{};
    if (l >> el >> p[0] >> p[1] >> p[2]) {
      ++count[el];
      xyz.push_back(p);
    }
  }
  return count;
}

// Every typing mode: Open Babel reads the molecule with its atoms, bonds,
// elements and coordinates; header counts agree with the records.
TEST_F(CoordsExport, Mol2ReadByOpenBabelInEveryTypingMode) {
  struct Mode {
    const char* name;
    int matf;
    bool bonds;
    int mode;
  };
  const Mode modes[] = {{"match", 3, true, MODE_MATCH},
                        {"imperfect", 2, true, MODE_IMPERFECT},
                        {"geometry", 0, true, MODE_GEOMETRY},
                        {"nobonds", 3, false, MODE_NO_BONDS}};
  for (const std::string ref : {"AAWICX  ", "ADUHNA  "}) {
    for (const Mode& m : modes) {
      SCOPED_TRACE(ref + m.name);
      current(ref);
      entry.ENTMSK[35] = m.matf;
      set_bit(152, m.bonds);
      const std::string file = write_current(std::string(m.name) + ".mol2", true);
      EXPECT_EQ(M2MOL.mode, m.mode);
      const int natoms = static_cast<int>(M2MOL.atoms3.size());
      const int nbonds = static_cast<int>(M2MOL.sorted.size());
      EXPECT_EQ(natoms, 14);
      EXPECT_EQ(nbonds, m.bonds ? 13 : 0);
      // Header counts and records agree; a BOND record is always there.
      auto lines = read_lines(file);
      ASSERT_GT(lines.size(), 3u);
      std::istringstream counts(lines[2]);
      int a = 0, b = 0, s = 0;
      counts >> a >> b >> s;
      EXPECT_EQ(a, natoms);
      EXPECT_EQ(b, nbonds);
      EXPECT_EQ(s, M2MOL.nsub);
      EXPECT_NE(std::find(lines.begin(), lines.end(), "@<TRIPOS>BOND"), lines.end());
      std::string report = run("obabel -imol2 " + file + " -otxt --append \"atoms bonds\" 2>/dev/null");
      std::istringstream rep(report);
      std::string title;
      int ba = -1, bb = -1;
      rep >> title >> ba >> bb;
      EXPECT_EQ(title, std::string(used_part(ref)));
      EXPECT_EQ(ba, natoms);
      EXPECT_EQ(bb, nbonds);
      if (m.bonds) {
        std::string formula = run("obabel -imol2 " + file + " -otxt --append formula 2>/dev/null");
        EXPECT_NE(formula.find("C4H10"), std::string::npos) << formula;
      }
      std::vector<std::array<double, 3>> xyz;
      auto el = babel_elements(file, xyz);
      EXPECT_EQ(el["C"], 4);
      EXPECT_EQ(el["H"], 10);
      ASSERT_EQ(static_cast<int>(xyz.size()), natoms);
      for (int i = 0; i < natoms; ++i)
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(xyz[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)],
                      M2MOL.atoms3[static_cast<std::size_t>(i)].xyz[static_cast<std::size_t>(k)], 1e-3);
      for (const auto& l : lines) EXPECT_LE(l.size(), 80u) << l;
    }
  }
}

// Cartesian coordinates: a along X, b in the X-Y plane, checked on the
// cell lengths of the first atom's distance to the origin.
TEST_F(CoordsExport, Mol2CartesianKeepsDistances) {
  current("ADUHNA  ");
  write_current("a.mol2", true);
  // C1-C2 of the demo butane is a single bond near 1.5 Angstrom.
  float d = 0;
  GEODST(M2MOL.atoms3[0].xyz, M2MOL.atoms3[1].xyz, d);
  EXPECT_NEAR(d, 1.53, 0.05);
  EXPECT_EQ(used_part(M2MOL.atoms3[0].typ), "C.3");
  EXPECT_EQ(used_part(M2MOL.atoms3[4].typ), "H");
}

// FDAT: header, cell, text, atoms and connectivity field by field; NREC
// counts the lines written.
TEST_F(CoordsExport, FdatRecordsFieldByField) {
  current("AAWICX  ");
  set_bit(105, true);  // crystal system code 3
  set_bit(78, true);   // intensity method 0
  set_bit(97, true);   // with bit 99: origin flag 1
  const std::string file = write_current("a.dat", false);
  auto lines = read_lines(file);
  ASSERT_GE(lines.size(), 3u);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 80u) << l;
  const std::string& h = lines[0];
  EXPECT_EQ(h.substr(0, 9), "#AAWICX  ");
  EXPECT_EQ(h[9], '3');
  EXPECT_EQ(h.substr(11, 6), "960101");
  EXPECT_EQ(std::stoi(h.substr(23, 3)), static_cast<int>(lines.size()));  // NREC
  EXPECT_EQ(std::stoi(h.substr(26, 3)), 9);                               // RLEN
  EXPECT_EQ(std::stoi(h.substr(44, 3)), 14);                              // NATOM
  EXPECT_EQ(std::stoi(h.substr(53, 3)), 14 + 0);                          // NCON: one word an atom
  EXPECT_EQ(h.substr(56, 1), "1");                                        // cell line
  EXPECT_EQ(h.substr(78, 2), "96");
  const std::string& c = lines[1];
  EXPECT_EQ(std::stoi(c.substr(0, 6)), 12094);
  EXPECT_EQ(std::stoi(c.substr(6, 6)), 9209);
  EXPECT_EQ(std::stoi(c.substr(12, 6)), 13182);
  EXPECT_EQ(std::stoi(c.substr(18, 6)), 90);
  EXPECT_EQ(std::stoi(c.substr(36, 6)), 333000);
  EXPECT_EQ(std::stoi(c.substr(60, 3)), 61);
  EXPECT_EQ(c.substr(63, 8), "Pbca    ");
  EXPECT_EQ(std::stoi(c.substr(71, 3)), 8);
  EXPECT_EQ(lines[2].substr(0, 9), "R=0.0420 ");
  // Atoms: three a line in 27 columns, the first "C1   " at 28297 26702 31786.
  auto atom = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("C1   ", 0) == 0; });
  ASSERT_NE(atom, lines.end());
  EXPECT_EQ(atom->substr(0, 26), "C1     28297  26702  31786");
  EXPECT_EQ(atom->substr(27, 5), "C2   ");
  EXPECT_EQ(atom->substr(54, 5), "C3   ");
  // Connectivity: 40 I2 fields, the first atom bonded to atom 2.
  const std::string& k = lines.back();
  EXPECT_EQ(std::stoi(k.substr(0, 2)), 2);
}

// An entry without a crystal system is refused with its messages and
// leaves nothing in the file.
TEST_F(CoordsExport, FdatRefusedEntryWritesNothing) {
  current("AAWICX  ");
  for (int b = 102; b <= 109; ++b) set_bit(b, false);
  ::testing::internal::CaptureStderr();
  const std::string file = write_current("r.dat", false);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Ill-defined crystal system"), std::string::npos) << err;
  EXPECT_NE(err.find("It has not been possible to construct an FDAT entry"), std::string::npos);
  EXPECT_TRUE(read_lines(file).empty());
}

// Selected refcodes in order, twice when listed twice; an absent refcode
// is skipped with a message and not replaced by a nearby entry.
TEST_F(CoordsExport, RefcodeListAbsentSkippedDuplicateTwice) {
  const std::string file = (dir / "list.mol2").string();
  int skipped = 0;
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(export_coordinates(file, CoordFormat::mol2, {"ADUHNA", "NOSUCH", "AAWICX", "ADUHNA"}, false, skipped));
  ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(skipped, 1);
  EXPECT_NE(err.find("NOSUCH is not in the database"), std::string::npos) << err;
  std::string report = run("obabel -imol2 " + file + " -otxt --append atoms 2>/dev/null");
  EXPECT_EQ(report, "ADUHNA 14\nAAWICX 14\nADUHNA 14\n");
}

// The file appears whole or not at all: an export that cannot be written
// leaves the older file and no temporary.
TEST_F(CoordsExport, FailedExportKeepsTheOlderFile) {
  int skipped = 0;
  EXPECT_FALSE(export_coordinates((dir / "missing" / "x.mol2").string(), CoordFormat::mol2, {"AAWICX"}, false, skipped));
  const fs::path target = dir / "old.mol2";
  fs::create_directory(target);  // a folder where the file would go: the rename fails
  EXPECT_FALSE(export_coordinates(target.string(), CoordFormat::mol2, {"AAWICX"}, false, skipped));
  EXPECT_TRUE(fs::is_directory(target));
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.path() != target;
  EXPECT_EQ(files, 0);
  std::ofstream(dir / "keep.mol2") << "older\n";
  ASSERT_TRUE(export_coordinates((dir / "keep.mol2").string(), CoordFormat::mol2, {"AAWICX"}, false, skipped));
  EXPECT_EQ(read_lines(dir / "keep.mol2").front(), "@<TRIPOS>MOLECULE");
}

// A FIFO or a device, named directly or behind a symbolic link, is refused
// and stays what it was (run as root, a link to /dev/null would otherwise
// replace the system's /dev/null by a regular file).
TEST_F(CoordsExport, FifoOrDeviceBehindALinkIsRefused) {
  ASSERT_EQ(::mkfifo((dir / "f").c_str(), 0600), 0);
  fs::create_symlink("f", dir / "demo.mol2");
  fs::create_symlink("/dev/null", dir / "null.dat");
  int skipped = 0;
  for (const char* name : {"f", "demo.mol2", "null.dat"})
    for (CoordFormat format : {CoordFormat::mol2, CoordFormat::fdat}) {
      SCOPED_TRACE(name);
      EXPECT_FALSE(export_coordinates((dir / name).string(), format, {"AAWICX"}, false, skipped));
    }
  EXPECT_TRUE(fs::is_fifo(dir / "f"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) (void)e, ++files;
  EXPECT_EQ(files, 3);
}

// Through a symbolic link the file it names is replaced (the link stays),
// with the mode the older file had.
TEST_F(CoordsExport, ReplacesTheLinkTargetKeepingItsMode) {
  const fs::path real = dir / "real.mol2", link = dir / "link.mol2";
  std::ofstream(real) << "older\n";
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.mol2", link);
  int skipped = 0;
  ASSERT_TRUE(export_coordinates(link.string(), CoordFormat::mol2, {"AAWICX"}, false, skipped));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_lines(real).front(), "@<TRIPOS>MOLECULE");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(CoordsExtension, OnlyTheFileNamesOwnExtensionChanges) {
  struct Case {
    const char* name;
    const char* ext;
    const char* want;
  };
  const Case cases[] = {{"run1.dat", "mol2", "run1.mol2"},
                        {"run1", "mol2", "run1"},
                        {"my.dir/run1", "dat", "my.dir/run1"},
                        {"my.dir/run1.mol2", "dat", "my.dir/run1.dat"},
                        {"a.b.mol2", "dat", "a.b.dat"}};
  for (const Case& c : cases) EXPECT_EQ(switch_extension(c.name, c.ext), c.want) << c.name;
}

TEST(SpaceGroups, TellingRowsOfTheSettingsTable) {
  auto row = [](int n) {
    const auto& g = SGSETT[static_cast<std::size_t>(n - 1)];
    std::string s = std::to_string(g.count) + ":";
    for (int k = 0; k < g.count; ++k) s += " " + std::string(g.symbols[static_cast<std::size_t>(k)]);
    return s;
  };
  EXPECT_EQ(row(1), "1: P1");
  EXPECT_EQ(row(2), "1: P-1");
  EXPECT_EQ(row(3), "4: P2 --- P112 ---");
  EXPECT_EQ(row(5), "4: C2 A2 B112 A112");
  EXPECT_EQ(row(14), "4: P21/c P21/a P1121/b P1121/a");
  EXPECT_EQ(row(15), "4: C2/c A2/a B112/b A112/a");
  EXPECT_EQ(row(19), "6: P212121 --- --- --- --- ---");
  EXPECT_EQ(row(61), "6: Pbca --- Pcab --- --- ---");
  EXPECT_EQ(row(62), "6: Pnma Pbnm Pmcn Pnam Pmnb Pcmn");
  EXPECT_EQ(row(75), "2: P4 C4");
  EXPECT_EQ(row(142), "2: I41/acd F41/ddc");
  EXPECT_EQ(row(146), "1: R3");
  EXPECT_EQ(row(148), "1: R-3");
  EXPECT_EQ(row(221), "1: Pm3m");
  EXPECT_EQ(row(225), "1: Fm3m");
  EXPECT_EQ(row(227), "1: Fd3m");
  EXPECT_EQ(row(230), "1: Ia3d");
  for (int n = 1; n <= NSPGRP; ++n) {
    int c = SGSETT[static_cast<std::size_t>(n - 1)].count;
    EXPECT_EQ(c, n <= 2 ? 1 : n <= 15 ? 4 : n <= 74 ? 6 : n <= 142 ? 2 : 1) << n;
  }
}

TEST(SpaceGroups, SettingOfTheSymbol) {
  struct Case {
    const char* spac;
    int number, want_number, want_set;
  };
  const Case cases[] = {{"P21/n   ", 14, 231, 1}, {"R3r     ", 146, 146, 1}, {"P21/a   ", 14, 14, 2},
                        {"Pcab    ", 61, 61, 3},  {"R-3     ", 148, 233, 1}, {"Xyz     ", 14, 14, 0},
                        {"P1      ", 0, 0, 0}};
  for (const Case& c : cases) {
    M2MOL = {};
    M2MOL.spac = c.spac;
    M2MOL.MSGNUM = c.number;
    M2SPGN();
    EXPECT_EQ(M2MOL.MSGNUM, c.want_number) << c.spac;
    EXPECT_EQ(M2MOL.MSSET, c.want_set) << c.spac;
  }
}

}  // namespace
}  // namespace dorva
