// Test fixture for the interaction side of the panel toolkit: the graphics
// library runs on a Tektronix 4100 whose command stream goes to a file, so
// that text metrics are exact (n * 0.66 * size + (n - 1) * 0.2 * size) and
// every bell shows up as a BEL byte in that file.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/tek_terminal.hpp"

namespace dorva::test {

constexpr int TEK_UNIT = 61;  // the terminal command stream of the tests
constexpr const char* TEK_TAG = "panels_ui_tek";

// The file that receives the terminal's command stream.
inline std::string tek_path() { return test_support::TekTerminal::path_for(TEK_TAG); }

class TerminalUi : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(terminal_.start(TEK_UNIT, TEK_TAG)); }
  void TearDown() override { terminal_.stop(); }
  // Bells rung since the last call.
  int bells() { return terminal_.bells(); }
  // Width of the first N characters at a size on this terminal.
  static int tw(int n, int size = 56) {
    if (n <= 0) return 0;
    float h = static_cast<float>(size);
    return static_cast<int>(static_cast<float>(n) * 0.66f * h +
                            static_cast<float>(n - 1) * 0.2f * h);
  }

 private:
  test_support::TekTerminal terminal_;
};

}  // namespace dorva::test
