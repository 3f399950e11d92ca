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

// A fresh directory for one test's files.
inline std::filesystem::path scratch_dir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() /
           ("dorva_panels_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> read_lines(const std::filesystem::path& p) {
  std::vector<std::string> v;
  std::ifstream in(p);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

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
