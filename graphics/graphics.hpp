// The GL graphics library: device-independent drawing, text, colour,
// segment and cursor-input routines in device units (x 0..4095 across,
// y 0..3130 up, origin bottom left) and colour indices 0..15. Every routine
// goes to the one device chosen at start: the X window or a Tektronix 4014,
// 4100-series or 4200-series terminal.
//
// Conventions of this header:
// - Inputs by value; outputs by reference.
// - Routines that take -999 as a query (GLCOLR, GLTCOL, GLDCOL, GLMKS) take
//   an int&; an rvalue overload lets callers pass a literal (GLCOLR(5)).
// - A text output (GLGXYS, GETSTR) keeps the declared length it has on entry
//   (blank-padded); an empty string on entry stands for 80 characters.
// - Every drawing routine returns at once while graphics output is off
//   (GLSWON(0), and before the first GLINIT).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graphics/device_codes.hpp"
#include "graphics/tektronix.hpp"

namespace dorva {

// ---------------------------------------------------------------------------
// GLSTAT: the library's state record (all fields 32-bit, in this order).
struct GlStat {
  int T42 = 0;       // Tektronix 4200-series terminal (TRMWRD 0x2000)
  int T41 = 0;       // Tektronix 4100-series terminal (TRMWRD 0x1000)
  int T40 = 0;       // Tektronix 4014 terminal (TRMWRD 0x800)
  int HPGL = 0;      // HP-GL plotter: never set
  int ANSICL = 0;    // ANSI clear before terminal set-up: always 0
  int FSFLAG = 0;    // unnamed flag, read only by GLISFS: always 0
  int B14 = 0;       // reserved device kind (TRMWRD bit 14): never set
  int X = 0;         // X window (TRMWRD 0x8000): the toolkit tests this
  int B20 = 0;       // reserved device kind (TRMWRD bit 20): never set
  int GINEOL = 0;    // choice of the 4200 report end-of-line string: always 0
  int B16 = 0;       // reserved device kind (TRMWRD bit 16): never set
  int LOUT = 6;      // output unit of the terminal command stream
  int LIN = 5;       // input unit of terminal text and cursor reports
  int LINPUT = 5;    // second argument of GLINIT, recorded only
  int LDEBUG = 0;    // debug listing unit: 0, off
  int LMSG = 6;      // unit of the library's messages
  int LJOUR = 21;    // journal unit
  int IDA = 0;       // 4100/4200 dialog area: 1 enabled, 0 disabled
  int MARKER = 0;    // current marker type
  int ALPHA = 0;     // alpha flag: always 0
  int TEKMOD = -1;   // -1 unknown, 0 Tektronix mode, 2 text (VT) mode
  float DPOS40 = 0;  // y of the next line of the emulated 4014 dialog area
  int NDLINE = 0;    // number of dialog-area lines
  float CHEIGH = 0;  // character height, device units
  float CWIDTH = 0;  // character width
  float CSPACE = 0;  // character spacing
  int LINCOL = 0;    // current line colour index
  int TXTCOL = 0;    // current text colour index
  int DLGCOL = 0;    // current dialog-area colour index
  int PANIDA = 0;    // IDA saved while a 4100/4200 filled panel is open
  int GLON = 0;      // 1 while graphics output is switched on
};
inline GlStat GLSTAT;

// GLCPOS: the pen record.
struct GlCpos {
  int IGIN = 0;      // 4200 GIN device code: 0 joydisk, 8/16 tablets, 64 mouse
  int NSTROK = 1;    // 4014 line width in strokes
  int IX = 0;        // current point
  int IY = 0;
  std::string ADDR = std::string(5, ' ');  // 4100/4200: the current point's address
};
inline GlCpos GLCPOS;

// GL140: the character table, 128 one-byte characters by code.
struct Gl140 {
  std::array<char, 128> CH{};
};
inline Gl140 GL140;

// GL260: the colour table, 16 entries of red, green, blue (0..255 meant).
struct Gl260 {
  std::array<std::array<int, 3>, 16> RGB{};
};
inline Gl260 GL260;

// GLCNAM: the predefined colour names, 55 slots, NNAMES in use.
constexpr int MAXCNM = 55;
struct GlCnam {
  std::array<std::string, MAXCNM> NAME{};          // 15 characters, blank-padded
  std::array<std::array<int, 3>, MAXCNM> RGB{};
  int NNAMES = 0;
};
inline GlCnam GLCNAM;

// CNFSET: configuration settings 16..40 (index = setting number).
struct CnfSet {
  std::array<float, 41> VALUE{};
  std::array<float, 41> VMIN{};
  std::array<float, 41> VMAX{};
};
inline CnfSet CNFSET;

// ---------------------------------------------------------------------------
// Core and device selection.
int GLINIT(int LOUT, int LINPUT, int IGIN);
// Chooses the device that every routine then drives from the device flags
// of GLSTAT, tested in the order 4014, 4100, 4200, X window (a flag of a
// reserved kind alone: a device without branches; none: no device). GLINIT
// calls it once it has decoded the terminal word; tests that set the flags
// by hand call it too.
void gl_choose_device();
void GLSWON(int ON);
int GLQON();
void GLDATA();
void GL002();
int GLQINI();
int GLQCOL();
int GLQGIN();
int GLQPAN();
int GLQSEG();
int GLISFS();
int GLMXCL();
bool ISPOST();
void GLTEK();
void GLVT();
void GLALM();
void GLLOWR();
void XAPPNM();

// Pen, lines, colour and shapes.
void GLMV2I(int IXX, int IYY);
void GLDR2I(int IXX, int IYY);
void GLMV3I(int IXX, int IYY, int IDEPTH);
void GLDR3I(int IXX, int IYY, int IDEPTH);
void GLCOLR(int& INDEX);
inline void GLCOLR(int&& INDEX) { GLCOLR(INDEX); }
void GLCOLM(int ISURF, int ICOL, int RVAL, int GVAL, int BVAL);
void RGBHLS(float R, float G, float B, float& H, float& L, float& S);
void GLLS(int ISTYLE);
void GLLWID(int NWIDTH);
void GLMKS(int& NMK);
inline void GLMKS(int&& NMK) { GLMKS(NMK); }
void GLDRMK(int IXX, int IYY);
void GLCCI(int IX, int IY, int IRAD);
void GLCC(float X, float Y, float RAD);
void GLPOLY(float XC, float YC, float R, int NSTEPS);
void GLCRCF(int IX, int IY, int IRAD);
void GLRCTF(int IX1, int IY1, int IX2, int IY2);
void GLRCTI(int IX1, int IY1, int IX2, int IY2);
void GLPNBG(int IX, int IY, int IBOUND);
void GLPNEN();
void GLPNFL(int NFILL);
void GLCLR();
void GLCLRR(int IBORD, int IX1, int IY1, int IX2, int IY2);
void GLBELL();
void GLBWRT();

// Text and dialog area. Texts are drawn without their trailing blanks.
void GLCHAR(float XX, float YY, std::string_view STRING, int IGTEXT);
void GLTEXT(std::string_view STRING);
// Characters IFIRST..ILAST (from 1) of STRING, colour ICOL[k-1] for
// character k; NCOL is the number of colour values given.
void CLTEXT(float XX, float YY, std::string_view STRING, int IFIRST, int ILAST, int NCOL,
            std::span<const int> ICOL);
void GLCHSZ(float CHEIGH, float CWIDTH, float CSPACE);
void GLTCOL(int& INDEX);
inline void GLTCOL(int&& INDEX) { GLTCOL(INDEX); }
void GLDCOL(int& INDEX);
inline void GLDCOL(int&& INDEX) { GLDCOL(INDEX); }
int GLSTWD(std::string_view STRING);
int GLSTFT(std::string_view STRING, int MAXCNT, int IWIDTH);
void GLGTPR(int IPREC);
void GLDA(int SWITCH);
void GLDALN(int LINES);
void GLCLRD();
void GLWNDA(int IWIND);

// Graphics input.
// ICALLR: 1 position or text, 2 text, 3 digits and '-', 4 digits, '-' and '.'.
void GLGXYS(int& IX, int& IY, std::string& STRING, int ICALLR);
// One line of text from unit LUNIT (on X: typed into the dialog area);
// ITRANS non-zero upper-cases characters 1..NCHAR.
void GETSTR(int LUNIT, std::string& STRING, int NCHAR, int ITRANS);
void TKDXY(std::string_view REPSTR, int ISTART, int& JX, int& JY, int& JNEXT);
void GLXPTR(float& X, float& Y);
void GLNCRS(int NUMCRS);
void GLGRAT(int IFACT);
void GLQSGP(int NSEG, int& IX, int& IY);
void GINEOF(int LUNIT, int& ISTAT);
void SLEEPS(float SECS);

// The X window's own input and metrics, which the panel toolkit reads while
// the X flag of GLSTAT is set.
// Copies pending drawing, waits for the window's next event and gives its
// device code (XD_NOTHING: none) and value.
int gl_window_event(std::int16_t& value);
// The window's scale follows its present size.
void gl_window_rescale();
// Width in device units of TEXT in the window's font for font size SIZE,
// and the height of that font.
int gl_window_text_width(std::string_view text, int size);
int gl_window_font_height(int size);

// Configuration file and colour table.
void RDCONF(int LUNIT);
void CNFDEF();

// Hands the frame the GL routines it calls (bell, typed line, device
// query, closing the window); the program calls it once at start.
void gl_fill_frame_links();

// Puts every record of the library back to its state at program start
// (tests only; the program never calls it).
void gl_reset_state();

}  // namespace dorva
