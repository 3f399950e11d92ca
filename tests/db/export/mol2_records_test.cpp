// MOL2 records of entries built in memory: substructures without and with
// residue words, labels cut of their marks or made for a blank one, the
// implicit hydrogens of the diagram, an entry without 3D data, and the
// comment and records of an entry without crystal connectivity.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "db/coords_export.hpp"
#include "db/entry.hpp"
#include "db/mol2.hpp"
#include "frame/text.hpp"
#include "tests/db/entry/entry_fixture.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

// Three atoms C1, C2? and a blank label (element code 0), bonded 1-2, 2-3.
test::EntryBuilder three(bool residues, bool bonds) {
  test::EntryBuilder b;
  b.refcode("TESTM201");
  b.fields.replace(32, 8, "P-1     ");
  b.word(12, 1).word(13, 2).word(36, 3);
  const int cell[6] = {100000 * 10 + 4, 110000 * 10 + 4, 120000 * 10 + 4, 900, 900, 900};
  for (int i = 0; i < 6; ++i) b.word(21 + i, cell[i]);
  int screen[6] = {};
  for (int bit : {153, 152}) {
    if (bit == 152 && !bonds) continue;
    screen[(bit - 1) / 31] |= 1 << ((bit - 1) % 31);
  }
  for (int k = 0; k < 6; ++k) b.word(SCBWRD + k, screen[k]);
  const char* labels[3] = {"1   ", "2?  ", "    "};
  const int elm[3] = {1, 1, 0};
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) b.data[29 - 25].push_back(((i + 1) * 10000 + k * 5000) * 1000 + 5);
    b.data[32 - 25].push_back(elm[i]);
    b.data[32 - 25].push_back(test::pack4(labels[i]));
  }
  if (bonds) b.data[28 - 25] = {2, 3, 0};
  if (residues) b.data[31 - 25] = {1001, 2001, -1};
  // Diagram: two carbons, the first with 3 implicit hydrogens, charge +1 on the second.
  b.conn[16 - 12] = {1 * 100000 + 1 * 1000 + 3 * 100 + 50, 1 * 100000 + 1 * 1000 + 0 * 100 + 51};
  b.conn[15 - 12] = {51 * 1000000 + 1 * 1000 + 2};
  return b;
}

