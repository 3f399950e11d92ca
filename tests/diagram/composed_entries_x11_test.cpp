// Composed entries drawn in the diagram pane of the X window: the circle of
// benzene, the labels and bonds of each entry seen in the window's pixels,
// and a label with its subscript read as one word.
// With DORVA_DIAGRAM_SHOTS set to a folder, each entry's screen is saved
// there as REFCODE.png (ImageMagick's import) to be looked at.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/diagram/composed_entry_fixture.hpp"
#include "tests/graphics/gl_test_support.hpp"
#include "tests/graphics/x11/x11_fixture.hpp"
#include "graphics/graphics.hpp"

namespace dorva::test {
namespace {

class DiagramOnX : public ComposedEntries {
 protected:
  void SetUp() override {
    ComposedEntries::SetUp();
    if (IsSkipped()) return;
    fresh_library(TERM_X);
    set_resources("dorva.bouncingBalls: N\ndorva.geometry: 1280x1024+0+0\n");
    GLINIT(6, 5, 1);
    ASSERT_TRUE(xd_is_open());
    user.redirect();
  }
  // Draws REFCODE as the viewer's pane does: clear the pane, then G200(1).
  void show(const std::string& refcode) {
    fetch(refcode);
    GLCLR();
    set_diagram_pane(200, 200, 3000, 2900);
    GLCLRR(1, 200, 200, 3000, 2900);
    G200(1);
    GLBWRT();
    XSync(xd.display, False);
    if (const char* d = std::getenv("DORVA_DIAGRAM_SHOTS")) {
      const std::string cmd = "import -window root " + std::string(d) + "/" + refcode + ".png";
      EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
  }
  // Lit pixels in the device rectangle, read in one image: pixels other
  // than the cleared background's.
  int lit(int x1, int y1, int x2, int y2) {
    const int px1 = px_of(x1), px2 = px_of(x2), py1 = py_of(y2), py2 = py_of(y1);
    XImage* img = XGetImage(user.d, user.win(), px1, py1, static_cast<unsigned>(px2 - px1 + 1),
                            static_cast<unsigned>(py2 - py1 + 1), AllPlanes, ZPixmap);
    if (img == nullptr) return -1;
    XImage* bg = XGetImage(user.d, user.win(), px_of(3900), py_of(3000), 1, 1, AllPlanes, ZPixmap);
    const unsigned long dark = bg != nullptr ? XGetPixel(bg, 0, 0) : 0;
    if (bg != nullptr) XDestroyImage(bg);
    int n = 0;
    for (int x = 0; x <= px2 - px1; ++x)
      for (int y = 0; y <= py2 - py1; ++y) n += XGetPixel(img, x, y) != dark;
    XDestroyImage(img);
    return n;
  }
  User user;
};

TEST_F(DiagramOnX, EveryComposedEntryIsDrawnInsideItsPane) {
  for (const char* r : {"BENZEN", "SQUASH", "CARBXL", "ACETAT", "PROPAN", "BRACKT", "POLYET", "CHARGD", "RESIDU"}) {
    show(r);
    // Something inside the pane (its frame left out), nothing outside it.
    EXPECT_GT(lit(260, 260, 2940, 2840), 100) << r;
    EXPECT_EQ(lit(3100, 300, 3800, 2800), 0) << r;
  }
}

TEST_F(DiagramOnX, BenzeneCircleIsDrawn) {
  show("BENZEN");
  // The circle is centred in the pane: its ring of pixels crosses the
  // horizontal through the centre, the centre itself stays dark.
  const float cx = static_cast<float>(DIA2D.IATX[1] + DIA2D.IATX[4]) / 2 / G2LAY.SCL2D;
  const float cy = static_cast<float>(DIA2D.IATY[1] + DIA2D.IATY[4]) / 2 / G2LAY.SCL2D;
  const float r = static_cast<float>(DIA2D.IATX[1] - DIA2D.IATX[4]) / 4 / G2LAY.SCL2D;
  const int x = static_cast<int>(cx + r), y = static_cast<int>(cy);
  EXPECT_GT(lit(x - 20, y - 20, x + 20, y + 20), 0);
  EXPECT_EQ(lit(static_cast<int>(cx) - 20, y - 20, static_cast<int>(cx) + 20, y + 20), 0);
}

// "CH<3" drawn at the scale of the viewer's main area and of a small one:
// the letters stand as high as the label's character height asks for (in
// the main area; a small one may show the smallest font), and no gap
// between the C, the H and the lowered 3 is wider than 0.3 of that
// height, so the label reads "CH3", not "C H 3".
TEST_F(DiagramOnX, LabelWithItsSubscriptReadsAsOneWord) {
  for (float scale : {0.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    GLCLR();
    GLTCOL(1);
    G2LAY.SCL2D = scale;
    const int x = 1000, y = 1500;
    G2LTXT(x * scale, y * scale, "CH<3", 4);
    GLBWRT();
    XSync(xd.display, False);
    // The label's pixels: columns and rows lit around its start.
    const float cell = 35.0f / scale;   // the character height in device units
    const int px1 = px_of(x - int(cell)), px2 = px_of(x + int(4 * cell));
    const int py1 = py_of(y + int(2 * cell)), py2 = py_of(y - int(cell));
    XImage* img = XGetImage(user.d, user.win(), px1, py1, static_cast<unsigned>(px2 - px1 + 1),
                            static_cast<unsigned>(py2 - py1 + 1), AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    const unsigned long dark = XGetPixel(img, 0, 0);
    std::vector<bool> column(static_cast<std::size_t>(px2 - px1 + 1), false);
    int top = py2 - py1, bottom = 0;
    for (int u = 0; u <= px2 - px1; ++u)
      for (int v = 0; v <= py2 - py1; ++v)
        if (XGetPixel(img, u, v) != dark) {
          column[static_cast<std::size_t>(u)] = true;
          top = std::min(top, v);
          bottom = std::max(bottom, v);
        }
    XDestroyImage(img);
    const float height_px = cell / xd_y_scale();
    if (scale < 1.0f) EXPECT_GE(float(bottom - top + 1), 0.6f * height_px);
    int first = -1, last = -1, gap = 0, widest_gap = 0;
    for (int u = 0; u < int(column.size()); ++u) {
      if (!column[static_cast<std::size_t>(u)]) {
        ++gap;
        continue;
      }
      if (first < 0) first = u;
      else widest_gap = std::max(widest_gap, gap);
      last = u;
      gap = 0;
    }
    ASSERT_GE(first, 0);
    EXPECT_LE(float(widest_gap), 0.3f * height_px) << "from " << first << " to " << last;
  }
}

}  // namespace
}  // namespace dorva::test
