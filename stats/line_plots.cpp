// Class intervals and the line-printer plots. The arithmetic is single
// precision throughout, as the class limits and the labels depend on it.
#include "stats/line_plots.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "frame/format.hpp"
#include "stats/descriptive.hpp"
#include "stats/finite.hpp"
#include "stats/order_stats.hpp"
#include "stats/sorting_variants.hpp"

namespace dorva {

namespace {

// Candidate class widths and start grids, in units of the scale u.
static constexpr std::array<float, 10> kWidthFactor = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f,
                                                       4.0f, 5.0f, 6.0f, 7.5f, 8.0f};
static constexpr std::array<float, 10> kGridFactor = {1.0f, 0.5f, 1.0f, 2.5f, 1.0f,
                                                      2.0f, 5.0f, 2.0f, 2.5f, 2.0f};
static_assert(kWidthFactor.size() == 10 && kGridFactor.size() == 10);

// The narrowest class width tried: below it the scale 10^k is no normal real.
constexpr float kSmallestWidth = std::numeric_limits<float>::min();

// Count symbols: blank, 1..9, A..Z, then '*'.
char count_symbol(int count) {
  if (count <= 0) return ' ';
  if (count <= 9) return static_cast<char>('0' + count);
  if (count <= 35) return static_cast<char>('A' + count - 10);
  return '*';
}

// A real raised to an integer power, by repeated squaring (1/x^-k for k < 0).
float powi(float x, int k) {
  int e = k < 0 ? -k : k;
  float result = 1.0f, base = x;
  while (e > 0) {
    if (e & 1) result *= base;
    base *= base;
    e >>= 1;
  }
  return k < 0 ? 1.0f / result : result;
}

// Format with every "f6.4" replaced by the chosen descriptor.
std::string with_descriptor(std::string_view format, const std::string& descriptor) {
  std::string out(format);
  for (std::size_t pos = out.find("f6.4"); pos != std::string::npos;
       pos = out.find("f6.4", pos + descriptor.size())) {
    out.replace(pos, 4, descriptor);
  }
  return out;
}

// One A1 item per character of text; text must outlive the values.
void add_chars(std::vector<FmtValue>& values, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) values.emplace_back(std::string_view(&text[i], 1));
}

// The class choice of one axis (or of the histogram), fault code as STCLAS.
struct Classes {
  int ncls = 0;
  float res[5] = {};
  int fault = 0;
  float start() const { return res[3]; }
  float width() const { return res[2]; }
  float end() const { return res[4]; }
};

Classes classes_of(int n, const float x[], int maxc, int iopt = 0, float xlo = 0, float xhi = 0) {
  Classes c;
  STCLAS(n, x, maxc, iopt, xlo, xhi, c.ncls, c.res, c.fault);
  return c;
}

}  // namespace

void label_digits(float v, std::string& descriptor, int& exponent) {
  // Only zeros to print (a single label on the zero line): nothing to scale,
  // and no logarithm to take.
  if (!(v > 0.0f)) {
    descriptor = "f6.4";
    exponent = 0;
    return;
  }
  const float l = std::log10(v);
  int w = static_cast<int>(l) + (l >= 0.0f ? 2 : 1);
  exponent = 0;
  if (w <= 0) {
    exponent = 1 - w;
    w = 1;
  } else if (w > 5) {
    exponent = 5 - w;
    w = 5;
  }
  descriptor = "f6." + std::to_string(5 - w);
}

