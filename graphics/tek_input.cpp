// The Tektronix terminals' cursor input: the crosshair and the reports read
// from the input unit (the 4014 and 4100 alike, the 4200 with its own end
// marks), and the 4200's cursor rates.
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/device_ops.hpp"
#include "graphics/gl_internal.hpp"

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

// The crosshair, then a report line: a key character and the address; a
// typed key brings one more line of text.
void report_4014(int& IX, int& IY, std::string& STRING) {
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

// Cursor input enabled for the GIN device; the report ends with the key, the
// address and ".", anything else is a typed text.
void report_4200(int& IX, int& IY, std::string& STRING) {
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

// Every report clears the dialog area.
void tek4014::read_input(int& IX, int& IY, std::string& STRING, int /*ICALLR*/) {
  report_4014(IX, IY, STRING);
  GLCLRD();
}

void tek4200::read_input(int& IX, int& IY, std::string& STRING, int /*ICALLR*/) {
  report_4200(IX, IY, STRING);
  GLCLRD();
}

// Cursor rate steps for the mouse (GIN devices 48..71).
void tek4200::cursor_rate(int factor) {
  int d = GLCPOS.IGIN;
  if (d / 8 < 6 || d / 8 > 8) return;
  std::string cmd = esc("IU:") + tk_int(d / 8) + "0";
  for (int k = 1; k <= 8; ++k) cmd += tk_int(16 * factor * k);
  gl_send(cmd);
}

}  // namespace dorva
