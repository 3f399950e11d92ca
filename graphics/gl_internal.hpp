// Shared inside the GL library only: the library's working state beside
// GLSTAT, and the helpers of the dispatch pattern.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device_table.hpp"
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
  // The device that drives every routine: its column of the device table.
  GlDeviceKind device = DEV_NONE;
  GlWork() {
    for (auto& c : lastrgb) c = {-1, -1, -1};
  }
};
inline GlWork GLWORK;

// The end of the dispatch: with some device set, stop with MESSAGE; with no
// device at all, nothing.
void gl_unknown(std::string_view message);

// The entry of the device in use on one line of the device table.
template <class T>
T on_device(const PerDevice<T>& line) {
  return line[static_cast<std::size_t>(GLWORK.device)];
}
// The device's operation; empty when the device has no branch for the
// routine, which then ends with its unknown-terminal MESSAGE.
template <class Op>
Op device_op(const PerDevice<Op>& line, std::string_view message) {
  Op op = on_device(line);
  if (!op) gl_unknown(message);
  return op;
}

// Writes one list-directed line (a blank, then the text) on a unit.
void gl_line(int unit, std::string_view text);
// ESC followed by the letters.
std::string esc(std::string_view letters);
// TKEINT / TKEXY results as strings.
std::string tk_int(int value);
std::string tk_addr(int x, int y);
// Nearest integer of a real.
int nint(float v);
// The 4014's prefix of strokes and texts: ESC and the grave accent.
std::string tek4014_prefix();
// A marker stroked with moves and draws around (x, y), as the 4014 and the
// window draw it; type 0 is a small square when SQUARE_DOT, else a dot.
void gl_stroke_marker(int x, int y, bool square_dot);

}  // namespace dorva

namespace dorva {
// Colour tables of the configuration reader.
void gl_builtin_colours(int first, int last);   // GL260 entries first..last
void gl_fill_colour_names();                    // the 55 slots of GLCNAM
// Stops the run after writing MESSAGE on the message unit.
[[noreturn]] void gl_stop(std::string_view message);
}  // namespace dorva
