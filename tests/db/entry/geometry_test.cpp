// Crystal geometry against gemmi: orthogonalisation, distances, angles and
// torsions on triclinic, monoclinic and orthorhombic cells.
#include "db/geometry.hpp"

#include <gemmi/calculate.hpp>
#include <gemmi/unitcell.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "db/model_cell.hpp"

namespace dorva {
namespace {

// The cell record that ORTMAT fills and FRTOCA reads.
ModelCellRecord model_cell;

// Checks the crystal geometry routines against gemmi and against values worked out by hand. ORTMAT
// turns the lengths and angles in the shared `model_cell` into the matrices ORTA and ORTB, FRTOCA
// uses them to make Cartesian points, and GEODST, GEOANG and GEOTOR measure those points. gemmi
// places its axes differently, so coordinates are never compared directly, only quantities that do
// not depend on the axes. A test must set CELL and call ORTMAT before it converts a point, since
// the record keeps what the previous test left.
struct CellCase {
  const char* name;
  float a, b, c, alpha, beta, gamma;
};

const CellCase kCells[] = {
    {"triclinic", 5.12f, 6.34f, 7.56f, 78.5f, 95.25f, 103.75f},
    {"monoclinic", 10.2f, 12.4f, 8.6f, 90.0f, 105.3f, 90.0f},
    {"orthorhombic", 4.5f, 5.5f, 6.5f, 90.0f, 90.0f, 90.0f},
    {"triclinic acute", 8.0f, 9.0f, 10.0f, 60.0f, 70.0f, 80.0f},
};

// Uses the matrix now in `model_cell`, so ORTMAT must have run for the wanted cell.
Vec3 cartesian(float fx, float fy, float fz) {
  Vec3 p;
  FRTOCA(model_cell, fx, fy, fz, p[0], p[1], p[2]);
  return p;
}

class CellGeometry : public ::testing::TestWithParam<CellCase> {
 protected:
  // The order matters: reset() clears the record, CELL is filled next, and only then can ORTMAT
  // derive the matrices.
  void SetUp() override {
    const CellCase& k = GetParam();
    model_cell.reset();
    model_cell.CELL = {k.a, k.b, k.c, k.alpha, k.beta, k.gamma};
    ORTMAT(model_cell);
    ref = gemmi::UnitCell(k.a, k.b, k.c, k.alpha, k.beta, k.gamma);
  }
  gemmi::UnitCell ref;
};

// The metric tensor A^T A is independent of the axis setting: it must be
// gemmi's, and B must be the inverse of A.
TEST_P(CellGeometry, MatrixHasTheCellMetricAndItsInverse) {
  const auto& a = model_cell.ORTA;
  const auto& b = model_cell.ORTB;
  // The six stored numbers are the lower triangle row by row, so the diagonal is at indices 0, 2
  // and 5.
  const double A[3][3] = {{a[0], 0, 0}, {a[1], a[2], 0}, {a[3], a[4], a[5]}};
  const double B[3][3] = {{b[0], 0, 0}, {b[1], b[2], 0}, {b[3], b[4], b[5]}};
  const gemmi::Mat33& o = ref.orth.mat;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double g = 0, gref = 0, bi = 0;
      for (int k = 0; k < 3; ++k) {
        g += A[k][i] * A[k][j];
        gref += o[k][i] * o[k][j];
        bi += B[i][k] * A[k][j];
      }
      // The absolute part of the tolerance is needed for right-angled cells, where the
      // off-diagonal terms are zero and a relative tolerance would allow nothing.
      EXPECT_NEAR(g, gref, 1e-3 * std::fabs(gref) + 1e-4) << i << j;
      EXPECT_NEAR(bi, i == j ? 1.0 : 0.0, 1e-5) << i << j;
    }
  // c along z, b in the y-z plane.
  Vec3 c = cartesian(0, 0, 1), bb = cartesian(0, 1, 0);
  EXPECT_FLOAT_EQ(c[0], 0.0f);
  EXPECT_FLOAT_EQ(c[1], 0.0f);
  EXPECT_FLOAT_EQ(bb[0], 0.0f);
  EXPECT_NEAR(c[2], GetParam().c, 1e-5);
}

TEST_P(CellGeometry, DistancesAnglesAndTorsionsAgreeWithGemmi) {
  // The fixed seed gives the same points in each run, so a failure can be repeated.
  std::mt19937 gen(25);
  // The range goes beyond 0 to 1 so that points outside the unit cell are covered too.
  std::uniform_real_distribution<float> u(-0.6f, 1.4f);
  for (int trial = 0; trial < 200; ++trial) {
    float f[4][3];
    Vec3 p[4];
    gemmi::Position q[4];
    for (int k = 0; k < 4; ++k) {
      for (float& x : f[k]) x = u(gen);
      p[k] = cartesian(f[k][0], f[k][1], f[k][2]);
      // Both sets of axes are right-handed, so torsions agree in sign as well as in size.
      q[k] = ref.orthogonalize(gemmi::Fractional(f[k][0], f[k][1], f[k][2]));
    }
    float d, ang, tor;
    GEODST(p[0], p[1], d);
    EXPECT_NEAR(d, q[0].dist(q[1]), 2e-4 * (1 + d));
    GEOANG(p[0], p[1], p[2], ang);
    EXPECT_NEAR(ang, gemmi::deg(gemmi::calculate_angle(q[0], q[1], q[2])), 0.02);
    GEOTOR(p[0], p[1], p[2], p[3], tor);
    double tref = gemmi::deg(gemmi::calculate_dihedral(q[0], q[1], q[2], q[3]));
    double diff = std::fabs(tor - tref);
    // Torsions wrap at 180 degrees: 179.99 and -179.99 differ by 359.98 as numbers but by only
    // 0.02 as angles, so the shorter way round is taken.
    EXPECT_LT(std::min(diff, 360.0 - diff), 0.05) << tor << " " << tref;
    // The mirror image has the opposite torsion.
    Vec3 m[4];
    for (int k = 0; k < 4; ++k) m[k] = {-p[k][0], p[k][1], p[k][2]};
    float mtor;
    GEOTOR(m[0], m[1], m[2], m[3], mtor);
    // Near 0 and 180 degrees the sign carries no meaning, since 180 and -180 are the same torsion,
    // so those cases are left out.
    if (std::fabs(tor) > 0.1f && std::fabs(tor) < 179.9f) {
      EXPECT_NEAR(mtor, -tor, 0.05);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, CellGeometry, ::testing::ValuesIn(kCells),
                         [](const auto& info) {
                           // GoogleTest does not accept blanks in parameter names, so "triclinic
                           // acute" becomes "triclinic_acute".
                           std::string s = info.param.name;
                           for (char& ch : s)
                             if (ch == ' ') ch = '_';
                           return s;
                         });

TEST(ORTMAT, CubicCellHasTheLengthsOnTheDiagonal) {
  model_cell.reset();
  model_cell.CELL = {10, 10, 10, 90, 90, 90};
  ORTMAT(model_cell);
  const auto& a = model_cell.ORTA;
  const auto& b = model_cell.ORTB;
  EXPECT_NEAR(a[0], 10, 1e-5);
  EXPECT_NEAR(a[2], 10, 1e-5);
  EXPECT_NEAR(a[5], 10, 1e-5);
  EXPECT_NEAR(a[1], 0, 1e-5);
  EXPECT_NEAR(a[3], 0, 1e-5);
  EXPECT_NEAR(a[4], 0, 1e-5);
  EXPECT_NEAR(b[0], 0.1, 1e-6);
  EXPECT_NEAR(b[2], 0.1, 1e-6);
  EXPECT_NEAR(b[5], 0.1, 1e-6);
}

// A zero length gives identity matrices quietly; angles that enclose no
// volume give identity matrices with a message, never NaN or infinity.
TEST(ORTMAT, ImpossibleCellsGiveIdentityMatrices) {
  struct Case {
    std::array<float, 6> cell;
    bool message;
  };
  // The negative angle in the second row is treated like the zero length in the first: identity
  // matrices without a message.
  const Case cases[] = {
      {{0, 10, 10, 90, 90, 90}, false},
      {{10, 10, 10, 90, -90, 90}, false},
      {{10, 10, 10, 10, 10, 170}, true},   // gamma above alpha + beta
      {{10, 10, 10, 120, 120, 120}, true},  // angles summing to 360
      {{10, 10, 10, 180, 90, 90}, true},
      {{10, 10, 10, 90, 90, 200}, true},
  };
  for (const Case& k : cases) {
    model_cell.reset();
    model_cell.CELL = k.cell;
    // Filled with a value that is neither 0 nor 1, so that the identity found afterwards must have
    // been written by ORTMAT.
    model_cell.ORTA = {7, 7, 7, 7, 7, 7};
    testing::internal::CaptureStdout();
    ORTMAT(model_cell);
    std::string out = testing::internal::GetCapturedStdout();
    // The lower triangle of the identity, row by row: 1, then 0 1, then 0 0 1.
    const std::array<float, 6> id = {1, 0, 1, 0, 0, 1};
    EXPECT_EQ(model_cell.ORTA, id) << k.cell[5];
    EXPECT_EQ(model_cell.ORTB, id) << k.cell[5];
    EXPECT_EQ(out.find("ORTMAT: impossible cell angles") != std::string::npos, k.message) << out;
    float x, y, z;
    // With identity matrices the fractional coordinates come back as they are. These three are
    // exact in binary, so equality can be tested.
    FRTOCA(model_cell, 0.25f, 0.5f, 0.75f, x, y, z);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, 0.5f);
    EXPECT_EQ(z, 0.75f);
  }
}

TEST(GEOANG, CoincidentPointsGiveZeroAndStraightLinesGive180) {
  float ang;
  GEOANG({1, 2, 3}, {1, 2, 3}, {4, 5, 6}, ang);
  EXPECT_EQ(ang, 0.0f);
  GEOANG({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, ang);
  EXPECT_NEAR(ang, 180.0f, 1e-4);
  // The angle is measured at the second point, here the origin, between the directions to the
  // first and the third.
  GEOANG({1, 0, 0}, {0, 0, 0}, {0, 3, 0}, ang);
  EXPECT_FLOAT_EQ(ang, 90.0f);
}

TEST(GEOTOR, CisTransCollinearAndMirrorImages) {
  struct Case {
    Vec3 p1, p2, p3, p4;
    float expected;
  };
  const Case cases[] = {
      {{1, 1, 0}, {0, 0, 0}, {0, 0, 1.5f}, {1, 1, 1.5f}, 0.0f},     // cis
      {{1, 0, 0}, {0, 0, 0}, {0, 0, 1.5f}, {-1, 0, 1.5f}, 180.0f},  // trans
      {{0, 0, -1}, {0, 0, 0}, {0, 0, 1.5f}, {1, 0, 2}, 90.0f},      // p1, p2, p3 on a line
      {{1, 0, 0}, {0, 0, 0}, {0, 0, 1.5f}, {0, 1, 1.5f}, 90.0f},
      {{1, 0, 0}, {0, 0, 0}, {0, 0, 1.5f}, {0, -1, 1.5f}, -90.0f},  // its mirror image
      {{1, 0, 0}, {0, 0, 0}, {0, 0, 1.5f}, {0.5f, 0.8660254f, 1.5f}, 60.0f},
      {{1, 0, 0}, {0, 0, 0}, {0, 0, 1.5f}, {0.5f, -0.8660254f, 1.5f}, -60.0f},
  };
  for (const Case& k : cases) {
    float t;
    GEOTOR(k.p1, k.p2, k.p3, k.p4, t);
    EXPECT_NEAR(t, k.expected, 1e-3) << k.expected;
    // Leaves out only the collinear case, the one that expects 90 and has p1 off the plane z = 0.
    // Its torsion is undefined, and 90 is simply what GEOTOR returns there.
    if (k.expected != 90.0f || k.p1[2] == 0.0f) {
      // Against gemmi, where the torsion is defined.
      double ref = gemmi::deg(gemmi::calculate_dihedral(
          gemmi::Position(k.p1[0], k.p1[1], k.p1[2]), gemmi::Position(k.p2[0], k.p2[1], k.p2[2]),
          gemmi::Position(k.p3[0], k.p3[1], k.p3[2]), gemmi::Position(k.p4[0], k.p4[1], k.p4[2])));
      double diff = std::fabs(t - ref);
      EXPECT_LT(std::min(diff, 360.0 - diff), 1e-3) << k.expected;
    }
  }
}

// Torsions and angles near 0 and 180 degrees keep their digits: the arc
// cosine of a single-precision cosine gave a torsion of 0.1 as 0.0989 and
// one of 0.005 as 0. Against gemmi's dihedral and angle, in double, of the
// same single-precision points, as placed and turned off the axes.
TEST(GEOTOR, NearCisAndTransAgainstGemmi) {
  // A turn about x by 0.7 after one about y by 1.1 (radians).
  const double ca = std::cos(0.7), sa = std::sin(0.7), cb = std::cos(1.1), sb = std::sin(1.1);
  const double turn[3][3] = {{cb, 0, sb}, {sa * sb, ca, -sa * cb}, {-ca * sb, sa, ca * cb}};
  auto place = [&](bool turned, double x, double y, double z) {
    Vec3 p;
    for (int i = 0; i < 3; ++i) {
      const double v = turned ? turn[i][0] * x + turn[i][1] * y + turn[i][2] * z : (i == 0 ? x : i == 1 ? y : z);
      // The turned points are also shifted, by 3.1, 0.8 and -1.5 along x, y and z, so that none of
      // them stays at the origin and the rounding to float differs from the unturned case.
      p[std::size_t(i)] = static_cast<float>(v + (turned ? 3.1 - 2.3 * i : 0.0));
    }
    return p;
  };
  const double torsions[] = {0.1, 0.005, -0.005, 0.02, -0.02, 179.99, -179.995, 179.98, 90.0};
  for (bool turned : {false, true}) {
    for (double t : torsions) {
      const double r = t * M_PI / 180.0;
      // The middle bond lies along z with p1 in the direction of x, so the direction of p4 around
      // z is the torsion itself. The turn is a pure rotation and keeps its sign.
      const Vec3 p[4] = {place(turned, 1.0, 0.0, 0.0), place(turned, 0.0, 0.0, 0.0),
                         place(turned, 0.0, 0.0, 1.5),
                         place(turned, std::cos(r), std::sin(r), 1.5)};
      gemmi::Position q[4];
      for (int k = 0; k < 4; ++k) q[k] = gemmi::Position(p[k][0], p[k][1], p[k][2]);
      const double ref = gemmi::deg(gemmi::calculate_dihedral(q[0], q[1], q[2], q[3]));
      float tor = 0;
      GEOTOR(p[0], p[1], p[2], p[3], tor);
      // The reference is computed from the same rounded points, so the limit can be tight. The
      // nominal torsion below needs a wider one, because rounding the coordinates to float already
      // moves the true angle a little.
      EXPECT_NEAR(tor, ref, 2e-5) << t << (turned ? " turned" : "");
      EXPECT_NEAR(tor, t, 1e-3) << t << (turned ? " turned" : "");
    }
  }
}

TEST(GEOANG, NearZeroAndStraightAgainstGemmi) {
  const double angles[] = {0.001, 0.01, 0.02, 179.98, 179.99, 179.999, 0.5, 90.0};
  for (double a : angles) {
    const double r = a * M_PI / 180.0;
    // p2 is the corner and p1 lies from it along x; p3 is 1.2 away at the wanted angle in the x-y
    // plane.
    const Vec3 p1 = {1.4f, 0.3f, -0.2f}, p2 = {0.0f, 0.3f, -0.2f};
    const Vec3 p3 = {static_cast<float>(1.2 * std::cos(r)), static_cast<float>(0.3 + 1.2 * std::sin(r)), -0.2f};
    const double ref = gemmi::deg(gemmi::calculate_angle(gemmi::Position(p1[0], p1[1], p1[2]),
                                                         gemmi::Position(p2[0], p2[1], p2[2]),
                                                         gemmi::Position(p3[0], p3[1], p3[2])));
    float ang = -1;
    GEOANG(p1, p2, p3, ang);
    EXPECT_NEAR(ang, ref, 2e-5) << a;
  }
}

TEST(ACOSDG, ClampsItsArgumentInPlace) {
  struct Case {
    float c, result, clamped;
  };
  // Rounding can push a cosine just past 1, where the arc cosine is not a number. The caller's
  // variable is changed too, so -1.5 gives 180 and is left as -1.
  const Case cases[] = {{1.0000001f, 0.0f, 1.0f}, {-1.5f, 180.0f, -1.0f}, {1.0f, 0.0f, 1.0f},
                        {-1.0f, 180.0f, -1.0f},   {0.0f, 90.0f, 0.0f},    {0.5f, 60.0f, 0.5f},
                        {-0.5f, 120.0f, -0.5f}};
  for (const Case& k : cases) {
    float c = k.c;
    EXPECT_NEAR(ACOSDG(c), k.result, 2e-4) << k.c;
    EXPECT_EQ(c, k.clamped);
  }
}

TEST(XPRODN, NormalisesUnlessNearlyZero) {
  Vec3 w;
  XPRODN({2, 0, 0}, {0, 3, 0}, w);
  // The plain product is (0, 0, 6), which is scaled to length 1.
  EXPECT_EQ(w, (Vec3{0, 0, 1}));
  XPRODN({0.001f, 0, 0}, {0, 0.001f, 0}, w);  // squared length 1e-12: left as it is
  EXPECT_FLOAT_EQ(w[2], 1e-6f);
  // Parallel vectors have a zero product, which must stay zero and not be divided by its own
  // length.
  XPRODN({1, 2, 3}, {2, 4, 6}, w);
  EXPECT_EQ(w, (Vec3{0, 0, 0}));
}

TEST(GEODST, SumsInDoublePrecision) {
  float d;
  GEODST({0, 0, 0}, {3, 4, 12}, d);
  EXPECT_EQ(d, 13.0f);
  // The difference is 2e20 and its square 4e40, above the largest float of about 3.4e38, yet the
  // distance itself fits in a float.
  GEODST({1e20f, 0, 0}, {-1e20f, 0, 0}, d);  // the squares overflow a float
  EXPECT_FLOAT_EQ(d, 2e20f);
}

}  // namespace
}  // namespace dorva
