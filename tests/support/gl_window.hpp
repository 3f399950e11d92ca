// The GL library on the test display's X window, opened once for a test
// suite: in a scratch folder without a configuration file (the built-in
// colours) and with the busy balls off. Without a display nothing opens
// and the suite's tests skip.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <string>
#include <vector>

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

// Keeps a window picture PX (W x H, 0xRRGGBB) as the PPM file NAME in the
// folder that the environment variable ENV names; nothing when it is unset.
inline void keep_ppm(const char* env, const char* name, const std::vector<std::uint32_t>& px,
                     int w, int h) {
  const char* folder = std::getenv(env);
  if (folder == nullptr) return;
  std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
  out << "P6\n" << w << " " << h << "\n255\n";
  for (std::uint32_t c : px) {
    const char rgb[3] = {static_cast<char>((c >> 16) & 255), static_cast<char>((c >> 8) & 255),
                         static_cast<char>(c & 255)};
    out.write(rgb, 3);
  }
}

}  // namespace dorva::test_support