void STCLAS(int n, const float x[], int maxc, int iopt, float xlo, float xhi, int& ncls,
            float res[5], int& ifault) {
  ncls = 0;
  std::fill_n(res, 5, 0.0f);
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (maxc <= 1) return;
  ifault = 3;
  if (iopt < 0 || iopt > 3) return;
  ifault = 4;
  if (iopt == 3 && xlo >= xhi) return;
  // No classes for data with a value that is no finite number, nor for a
  // limit that is none (a NaN limit passes every comparison with the data
  // and bounds nothing), nor for a range that overflows or whose class
  // width underflows: the scale of the classes would have no power of ten.
  ifault = 5;
  if (!stats_detail::all_finite(n, x)) return;
  if ((iopt == 1 || iopt == 3) && !std::isfinite(xlo)) return;
  if ((iopt == 2 || iopt == 3) && !std::isfinite(xhi)) return;
  const float xmin = *std::min_element(x, x + n);
  const float xmax = *std::max_element(x, x + n);
  res[0] = xmin;
  res[1] = xmax;
  if (xmin >= xmax) return;
  const float range = xmax - xmin;
  if (!std::isfinite(range) || range / static_cast<float>(maxc) < kSmallestWidth) return;
  ifault = 6;
  float lo = xmin - 1e9f, hi = xmax + 1e9f;
  if (iopt == 1 || iopt == 3) {
    if (xlo > xmin) return;
    lo = xlo;
  }
  if (iopt == 2 || iopt == 3) {
    if (xhi <= xmax) return;
    hi = xhi;
  }
  ifault = 0;
  const float r = (xmax - xmin) / static_cast<float>(maxc);
  const float e = std::log10(r);
  const float u = e < 0.0f ? powi(10.0f, static_cast<int>(e) - 1) : powi(10.0f, static_cast<int>(e));
  ncls = 1;
  res[2] = 10.0f * (xmax - xmin);
  for (int index = 0; index < 10; ++index) {
    float w = u * kWidthFactor[index];
    float g = u * kGridFactor[index];
    int tries = 0;
    if (w < r) {
      tries = 1;
      w *= 10.0f;
      g *= 10.0f;
    }
    for (;;) {
      bool retry = false;
      // The remainder keeps the sign of the minimum: min - g*trunc(min/g),
      // in single precision.
      float start = xmin - (xmin - g * std::trunc(xmin / g));
      if (start > xmin) start -= g;
      if (lo > start) break;
      const int k = static_cast<int>((xmax - start) / w) + 1;
      if (k > maxc) {
        retry = true;
      } else {
        if (k < ncls || w >= res[2]) break;
        const float end = start + static_cast<float>(k) * w;
        if (end > hi) break;
        // Simplicity: the width must have a short decimal form at the scale of the limits.
        const float c = std::max(std::fabs(start), std::fabs(end));
        const float lc = std::log10(c);
        int il = static_cast<int>(lc);
        if (lc < 0.0f) --il;
        const float s = w * powi(10.0f, 3 - il);
        // Limits near the smallest reals overflow the scale: not simple.
        const bool fits = s < 2e9f;
        const int i1 = fits ? static_cast<int>(s + 0.05f) : 0;
        const int i2 = fits ? static_cast<int>(s + 0.6f) : 0;
        if (i1 == 0 || i1 != i2) {
          retry = true;
        } else {
          ncls = k;
          res[2] = w;
          res[3] = start;
          res[4] = end;
          break;
        }
      }
      if (retry) {
        ++tries;
        if (tries > 3) break;
        w *= 10.0f;
        g *= 10.0f;
      }
    }
  }
  if (ncls > 1) return;
  ncls = 0;
  res[2] = res[3] = res[4] = 0.0f;
  ifault = 7;
}

void STHIST(int u, int width, int n, const float x[], int maxc, int iopt, float xlo, float xhi,
            float work[], int& ifault) {
  ifault = 1;
  if (u <= 0) return;
  ifault = 2;
  if (width < 38 || width > 133) return;
  ifault = 3;
  if (n <= 1) return;
  std::copy_n(x, n, work);
  const Classes cls = classes_of(n, work, maxc, iopt, xlo, xhi);
  if (cls.fault != 0) {
    ifault = cls.fault + 2;
    return;
  }
  ifault = 0;
  int sort_fault = 0;
  STSORT(n, work, 1, sort_fault);
  std::string descriptor;
  int f = 0;
  label_digits(std::max(std::fabs(cls.start()), std::fabs(cls.end())), descriptor, f);
  // Class counts; the last class takes every remaining value.
  std::vector<int> count(cls.ncls, 0);
  for (int i = 0, p = 0; i < cls.ncls; ++i) {
    const float upper = cls.start() + static_cast<float>(i + 1) * cls.width();
    while (p < n && (i == cls.ncls - 1 || work[p] < upper)) {
      ++count[i];
      ++p;
    }
  }
  const int highest = *std::max_element(count.begin(), count.end());
  const int per_star = (highest - 1) / (width - 24) + 1;
  if (f != 0) fmt_write_unit(u, "(/' VALUES MULTIPLIED BY 10**(',i3,')')", {f});
  if (per_star > 1) fmt_write_unit(u, "(/' ONE STAR REPRESENTS',i5,' OBSERVATIONS')", {per_star});
  fmt_write_unit(u, "(' ')", {});
  const std::string format = with_descriptor("(1x,f6.4,' TO ',f6.4,i6,110a1)", descriptor);
  const float scale = powi(10.0f, f);
  for (int i = 0; i < cls.ncls; ++i) {
    const float lower = cls.start() + static_cast<float>(i) * cls.width();
    const float upper = cls.start() + static_cast<float>(i + 1) * cls.width();
    const int stars = static_cast<int>(static_cast<float>(count[i]) / static_cast<float>(per_star) +
                                       0.501f);
    std::vector<FmtValue> values = {lower * scale, upper * scale, count[i]};
    const std::string bar = " " + std::string(stars, '*');
    add_chars(values, bar);
    fmt_write_unit(u, format, values);
  }
}

