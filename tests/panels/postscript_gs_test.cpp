// Every page variant of a page holding every primitive type and widget state
// is read by Ghostscript without an error, and what it draws lies inside the
// bounding box that the page writer computes (and writes for EPS).
#include <gtest/gtest.h>

#include <cstdio>

#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "postscript_fixture.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

struct Variant {
  int eps, rotate, centre, colmode, pct;
};

std::string variant_name(const Variant& v) {
  char b[64];
  std::snprintf(b, sizeof b, "%s_%s_%s_%s_%d", v.eps ? "eps" : "ps", v.rotate ? "rot" : "up",
                v.centre ? "centre" : "origin", v.colmode == 3 ? "mono" : "colour", v.pct);
  return b;
}

std::vector<Variant> all_variants() {
  std::vector<Variant> v;
  for (int eps : {0, 1})
    for (int rotate : {0, 1})
      for (int centre : {0, 1})
        for (int colmode : {0, 3})
          for (int pct : {40, 100, 150}) v.push_back({eps, rotate, centre, colmode, pct});
  return v;
}

class GhostscriptTest : public ::testing::TestWithParam<Variant> {
 protected:
  static void SetUpTestSuite() {
    std::string out;
    have_gs = test::run("gs --version", out) == 0;
  }
  void SetUp() override {
    if (!have_gs) GTEST_SKIP() << "Ghostscript (gs) not installed";
    GLSTAT.X = 0;
    dir = test::scratch_dir("gs_" + variant_name(GetParam()));
  }
  void TearDown() override { fs::remove_all(dir); }
  static inline bool have_gs = false;
  fs::path dir;
};

TEST_P(GhostscriptTest, ReadsWithoutErrorInsideTheBoundingBox) {
  const Variant& v = GetParam();
  const Panel page = test::all_types_page();
  const fs::path out = dir / (variant_name(v) + (v.eps ? ".eps" : ".ps"));
  ASSERT_EQ(PSPAGE(9, out.string(), page, v.colmode, v.pct, v.rotate, v.centre, v.eps), PSPAGE_OK);

  PageTransform t;
  ASSERT_EQ(page_transform(page(3, COL_X1), page(3, COL_Y1), page(3, COL_X2), page(3, COL_Y2),
                           v.pct, v.rotate, v.centre, t),
            PSPAGE_OK);
  if (v.eps) {
    char want[96];
    std::snprintf(want, sizeof want, "%%%%BoundingBox: %5d%5d%5d%5d", t.llx, t.lly, t.urx, t.ury);
    EXPECT_NE(test::read_file(out).find(std::string(want) + "\n"), std::string::npos) << want;
  }

  std::string said;
  const int st = test::run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox '" + out.string() + "'", said);
  EXPECT_EQ(st, 0) << said;
  EXPECT_EQ(said.find("Error"), std::string::npos) << said;
  int llx = 0, lly = 0, urx = 0, ury = 0;
  const auto at = said.find("%%BoundingBox:");
  ASSERT_NE(at, std::string::npos) << said;
  ASSERT_EQ(std::sscanf(said.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &llx, &lly, &urx, &ury), 4);
  // Strokes on the picture box reach half a line width beyond it.
  const int slack = 2;
  EXPECT_GE(llx, t.llx - slack) << said;
  EXPECT_GE(lly, t.lly - slack) << said;
  EXPECT_LE(urx, t.urx + slack) << said;
  EXPECT_LE(ury, t.ury + slack) << said;
  // The picture fills its box: the drawing reaches close to every edge.
  // (Ghostscript's box leaves out white, and a page larger than the medium
  // is clipped, so this holds for colour pages that fit the paper.)
  if (v.colmode == 3 || v.pct > 100) return;
  EXPECT_LE(llx, t.llx + 4);
  EXPECT_LE(lly, t.lly + 4);
  EXPECT_GE(urx, t.urx - 4);
  EXPECT_GE(ury, t.ury - 4);
}

INSTANTIATE_TEST_SUITE_P(AllVariants, GhostscriptTest, ::testing::ValuesIn(all_variants()),
                         [](const ::testing::TestParamInfo<Variant>& i) {
                           return variant_name(i.param);
                         });

}  // namespace
}  // namespace dorva
