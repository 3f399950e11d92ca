// Every kind of page the editor saves from a histogram (PS and EPS, colour
// and monochrome, portrait and landscape, centred and at the origin, three
// scales) is read by Ghostscript without an error, and what it draws lies
// inside the EPS bounding box, or on the paper for plain PostScript.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/panels/harness_terminal.hpp"
#include "tests/panels/postscript_fixture.hpp"
#include "tests/plots/page_fixture.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

struct Variant {
  int eps, colour, orient, centre, scale;
};

std::string variant_name(const Variant& v) {
  char b[64];
  std::snprintf(b, sizeof b, "%s_%s_%s_%s_%d", v.eps ? "eps" : "ps", v.colour ? "colour" : "mono",
                v.orient ? "landscape" : "portrait", v.centre ? "centre" : "origin", v.scale);
  return b;
}

std::vector<Variant> all_variants() {
  std::vector<Variant> v;
  for (int eps : {0, 1})
    for (int colour : {0, 1})
      for (int orient : {0, 1})
        for (int centre : {0, 1})
          for (int scale : {10, 55, 100}) v.push_back({eps, colour, orient, centre, scale});
  return v;
}

class SavedPage : public test::TerminalUi, public ::testing::WithParamInterface<Variant> {
 protected:
  static void SetUpTestSuite() {
    std::string out;
    have_gs = test::run("gs --version", out) == 0;
  }
  void SetUp() override {
    if (!have_gs) GTEST_SKIP() << "Ghostscript (gs) not installed";
    TerminalUi::SetUp();
    page_editor.reset();
    test::histogram_picture(pic);
    page_editor_enter(page_editor, IPROC, IRETPR, pic);
    dir = test_support::scratch_dir("page_gs_" + variant_name(GetParam()));
  }
  void TearDown() override {
    if (!have_gs) return;
    fs::remove_all(dir);
    page_editor.reset();
    reset_store();
    TerminalUi::TearDown();
  }
  static inline bool have_gs = false;
  Panel pic{PICROW, PICTXT};
  int IPROC = 4, IRETPR = 2;
  fs::path dir;
};

TEST_P(SavedPage, ReadsWithoutErrorInsideItsBox) {
  const Variant& v = GetParam();
  PageEditor& s = page_editor;
  s.props = {v.eps, v.colour ? 1 : 3, v.centre, v.orient, v.scale};
  s.psfile = (dir / (variant_name(v) + (v.eps ? ".eps" : ".ps"))).string();
  // Saved with a selection: the marks never reach the file.
  s.page(s.nrows, COL_STATE) = ST_ON;
  const PageProperties& q = s.props;
  ASSERT_EQ(PSPAGE(9, s.psfile, s.page, q.PRTMOD, q.SCALE, q.ORIENT, q.CENTRE, q.EPSF), PSPAGE_OK);
  const std::string text = test_support::read_file(s.psfile);
  EXPECT_EQ(text.find("%%BoundingBox:") != std::string::npos, v.eps == 1);

  std::string said;
  const int st = test::run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox '" + s.psfile + "'", said);
  EXPECT_EQ(st, 0) << said;
  EXPECT_EQ(said.find("Error"), std::string::npos) << said;
  float llx = 0, lly = 0, urx = 0, ury = 0;
  const auto at = said.find("%%HiResBoundingBox:");
  ASSERT_NE(at, std::string::npos) << said;
  ASSERT_EQ(std::sscanf(said.c_str() + at, "%%%%HiResBoundingBox: %f %f %f %f", &llx, &lly, &urx,
                        &ury),
            4);
  int bx1 = 0, by1 = 0, bx2 = 595, by2 = 845;
  if (v.eps) {
    const auto b = text.find("%%BoundingBox:");
    ASSERT_EQ(std::sscanf(text.c_str() + b, "%%%%BoundingBox: %d %d %d %d", &bx1, &by1, &bx2, &by2), 4);
  }
  // An EPS box takes in the line width of the outermost strokes; a plain
  // page drawn at the origin may reach half a line width (under a point)
  // past the paper's edge.
  const float slack = v.eps ? 0.0f : 1.0f;
  EXPECT_GE(llx, float(bx1) - slack) << said;
  EXPECT_GE(lly, float(by1) - slack) << said;
  EXPECT_LE(urx, float(bx2) + slack) << said;
  EXPECT_LE(ury, float(by2) + slack) << said;
  // The drawing fills its box (the page's background is black in colour).
  if (v.colour && v.eps) {
    EXPECT_LE(llx, float(bx1) + 2);
    EXPECT_GE(urx, float(bx2) - 2);
    EXPECT_LE(lly, float(by1) + 2);
    EXPECT_GE(ury, float(by2) - 2);
  }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, SavedPage, ::testing::ValuesIn(all_variants()),
                         [](const ::testing::TestParamInfo<Variant>& i) {
                           return variant_name(i.param);
                         });

}  // namespace
}  // namespace dorva
