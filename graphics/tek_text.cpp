// The Tektronix terminals' text, character sizes, text colours and dialog
// area: what each routine of the device table sends to a 4014, 4100 or 4200.
// Texts come without their trailing blanks.
#include <cmath>

#include "graphics/device_ops.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {

int tek::string_width(std::string_view text) {
  int n = static_cast<int>(text.size());
  return static_cast<int>(n * GLSTAT.CWIDTH + (n - 1) * GLSTAT.CSPACE);
}

// ---------------------------------------------------------------------------
// The 4014.

void tek4014::text_at(float x, float y, std::string_view text, int) {
  if (text.empty()) return;
  gl_send(tek4014_prefix() + GL140.CH[29] + tk_addr(nint(x), nint(y)) + GL140.CH[31] + std::string(text));
}

void tek4014::text(std::string_view text) {
  if (!text.empty()) gl_send(tek4014_prefix() + GL140.CH[31] + std::string(text));
}

bool tek4014::char_size(float, float, float) { return true; }

// The emulated dialog area: at most 30 lines, cleared on each change.
bool tek4014::dialog_lines(int lines) {
  if (lines > 30) {
    gl_frame::nulmsg("-E- GLDALN - Parameter too large.");
    return false;
  }
  GLCLRD();
  GLWORK.d40_lines = lines;
  return true;
}

void tek4014::clear_dialog() { GLSTAT.DPOS40 = static_cast<float>(GLWORK.d40_lines * 90 + 41); }

// ---------------------------------------------------------------------------
// The 4100 and 4200.

// Graphic text at a point, or alpha text with the dialog area disabled.
void tek4100::text_at(float x, float y, std::string_view text, int igtext) {
  if (text.empty()) return;
  if (igtext == 1) {
    gl_send(esc("LF") + tk_addr(nint(x), nint(y)) + esc("LT") + tk_int(static_cast<int>(text.size())) +
            std::string(text));
  } else {
    GLDA(0);
    gl_send(esc("LF") + tk_addr(nint(x), nint(y)) + GL140.CH[31] + std::string(text));
  }
}

void tek4100::text(std::string_view text) {
  if (!text.empty()) gl_send(esc("LT") + tk_int(static_cast<int>(text.size())) + std::string(text));
}

// Sent only when some size changes by 0.01 or more.
bool tek4100::char_size(float height, float width, float spacing) {
  const auto& s = GLSTAT;
  bool same = std::fabs(height - s.CHEIGH) < 0.01f && std::fabs(width - s.CWIDTH) < 0.01f &&
              std::fabs(spacing - s.CSPACE) < 0.01f;
  if (same) return false;
  gl_send(esc("MC") + tk_int(nint(width)) + tk_int(nint(height)) + tk_int(nint(spacing)));
  return true;
}

void tek4100::text_colour(int index) {
  if (index != GLSTAT.TXTCOL) gl_send(esc("MT") + tk_int(index));
}

void tek4100::dialog_colour(int index) {
  if (index != GLSTAT.DLGCOL) gl_send(esc("LI") + tk_int(index) + "00");
}

void tek4100::dialog_area(bool on) { gl_send(esc(on ? "KA1" : "KA0")); }

bool tek4100::dialog_lines(int lines) {
  gl_send(esc("LL") + tk_int(lines));
  return true;
}

void tek4100::clear_dialog() { gl_send(esc("LZ")); }

void tek4200::text_precision(int precision) { gl_send(esc("MQ") + tk_int(precision)); }

}  // namespace dorva
