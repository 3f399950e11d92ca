// Text-entry fields: the one-line field (type 15), the multi-line field
// (type 23) and a text row carrying a cursor (type 7). Texts wrap by
// characters and are measured with the real font; redrawing paints the old
// text and cursor over in the field's own colour before drawing the new.
#pragma once

#include <vector>

#include "panels/panel.hpp"

namespace dorva {

// Colours of the fields: text 0, cursor 14.
constexpr int FLD_TEXT_COLOUR = 0;
constexpr int FLD_CURSOR_COLOUR = 14;

// Applies one key to the focused field.
void EDTFLD(int focus, Panel& p, int value, int aux, int& cursor, int maxlen, int numonly);
// Puts the focused row's cursor at the character boundary nearest (X, Y)
// (X0 the text anchor) and draws it.
void SETCUR(int focus, Panel& p, int x, int y, int x0, int& cursor);
// Draws the cursor of ROW at a position in a colour (the field colour erases).
void DRWCUR(const Panel& p, int row, int pos, int colour);
// Draws the text of a field, wrapped over its lines, in the current text colour.
void DRWFLD(const Panel& p, int row);
// True when no further character can be added.
bool FLDFUL(const Panel& p, int row);

// Geometry.
int LINHGT(int size);
int FLDWID(const Panel& p, int row);
int FLDNLN(const Panel& p, int row);
int FLDLIN(const Panel& p, int row, int y);
int FLDHGT(const Panel& p, int row);
// The cursor shape in the box from (X1, Y1) to (X2, Y2).
void TXTCUR(int x1, int y1, int x2, int y2, int colour);

// One wrapped line: its first character (from 1) and its character count.
struct FieldLine {
  int start = 1;
  int count = 0;
};
// Greedy wrapping by characters of the first N characters of TEXT into lines
// of at most WIDTH at font size SIZE; every line takes at least one character.
std::vector<FieldLine> wrap_field_text(std::string_view text, int n, int size, int width);

}  // namespace dorva
