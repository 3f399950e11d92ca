// SYBYL atom types and bond codes of the MOL2 export on small molecules
// built in M2MOL: the diagram rules, the geometry rules, element defaults
// and the bond codes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "db/elements.hpp"
#include "db/mol2.hpp"
#include "frame/text.hpp"

namespace dorva {
namespace {

int el(const char* s) { return s[0] == 'C' && s[1] == 0 ? 1 : s[0] == 'H' && s[1] == 0 ? 2 : MVELEM(std::string(s) + " ", 2); }

// A diagram: elements and bonds (first, second, signed type).
void diagram(const std::vector<const char*>& atoms, const std::vector<std::array<int, 3>>& bonds) {
  M2MOL = {};
  for (const char* a : atoms) {
    Mol2Atom x;
    x.elm = el(a);
    M2MOL.atoms2.push_back(x);
  }
  for (const auto& b : bonds) M2MOL.bonds2.push_back({b[0], b[1], std::abs(b[2]), b[2], false});
}
std::string type2(int i) { return std::string(used_part(M2MOL.atoms2[static_cast<std::size_t>(i - 1)].typ)); }
std::string type3(int i) { return std::string(used_part(M2MOL.atoms3[static_cast<std::size_t>(i - 1)].typ)); }

// A crystal molecule: elements and Cartesian positions, bonds by atom pairs.
void crystal(const std::vector<std::pair<const char*, Vec3>>& atoms, const std::vector<std::array<int, 2>>& bonds) {
  M2MOL = {};
  for (const auto& [e, p] : atoms) {
    Mol3Atom a;
    a.elm = el(e);
    a.xyz = p;
    M2MOL.atoms3.push_back(a);
  }
  for (const auto& b : bonds) M2MOL.bonds3.push_back({b[0], b[1], 0});
}

TEST(DiagramTyping, CarbonRules) {
  // Ring carbon: two aromatic bonds and a hydrogen.
  diagram({"C", "C", "C", "H"}, {{1, 2, 5}, {1, 3, 5}, {1, 4, 1}});
  int status = 0;
  M2W2TY(status);
  EXPECT_EQ(type2(1), "C.ar");
  // One aromatic and one double bond, three neighbours: C.2.
  diagram({"C", "C", "C", "H"}, {{1, 2, 5}, {1, 3, 2}, {1, 4, 1}});
  M2W2TY(status);
  EXPECT_EQ(type2(1), "C.2");
  // Four single bonds: C.3; a triple bond with two neighbours: C.1.
  diagram({"C", "H", "H", "H", "C", "N"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {5, 6, 3}});
  M2W2TY(status);
  EXPECT_EQ(type2(1), "C.3");
  EXPECT_EQ(type2(5), "C.1");
  EXPECT_EQ(type2(6), "N.1");
  // Guanidinium carbon: three nitrogens of three bonds each.
  diagram({"C", "N", "N", "N", "H", "H", "H", "H", "H", "H"},
          {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}, {2, 5, 1}, {2, 6, 1}, {3, 7, 1}, {3, 8, 1}, {4, 9, 1}, {4, 10, 1}});
  M2W2TY(status);
  EXPECT_EQ(type2(1), "C.cat");
  EXPECT_EQ(status, 0);
}

TEST(DiagramTyping, CarboxylateBothOxygensWhicheverFirst) {
  // The single-bonded oxygen first, then the double-bonded one first.
  for (bool single_first : {true, false}) {
    if (single_first)
      diagram({"O", "C", "O", "C"}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}});
    else
      diagram({"O", "C", "O", "C"}, {{1, 2, 2}, {2, 3, 1}, {2, 4, 1}});
    int status = 0;
    M2W2TY(status);
    EXPECT_EQ(type2(1), "O.co2");
    EXPECT_EQ(type2(3), "O.co2");
    EXPECT_EQ(type2(2), "C.2");
  }
}

