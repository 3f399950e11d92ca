// Crystal packing of P-1, P21/c and C2/c cells against an independent
// enumeration with gemmi's operators: the residue centroids inside the
// cell, the coordinates and the symmetry codes of every copied atom, and a
// generated atom's distance by the metric tensor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "viewer_fixture.hpp"
#include "viewer/packing.hpp"
#include "viewer/symmetry_codes.hpp"
#include "viewer/viewer_screen.hpp"

namespace dorva {
namespace {

using test::Crystal;

std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

// A small molecule: three bonded atoms near a general position.
Crystal molecule(const char* group, std::array<double, 6> cell) {
  Crystal c;
  c.cell = cell;
  c.ops = test::gemmi_ops(group, c.centro);
  c.atoms = {{"C", "1", 0.12, 0.23, 0.31}, {"O", "1", 0.19, 0.28, 0.36}, {"H", "1", 0.07, 0.17, 0.29}};
  c.bonds = {{1, 2}, {1, 3}};
  return c;
}

class Packing : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_viewer(); }
};

// The centroids gemmi's operators and lattice translations put inside the
// cell (with its margin), one per place.
std::vector<std::array<double, 3>> expected_centroids(const char* group, std::array<double, 3> c) {
  std::vector<std::array<double, 3>> out{c};
  for (const gemmi::Op& op : test::gemmi_all(group)) {
    auto p = op.apply_to_xyz(c);
    for (int i = -3; i <= 3; ++i)
      for (int j = -3; j <= 3; ++j)
        for (int k = -3; k <= 3; ++k) {
          std::array<double, 3> q{p[0] + i, p[1] + j, p[2] + k};
          bool inside = true;
          for (double v : q) inside = inside && v >= -0.001 && v <= 1.001;
          if (!inside) continue;
          bool known = false;
          for (const auto& o : out)
            known = known || (std::fabs(o[0] - q[0]) < 0.01 && std::fabs(o[1] - q[1]) < 0.01 && std::fabs(o[2] - q[2]) < 0.01);
          if (!known) out.push_back(q);
        }
  }
  return out;
}

// The gemmi operation that an operator number of the model stands for
// (equal rotation, translation equal modulo the lattice), with the lattice
// offset between the two.
bool gemmi_match(const char* group, int op, gemmi::Op& g, std::array<int, 3>& offset) {
  const auto& s = MDLCEL.SYMOP[ix(op)];
  for (const gemmi::Op& o : test::gemmi_all(group)) {
    bool same = true;
    for (int i = 0; i < 3 && same; ++i)
      for (int j = 0; j < 3 && same; ++j) same = o.rot[i][j] == static_cast<int>(s[i][j]) * gemmi::Op::DEN;
    if (!same) continue;
    for (int i = 0; i < 3 && same; ++i) {
      const double d = s[i][3] - static_cast<double>(o.tran[i]) / gemmi::Op::DEN;
      same = std::fabs(d - std::round(d)) < 1e-6;
      offset[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(d));
    }
    if (same) {
      g = o;
      return true;
    }
  }
  return false;
}

