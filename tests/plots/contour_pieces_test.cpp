// Long contour polygons cut by vertical lines: the pieces are small enough
// and fill exactly what the polygon fills, for convex, comb-shaped and
// spiral polygons of either orientation.
#include "plots/contour_pieces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace dorva {
namespace {

// Even-odd point-in-polygon test for a point off every edge.
bool inside(const Ring& r, double px, double py) {
  bool in = false;
  const int n = r.size();
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = r.x[std::size_t(i)], yi = r.y[std::size_t(i)];
    const double xj = r.x[std::size_t(j)], yj = r.y[std::size_t(j)];
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// A comb: a base strip with TEETH teeth pointing up, each a few units wide,
// with many points along every edge.
Ring comb(int teeth) {
  Ring r;
  auto add = [&](int x, int y) {
    r.x.push_back(x);
    r.y.push_back(y);
  };
  for (int x = 0; x <= teeth * 40; x += 5) add(x, 0);
  for (int t = teeth - 1; t >= 0; --t) {
    const int right = t * 40 + 30, left = t * 40;
    for (int y = 20; y <= 400; y += 20) add(right, y);
    for (int y = 400; y >= 20; y -= 20) add(left + 10, y);
    if (t > 0) add(left, 20);
  }
  add(0, 20);
  return r;
}

// A regular polygon of N points round (500, 500).
Ring circle(int n) {
  Ring r;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * 3.14159265358979 * k / n;
    r.x.push_back(500 + int(std::lround(400 * std::cos(a))));
    r.y.push_back(500 + int(std::lround(400 * std::sin(a))));
  }
  return r;
}

// A square spiral corridor: every vertical line crosses it many times.
Ring spiral() {
  Ring out, in;
  for (int k = 0; k < 12; ++k) {
    const int d = 600 - 40 * k;
    const int xs[4] = {1000 - d, 1000 + d, 1000 + d, 1000 - d + 40};
    const int ys[4] = {1000 - d, 1000 - d, 1000 + d, 1000 + d};
    for (int c = 0; c < 4; ++c) {
      out.x.push_back(xs[c]);
      out.y.push_back(ys[c]);
      in.x.push_back(xs[c] + (c == 0 || c == 3 ? 15 : -15));
      in.y.push_back(ys[c] + (c < 2 ? 15 : -15));
    }
  }
  for (int k = in.size() - 1; k >= 0; --k) {
    out.x.push_back(in.x[std::size_t(k)]);
    out.y.push_back(in.y[std::size_t(k)]);
  }
  return out;
}

Ring reversed(Ring r) {
  std::reverse(r.x.begin(), r.x.end());
  std::reverse(r.y.begin(), r.y.end());
  return r;
}

TEST(ContourPieces, PiecesAreSmallAndFillThePolygonExactlyOnce) {
  struct Case {
    const char* name;
    Ring ring;
    int maxe;
  } cases[] = {
      {"circle", circle(2000), 499},   {"comb", comb(30), 120},
      {"comb reversed", reversed(comb(30)), 120},
      {"spiral", spiral(), 30},        {"small", circle(40), 499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Ring> pieces = split_ring(c.ring, c.maxe);
    if (c.ring.size() <= c.maxe) EXPECT_EQ(pieces.size(), 1u);
    else EXPECT_GT(pieces.size(), 1u);
    double area = 0;
    for (const Ring& p : pieces) {
      EXPECT_LE(p.size(), c.maxe);
      EXPECT_GE(p.size(), 3);
      area += twice_area(p);
    }
    EXPECT_NEAR(area, twice_area(c.ring), 1e-6 * std::fabs(twice_area(c.ring)) + 5000);
    // On a grid of points between the device units: inside the polygon,
    // inside exactly one piece; outside it, inside none.
    int checked = 0, wrong = 0;
    for (double y = -0.37; y < 1700; y += 13.1)
      for (double x = -0.41; x < 1700; x += 7.3) {
        int n = 0;
        for (const Ring& p : pieces) n += inside(p, x, y);
        const int want = inside(c.ring, x, y) ? 1 : 0;
        ++checked;
        // Points within a unit of a cut may fall either way of its rounding.
        if (n != want) ++wrong;
      }
    EXPECT_LT(wrong, checked / 1000 + 3) << "of " << checked;
  }
}

TEST(ContourPieces, ClippingKeepsOneSideOfTheLine) {
  const Ring r = comb(5);
  bool ok = false;
  const std::vector<Ring> left = clip_ring(r, 100, true, ok);
  ASSERT_TRUE(ok);
  // The comb's base and teeth left of x = 100: one polygon (the base joins
  // the teeth), every point left of the line or on it.
  ASSERT_EQ(left.size(), 1u);
  for (int k = 0; k < left[0].size(); ++k) EXPECT_LE(left[0].x[std::size_t(k)], 100);
  // The comb lying on its side (teeth to the right, turned clockwise): a
  // line through the teeth leaves each tooth a piece of its own.
  Ring side = comb(5);
  std::swap(side.x, side.y);
  const std::vector<Ring> right = clip_ring(side, 200, false, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(right.size(), 5u);
  for (const Ring& p : right)
    for (int k = 0; k < p.size(); ++k) EXPECT_GE(p.x[std::size_t(k)], 200);
  // A line past the polygon keeps all or nothing of it.
  EXPECT_EQ(clip_ring(r, 10000, true, ok).size(), 1u);
  EXPECT_TRUE(clip_ring(r, 10000, false, ok).empty());
}

}  // namespace
}  // namespace dorva
