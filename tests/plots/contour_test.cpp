// The contour tracer on small grids: the points of a lone cell, open lines
// from border to border, loops round holes, every crossing found exactly
// once on random grids, and a point list that fills up.
#include "plots/contour.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace dorva {
namespace {

struct TestGrid {
  int nx, ny;
  std::vector<float> v;
  std::vector<int> visited;
  TestGrid(int nx_, int ny_) : nx(nx_), ny(ny_), v(nx_ * ny_, 0.0f), visited(nx_ * ny_, 0) {}
  float& operator()(int i, int j) { return v[(i - 1) + nx * (j - 1)]; }
  float at(int i, int j) const { return v[(i - 1) + nx * (j - 1)]; }
};

struct Line {
  std::vector<std::pair<float, float>> p;
};

std::vector<Line> lines_of(const ContourPoints& pts) {
  std::vector<Line> out;
  for (int k = 0; k < pts.n; ++k) {
    if (pts.pen[k] == 0) out.emplace_back();
    out.back().p.emplace_back(pts.x[k], pts.y[k]);
  }
  return out;
}

ContourPoints trace(TestGrid& g, float level) {
  ContourPoints pts;
  CNTLEV(g.v, g.nx, g.ny, level, g.visited, pts);
  return pts;
}

// Twice the signed area: positive for a counter-clockwise loop.
double area2(const Line& l) {
  double a = 0.0;
  for (std::size_t k = 0; k + 1 < l.p.size(); ++k)
    a += double(l.p[k].first) * l.p[k + 1].second - double(l.p[k + 1].first) * l.p[k].second;
  return a;
}

bool on_centre_border(const TestGrid& g, std::pair<float, float> p) {
  const float lo = 0.5f, hx = g.nx - 0.5f, hy = g.ny - 0.5f;
  return std::fabs(p.first - lo) < 1e-5f || std::fabs(p.first - hx) < 1e-5f ||
         std::fabs(p.second - lo) < 1e-5f || std::fabs(p.second - hy) < 1e-5f;
}

TEST(ContourBits, BitKOfAWord) {
  struct Case {
    int k, w, bit;
  } cases[] = {{1, 1, 1}, {1, 2, 0}, {2, 2, 1}, {3, 4, 1}, {4, 8, 1}, {4, 7, 0}, {2, 13, 0}, {3, 13, 1}};
  for (const auto& c : cases) EXPECT_EQ(CNTBIT(c.k, c.w), c.bit) << c.k << " " << c.w;
}

// A lone interior cell of count 2 at level 1: the midpoints of its four sides
// counter-clockwise from the edge the scan came in by, then the first again.
TEST(ContourLevel, LoneCellGivesOneClosedLoopOfFivePoints) {
  TestGrid g(5, 5);
  g(3, 3) = 2.0f;
  ContourPoints pts = trace(g, 1.0f);
  ASSERT_EQ(pts.n, 5);
  const float ex[] = {2.0f, 2.5f, 3.0f, 2.5f, 2.0f};
  const float ey[] = {2.5f, 2.0f, 2.5f, 3.0f, 2.5f};
  const int ep[] = {0, 1, 1, 1, 1};
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(pts.x[k], ex[k]) << k;
    EXPECT_FLOAT_EQ(pts.y[k], ey[k]) << k;
    EXPECT_EQ(pts.pen[k], ep[k]) << k;
  }
  // Bits of the four edges crossed after the first point; the first edge's
  // bit comes from the closing point.
  EXPECT_EQ(g.visited[(3 - 1) + 5 * (3 - 1)], 0b1111);
}

// The crossing point interpolates between the inside and outside values.
TEST(ContourLevel, CrossingInterpolatesBetweenCentres) {
  TestGrid g(5, 5);
  g(3, 3) = 5.0f;  // level 2: t = (5 - 2)/(5 - 0) = 0.6 toward each neighbour
  ContourPoints pts = trace(g, 2.0f);
  ASSERT_EQ(pts.n, 5);
  EXPECT_FLOAT_EQ(pts.x[0], 2.5f - 0.6f);
  EXPECT_FLOAT_EQ(pts.y[1], 2.5f - 0.6f);
  EXPECT_FLOAT_EQ(pts.x[2], 2.5f + 0.6f);
  EXPECT_FLOAT_EQ(pts.y[3], 2.5f + 0.6f);
}

// A region on the top border gives one open line that enters from the top
// and leaves by the top, running counter-clockwise round the region.
TEST(ContourLevel, RegionOnTheBorderGivesAnOpenLine) {
  TestGrid g(6, 6);
  for (int i = 3; i <= 4; ++i)
    for (int j = 5; j <= 6; ++j) g(i, j) = 4.0f;
  ContourPoints pts = trace(g, 1.0f);
  auto ls = lines_of(pts);
  ASSERT_EQ(ls.size(), 1u);
  const Line& l = ls[0];
  // In at the left of cell (3, 6), down, along the bottom, up and out at
  // the right of cell (4, 6).
  // t = (4 - 1)/4 = 0.75 from each inside centre.
  const std::vector<std::pair<float, float>> want = {{1.75f, 5.5f}, {1.75f, 4.5f}, {2.5f, 3.75f}, {3.5f, 3.75f}, {4.25f, 4.5f},
          {4.25f, 5.5f}};
  ASSERT_EQ(l.p.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_FLOAT_EQ(l.p[k].first, want[k].first) << k;
    EXPECT_FLOAT_EQ(l.p[k].second, want[k].second) << k;
  }
}

