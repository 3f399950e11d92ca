// The view transform and its operations, the principal-axes view, the
// Jacobi eigen-analysis against numpy, the start view and the fit of
// degenerate models, and the clipping of segments and texts.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer_fixture.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/view_transform.hpp"

namespace dorva {
namespace {

using test::Crystal;
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

class View : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_viewer(); }
};

TEST_F(View, RotateShiftAndZoom) {
  VWXFRM.VWOFF = {3, -2, 1};
  VWXFRM.VWSCAL = 10.0f;
  const ViewTransform before = VWXFRM;
  MVDBX(1, 1, 5.0f);
  EXPECT_NE(VWXFRM.VWMAT[1][2], 0.0f);
  MVDBX(1, 1, -5.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(VWXFRM.VWOFF[static_cast<std::size_t>(i)], before.VWOFF[static_cast<std::size_t>(i)], 1e-5);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(VWXFRM.VWMAT[i][j], before.VWMAT[i][j], 1e-6);
  }
  // Rotation about z by 90 degrees turns x into -y on the screen.
  MVDBX(1, 3, 90.0f);
  float sx, sy, sz;
  VWXFRM.VWOFF = {0, 0, 0};
  VWXFRM.VWSCAL = 1.0f;
  MVPROJ(1, 0, 0, sx, sy, sz);
  EXPECT_NEAR(sx, 0.0f, 1e-5);
  EXPECT_NEAR(sy, -1.0f, 1e-5);
  VWXFRM = before;
  MVDBX(2, 1, 0.2f);
  EXPECT_NEAR(VWXFRM.VWOFF[0], 5.0f, 1e-6);   // 2 plane units
  testing::internal::CaptureStdout();
  MVDBX(2, 4, 1.0f);
  MVDBX(7, 1, 1.0f);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("MVDBX - GIVEN BAD TRANSLATE AXIS"), std::string::npos);
  EXPECT_NE(out.find("MVDBX - GIVEN BAD OPERATION"), std::string::npos);
  VWXFRM.VWZOOM = 1.0f;
  float last = 1.0f;
  for (int k = 0; k < 400; ++k) MVDBX(3, 0, 0.98f);
  last = VWXFRM.VWZOOM;
  EXPECT_GT(last, ZOOMLO);
  EXPECT_LE(last * 0.98f, ZOOMLO);
  MVDBX(3, 0, 1e6f);
  EXPECT_EQ(VWXFRM.VWZOOM, last);
}

TEST_F(View, JacobiAgainstNumpy) {
  // Packed upper triangle of a symmetric 4 x 4 matrix.
  std::array<float, 10> a{4, 1, 2, -2, 0, 3, 2, 1, -2, -1};
  std::array<float, 16> r{};
  EIGJAC(a, r, 4, 0);
  const float want[4] = {6.84462111f, 2.26853141f, 1.08436446f, -2.19751698f};
  const float vec[4][4] = {{-0.71804596f, -0.2017111f, -0.64226001f, -0.17670517f},
                           {-0.22115299f, -0.78944991f, 0.54418785f, -0.17810047f},
                           {0.55735138f, -0.57963417f, -0.52022185f, 0.28766803f},
                           {-0.35335647f, -0.010281f, 0.14398227f, 0.92428492f}};
  const int diag[4] = {0, 2, 5, 9};
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(a[static_cast<std::size_t>(diag[j])], want[j], 1e-4);
    // Same column up to its sign.
    float dot = 0;
    for (int i = 0; i < 4; ++i) dot += r[static_cast<std::size_t>(i + 4 * j)] * vec[i][j];
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4) << j;
  }
  // Already diagonal: only the sort, eigenvectors permuted with it.
  std::array<float, 6> d{1, 0, 3, 0, 0, 2};
  std::array<float, 9> rd{};
  EIGSYM(d, rd, 3, 0);
  EXPECT_EQ(d[0], 3.0f);
  EXPECT_EQ(d[2], 2.0f);
  EXPECT_EQ(d[5], 1.0f);
  EXPECT_EQ(rd[1 + 3 * 0], 1.0f);   // column 1 is the y axis
  EXPECT_EQ(rd[2 + 3 * 1], 1.0f);
  EXPECT_EQ(rd[0 + 3 * 2], 1.0f);
}

