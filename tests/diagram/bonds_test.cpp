// Bond drawing: plain bonds and their offsets, aromatic circles and
// ellipses, pi bonds to a ring centre, delocalised inner dashes, dashes,
// wavy lines, ring walks and brackets.
#include <cmath>

#include "tests/diagram/diagram_fixture.hpp"

namespace dorva::test {
namespace {

const float W = 35.0f * 0.75f, H = 35.0f, STEP = (W + H) / 2;

class Bonds : public DiagramTest {
 protected:
  // Tables set directly (no labels), the connection lists, then the bonds.
  void tables(const std::vector<std::pair<int, int>>& pts, const std::vector<DBond>& bonds) {
    auto& d = DIA2D;
    d.NAT2D = static_cast<int>(pts.size());
    for (int i = 1; i <= d.NAT2D; ++i) d.IATX[i] = pts[i - 1].first, d.IATY[i] = pts[i - 1].second;
    d.NBND2D = static_cast<int>(bonds.size());
    for (int b = 1; b <= d.NBND2D; ++b)
      d.IBO[b] = bonds[b - 1].a1, d.JBO[b] = bonds[b - 1].a2, d.IBT[b] = bonds[b - 1].t, d.KCOLB[b] = 1;
    HILFLG.KCOLA.fill(1);
    G2LAY.SCL2D = 1;
    G2CONN();
  }
  // Segments drawn as (x1, y1, x2, y2), from each move and its draws.
  static std::vector<std::array<float, 4>> lines() {
    std::vector<std::array<float, 4>> r;
    float x = 0, y = 0;
    for (const auto& o : G2REC.ops) {
      if (o.kind == 'M') x = o.x, y = o.y;
      if (o.kind == 'D') {
        r.push_back({x, y, o.x, o.y});
        x = o.x, y = o.y;
      }
    }
    return r;
  }
};

std::vector<std::pair<int, int>> polygon(int n, float r, float sy = 1, float cx = 1000, float cy = 1000) {
  std::vector<std::pair<int, int>> p;
  for (int k = 0; k < n; ++k) {
    const double t = 2 * M_PI * k / n;
    p.push_back({static_cast<int>(std::lround(cx + r * std::cos(t))), static_cast<int>(std::lround(cy + sy * r * std::sin(t)))});
  }
  return p;
}
std::vector<DBond> ring(int n, int t) {
  std::vector<DBond> b;
  for (int k = 1; k <= n; ++k) b.push_back({k, k % n + 1, t});
  return b;
}

TEST_F(Bonds, DoubleBondIsTwoOffsetLinesShortenedAtBothEnds) {
  tables({{100, 100}, {300, 100}}, {{1, 2, 2}});
  G2DRBN();
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  // D = (W, 0): each end moves in by W / 2; V = (0, W): offsets of 0.2 W.
  EXPECT_EQ(l[0], (std::array<float, 4>{std::round(100 + W / 2), std::round(100 - 0.2f * W),
                                        std::round(300 - W / 2), std::round(100 - 0.2f * W)}));
  EXPECT_EQ(l[1][1], std::round(100 + 0.2f * W));
}

TEST_F(Bonds, BondEndsStopShortOfLabels) {
  tables({{100, 100}, {300, 100}, {100, 100 + 0}, {100, 400}}, {{1, 2, 1}, {3, 4, 1}});
  DIA2D.IATX[3] = 500, DIA2D.IATY[3] = 100, DIA2D.IATX[4] = 500, DIA2D.IATY[4] = 400;
  G2CONN();
  DIA2D.LABEXT[1] = 2;   // f = 0.8
  DIA2D.LABEXT[3] = 4;   // f = 1.3: along y limited to 0.75 h
  G2DRBN();
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0][0], std::round(100 + 0.8f * W));
  EXPECT_EQ(l[0][2], 300);
  EXPECT_EQ(l[1][1], std::round(100 + 0.75f * STEP));
}

TEST_F(Bonds, TripleQuadrupleAndWavyBonds) {
  struct Case {
    int code;
    std::size_t lines;
  };
  for (const Case c : {Case{3, 3}, Case{4, 4}, Case{6, 9}, Case{8, 0}, Case{12, 0}}) {
    SetUp();
    tables({{100, 100}, {300, 100}}, {{1, 2, c.code}});
    G2DRBN();
    EXPECT_EQ(lines().size(), c.lines) << c.code;
  }
}

TEST_F(Bonds, BenzeneGetsACircleOfHalfItsRadius) {
  tables(polygon(6, 100), ring(6, 5));
  G2DRBN();
  const auto c = ops('C');
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].x, 1000, 0.5);
  EXPECT_NEAR(c[0].y, 1000, 0.5);
  EXPECT_NEAR(c[0].r, 50, 0.5);
  EXPECT_EQ(lines().size(), 6u);
}

TEST_F(Bonds, SquashedRingGetsAnEllipse) {
  tables(polygon(6, 100, 0.5f), ring(6, 5));
  G2DRBN();
  EXPECT_TRUE(ops('C').empty());
  const auto l = lines();
  ASSERT_EQ(l.size(), 6u + 32u);
  // The ellipse spans +-50 along x and +-25 across.
  float ymax = 0;
  for (std::size_t k = 6; k < l.size(); ++k) ymax = std::max(ymax, std::fabs(l[k][3] - 1000));
  EXPECT_NEAR(ymax, 25, 1.0);
  EXPECT_NEAR(l[6][0], 950, 1.0);   // the later of the two farthest points
}