TEST_F(Packing, CellsFilledAsGemmiOperatorsFillThem) {
  const struct { const char* group; std::array<double, 6> cell; int nops; } groups[] = {
      {"P -1", {7.1, 8.3, 9.2, 81.0, 77.5, 69.0}, 2},
      {"P 1 21/c 1", {6.4, 11.2, 8.9, 90.0, 104.3, 90.0}, 4},
      {"C 1 2/c 1", {18.2, 6.1, 14.4, 90.0, 112.0, 90.0}, 8}};
  for (const auto& gr : groups) {
    SCOPED_TRACE(gr.group);
    test::fresh_viewer();
    Crystal c = molecule(gr.group, gr.cell);
    test::install(c);
    GET3DM(entry, ENTCCH, model3d, VWXFRM);
    ASSERT_EQ(MDLATM.RSN3D, RSN_BUILT);
    ASSERT_EQ(MDLCEL.NSYMOP, gr.nops);
    ASSERT_EQ(PCKATM.NRSOWN, 1);
    MVPACK(model3d, HILFLG);
    std::array<double, 3> cen{(0.12 + 0.19 + 0.07) / 3, (0.23 + 0.28 + 0.17) / 3, (0.31 + 0.36 + 0.29) / 3};
    const auto want = expected_centroids(gr.group, cen);
    ASSERT_GE(static_cast<int>(want.size()), gr.nops);   // a general position: every operator
    ASSERT_EQ(PCKATM.NRSPCK, static_cast<int>(want.size()));
    for (const auto& w : want) {
      bool found = false;
      for (int m = 1; m <= PCKATM.NRSPCK && !found; ++m)
        found = std::fabs(PCKATM.RSFX[ix(m)] - w[0]) < 1e-4 && std::fabs(PCKATM.RSFY[ix(m)] - w[1]) < 1e-4 &&
                std::fabs(PCKATM.RSFZ[ix(m)] - w[2]) < 1e-4;
      EXPECT_TRUE(found) << w[0] << " " << w[1] << " " << w[2];
    }
    ASSERT_EQ(MDLATM.NATPCK, 3 * PCKATM.NRSPCK);
    ASSERT_EQ(MDLBND.NBDPCK, 2 * PCKATM.NRSPCK);
    // Each copy: its symmetry code applied by gemmi to its parent gives it.
    for (int n = 4; n <= MDLATM.NATPCK; ++n) {
      int sc = 0, p = 0;
      UPKSCD(MDLATM.ATCODE[ix(n)], sc, p);
      ASSERT_GE(p, 1);
      ASSERT_LE(p, 3);
      EXPECT_EQ(MDLATM.ATPAR[ix(n)], p);
      int op, t1, t2, t3;
      UNPSYM(sc, op, t1, t2, t3);
      ASSERT_GE(op, 1) << sc;
      gemmi::Op g{};
      std::array<int, 3> off{};
      ASSERT_TRUE(gemmi_match(gr.group, op, g, off)) << op;
      const auto q = g.apply_to_xyz({c.atoms[ix(p)].x, c.atoms[ix(p)].y, c.atoms[ix(p)].z});
      EXPECT_NEAR(MDLATM.ATFX[ix(n)], q[0] + off[0] + t1, 2e-5) << n;
      EXPECT_NEAR(MDLATM.ATFY[ix(n)], q[1] + off[1] + t2, 2e-5) << n;
      EXPECT_NEAR(MDLATM.ATFZ[ix(n)], q[2] + off[2] + t3, 2e-5) << n;
      // Cartesian coordinates through gemmi's orthogonalisation keep the
      // distances: the copy of C1-O1 is as long as the original.
      EXPECT_EQ(MDLATM.ATELEM[ix(n)], MDLATM.ATELEM[ix(p)]);
    }
    const gemmi::UnitCell uc(gr.cell[0], gr.cell[1], gr.cell[2], gr.cell[3], gr.cell[4], gr.cell[5]);
    for (int k = 1; k <= MDLBND.NBDPCK; ++k) {
      const int a = MDLBND.BND1[ix(k)], b = MDLBND.BND2[ix(k)];
      const gemmi::Fractional fa(MDLATM.ATFX[ix(a)], MDLATM.ATFY[ix(a)], MDLATM.ATFZ[ix(a)]);
      const gemmi::Fractional fb(MDLATM.ATFX[ix(b)], MDLATM.ATFY[ix(b)], MDLATM.ATFZ[ix(b)]);
      const double want_d = uc.orthogonalize_difference(fa - fb).length();
      const float dx = MDLATM.ATX[ix(a)] - MDLATM.ATX[ix(b)], dy = MDLATM.ATY[ix(a)] - MDLATM.ATY[ix(b)],
                  dz = MDLATM.ATZ[ix(a)] - MDLATM.ATZ[ix(b)];
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), want_d, 2e-4);
    }
  }
}

// A generated atom of the entry (operator 2, one cell along b) lies where
// gemmi's operator puts it, and its distance to the parent's neighbour is
// the one the metric tensor gives.
TEST_F(Packing, GeneratedAtomDistanceByMetricTensor) {
  Crystal c = molecule("P 1 21/c 1", {6.4, 11.2, 8.9, 90.0, 104.3, 90.0});
  c.satoms = {2565001};
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  ASSERT_EQ(MDLATM.TATOM, 4);
  EXPECT_EQ(MDLATM.ATCODE[3], 2565001);
  EXPECT_EQ(MDLLAB.LABEL[3].substr(0, 3), "C1A");
  const auto g = test::gemmi_all("P 1 21/c 1")[1].apply_to_xyz({0.12, 0.23, 0.31});
  EXPECT_NEAR(MDLATM.ATFX[3], g[0], 1e-5);
  EXPECT_NEAR(MDLATM.ATFY[3], g[1] + 1.0, 1e-5);
  EXPECT_NEAR(MDLATM.ATFZ[3], g[2], 1e-5);
  // d^2 = df' G df with G the metric tensor of the cell.
  const double a = 6.4, b = 11.2, cc = 8.9, be = 104.3 * M_PI / 180.0;
  const double G[3][3] = {{a * a, 0, a * cc * std::cos(be)}, {0, b * b, 0}, {a * cc * std::cos(be), 0, cc * cc}};
  const double df[3] = {MDLATM.ATFX[3] - 0.19, MDLATM.ATFY[3] - 0.28, MDLATM.ATFZ[3] - 0.36};
  double d2 = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d2 += df[i] * G[i][j] * df[j];
  const float dx = MDLATM.ATX[3] - MDLATM.ATX[1], dy = MDLATM.ATY[3] - MDLATM.ATY[1], dz = MDLATM.ATZ[3] - MDLATM.ATZ[1];
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), std::sqrt(d2), 1e-3);
}

