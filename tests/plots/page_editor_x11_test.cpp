// The POSTSCRIPT EDITOR on the X window: the histogram's page on the grey
// page area inside its white frame, and the saved page rasterised by
// Ghostscript at the window's own scale matches the window's pixels (texts
// left out: the window's fonts are not the page's).
// DORVA_PLOT_SHOTS=<dir> keeps the window and the raster as PPM files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/screen.hpp"
#include "plots/plot_frame.hpp"
#include "tests/panels/postscript_fixture.hpp"
#include "tests/plots/page_fixture.hpp"
#include "tests/support/support.hpp"
#include "tests/support/gl_window.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

class PageEditorX11 : public ::testing::Test {
 protected:
  static inline test_support::GlWindow window;
  static void SetUpTestSuite() { window.start("page_x11"); }
  static void TearDownTestSuite() { window.stop(); }
  void SetUp() override {
    if (!window.open) GTEST_SKIP() << "no X display";
    page_editor.reset();
    reset_page_dialogs();
    dialogs = DialogRecords{};
    test::histogram_picture(pic);
    store.ROOTNM = (window.dir / "hist").string();
    page_editor_enter(page_editor, IPROC, IRETPR, pic);
    xdflush();
    ASSERT_TRUE(xd_read_pixels(px, pw, ph));
  }
  void TearDown() override {
    page_editor.reset();
    reset_store();
  }
  int colour_at(int x, int y) const { return test_support::colour_under(px, pw, ph, x, y); }
  static void keep(const char* name, const std::vector<std::uint32_t>& p, int w, int h) {
    test_support::keep_ppm("DORVA_PLOT_SHOTS", name, p, w, h);
  }

  Panel pic{PICROW, PICTXT};
  int IPROC = 4, IRETPR = 2;
  std::vector<std::uint32_t> px;
  int pw = 0, ph = 0;
};

TEST_F(PageEditorX11, PageOnTheGreyAreaInItsWhiteFrame) {
  keep("page_editor.ppm", px, pw, ph);
  const Panel& p = page_editor.page;
  const int x1 = p(3, COL_X1), y1 = p(3, COL_Y1), x2 = p(3, COL_X2), y2 = p(3, COL_Y2);
  EXPECT_EQ(colour_at(x1 + 8, (y1 + y2) / 2), 0);      // the page's background, black
  EXPECT_EQ(colour_at(x1 - 5, (y1 + y2) / 2), 1);      // the white frame
  EXPECT_EQ(colour_at(x2 + 5, (y1 + y2) / 2), 1);
  EXPECT_EQ(colour_at((x1 + x2) / 2, y2 - 5), 1);
  EXPECT_EQ(colour_at((x1 + x2) / 2, y1 + 60), 15);    // the grey page area
  EXPECT_EQ(colour_at(3440 - 100, 2937 - 100), 15);
}

// A swatch clicked while a group of the page is selected paints that group
// and leaves the Paint Box as it was: its grey background, every swatch in
// its own colour (the outlines' cyan one too).
TEST_F(PageEditorX11, SwatchClickWithAGroupSelectedKeepsThePaintBox) {
  const Panel& p = page_editor.page;
  int outline = 0;
  for (int r = 4; r <= page_editor.nrows && outline == 0; ++r)
    if (p(r, COL_TYPE) == PRM_BOX && p(r, COL_GROUP) == GRP_OUTLINES) outline = r;
  ASSERT_GT(outline, 0);
  auto press = [&](int x, int y) {
    Event e{x, y, EV_MOUSE, BTN_LEFT, 1};
    screen_event(page_editor, e);
    Event r{x, y, EV_MOUSE, BTN_LEFT, 0};
    screen_event(page_editor, r);
  };
  press(p(outline, COL_X1), (p(outline, COL_Y1) + p(outline, COL_Y2)) / 2);
  ASSERT_EQ(p(outline, COL_STATE), ST_ON);   // the bar outlines, selected as a group
  const Panel& ed = page_editor.editor;
  press((ed(PE_SWATCH1, COL_X1) + ed(PE_SWATCH1, COL_X2)) / 2,
        (ed(PE_SWATCH1, COL_Y1) + ed(PE_SWATCH1, COL_Y2)) / 2);
  xdflush();
  ASSERT_TRUE(xd_read_pixels(px, pw, ph));
  keep("page_editor_swatch.ppm", px, pw, ph);
  EXPECT_EQ(p(outline, COL_COLOUR), 2);                    // painted red
  // Between two swatches of the second row, away from the marker.
  EXPECT_EQ(colour_at(ed(PE_SWATCH1 + 6, COL_X2) + 15,
                      (ed(PE_SWATCH1 + 6, COL_Y1) + ed(PE_SWATCH1 + 6, COL_Y2)) / 2),
            14);
  for (int id = PE_SWATCH1; id <= PE_SWATCH16; ++id)
    EXPECT_EQ(colour_at((ed(id, COL_X1) + ed(id, COL_X2)) / 2, (ed(id, COL_Y1) + ed(id, COL_Y2)) / 2),
              ed(id, COL_COLOUR))
        << id;
}

