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
  MVCONS();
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
