// Tektronix terminal encodings (integers, screen addresses, characters),
// the 4200 segment routines and the device output buffer through which
// every terminal command passes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dorva {

constexpr int GLBUF_SIZE = 200;   // bytes held by the device output buffer
constexpr int GLBUF_PIECE = 80;   // longest line written to the terminal

// GLBUF: the device output buffer.
struct GlBuf {
  std::array<char, GLBUF_SIZE> BYTES{};
  int COUNT = 0;   // bytes held, 0..GLBUF_SIZE
  int RECL = 0;    // flush threshold; 0: every command is written at once
};
inline GlBuf GLBUF;

// Integer encoding: STR gets 1..3 characters, N their count.
void TKEINT(int I, std::string& STR, int& N);
// Address encoding of (IXX, IYY), each clamped to 0..4095: 4 characters on
// the 4014, 5 on the 4100/4200. LENGTH is the length wanted by the caller.
void TKEXY(int IXX, int IYY, std::string& STR, int LENGTH);
// Character of a code 32..127 (a blank and a message otherwise).
void TKECHR(char& CH, int ICODE);
// Code 32..127 of a character (0 and a message otherwise).
int TKDCHR(char CH);

// Buffer routines. BUFADD appends BYTES, writing the buffer out by the
// record length in force; BUFOUT writes it as lines of at most LPIECE bytes.
void BUFADD(GlBuf& BUF, int LPIECE, int LUNIT, std::string_view BYTES);
void BUFCPY(GlBuf& BUF, std::string_view BYTES);
void BUFOUT(GlBuf& BUF, int LPIECE, int LUNIT);
void BUFLEN(GlBuf& BUF, int LPIECE, int LUNIT, int NEWLEN);
void GLBLEN(int NEWLEN);
// Writes TEXT on the unit without a line end.
void GLWREC(int LUNIT, std::string_view TEXT);

// Appends a terminal command to GLBUF on the output unit of GLSTAT.
void gl_send(std::string_view BYTES);

// 4200 segments.
void GLSGDL(int NSEG);
void GLSGPV(int IXX, int IYY);
void GLSGVS(int NSEG, int SWITCH);
void GLSGPS(int NSEG, int IX, int IY);

}  // namespace dorva
