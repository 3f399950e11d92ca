// Widget renderers: bevelled boxes, push, radio and check buttons, scroll
// bars, text fields, frames, swatches and list rows, shaded by state. They
// draw mostly filled quadrilaterals through the drawing layer, so the same
// look reaches a page; the steps that call the GL draw on the screen only.
#include <algorithm>
#include <string>

#include "graphics/graphics.hpp"
#include "panels/panels.hpp"

namespace dorva {

namespace {

// Fixed colours of the renderers.
constexpr int BLACK = 0;
constexpr int WHITE = 1;
constexpr int GREEN = 3;
constexpr int DARK = 14;

// States 2 and 3 share the dark label; between them only the relief differs, since BEVBOX draws 2
// sunken and 3 raised.
int label_colour(int state) { return (state == 2 || state == 3) ? DARK : BLACK; }

void label(std::string_view text, int n, int x, int y, int size, int col) {
  PSTCOL(col);
  PSTEXT(text, n, x, y, size);
}

int letter_w(int size) { return TXTWID("W", 1, size); }

// The four 5-unit faces of a box, top and left in `tl`, bottom and right in `br`.
void faces(int x1, int y1, int x2, int y2, int tl, int br) {
  // Here y1 is the top and y2 the bottom, so y1 - 5 and x1 + 5 move inward. Neighbouring faces
  // meet on the slant between an outer corner and the corner 5 units in: for a box from (0, 100)
  // to (200, 0) the top face runs (0, 100), (200, 100), (195, 95), (5, 95).
  PSPOLY(x1, y1, x2, y1, x2 - 5, y1 - 5, x1 + 5, y1 - 5, tl);
  PSPOLY(x1, y1, x1, y2, x1 + 5, y2 + 5, x1 + 5, y1 - 5, tl);
  PSPOLY(x2, y1, x2, y2, x2 - 5, y2 + 5, x2 - 5, y1 - 5, br);
  PSPOLY(x1, y2, x2, y2, x2 - 5, y2 + 5, x1 + 5, y2 + 5, br);
}

void fill_box(int x1, int y1, int x2, int y2, int col) {
  PSPOLY(x1, y1, x2, y1, x2, y2, x1, y2, col);
}

// Indicator colour and state of a radio or check button; false: none.
bool indicator(int state, int col, int& icol, int& istate) {
  // Only state 0 shows the caller's colour. States 1 and 2 come out sunken and 0 and 3 raised, so
  // the callees see just 0 or 1. For another state the outputs stay untouched and the caller must
  // not draw with them.
  switch (state) {
    case 0: icol = col; istate = 0; return true;
    case 1: icol = GREEN; istate = 1; return true;
    case 2: icol = DARK; istate = 1; return true;
    case 3: icol = DARK; istate = 0; return true;
    default: return false;
  }
}

}  // namespace

void BEVBOX(int x1, int y1, int x2, int y2, int col, int state) {
  fill_box(x1, y1, x2, y2, col);
  // Dark top and left faces make the box look pressed in, light ones raised. The faces go over the
  // fill, which covers the whole box, so the fill has to come first.
  if (state == 1 || state == 2)
    faces(x1, y1, x2, y2, DARK, WHITE);
  else
    faces(x1, y1, x2, y2, WHITE, DARK);
}

void BEVBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state) {
  BEVBOX(x1, y1, x2, y2, col, state);
  if (n != 0) {
    const int h = TXTHGT(size), w = TXTWID(text, n, size);
    // Centred both ways: with x1 = 100, x2 = 300 and a text 80 wide, it starts at 200 - 40 = 160.
    label(text, n, (x2 + x1) / 2 - w / 2, (y2 + y1) / 2 - h / 2, size, label_colour(state));
  }
}

static void toggle_button(bool radio, int x1, int y1, int x2, int y2, int col,
                          std::string_view text, int n, int size, int state) {
  // The indicator is a square as wide as the button is high, set at the left end. With x1 = 100,
  // y1 = 80 and y2 = 40 it spans x 100 to 140, and a W of 20 puts the label at 150.
  const int d = y1 - y2;
  int icol = 0, istate = 0;
  if (indicator(state, col, icol, istate)) {
    if (radio)
      DRWBVL(x1, y1, x1 + d, y2, icol, istate);
    else
      BEVBOX(x1, y1, x1 + d, y2, icol, istate);
  }
  (void)x2;
  // The label does not depend on the indicator: a state that has none still gets its text, at the
  // same place.
  if (n != 0) {
    const int h = TXTHGT(size);
    label(text, n, x1 + d + letter_w(size) / 2, (y2 + y1) / 2 - h / 2, size, label_colour(state));
  }
}

void RADBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state) {
  toggle_button(true, x1, y1, x2, y2, col, text, n, size, state);
}

void CHKBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state) {
  toggle_button(false, x1, y1, x2, y2, col, text, n, size, state);
}

void DRWBVL(int x1, int y1, int x2, int y2, int col, int state) {
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  // The diamond's corners are the midpoints of the box sides. This inner part stops 5 units short
  // of them, and the four bands below fill the rim.
  PSPOLY(mx, y1 - 5, x2 - 5, my, mx, y2 + 5, x1 + 5, my, col);
  const int up = state == 1 ? DARK : WHITE;
  const int lo = state == 1 ? WHITE : DARK;
  PSPOLY(x1, my, mx, y1, mx, y1 - 5, x1 + 5, my, up);
  PSPOLY(mx, y1, mx, y1 - 5, x2 - 5, my, x2, my, up);
  PSPOLY(x1, my, x1 + 5, my, mx, y2 + 5, mx, y2, lo);
  PSPOLY(mx, y2, mx, y2 + 5, x2 - 5, my, x2, my, lo);
}

void LABBOX(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state) {
  fill_box(x1, y1, x2, y2, col);
  // These two states get a flat box with a dark outline; the others get a sunken one whatever the
  // state, as BEVBOX is passed a fixed 1.
  if (state == 2 || state == 3) {
    PSLWID(0);
    PSDASH(0);
    PSQUAD(x1, y1, x2, y1, x2, y2, x1, y2, DARK);
  } else {
    BEVBOX(x1, y1, x2, y2, col, 1);
  }
  if (n != 0) {
    const int h = TXTHGT(size);
    // A text longer than the field shows the part that fits inside it.
    int shown = std::min<int>(n, static_cast<int>(text.size()));
    // One W is held back from the width, half for each margin: a field 200 wide with a W of 20
    // leaves 180 for text starting 10 in.
    FITTXT(text, shown, size, (x2 - x1) - letter_w(size));
    if (shown > 0)
      label(text, shown, x1 + letter_w(size) / 2, (y2 + y1) / 2 - h / 2, size,
            label_colour(state));
  }
}

void LSTBOX(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state) {
  fill_box(x1, y1, x2, y2, col);
  if (state == 2 || state == 3) {
    PSLWID(0);
    PSDASH(0);
    PSQUAD(x1, y1, x2, y1, x2, y2, x1, y2, DARK);
  } else {
    BEVBOX(x1, y1, x2, y2, col, 1);
  }
  // Capping n at the text's real length keeps p - 1 inside the text in the loop, so substr cannot
  // throw. The box is already drawn when an empty text returns.
  n = std::min<int>(n, static_cast<int>(text.size()));
  if (n <= 0) return;
  const int h = TXTHGT(size);
  const int ww = letter_w(size);
  const int x = x1 + ww / 2;
  int y = y1 - 10 - h;
  const int a = (x2 - x1) - ww / 2 - 10;
  const int step = h + 5;
  // Whole lines that fit under the 10-unit top margin: a height of 110 with h = 15 gives (110 -
  // 10) / 20 = 5. A result of 0 still shows one line, because the loop tests the limit after
  // drawing.
  const int nlmax = step > 0 ? ((y1 - y2) - 10) / step : 1;
  // p is the 1-based start of the current line and k the characters offered to it, at first all
  // that remain. With n = 25 and a first line of 10, p becomes 11 and k becomes 15; when that line
  // takes all 15, p + k - 1 reaches 25 and the loop ends.
  int p = 1, k = n, lines = 0;
  PSTCOL(label_colour(state));
  for (;;) {
    std::string_view rest = text.substr(static_cast<std::size_t>(p - 1));
    FITTXT(rest, k, size, a);
    if (k < 1) k = 1;  // at least one character per line, so the loop ends
    PSTEXT(rest, k, x, y, size);
    ++lines;
    if (lines >= nlmax || p + k - 1 >= n) break;
    p += k;
    k = n - p + 1;
    y -= step;
  }
}

