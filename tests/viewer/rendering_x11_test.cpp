// The 3D pane drawn on the X window: a bond split between its atoms'
// colours, the depth cue brighter towards the viewer, Reset giving back the
// same picture pixel for pixel, nothing outside the 3D window at high zoom,
// and the colour key's texts in the main and the small areas.
// DORVA_VIEWER_SHOTS=<dir> keeps the pictures as PPM files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"
#include "viewer/display_objects.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/packing.hpp"
#include "viewer/view_transform.hpp"
#include "viewer_fixture.hpp"
#include "tests/support/gl_window.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;
using test::Crystal;

constexpr int WX1 = 1000, WY1 = 500, WX2 = 3000, WY2 = 2500;   // the 3D window

class RenderingX11 : public ::testing::Test {
 protected:
  static inline test_support::GlWindow window;
  static void SetUpTestSuite() { window.start("viewer_x11"); }
  static void TearDownTestSuite() { window.stop(); }
  void SetUp() override {
    if (!window.open) GTEST_SKIP() << "no X display";
    test::fresh_viewer();
    GLCLR();
    VP3D(WX1, WY1, WX2, WY2);
  }

  std::vector<std::uint32_t> px;
  int pw = 0, ph = 0;
  void grab(const char* name) {
    xdflush();
    ASSERT_TRUE(xd_read_pixels(px, pw, ph));
    test_support::keep_ppm("DORVA_VIEWER_SHOTS", name, px, pw, ph);
  }
  int pixel_x(float x) const { return std::clamp(static_cast<int>(x / xd_x_scale()), 0, pw - 1); }
  int pixel_y(float y) const {
    int dw = 0, dh = 0;
    xdsize(dw, dh);
    return std::clamp(static_cast<int>((static_cast<float>(dh) - y) / xd_y_scale()), 0, ph - 1);
  }
  std::uint32_t at_pixel(int u, int v) const { return px[static_cast<std::size_t>(v) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(u)]; }
  // The brightest pixel within r pixels of a plane point, and its colour.
  std::uint32_t brightest(float u, float v, int r = 2) const {
    float x = u, y = v;
    DWXFRM(x, y);
    const int cu = pixel_x(x), cv = pixel_y(y);
    std::uint32_t best = 0;
    int bs = -1;
    for (int a = -r; a <= r; ++a)
      for (int b = -r; b <= r; ++b) {
        const int uu = std::clamp(cu + a, 0, pw - 1), vv = std::clamp(cv + b, 0, ph - 1);
        const std::uint32_t c = at_pixel(uu, vv);
        const int s = static_cast<int>(((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255));
        if (s > bs) {
          bs = s;
          best = c;
        }
      }
    return best;
  }
  static int red(std::uint32_t c) { return static_cast<int>((c >> 16) & 255); }
  static int green(std::uint32_t c) { return static_cast<int>((c >> 8) & 255); }
  void show(const Crystal& c) {
    test::install(c);
    GET3DM(entry, ENTCCH, model3d, VWXFRM);
    ASSERT_EQ(MDLATM.RSN3D, RSN_BUILT);
    SETCOL(entry, model3d, HILFLG, MVLEG);
    MVFIT(model3d, VWXFRM);
  }
  static Crystal p21c_cell() {
    Crystal c;
    c.cell = {6.4, 11.2, 8.9, 90.0, 104.3, 90.0};
    c.ops = test::gemmi_ops("P 1 21/c 1", c.centro);
    c.atoms = {{"C", "1", 0.12, 0.23, 0.31}, {"O", "1", 0.19, 0.28, 0.36}, {"N", "1", 0.07, 0.17, 0.29},
               {"C", "2", 0.20, 0.36, 0.42}};
    c.bonds = {{1, 2}, {1, 3}, {2, 4}};
    return c;
  }
};

// A C-O bond across the screen: the carbon half green, the oxygen half red.
TEST_F(RenderingX11, BondSplitBetweenItsAtomsColours) {
  Crystal c;
  c.atoms = {{"C", "1", 0.2, 0.5, 0.5}, {"O", "1", 0.4, 0.5, 0.5}};
  c.bonds = {{1, 2}};
  show(c);
  MDLATM.LEGSW = 0;
  RDR3D(model3d, VWXFRM);
  grab("viewer_bond.ppm");
  float a[3], b[3];
  MVPROJ(MDLATM.ATX[0], MDLATM.ATY[0], MDLATM.ATZ[0], a[0], a[1], a[2]);
  MVPROJ(MDLATM.ATX[1], MDLATM.ATY[1], MDLATM.ATZ[1], b[0], b[1], b[2]);
  const std::uint32_t q1 = brightest(a[0] + (b[0] - a[0]) / 4, a[1] + (b[1] - a[1]) / 4);
  const std::uint32_t q3 = brightest(a[0] + 3 * (b[0] - a[0]) / 4, a[1] + 3 * (b[1] - a[1]) / 4);
  EXPECT_GT(green(q1), 100);
  EXPECT_LT(red(q1), 60);
  EXPECT_GT(red(q3), 100);
  EXPECT_LT(green(q3), 60);
}

// A C-C bond running from behind the screen plane towards the viewer is
// brighter at its near end.
TEST_F(RenderingX11, DepthCueBrighterTowardsTheViewer) {
  Crystal c;
  c.atoms = {{"C", "1", 0.3, 0.5, 0.2}, {"C", "2", 0.5, 0.5, 0.8}};
  c.bonds = {{1, 2}};
  show(c);
  MDLATM.LEGSW = 0;
  RDR3D(model3d, VWXFRM);
  grab("viewer_depth.ppm");
  float a[3], b[3];
  MVPROJ(MDLATM.ATX[0], MDLATM.ATY[0], MDLATM.ATZ[0], a[0], a[1], a[2]);
  MVPROJ(MDLATM.ATX[1], MDLATM.ATY[1], MDLATM.ATZ[1], b[0], b[1], b[2]);
  ASSERT_GT(b[2], a[2] + 50.0f);   // atom 2 is the nearer one
  const std::uint32_t far_end = brightest(a[0] + (b[0] - a[0]) / 8, a[1] + (b[1] - a[1]) / 8);
  const std::uint32_t near_end = brightest(a[0] + 7 * (b[0] - a[0]) / 8, a[1] + 7 * (b[1] - a[1]) / 8);
  EXPECT_GT(green(near_end), green(far_end) + 30) << std::hex << near_end << " " << far_end;
}

// Rotate, shift and zoom, then Reset: the very same picture.
TEST_F(RenderingX11, ResetGivesThePictureBack) {
  show(p21c_cell());
  MVTGPK();
  ASSERT_GT(MDLATM.TATOM, 4);
  RDR3D(model3d, VWXFRM);
  grab("viewer_packed.ppm");
  const std::vector<std::uint32_t> first = px;
  MVDBX(1, 1, 25.0f);
  MVDBX(1, 2, -40.0f);
  MVDBX(2, 1, 1.5f);
  MVDBX(3, 0, 1.7f);
  RDR3D(model3d, VWXFRM);
  grab("viewer_turned.ppm");
  EXPECT_NE(px, first);
  MVIDEN();
  RDR3D(model3d, VWXFRM);
  grab("viewer_reset.ppm");
  EXPECT_EQ(px, first);
}

// At high zoom the lines are cut at the 3D window: nothing outside it.
TEST_F(RenderingX11, HighZoomStaysInsideTheWindow) {
  show(p21c_cell());
  MVTGPK();
  MDLATM.LABSW = 1;
  MVSALL();
  for (int k = 0; k < 40; ++k) MVDBX(3, 0, 1.6f);
  ASSERT_GT(VWXFRM.VWZOOM, 500.0f / 1.6f);   // as far as the zoom goes
  GLCLR();
  RDR3D(model3d, VWXFRM);
  grab("viewer_zoom.ppm");
  const int u1 = pixel_x(WX1), u2 = pixel_x(WX2), v1 = pixel_y(WY2), v2 = pixel_y(WY1);
  int outside = 0, inside = 0;
  for (int v = 0; v < ph; ++v)
    for (int u = 0; u < pw; ++u) {
      const bool lit = (at_pixel(u, v) & 0xffffff) != (at_pixel(0, 0) & 0xffffff);
      if (u < u1 - 2 || u > u2 + 2 || v < v1 - 2 || v > v2 + 2) outside += lit;
      else if (u > u1 + 2 && u < u2 - 2 && v > v1 + 2 && v < v2 - 2) inside += lit;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 0);
}

// An entry without connectivity shows only the notice.
TEST_F(RenderingX11, NoticeForAnEntryWithoutAModel) {
  Crystal c = p21c_cell();
  c.connectivity = false;
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  ASSERT_EQ(MDLATM.RSN3D, RSN_NOCONN);
  VWRSW.CELLSW = 1;
  RDR3D(model3d, VWXFRM);
  grab("viewer_notice.ppm");
  int lit = 0, coloured = 0;
  for (std::uint32_t p : px) {
    const int r = red(p), g = green(p), b = static_cast<int>(p & 255);
    lit += (r + g + b) > 300;
    coloured += std::abs(r - g) > 80 || std::abs(g - b) > 80;
  }
  EXPECT_GT(lit, 100);          // white text and border
  EXPECT_EQ(coloured, 0);       // no coloured bonds
}

// With display objects on, the redraw draws each object's items: a line
// object between the two atom positions shows where no bond or atom is drawn.
TEST_F(RenderingX11, DisplayObjectsAreDrawnWithTheModel) {
  Crystal c;
  c.atoms = {{"C", "1", 0.2, 0.5, 0.5}, {"O", "1", 0.4, 0.5, 0.5}};
  show(c);
  MDLATM.LEGSW = 0;
  MDLATM.ATMSW = 0;
  MDLATM.LABSW = 0;
  MDLBND.BNDSW = 0;
  float a[3], b[3];
  MVPROJ(MDLATM.ATX[0], MDLATM.ATY[0], MDLATM.ATZ[0], a[0], a[1], a[2]);
  MVPROJ(MDLATM.ATX[1], MDLATM.ATY[1], MDLATM.ATZ[1], b[0], b[1], b[2]);
  const float mu = (a[0] + b[0]) / 2, mv = (a[1] + b[1]) / 2;
  VWRSW.OBJSW = 0;
  RDR3D(model3d, VWXFRM);
  grab("viewer_no_objects.ppm");
  EXPECT_EQ(brightest(mu, mv) & 0xFFFFFF, 0u);

  VWRSW.OBJSW = 1;
  OBJLST.reset();
  int object = 0, line = 0;
  OBJNEW(1, 3, object, 0);
  ASSERT_EQ(object, 1);
  OBJLIN(object, line, 0, {MDLATM.ATX[0], MDLATM.ATY[0], MDLATM.ATZ[0]},
         {MDLATM.ATX[1], MDLATM.ATY[1], MDLATM.ATZ[1]}, 0, 3);
  ASSERT_EQ(line, 1);
  RDR3D(model3d, VWXFRM);
  grab("viewer_objects.ppm");
  EXPECT_NE(brightest(mu, mv) & 0xFFFFFF, 0u);
  OBJLST.reset();
  VWRSW.OBJSW = 0;
}

// The colour key in the viewer's main area and in a small area: beside each
// short colour line its text, in that colour, legible (a few pixel rows
// high), and all of it inside the 3D window.
TEST_F(RenderingX11, ColourKeyKeepsItsTextsInBothAreas) {
  Crystal c;
  c.atoms = {{"C", "1", 0.2, 0.5, 0.5}, {"O", "1", 0.4, 0.5, 0.5}, {"N", "1", 0.3, 0.6, 0.5}};
  c.bonds = {{1, 2}, {1, 3}};
  struct Area {
    const char* name;
    int x1, y1, x2, y2;
  };
  const Area areas[] = {{"main", 0, 960, 2730, 2937}, {"small", 2730, 1943, 4095, 2937}};
  for (const Area& a : areas) {
    SCOPED_TRACE(a.name);
    test::fresh_viewer();
    VP3D(a.x1, a.y1, a.x2, a.y2);
    show(c);
    ASSERT_EQ(MDLATM.LEGSW, 1);
    GLCLR();
    // Swatches of the key's colours below the window, to learn their pixels.
    int colours[] = {3, 2, 5};   // C green, O red, N cyan
    for (int k = 0; k < 3; ++k) {
      GLPNFL(-colours[k]);
      GLCOLR(colours[k]);
      GLRCTF(100 + 200 * k, 100, 250 + 200 * k, 250);
    }
    MVLEGD();
    grab((std::string("viewer_key_") + a.name + ".ppm").c_str());
    const int u1 = pixel_x(float(a.x1)), u2 = pixel_x(float(a.x2));
    const int v1 = pixel_y(float(a.y2)), v2 = pixel_y(float(a.y1));
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(colours[k]);
      const std::uint32_t want = at_pixel(pixel_x(float(175 + 200 * k)), pixel_y(175)) & 0xffffff;
      std::set<int> rows;
      int outside = 0;
      for (int v = 0; v < pixel_y(300); ++v)
        for (int u = 0; u < pw; ++u) {
          if ((at_pixel(u, v) & 0xffffff) != want) continue;
          if (u < u1 || u > u2 || v < v1 || v > v2) ++outside;
          else rows.insert(v);
        }
      // The colour line takes one pixel row; a text several more.
      EXPECT_GE(rows.size(), 5u);
      EXPECT_EQ(outside, 0);
    }
  }
}

}  // namespace
}  // namespace dorva
