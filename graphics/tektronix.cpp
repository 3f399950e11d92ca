// Tektronix encodings, the 4200 segment routines and the device output
// buffer GLBUF.
#include "graphics/tektronix.hpp"

#include <algorithm>
#include <cstdlib>

#include "frame/units.hpp"
#include "graphics/device_ops.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {

void TKEINT(int I, std::string& STR, int& N) {
  if (!on_device(GL_DEVICES.tektronix)) gl_unknown("-E- TKEINT - Unknown terminal type:");
  // 16 bits is the most the three characters carry; a larger magnitude
  // would index past the character table, so it is held at 65535.
  int m = std::min(std::abs(I), 65535);
  char low = GL140.CH[static_cast<std::size_t>(m % 16 + (I >= 0 ? 48 : 32))];
  char mid = GL140.CH[static_cast<std::size_t>((m / 16) % 64 + 64)];
  char high = GL140.CH[static_cast<std::size_t>(m / 1024 + 64)];
  if (m >= 1024) {
    STR = {high, mid, low};
  } else if ((m / 16) % 64 != 0) {
    STR = {mid, low};
  } else {
    STR = {low};
  }
  N = static_cast<int>(STR.size());
}

void TKEXY(int IXX, int IYY, std::string& STR, int /*LENGTH*/) {
  if (auto op = device_op(GL_DEVICES.encode_address, "-E- TKEXY - Unknown terminal type:")) {
    op(std::clamp(IXX, 0, 4095), std::clamp(IYY, 0, 4095), STR);
  }
}

namespace {
char ch(int code) { return GL140.CH[static_cast<std::size_t>(code)]; }
}  // namespace

// 10 bits of each coordinate in 4 characters: high y, low y, high x, low x.
void tek4014::encode_address(int x, int y, std::string& STR) {
  int x4 = x / 4, y4 = y / 4;
  STR = {ch(32 + y4 / 32), ch(96 + y4 % 32), ch(32 + x4 / 32), ch(64 + x4 % 32)};
}

// 12 bits in 5 characters: high y, the extra byte of the low bits, low y,
// high x, low x.
void tek4100::encode_address(int x, int y, std::string& STR) {
  STR = {ch(32 + y / 128), ch(96 + 4 * (y % 4) + (x % 4)), ch(96 + (y / 4) % 32), ch(32 + x / 128),
         ch(64 + (x / 4) % 32)};
}

void TKECHR(char& CH, int ICODE) {
  if (ICODE >= 32 && ICODE <= 127) {
    CH = GL140.CH[static_cast<std::size_t>(ICODE)];
    return;
  }
  gl_line(GLSTAT.LMSG, "-E- TKECHR - unknown value:  " + std::to_string(ICODE));
  CH = ' ';
}

int TKDCHR(char CH) {
  for (int code = 32; code <= 127; ++code) {
    if (GL140.CH[static_cast<std::size_t>(code)] == CH) return code;
  }
  gl_line(GLSTAT.LMSG, std::string("-E- TKDCHR - unknown character: -") + CH + "-");
  return 0;
}

std::string tk_int(int value) {
  std::string s;
  int n = 0;
  TKEINT(value, s, n);
  return s;
}

std::string tk_addr(int x, int y) {
  std::string s;
  TKEXY(x, y, s, on_device(GL_DEVICES.address_length));
  return s;
}

// ---------------------------------------------------------------------------
// Device output buffer.

void BUFCPY(GlBuf& BUF, std::string_view BYTES) {
  // The caller guarantees the room; never copy past the buffer.
  auto room = static_cast<std::size_t>(GLBUF_SIZE - BUF.COUNT);
  auto n = std::min(BYTES.size(), room);
  std::copy_n(BYTES.begin(), n, BUF.BYTES.begin() + BUF.COUNT);
  BUF.COUNT += static_cast<int>(n);
}

void BUFOUT(GlBuf& BUF, int LPIECE, int LUNIT) {
  int c = BUF.COUNT;
  if (c <= 0) {
    BUF.COUNT = 0;
    return;
  }
  std::string_view bytes(BUF.BYTES.data(), static_cast<std::size_t>(c));
  int p = LPIECE > 0 ? LPIECE : GLBUF_PIECE;
  int k = c > p ? (c - 1) / p : 0;
  for (int i = 0; i < k; ++i) {
    GLWREC(LUNIT, bytes.substr(static_cast<std::size_t>(i * p), static_cast<std::size_t>(p)));
  }
  unit_write_record(LUNIT, bytes.substr(static_cast<std::size_t>(k * p)));
  BUF.COUNT = 0;
}

