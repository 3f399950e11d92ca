// The display-object store: limits with their results, items linked to
// their objects, the per-entry reset, and the builders' geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/display_objects.hpp"
#include "viewer/model.hpp"
#include "viewer/viewer_screen.hpp"
#include "viewer/viewer_state.hpp"

namespace dorva {
namespace {

TEST(DisplayObjects, LimitsAndLinks) {
  OBJLST.reset();
  int obj = 0;
  OBJNEW(1, 3, obj, 5);
  ASSERT_EQ(obj, 1);
  // 50 items fit one object; the 51st line stays in the table unlinked.
  int r = 0;
  for (int k = 0; k < MAXITM; ++k) {
    OBJLIN(obj, r, 0, {0, 0, 0}, {1, 0, 0}, 0, 3);
    EXPECT_EQ(r, k + 1);
  }
  OBJLIN(obj, r, 0, {0, 0, 0}, {1, 0, 0}, 0, 3);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(OBJLST.lines.size(), std::size_t(MAXITM + 1));
  EXPECT_EQ(OBJLST.objects[0].items.size(), std::size_t(MAXITM));
  // Texts are kept within what the drawing shows.
  OBJNEW(1, 3, obj, 5);
  OBJTXT(obj, r, std::string(120, 'x'), 120, {0, 0, 0}, 0, 3);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(OBJLST.texts[0].text.size(), std::size_t(OBJTXL));
  for (int k = 2; k < MAXOBJ; ++k) OBJNEW(1, 3, obj, 5);
  EXPECT_EQ(obj, MAXOBJ);
  OBJNEW(1, 3, obj, 5);
  EXPECT_EQ(obj, 0);
  // Emptied for every entry.
  MDLATM.TATOM = 3;
  MVCONS(MDLATM);
  EXPECT_TRUE(OBJLST.objects.empty());
  EXPECT_TRUE(OBJLST.lines.empty());
  EXPECT_TRUE(OBJLST.texts.empty());
}

TEST(DisplayObjects, BuildersGeometry) {
  OBJLST.reset();
  int obj = 0, first = 0, count = 0;
  OBJNEW(1, 3, obj, 5);
  XBOX(obj, first, count, {1, 2, 3}, 0.15f, 0, 3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(count, 3);
  EXPECT_FLOAT_EQ(OBJLST.lines[1].p1[1], 1.85f);
  EXPECT_FLOAT_EQ(OBJLST.lines[1].p2[1], 2.15f);
  // An arrow along x: barbs at head - cos(a) l dir +- sin(a) l (-dy, dx, dz).
  XARC(obj, first, count, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, 0.3f, 0.5236f, 3, 0, 3);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(OBJLST.lines[3].pen, 3);   // the shaft
  const auto& barb = OBJLST.lines[std::size_t(first - 1)];
  EXPECT_NEAR(barb.p1[0], 2.0f - 0.3f * std::cos(0.5236f), 1e-5f);
  EXPECT_NEAR(barb.p1[1], 0.3f * std::sin(0.5236f), 1e-5f);
  Point3 u{}, d{};
  EXPECT_TRUE(XVEC({1, 1, 1}, {1, 4, 5}, u));
  EXPECT_NEAR(u[1], 0.6f, 1e-6f);
  EXPECT_NEAR(u[2], 0.8f, 1e-6f);
  EXPECT_FALSE(XVEC({1, 1, 1}, {1, 1, 1}, u));
  EXPECT_TRUE(XDUM({0, 0, 0}, {0, 3, 4}, 5.0f, d));
  EXPECT_NEAR(d[1], 6.0f, 1e-5f);
  EXPECT_NEAR(d[2], 8.0f, 1e-5f);
  EXPECT_FALSE(XDUM({0, 0, 0}, {0, 3, 4}, 0.0f, d));
  Point3 c = XCEN({{0, 0, 0}, {2, 4, 6}});
  EXPECT_FLOAT_EQ(c[2], 3.0f);
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

TEST(DisplayObjects, LabelledPointsGiveLabelAndCoordinates) {
  OBJLST.reset();
  int obj = 0, r = 0;
  OBJNEW(1, 3, obj, 5);
  OBJLIN(obj, r, 0, {0, 0, 0}, {1, 0, 0}, 0, 3);
  OBJTXT(obj, r, "X1", 2, {1.5f, -2.0f, 0.25f}, 0, 3);
  std::string label;
  ATLABL(label, -obj);
  EXPECT_EQ(label, "X1        ");
  EXPECT_FLOAT_EQ(COOR3D(-obj, 2), -2.0f);
  ATLABL(label, -7);
  EXPECT_EQ(label, std::string(LABLEN, ' '));
  EXPECT_FLOAT_EQ(COOR3D(-7, 1), 0.0f);
  OBJLST.reset();
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

// One atom at the origin, a labelled point 4 units right and a line from
// (0, 4) to (10, 4), identity view at 1 unit per Angstrom.
TEST(DisplayObjects, ObjectsCompeteWithAtomsInPicks) {
  reset_viewer_records();
  OBJLST.reset();
  MDLATM.TATOM = 1;
  MDLATM.HYDSW = 1;
  MDLATM.ATELEM[0] = 1;
  VWRSW.OBJSW = 1;
  int obj = 0, r = 0;
  OBJNEW(1, 3, obj, 5);
  OBJTXT(obj, r, "X1", 2, {4, 0, 0}, 0, 3);
  int other = 0;
  OBJNEW(1, 3, other, 5);
  OBJLIN(other, r, 0, {0, 4, 0}, {10, 4, 0}, 0, 3);
  EXPECT_EQ(MVPICK(0.5f, 0.0f), 1);       // the atom, well within reach
  EXPECT_EQ(MVPICK(3.0f, 0.0f), -obj);    // 2.5 from the atom: the nearer point wins
  EXPECT_EQ(MVPICK(6.0f, 3.0f), -other);  // the line's foot at (6, 4)
  EXPECT_EQ(MVPICK(6.0f, -6.0f), 0);
  VWRSW.OBJSW = 0;
  EXPECT_EQ(MVPICK(3.0f, 0.0f), 0);       // 3 from the atom, objects off
  EXPECT_EQ(MVPICK(2.5f, 0.0f), 1);       // exactly 2.5 still picks the atom
  VWRSW.OBJSW = 1;
  // Tagging a labelled point hides and shows its text.
  MVTAG(4.0f, 0.5f);
  EXPECT_EQ(OBJLST.texts[0].shown, 0);
  MVTAG(3.9f, 0.0f);
  EXPECT_EQ(OBJLST.texts[0].shown, 1);
  OBJLST.reset();
}

}  // namespace
}  // namespace dorva

#include <regex>
#include <sstream>

#include "db/entry.hpp"
#include "viewer/constraint_objects.hpp"
#include "viewer/rendering.hpp"

namespace dorva {
namespace {

// Six points near a tilted plane; centroid, normal (up to sign), constant
// and deviations from numpy's eigen-analysis of the same inertia tensor.
TEST(DisplayObjects, LeastSquaresPlaneMatchesNumpy) {
  const std::vector<Point3> pts{{1.0f, 0.5f, 2.0f}, {2.2f, 0.9f, 2.62f}, {1.3f, 2.1f, 3.05f},
                                {2.6f, 2.4f, 3.51f}, {1.8f, 1.4f, 2.93f}, {0.4f, 1.7f, 2.4f}};
  Point3 c{};
  std::array<Point3, 3> frame{};
  float d = 0;
  ASSERT_TRUE(XPLN(pts, c, frame, d));
  EXPECT_NEAR(c[0], 1.55f, 1e-5f);
  EXPECT_NEAR(c[2], 2.7516667f, 1e-5f);
  const float sign = frame[0][2] < 0 ? -1.0f : 1.0f;
  const Point3 ref{-0.2923309f, -0.4500383f, 0.8438058f};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(sign * frame[0][std::size_t(k)], ref[std::size_t(k)], 1e-4f);
  EXPECT_NEAR(sign * d, 1.1937020f, 1e-4f);
  const float dev[6] = {-0.0234404f, -0.0310932f, 0.0547952f, -0.0720958f, 0.1223998f, -0.0505655f};
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Point3& n = frame[0];
    EXPECT_NEAR(sign * (n[0] * pts[i][0] + n[1] * pts[i][1] + n[2] * pts[i][2] - d), dev[i], 1e-4f);
  }
  // The frame is orthonormal and right-handed.
  auto dot = [](const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  EXPECT_NEAR(dot(frame[0], frame[1]), 0.0f, 1e-5f);
  EXPECT_NEAR(dot(frame[1], frame[1]), 1.0f, 1e-5f);
  const Point3 x{frame[0][1] * frame[1][2] - frame[0][2] * frame[1][1],
                 frame[0][2] * frame[1][0] - frame[0][0] * frame[1][2],
                 frame[0][0] * frame[1][1] - frame[0][1] * frame[1][0]};
  EXPECT_NEAR(dot(x, frame[2]), 1.0f, 1e-5f);
  // Too few points for a plane.
  EXPECT_FALSE(XPLN(std::vector<Point3>{{0, 0, 0}, {1, 0, 0}}, c, frame, d));
}

struct PlaneGridCase {
  const char* name;
  std::vector<Point3> points;
  Point3 normal;
  int nlines;
  float margin;
  Point3 first1, first2, last1, last2;   // first and last grid lines
};

TEST(DisplayObjects, PlaneGridSpansThePointsAndRefuses) {
  const std::vector<PlaneGridCase> cases{
      // u = +x, w = -y: u 0..3 and w -2..1, widened by 0.5.
      {"xy plane with margin", {{0, 0, 0}, {3, 0, 0}, {1, 2, 0}, {2, -1, 0}}, {0, 0, 1}, 3, 0.5f,
       {-0.5f, 2.5f, 0}, {-0.5f, -1.5f, 0}, {-0.5f, -1.5f, 0}, {3.5f, -1.5f, 0}},
      // u = +y, w = -z: only the (y, z) pair resolves them.
      {"yz plane", {{5, 0, 0}, {5, 0.005f, 0}, {5, 2, 0}, {5, 0, 3}}, {1, 0, 0}, 2, 0.0f,
       {5, 0, 3}, {5, 0, 0}, {5, 0, 0}, {5, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OBJLST.reset();
    int obj = 0, first = 0;
    OBJNEW(1, 4, obj, 7);
    OBJPLN(obj, first, 4, c.points, c.normal, c.nlines, c.margin);
    ASSERT_EQ(first, 1);
    ASSERT_EQ(OBJLST.lines.size(), std::size_t(2 * c.nlines));
    EXPECT_EQ(OBJLST.objects[0].items.size(), std::size_t(2 * c.nlines));
    const auto& f = OBJLST.lines.front();
    const auto& l = OBJLST.lines.back();
    EXPECT_EQ(f.pen, 0);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(f.p1[k], c.first1[k], 1e-5f);
      EXPECT_NEAR(f.p2[k], c.first2[k], 1e-5f);
      EXPECT_NEAR(l.p1[k], c.last1[k], 1e-5f);
      EXPECT_NEAR(l.p2[k], c.last2[k], 1e-5f);
    }
  }
  // Refusals add nothing: too few lines, all points together, and a
  // normal along u (no pair resolves u and w).
  const std::vector<Point3> square{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const std::vector<Point3> together{{0, 0, 0}, {0.005f, 0, 0}, {0, 0.009f, 0}};
  OBJLST.reset();
  int obj = 0, first = -1;
  OBJNEW(1, 4, obj, 7);
  OBJPLN(obj, first, 4, square, {0, 0, 1}, 1, 0.0f);
  EXPECT_EQ(first, 0);
  first = -1;
  OBJPLN(obj, first, 4, together, {0, 0, 1}, 5, 0.0f);
  EXPECT_EQ(first, 0);
  first = -1;
  OBJPLN(obj, first, 4, square, {1, 0, 0}, 5, 0.0f);
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(OBJLST.lines.empty());
}

// Four atoms, one constraint: a point (mean of atoms 1-2), a dummy point
// 1.5 beyond atom 2, a vector from atom 3 to 4 and a plane of all four.
class ConstraintObjects : public testing::Test {
 protected:
  void SetUp() override {
    reset_viewer_records();
    OBJLST.reset();
    MVDFLT();
    MDLATM.TATOM = 4;
    const float xyz[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0.4f}};
    for (std::size_t i = 0; i < 4; ++i) {
      MDLATM.ATX[i] = xyz[i][0];
      MDLATM.ATY[i] = xyz[i][1];
      MDLATM.ATZ[i] = xyz[i][2];
    }
    def.points = {2001};
    def.dummies = {2001};
    def.dummy_distances = {1.5f};
    def.vectors = {2003};
    def.planes = {4001};
  }
  void TearDown() override {
    entry.trace = 0;
    OBJLST.reset();
  }
  Constraint3D def;
};

TEST_F(ConstraintObjects, BuildsLabelledObjectsOfEachKind) {
  const std::vector<ConstraintMatch> matches{{401, {1, 2, 3, 4}}};
  MVCONS(MDLATM, matches, std::span<const Constraint3D>(&def, 1));
  ASSERT_EQ(OBJLST.objects.size(), 4u);
  // Kinds and their default colours: point, vector, dummy point, plane.
  const int kinds[4] = {5, 4, 6, 7}, colours[4] = {5, 6, 7, 4};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(OBJLST.objects[i].kind, kinds[i]);
    EXPECT_EQ(OBJLST.objects[i].colour, colours[i]);
    EXPECT_EQ(OBJLST.objects[i].first, 1);
  }
  ASSERT_EQ(OBJLST.texts.size(), 4u);
  EXPECT_EQ(OBJLST.texts[0].text, "X1");
  EXPECT_EQ(OBJLST.texts[0].p, (Point3{1, 0, 0}));
  EXPECT_EQ(OBJLST.texts[1].text, "V1");
  EXPECT_EQ(OBJLST.texts[1].p, (Point3{1, 2, 0.2f}));
  EXPECT_EQ(OBJLST.texts[2].text, "D1");
  EXPECT_NEAR(OBJLST.texts[2].p[0], 3.5f, 1e-5f);
  EXPECT_EQ(OBJLST.texts[3].text, "P1");
  // Lines: cross 3, arrow 4, dummy 1 + 4, plane 4 drops + 2 x 5 grid.
  ASSERT_EQ(OBJLST.lines.size(), 26u);
  EXPECT_NEAR(OBJLST.lines[0].p1[0], 0.85f, 1e-6f);   // cross half size 0.15
  EXPECT_EQ(OBJLST.lines[3].pen, 3);                  // vector shaft
  EXPECT_EQ(OBJLST.lines[7].pen, 0);                  // dummy's joining line
  EXPECT_EQ(OBJLST.lines[8].pen, 3);                  // dummy's arrow shaft
  EXPECT_NEAR(OBJLST.lines[9].p1[0], 3.5f - 0.3f * std::cos(0.5236f), 1e-5f);
  // The vector and the plane are kept in the further words.
  const auto& vw = OBJLST.objects[1].words;
  EXPECT_NEAR(vw[0], 2 / std::sqrt(4.16f), 1e-5f);
  EXPECT_NEAR(vw[2], 0.4f / std::sqrt(4.16f), 1e-5f);
  const auto& pw = OBJLST.objects[3].words;
  ASSERT_EQ(OBJLST.markers.size(), 4u);
  for (const auto& m : OBJLST.markers) {
    EXPECT_EQ(m.type, 5);
    // Each foot lies on the plane.
    EXPECT_NEAR(pw[0] * m.p[0] + pw[1] * m.p[1] + pw[2] * m.p[2], pw[3], 1e-5f);
  }
  // The plane's label sits at its grid's first corner; nothing is drawn
  // at once and everything is shown.
  EXPECT_EQ(OBJLST.texts[3].p, OBJLST.lines[16].p1);
  for (const auto& l : OBJLST.lines) EXPECT_EQ(l.shown, 1);
  // No atoms, no objects; an empty record set empties the store.
  MDLATM.TATOM = 0;
  MVCONS(MDLATM, matches, std::span<const Constraint3D>(&def, 1));
  EXPECT_TRUE(OBJLST.objects.empty());
  MDLATM.TATOM = 4;
  MVCONS(MDLATM, matches, std::span<const Constraint3D>(&def, 1));
  MVCONS(MDLATM);
  EXPECT_TRUE(OBJLST.objects.empty());
  EXPECT_TRUE(OBJLST.lines.empty());
}

TEST_F(ConstraintObjects, TraceLinesWhileTraceWordPositive) {
  const std::vector<Point3> work{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0.4f}};
  ConstraintGeometry g;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(XVPCAL(def, work, g));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  entry.trace = 1;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(XVPCAL(def, work, g));
  std::istringstream out(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  for (std::string s; std::getline(out, s);) lines.push_back(s);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], " > Module XVPCAL");
  EXPECT_EQ(lines[1], " Point   1 Location   1 Number   2");
  EXPECT_EQ(lines[2], " Calculated Point X1  1.0000  0.0000  0.0000");
  EXPECT_EQ(lines[3], " Dummy pt.   1 Location   1 Number   2");
  EXPECT_EQ(lines[4], " Dummy pt.#1 X=  3.5000 Y=  0.0000 Z=  0.0000");
  EXPECT_EQ(lines[5], " Vector   1 Location   3 Number   2");
  EXPECT_EQ(lines[6], " Calculated Vector V1 L=  0.9806 M=  0.0000 N=  0.1961");
  EXPECT_EQ(lines[7], " Plane   1 Location   1 Number   4");
  // The plane's sign is the eigen-analysis's: compare magnitudes.
  const std::regex plane(R"( Calculated Plane P1 L=(.{8}) M=(.{8}) N=(.{8}) D=(.{8}))");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[8], m, plane)) << lines[8];
  const float ref[4] = {0.1000f, 0.1000f, 0.9900f, 0.1010f};   // numpy
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(std::fabs(std::stof(m[k + 1].str())), ref[k], 1.5e-4f);
  ASSERT_EQ(lines[9].size(), 13u + 4 * 8);
  EXPECT_EQ(lines[9].substr(0, 13), " Deviations =");
  const float dev[4] = {0.1010f, 0.0990f, 0.0990f, 0.0970f};   // numpy
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(std::fabs(std::stof(lines[9].substr(13 + 8 * k, 8))), dev[k], 1.5e-4f);
}

TEST_F(ConstraintObjects, ItemsOutsideTheMatchedAtomsStopTheBuild) {
  def.vectors = {2004};   // atoms 4 and 5 of four matched
  const std::vector<ConstraintMatch> matches{{401, {1, 2, 3, 4}}};
  MVCONS(MDLATM, matches, std::span<const Constraint3D>(&def, 1));
  EXPECT_TRUE(OBJLST.objects.empty());
  // A matched atom beyond the model's atoms.
  def.vectors = {2003};
  const std::vector<ConstraintMatch> beyond{{401, {1, 2, 3, 9}}};
  MVCONS(MDLATM, beyond, std::span<const Constraint3D>(&def, 1));
  EXPECT_TRUE(OBJLST.objects.empty());
}

}  // namespace
}  // namespace dorva
