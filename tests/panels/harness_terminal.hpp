// Test fixture for the interaction side of the panel toolkit: the graphics
// library runs on a Tektronix 4100 whose command stream goes to a file, so
// that text metrics are exact (n * 0.66 * size + (n - 1) * 0.2 * size) and
// every bell shows up as a BEL byte in that file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"

namespace dorva::test {

constexpr int TEK_UNIT = 61;  // the terminal command stream of the tests

inline std::string tek_path() {
  return std::string(DORVA_BINARY_DIR) + "/panels_ui_tek_" + std::to_string(::getpid()) + ".out";
}

class TerminalUi : public ::testing::Test {
 protected:
  void SetUp() override {
    unit_close(TEK_UNIT);
    gl_reset_state();
    GLDATA();
    GL002();
    OpenSpec s;
    s.file = tek_path();
    s.status = "REPLACE";
    ASSERT_EQ(unit_open(TEK_UNIT, s), 0);
    GLSTAT.T41 = 1;
    GLSTAT.X = 0;
    gl_choose_device();
    GLSTAT.LOUT = TEK_UNIT;
    GLSWON(1);
    widgets = WidgetRecords{};
    dialogs = DialogRecords{};
    reset_common_dialogs();
    bells_seen_ = 0;
  }
  void TearDown() override {
    GLSWON(0);
    unit_close(TEK_UNIT, true);
    gl_reset_state();
  }
  // Bells rung since the last call.
  int bells() {
    GLBWRT();
    unit_flush(TEK_UNIT);
    std::ifstream in(tek_path(), std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int total = static_cast<int>(std::count(all.begin(), all.end(), '\a'));
    int fresh = total - bells_seen_;
    bells_seen_ = total;
    return fresh;
  }
  // Width of the first N characters at a size on this terminal.
  static int tw(int n, int size = 56) {
    if (n <= 0) return 0;
    float h = static_cast<float>(size);
    return static_cast<int>(static_cast<float>(n) * 0.66f * h +
                            static_cast<float>(n - 1) * 0.2f * h);
  }

 private:
  int bells_seen_ = 0;
};

}  // namespace dorva::test