void BUFADD(GlBuf& BUF, int LPIECE, int LUNIT, std::string_view BYTES) {
  auto n = static_cast<int>(BYTES.size());
  if (BUF.COUNT > 0 && BUF.COUNT + n > BUF.RECL) BUFOUT(BUF, LPIECE, LUNIT);
  // An addition larger than the room left is split: each full buffer goes
  // out in pieces without a line end, so the command stays one byte stream.
  while (static_cast<int>(BYTES.size()) > GLBUF_SIZE - BUF.COUNT) {
    auto take = static_cast<std::size_t>(GLBUF_SIZE - BUF.COUNT);
    BUFCPY(BUF, BYTES.substr(0, take));
    BYTES.remove_prefix(take);
    int p = LPIECE > 0 ? LPIECE : GLBUF_PIECE;
    std::string_view held(BUF.BYTES.data(), static_cast<std::size_t>(BUF.COUNT));
    for (std::size_t i = 0; i < held.size(); i += static_cast<std::size_t>(p)) {
      GLWREC(LUNIT, held.substr(i, static_cast<std::size_t>(p)));
    }
    BUF.COUNT = 0;
  }
  BUFCPY(BUF, BYTES);
  if (BUF.COUNT > BUF.RECL) BUFOUT(BUF, LPIECE, LUNIT);
}

void BUFLEN(GlBuf& BUF, int LPIECE, int LUNIT, int NEWLEN) {
  if (BUF.COUNT > 0 && BUF.COUNT >= NEWLEN) BUFOUT(BUF, LPIECE, LUNIT);
  BUF.RECL = NEWLEN;
}

void GLBLEN(int NEWLEN) { BUFLEN(GLBUF, GLBUF_PIECE, GLSTAT.LOUT, NEWLEN); }

void GLWREC(int LUNIT, std::string_view TEXT) { unit_write_partial(LUNIT, TEXT); }

void gl_send(std::string_view BYTES) { BUFADD(GLBUF, GLBUF_PIECE, GLSTAT.LOUT, BYTES); }

// ---------------------------------------------------------------------------
// 4200 segments.

void GLSGDL(int NSEG) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.segment_delete, "-E- GLSGDL - Unknown terminal type:")) op(NSEG);
}

void GLSGPV(int IXX, int IYY) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.segment_pivot, "-E- GLSGPV - Unknown terminal type:")) op(IXX, IYY);
}

void GLSGVS(int NSEG, int SWITCH) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.segment_visible, "-E- GLSGVS - Unknown terminal type:")) op(NSEG, SWITCH);
}

void GLSGPS(int NSEG, int IX, int IY) {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.segment_position, "-E- GLSGPS - Unknown terminal type:")) {
    op(NSEG, IX, IY);
  }
}

void tek4200::segment_delete(int NSEG) {
  if (NSEG == 0 || NSEG < -1) {
    gl_line(6, "-E- GLSGDL - Cannot reset IOPEN, SEG= " + std::to_string(NSEG));
  }
  gl_send(esc("SK") + tk_int(NSEG));
}

void tek4200::segment_pivot(int IXX, int IYY) { gl_send(esc("SP") + tk_addr(IXX, IYY)); }

void tek4200::segment_visible(int NSEG, int SWITCH) {
  gl_send(esc("SV") + tk_int(NSEG) + (SWITCH != 0 ? "1" : "0"));
}

void tek4200::segment_position(int NSEG, int IX, int IY) {
  gl_send(esc("SX") + tk_int(NSEG) + tk_addr(IX, IY));
}

// ---------------------------------------------------------------------------
// Cursor report addresses.

void TKDXY(std::string_view REPSTR, int ISTART, int& JX, int& JY, int& JNEXT) {
  if (auto op = device_op(GL_DEVICES.decode_address, "-E- TKDXY - Unknown terminal type:")) {
    op(REPSTR, ISTART, JX, JY, JNEXT);
  }
}

namespace {
// Code minus 32 of report character K (from 0) after ISTART.
int report_char(std::string_view report, int start, int k) {
  auto pos = static_cast<std::size_t>(start - 1 + k);
  char c = pos < report.size() ? report[pos] : ' ';
  return TKDCHR(c) - 32;
}
}  // namespace

// The 4014 and 4100: high x, low x, high y, low y, 5 bits each.
void tek4014::decode_address(std::string_view report, int start, int& JX, int& JY, int& JNEXT) {
  auto a = [&](int k) { return report_char(report, start, k); };
  JX = ((a(0) % 32) * 32 + a(1) % 32) * 4;
  JY = ((a(2) % 32) * 32 + a(3) % 32) * 4;
  JNEXT = start + 4;
}

// Inverse of the 5-character address: the low-order bytes carry their tag
// bits, so they are taken modulo 32.
void tek4200::decode_address(std::string_view report, int start, int& JX, int& JY, int& JNEXT) {
  auto a = [&](int k) { return report_char(report, start, k); };
  int a1 = a(0), a2 = a(1), a3 = a(2), a4 = a(3), a5 = a(4);
  JX = 128 * a4 + 4 * (a5 % 32) + a2 % 4;
  JY = 128 * a1 + 4 * (a3 % 32) + (a2 / 4) % 4;
  JNEXT = start + 5;
}

}  // namespace dorva
