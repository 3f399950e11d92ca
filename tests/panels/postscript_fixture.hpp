// Shared pieces of the page-writer and rendering tests: a small page panel
// with one row of each common primitive, file and command helpers.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "panels/panels.hpp"
#include "tests/support/support.hpp"

namespace dorva::test {

// The picture box (row 3) runs from (100, 1100) to (1100, 100).
inline constexpr PanelRow SMALL_PAGE_ROWS[] = {
    // type state id grp mst col   x1    y1    x2    y2  c11 c12 c13
    {{4, 0, 0, 0, 0, 1, 0, 3130, 4095, 0, 0, 0, 0}},          // background
    {{3, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1, 0, 0}},          // frame
    {{3, 0, 3, 0, 0, 0, 100, 1100, 1100, 100, 2, 0, 0}},      // picture box
    {{2, 0, 4, 0, 0, 2, 200, 200, 900, 200, 3, 1, 1}},        // dashed arrow
    {{5, 0, 5, 0, 0, 4, 600, 600, 100, 0, 1, 0, 0}},          // circle
    {{6, 0, 6, 0, 0, 3, 300, 800, 50, 0, 1, 0, 0}},           // disc
    {{7, 0, 7, 0, 0, 0, 600, 1000, 3, 0, 56, 10, 1}},         // centred text
    {{4, 0, 8, 0, 0, 5, 700, 900, 900, 700, 0, 0, 0}},        // filled box
    {{9, 0, 9, 0, 0, 6, 150, 150, 1, 0, 56, 36, 0}},          // numbered character "#"
    {{20, 0, 10, 0, 0, 2, 950, 1050, 1050, 950, 2, 7, 0}},    // diamond sample
};
inline constexpr std::string_view SMALL_PAGE_TEXTS[] = {"Plot (a\\b)"};

inline Panel small_page(int capacity = 12) {
  return Panel(capacity, SMALL_PAGE_ROWS, 3, SMALL_PAGE_TEXTS, 80);
}

using test_support::read_file;
using test_support::read_lines;
using test_support::scratch_dir;

// Output (standard output and error) and exit status of a shell command.
inline int run(const std::string& cmd, std::string& out) {
  out.clear();
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (p == nullptr) return -1;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  int st = pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace dorva::test

#include <functional>

#include "frame/units.hpp"

namespace dorva::test {

// The PostScript lines that `draw` writes with the switch on.
inline std::vector<std::string> ps_trace(const std::function<void()>& draw) {
  const int unit = 19;
  auto path = std::filesystem::temp_directory_path() /
              ("dorva_panels_trace_" + std::to_string(getpid()) + ".ps");
  OpenSpec spec;
  spec.file = path.string();
  spec.status = "REPLACE";
  unit_open(unit, spec);
  PSUNIT(1, unit);
  draw();
  PSUNIT(0, unit);
  unit_close(unit);
  auto lines = read_lines(path);
  std::filesystem::remove(path);
  return lines;
}

inline std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) s += l + "\n";
  return s;
}

}  // namespace dorva::test

