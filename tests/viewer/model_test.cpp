// The 3D model of an entry: reasons for no model, the cell and operators,
// coordinate and generated-atom words, bonds, residues, the match to the
// 2D diagram and the bond types; entry data that the model cannot take is
// refused or skipped with its message; the cache builds once per entry.
#include <gtest/gtest.h>

#include "viewer_fixture.hpp"
#include "db/elements.hpp"

namespace dorva {
namespace {

using test::Crystal;
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

Crystal chain(int n) {
  Crystal c;
  c.cell = {9.0, 10.0, 11.0, 90.0, 100.0, 90.0};
  for (int i = 0; i < n; ++i) c.atoms.push_back({"C", std::to_string(i + 1), 0.1 + 0.01 * i, 0.2, 0.3});
  for (int i = 1; i < n; ++i) c.bonds.push_back({i, i + 1});
  return c;
}

std::string run(const Crystal& c) {
  test::install(c);
  testing::internal::CaptureStdout();
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  return testing::internal::GetCapturedStdout();
}

class Model : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_viewer(); }
};

TEST_F(Model, ReasonsForNoModel) {
  Crystal c = chain(3);
  test::install(c);
  entry.ENTMSK[57 + 4 - 1] &= ~(1 << ((153 - 1) % 31));   // no 3D coordinates
  GET3D(entry, ENTCCH, model3d);
  EXPECT_EQ(MDLATM.RSN3D, RSN_NOCOORD);
  EXPECT_EQ(MDLATM.TATOM, 0);
  c.cell = {0, 0, 0, 90, 90, 90};
  test::install(c);
  GET3D(entry, ENTCCH, model3d);
  EXPECT_EQ(MDLATM.RSN3D, RSN_NOCELL);
  EXPECT_EQ(MDLATM.TATOM, 0);
  // A degenerate cell (angles that enclose no volume, a zero length) is a
  // missing cell.
  for (std::array<double, 6> cell : {std::array<double, 6>{5, 5, 5, 120, 120, 120}, std::array<double, 6>{5, 0, 5, 90, 90, 90}}) {
    c.cell = cell;
    test::install(c);
    GET3D(entry, ENTCCH, model3d);
    EXPECT_EQ(MDLATM.RSN3D, RSN_NOCELL);
  }
  c = chain(3);
  c.connectivity = false;
  test::install(c);
  GET3D(entry, ENTCCH, model3d);
  EXPECT_EQ(MDLATM.RSN3D, RSN_NOCONN);
  EXPECT_EQ(MDLATM.TATOM, 3);
  EXPECT_EQ(MDLBND.NBOND, 0);
}

TEST_F(Model, CellOperatorsCoordinatesAndCodes) {
  Crystal c = chain(7);
  c.ops = test::gemmi_ops("P 1 21/c 1", c.centro);
  ASSERT_TRUE(c.centro);
  c.satoms = {2565007};
  test::install(c);
  // Atom 1's x word: -1234564 is -0.1234 with 4 decimals, digits 56.
  entry.ENTDAT[static_cast<std::size_t>(entry.ENTDIR[3])] = -1234564;
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  ASSERT_EQ(MDLATM.RSN3D, RSN_BUILT);
  EXPECT_FLOAT_EQ(MDLCEL.CELL[1], 10.0f);
  EXPECT_FLOAT_EQ(MDLCEL.CELL[4], 100.0f);
  ASSERT_EQ(MDLCEL.NSYMOP, 4);
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j)
        EXPECT_EQ(MDLCEL.SYMOP[static_cast<std::size_t>(k + 2)][i][j], -MDLCEL.SYMOP[static_cast<std::size_t>(k)][i][j]);
  EXPECT_NEAR(MDLATM.ATFX[0], -0.1234f, 1e-7);
  EXPECT_EQ(MDLATM.ATDEC[0][0], 4);
  EXPECT_EQ(MDLATM.ATESD[0][0], 56);
  EXPECT_EQ(MDLATM.ATESD[0][1], 12);
  ASSERT_EQ(MDLATM.TATOM, 8);
  EXPECT_EQ(MDLATM.ATCODE[0], 1555001);
  EXPECT_EQ(MDLATM.ATCODE[7], 2565007);
  EXPECT_EQ(MDLATM.ATPAR[7], 7);
  EXPECT_EQ(MDLATM.ATESD[7][0], 0);
  // Operator 2 of P21/c (-x, y+1/2, -z+1/2) and one cell along b.
  EXPECT_NEAR(MDLATM.ATFX[7], -0.16f, 1e-6);
  EXPECT_NEAR(MDLATM.ATFY[7], 0.2f + 0.5f + 1.0f, 1e-6);
  EXPECT_NEAR(MDLATM.ATFZ[7], -0.3f + 0.5f, 1e-6);
  EXPECT_EQ(MDLATM.NATBAS, 8);
  EXPECT_EQ(MDLATM.NATPCK, 8);
  // Cartesian by ORTA, fractional back by FRCORT.
  float fx, fy, fz;
  FRCORT(MDLCEL, MDLATM.ATX[3], MDLATM.ATY[3], MDLATM.ATZ[3], fx, fy, fz);
  EXPECT_NEAR(fx, MDLATM.ATFX[3], 1e-6);
  EXPECT_NEAR(fy, MDLATM.ATFY[3], 1e-6);
  EXPECT_NEAR(fz, MDLATM.ATFZ[3], 1e-6);
  const gemmi::UnitCell uc(9, 10, 11, 90, 100, 90);
  const auto cc = uc.orthogonalize(gemmi::Fractional(1, 1, 1));
  const auto& k7 = MDLCEL.CORNC[6];
  EXPECT_NEAR(std::sqrt(k7[0] * k7[0] + k7[1] * k7[1] + k7[2] * k7[2]), cc.length(), 1e-4);
}

