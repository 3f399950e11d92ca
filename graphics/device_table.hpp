// The devices the GL library drives, as one table: a column per device, a
// line per property or operation. The library chooses its device once, when
// GLINIT has decoded the terminal word into the device flags of GLSTAT, and
// from then on every GL routine takes its device's entry of its own line.
//
// An operation does only what is particular to its device; the GL routine
// around it keeps the rest (the on/off switch, the -999 queries, the state it
// remembers). An empty entry means that the routine has no branch for the
// device: the routine then ends with its unknown-terminal message, which
// stops the run when some device flag is set and does nothing when none is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorva {

// The columns of the table, in the order the device flags are tested.
enum GlDeviceKind : int {
  DEV_NONE,      // no device flag set
  DEV_RESERVED,  // only a flag of a reserved kind: no routine has a branch for it
  DEV_T4014,     // Tektronix 4014
  DEV_T4100,     // Tektronix 4100 series
  DEV_T4200,     // Tektronix 4200 series
  DEV_XWINDOW,   // the X window
  NDEVICE
};

template <class T>
using PerDevice = std::array<T, NDEVICE>;

struct GlDevices {
  // What the device is.
  PerDevice<int> any;             // a device is set (GLQINI)
  PerDevice<int> colour;          // shows colour (GLQCOL)
  PerDevice<int> max_colour;      // highest colour index (GLMXCL)
  PerDevice<int> gin;             // gives cursor input (GLQGIN)
  PerDevice<int> panels;          // fills panels (GLQPAN)
  PerDevice<int> segments;        // keeps segments (GLQSEG, GLQSGP)
  PerDevice<int> tektronix;       // speaks the terminal encodings (TKEINT; GLISFS is the opposite)
  PerDevice<int> address_length;  // characters of a screen address (TKEXY)
  PerDevice<int> modes;           // switches between Tektronix and text mode (GLTEK, GLVT)
  PerDevice<int> window;          // takes typed text in a window of its own (GETSTR)

  // What it does: one operation per GL routine.
  PerDevice<void (*)(int igin)> start;                             // GLINIT
  PerDevice<void (*)(int x, int y)> move;                          // GLMV2I
  PerDevice<void (*)(int x, int y, int depth)> move3;              // GLMV3I
  PerDevice<void (*)(int x, int y)> draw;                          // GLDR2I
  PerDevice<void (*)(int x, int y, int depth)> draw3;              // GLDR3I
  PerDevice<void (*)(int index)> colour_select;                    // GLCOLR
  PerDevice<void (*)(int surface, int index, int r, int g, int b)> colour_define;  // GLCOLM
  PerDevice<void (*)(int style)> line_style;                       // GLLS
  PerDevice<void (*)(int width)> line_width;                       // GLLWID
  PerDevice<void (*)(int type)> marker;                            // GLMKS
  PerDevice<void (*)(int x, int y)> draw_marker;                   // GLDRMK
  PerDevice<void (*)(int x, int y, int r)> circle;                 // GLCCI
  PerDevice<void (*)(float x, float y, float r)> circle_real;      // GLCC
  PerDevice<void (*)(int x, int y, int r)> fill_circle;            // GLCRCF
  PerDevice<void (*)(int x1, int y1, int x2, int y2)> fill_rect;   // GLRCTF
  PerDevice<void (*)(int x1, int y1, int x2, int y2)> rect;        // GLRCTI
  PerDevice<void (*)(int x, int y, int bound)> panel_begin;        // GLPNBG
  PerDevice<void (*)()> panel_end;                                 // GLPNEN
  PerDevice<void (*)(int fill)> panel_fill;                        // GLPNFL
  PerDevice<void (*)()> clear;                                     // GLCLR
  PerDevice<void (*)(int border, int x1, int y1, int x2, int y2)> clear_rect;  // GLCLRR
  PerDevice<void (*)()> bell;                                      // GLBELL
  PerDevice<void (*)()> flush;                                     // GLBWRT
  PerDevice<void (*)()> alpha;                                     // GLALM
  PerDevice<void (*)()> lower;                                     // GLLOWR
  PerDevice<void (*)(int shape)> cursor;                           // GLNCRS
  PerDevice<void (*)(float x, float y, std::string_view text, int igtext)> text_at;  // GLCHAR
  PerDevice<void (*)(std::string_view text)> text;                 // GLTEXT
  // False when the device keeps the size it had (the change is too small).
  PerDevice<bool (*)(float height, float width, float spacing)> char_size;  // GLCHSZ
  PerDevice<void (*)(int index)> text_colour;                      // GLTCOL
  PerDevice<void (*)(int index)> dialog_colour;                    // GLDCOL
  PerDevice<int (*)(std::string_view text)> string_width;          // GLSTWD
  PerDevice<void (*)(int precision)> text_precision;               // GLGTPR
  PerDevice<void (*)(bool on)> dialog_area;                        // GLDA
  // False when the device refuses the count.
  PerDevice<bool (*)(int lines)> dialog_lines;                     // GLDALN
  PerDevice<void (*)()> clear_dialog;                              // GLCLRD
  PerDevice<void (*)(int& x, int& y, std::string& text, int icallr)> read_input;  // GLGXYS
  PerDevice<void (*)(int factor)> cursor_rate;                     // GLGRAT
  PerDevice<void (*)(std::string_view report, int start, int& x, int& y, int& next)>
      decode_address;                                              // TKDXY
  PerDevice<void (*)(int x, int y, std::string& address)> encode_address;  // TKEXY
  PerDevice<void (*)(int segment)> segment_delete;                 // GLSGDL
  PerDevice<void (*)(int x, int y)> segment_pivot;                 // GLSGPV
  PerDevice<void (*)(int segment, int on)> segment_visible;        // GLSGVS
  PerDevice<void (*)(int segment, int x, int y)> segment_position; // GLSGPS
};

extern const GlDevices GL_DEVICES;

}  // namespace dorva
