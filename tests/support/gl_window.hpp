// The GL library on the test display's X window, opened once for a test
// suite: in a scratch folder without a configuration file (the built-in
// colours) and with the busy balls off. Without a display nothing opens
// and the suite's tests skip.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"

namespace dorva::test_support {

struct GlWindow {
  bool open = false;
  std::filesystem::path dir;  // the scratch folder, the working folder while open

  void start(const std::string& tag) {
    const char* d = std::getenv("DISPLAY");
    if (d == nullptr || *d == '\0') return;
    dir = std::filesystem::temp_directory_path() /
          ("dorva_" + tag + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "resources") << "dorva.bouncingBalls: N\n";
    setenv("XENVIRONMENT", (dir / "resources").c_str(), 1);
    std::filesystem::current_path(dir);
    GLINIT(6, 13, 0);
    open = GLSTAT.X == 1 && xd_window_id() != 0;
  }
  void stop() {
    if (open) xdclose();
    open = false;
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
};

}  // namespace dorva::test_support