void SCBREN(int x1, int y1, int x2, int y2, int orient, int t1, int t2, int col) {
  BEVBOX(x1, y1, x2, y2, col, 1);
  if (orient == 0) {
    // The arrows sit in squares as long as the bar is wide, one at each end. The thumb's t1 and t2
    // are distances down from the top edge, and a negative t1 means no thumb.
    const int d = x2 - x1;
    if (t1 >= 0) BEVBOX(x1 + 15, y1 - t1, x2 - 15, y1 - t2, col, 0);
    DRWCMP(x1 + 15, y1 - 15, x2 - 15, y1 - d + 15, col, 0, "NORTH");
    DRWCMP(x1 + 15, y2 + d - 15, x2 - 15, y2 + 15, col, 0, "SOUTH");
  } else {
    // In a horizontal bar t1 and t2 count from the left edge instead.
    const int d = y1 - y2;
    if (t1 >= 0) BEVBOX(x1 + t1, y1 - 15, x1 + t2, y2 + 15, col, 0);
    DRWCMP(x1 + 15, y1 - 15, x1 + d - 15, y2 + 15, col, 0, "WEST");
    DRWCMP(x2 - d + 15, y1 - 15, x2 - 15, y2 + 15, col, 0, "EAST");
  }
}

void DRWCMP(int x1, int y1, int x2, int y2, int col, int state, std::string_view dir) {
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  // Light falls from the upper left, as on the boxes: edges facing up or left take `first`, those
  // facing down or right `second`. State 1 swaps the two and the arrow looks pressed.
  const int first = state == 1 ? DARK : WHITE;
  const int second = state == 1 ? WHITE : DARK;
  // Only the leading letters are compared, so a name padded with blanks still matches. Any other
  // direction draws nothing.
  if (dir.substr(0, 5) == "NORTH") {
    DRWARW(x1, y2, mx, y1, x2, y2, col);
    PSPOLY(mx, y1, x2, y2, x2 - 10, y2 + 5, mx, y1 - 10, second);
    PSPOLY(mx, y1, x1, y2, x1 + 10, y2 + 5, mx, y1 - 10, first);
    PSPOLY(x1, y2, x2, y2, x2 - 10, y2 + 5, x1 + 10, y2 + 5, second);
  } else if (dir.substr(0, 5) == "SOUTH") {
    DRWARW(x1, y1, mx, y2, x2, y1, col);
    PSPOLY(mx, y2, x2, y1, x2 - 10, y1 - 5, mx, y2 + 10, second);
    PSPOLY(mx, y2, x1, y1, x1 + 10, y1 - 5, mx, y2 + 10, first);
    PSPOLY(x1, y1, x2, y1, x2 - 10, y1 - 5, x1 + 10, y1 - 5, first);
  } else if (dir.substr(0, 4) == "EAST") {
    DRWARW(x1, y1, x2, my, x1, y2, col);
    PSPOLY(x1, y1, x2, my, x2 - 10, my, x1 + 10, y1 - 10, first);
    PSPOLY(x2, my, x1, y2, x1 + 10, y2 + 10, x2 - 10, my, second);
    PSPOLY(x1, y1, x1, y2, x1 + 10, y2 + 10, x1 + 10, y1 - 10, first);
  } else if (dir.substr(0, 4) == "WEST") {
    DRWARW(x2, y1, x1, my, x2, y2, col);
    PSPOLY(x2, y1, x1, my, x1 + 10, my, x2 - 10, y1 - 10, first);
    PSPOLY(x1, my, x2, y2, x2 - 10, y2 + 10, x1 + 10, my, second);
    PSPOLY(x2, y1, x2, y2, x2 - 10, y2 + 10, x2 - 10, y1 - 10, second);
  }
}

void PNLBOX(int x1, int y1, int x2, int y2, int col, int style, int bevel) {
  // Style 1 shades with filled faces and style 0 with lines; other styles draw nothing. Bevel 2
  // means a frame here, so it never reaches BEVBOX or DRWBEV as a state.
  if (style == 1) {
    if (bevel == 2)
      FRMBEV(x1, y1, x2, y2, col, 1);
    else
      BEVBOX(x1, y1, x2, y2, col, bevel);
  } else if (style == 0) {
    if (bevel == 2)
      FRMBEV(x1, y1, x2, y2, col, 0);
    else
      DRWBEV(x1, y1, x2, y2, col, bevel);
  }
}

