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
  // The written box holds the transform's box; on EPS pages it also takes
  // in the width of the lines on the picture box's edges.
  int bx0 = t.llx, by0 = t.lly, bx1 = t.urx, by1 = t.ury;
  if (v.eps) {
    const std::string text = test::read_file(out);
    const auto bb = text.find("%%BoundingBox: ");
    ASSERT_NE(bb, std::string::npos);
    ASSERT_EQ(std::sscanf(text.c_str() + bb, "%%%%BoundingBox: %d %d %d %d", &bx0, &by0, &bx1, &by1), 4);
    EXPECT_LE(bx0, t.llx);
    EXPECT_LE(by0, t.lly);
    EXPECT_GE(bx1, t.urx);
    EXPECT_GE(by1, t.ury);
  }

  std::string said;
  const int st = test::run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox '" + out.string() + "'", said);
  EXPECT_EQ(st, 0) << said;
  EXPECT_EQ(said.find("Error"), std::string::npos) << said;
  int llx = 0, lly = 0, urx = 0, ury = 0;
  const auto at = said.find("%%BoundingBox:");
  ASSERT_NE(at, std::string::npos) << said;
  ASSERT_EQ(std::sscanf(said.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &llx, &lly, &urx, &ury), 4);
  // Everything drawn lies inside the written box: nothing is cut when a
  // reader crops the page to it (gs -dEPSCrop, LaTeX). A plain page has
  // no box of its own: strokes reach half a line width beyond the
  // transform's.
  const int slack = v.eps ? 0 : 2;
  EXPECT_GE(llx, bx0 - slack) << said;
  EXPECT_GE(lly, by0 - slack) << said;
  EXPECT_LE(urx, bx1 + slack) << said;
  EXPECT_LE(ury, by1 + slack) << said;
  // The picture fills its box: the drawing reaches close to every edge.
  // (Ghostscript's box leaves out white, and a page larger than the medium
  // is clipped, so this holds for colour pages that fit the paper.)
  if (v.colmode == 3 || v.pct > 100) return;
  EXPECT_LE(llx, bx0 + 4);
  EXPECT_LE(lly, by0 + 4);
  EXPECT_GE(urx, bx1 - 4);
  EXPECT_GE(ury, by1 - 4);
}

INSTANTIATE_TEST_SUITE_P(AllVariants, GhostscriptTest, ::testing::ValuesIn(all_variants()),
                         [](const ::testing::TestParamInfo<Variant>& i) {
                           return variant_name(i.param);
                         });

}  // namespace
}  // namespace dorva

#include <random>

namespace dorva {
namespace {

// Random rows (bad types, colours, text indices and counts, huge numbers,
// control characters in texts): every page is either refused with a status
// and no file, or written whole and read by Ghostscript without an error.
TEST(RandomPages, AreRefusedOrReadable) {
  std::string out;
  const bool have_gs = test::run("gs --version", out) == 0;
  GLSTAT.X = 0;
  const fs::path dir = test::scratch_dir("random_pages");
  std::mt19937 rng(5);
  auto in = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
  int written = 0, refused = 0;
  for (int round = 0; round < 60; ++round) {
    Panel p(40, 6, 20);
    for (int t = 1; t <= 6; ++t) {
      std::string s(static_cast<std::size_t>(in(0, 20)), ' ');
      for (char& c : s) c = static_cast<char>(in(1, 255));
      p.set_text(t, s);
    }
    p.set_row(1, {4, in(0, 4), 0, 0, 0, in(0, 15), 0, 3130, 4095, 0, 0, 0, 0});
    p.set_row(2, {3, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1, 0, 0});
    p.set_row(3, {3, 0, 0, 0, 0, in(0, 15), in(-100, 2000), in(1000, 3130), in(2000, 4095), in(-100, 900),
                  in(0, 5), in(0, 7), 0});
    const int nrows = in(3, 40);
    for (int r = 4; r <= nrows; ++r) {
      const bool bad_colour = in(0, 40) == 0;
      p.set_row(r, {in(1, 25), in(0, 5), r, in(0, 3), 0, bad_colour ? in(16, 300) : in(0, 15),
                    in(-500, 4500), in(-500, 3500), in(-500, 4500), in(-500, 3500), in(-5, 120),
                    in(-5, 40), in(-3, 9)});
    }
    const fs::path name = dir / ("p" + std::to_string(round) + ".ps");
    ::testing::internal::CaptureStdout();
    const int st = PSPAGE(9, name.string(), p, in(0, 3), in(10, 200), in(0, 1), in(0, 1), in(0, 1));
    unit_flush(6);
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(st == PSPAGE_OK || st == PSPAGE_COLOUR) << round << ": " << st;
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) files += e.path() == name ? 0 : 1;
    EXPECT_EQ(files, written) << round;  // nothing left beside the pages written so far
    if (st != PSPAGE_OK) {
      EXPECT_FALSE(fs::exists(name));
      ++refused;
      continue;
    }
    ++written;
    if (have_gs && written <= 15) {
      EXPECT_EQ(test::run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=nullpage '" + name.string() + "'", out), 0)
          << round << "\n" << out;
      EXPECT_EQ(out.find("Error"), std::string::npos) << round << "\n" << out;
    }
  }
  EXPECT_GT(written, 20);
  EXPECT_GT(refused, 3);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dorva
