// The pane's layout: box fitting, scale from extent and bond length,
// centring, degenerate diagrams, the connection lists and G200's operations.
#include <cmath>

#include "tests/diagram/diagram_fixture.hpp"

namespace dorva::test {
namespace {

using Layout = DiagramTest;

TEST_F(Layout, FitKeepsTheBoxShapeCentredInThePane) {
  set_diagram_pane(100, 200, 1100, 700);
  float x1 = 0, y1 = 0, x2 = 400, y2 = 100;
  // G2FIT overwrites the corners it is given. The smaller factor wins, so the 400 by 100 box
  // becomes 1000 by 250: full pane width, and 125 either side of y 450.
  G2FIT(x1, y1, x2, y2);
  // k = min(1000 / 400, 500 / 100) = 2.5 about the pane centre (600, 450).
  EXPECT_FLOAT_EQ(x1, 100);
  EXPECT_FLOAT_EQ(x2, 1100);
  EXPECT_FLOAT_EQ(y1, 325);
  EXPECT_FLOAT_EQ(y2, 575);
}

TEST_F(Layout, LongBondIsDrawn450Long) {
  DiagramEntry e;
  e.atoms = {{100, 500, "N"}, {900, 500, "N"}};
  e.bonds = {{1, 2}};
  e.install();
  G200(1);
  // SCL2D is diagram units per plotted unit, so positions are divided by it: the 800-unit bond
  // gives 800 / (800 / 450) = 450.
  EXPECT_FLOAT_EQ(G2LAY.SCL2D, 800.0f / 450.0f);
  const float dx = static_cast<float>(DIA2D.IATX[2] - DIA2D.IATX[1]) / G2LAY.SCL2D;
  EXPECT_FLOAT_EQ(dx, 450);
  // Centred on the fitted box.
  const float mid = (DIA2D.IATX[1] + DIA2D.IATX[2]) / 2.0f / G2LAY.SCL2D;
  EXPECT_NEAR(mid, (G2LAY.BOX2D[0] + G2LAY.BOX2D[1]) / 2, 1.0);
}

TEST_F(Layout, DegenerateDiagramsGetScaleOne) {
  struct Case {
    const char* what;
    std::vector<DAtom> atoms;
  };
  const Case cases[] = {{"one atom", {{300, 300, "O"}}},
                        {"coinciding atoms", {{300, 300, "O"}, {300, 300, "O"}}}};
  for (const auto& c : cases) {
    // The framework calls SetUp once per test, not per loop pass, so it is repeated here to keep
    // one case's state out of the next.
    SetUp();
    DiagramEntry e;
    e.atoms = c.atoms;
    e.install();
    G200(1);
    EXPECT_FLOAT_EQ(G2LAY.SCL2D, 1) << c.what;
    const float cx = std::lround((G2LAY.BOX2D[0] + G2LAY.BOX2D[1]) * 0.5f);
    EXPECT_NEAR(DIA2D.IATX[1], cx, 1) << c.what;
    // With no extent to divide by, a bad scale would show up as an infinite or NaN position in the
    // recorded operations.
    for (const auto& o : G2REC.ops) EXPECT_TRUE(std::isfinite(o.x) && std::isfinite(o.y)) << c.what;
  }
}

TEST_F(Layout, NoAtomsSaysSo) {
  DiagramEntry e;
  // An atom is supplied, yet the message is expected: the cleared diagram flag decides, not the
  // atom list.
  e.atoms = {{100, 100}};
  e.has_diagram = false;
  e.install();
  set_diagram_pane(1000, 1000, 2000, 1600);
  G200(1);
  const auto t = ops('T');
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "No chemical diagram");
  EXPECT_FLOAT_EQ(t[0].x, 1100);
  // Half way up the pane, (1000 + 1600) / 2; x is 100 in from the left edge.
  EXPECT_FLOAT_EQ(t[0].y, 1300);
}

TEST_F(Layout, UnsetPaneGivesTheStrangeBoxLines) {
  set_diagram_pane(0, 0, 0, 0);
  DiagramEntry e;
  e.atoms = {{100, 100, "O"}, {200, 100, "O"}};
  e.bonds = {{1, 2}};
  e.install();
  testing::internal::CaptureStdout();
  G200(1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("G2SEA: Strange bounding box for 2D diagram:"), std::string::npos);
  EXPECT_NE(out.find("Values should be set by calling SET2D."), std::string::npos);
  // Positions are divided by the scale, so even a pane of zero size must leave it finite and above
  // zero.
  EXPECT_TRUE(std::isfinite(G2LAY.SCL2D) && G2LAY.SCL2D > 0);
}

TEST_F(Layout, ConnectionWarnings) {
  auto& d = DIA2D;
  d.NAT2D = 3;
  d.IATX[1] = 100, d.IATY[1] = 100, d.IATX[2] = 100, d.IATY[2] = 100, d.IATX[3] = 300, d.IATY[3] = 100;
  d.NBND2D = 2;
  // Bond 1 joins atom 3 to itself; bond 2 joins atoms 1 and 2, which share the point (100, 100).
  d.IBO[1] = 3, d.JBO[1] = 3;
  d.IBO[2] = 1, d.JBO[2] = 2;
  testing::internal::CaptureStderr();
  G2CONN();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(" -W-  atom bonded to itself    3 =    3"), std::string::npos);
  EXPECT_NE(err.find(" -W-  coordinates of    1 =    2"), std::string::npos);
  EXPECT_EQ(d.IATX[1], 110);
  EXPECT_EQ(G2LAY.NATCON[3], 0);
  // Entries are bond numbers, positive at the bond's IBO atom and negative at its JBO atom.
  EXPECT_EQ(G2LAY.ATCON[1][0], 2);
  EXPECT_EQ(G2LAY.ATCON[2][0], -2);
  // Atom 1 now stands 10 to the right of atom 2, and -10 / sqrt(200) = -0.7071 means the y offset
  // is also 10 in size.
  EXPECT_NEAR(G2LAY.BNDUX[2], -std::sqrt(0.5f), 1e-6);
}