TEST_F(Model, BondsResiduesAndNeighbours) {
  Crystal c = chain(5);
  c.atoms.push_back({"O", "9", 0.8, 0.8, 0.8});   // isolated: a residue of its own
  c.bonds.push_back({5, 5});                      // ignored
  c.bonds.push_back({0, 4});                      // ignored
  test::install(c);
  // One partner word: atom 5 bonded to 1 (a ring of five).
  entry.ENTDAT[static_cast<std::size_t>(entry.ENTDIR[2]) + 4] = 1;
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  ASSERT_EQ(MDLATM.RSN3D, RSN_BUILT);
  EXPECT_EQ(MDLBND.NBOND, 5);
  EXPECT_EQ(MDLATM.ATNCON[0], 2);
  EXPECT_EQ(MDLATM.ATNCON[5], 0);
  EXPECT_EQ(BONDNB(model3d, 1, 1), 5);
  EXPECT_EQ(BONDNB(model3d, 1, 2), 2);
  EXPECT_EQ(BONDNB(model3d, 1, 3), 0);
  EXPECT_EQ(BONDNB(model3d, 1, 101), 0);
  EXPECT_EQ(PCKATM.NRSOWN, 2);
  EXPECT_EQ(MDLATM.ATRES[4], 1);
  EXPECT_EQ(MDLATM.ATRES[5], 2);
  EXPECT_NEAR(PCKATM.RSFX[0], 0.12f, 1e-6);
  EXPECT_NEAR(PCKATM.RSFX[1], 0.8f, 1e-6);
  EXPECT_EQ(MDLATM.ATMSW, 1);
  EXPECT_EQ(MDLBND.BNDSW, 1);
}

TEST_F(Model, BondTypesFromTheDiagram) {
  Crystal c = chain(3);
  c.atoms.push_back({"H", "1", 0.1, 0.1, 0.1});
  c.bonds.push_back({1, 4});
  c.match = {1000, 2000, 3000, 9000};          // atom 4 is not in the diagram
  c.atoms2d = {0, 0, 0};                         // three diagram atoms
  c.bonds2d = {52001002, 55002003};              // 1-2 double, 2-3 aromatic
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  ASSERT_EQ(MDLBND.NBOND, 3);
  EXPECT_EQ(MDLBND.BNDTYP[0], 2);
  EXPECT_EQ(MDLBND.BNDTYP[1], 5);
  EXPECT_EQ(MDLBND.BNDTYP[2], 1);               // an added hydrogen
  int index, m1, m2, type;
  FNDBND(entry, model3d, 3, index, m1, m2, type);
  EXPECT_EQ(index, 2 + 9 - 3);
  // A bond type beyond 9 is no type: 0, with its message.
  c.bonds2d = {72001002, 55002003};
  c.entry_number = 2;
  const std::string out = run(c);
  EXPECT_NE(out.find("FNDBND - BOND TYPE OUT OF RANGE"), std::string::npos);
  EXPECT_EQ(MDLBND.BNDTYP[0], 0);
  EXPECT_EQ(MDLBND.BNDTYP[1], 5);
}