void STSCAT(int u, int width, int height, int n, const float x[], const float y[], float wx[],
            float wy[], int& ifault) {
  ifault = 1;
  if (u <= 0) return;
  ifault = 2;
  if (width < 27 || width > 136) return;
  ifault = 3;
  if (height < 17 || height > 300) return;
  ifault = 4;
  if (n <= 1) return;
  ifault = 5;
  const Classes cx = classes_of(n, x, (width - 9) / 5);
  if (cx.fault != 0) return;
  const Classes cy = classes_of(n, y, (height - 5) / 4);
  if (cy.fault != 0) return;
  ifault = 0;
  const int nx = cx.ncls, ny = cy.ncls;
  const float sx = cx.start(), wxc = cx.width(), sy = cy.start(), wyc = cy.width();
  const float dx = wxc / 5.0f, dy = wyc / 4.0f;
  const int columns = 5 * nx;
  std::string ydesc;
  int ey = 0;
  label_digits(std::max(std::fabs(sy + wyc), std::fabs(cy.end())), ydesc, ey);
  const float yscale = powi(10.0f, ey);
  std::copy_n(x, n, wx);
  std::copy_n(y, n, wy);
  int sort_fault = 0;
  STSRT2(n, wy, wx, -1, sort_fault);
  const std::string label_line = with_descriptor("(1x,f6.4,1x,128a1)", ydesc);
  int p = 0;
  int line = 4 * ny;
  for (; line >= 1 && p < n; --line) {
    const float lower = sy + static_cast<float>(line - 1) * dy;
    std::vector<int> count(columns, 0);
    while (p < n && (line == 1 || wy[p] >= lower)) {
      int c = static_cast<int>((wx[p] - sx) / dx) + 1;
      c = std::clamp(c, 1, columns);
      ++count[c - 1];
      ++p;
    }
    const bool labelled = line % 4 == 0;
    std::string row(1, labelled ? '+' : 'I');
    for (int c = 0; c < columns; ++c) row += count_symbol(count[c]);
    std::vector<FmtValue> values;
    if (labelled) values.emplace_back((sy + static_cast<float>(line) * dy) * yscale);
    add_chars(values, row);
    fmt_write_unit(u, labelled ? std::string_view(label_line) : "(8x,128a1)", values);
  }
  for (; line >= 1; --line) fmt_write_unit(u, "(8x,128a1)", {std::string_view("I")});
  std::string axis;
  for (int c = 0; c < nx; ++c) axis += "+----";
  axis += "+";
  std::vector<FmtValue> axis_values;
  add_chars(axis_values, axis);
  fmt_write_unit(u, "(8x,128a1)", axis_values);
  // Labels under every second class limit.
  const int nl = (nx + 1) / 2;
  const auto label = [&](int i) { return sx + static_cast<float>(2 * i - 1) * wxc; };
  std::string xdesc;
  int ex = 0;
  label_digits(std::max(std::fabs(label(1)), std::fabs(label(nl))), xdesc, ex);
  const float xscale = powi(10.0f, ex);
  std::vector<FmtValue> labels;
  for (int i = 1; i <= nl; ++i) labels.emplace_back(label(i) * xscale);
  fmt_write_unit(u, with_descriptor("(6x,13(4x,f6.4))", xdesc), labels);
  fmt_write_unit(u, "(' ')", {});
  if (ex != 0) fmt_write_unit(u, "(2x,a1,' MULTIPLIED BY 10**(',i3,')')", {std::string_view("X"), ex});
  if (ey != 0) fmt_write_unit(u, "(2x,a1,' MULTIPLIED BY 10**(',i3,')')", {std::string_view("Y"), ey});
}

void STPPLT(int u, int width, int height, int n, const float x[], int iopt, float e[],
            float work[], float wx[], float wy[], int& ifault) {
  ifault = 1;
  if (u <= 0) return;
  ifault = 2;
  if (width < 27 || width > 136) return;
  ifault = 3;
  if (height < 17 || height > 300) return;
  ifault = 4;
  if (n <= 1) return;
  ifault = 5;
  if (iopt != 1 && iopt != -1 && iopt != 2 && iopt != -2) return;
  std::copy_n(x, n, work);
  if (iopt < 0) {
    float mean = 0, sd = 0, se = 0;
    int msd_fault = 0;
    STMSD(n, work, mean, sd, se, msd_fault);
    ifault = 6;
    if (sd < 1e-8f) return;
    for (int i = 0; i < n; ++i) work[i] = (work[i] - mean) / sd;
  }
  int score_fault = 0;
  if (iopt == 2 || iopt == -2) {
    STHSCR(n, e, score_fault);
    for (int i = 0; i < n; ++i) work[i] = std::fabs(work[i]);
  } else {
    STNSCR(n, e, score_fault);
  }
  int sort_fault = 0;
  STSORT(n, work, 1, sort_fault);
  int scat_fault = 0;
  STSCAT(u, width, height, n, e, work, wx, wy, scat_fault);
  ifault = 7;
  if (scat_fault != 0) return;
  ifault = 0;
  fmt_write_unit(u, "(/'  X=EXPECTED, Y=OBSERVED.')", {});
}

}  // namespace dorva