TEST(DiagramTyping, SulphurOxygenAndNitrogen) {
  // Sulfonyl: two terminal oxygens and two carbons.
  diagram({"S", "O", "O", "C", "C"}, {{1, 2, 2}, {1, 3, 2}, {1, 4, 1}, {1, 5, 1}});
  int status = 0;
  M2W2TY(status);
  EXPECT_EQ(type2(1), "S.o2");
  // One terminal oxygen, all single: S.3.
  diagram({"S", "O", "C", "C", "N"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}});
  M2W2TY(status);
  EXPECT_EQ(type2(1), "S.3");
  // Amide nitrogen and its mark; an ether oxygen O.3.
  diagram({"N", "C", "O", "C", "C", "O", "C"}, {{1, 2, 1}, {2, 3, 2}, {1, 4, 1}, {1, 5, 1}, {4, 6, 1}, {6, 7, 1}});
  M2W2TY(status);
  EXPECT_EQ(type2(1), "N.am");
  EXPECT_TRUE(M2MOL.bonds2[0].amide);
  EXPECT_EQ(type2(6), "O.3");
  // Aniline-like: a hydrogen makes N.pl3 without any geometry.
  diagram({"N", "C", "H", "H", "C"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {2, 5, 5}});
  M2W2TY(status);
  EXPECT_EQ(type2(1), "N.pl3");
  // Ammonium N.4, nitrile handled above; an atom with only a type-6 bond stays Du.
  diagram({"N", "C", "C", "C", "C", "Cl", "C"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {6, 7, 6}});
  M2W2TY(status);
  EXPECT_EQ(type2(1), "N.4");
  EXPECT_EQ(type2(6), "Du");
  EXPECT_EQ(type2(2), "C.2");  // one neighbour, no triple bond
}

TEST(GeometryTyping, CarbonByBondLength) {
  struct Case {
    float d;
    const char* want;
  };
  for (const Case& c : {Case{1.20f, "C.1"}, Case{1.30f, "C.2"}, Case{1.50f, "C.3"}}) {
    crystal({{"C", {0, 0, 0}}, {"O", {c.d, 0, 0}}}, {{1, 2}});
    int status = 0;
    M2W3TY(status);
    EXPECT_EQ(type3(1), c.want) << c.d;
  }
}

// Three carbons around a nitrogen with the three angles adding up to SUM.
Vec3 around(int k, double sum) {
  const double theta = sum / 3 * M_PI / 180, ct = std::cos(theta);
  // v_i . v_j = cos^2 phi - sin^2 phi / 2 = cos theta
  const double c2 = (2 * ct + 1) / 3, phi = std::acos(std::sqrt(c2));
  const double a = 2 * M_PI * k / 3;
  return {static_cast<float>(1.47 * std::sin(phi) * std::cos(a)), static_cast<float>(1.47 * std::sin(phi) * std::sin(a)),
          static_cast<float>(1.47 * std::cos(phi))};
}

TEST(GeometryTyping, NitrogenAngleSum) {
  struct Case {
    double sum;
    const char* want;
  };
  for (const Case& c : {Case{349.9, "N.3"}, Case{350.1, "N.pl3"}, Case{330.0, "N.3"}}) {
    crystal({{"N", {0, 0, 0}}, {"C", around(0, c.sum)}, {"C", around(1, c.sum)}, {"C", around(2, c.sum)}},
            {{1, 2}, {1, 3}, {1, 4}});
    int status = 0;
    M2W3TY(status);
    EXPECT_EQ(type3(1), c.want) << c.sum;
  }
  // A carbon neighbour bearing an oxygen: N.am and bond code 8.
  crystal({{"N", {0, 0, 0}}, {"C", {1.33f, 0, 0}}, {"C", {-0.7f, 1.2f, 0}}, {"C", {-0.7f, -1.2f, 0}}, {"O", {2.0f, 1.0f, 0}}},
          {{1, 2}, {1, 3}, {1, 4}, {2, 5}});
  int status = 0;
  M2W3TY(status);
  EXPECT_EQ(type3(1), "N.am");
  EXPECT_EQ(M2MOL.bonds3[0].code, 8);
  EXPECT_EQ(type3(5), "O.2");
}