// The element is the stored element code's, whatever the label says.
TEST_F(Model, ElementFromTheStoredCode) {
  Crystal c = chain(2);
  c.atoms[1] = {"H", "G1", 0.3, 0.3, 0.3};       // label "HG1", a hydrogen
  c.atoms.push_back({"Hg", "1", 0.5, 0.5, 0.5});   // mercury
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  EXPECT_EQ(MDLLAB.LABEL[1].substr(0, 3), "HG1");
  EXPECT_EQ(MDLATM.ATELEM[1], MVELEM("H ", 2));
  EXPECT_EQ(MDLATM.ATELEM[2], MVELEM("HG", 2));
  MDLATM.HYDSW = 0;
  EXPECT_FALSE(ATMDSP(2));
  EXPECT_FALSE(BNDVIS(1));
  EXPECT_TRUE(ATMDSP(3));
}

TEST_F(Model, EntriesBeyondTheLimitsAreRefused) {
  // 1001 atoms: refused with the message, the run goes on, the next entry
  // builds.
  std::string out = run(chain(1001));
  EXPECT_NE(out.find("GET3D - MAXATM EXCEEDED"), std::string::npos);
  EXPECT_EQ(MDLATM.RSN3D, RSN_REFUSED);
  EXPECT_EQ(MDLATM.TATOM, 0);
  // More than 1500 bonds among 1000 atoms.
  Crystal c = chain(1000);
  c.entry_number = 2;
  for (int i = 1; i <= 600; ++i) c.bonds.push_back({i, i + 300});
  out = run(c);
  EXPECT_NE(out.find("GET3D - MAXBND EXCEEDED"), std::string::npos);
  EXPECT_EQ(MDLATM.RSN3D, RSN_REFUSED);
  EXPECT_EQ(MDLBND.NBOND, 0);
  // 97 operators doubled by the centre of symmetry: beyond 192.
  c = chain(3);
  c.entry_number = 3;
  c.ops.assign(97, c.ops[0]);
  c.centro = true;
  out = run(c);
  EXPECT_NE(out.find("GET3D - MAXSYM EXCEEDED"), std::string::npos);
  EXPECT_EQ(MDLATM.RSN3D, RSN_REFUSED);
  EXPECT_EQ(MDLCEL.NSYMOP, 0);
  c.entry_number = 4;
  c.ops.resize(96);
  out = run(c);
  EXPECT_EQ(MDLATM.RSN3D, RSN_BUILT);
  EXPECT_EQ(MDLCEL.NSYMOP, 192);
}

// A match section longer than the atom arrays: its message, no match
// table, and the model is still built (its bonds have no diagram types).
TEST_F(Model, MatchSectionBeyondTheLimit) {
  Crystal c = chain(3);
  c.match.assign(1001, 1000);
  c.atoms2d = {0, 0, 0};
  c.bonds2d = {52001002};
  const std::string out = run(c);
  EXPECT_NE(out.find("*GETMNO* - MAXATM exceeded."), std::string::npos);
  EXPECT_EQ(MDLMAT.NMATCH, 0);
  EXPECT_EQ(MDLATM.RSN3D, RSN_BUILT);
  EXPECT_EQ(MDLBND.BNDTYP[0], 0);
}

TEST_F(Model, WordsOutsideTheModelAreSkipped) {
  Crystal c = chain(3);
  // Parent 9 and operator 5 (of 1 stored) do not exist; 0 is no atom.
  c.satoms = {1555009, 5555001, 0, 1655002};
  c.bonds.push_back({2, 40});                    // no atom 40
  c.bonds.push_back({-1, 2});
  std::string out = run(c);
  EXPECT_NE(out.find("GMSYGN"), std::string::npos);
  EXPECT_NE(out.find("GET3D - CONNECTION OUTSIDE THE ATOMS"), std::string::npos);
  ASSERT_EQ(MDLATM.TATOM, 4);                    // the one usable generated atom
  EXPECT_EQ(MDLATM.ATCODE[3], 1655002);
  EXPECT_EQ(MDLLAB.LABEL[3].substr(0, 3), "C2*");
  EXPECT_NEAR(MDLATM.ATFX[3], 1.11f, 1e-6);
  EXPECT_EQ(MDLBND.NBOND, 2);
}