namespace dorva::test {

// Every primitive type and widget state on one page; the picture box (row 3)
// covers the whole device area.
inline constexpr PanelRow ALL_TYPES_ROWS[] = {
    // type st id grp mst col   x1    y1    x2    y2  c11 c12 c13
    {{4, 0, 0, 0, 0, 1, 0, 3130, 4095, 0, 0, 0, 0}},
    {{3, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1, 0, 0}},
    {{3, 0, 3, 0, 0, 0, 50, 3080, 4045, 50, 2, 0, 0}},
    {{1, 0, 4, 0, 0, 0, 100, 3000, 0, 0, 0, 0, 0}},
    {{2, 0, 5, 0, 0, 0, 200, 2900, 800, 2900, 2, 0, 4}},
    {{2, 0, 6, 0, 0, 2, 200, 2800, 800, 2650, 1, 3, 6}},
    {{3, 0, 7, 0, 0, 4, 900, 3000, 1400, 2700, 3, 2, 0}},
    {{4, 0, 8, 0, 0, 8, 1500, 3000, 2000, 2700, 0, 0, 0}},
    {{5, 0, 9, 0, 0, 2, 2300, 2850, 150, 0, 2, 0, 0}},
    {{6, 0, 10, 0, 0, 11, 2700, 2850, 120, 0, 1, 0, 0}},
    {{7, 0, 11, 0, 0, 0, 3000, 2900, 1, 0, 56, 8, 1}},
    {{7, 0, 12, 0, 0, 12, 3600, 2750, 3, 3, 100, 5, 2}},
    {{8, 0, 13, 0, 0, 0, 100, 2500, 0, 0, 56, 5, 3}},
    {{9, 0, 14, 0, 0, 13, 800, 2500, 1, 0, 56, 12, 0}},
    {{10, 0, 15, 0, 0, 15, 1000, 2600, 1400, 2400, 0, 0, 0}},
    {{10, 1, 16, 0, 0, 15, 1500, 2600, 1900, 2400, 0, 0, 0}},
    {{11, 0, 17, 0, 0, 15, 2000, 2600, 2400, 2450, 56, 2, 4}},
    {{11, 1, 18, 0, 0, 15, 2500, 2600, 2900, 2450, 56, 2, 4}},
    {{11, 2, 19, 0, 0, 15, 3000, 2600, 3400, 2450, 56, 2, 4}},
    {{11, 3, 20, 0, 0, 15, 3500, 2600, 3900, 2450, 56, 2, 4}},
    {{12, 0, 21, 1, 0, 15, 100, 2300, 600, 2230, 56, 5, 5}},
    {{12, 1, 22, 1, 0, 15, 100, 2200, 600, 2130, 56, 5, 5}},
    {{12, 2, 23, 1, 0, 15, 100, 2100, 600, 2030, 56, 5, 5}},
    {{12, 3, 24, 1, 0, 15, 100, 2000, 600, 1930, 56, 5, 5}},
    {{13, 0, 25, 0, 0, 15, 700, 2300, 1200, 2230, 56, 5, 6}},
    {{13, 1, 26, 0, 0, 15, 700, 2200, 1200, 2130, 56, 5, 6}},
    {{13, 2, 27, 0, 0, 15, 700, 2100, 1200, 2030, 56, 5, 6}},
    {{13, 3, 28, 0, 0, 15, 700, 2000, 1200, 1930, 56, 5, 6}},
    {{14, 0, 29, 0, 0, 15, 1300, 2300, 1400, 1700, 0, 150, 300}},
    {{14, 0, 30, 0, 0, 15, 1500, 2300, 2300, 2200, 1, -1, 0}},
    {{15, 0, 31, 0, 0, 1, 1500, 2100, 2300, 2000, 56, 10, 7}},
    {{15, 3, 32, 0, 0, 1, 1500, 1950, 2300, 1850, 56, 10, 7}},
    {{16, 0, 0, 0, 0, 15, 2400, 2300, 2900, 1900, 1, 0, 0}},
    {{16, 0, 0, 0, 0, 15, 2950, 2300, 3450, 1900, 1, 2, 0}},
    {{16, 0, 0, 0, 0, 15, 3500, 2300, 4000, 1900, 0, 1, 0}},
    {{16, 0, 0, 0, 0, 15, 2400, 1850, 2900, 1500, 0, 2, 0}},
    {{17, 0, 37, 0, 0, 1, 2950, 1850, 3450, 1750, 56, 6, 8}},
    {{17, 1, 38, 0, 0, 1, 2950, 1700, 3450, 1600, 56, 6, 8}},
    {{18, 0, 39, 0, 0, 4, 3500, 1850, 4000, 1770, 56, 8, 9}},
    {{18, 1, 40, 0, 0, 4, 3500, 1750, 4000, 1670, 56, 8, 9}},
    {{19, 0, 41, 0, 0, 4, 300, 1000, 30, 400, 80, 50, 1}},
    {{19, 0, 42, 0, 0, 2, 700, 1000, -20, 300, 60, 0, 0}},
    {{20, 0, 43, 0, 0, 0, 1000, 1300, 1100, 1200, 2, 1, 0}},
    {{20, 0, 44, 0, 0, 0, 1120, 1300, 1220, 1200, 2, 2, 0}},
    {{20, 0, 45, 0, 0, 0, 1240, 1300, 1340, 1200, 2, 3, 0}},
    {{20, 0, 46, 0, 0, 0, 1360, 1300, 1460, 1200, 2, 4, 0}},
    {{20, 0, 47, 0, 0, 0, 1480, 1300, 1580, 1200, 2, 5, 0}},
    {{20, 0, 48, 0, 0, 0, 1600, 1300, 1700, 1200, 2, 6, 0}},
    {{20, 0, 49, 0, 0, 0, 1720, 1300, 1820, 1200, 2, 7, 0}},
    {{20, 0, 50, 0, 0, 0, 1840, 1300, 1940, 1200, 2, 8, 0}},
    {{20, 0, 51, 0, 0, 0, 1960, 1300, 2060, 1200, 2, 9, 0}},
    {{20, 0, 52, 0, 0, 0, 2080, 1300, 2180, 1200, 2, 10, 0}},
    {{21, 0, 53, 0, 0, 0, 100, 1700, 1200, 1400, 56, 5, 10}},
    {{22, 0, 54, 0, 0, 9, 1500, 800, 1900, 800, 0, 1, 1}},
    {{22, 0, 55, 0, 0, 9, 1900, 800, 1700, 1100, 0, 2, 1}},
    {{22, 0, 56, 0, 0, 9, 1700, 1100, 1500, 800, 0, 3, 1}},
    {{22, 0, 57, 0, 0, 2, 2000, 800, 2300, 800, 0, 1, 0}},
    {{22, 0, 58, 0, 0, 2, 2300, 800, 2150, 1100, 0, 2, 0}},
    {{22, 0, 59, 0, 0, 2, 2150, 1100, 2000, 800, 0, 3, 0}},
    {{23, 0, 60, 0, 0, 1, 2400, 1400, 3400, 1000, 56, 60, 11}},
    {{23, 2, 61, 0, 0, 1, 2400, 900, 3400, 700, 56, 60, 11}},
};
inline constexpr std::string_view ALL_TYPES_TEXTS[] = {
    "Left (x)", "Title", "ABCDE", "OK", "Radio", "Check", "field text", "swatch",
    "list row", "Group", "A multi-line field breaks its text into lines by width alone.",
};

inline Panel all_types_page() {
  return Panel(70, ALL_TYPES_ROWS, 12, ALL_TYPES_TEXTS, 80);
}

}  // namespace dorva::test