void FRMBEV(int x1, int y1, int x2, int y2, int col, int mode) {
  fill_box(x1, y1, x2, y2, col);
  if (mode == 1) {
    // Two rings, each 5 units wide, with opposite shading: the inner one here is lit as raised,
    // the outer one below as sunken.
    PSPOLY(x1 + 5, y1 - 5, x2 - 5, y1 - 5, x2 - 10, y1 - 10, x1 + 10, y1 - 10, WHITE);
    PSPOLY(x1 + 5, y1 - 5, x1 + 5, y2 + 5, x1 + 10, y2 + 10, x1 + 10, y1 - 10, WHITE);
    PSPOLY(x2 - 5, y1 - 5, x2 - 5, y2 + 5, x2 - 10, y2 + 10, x2 - 10, y1 - 10, DARK);
    PSPOLY(x1 + 5, y2 + 5, x2 - 5, y2 + 5, x2 - 10, y2 + 10, x1 + 10, y2 + 10, DARK);
    PSPOLY(x1, y1, x2, y1, x2 - 5, y1 - 5, x1 + 5, y1 - 5, DARK);
    PSPOLY(x1, y1, x1, y2, x1 + 5, y2 + 5, x1 + 5, y1 - 5, DARK);
    PSPOLY(x2, y1, x2, y2, x2 - 5, y2 + 5, x2 - 5, y1 - 5, WHITE);
    PSPOLY(x1, y2, x2, y2, x2 - 5, y2 + 5, x1 + 5, y2 + 5, WHITE);
    return;
  }
  PSLWID(0);
  PSDASH(0);
  PSLCOL(BLACK);
  // The line version makes the same double edge: black on the outer top and left and the inner
  // bottom and right, then white on the opposite sides.
  PSMOVE(x2, y1); PSDRAW(x1, y1); PSDRAW(x1, y2);
  PSMOVE(x1 + 5, y2 + 5); PSDRAW(x2 - 5, y2 + 5); PSDRAW(x2 - 5, y1 - 5);
  // The black lines are stroked before the colour changes, so that a page
  // shows both colours as the screen does.
  PSSTRK();
  PSLCOL(WHITE);
  PSMOVE(x1, y2); PSDRAW(x2, y2); PSDRAW(x2, y1);
  PSMOVE(x2 - 5, y1 - 5); PSDRAW(x1 + 5, y1 - 5); PSDRAW(x1 + 5, y2 + 5);
  PSSTRK();
}

void DRWBEV(int x1, int y1, int x2, int y2, int col, int state) {
  PSLWID(1);
  PSDASH(0);
  // The face is filled by the GL in the fill colour: on the screen only.
  GLPNFL(-col);
  GLRCTF(x1, y1, x2, y2);
  // Only state 1 looks pressed here, whereas BEVBOX also sinks state 2.
  PSLCOL(state == 1 ? BLACK : WHITE);
  PSMOVE(x2, y1); PSDRAW(x1, y1); PSDRAW(x1, y2);
  PSSTRK();  // each edge colour stroked on its own on a page
  PSLCOL(state == 1 ? WHITE : BLACK);
  PSMOVE(x1, y2); PSDRAW(x2, y2); PSDRAW(x2, y1);
  PSSTRK();
}

void TXTSWA(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state) {
  PSLWID(1);
  const bool on = state == 1 || state == 2;
  // When on, the fill and its COMPCL counterpart trade places, and the outline and text use
  // whichever the face does not.
  const int face = on ? COMPCL(col) : col;
  const int other = on ? col : COMPCL(col);
  fill_box(x1, y1, x2, y2, face);
  // This dash setting is not put back afterwards, which is why the other renderers set their own
  // before drawing lines.
  PSDASH(1);
  PSQUAD(x1, y1, x2, y1, x2, y2, x1, y2, other);
  if (n > 0) {
    const int h = TXTHGT(size), w = TXTWID(text, n, size);
    // Right-aligned, ending half a W inside the edge: x2 = 300, a width of 80 and a W of 20 start
    // the text at 210.
    label(text, n, x2 - (w + letter_w(size) / 2), (y2 + y1) / 2 - h / 2, size, other);
  }
}

void FLDBOX(int x1, int y1, int x2, int y2, int col, int bg, std::string_view text, int n,
            int size, int state) {
  PSLWID(1);
  PSDASH(0);
  int tcol;
  // State 1 inverts the field: the text colour becomes the fill, the background colour outlines
  // it, and the text takes COMPCL of the fill to stay distinct. Other states have no outline.
  if (state == 1) {
    fill_box(x1, y1, x2, y2, col);
    PSQUAD(x1, y1, x2, y1, x2, y2, x1, y2, bg);
    tcol = COMPCL(col);
  } else {
    fill_box(x1, y1, x2, y2, bg);
    tcol = col;
  }
  if (n > 0) {
    const int h = TXTHGT(size);
    label(text, n, x1 + letter_w(size) / 2, (y2 + y1) / 2 - h / 2, size, tcol);
  }
}

}  // namespace dorva
