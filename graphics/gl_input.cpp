// Graphics input: cursor positions and typed text, from the window's events
// or a terminal's cursor reports (the device's operation in the table).
#include <algorithm>
#include <chrono>
#include <thread>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {

// Obtains cursor positions and typed text through the device's table entry or from a record unit.
// GETSTR goes through GLGXYS when the device has a window of its own and otherwise reads a record,
// with GLNCRS changing the cursor before and after. GLQSGP sends a request itself and decodes the
// record that comes back. With the switch off the cursor routines do nothing, but GETSTR still
// reads from its unit.
void GLGXYS(int& IX, int& IY, std::string& STRING, int ICALLR) {
  if (!GLQON() || !GLQGIN()) return;
  if (STRING.empty()) STRING.assign(80, ' ');
  if (ICALLR < 1 || ICALLR > 4) {
    gl_line(6, "unexpected value for arg icallr to glgxys " + std::to_string(ICALLR));
  }
  if (auto op = device_op(GL_DEVICES.read_input, "-E- GLGXYS - Unknown terminal type.")) {
    op(IX, IY, STRING, ICALLR);
  }
}

void GETSTR(int LUNIT, std::string& STRING, int NCHAR, int ITRANS) {
  GLNCRS(1);
  // An empty STRING takes its length from NCHAR; otherwise the result is fitted to the length the
  // caller passed in.
  std::size_t len = STRING.empty() ? static_cast<std::size_t>(std::max(NCHAR, 0)) : STRING.size();
  if (GLQON() && on_device(GL_DEVICES.window)) {
    for (;;) {
      int ix = 0, iy = 0;
      std::string text(80, ' ');
      GLGXYS(ix, iy, text, 2);
      STRING = blank_padded(text.substr(0, static_cast<std::size_t>(std::clamp(NCHAR, 0, 80))), len);
      // A reply at (0, 0) counts as typed text. Any other position means the cursor was used, so
      // the bell sounds and the read is repeated.
      if (ix == 0 && iy == 0) break;
      GLBELL();
      gl_frame::nulmsg("Please type a string - don't use the cursor");
    }
  } else {
    std::string line;
    if (unit_read_record(LUNIT, line) != 0) {
      STRING.assign(len, ' ');
      int status = 0;
      GINEOF(LUNIT, status);
      gl_stop("-E- GETSTR - End of file.");
    }
    STRING = blank_padded(line, len);
  }
  if (ITRANS != 0) gl_frame::chtran(STRING, 1, NCHAR);
  GLNCRS(3);
}

void GLNCRS(int NUMCRS) {
  if (!GLQON() || !GLQGIN()) return;
  if (auto op = on_device(GL_DEVICES.cursor)) op(NUMCRS);
}

void GLGRAT(int IFACT) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.cursor_rate, "-E- GLGRAT - Unknown terminal type:")) op(IFACT);
}

void GLQSGP(int NSEG, int& IX, int& IY) {
  if (!GLQON() || !GLQSEG()) return;
  gl_send(esc("SQ") + tk_int(NSEG) + "1X");
  // The request must be flushed before the read below, which waits for its answer.
  GLBWRT();
  std::string line;
  if (unit_read_record(13, line) != 0) return;
  int p = LENSTR(line);
  int next = 0;
  // The address starts five places before the last used character, at place 1 for a reply of six.
  // A shorter reply leaves IX and IY as they were.
  if (p > 5) TKDXY(line, p - 5, IX, IY, next);
}

void GINEOF(int /*LUNIT*/, int& ISTAT) { ISTAT = 0; }

void SLEEPS(float SECS) {
  // Zero, negative and small fractional times still sleep for one second.
  int s = std::max(nint(SECS), 1);
  std::this_thread::sleep_for(std::chrono::seconds(s));
}

}  // namespace dorva
