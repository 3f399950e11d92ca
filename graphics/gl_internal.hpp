// Shared inside the GL library only: the library's working state beside
// GLSTAT, and the helpers of the dispatch pattern.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graphics.hpp"

namespace dorva {

// Working state of the library that callers do not read.
struct GlWork {
  bool glinit_first = true;      // cleared by the first 4200 set-up
  bool x_opened = false;         // the X window was opened by GLINIT
  bool gldata_done = false;
  bool rdconf_pending = true;    // the configuration file is still to be read
  bool rdconf_warned = false;    // the "could not open" warning was given
  bool gltek_called = false;
  bool glvt_called = false;
  bool glda_called = false;
  int nprev = -1;                // dialog line count last sent (GLDALN)
  int lstyle = -1;               // last line style
  std::array<std::array<int, 3>, 16> lastrgb{};  // last RGB defined per colour
  // Filled panel on X: its points as x, y pairs, as many as the X driver
  // fills at once (xdpolymax).
  int npnt = 0;
  std::vector<std::int16_t> pnt;
  std::int16_t ibound = 0;
  int nfill = 0;
  // 4014 emulated dialog area.
  int d40_lines = 0;
  GlWork() {
    for (auto& c : lastrgb) c = {-1, -1, -1};
  }
};
inline GlWork GLWORK;

// Device families in dispatch order.
inline bool dev_t40() { return GLSTAT.T40 != 0; }
inline bool dev_t4x() { return GLSTAT.T41 != 0 || GLSTAT.T42 != 0 || GLSTAT.B20 != 0; }
inline bool dev_x() { return GLSTAT.X != 0; }

// The end of the dispatch: with some device set, stop with MESSAGE; with no
// device at all, nothing.
void gl_unknown(std::string_view message);
// Writes one list-directed line (a blank, then the text) on a unit.
void gl_line(int unit, std::string_view text);
// ESC followed by the letters.
std::string esc(std::string_view letters);
// TKEINT / TKEXY results as strings.
std::string tk_int(int value);
std::string tk_addr(int x, int y);
// Nearest integer of a real.
int nint(float v);

}  // namespace dorva

namespace dorva {
// Colour tables of the configuration reader.
void gl_builtin_colours(int first, int last);   // GL260 entries first..last
void gl_fill_colour_names();                    // the 55 slots of GLCNAM
// Stops the run after writing MESSAGE on the message unit.
[[noreturn]] void gl_stop(std::string_view message);
}  // namespace dorva
