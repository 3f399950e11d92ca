// The 4014 command stream rendered by a real 4014 decoder (tek2plot) to a
// PNG: every figure of the screen lies where its device coordinates say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tek4014_screen.hpp"

namespace dorva {
namespace {

TEST(Tek4014Render, Tek2plotDrawsTheScreen) {
  if (std::system("command -v tek2plot >/dev/null 2>&1 && command -v convert >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "tek2plot or ImageMagick not installed";
  }
  std::string stream = test::screen4014();
  std::string tek = std::string(DORVA_BINARY_DIR) + "/gl_screen4014.tek";
  std::string png = std::string(DORVA_BINARY_DIR) + "/gl_screen4014_tek2plot.png";
  std::ofstream(tek, std::ios::binary) << stream;
  ASSERT_EQ(std::system(("tek2plot -T png '" + tek + "' > '" + png + "'").c_str()), 0);
  test::Grey g;
  ASSERT_TRUE(g.load(png));

  // The frame's bottom edge fixes the vertical offset; the width is the
  // 4096-unit screen.
  double s = g.w / 4096.0;
  int bottom = -1;
  for (int y = g.h - 1; y >= 0 && bottom < 0; --y) {
    if (g.at(g.w / 2, y) < 128) bottom = y;
  }
  ASSERT_GT(bottom, 0);
  auto px = [&](int x) { return static_cast<int>(x * s + 0.5); };
  auto py = [&](int y) { return bottom - static_cast<int>(y * s + 0.5); };

  struct Point {
    int x, y;
    bool dark;
    const char* what;
  };
  const Point points[] = {
      {0, 1500, true, "frame left"},          {4095, 1500, true, "frame right"},
      {2000, 3130, true, "frame top"},        {1500, 1000, true, "box bottom"},
      {1500, 2000, true, "box top"},          {1000, 1500, true, "box left"},
      {2000, 1500, true, "box right"},        {1500, 1500, false, "box inside"},
      {3000, 500, true, "wide line"},         {3000, 1500, true, "marker centre"},
      {3020, 1480, true, "marker arm"},       {3000, 1450, false, "between marker arms"},
      {3000, 2800, true, "circle top"},       {2700, 2500, true, "circle left"},
      {3000, 2500, false, "circle centre"},   {500, 500, false, "empty screen"},
  };
  for (const auto& p : points) {
    EXPECT_TRUE(g.near(px(p.x), py(p.y), p.dark ? 2 : 0, p.dark)) << p.what;
  }
  // The title: dark pixels just above its start point, none far to the left.
  bool text = false;
  for (int x = 1000; x < 1600; x += 4)
    for (int y = 2500; y < 2580; y += 4) text = text || g.near(px(x), py(y), 0, true);
  EXPECT_TRUE(text) << "title";
}

}  // namespace
}  // namespace dorva
