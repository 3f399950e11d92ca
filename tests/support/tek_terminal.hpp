// The graphics library on a Tektronix 4100 whose command stream goes to a
// file, for tests that feed screens and dialogs events without a window:
// text metrics are exact (n * 0.66 * size + (n - 1) * 0.2 * size) and every
// bell shows up as a BEL byte in the file. Starting it also gives the
// panels fresh widget and dialog records.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"

namespace dorva::test_support {

struct TekTerminal {
  int unit = 61;        // the terminal command stream
  std::string path;     // its file
  int bells_seen = 0;

  // The file "<tag>_<pid>.out" of the build folder.
  static std::string path_for(const std::string& tag) {
    return std::string(DORVA_BINARY_DIR) + "/" + tag + "_" + std::to_string(::getpid()) + ".out";
  }
  // Opens the stream on UNIT as the file of TAG; false when it cannot be
  // opened.
  bool start(int on_unit, const std::string& tag) {
    unit = on_unit;
    path = path_for(tag);
    unit_close(unit);
    gl_reset_state();
    GLDATA();
    GL002();
    OpenSpec s;
    s.file = path;
    s.status = "REPLACE";
    if (unit_open(unit, s) != 0) return false;
    GLSTAT.T41 = 1;
    GLSTAT.X = 0;
    gl_choose_device();
    GLSTAT.LOUT = unit;
    GLSWON(1);
    widgets = WidgetRecords{};
    dialogs = DialogRecords{};
    reset_common_dialogs();
    bells_seen = 0;
    return true;
  }
  // Closes the stream, deleting its file, and resets the graphics library.
  void stop() {
    GLSWON(0);
    unit_close(unit, true);
    gl_reset_state();
  }
  // Bells rung since the last call.
  int bells() {
    GLBWRT();
    unit_flush(unit);
    std::ifstream in(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int total = static_cast<int>(std::count(all.begin(), all.end(), '\a'));
    const int fresh = total - bells_seen;
    bells_seen = total;
    return fresh;
  }
};

}  // namespace dorva::test_support