TEST_F(Bonds, RingPointsOfAGivenShape) {
  // Points on an ellipse with semi-axes 120 and 60 about (0, 0).
  for (int k = 1; k <= 8; ++k) {
    const double t = 2 * M_PI * (k - 1) / 8;
    int kk = k;
    float r = 0;
    G2RCIR(1, kk, static_cast<float>(120 * std::cos(t)), static_cast<float>(60 * std::sin(t)), r);
  }
  int k = 8;
  float r = 0;
  G2RCIR(0, k, 0, 0, r);
  EXPECT_FLOAT_EQ(r, 60);   // half the major semi-axis
  EXPECT_EQ(k, 8);          // e = sqrt(60^2 - 30^2) / 60 = 0.866: an ellipse
  const auto l = lines();
  ASSERT_EQ(l.size(), 32u);
}

TEST_F(Bonds, DashCountsAndTheStoredDefault) {
  for (int n : {0, 1, 3}) {
    SetUp();
    float x = 0, y = 0;
    int nn = n;
    DASH(x, y, 500, 0, nn);
    const int want = n <= 1 ? 10 : n;
    EXPECT_EQ(nn, want);
    const auto l = lines();
    ASSERT_EQ(static_cast<int>(l.size()), want);
    EXPECT_NEAR(l[0][2] - l[0][0], 500.0 / (2 * want - 1), 1.0);
    EXPECT_EQ(x, 500);
  }
}

TEST_F(Bonds, RingWalkIntoALoopEnds) {
  // Atom 1 hangs on a triangle 2-3-4: no walk from bond 1-2 closes.
  tables({{100, 500}, {300, 500}, {400, 600}, {400, 400}}, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {2, 4, 5}});
  std::array<int, MAXRNG + 1> ra{}, rb{};
  int nr = -1, fail = 0;
  float cx = 0, cy = 0;
  G2RING(1, ra, rb, nr, cx, cy, fail);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(nr, 0);
  // The triangle itself closes.
  G2RING(2, ra, rb, nr, cx, cy, fail);
  EXPECT_EQ(fail, 0);
  EXPECT_EQ(nr, 3);
}

TEST_F(Bonds, RingLargerThanTheTablesIsSkipped) {
  tables(polygon(60, 900, 1, 1000, 1000), ring(60, 5));
  std::array<int, MAXRNG + 1> ra{}, rb{};
  int nr = 0, fail = 0;
  float cx = 0, cy = 0;
  G2RING(1, ra, rb, nr, cx, cy, fail);
  EXPECT_EQ(fail, 1);
}

TEST_F(Bonds, CarboxylateInnerDashesInsideTheAngle) {
  // C(1) with O(2) and O(3) by delocalised bonds, R(4) below.
  tables({{500, 500}, {413, 550}, {587, 550}, {500, 400}}, {{1, 2, 7}, {1, 3, 7}, {1, 4, 1}});
  G2DRBN();
  auto l = lines();
  ASSERT_EQ(l.size(), 3u + 4u);   // three bond lines, two dashes on each delocalised bond
  // The dashes lie between the two C-O bonds (inside the O-C-O angle).
  for (std::size_t k = 3; k < l.size(); ++k) {
    const float mx = (l[k][0] + l[k][2]) / 2 - 500, my = (l[k][1] + l[k][3]) / 2 - 500;
    const float ang = std::atan2(my, mx) * 180 / static_cast<float>(M_PI);
    EXPECT_GT(ang, 30.0f);
    EXPECT_LT(ang, 150.0f);
  }
  EXPECT_EQ(DIA2D.IBT[1], 7);   // the marks are undone
}

TEST_F(Bonds, PiBondsToAWholeRingGoToItsCentre) {
  auto pts = polygon(5, 100);
  pts.push_back({1000, 1600});   // the metal
  auto bonds = ring(5, 5);
  for (int k = 1; k <= 5; ++k) bonds.push_back({6, k, 9});
  tables(pts, bonds);
  G2DRBN();
  // Five ring lines and the centre-to-metal line of ten dashes, once per bond.
  EXPECT_EQ(lines().size(), 5u + 5u * 10u);
  // One bond missing: four separate dashed bonds.
  SetUp();
  bonds.pop_back();
  tables(pts, bonds);
  G2DRBN();
  std::size_t want = 5;
  for (int b = 6; b <= 9; ++b) {
    int n = static_cast<int>(std::lround(G2LAY.BNDLEN[b] / STEP));
    want += static_cast<std::size_t>(n > 10 || n < 2 ? 10 : n);
  }
  EXPECT_EQ(lines().size(), want);
}

TEST_F(Bonds, BracketsWithTheirCount) {
  tables({{100, 100}, {300, 100}}, {{1, 2, 1}});
  DIA2D.NLIG = 1;
  DIA2D.LIGCNT[1] = 3;
  DIA2D.LIGBOX[1] = {50, 350, 60, 160};
  G2DRBN();
  const auto l = lines();
  ASSERT_EQ(l.size(), 1u + 6u);
  // w = min(0.2 * 100, 2 W) = 20.
  EXPECT_EQ(l[1], (std::array<float, 4>{70, 60, 50, 60}));
  const auto a = ops('A');
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].text, "3");
  EXPECT_FLOAT_EQ(a[0].x, 350 + W / 5);
  EXPECT_FLOAT_EQ(a[0].y, 60 - H / 1.5f);
}

}  // namespace
}  // namespace dorva::test
