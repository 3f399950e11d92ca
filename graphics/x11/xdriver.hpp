// The X window driver: one display connection, one top-level window and one
// off-screen pixmap per process. Everything is drawn into the pixmap in device
// units (x 0..devW across, y 0..devH upwards from the bottom left) and the
// changed rectangle is copied to the window on a flush and before every wait
// for an event. Input comes back as a device code and a 16-bit value.
//
// This header is all the rest of the program sees of the window: it does not
// include Xlib.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device_codes.hpp"

namespace dorva {

// ---- Device codes of xdevent / xdlastev (device_codes.hpp), pseudo-devices of getval
constexpr int XD_POINTER_X = 266;    // getval: pointer x of the last button event (device units)
constexpr int XD_POINTER_Y = 267;    // getval: pointer y of the last button event (device units)

constexpr int XD_COLOUR_BASE = 240;  // GL colour i is driver colour 240 + i
constexpr int XD_NCOLOURS = 16;
constexpr int XD_MAXDEPTH = 3130;    // depth range of the 3D lines: 0..3130

// ---- Display, window and events ---------------------------------------------

// Opens the display, makes the window and pixmap, shows the start-up screen and
// returns when it is dismissed. Nothing when already open. With no display the
// process ends with status -1 after the connection advice on standard error.
void xdopen(int devw, int devh, std::string_view title_prefix,
            std::string_view resource_name, std::string_view icon_name, int save_screen);
void xdclose();                       // releases everything; nothing when not open
int xdevent();                        // copy pending drawing, wait, translate: the device code
int xdlastev(std::int16_t& value);    // last event's value; result its code
void xdqreset();                      // last event := (0, 0); flush the connection
void xdrescale();                     // xs, ys from the current window size
int getval(int device);               // 103 last value, 266/267 pointer; else message and 0
void xdorigin(int& x, int& y);        // 0, 0
void xdsize(int& width, int& height); // devW, devH
void xdcursor(int number);            // 0 default, 1 text, 2 crosshair, 3 busy
void xdlower();
void xdraise();
void xdbell();                        // ends any button repeat, bell at 20 percent
void xdnop();

// Small state queries.
bool xd_is_open();
std::string xd_resource_name();       // "noname" until opened
int xd_colour_base();                 // 240
float xd_x_scale();                   // xs: device units per pixel across
float xd_y_scale();                   // ys: device units per pixel upwards
bool xd_right_held();                 // button 3 held (repeat running)
bool xd_middle_held();
int xd_font_size();                   // current font slot (pixel size; 0 the "fixed" fallback)
void xd_window_size(int& width, int& height); // W, H in pixels
int xd_repeat_interval();             // button repeat interval in microseconds
int xd_screen_depth();                // bits per pixel of the chosen visual
unsigned long xd_window_id();         // the window's X id (0 when closed)
// The off-screen picture as 0xRRGGBB per pixel, row 0 at the top (buffered 3D
// lines drawn first). False when the driver is closed.
bool xd_read_pixels(std::vector<std::uint32_t>& rgb, int& width, int& height);

// ---- Drawing, colours, fonts (device units unless said otherwise) -----------
void xdflush();                       // xdcopy, then flush the connection
void xd_sync();                       // xdcopy, then wait until the server has drawn it all
void xdcopy();                        // draw buffered 3D lines, copy the dirty rectangle
void xdclear();                       // background fill, whole window marked for copying
void xdfillbg();                      // the fill of xdclear
void xddirty(int px1, int py1, int px2, int py2); // grow the dirty rectangle (pixels)
void xdmove(int x, int y);
void xdmove3(int x, int y, int z);    // z clamped to 0..3130
void xdmovef(float x, float y);
void MOVEXYZ2(float x, float y, float z);
void xddraw(int x, int y);
void xddrawf(float x, float y);
void drawxyz(float x, float y, float z);
void xddraw3(int x, int y, int z);    // buffers a depth-cued segment
void xdrect(int x1, int y1, int x2, int y2);
void xdrectf(int x1, int y1, int x2, int y2);
// Clears a rectangle: fills it in pixel FILL and, with BORDER, outlines it in
// pixel OUTLINE, leaving OUTLINE (else FILL) the drawing pixel. The same
// clear again fills only what was drawn on since.
void xdclearrect(int x1, int y1, int x2, int y2, unsigned long fill, bool border, unsigned long outline);
unsigned long xd_foreground();        // the pixel lines and fills are drawn in now
void xdcircle(int cx, int cy, int r);
void xdcirclef(int cx, int cy, int r);
void xdcircler(float cx, float cy, float r);
// Arcs from a centre and radius (device units): angles in tenths of a degree
// (integer forms) or in degrees (real forms); a negative extent adds a full turn.
void xd_arc(int cx, int cy, int r, int start_tenths, int end_tenths);
void xd_arcf(int cx, int cy, int r, int start_tenths, int end_tenths);
void xd_arc_real(float cx, float cy, float r, float start_deg, float end_deg);
// Filled polygon of `count` points given as x0, y0, x1, y1, ... (at most
// xdpolymax() points are drawn).
void polf2s(int count, const std::int16_t* xy);
// The most points one filled polygon may have: what the X server takes in
// one request, at most XD_POLYDEF (XD_POLYDEF while no display is open).
int xdpolymax();
constexpr int XD_POLYDEF = 65535;
// Polyline of `count` points (at most 50 are drawn).
void pol2s(int count, const std::int16_t* xy);
void xdcolor(int colour);             // colour number 240..255 (others wrap)
int xdgetcolor();                     // 240 + current entry
void xdshade(int colour, int shade);
void mapcol(int colour, int red, int green, int blue); // 0..255 each
void setlin(int style);               // 0 solid, 1..8 dashes
void xdlinewidth(int width);          // width in device units
int xdgetlinewidth();                 // width in pixels
void xdtextpos(float x, float y);
void xdtext(std::string_view text, int length);   // draws and advances the text position
void xdcharsize(float height);
int xdtextwidth(std::string_view text, int length);
int xdtextwidthat(std::string_view text, int length, float height);
int xdfontheight(float height);
int xdtextheight();                   // current font ascent + descent, device units
void xdfontsize(int pixels);
int xdfontpix();                      // current font height in pixels
int xdloadfont(int pixels);           // 1 loaded, 0 failed
int xdfont(int pixels);               // the slot chosen for a wanted pixel size
void xdfontres();
void xdsetschema();
void xdunloadfonts();
void xd_use_courier();                // font-schema switches
void xd_use_helvetica();
void xdlines3();                      // sort and draw the buffered 3D segments
void xdpoint(int px, int py, int shade);
void xdaapoint(int px, int py, float distance, int shade);
void xdptflush();
void xdhalfdisc(int cx, int cy, int r, int start_deg, int extent_deg, int copy);

// Shade of a depth (0..3130) and antialias weight of table index 0..99.
int xd_depth_shade(int z);
int xd_aa_weight(int index);

// ---- Dialog text area and start-up screen -----------------------------------
constexpr int XD_DLG_LINES = 100;     // lines in the ring
constexpr int XD_DLG_WIDTH = 83;      // characters per line
constexpr int XD_DLG_PROMPT = 19;     // longest prompt

struct DialogArea {
  std::array<std::array<char, XD_DLG_WIDTH>, XD_DLG_LINES> text{};
  std::array<int, XD_DLG_LINES> length{};
  std::string prompt;                 // copied to the start of every new line
  char cursor = ' ';
  int current = 0;                    // ring number of the current line
  int top = 0;                        // ring number of the first visible line
  int column = 0;                     // cursor column (0-based)
  int prompt_length = 0;
  int count = 5;                      // visible lines
  int max_count = XD_DLG_LINES;
  int colour = 3;                     // dialog-icolor: colour number 240 + colour
  float char_height = 59.0f;          // dialog-charHeight, device units
  bool set_up = false;
  // Text of ring line i as drawn (its counted length).
  std::string line(int i) const {
    return std::string(text[i].data(), static_cast<std::size_t>(length[i]));
  }
};
inline DialogArea xd_dialog;

void xddialog();
void xddreset();
void xddchar(std::int16_t character);
void xddbackspace();
void xddnewline();
void xddback();
void xddforward();
void xddredraw(int flag);
void xddlines(int lines);
void xddline(std::string_view text, int length);
void xdbanner();
void xdballs();
int xdballstep();
void xdballmove(int ball, int x, int y);
void xdball(int shape, int colour_a, int colour_b, int x, int y, int r, int copy, int counter);
int xdrandom(int a, int b);
int xdmsec();                         // processor time in milliseconds
void xd_busy_screen(int seconds);     // " Now searching database..." for a while

}  // namespace dorva