// A benzene-like ring, tilted in the cell and off centre in its box (an
// extra atom hangs off it): after MVPAXS the ring lies in the screen plane
// with its long extent horizontal.
TEST_F(View, PrincipalAxesOfATiltedRing) {
  auto& A = MDLATM;
  const double tilt = 0.7, turn = 0.4;
  std::vector<std::array<double, 3>> pts;
  for (int k = 0; k < 6; ++k) {
    const double t = k * M_PI / 3.0;
    pts.push_back({1.39 * std::cos(t) * 1.3, 1.39 * std::sin(t), 0.0});   // stretched along x
  }
  pts.push_back({3.4, 0.0, 0.0});
  A.TATOM = static_cast<int>(pts.size());
  for (int i = 0; i < A.TATOM; ++i) {
    auto p = pts[static_cast<std::size_t>(i)];
    const double y = p[1] * std::cos(tilt) - p[2] * std::sin(tilt), z = p[1] * std::sin(tilt) + p[2] * std::cos(tilt);
    const double x = p[0] * std::cos(turn) - z * std::sin(turn), z2 = p[0] * std::sin(turn) + z * std::cos(turn);
    A.ATX[static_cast<std::size_t>(i)] = static_cast<float>(x + 5);
    A.ATY[static_cast<std::size_t>(i)] = static_cast<float>(y - 2);
    A.ATZ[static_cast<std::size_t>(i)] = static_cast<float>(z2 + 1);
    A.ATELEM[static_cast<std::size_t>(i)] = 1;
  }
  VWBBOX(MDLATM, VWXFRM);
  MVPAXS(model3d, VWXFRM);
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (int i = 1; i <= A.TATOM; ++i) {
    float s[3];
    MVPROJ(A.ATX[ix(i)], A.ATY[ix(i)], A.ATZ[ix(i)], s[0], s[1], s[2]);
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], s[k]);
      hi[k] = std::max(hi[k], s[k]);
    }
  }
  EXPECT_LT((hi[2] - lo[2]) / VWXFRM.VWSCAL, 1e-3);          // flat in the screen plane
  EXPECT_GT(hi[0] - lo[0], hi[1] - lo[1]);                   // long extent across
  // A proper rotation.
  const auto& o = VWXFRM.VWORI;
  const float det = o[0][0] * (o[1][1] * o[2][2] - o[1][2] * o[2][1]) - o[0][1] * (o[1][0] * o[2][2] - o[1][2] * o[2][0]) +
                    o[0][2] * (o[1][0] * o[2][1] - o[1][1] * o[2][0]);
  EXPECT_NEAR(det, 1.0f, 1e-4);
}

// A planar ring with one atom straight above another: the principal axes
// put them on one screen point, and the tilt search turns the view until
// they separate, keeping a proper rotation.
TEST_F(View, TiltSearchSeparatesHiddenAtoms) {
  auto& A = MDLATM;
  std::vector<std::array<float, 3>> pts;
  for (int k = 0; k < 6; ++k) {
    const double t = k * M_PI / 3.0;
    pts.push_back({static_cast<float>(1.8 * std::cos(t)), static_cast<float>(1.4 * std::sin(t)), 0.0f});
  }
  pts.push_back({1.8f, 0.0f, 0.9f});   // above atom 1
  pts.push_back({1.8f, 0.0f, -0.9f});  // and below it: the plane stays the principal one
  A.TATOM = static_cast<int>(pts.size());
  for (int i = 0; i < A.TATOM; ++i) {
    A.ATX[static_cast<std::size_t>(i)] = pts[static_cast<std::size_t>(i)][0];
    A.ATY[static_cast<std::size_t>(i)] = pts[static_cast<std::size_t>(i)][1];
    A.ATZ[static_cast<std::size_t>(i)] = pts[static_cast<std::size_t>(i)][2];
    A.ATELEM[static_cast<std::size_t>(i)] = 1;
  }
  VWBBOX(MDLATM, VWXFRM);
  MVPAXS(model3d, VWXFRM);
  auto screen = [&](int i) {
    std::array<float, 3> s{};
    MVPROJ(A.ATX[ix(i)], A.ATY[ix(i)], A.ATZ[ix(i)], s[0], s[1], s[2]);
    return s;
  };
  // Without the search atoms 1, 7 and 8 would share a point; with it every
  // pair is at least 0.25 Angstrom apart on the screen.
  float closest = 1e9f;
  for (int i = 1; i <= A.TATOM; ++i)
    for (int j = i + 1; j <= A.TATOM; ++j) {
      const auto a = screen(i), b = screen(j);
      closest = std::min(closest, std::hypot(a[0] - b[0], a[1] - b[1]) / VWXFRM.VWSCAL);
    }
  EXPECT_GT(closest, 0.25f);
  const auto& o = VWXFRM.VWORI;
  const float det = o[0][0] * (o[1][1] * o[2][2] - o[1][2] * o[2][1]) - o[0][1] * (o[1][0] * o[2][2] - o[1][2] * o[2][0]) +
                    o[0][2] * (o[1][0] * o[2][1] - o[1][1] * o[2][0]);
  EXPECT_NEAR(det, 1.0f, 1e-4);
}