std::vector<std::string> write(const test::EntryBuilder& b) {
  b.install();
  auto dir = fs::path(DORVA_BINARY_DIR) / ("mol2rec_" + std::to_string(getpid()));
  fs::create_directories(dir);
  int skipped = 0;
  const std::string file = (dir / "m.mol2").string();
  EXPECT_TRUE(export_coordinates(file, CoordFormat::mol2, {}, true, skipped));
  auto lines = test_support::read_lines(file);
  fs::remove_all(dir);
  return lines;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

TEST(Mol2Records, WithoutResiduesEveryAtomInRes1) {
  auto lines = write(three(false, true));
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(lines[1], "TESTM201");
  EXPECT_EQ(lines[2], "     3     2     1");
  EXPECT_EQ(M2MOL.mode, MODE_GEOMETRY);
  // Columns: number, name, x, y, z, type, substructure, its name, charge.
  auto a1 = words(lines[8]), a2 = words(lines[9]), a3 = words(lines[10]);
  EXPECT_EQ(a1.size(), 9u);
  EXPECT_EQ(a2[1], "C2");   // the "?" dropped
  EXPECT_EQ(a3.size(), 9u);  // the blank name replaced
  EXPECT_EQ(a3[1], "X3");
  EXPECT_EQ(a3[5], "Du");    // no element: no symbol to type it by
  EXPECT_EQ(a1[7], "RES1");
  EXPECT_EQ(lines[8].substr(0, 26), "     1 C1       1.0000    ");
  EXPECT_EQ(lines[11], "@<TRIPOS>BOND");
  EXPECT_EQ(lines[12], "     1     1     2    1 ");  // beside a C.3
  EXPECT_EQ(lines[15], "     1 RES1       1");
  EXPECT_EQ(lines.back(), "  ");
  // The 2D diagram grew by its three implicit hydrogens and their bonds.
  EXPECT_EQ(M2MOL.atoms2.size(), 5u);
  EXPECT_EQ(M2MOL.bonds2.size(), 4u);
  EXPECT_EQ(M2MOL.bonds2[3].a1, 1);
  EXPECT_EQ(M2MOL.atoms2[4].elm, 2);
  // P-1 is the one setting of space group 2.
  EXPECT_EQ(lines[16], "@<TRIPOS>CRYSIN");
  EXPECT_EQ(words(lines[17]), (std::vector<std::string>{"10.0000", "11.0000", "12.0000", "90.0000", "90.0000", "90.0000", "2", "1"}));
}

// The marks come off the end in the order "?", "#", "*", each once: a mark
// left before one taken off stays.
TEST(Mol2Records, LabelMarksDroppedInTurn) {
  const struct {
    const char* packed;
    const char* name;
  } cases[] = {{"1#? ", "C1"}, {"2*  ", "C2"}, {"3?* ", "C3?"}, {"4*#?", "C4"}, {"5?? ", "C5?"}};
  for (const auto& c : cases) {
    test::EntryBuilder b = three(false, true);
    b.data[32 - 25][1] = test::pack4(c.packed);
    auto lines = write(b);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(words(lines[8])[1], c.name) << c.packed;
  }
}

TEST(Mol2Records, ResiduesMatchesAndTheSupSubstructure) {
  auto lines = write(three(true, true));
  ASSERT_GE(lines.size(), 18u);
  // One unmatched atom, and it is the residue -1 atom: still a full match.
  EXPECT_EQ(M2MOL.mode, MODE_MATCH);
  EXPECT_EQ(lines[4], "USER_CHARGES");
  // The atom of residue -1 is in "SUP", typed Du; the header counts it.
  EXPECT_EQ(lines[2], "     3     2     2");
  auto a3 = words(lines[10]);
  EXPECT_EQ(a3[5], "Du");
  EXPECT_EQ(a3[7], "SUP");
  EXPECT_EQ(words(lines[9])[8], "1.0000");  // the charge of its 2D atom
  EXPECT_EQ(lines[15], "     1 RES1       1");
  EXPECT_EQ(lines[16], "     2 SUP        3");
}

// A matched atom's charge is its 2D atom's whole number, in the last ten
// columns of the 74 as "%10.4f" has it, for charges of one and two digits
// and either sign.
TEST(Mol2Records, ChargeColumnsAsPrintfHasThem) {
  for (int charge : {-50, -10, -1, 0, 1, 9, 49}) {
    test::EntryBuilder b = three(true, true);
    b.conn[16 - 12][1] = 1 * 100000 + 1 * 1000 + 50 + charge;
    auto lines = write(b);
    ASSERT_GE(lines.size(), 10u);
    char want[16];
    std::snprintf(want, sizeof want, "%10.4f", static_cast<double>(charge));
    EXPECT_EQ(lines[9].size(), 74u) << charge;
    EXPECT_EQ(lines[9].substr(64), want) << charge;
    EXPECT_EQ(lines[4], charge == 0 ? "NO_CHARGES  " : "USER_CHARGES") << charge;
  }
}

TEST(Mol2Records, NoConnectivityNoBondsAndItsComment) {
  auto lines = write(three(false, false));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(M2MOL.mode, MODE_NO_BONDS);
  EXPECT_EQ(used_part(lines[6]), "Generated from the ZEL  - Crystal connectivity not present");
  EXPECT_EQ(words(lines[8])[5], "C.3");
  EXPECT_EQ(lines[11], "@<TRIPOS>BOND");
  EXPECT_EQ(lines[12], "@<TRIPOS>SUBSTRUCTURE");
  EXPECT_EQ(lines[2], "     3     0     1");
}

TEST(Mol2Records, NoCoordinatesWritesNothing) {
  auto b = three(false, true);
  b.word(12, 0);
  EXPECT_TRUE(write(b).empty());
  EXPECT_EQ(M2MOL.atoms3.size(), 0u);
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

// The bond records' order: for atom 1, 2, ... every bond not yet written
// that names the atom, in the order of the bond list, written from that
// atom; a bond naming itself once.
TEST(M2BSRT, BondsByTheirFirstAtomInListOrder) {
  M2MOL = Mol2Molecule{};
  M2MOL.atoms3.resize(5);
  M2MOL.bonds3 = {{3, 2, 1}, {4, 5, 2}, {2, 1, 5}, {5, 1, 0}, {3, 4, 8}, {2, 2, 1}, {1, 3, 3}};
  M2BSRT();
  struct Row {
    int a1, a2, code;
  };
  const Row want[] = {{1, 2, 5}, {1, 5, 0}, {1, 3, 3}, {2, 3, 1}, {2, 2, 1}, {3, 4, 8}, {4, 5, 2}};
  ASSERT_EQ(M2MOL.sorted.size(), std::size(want));
  for (std::size_t k = 0; k < std::size(want); ++k) {
    EXPECT_EQ(M2MOL.sorted[k].a1, want[k].a1) << k;
    EXPECT_EQ(M2MOL.sorted[k].a2, want[k].a2) << k;
    EXPECT_EQ(M2MOL.sorted[k].code, want[k].code) << k;
  }
  M2MOL = Mol2Molecule{};
}

}  // namespace
}  // namespace dorva
