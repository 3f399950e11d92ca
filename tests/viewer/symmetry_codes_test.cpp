// Symmetry codes and the operators' algebra: packing and unpacking of the
// codes, the combination of two codes against gemmi's group products, the
// identification of an operator with its lattice translation, and the
// floor and ceiling with their tolerance.
#include <gtest/gtest.h>

#include "viewer_fixture.hpp"
#include "viewer/symmetry_codes.hpp"

namespace dorva {
namespace {

using test::gemmi_ops;

TEST(SymmetryCodes, PackAndUnpack) {
  int c = -1;
  PKSYMC(c, 2, 0, 1, 0);
  EXPECT_EQ(c, 2565);
  PKSYMC(c, 193, 0, 0, 0);
  EXPECT_EQ(c, 0);
  PKSYMC(c, 1, 5, 0, 0);
  EXPECT_EQ(c, 0);
  PKSYMC(c, 1, -4, 4, 0);
  EXPECT_EQ(c, 1195);
  int a = -1;
  PKSCOD(a, 2565, 7);
  EXPECT_EQ(a, 2565007);
  PKSCOD(a, 192999 + 1, 7);
  EXPECT_EQ(a, 0);
  PKSCOD(a, 1555, 0);
  EXPECT_EQ(a, 0);
  testing::internal::CaptureStdout();
  PKSCOD(a, 1555, 1000);   // cannot be coded: refused, the run goes on
  EXPECT_NE(testing::internal::GetCapturedStdout().find("PKSCOD: ATMNUM TOO LARGE"), std::string::npos);
  EXPECT_EQ(a, 0);
  int s = -1, n = -1;
  UPKSCD(2565007, s, n);
  EXPECT_EQ(s, 2565);
  EXPECT_EQ(n, 7);
  UPKSCD(-5, s, n);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(n, 0);
  int op, t1, t2, t3;
  UNPSYM(2565, op, t1, t2, t3);
  EXPECT_EQ(op, 2);
  EXPECT_EQ(t2, 1);
  UNPSYM(1505, op, t1, t2, t3);
  EXPECT_EQ(op, 0);
  EXPECT_EQ(t2, 0);   // the digits stay
  std::array<int, 3> t{};
  CSYMOP(1555, op, t);
  EXPECT_EQ(op, 1);
  EXPECT_EQ(t, (std::array<int, 3>{0, 0, 0}));
}

TEST(SymmetryCodes, FloorAndCeilingWithTolerance) {
  const struct { float x; int floor, ceil; } cases[] = {
      {-0.3f, -1, 0}, {0.3f, 0, 1}, {2.0000004f, 2, 2}, {1.9999996f, 2, 2}, {0.0f, 0, 0}, {-2.5f, -3, -2}, {1.5f, 1, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(RFLOOR(c.x), c.floor) << c.x;
    EXPECT_EQ(RCEIL(c.x), c.ceil) << c.x;
  }
}

class Operators : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_viewer(); }
  void load(const char* group) {
    bool centro = false;
    auto ops = gemmi_ops(group, centro);
    int k = 0;
    for (const auto& o : ops) {
      auto& s = MDLCEL.SYMOP[static_cast<std::size_t>(k++)];
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) s[i][j] = static_cast<float>(o.rot[i][j]);
        s[i][3] = static_cast<float>(o.tran12[i]) / 12.0f;
      }
    }
    if (centro)
      for (std::size_t i = 0; i < ops.size(); ++i) {
        auto& s = MDLCEL.SYMOP[ops.size() + i];
        s = MDLCEL.SYMOP[i];
        for (auto& row : s)
          for (float& v : row) v = -v;
      }
    MDLCEL.NSYMOP = static_cast<int>(centro ? 2 * ops.size() : ops.size());
  }
  gemmi::Op as_gemmi(int op) const {
    gemmi::Op g{};
    const auto& s = MDLCEL.SYMOP[static_cast<std::size_t>(op - 1)];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) g.rot[i][j] = static_cast<int>(s[i][j]) * gemmi::Op::DEN;
      g.tran[i] = static_cast<int>(std::lround(s[i][3] * gemmi::Op::DEN));
    }
    return g;
  }
};