namespace dorva::test {

// The colour index of a "setrgbcolor" line (-1 when none matches).
inline int colour_of_line(const std::string& line) {
  for (int c = 0; c < 16; ++c) {
    float r, g, b;
    COLRGB(c, r, g, b);
    char want[64];
    std::snprintf(want, sizeof want, "%5.2f%5.2f%5.2f setrgbcolor ", r, g, b);
    if (line == want) return c;
  }
  return -1;
}

// What a trace paints: each fill, stroke and text with the colour in force.
struct Paint {
  std::string what;  // "fill", "stroke", or the text shown
  int colour;
};
inline std::vector<Paint> paints(const std::vector<std::string>& lines) {
  std::vector<Paint> v;
  int colour = -1;
  for (const auto& l : lines) {
    if (l.find("setrgbcolor") != std::string::npos)
      colour = colour_of_line(l);
    else if (l == "fill" || l == "stroke")
      v.push_back({l, colour});
    else if (l.size() > 6 && l.compare(l.size() - 6, 6, ") show") == 0)
      v.push_back({l.substr(1, l.size() - 7), colour});
  }
  return v;
}
// Colours of the fills only.
inline std::vector<int> fill_colours(const std::vector<std::string>& lines) {
  std::vector<int> v;
  for (const auto& p : paints(lines))
    if (p.what == "fill") v.push_back(p.colour);
  return v;
}

}  // namespace dorva::test
