// Drawing the 3D pane, colouring the model and its colour key, the display
// toggles and the viewer's start-up values.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

constexpr int NKEYCL = 15;     // colour indices of the key
constexpr int KEYLEN = 40;     // characters of one key text
constexpr int MAXKEY = 124;    // name numbers the key marks
constexpr int NOBJKD = 10;     // display-object kinds
constexpr int ORDBND = 9999999;  // value bound of ORDCOL

// The colour key: one text per colour index, its used length, the longest,
// and the marks of the name numbers already listed (0 included: a name
// without a number is listed once too).
struct ColourKey {
  std::array<std::string, NKEYCL> LEGTXT;
  std::array<int, NKEYCL> LEGLEN{};
  int LEGMAX = 0;
  std::array<bool, MAXKEY + 1> marks{};
  ColourKey() { LEGTXT.fill(std::string(KEYLEN, ' ')); }
  void reset() { *this = ColourKey{}; }
};
inline ColourKey MVLEG;

// Display-object defaults: the objects' kind switches and colours.
struct ObjectDefaults {
  std::array<int, NOBJKD> KINDSW{};
  std::array<int, NOBJKD> KINDCL{};
  void reset() { *this = ObjectDefaults{}; }
};
inline ObjectDefaults OBJDEF;

// The key's text size in the main area (height, width, spacing) and the
// smallest height it shrinks to in a smaller 3D window; the full size holds
// from the main area's plane scale (1977 device units / 200) on.
constexpr float KEYCHH = 45, KEYCHW = 30, KEYCHS = 9;
constexpr float KEYMINCHH = 30;
constexpr float KEYFULLSCALE = 9.885f;

// One line of the colour key in device units: its colour, the text drawn
// (whole, or cut by whole characters when the window is too narrow), the
// text's start and baseline, and the short sample line before it.
struct KeyLine {
  int colour = 0;
  std::string text;
  float x = 0, y = 0;
  float line_x1 = 0, line_x2 = 0, line_y = 0;
};
// The key as MVLEGD draws it: its text size, its lines (entries that do not
// fit under each other in the window are left out whole) and the frame from
// (frame_x, top) down to frame_bottom and across to the window's right.
struct KeyLayout {
  int size = 0;
  std::vector<KeyLine> lines;
  int left_out = 0;
  float frame_x = 0, frame_top = 0, frame_bottom = 0, frame_right = 0;
};
// The key's layout in the 3D window for the current key texts.
KeyLayout key_layout();

void RDR3D();
void MVDRAW();
void MVNONE();
void MVRCEL();
void MVRATM();
void MVRBND();
void MVOBJS();
void MVROBJ(int N);
void MVLEGD();
void MVDRNB();
void SETCOL();
void LEGELM(int id, int col, std::string_view name, int len);
void ORDCOL(int max, int n, std::span<const int> values, std::span<int> order, int increm);
void MVSTYL(int s);
void MVSALL();
void MVSNON();
void MVTGCL();
void MVTGAT();
void MVTGLG();
void MVSETF(int x);

void MVDFLT();
void MVRSET();

}  // namespace dorva
