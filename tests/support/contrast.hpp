// The contrast of two colour indices as the colour table gives them
// (relative luminance of the red, green and blue fractions; the WCAG
// ratio): 4.5 or more reads as ordinary text.
#pragma once

#include <algorithm>
#include <cmath>

#include "panels/panels.hpp"

namespace dorva::test_support {

inline float luminance(int colour) {
  float r = 0, g = 0, b = 0;
  COLRGB(colour, r, g, b);
  auto lin = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}

inline float contrast(int a, int b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

constexpr float READABLE = 4.5f;

}  // namespace dorva::test_support