// The top-left corner cell starts its own line when the cell below it is
// outside; the line runs right along the top and leaves by it.
TEST(ContourLevel, CornerCellStartsAnOpenLine) {
  TestGrid g(4, 4);
  g(1, 4) = 2.0f;
  ContourPoints pts = trace(g, 1.0f);
  auto ls = lines_of(pts);
  ASSERT_EQ(ls.size(), 1u);
  ASSERT_EQ(ls[0].p.size(), 2u);
  EXPECT_FLOAT_EQ(ls[0].p[0].first, 0.5f);
  EXPECT_FLOAT_EQ(ls[0].p[0].second, 3.0f);
  EXPECT_FLOAT_EQ(ls[0].p[1].first, 1.0f);
  EXPECT_FLOAT_EQ(ls[0].p[1].second, 3.5f);
}

// A ring of inside cells round a hole: one loop counter-clockwise round the
// outside of the ring, one clockwise round the hole, both closed. The hole is
// the grid's centre cell, the last cell of the scan, which no scan step
// leaves: its loop must be found all the same.
TEST(ContourLevel, HoleIsTracedClockwise) {
  TestGrid g(9, 9);
  for (int i = 3; i <= 7; ++i)
    for (int j = 3; j <= 7; ++j) g(i, j) = 3.0f;
  g(5, 5) = 0.0f;
  ContourPoints pts = trace(g, 1.0f);
  auto ls = lines_of(pts);
  ASSERT_EQ(ls.size(), 2u);
  int ccw = 0, cw = 0;
  for (const Line& l : ls) {
    EXPECT_EQ(l.p.front(), l.p.back());
    (area2(l) > 0 ? ccw : cw)++;
  }
  EXPECT_EQ(ccw, 1);
  EXPECT_EQ(cw, 1);
}

// Random grids: every crossing between two cells of the grid, one inside
// and one outside, lies on exactly one line, counted once (a closed loop
// repeats its first point at its end); open lines begin and end on the ring
// of outermost cell centres, closed lines never touch it.
TEST(ContourLevel, EveryCrossingOnceOnRandomGrids) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 300; ++trial) {
    const int nx = 3 + trial % 13, ny = 3 + (trial * 5) % 17;
    TestGrid g(nx, ny);
    std::uniform_int_distribution<int> d(0, 4);
    for (float& x : g.v) x = float(d(rng));
    const float level = 1.0f + float(trial % 3);
    ContourPoints pts = trace(g, level);
    ASSERT_FALSE(pts.full);

    std::map<std::pair<long, long>, int> want;  // crossing point -> count
    auto key = [](float x, float y) {
      return std::make_pair(std::lround(x * 1e4), std::lround(y * 1e4));
    };
    for (int j = 1; j <= ny; ++j)
      for (int i = 1; i <= nx; ++i) {
        if (g.at(i, j) < level) continue;
        const int di[] = {-1, 0, 1, 0}, dj[] = {0, 1, 0, -1};
        for (int e = 0; e < 4; ++e) {
          const int ni = i + di[e], nj = j + dj[e];
          if (ni < 1 || ni > nx || nj < 1 || nj > ny || g.at(ni, nj) >= level) continue;
          const float v = g.at(i, j), b = g.at(ni, nj), t = (v - level) / (v - b);
          want[key(i - 0.5f + di[e] * t, j - 0.5f + dj[e] * t)] += 1;
        }
      }
    std::map<std::pair<long, long>, int> got;
    for (const Line& l : lines_of(pts)) {
      const bool closed = l.p.size() > 2 && l.p.front() == l.p.back() &&
                          !on_centre_border(g, l.p.front());
      const std::size_t n = closed ? l.p.size() - 1 : l.p.size();
      if (!closed) {
        EXPECT_TRUE(on_centre_border(g, l.p.front())) << trial;
        EXPECT_TRUE(on_centre_border(g, l.p.back())) << trial;
      }
      for (std::size_t k = 0; k < n; ++k) got[key(l.p[k].first, l.p[k].second)] += 1;
      // Consecutive points are crossings of one cell or of neighbouring cells.
      for (std::size_t k = 0; k + 1 < l.p.size(); ++k) {
        EXPECT_LE(std::fabs(l.p[k].first - l.p[k + 1].first), 1.0f + 1e-5f) << trial;
        EXPECT_LE(std::fabs(l.p[k].second - l.p[k + 1].second), 1.0f + 1e-5f) << trial;
      }
    }
    EXPECT_EQ(got, want) << "trial " << trial << " grid " << nx << "x" << ny;
  }
}

// A checkerboard of lone cells needs five points each, far more than the list
// holds: the list stops full, says so once, and the level's scan ends.
TEST(ContourLevel, FullPointListStopsWithAReport) {
  TestGrid g(100, 100);
  for (int j = 2; j <= 99; ++j)
    for (int i = 2; i <= 99; ++i)
      if ((i + j) % 2 == 0) g(i, j) = 2.0f;
  testing::internal::CaptureStdout();
  ContourPoints pts = trace(g, 1.0f);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(pts.full);
  EXPECT_EQ(pts.n, MAXPNT);
  EXPECT_EQ(out, " Contour Overflow: No. points = 10000\n");
}

}  // namespace
}  // namespace dorva
