// Helpers for the query file reader tests: run the reader over a file made
// of given lines, capture what it writes on standard output, and pick the
// error reports apart into their fields.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/units.hpp"
#include "tables/query.hpp"
#include "tests/support/support.hpp"

namespace dorva::qtest {

// Captures the records written on standard output while f runs.
template <class F>
std::vector<std::string> capture(F&& f) {
  return test_support::split_lines(test_support::capture_stdout(f));
}

// Per process, since the tests of one program may run side by side.
inline std::string temp_path(const std::string& name) {
  return test_support::scratch_path("query_" + name);
}

// Writes the lines as a file, opens it on unit 10, runs the reader with the
// query tables reset, and returns what the reader wrote.
inline std::vector<std::string> run_reader(const std::vector<std::string>& lines,
                                           const std::string& name = "input.fgd") {
  const std::string path = temp_path(name);
  {
    std::ofstream f(path, std::ios::binary);
    for (const auto& l : lines) f << l << '\n';
  }
  query = QueryTables{};
  OpenSpec spec;
  spec.file = path;
  spec.status = "OLD";
  EXPECT_EQ(unit_open(10, spec), 0);
  auto out = capture([] { PACNSR(10); });
  unit_close(10);
  std::remove(path.c_str());
  return out;
}

// An 80-column line with its end marker, as the reader hands it on.
inline std::string marked(std::string text) {
  const auto last = text.find_last_not_of(' ');
  if (last != std::string::npos) text = text.substr(0, last + 1) + "~";
  text.resize(80, ' ');
  return text;
}

// One error report taken apart.
struct Report {
  std::string routine;
  int state = 0;
  int lineno = 0;
  int column = 0;    // position of the caret, 0 when none
  std::string line;  // the echoed line, trailing blanks removed
  std::string message;
};

inline std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

inline std::string rtrim(std::string s) {
  const auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Splits output into reports (four records each); a record that does not
// start a report fails the test.
inline std::vector<Report> reports(const std::vector<std::string>& recs) {
  std::vector<Report> out;
  for (std::size_t i = 0; i < recs.size();) {
    const std::string& h = recs[i];
    if (h.rfind(" ERROR from ", 0) != 0 || h.size() != 59 || i + 3 >= recs.size()) {
      ADD_FAILURE() << "not a report header: '" << h << "'";
      return out;
    }
    Report r;
    r.routine = h.substr(12, 6);
    r.state = std::stoi(h.substr(28, 12));
    r.lineno = std::stoi(h.substr(53, 6));
    r.line = rtrim(recs[i + 1].substr(1));
    const auto caret = recs[i + 2].find('^');
    r.column = caret == std::string::npos ? 0 : static_cast<int>(caret);
    r.message = rtrim(recs[i + 3].substr(1));
    out.push_back(r);
    i += 4;
  }
  return out;
}

}  // namespace dorva::qtest