TEST_F(Layout, TooManyConnectionsStopsTheLists) {
  auto& d = DIA2D;
  d.NAT2D = 23;
  d.IATX[1] = 1000, d.IATY[1] = 1000;
  for (int k = 2; k <= 23; ++k) {
    // Whole radians from 2 to 23 give distinct points about 300 from atom 1, so no atoms coincide.
    d.IATX[k] = 1000 + static_cast<int>(300 * std::cos(k)), d.IATY[k] = 1000 + static_cast<int>(300 * std::sin(k));
    d.IBO[k - 1] = 1, d.JBO[k - 1] = k;
  }
  d.NBND2D = 22;
  testing::internal::CaptureStderr();
  G2CONN();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(" -W-  too many connections at    1  22 bond   21"), std::string::npos);
  EXPECT_EQ(G2LAY.NATCON[1], MAXCON);
  // Atom 23 hangs on bond 22, after the reported bond 21; its empty list shows that filling ends
  // there.
  EXPECT_EQ(G2LAY.NATCON[23], 0);
}

TEST_F(Layout, OperationsOfThePane) {
  struct Case {
    int op;
    std::vector<std::string> calls;
  };
  const Case cases[] = {{2, {"GLBLEN", "GLDCOL"}}, {3, {"GLBLEN", "G2GEND", "GLBWRT"}}, {4, {"GLCLR"}},
                        {5, {"GLDA"}},           {6, {"GLBWRT"}},                      {-4, {"GLBLEN", "GLDALN"}}};
  for (const auto& c : cases) {
    SetUp();
    G2LAY.first_op = false;
    G200(c.op);
    std::vector<std::string> got;
    for (const auto& o : ops('G')) got.push_back(o.text);
    // Comparing whole vectors checks the order of the calls and that no extra one was recorded.
    EXPECT_EQ(got, c.calls) << c.op;
  }
  testing::internal::CaptureStdout();
  G200(7);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "G200: ERROR: Invalid argument: 7\n");
}

}  // namespace
}  // namespace dorva::test
