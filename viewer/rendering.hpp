// Drawing the 3D pane, colouring the model and its colour key, the display
// toggles and the viewer's start-up values.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace dorva {

constexpr int NKEYCL = 15;     // colour indices of the key
constexpr int KEYLEN = 40;     // characters of one key text
constexpr int MAXKEY = 124;    // name numbers the key marks
constexpr int MAXSPE = 5;      // element colour pairs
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

// The special-element table: (element number, colour index) pairs.
struct ElementColours {
  std::array<std::array<int, 2>, MAXSPE> PAIRS{};
  int NSPEL = 0;
  void reset() { *this = ElementColours{}; }
};
inline ElementColours SPELEM;

// Display-object defaults: the objects' kind switches and colours.
struct ObjectDefaults {
  std::array<int, NOBJKD> KINDSW{};
  std::array<int, NOBJKD> KINDCL{};
  void reset() { *this = ObjectDefaults{}; }
};
inline ObjectDefaults OBJDEF;

// The element colour of an element number (6 when not in the table).
int element_colour(int element);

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
void MVSPEL();

}  // namespace dorva