// Only stored bonds count as connections: the 31st bond of an atom is
// dropped and its count stays 30, so its residue is still found.
TEST_F(Model, ConnectionCountCountsStoredBonds) {
  Crystal c;
  c.atoms.push_back({"C", "1", 0.5, 0.5, 0.5});
  for (int i = 0; i < 31; ++i) {
    c.atoms.push_back({"H", std::to_string(i + 1), 0.5 + 0.001 * i, 0.4, 0.5});
    c.bonds.push_back({1, i + 2});
  }
  const std::string out = run(c);
  EXPECT_NE(out.find("GET3D - MAXCON EXCEEDED"), std::string::npos);
  EXPECT_EQ(out.find("LBICON=0"), std::string::npos);
  EXPECT_EQ(MDLATM.ATNCON[0], 30);
  EXPECT_EQ(MDLATM.ATNCON[31], 0);
  EXPECT_EQ(MDLBND.NBOND, 30);
  for (int i = 1; i <= 32; ++i) {
    int count = 0;
    for (int k = 1; k <= MDLBND.NBOND; ++k) count += (MDLBND.BND1[ix(k)] == i) + (MDLBND.BND2[ix(k)] == i);
    EXPECT_EQ(MDLATM.ATNCON[ix(i)], count);
  }
  EXPECT_EQ(PCKATM.NRSOWN, 2);
}

TEST_F(Model, CacheBuildsOncePerEntry) {
  Crystal c = chain(3);
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  MDLATM.ATX[0] = 99.0f;                         // a rebuild would overwrite it
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  EXPECT_EQ(MDLATM.ATX[0], 99.0f);
  ENTFGT();
  EXPECT_EQ(ENTCCH.MARK[0], -1);
  EXPECT_EQ(ENTCCH.REFCOD, "        ");
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  EXPECT_NE(MDLATM.ATX[0], 99.0f);
  MDLATM.ATX[0] = 99.0f;
  c.refcode = "TESTAB";                           // same number, another refcode
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  EXPECT_NE(MDLATM.ATX[0], 99.0f);
}

TEST_F(Model, LabelRule) {
  Crystal c = chain(2);
  c.atoms.push_back({"O", "1", 0.3, 0.3, 0.3});
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  const int o = MVELEM("O ", 2);
  LABCHG(1, std::array<int, 1>{o}, 1);
  MVSAPL(model3d);
  EXPECT_EQ(MDLATM.ATLFLG[0], 0);
  EXPECT_EQ(MDLATM.ATLFLG[2], 1);
  LABCHG(1, std::array<int, 1>{o}, 0);
  MVSAPL(model3d);
  EXPECT_EQ(MDLATM.ATLFLG[0], 1);
  EXPECT_EQ(MDLATM.ATLFLG[2], 0);
  LABCHG(0, {}, 1);
  MVSAPL(model3d);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MDLATM.ATLFLG[static_cast<std::size_t>(i)], 1);
  LABCHG(0, {}, 0);
  MVSAPL(model3d);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MDLATM.ATLFLG[static_cast<std::size_t>(i)], 0);
  testing::internal::CaptureStdout();
  LABCHG(21, std::array<int, 21>{}, 1);
  LABCHG(0, {}, 2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" Too many elements - Maximum is  20"), std::string::npos);
  EXPECT_NE(out.find(" LABCHG - Given bad EIFLAG"), std::string::npos);
  EXPECT_EQ(VWRSW.EIFLAG, 0);
}

TEST_F(Model, ContactLineTable) {
  int n = -1, ok = 1, obj = -1, a1, a2;
  float x1, y1, z1, x2, y2, z2;
  MVNBNM(n);
  EXPECT_EQ(n, 0);
  testing::internal::CaptureStdout();
  MVNBGL(1, a1, a2, x1, y1, z1, x2, y2, z2, ok);
  MVNBOL(151, obj);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(obj, 0);
  EXPECT_NE(out.find("MVNBGL: LNUM OUT OF RANGE"), std::string::npos);
  EXPECT_NE(out.find("MVNBOL: GIVEN INVALID LINE NUMBER"), std::string::npos);
}

}  // namespace
}  // namespace dorva