// Coincident atoms and an empty picture give a usable scale and never a
// zero box or a negative zoom.
TEST_F(View, DegenerateModelsFit) {
  auto& A = MDLATM;
  A.TATOM = 3;
  for (int i = 0; i < 3; ++i) {
    A.ATX[static_cast<std::size_t>(i)] = 1.5f;
    A.ATY[static_cast<std::size_t>(i)] = 2.5f;
    A.ATZ[static_cast<std::size_t>(i)] = -1.0f;
  }
  VWBBOX(MDLATM, VWXFRM);
  EXPECT_EQ(VWXFRM.VWSCAL, 150.0f);
  EXPECT_TRUE(std::isfinite(VWXFRM.VWSCAL));
  MVFIT(model3d, VWXFRM);
  EXPECT_EQ(VWXFRM.VWZOOM, 1.0f);
  // Every atom a hidden hydrogen: nothing shown, the view unchanged.
  for (int i = 0; i < 3; ++i) A.ATELEM[static_cast<std::size_t>(i)] = 2;
  A.ATX[1] = 4.0f;
  A.ATY[1] = 6.0f;
  VWBBOX(MDLATM, VWXFRM);
  A.HYDSW = 0;
  MVFIT(model3d, VWXFRM);
  EXPECT_EQ(VWXFRM.VWZOOM, 1.0f);
  EXPECT_EQ(VWXFRM.VWOFF[0], 0.0f);
  A.HYDSW = 1;
  MVFIT(model3d, VWXFRM);
  EXPECT_GT(VWXFRM.VWZOOM, 0.0f);
  // The fitted picture fills 80 % of the window on its larger side.
  float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
  for (int i = 1; i <= 3; ++i) {
    float s[3];
    MVPROJ(A.ATX[ix(i)], A.ATY[ix(i)], A.ATZ[ix(i)], s[0], s[1], s[2]);
    for (int k = 0; k < 2; ++k) {
      lo[k] = std::min(lo[k], s[k]);
      hi[k] = std::max(hi[k], s[k]);
    }
  }
  EXPECT_NEAR(std::max(hi[0] - lo[0], hi[1] - lo[1]), 160.0f, 1e-2);
  EXPECT_NEAR(lo[0] + hi[0], 0.0f, 1e-3);
}

TEST_F(View, SegmentClipping) {
  VP3D(1000, 500, 3000, 2500);
  EXPECT_FLOAT_EQ(DWSTAT.DWSCAL, 10.0f);
  EXPECT_FLOAT_EQ(DWSTAT.DWOFFX, 2000.0f);
  const struct { float x1, y1, x2, y2; int visible; float cx1, cy1, cx2, cy2; } cases[] = {
      {100, 600, 900, 700, 0, 0, 0, 0, 0},                       // wholly left
      {500, 1500, 1500, 1500, 1, 1000, 1500, 1500, 1500},        // cut at the left edge
      {2000, 2000, 2000, 3000, 1, 2000, 2000, 2000, 2500},       // cut at the top
      {0, 0, 4000, 3000, 1, 1000, 750, 3000, 2250},              // through the window
      {1500, 1500, 1500, 1500, 1, 1500, 1500, 1500, 1500},       // a point inside
      {500, 500, 500, 500, 0, 0, 0, 0, 0},                       // a point outside
      {3000, 600, 3000, 800, 1, 3000, 600, 3000, 800},           // on the right edge
  };
  for (const auto& c : cases) {
    float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    int v = -1;
    DWCLIP(x1, y1, x2, y2, v);
    EXPECT_EQ(v, c.visible) << c.x1 << " " << c.y1;
    if (v == 1) {
      EXPECT_NEAR(x1, c.cx1, 1e-2);
      EXPECT_NEAR(y1, c.cy1, 1e-2);
      EXPECT_NEAR(x2, c.cx2, 1e-2);
      EXPECT_NEAR(y2, c.cy2, 1e-2);
    }
  }
}

TEST_F(View, TextsLoseWholeCharacters) {
  VP3D(1000, 500, 3000, 2500);
  DWSTAT.CHEIGH = 45;
  DWSTAT.CWIDTH = 30;
  DWSTAT.CSPACE = 9;
  float start = 0;
  std::string_view kept;
  // A 12-character label starting 50 units left of the window.
  DWSTAT.TXTX = 950;
  DWSTAT.TXTY = 1000;
  ASSERT_TRUE(text_clip("ABCDEFGHIJKL", 12, start, kept));
  EXPECT_EQ(kept, "CDEFGHIJKL");   // (50 + 20) / 39 + 0.5 -> 2 dropped
  EXPECT_FLOAT_EQ(start, 1000.0f);
  DWSTAT.TXTX = 2900;              // runs off the right edge
  ASSERT_TRUE(text_clip("ABCDEF  ", 8, start, kept));
  EXPECT_EQ(kept, "AB");
  DWSTAT.TXTX = 1500;
  DWSTAT.TXTY = 2470;              // its height band leaves the window
  EXPECT_FALSE(text_clip("AB", 2, start, kept));
  DWSTAT.TXTY = 1000;
  EXPECT_FALSE(text_clip("    ", 4, start, kept));
}

}  // namespace
}  // namespace dorva