TEST_F(Operators, IdentityCodeAndIdentification) {
  MDLCEL.NSYMOP = 0;
  EXPECT_EQ(COMSYM(MDLCEL, 1555, 42), 42);   // the code is not looked at
  EXPECT_EQ(COMSYM(MDLCEL, 42, 1555), 42);
  SymMatrix m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
  EXPECT_EQ(SYMIDN(MDLCEL, m), -2);          // no operators
  MDLCEL.NSYMOP = 1;
  MDLCEL.SYMOP[0] = m;
  m[0][3] = 1.0f;
  EXPECT_EQ(SYMIDN(MDLCEL, m), 1655);
  m[0][3] = 1.25f;
  EXPECT_EQ(SYMIDN(MDLCEL, m), -2);
  m[0][3] = 5.0f;
  EXPECT_EQ(SYMIDN(MDLCEL, m), -1);          // a translation that cannot be coded
  MDLCEL.SYMOP[0][0][3] = 0.75f;
  m[0][3] = -0.25f;
  EXPECT_EQ(SYMIDN(MDLCEL, m), 1455);        // lattice translation -1 along a
  testing::internal::CaptureStdout();
  EXPECT_EQ(COMSYM(MDLCEL, 1505, 2555), -1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Did not identify symmetry element in COMSYM"), std::string::npos);
  EXPECT_NE(out.find("Routine recieved: "), std::string::npos);
}

// Every product of two codes of the group, translations included, is the
// operation gemmi computes for the product of the two operations.
TEST_F(Operators, CombinationAgreesWithGemmiProducts) {
  for (const char* group : {"P -1", "P 1 21/c 1", "C 1 2/c 1"}) {
    load(group);
    const int n = MDLCEL.NSYMOP;
    ASSERT_EQ(n, std::string(group) == "C 1 2/c 1" ? 8 : (std::string(group) == "P -1" ? 2 : 4));
    for (int a = 1; a <= n; ++a)
      for (int b = 1; b <= n; ++b) {
        const int ta[3] = {1, 0, -1}, tb[3] = {0, -1, 1};
        int c1 = 0, c2 = 0;
        PKSYMC(c1, a, ta[0], ta[1], ta[2]);
        PKSYMC(c2, b, tb[0], tb[1], tb[2]);
        const int c = COMSYM(MDLCEL, c1, c2);
        ASSERT_GT(c, 0) << group << " " << c1 << " " << c2;
        int op, t1, t2, t3;
        UNPSYM(c, op, t1, t2, t3);
        // gemmi: second after first, with the lattice parts.
        gemmi::Op A = as_gemmi(a), B = as_gemmi(b);
        for (int i = 0; i < 3; ++i) {
          A.tran[i] += ta[i] * gemmi::Op::DEN;
          B.tran[i] += tb[i] * gemmi::Op::DEN;
        }
        const gemmi::Op want = B.combine(A);
        gemmi::Op got = as_gemmi(op);
        got.tran[0] += t1 * gemmi::Op::DEN;
        got.tran[1] += t2 * gemmi::Op::DEN;
        got.tran[2] += t3 * gemmi::Op::DEN;
        EXPECT_EQ(got.rot, want.rot) << group << " " << a << " " << b;
        EXPECT_EQ(got.tran, want.tran) << group << " " << a << " " << b;
      }
  }
}

TEST_F(Operators, ApplyOperator) {
  load("P 1 21/c 1");
  float x, y, z;
  // Operator 2 of gemmi's P21/c: -x, y+1/2, -z+1/2.
  SYMAPP(0.1f, 0.2f, 0.3f, 2, 1, 0, -1, MDLCEL.SYMOP, x, y, z);
  const auto g = test::gemmi_all("P 1 21/c 1")[1].apply_to_xyz({0.1, 0.2, 0.3});
  EXPECT_NEAR(x, g[0] + 1, 1e-6);
  EXPECT_NEAR(y, g[1], 1e-6);
  EXPECT_NEAR(z, g[2] - 1, 1e-6);
  SYMAPP(0.1f, 0.2f, 0.3f, 193, 0, 0, 0, MDLCEL.SYMOP, x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
}

}  // namespace
}  // namespace dorva
