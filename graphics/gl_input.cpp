// Graphics input: cursor positions and typed text from the X window or
// from a terminal's cursor reports on the input unit.
#include <algorithm>
#include <chrono>
#include <thread>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"
#include "graphics/x11/xdriver.hpp"

namespace dorva {
namespace {

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// One 80-character line from the input unit; the end of the input stops.
std::string read_line80() {
  std::string line;
  int rc = unit_read_record(GLSTAT.LIN, line);
  if (rc != 0) {
    unit_write_record(GLSTAT.LMSG, " GLGXYS: End of input on unit " + std::to_string(GLSTAT.LIN));
    gl_stop("-E- GLGXYS - End of file.");
  }
  return blank_padded(line, 80);
}

void x_dialog(void (*op)()) {
  xddredraw(0);
  op();
  xddredraw(1);
}

void gxys_x(int& IX, int& IY, std::string& STRING, int ICALLR) {
  if (ICALLR == 1) GLNCRS(0);
  xdqreset();
  std::size_t len = STRING.size();
  STRING.assign(len, ' ');
  std::size_t i = 0;  // next character position (from 0)
  for (;;) {
    int code = xdevent();
    if (code == XD_NOTHING) continue;
    std::int16_t v16 = 0;
    code = xdlastev(v16);
    int v = v16;
    switch (code) {
      case XD_DOWN_ARROW:
        if (v == 1) x_dialog(xddforward);
        break;
      case XD_UP_ARROW:
        if (v == 1) x_dialog(xddback);
        break;
      case XD_LEFT_BUTTON:
        if (v != 1) break;
        if (ICALLR == 1) {
          float x, y;
          GLXPTR(x, y);
          IX = static_cast<int>(x);
          IY = static_cast<int>(y);
          if (!blank(STRING)) gl_frame::nulmsg(STRING);
          GLNCRS(3);
          return;
        }
        GLBELL();
        break;
      case XD_KEY:
        if (v == 13) {
          IX = 0;
          IY = 0;
          x_dialog(xddnewline);
          GLNCRS(3);
          return;
        }
        if (v == 8) {
          if (i > 0) STRING[--i] = ' ';
          x_dialog(xddbackspace);
        } else if (v >= 32 && v <= 126) {
          char c = static_cast<char>(v);
          std::string_view allowed = ICALLR == 3 ? "-0123456789" : "-0123456789.";
          bool take = (ICALLR != 3 && ICALLR != 4) || allowed.find(c) != std::string_view::npos;
          // A character past the text's length cannot be stored: refused.
          if (!take || i >= len) {
            GLBELL();
            break;
          }
          xddredraw(0);
          xddchar(static_cast<std::int16_t>(v));
          xddredraw(1);
          STRING[i++] = c;
        } else {
          GLBELL();
        }
        break;
      case XD_REDRAW:
        xdrescale();
        GLCLR();
        GLBWRT();
        break;
      case 540:
        xdrescale();
        GLCLR();
        GLBWRT();
        break;
      default:
        break;
    }
  }
}

void gxys_40(int& IX, int& IY, std::string& STRING) {
  GLBWRT();
  GLWREC(GLSTAT.LOUT, std::string{' ', GL140.CH[29], GL140.CH[27], GL140.CH[26]});
  int s = 2;
  std::string line = read_line80();
  if (blank(line)) {
    s = 1;
    line = read_line80();
  }
  int next = 0;
  TKDXY(line, s, IX, IY, next);
  std::size_t len = STRING.size();
  if (line[0] == ' ' || s == 1) {
    STRING.assign(len, ' ');
  } else {
    GLBWRT();
    std::string more = read_line80();
    STRING = blank_padded(std::string(1, line[0]) + more.substr(0, 79), len);
  }
}

void gxys_42(int& IX, int& IY, std::string& STRING) {
  int d = GLCPOS.IGIN;
  std::string e = tk_int(d);
  std::size_t len = STRING.size();
  if (d != 0) {
    if (d != 8 && d != 16 && d != 24 && d != 32 && d != 64) {
      gl_stop("-E- GLGXYS - Not enabled for this GIN device.");
    }
    gl_send(esc("IE") + e + "1");
    for (;;) {
      GLBWRT();
      std::string L = read_line80();
      if (blank(L)) continue;
      int p = LENSTR(L);
      auto at = [&](int k) { return L[static_cast<std::size_t>(k - 1)]; };
      if (at(p) == '.' && p == 1) continue;
      if (at(p) == '.') {
        int c = p - 1;
        char k = c > 5 ? at(p - 6) : ' ';
        bool valid = k == '1' || k == '2' || k == '3' || ((d == 8 || d == 16) && k == 'Z');
        if (valid) {
          int next = 0;
          TKDXY(L, p - 5, IX, IY, next);
          if (IX < 0 || IX > 4095 || IY < 0 || IY > 4095) {
            STRING = blank_padded(L.substr(0, static_cast<std::size_t>(c)), len);
            IX = 0;
            IY = 0;
          } else if (p == 7 || c <= 5) {
            STRING.assign(len, ' ');
          } else {
            STRING = blank_padded(L.substr(0, static_cast<std::size_t>(p - 7)), len);
          }
          return;
        }
        p = c;
      }
      STRING = blank_padded(L.substr(0, static_cast<std::size_t>(p)), len);
      IX = 0;
      IY = 0;
      gl_send(esc("ID") + e);
      GLBWRT();
      read_line80();
      return;
    }
  }
  gl_send(esc("IE") + e + "1");
  bool blank_key = false;
  for (;;) {
    GLBWRT();
    std::string L = read_line80();
    if (blank(L)) {
      blank_key = true;
      continue;
    }
    char k = blank_key ? ' ' : L[0];
    std::string T;
    if (k != ' ') {
      GLBWRT();
      T = read_line80();
    }
    STRING = blank_padded(std::string(1, k) + T, len);
    int next = 0;
    TKDXY(L, blank_key ? 1 : 2, IX, IY, next);
    return;
  }
}

}  // namespace

void GLGXYS(int& IX, int& IY, std::string& STRING, int ICALLR) {
  if (!GLQON() || !GLQGIN()) return;
  if (STRING.empty()) STRING.assign(80, ' ');
  if (ICALLR < 1 || ICALLR > 4) {
    gl_line(6, "unexpected value for arg icallr to glgxys " + std::to_string(ICALLR));
  }
  if (dev_t40() || GLSTAT.T41) {
    gxys_40(IX, IY, STRING);
  } else if (dev_t4x()) {
    gxys_42(IX, IY, STRING);
  } else if (dev_x()) {
    gxys_x(IX, IY, STRING, ICALLR);
    return;
  } else {
    gl_unknown("-E- GLGXYS - Unknown terminal type.");
    return;
  }
  GLCLRD();
}

void GETSTR(int LUNIT, std::string& STRING, int NCHAR, int ITRANS) {
  GLNCRS(1);
  std::size_t len = STRING.empty() ? static_cast<std::size_t>(std::max(NCHAR, 0)) : STRING.size();
  if (GLQON() && dev_x()) {
    for (;;) {
      int ix = 0, iy = 0;
      std::string text(80, ' ');
      GLGXYS(ix, iy, text, 2);
      STRING = blank_padded(text.substr(0, static_cast<std::size_t>(std::clamp(NCHAR, 0, 80))), len);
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

void GLXPTR(float& X, float& Y) {
  int ox = 0, oy = 0, w = 0, h = 0;
  xdorigin(ox, oy);
  xdsize(w, h);
  int px = getval(XD_POINTER_X), py = getval(XD_POINTER_Y);
  X = w > 0 ? static_cast<float>(px - ox) / static_cast<float>(w) * 4095.0f : 0.0f;
  Y = h > 0 ? static_cast<float>(py - oy) / static_cast<float>(h) * 3130.0f : 0.0f;
}

void GLNCRS(int NUMCRS) {
  if (!GLQON() || !GLQGIN()) return;
  if (dev_x()) xdcursor(NUMCRS);
}

void GLGRAT(int IFACT) {
  if (!GLQON()) return;
  if (dev_t40()) return;
  if (dev_t4x()) {
    int d = GLCPOS.IGIN;
    if (!GLSTAT.T42 || d / 8 < 6 || d / 8 > 8) return;
    std::string cmd = esc("IU:") + tk_int(d / 8) + "0";
    for (int k = 1; k <= 8; ++k) cmd += tk_int(16 * IFACT * k);
    gl_send(cmd);
    return;
  }
  if (dev_x()) return;
  gl_unknown("-E- GLGRAT - Unknown terminal type:");
}

void GLQSGP(int NSEG, int& IX, int& IY) {
  if (!GLQON() || !GLSTAT.T42) return;
  gl_send(esc("SQ") + tk_int(NSEG) + "1X");
  GLBWRT();
  std::string line;
  if (unit_read_record(13, line) != 0) return;
  int p = LENSTR(line);
  int next = 0;
  if (p > 5) TKDXY(line, p - 5, IX, IY, next);
}

void GINEOF(int /*LUNIT*/, int& ISTAT) { ISTAT = 0; }

void SLEEPS(float SECS) {
  int s = std::max(nint(SECS), 1);
  std::this_thread::sleep_for(std::chrono::seconds(s));
}

}  // namespace dorva
