// Text-entry fields: drawing, cursor placement and editing by key.
#include "panels/fields.hpp"

#include <algorithm>
#include <string>

#include "frame/format.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/events.hpp"
#include "panels/panels.hpp"
#include "panels/primitive_kinds.hpp"

namespace dorva {

namespace {

// Keeps the text fields of a panel on screen and in step with the keys. A field is a panel row
// whose text slot and used length live in the Panel, and no layout is kept between calls:
// wrap_field_text works out the line breaks again whenever a text is drawn, measured or hit by a
// click. EDTFLD depends on its order, erasing while the Panel still holds the old text, then
// storing the new one and redrawing. Cursor positions count the characters left of the cursor,
// from 0, whereas FieldLine starts count from 1.
int width_of_w(int size) { return TXTWID("W", 1, size); }

bool is_field(int type) { return kind_of(type).widget == Widget::Field; }

// The row's text slot, or an empty view when the row has none.
std::string_view slot_text(const Panel& p, int row) { return p.text(p(row, COL_INDEX)); }

// The used text length of a field, within its slot.
int field_length(const Panel& p, int row) {
  int len = static_cast<int>(slot_text(p, row).size());
  // A row without a text slot gives 0, and a stored count beyond the slot is cut to it, so callers
  // can take substrings up to this length.
  return std::clamp(p(row, COL_COUNT), 0, len);
}

bool is_number_char(int c) { return ISNUMC(static_cast<char>(c)) == 1; }

}  // namespace

std::vector<FieldLine> wrap_field_text(std::string_view text, int n, int size, int width) {
  std::vector<FieldLine> lines;
  n = std::clamp(n, 0, static_cast<int>(text.size()));
  int s = 1;
  while (s <= n) {
    int c = n - s + 1;
    // c goes in as the remaining length and comes back as the number that fits. With n = 10 and
    // room for 4 characters, the lines are {1,4}, {5,4} and {9,2}.
    FITTXT(text.substr(static_cast<std::size_t>(s - 1)), c, size, width);
    if (c < 1) c = 1;  // a field narrower than one character still advances
    lines.push_back({s, c});
    s += c;
  }
  return lines;
}

int LINHGT(int size) { return TXTHGT(size) + 5; }

int FLDWID(const Panel& p, int row) {
  if (!p.valid_row(row)) return 0;
  int t = p(row, COL_TYPE);
  // Keeps 10 units and half a W free: a box from 100 to 400 with a W of 20 gives 300 - 10 - 10 =
  // 280.
  if (is_field(t)) return (p(row, COL_X2) - p(row, COL_X1)) - width_of_w(p(row, COL_SIZE)) / 2 - 10;
  // X2 of a text row is not a right edge, so a fixed width is used instead.
  if (t == PRM_TEXT) return 4095;
  return 0;
}

int FLDNLN(const Panel& p, int row) {
  if (!p.valid_row(row)) return 0;
  if (p(row, COL_TYPE) != PRM_MLFIELD) return 1;
  int lh = LINHGT(p(row, COL_SIZE));
  // Y1 is the top edge. Just whole lines count: a height of 200 with lh = 60 gives 190 / 60 = 3,
  // and a box too low for a line gives 0.
  return (p(row, COL_Y1) - p(row, COL_Y2) - 10) / lh;
}

int FLDLIN(const Panel& p, int row, int y) {
  if (!p.valid_row(row) || p(row, COL_TYPE) != PRM_MLFIELD) return 1;
  int lh = LINHGT(p(row, COL_SIZE));
  int x0 = 0, y0 = 0, h = 0, w = 0;
  TXTPOS(p, row, x0, y0, h, w);
  return (lh + y0 - y) / lh + 1;
}

int FLDHGT(const Panel& p, int row) {
  if (!p.valid_row(row) || p(row, COL_TYPE) != PRM_MLFIELD) return 0;
  int n = field_length(p, row);
  int nl = static_cast<int>(wrap_field_text(slot_text(p, row), n, p(row, COL_SIZE),
                                            FLDWID(p, row)).size());
  // An empty text still gets the height of one line.
  return LINHGT(p(row, COL_SIZE)) * std::max(nl, 1) + 30;
}

void TXTCUR(int x1, int y1, int x2, int y2, int colour) {
  PSLWID(1);
  PSDASH(0);
  PSLCOL(colour);
  int mx = (x1 + x2) / 2;
  PSMOVE(x1, y1);
  PSDRAW(x2, y1);
  PSMOVE(x1, y2);
  PSDRAW(x2, y2);
  PSMOVE(mx, y1);
  PSDRAW(mx, y2);
  PSSTRK();
}

void DRWFLD(const Panel& p, int row) {
  if (!p.valid_row(row) || !is_field(p(row, COL_TYPE))) return;
  int n = field_length(p, row);
  if (n == 0) return;
  std::string_view t = slot_text(p, row);
  int size = p(row, COL_SIZE);
  int allowed = p(row, COL_TYPE) == PRM_FIELD ? 1 : FLDNLN(p, row);
  int x0 = 0, y0 = 0, h = 0, w = 0;
  TXTPOS(p, row, x0, y0, h, w);
  int lh = LINHGT(size);
  auto lines = wrap_field_text(t, n, size, FLDWID(p, row));
  // Lines beyond the field's height are left out; a one-line field shows just its first wrapped
  // line.
  for (int k = 0; k < static_cast<int>(lines.size()) && k < allowed; ++k) {
    PSTEXT(t.substr(static_cast<std::size_t>(lines[k].start - 1)), lines[k].count, x0,
           y0 - k * lh, size);
  }
}

void DRWCUR(const Panel& p, int row, int pos, int colour) {
  if (!p.valid_row(row)) return;
  std::string_view t = slot_text(p, row);
  int n = field_length(p, row);
  pos = std::clamp(pos, 0, n);
  int size = p(row, COL_SIZE);
  auto lines = wrap_field_text(t, pos, size, FLDWID(p, row));
  int f = lines.empty() ? 1 : static_cast<int>(lines.size());
  int s = lines.empty() ? 1 : lines.back().start;
  // A cursor below the last visible line is not drawn.
  if (f > FLDNLN(p, row)) return;
  int x0 = 0, y0 = 0, h = 0, w = 0;
  TXTPOS(p, row, x0, y0, h, w);
  int baseline = y0 - (f - 1) * LINHGT(size);
  int caret = x0;
  if (pos != s - 1) caret = x0 + TXTWID(t.substr(static_cast<std::size_t>(s - 1)), pos - s + 1, size);
  int ww = width_of_w(size);
  // Centres the shape on the caret: a W of 20 gives a box from caret - 5 to caret + 5.
  TXTCUR(caret - ww / 4, baseline + h, caret - ww / 4 + ww / 2, baseline, colour);
}

void SETCUR(int focus, Panel& p, int x, int y, int x0, int& cursor) {
  if (focus == 0 || !p.valid_row(focus) || !p.valid_text(p(focus, COL_INDEX))) return;
  std::string_view t = slot_text(p, focus);
  int n = field_length(p, focus);
  int type = p(focus, COL_TYPE);
  int size = p(focus, COL_SIZE);
  if (n == 0) {
    cursor = 0;
    DRWCUR(p, focus, cursor, FLD_CURSOR_COLOUR);
    return;
  }
  int line = 1;
  if (type == PRM_MLFIELD) {
    int nl = FLDNLN(p, focus);
    if (nl > 1) line = std::clamp(FLDLIN(p, focus, y), 1, nl);
  } else if (type != PRM_FIELD && type != PRM_TEXT) {
    fmt_write_unit(6, "('Primitive no. ',I2,' does not support a cursor')", {type});
    cursor = 0;
    return;
  }
  auto lines = wrap_field_text(t, n, size, FLDWID(p, focus));
  // n is above 0 here, so there is at least one line. A click below the last used line falls back
  // to that line.
  const FieldLine& ln = lines[static_cast<std::size_t>(std::min<int>(line, lines.size()) - 1)];
  std::string_view lt = t.substr(static_cast<std::size_t>(ln.start - 1));
  auto boundary = [&](int k) { return x0 + TXTWID(lt, k, size); };

  int pos = 0;
  if (x >= boundary(ln.count)) {
    pos = ln.count;
  } else if (x <= x0) {
    pos = 0;
  } else {
    int lo = 0, hi = ln.count;
    // Keeps boundary(lo) < x <= boundary(hi), so x ends inside character hi. For 8 characters 10
    // wide, x0 = 100 and x = 137 end with lo = 3 and hi = 4.
    while (hi > lo + 1) {
      int mid = (lo + hi) / 2;
      if (x <= boundary(mid)) hi = mid;
      else lo = mid;
    }
    int own = TXTWID(lt.substr(static_cast<std::size_t>(hi - 1)), 1, size);
    // Past the middle of the character the cursor goes after it: 137 > 140 - 5 gives 4, while x =
    // 133 gives 3.
    pos = (x > boundary(hi) - own / 2) ? hi : lo;
  }
  cursor = ln.start - 1 + pos;
  DRWCUR(p, focus, cursor, FLD_CURSOR_COLOUR);
}

bool FLDFUL(const Panel& p, int row) {
  if (!p.valid_row(row)) return false;
  int type = p(row, COL_TYPE);
  if (!is_field(type)) return false;
  std::string_view t = slot_text(p, row);
  int slot = static_cast<int>(t.size());
  int n = field_length(p, row);
  int size = p(row, COL_SIZE);
  int ww = width_of_w(size);
  int usable = FLDWID(p, row);
  if (n >= slot) return true;
  // Room for a W is required whatever character comes next: with 280 usable and a W of 20, the
  // field is full from a text width of 260.
  if (type == PRM_FIELD) return TXTWID(t, n, size) + ww >= usable;
  auto lines = wrap_field_text(t, n, size, usable);
  int nl = FLDNLN(p, row);
  if (static_cast<int>(lines.size()) > nl) return true;
  if (!lines.empty() && static_cast<int>(lines.size()) == nl) {
    const FieldLine& last = lines.back();
    if (TXTWID(t.substr(static_cast<std::size_t>(last.start - 1)), last.count, size) + ww >= usable)
      return true;
  }
  return false;
}

void EDTFLD(int focus, Panel& p, int value, int aux, int& cursor, int maxlen, int numonly) {
  if (focus == 0 || !p.valid_row(focus) || !p.valid_text(p(focus, COL_INDEX))) return;
  if (value != KEY_CHAR && value != KEY_CURSOR) return;
  if (value == KEY_CURSOR && aux != KEY_DELETE2 && aux != KEY_LEFT && aux != KEY_RIGHT) return;

  int idx = p(focus, COL_INDEX);
  // Edits go into a copy, because the erasing below still needs the old text in the panel.
  std::string t(p.text(idx));
  int slot = static_cast<int>(t.size());
  int n = field_length(p, focus);
  p(focus, COL_COUNT) = n;
  cursor = std::clamp(cursor, 0, n);

  bool backspace = (value == KEY_CHAR && aux == CHR_BACKSPACE) ||
                   (value == KEY_CURSOR && aux == KEY_DELETE2);
  bool insert = value == KEY_CHAR && aux != CHR_BACKSPACE && aux != CHR_RETURN;
  if (insert) {
    // Only printable characters enter a field: a control character, NUL or
    // key symbol rings the bell and changes nothing.
    if (aux < 32 || aux > 126) {
      GLBELL();
      return;
    }
    // A wrong character in a numbers-only field is refused before anything is erased. A full field
    // skips this test and rings the bell further down.
    if (!(FLDFUL(p, focus) || n >= std::min(maxlen, slot)) && numonly == 1 &&
        !is_number_char(aux)) {
      GLBELL();
      return;
    }
  }

  // Erase the old text and cursor in the field's colour.
  int fill = p(focus, COL_COLOUR);
  DRWCUR(p, focus, cursor, fill);
  PSTCOL(fill);
  DRWFLD(p, focus);

  if (value == KEY_CHAR && aux == CHR_RETURN) {
    // With the state off, the redraw at the end leaves out the cursor.
    p(focus, COL_STATE) = ST_OFF;
  } else if (backspace) {
    if (cursor == 0) {
      GLBELL();
    } else {
      t.erase(static_cast<std::size_t>(cursor - 1), 1);
      // The blank keeps the slot's length: "ABC  " with the cursor at 2 becomes "AC   ".
      t.push_back(' ');
      --n;
      --cursor;
    }
  } else if (value == KEY_CURSOR && aux == KEY_LEFT) {
    if (cursor == 0) GLBELL();
    else --cursor;
  } else if (value == KEY_CURSOR && aux == KEY_RIGHT) {
    if (cursor >= n) GLBELL();
    else ++cursor;
  } else if (insert) {
    if (FLDFUL(p, focus) || n >= std::min(maxlen, slot)) {
      GLBELL();
    } else {
      t.insert(static_cast<std::size_t>(cursor), 1, static_cast<char>(aux));
      // n was below slot, so the character cut off here lies beyond the used text.
      t.resize(static_cast<std::size_t>(slot));
      ++n;
      ++cursor;
    }
  }
  // Text and count must both be stored before DRWFLD, which reads them from the panel.
  p.set_text(idx, t);
  p(focus, COL_COUNT) = n;

  PSTCOL(FLD_TEXT_COLOUR);
  DRWFLD(p, focus);
  if (p(focus, COL_STATE) == ST_ON) DRWCUR(p, focus, cursor, FLD_CURSOR_COLOUR);
}

}  // namespace dorva
