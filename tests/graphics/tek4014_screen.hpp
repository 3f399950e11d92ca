// A 4014 screen drawn through the GL library, and a grey-level image read
// back from a renderer's PNG, for the tests that show the stream to real
// 4014 decoders.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "gl_test_support.hpp"
#include "graphics/graphics.hpp"

namespace dorva::test {

// Frame of the whole screen, a box (1000..2000)^2, a wide line, a title,
// a cross marker and a circle.
inline std::string screen4014() {
  Terminal t(TERM_T40);
  GLBLEN(80);
  t.init();
  GLCLR();
  GLMV2I(0, 0);
  GLDR2I(4095, 0);
  GLDR2I(4095, 3130);
  GLDR2I(0, 3130);
  GLDR2I(0, 0);
  GLRCTI(1000, 1000, 2000, 2000);
  GLLWID(3);
  GLMV2I(2500, 500);
  GLDR2I(3500, 500);
  GLLWID(1);
  GLCHAR(1000, 2500, "DORVA 4014", 1);
  GLMKS(5);
  GLDRMK(3000, 1500);
  GLCCI(3000, 2500, 300);
  GLALM();
  GLBWRT();
  return t.take();
}

// Grey levels of an image file, through ImageMagick.
struct Grey {
  int w = 0, h = 0;
  std::vector<unsigned char> v;
  bool load(const std::string& path) {
    std::string cmd = "identify -format '%w %h' '" + path + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return false;
    if (std::fscanf(p, "%d %d", &w, &h) != 2) w = h = 0;
    pclose(p);
    if (w <= 0 || h <= 0) return false;
    cmd = "convert '" + path + "' -colorspace gray -depth 8 gray:-";
    p = popen(cmd.c_str(), "r");
    if (p == nullptr) return false;
    v.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::size_t got = std::fread(v.data(), 1, v.size(), p);
    pclose(p);
    return got == v.size();
  }
  int at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return -1;
    return v[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  }
  // Whether a pixel within r of (x, y) has the grey level class (dark or light).
  bool near(int x, int y, int r, bool dark) const {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        int g = at(x + dx, y + dy);
        if (g >= 0 && (dark ? g < 128 : g >= 128)) return true;
      }
    return false;
  }
};

}  // namespace dorva::test
