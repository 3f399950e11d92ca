// Polar plots: the four angle presets, the angle bins, the sectors and
// scales of the polar histogram, and the points of the polar scattergram.
#include "plots/polar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "builder_fixture.hpp"
#include "panels/dialogs.hpp"
#include "plots/plot_frame.hpp"

namespace dorva {
namespace {

class Polar : public test::BuilderTest {
 protected:
  static constexpr int CX = 1000, CY = 1500, R = 800;
  void SetUp() override {
    BuilderTest::SetUp();
    polar_box();
    PLTOPT.XMIN = 0;
    PLTOPT.XMAX = 360;
    PLTOPT.YMIN = 0;
    PLTOPT.YMAX = 10;
    PLTOPT.YINC = 2;
    PLTOPT.YDEC = 1;
    PLTOPT.NBINSH = 4;
  }
  void build(int mode, int zer = 12, int dir = 1) {
    EXPECT_EQ(PLTPOL(pic, nrows, sup, PLTDAT, sty, zer, dir, mode, sym), 0);
  }
  // Centre of a symbol box relative to the plot centre.
  std::pair<int, int> offset(int r) const {
    return {(pic(r, COL_X1) + pic(r, COL_X2)) / 2 - CX, (pic(r, COL_Y1) + pic(r, COL_Y2)) / 2 - CY};
  }
  std::vector<std::string> texts_of_group(int g) const {
    std::vector<std::string> out;
    for (int r : rows_of(PRM_TEXT))
      if (pic(r, COL_GROUP) == g) out.push_back(text_of(r));
    return out;
  }
};

TEST(PolarPresets, NumbersAnglesAndLabels) {
  struct Case {
    int zer, dir, preset;
    float theta90;  // screen angle of data angle 90, degrees
    const char* labels[4];
  } cases[] = {{12, 1, 1, 0, {"+90", "0", "-90", "+/-180"}},
               {12, -1, 2, 180, {"-90", "0", "+90", "+/-180"}},
               {3, 1, 3, 90, {"0", "+90", "+/-180", "-90"}},
               {3, -1, 4, -90, {"0", "-90", "+/-180", "+90"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(polar_preset(c.zer, c.dir), c.preset);
    // 0.01745 is a little short of pi/180: 90 degrees come out as 89.983.
    EXPECT_NEAR(polar_angle(90, c.zer, c.dir) * 57.29577f, c.theta90, 0.05f) << c.preset;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(polar_label(c.zer, c.dir, k), c.labels[k - 1]);
  }
  // Degrees to radians by the plots' own factor.
  EXPECT_FLOAT_EQ(polar_angle(30, 3, 1), 30 * 0.01745f);
}

// 360 falls in the last bin, -90 counts as 270, 0 in the first bin; an angle
// outside the limits is not counted though it would wrap into range.
TEST_F(Polar, AngleBins) {
  PLTOPT.XMIN = -180;
  PLTOPT.XMAX = 360;
  for (float a : {360.0f, -90.0f, 0.0f, 45.0f, 90.0f, 400.0f, -200.0f, 100.0f}) add(a, 1);
  sup[8] = 1;  // 100, suppressed
  SectorCounts c{};
  int M = -1;
  POLCNT(PLTDAT, 1, nrows, sup, c, M, PLTOPT.XMIN, PLTOPT.XMAX, 4);
  EXPECT_FLOAT_EQ(c[1], 2);  // 0, 45
  EXPECT_FLOAT_EQ(c[2], 1);  // 90
  EXPECT_FLOAT_EQ(c[3], 0);
  EXPECT_FLOAT_EQ(c[4], 2);  // 360, -90
  EXPECT_EQ(M, 2);
}

// With preset 1 a point at 90 lies right of the centre and one at 0 above
// it; with preset 4 a point at 90 lies below. Without the histogram the
// points use the full radius.
TEST_F(Polar, PointsByPreset) {
  PLTOPT.POLHIS = 0;
  add(90, 10);
  add(0, 5);
  add(90, 11);   // beyond YMAX
  add(-10, 5);   // below XMIN
  struct Case {
    int zer, dir;
    std::pair<int, int> p1, p2;
  } cases[] = {{12, 1, {R, 0}, {0, R / 2}}, {3, -1, {0, -R}, {R / 2, 0}}};
  for (const auto& c : cases) {
    build(PM_POLARSCAT, c.zer, c.dir);
    auto pts = rows_of(PRM_SYMBOL, 1);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(offset(pts[0]).first, c.p1.first, 1);
    EXPECT_NEAR(offset(pts[0]).second, c.p1.second, 1);
    EXPECT_NEAR(offset(pts[1]).first, c.p2.first, 1);
    EXPECT_NEAR(offset(pts[1]).second, c.p2.second, 1);
    EXPECT_EQ(pic(pts[0], COL_X2) - pic(pts[0], COL_X1), 40);
    EXPECT_EQ(pic(pts[0], COL_Y1) - pic(pts[0], COL_Y2), 40);
    EXPECT_EQ(pic(pts[0], COL_GROUP), 101);
    EXPECT_EQ(pic(pts[0], COL_COUNT), 1);
    EXPECT_TRUE(rows_of(PRM_ROTBAR).empty());
  }
}

// With the histogram on the points stay inside the half radius, where the
// sectors begin.
TEST_F(Polar, PointsInsideTheSectors) {
  add(90, 10);
  add(180, 0);
  build(PM_POLARSCAT);
  auto pts = rows_of(PRM_SYMBOL, 1);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_NEAR(offset(pts[0]).first, R / 2, 1);
  EXPECT_NEAR(offset(pts[1]).first, 0, 1);
  EXPECT_NEAR(offset(pts[1]).second, 0, 1);
  EXPECT_FLOAT_EQ(PLTOPT.PDVAL[24], 90.0f);
  EXPECT_FLOAT_EQ(PLTOPT.PDVAL[25], 1.0f);
}

// Mode 3: a filled sector per non-empty bin, then an outline per bin, from
// the half radius outward, the longest reaching the full radius.
TEST_F(Polar, HistogramSectors) {
  for (int k = 0; k < 3; ++k) add(45, 0);
  add(200, 0);
  build(PM_POLARHIST);
  EXPECT_FLOAT_EQ(PLTOPT.PDVAL[17], 90.0f);
  EXPECT_FLOAT_EQ(PLTOPT.PDVAL[18], 3.0f);
  EXPECT_FLOAT_EQ(PLTOPT.XINCH, 1.0f);
  auto bars = rows_of(PRM_ROTBAR);
  ASSERT_EQ(bars.size(), 4u);
  const int width = static_cast<int>(400 * 6.28f) / 4;
  for (int k = 0; k < 4; ++k) {
    const int r = bars[k];
    const bool fill = k < 2;
    EXPECT_EQ(pic(r, COL_ID), fill ? 1 : 0) << k;
    EXPECT_EQ(pic(r, COL_GROUP), fill ? 3 : 4) << k;
    EXPECT_EQ(pic(r, COL_COLOUR), fill ? 14 : 5) << k;
    EXPECT_EQ(pic(r, COL_INDEX), fill ? 1 : 0) << k;
    EXPECT_EQ(pic(r, COL_SIZE), width) << k;
    const double dx = pic(r, COL_X1) - CX, dy = pic(r, COL_Y1) - CY;
    EXPECT_NEAR(std::hypot(dx, dy), R / 2, 1.5) << k;
  }
  // Bin 1 (0..90, centre 45): three rows, the whole band; it points 45
  // degrees clockwise from the top, so the bar is turned by -45.
  EXPECT_EQ(pic(bars[0], COL_Y2), 400);
  EXPECT_EQ(pic(bars[0], COL_X2), -45);
  EXPECT_GT(pic(bars[0], COL_X1), CX);
  EXPECT_GT(pic(bars[0], COL_Y1), CY);
  // Bin 3 (180..270): one row, a third of the band.
  EXPECT_EQ(pic(bars[1], COL_Y2), 133);
  EXPECT_EQ(pic(bars[1], COL_X2), static_cast<int>(57.29577f * (0.01745f * 90 - 0.01745f * 225) - 90));
  // The count scale left of the circle: 0..3, right-aligned.
  std::vector<std::string> numbers;
  for (int r : rows_of(PRM_TEXT))
    if (pic(r, COL_GROUP) == GRP_NUMBERS && pic(r, COL_X1) == CX - R - 220) {
      numbers.push_back(text_of(r));
      EXPECT_EQ(pic(r, COL_X2), 2);
      EXPECT_EQ(pic(r, COL_Y2), 3);
    }
  EXPECT_EQ(numbers, (std::vector<std::string>{"0", "1", "2", "3"}));
  // No radial scale of points in mode 3.
  for (int r : rows_of(PRM_LINE)) EXPECT_NE(pic(r, COL_X1), CX + R + 190);
}

// Easy pick: a bin of one row beside one of forty gets a twentieth of the
// band and a yellow outline.
TEST_F(Polar, EasyPickBars) {
  PLTOPT.EASYPK = 1;
  for (int k = 0; k < 40; ++k) add(10, 0);
  add(100, 0);
  build(PM_POLARHIST);
  auto bars = rows_of(PRM_ROTBAR);
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(pic(bars[0], COL_Y2), 400);
  EXPECT_EQ(pic(bars[1], COL_Y2), 400 / 20);
  EXPECT_EQ(pic(bars[1], COL_ID), 1);
  EXPECT_EQ(pic(bars[3], COL_COLOUR), 7);
  EXPECT_EQ(pic(bars[2], COL_COLOUR), 5);
}

// The graticule: two solid axes through the centre, four dashed spokes,
// the angle circle at the inner radius and the preset's four labels.
TEST_F(Polar, GraticuleAndLabels) {
  add(10, 1);
  add(100, 2);
  build(PM_POLARSCAT, 3, -1);
  int axes = 0, spokes = 0;
  for (int r : rows_of(PRM_LINE)) {
    const int mx = pic(r, COL_X1) + pic(r, COL_X2), my = pic(r, COL_Y1) + pic(r, COL_Y2);
    if (std::abs(mx - 2 * CX) > 2 || std::abs(my - 2 * CY) > 2) continue;  // not through the centre
    if (pic(r, COL_GROUP) == GRP_AXES) {
      ++axes;
      EXPECT_EQ(pic(r, COL_COUNT), 0);
    }
    if (pic(r, COL_GROUP) == GRP_GRID) {
      ++spokes;
      EXPECT_EQ(pic(r, COL_COUNT), 1);
    }
  }
  EXPECT_EQ(axes, 2);
  EXPECT_EQ(spokes, 4);
  auto circles = rows_of(PRM_CIRCLE);
  ASSERT_FALSE(circles.empty());
  EXPECT_EQ(pic(circles[0], COL_X2), R / 2);
  EXPECT_EQ(pic(circles[0], COL_GROUP), GRP_AXES);
  auto labels = texts_of_group(GRP_NUMBERS);
  ASSERT_GE(labels.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 4),
            (std::vector<std::string>{"0", "-90", "+/-180", "+90"}));

  // Grid off: only the two axes remain, no rings or leaders.
  PLTOPT.SHGRID = 0;
  build(PM_POLARSCAT);
  for (int r = 3; r <= PLTOPT.NOBJ; ++r) {
    if (pic(r, COL_TYPE) == PRM_LINE || pic(r, COL_TYPE) == PRM_CIRCLE) {
      EXPECT_NE(pic(r, COL_GROUP), GRP_GRID) << r;
    }
  }
}

// The radial scale of the points: YMIN..YMAX in steps of YINC right of the
// circle, real numbers with YDEC decimals.
TEST_F(Polar, RadialScaleOfThePoints) {
  add(10, 1);
  add(100, 2);
  build(PM_POLARSCAT);
  std::vector<std::string> numbers;
  for (int r : rows_of(PRM_TEXT))
    if (pic(r, COL_X1) == CX + R + 220) numbers.push_back(text_of(r));
  EXPECT_EQ(numbers, (std::vector<std::string>{"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"}));
  int rings = 0;
  for (int r : rows_of(PRM_CIRCLE))
    if (pic(r, COL_GROUP) == GRP_GRID && pic(r, COL_X2) < R / 2) ++rings;
  EXPECT_EQ(rings, 4);
}

// The points never take the last two rows of the picture.
TEST_F(Polar, PointsStopShortOfTheEnd) {
  for (int k = 0; k < 10; ++k) add(30, 5);
  PLTOPT.NOBJ = PICROW - 5;
  set_msglin(2, "");
  POLPTS(pic, nrows, sup, PLTDAT, sty, 0, 360, 0, 10, 12, 1, sym);
  EXPECT_EQ(PLTOPT.NOBJ, PICROW - 2);
  EXPECT_TRUE(picture.full);
  EXPECT_EQ(msglin_used(2), "picture full");
}

}  // namespace
}  // namespace dorva