TEST_F(PageEditorX11, SavedPageMatchesTheWindow) {
  std::string out;
  if (test::run("gs --version", out) != 0) GTEST_SKIP() << "Ghostscript (gs) not installed";
  PageEditor& s = page_editor;
  const Panel& p = s.page;
  // Upright at the origin: page point = (device - (X1, Y2)) * S.
  s.props = {1, 1, 0, 0, 100};
  const std::string eps = (window.dir / "hist.eps").string();
  ASSERT_EQ(PSPAGE(9, eps, p, 1, 100, 0, 0, 1), PSPAGE_OK);
  PageTransform t;
  ASSERT_EQ(page_transform(p(3, COL_X1), p(3, COL_Y1), p(3, COL_X2), p(3, COL_Y2), 100, 0, 0, t),
            PSPAGE_OK);
  const double rx = 72.0 / (double(t.s) * double(xd_x_scale()));
  const double ry = 72.0 / (double(t.s) * double(xd_y_scale()));
  const std::string ppm = (window.dir / "hist.ppm").string();
  std::ostringstream cmd;
  cmd << "gs -q -dBATCH -dNOPAUSE -dSAFER -dEPSCrop -dGraphicsAlphaBits=1 -sDEVICE=ppmraw -r"
      << rx << "x" << ry << " -sOutputFile='" << ppm << "' '" << eps << "'";
  ASSERT_EQ(test::run(cmd.str(), out), 0) << out;
  // The raster.
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int header[3] = {0, 0, 0};
  in >> magic;
  for (int k = 0; k < 3 && in;) {
    in >> std::ws;
    if (in.peek() == '#') {
      std::string comment;
      std::getline(in, comment);
      continue;
    }
    in >> header[k++];
  }
  in.get();
  const int gw = header[0], gh = header[1];
  ASSERT_EQ(magic, "P6");
  std::vector<std::uint32_t> g(std::size_t(gw) * std::size_t(gh));
  for (auto& c : g) {
    unsigned char rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    c = (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
  }
  keep("page_saved.ppm", g, gw, gh);
  // Texts (and numbered characters) are left out, with a margin.
  auto in_text = [&](int x, int y) {
    for (int r = 4; r <= s.nrows; ++r) {
      const int type = p(r, COL_TYPE);
      if (type != PRM_TEXT && type != PRM_NUMCHAR) continue;
      int a = 0, b = 0, c = 0, d = 0;
      PRMBOX(p, r, a, b, c, d);
      if (x >= a - 40 && x <= c + 40 && y >= b - 40 && y <= d + 40) return true;
    }
    return false;
  };
  auto gs_colour = [&](int x, int y) {
    const int i = int(std::lround(double(x - p(3, COL_X1)) / double(xd_x_scale())));
    const int j = gh - 1 - int(std::lround(double(y - p(3, COL_Y2)) / double(xd_y_scale())));
    if (i < 0 || j < 0 || i >= gw || j >= gh) return -1;
    return test_support::palette_index(g[std::size_t(j) * std::size_t(gw) + std::size_t(i)]);
  };
  // Every coloured pixel of one picture has a pixel of its colour within
  // two pixels in the other.
  int checked = 0, matched = 0;
  const float sx = xd_x_scale(), sy = xd_y_scale();
  for (int y = p(3, COL_Y2) + 10; y < p(3, COL_Y1) - 10; y += int(sy)) {
    for (int x = p(3, COL_X1) + 10; x < p(3, COL_X2) - 10; x += int(sx)) {
      if (in_text(x, y)) continue;
      const int w = colour_at(x, y), k = gs_colour(x, y);
      if (w == 0 && k == 0) continue;
      ++checked;
      bool found_w = false, found_k = false;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int xx = x + int(float(dx) * sx), yy = y + int(float(dy) * sy);
          if (gs_colour(xx, yy) == w) found_w = true;
          if (colour_at(xx, yy) == k) found_k = true;
        }
      if (found_w && found_k) ++matched;
    }
  }
  ASSERT_GT(checked, 500);
  EXPECT_GE(double(matched) / double(checked), 0.97) << matched << " of " << checked;
}

}  // namespace
}  // namespace dorva
