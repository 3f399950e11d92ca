// The GL library on the test display's X window, opened once for a test
// suite: in a scratch folder without a configuration file (the built-in
// colours) and with the busy balls off. Without a display nothing opens
// and the suite's tests skip. Also: the colour index of a window pixel, and
// a window picture kept as a PPM file.
#pragma once

#include <unistd.h>

#include <algorithm>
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

// The index of the colour of GL260 nearest to the pixel C (0xRRGGBB).
inline int palette_index(std::uint32_t c) {
  int best = 0;
  long bd = -1;
  for (int i = 0; i < 16; ++i) {
    const auto& rgb = GL260.RGB[static_cast<std::size_t>(i)];
    const long dr = static_cast<long>((c >> 16) & 255) - rgb[0], dg = static_cast<long>((c >> 8) & 255) - rgb[1],
               db = static_cast<long>(c & 255) - rgb[2];
    const long dist = dr * dr + dg * dg + db * db;
    if (bd < 0 || dist < bd) {
      bd = dist;
      best = i;
    }
  }
  return best;
}

// The colour index nearest the pixel under the device point (X, Y) of a
// window picture PX (W x H, as xd_read_pixels gives it).
inline int colour_under(const std::vector<std::uint32_t>& px, int w, int h, int x, int y) {
  int dw = 0, dh = 0;
  xdsize(dw, dh);
  const int u = std::clamp(static_cast<int>(static_cast<float>(x) / xd_x_scale()), 0, w - 1);
  const int v = std::clamp(static_cast<int>(static_cast<float>(dh - y) / xd_y_scale()), 0, h - 1);
  return palette_index(px[static_cast<std::size_t>(v) * static_cast<std::size_t>(w) + static_cast<std::size_t>(u)]);
}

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