// An atom keeps its first 30 (geometry) or 20 (diagram) neighbours in bond
// order; each bond beyond is reported once and still counts for the atom at
// its other end. Diagram bonds of type 9 are no neighbours at all.
TEST(Typing, CrowdedAtomKeepsItsFirstNeighbours) {
  // Geometry: a nitrogen with 30 carbons 1.5 A away, then two oxygens.
  std::vector<std::pair<const char*, Vec3>> atoms{{"N", {0, 0, 0}}};
  std::vector<std::array<int, 2>> bonds;
  for (int k = 0; k < 30; ++k) {
    const double a = 2 * M_PI * k / 30;
    atoms.push_back({"C", {static_cast<float>(1.5 * std::cos(a)), static_cast<float>(1.5 * std::sin(a)), 0}});
    bonds.push_back({1, k + 2});
  }
  atoms.push_back({"O", {0, 0, 1.2f}});
  atoms.push_back({"O", {0, 0, -1.2f}});
  bonds.push_back({32, 1});
  bonds.push_back({1, 33});
  crystal(atoms, bonds);
  int status = 0;
  testing::internal::CaptureStdout();
  M2W3TY(status);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            " M2W3TY: Too many connections to atom 1\n M2W3TY: Too many connections to atom 1\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(type3(1), "N.4");
  for (int k = 2; k <= 31; ++k) EXPECT_EQ(type3(k), "C.3") << k;  // one neighbour at 1.5 A
  EXPECT_EQ(type3(32), "O.2");  // one non-metal neighbour: the nitrogen
  EXPECT_EQ(type3(33), "O.2");

  // Diagram: a nitrogen with 19 single bonds, a type-9 bond among them, then
  // two double-bonded oxygens: the first is the 20th neighbour, the second
  // one too many.
  std::vector<const char*> names{"N"};
  std::vector<std::array<int, 3>> dbonds;
  for (int k = 0; k < 19; ++k) {
    names.push_back("C");
    dbonds.push_back({1, static_cast<int>(names.size()), 1});
    if (k == 4) {
      names.push_back("C");
      dbonds.push_back({1, static_cast<int>(names.size()), 9});
    }
  }
  names.push_back("O");
  dbonds.push_back({1, static_cast<int>(names.size()), 2});
  names.push_back("O");
  dbonds.push_back({static_cast<int>(names.size()), 1, 2});
  diagram(names, dbonds);
  testing::internal::CaptureStdout();
  M2W2TY(status);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " M2W2TY: Too many connections to atom 1\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(type2(static_cast<int>(names.size()) - 1), "O.2");
  EXPECT_EQ(type2(static_cast<int>(names.size())), "O.2");
}

TEST(ElementTyping, DefaultsAndBondCodes) {
  crystal({{"C", {0, 0, 0}}, {"D", {1, 0, 0}}, {"P", {2, 0, 0}}, {"Co", {3, 0, 0}}, {"Cl", {4, 0, 0}}}, {});
  M2WDTY();
  EXPECT_EQ(type3(1), "C.3");
  EXPECT_EQ(type3(2), "H");
  EXPECT_EQ(type3(3), "P.3");
  EXPECT_EQ(type3(4), "Co.oh");
  EXPECT_EQ(type3(5), "Cl");
  // Bond codes by rule: single beside C.3, double between O.2 and C.2, else 0.
  crystal({{"C", {0, 0, 0}}, {"C", {1, 0, 0}}, {"O", {2, 0, 0}}, {"C", {3, 0, 0}}}, {{1, 2}, {2, 3}, {2, 4}});
  M2MOL.atoms3[0].typ = "C.3  ";
  M2MOL.atoms3[1].typ = "C.2  ";
  M2MOL.atoms3[2].typ = "O.2  ";
  M2MOL.atoms3[3].typ = "C.2  ";
  M2WBTY();
  EXPECT_EQ(M2MOL.bonds3[0].code, 1);
  EXPECT_EQ(M2MOL.bonds3[1].code, 2);
  EXPECT_EQ(M2MOL.bonds3[2].code, 0);
  // From the diagram: the matching 2D bond in either order, 8 for an amide mark.
  M2MOL.atoms2.resize(4);
  for (int i = 0; i < 4; ++i) M2MOL.atoms3[static_cast<std::size_t>(i)].mat = i + 1;
  M2MOL.bonds2 = {{2, 1, 1, 1, false}, {3, 2, 2, 2, false}, {2, 4, 1, 1, true}};
  for (auto& b : M2MOL.bonds3) b.code = 0;
  M2WBMT();
  EXPECT_EQ(M2MOL.bonds3[0].code, 1);
  EXPECT_EQ(M2MOL.bonds3[1].code, 2);
  EXPECT_EQ(M2MOL.bonds3[2].code, 8);
}

}  // namespace
}  // namespace dorva
