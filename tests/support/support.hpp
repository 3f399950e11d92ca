// Helpers every test program may use: capturing what a unit or standard
// output receives, reading a file whole or by lines, the output of an outside
// command, and scratch paths that programs running side by side do not share.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frame/units.hpp"

namespace dorva::test_support {

// TEXT cut into its lines (no line ends kept).
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits up to TIMEOUT_MS for PATH to appear; true once it is there. The
// program writes a file under a temporary name and renames it into place, so
// a file that is there is whole; on a loaded machine that can take a while
// after the click that asked for it.
inline bool wait_for_file(const std::filesystem::path& path, int timeout_ms = 10000) {
  for (int waited = 0; !std::filesystem::exists(path); waited += 50) {
    if (waited >= timeout_ms) return false;
    usleep(50 * 1000);
  }
  return true;
}

inline std::vector<std::string> read_lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// What a shell command writes on its standard output (an outside reader
// such as Open Babel); empty when it cannot be started.
inline std::string command_output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file name of the temporary directory, new for every call in this
// process: "dorva_<pid>_<serial>_<tag>".
inline std::string scratch_path(const std::string& tag) {
  static int serial = 0;
  return (std::filesystem::temp_directory_path() /
          ("dorva_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + "_" + tag))
      .string();
}

// A fresh, empty directory of the temporary directory for one test's files.
inline std::filesystem::path scratch_dir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() /
           ("dorva_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// The records written on UNIT while BODY runs: the unit is opened on a
// scratch file before and closed (the file deleted) after.
template <class Body>
std::vector<std::string> capture_unit(int unit, Body&& body) {
  const std::string path = scratch_path("unit" + std::to_string(unit) + ".txt");
  OpenSpec spec;
  spec.file = path;
  spec.status = "REPLACE";
  EXPECT_EQ(unit_open(unit, spec), 0);
  body();
  unit_close(unit);
  std::vector<std::string> lines = read_lines(path);
  std::remove(path.c_str());
  return lines;
}

// What BODY writes on standard output, unit 6 included.
template <class Body>
std::string capture_stdout(Body&& body) {
  unit_flush(6);
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  body();
  unit_flush(6);
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// TEXT without its blanks and hyphens: wrapped lines joined again compare
// equal to the text they came from, whatever the breaks added or took away.
inline std::string without_breaks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '-') out += c;
  return out;
}

}  // namespace dorva::test_support