// The viewer's road from the current entry to a packed, coloured and
// fitted model works on the records it is given: run on a model, cache,
// highlight, key and view of the test's own it leaves the program's ones
// as they were, and run again on the program's ones it gives the same.
TEST_F(Packing, TheRoadFillsTheRecordsItIsGiven) {
  Crystal c = molecule("P 1 21/c 1", {6.4, 11.2, 8.9, 90.0, 104.3, 90.0});
  test::install(c);
  auto own = std::make_unique<Model3D>();
  own->switches.PCKSW = 1;
  EntryCache cache;
  ViewTransform view;
  HighlightFlags highlight;
  ColourKey key;
  auto road = [&](Model3D& m, EntryCache& k, HighlightFlags& h, ColourKey& ck, ViewTransform& v) {
    GET3DM(entry, k, m, v);
    HILCLR(h);
    VWRSET(entry, m, h, ck);
    MVPAXS(m, v);
    MVFIT(m, v);
  };
  road(*own, cache, highlight, key, view);
  ASSERT_GT(own->atoms.TATOM, own->atoms.NATOWN);   // packed copies
  EXPECT_EQ(own->atoms.NATOWN, 3);
  EXPECT_EQ(cache.model_entry, c.entry_number);
  EXPECT_EQ(MDLATM.TATOM, 0);
  EXPECT_EQ(MDLCEL.NSYMOP, 0);
  EXPECT_EQ(ENTCCH.model_entry, -1);
  EXPECT_EQ(VWXFRM.VWSCAL, 1.0f);
  EXPECT_EQ(HILFLG.HIL3D[0], 0);
  EXPECT_EQ(MVLEG.LEGMAX, 0);

  VWRSW.PCKSW = 1;
  road(model3d, ENTCCH, HILFLG, MVLEG, VWXFRM);
  ASSERT_EQ(MDLATM.TATOM, own->atoms.TATOM);
  for (int a = 1; a <= MDLATM.TATOM; ++a) {
    EXPECT_EQ(MDLATM.ATX[ix(a)], own->atoms.ATX[ix(a)]) << a;
    EXPECT_EQ(MDLATM.ATCODE[ix(a)], own->atoms.ATCODE[ix(a)]) << a;
    EXPECT_EQ(MDLATM.ATCOL[ix(a)], own->atoms.ATCOL[ix(a)]) << a;
  }
  EXPECT_EQ(MDLBND.NBOND, own->bonds.NBOND);
  EXPECT_EQ(VWXFRM.VWORI, view.VWORI);
  EXPECT_EQ(VWXFRM.VWZOOM, view.VWZOOM);
  EXPECT_EQ(MVLEG.LEGTXT, key.LEGTXT);
}

TEST_F(Packing, OneOperatorCellsAndRepeatedPacking) {
  Crystal c;
  c.atoms = {{"C", "1", 0.5, 0.5, 0.5}};
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  MVPACK(model3d, HILFLG);
  EXPECT_EQ(PCKATM.NRSPCK, 1);       // nothing new
  EXPECT_EQ(MDLATM.NATPCK, 1);
  test::fresh_viewer();
  c.atoms = {{"C", "1", 0.0, 0.5, 0.5}};
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  MVTGPK();                           // on: packs
  ASSERT_EQ(PCKATM.NRSPCK, 2);
  EXPECT_NEAR(PCKATM.RSFX[1], 1.0f, 1e-6);
  EXPECT_EQ(MDLATM.ATCODE[1], 1655001);
  EXPECT_EQ(MDLATM.TATOM, 2);
  EXPECT_EQ(VWRSW.CELLSW, 1);
  MVTGPK();                           // off: the own set
  EXPECT_EQ(MDLATM.TATOM, 1);
  EXPECT_EQ(VWRSW.CELLSW, 0);
  MDLATM.ATFX[1] = 7.0f;              // a second packing would overwrite it
  MVTGPK();
  EXPECT_EQ(MDLATM.TATOM, 2);
  EXPECT_EQ(MDLATM.ATFX[1], 7.0f);
}

TEST_F(Packing, AtomLimitKeepsWhatWasMade) {
  // 400 one-atom residues in P21/c: the copies run into the atom limit.
  Crystal c;
  c.cell = {30, 30, 30, 90, 95, 90};
  c.ops = test::gemmi_ops("P 1 21/c 1", c.centro);
  for (int i = 0; i < 400; ++i)
    c.atoms.push_back({"C", std::to_string(i % 1000), 0.02 + 0.0024 * i, 0.3 + 0.001 * (i % 7), 0.2 + 0.0013 * (i % 11)});
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  ASSERT_EQ(PCKATM.NRSOWN, 400);
  testing::internal::CaptureStdout();
  MVPACK(model3d, HILFLG);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(out.find(" ERROR - Too many residues - can only display   500") != std::string::npos ||
              out.find(" ERROR - Too many atoms:  1000") != std::string::npos)
      << out;
  EXPECT_LE(MDLATM.NATPCK, MAXATM);
  EXPECT_LE(PCKATM.NRSPCK, MAXRES);
  for (int a = 1; a <= MDLATM.NATOWN; ++a) EXPECT_EQ(MDLATM.ATPAR[ix(a)], a);
}

}  // namespace
}  // namespace dorva
