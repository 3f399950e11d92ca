// The TRANSFORMER dialog: a calculator over the expression field, with a
// keypad, function buttons, a memory, the list of the shown test's
// parameters and the windowed line editor of the expression.
#include <algorithm>
#include <array>
#include <new>
#include <string>

#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/fields.hpp"
#include "panels/geometry.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"
#include "sheet/transformer.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

// Only trailing blanks go and leading ones stay. An empty or all-blank string gives an empty one,
// which the callers use as their test for "nothing there".
std::string trimmed(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

// A push button of the calculator: its row, label, colour and box given by
// the lower-left and upper-right corners.
struct Key {
  int row;
  std::string_view label;
  int colour, x1, y1, x2, y2;
};

// Columns and rows of the keypad and the function blocks.
constexpr int KX1 = 2181, KX2 = 2294, KX3 = 2322, KX4 = 2436, KX5 = 2464, KX6 = 2577;
constexpr int OX1 = 2606, OX2 = 2719, OX3 = 2747, OX4 = 2861, OX5 = 2889, OX6 = 3002;
// Y grows upwards, so KR1 is the top row. Each key is 110 high and the rows are 137 apart, which
// leaves a gap of 27: KR2 + KH = 1508, and KR1 starts at 1535.
constexpr int KR1 = 1535, KR2 = 1398, KR3 = 1261, KR4 = 1124, KH = 110;
constexpr int FX1 = 2181, FX2 = 2436, FX3 = 2464, FX4 = 2719, FX5 = 2747, FX6 = 3002;
constexpr int LX1 = 1331, LX2 = 1586, LX3 = 1614, LX4 = 1869, LX5 = 1897, LX6 = 2152;
// The operators take spring green: their black labels read on it as on the
// other keys (violet left them hard to read).
constexpr int GREY = 15, OPER = 10, EDIT = 13, RIGHTF = 6, LEFTF = 8, MEMO = 2;

// The row doubles as the hit id, and for keys without a case of their own in TRNDLG the label is
// also the text put into the expression. Such a label must therefore be spelled as the formula
// compiler reads it. The order of the entries only decides the text numbers, not what a key does.
constexpr Key kKeys[] = {
    {12, "7", GREY, KX1, KR1, KX2, KR1 + KH},  {13, "8", GREY, KX3, KR1, KX4, KR1 + KH},
    {14, "9", GREY, KX5, KR1, KX6, KR1 + KH},  {15, "4", GREY, KX1, KR2, KX2, KR2 + KH},
    {16, "5", GREY, KX3, KR2, KX4, KR2 + KH},  {17, "6", GREY, KX5, KR2, KX6, KR2 + KH},
    {18, "1", GREY, KX1, KR3, KX2, KR3 + KH},  {19, "2", GREY, KX3, KR3, KX4, KR3 + KH},
    {20, "3", GREY, KX5, KR3, KX6, KR3 + KH},  {21, "0", GREY, KX1, KR4, KX2, KR4 + KH},
    {22, ".", GREY, KX3, KR4, KX4, KR4 + KH},  {23, "*", OPER, OX1, KR2, OX2, KR2 + KH},
    {24, "/", OPER, OX3, KR2, OX4, KR2 + KH},  {25, "^", OPER, OX5, KR2, OX6, KR2 + KH},
    {26, "+", OPER, OX1, KR3, OX2, KR3 + KH},
    {27, "SIN", RIGHTF, FX1, 1782, FX2, 1865},   {28, "COS", RIGHTF, FX3, 1782, FX4, 1865},
    {29, "TAN", RIGHTF, FX5, 1782, FX6, 1865},   {30, "ASIN", RIGHTF, FX1, 1892, FX2, 1974},
    {31, "ACOS", RIGHTF, FX3, 1892, FX4, 1974},  {32, "ATAN", RIGHTF, FX5, 1892, FX6, 1974},
    {33, "RSIN", RIGHTF, FX1, 2002, FX2, 2084},  {34, "RCOS", RIGHTF, FX3, 2002, FX4, 2084},
    {35, "ATAN2", RIGHTF, FX5, 2002, FX6, 2084},
    {36, "MIN", LEFTF, LX1, 1673, LX2, 1755},    {37, "MAX", LEFTF, LX3, 1673, LX4, 1755},
    {38, "MOD", LEFTF, LX5, 1673, LX6, 1755},    {39, "LOG", LEFTF, LX1, 1782, LX2, 1865},
    {40, "EXP", LEFTF, LX3, 1782, LX4, 1865},    {41, "LOG10", LEFTF, LX5, 1782, LX6, 1865},
    {42, "SIGN", LEFTF, LX1, 1892, LX2, 1974},   {43, "ABS", LEFTF, LX3, 1892, LX4, 1974},
    {44, "SQRT", LEFTF, LX5, 1892, LX6, 1974},   {45, "POSTOR", LEFTF, LX1, 2002, LX2, 2084},
    {46, "INT", LEFTF, LX3, 2002, LX4, 2084},    {47, "NINT", LEFTF, LX5, 2002, LX6, 2084},
    {48, "-", OPER, OX3, KR3, OX4, KR3 + KH},  {49, ",", OPER, OX5, KR3, OX6, KR3 + KH},
    {50, "PI", GREY, KX5, KR4, OX2, KR4 + KH}, {51, "(", OPER, OX3, KR4, OX4, KR4 + KH},
    {52, ")", OPER, OX5, KR4, OX6, KR4 + KH},
    {TR_CLEAR, "C", EDIT, OX1, KR1, OX2, KR1 + KH},
    {TR_ALLCLEAR, "AC", EDIT, OX3, KR1, OX6, KR1 + KH},
    {TR_MEMORY, "M", MEMO, 2181, 1673, 2436, 1755},
    {TR_RECALL, "MR", MEMO, 2747, 1673, 3002, 1755},
    {TR_MCLEAR, "MC", MEMO, 2464, 1673, 2719, 1755},
    {TR_SPACE, "SPACE", EDIT, 2181, 987, 2436, 1097},
    {TR_DELETE, "DEL", EDIT, 2464, 987, 2719, 1097},
    {TR_LEFT, "<", EDIT, 2747, 987, 2861, 1097},
    {TR_RIGHT, ">", EDIT, 2889, 987, 3002, 1097},
    {TR_OK, "OK", 11, 1473, 767, 1784, 877},
    {TR_CANCEL, "CANCEL", 11, 2577, 767, 2889, 877},
};
static_assert(std::size(kKeys) == 52);

// The frame: lower-left and upper-right corners of row 4.
constexpr int FRX1 = 1246, FRY1 = 658, FRX2 = 3087, FRY2 = 2495;

// The list and the field a panel rests on (rows 1 and 2).
void ground_rows(Panel& p, int fill) {
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, fill, 0, 0, 0, 0, 0, 0, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0});
}

TransformerState& st() { return transformer; }

// FIRST and LAST count from 1 and include both ends. An empty window (LAST below FIRST) fits by
// definition, so the shrinking loops of the editor come to a stop; otherwise FIRST must be at
// least 1, or the substring start would wrap.
bool fits(const std::string& e, int first, int last, int width, int size) {
  if (last < first) return true;
  return TXTWID(std::string_view(e).substr(std::size_t(first - 1)), last - first + 1, size) <= width;
}

// Items of the parameter list: the shown test's names in test order.
std::array<std::string, MAXPAR + 1>& list_items() {
  static std::array<std::string, MAXPAR + 1> items;
  return items;
}
std::array<int, MAXPAR> marks_of_list;

// Rebuilds the list from the store, so it also picks up a new scroll position. FILLST runs before
// SCRTHM because the thumb depends on the number of visible rows, which starts at 0 and is settled
// while filling.
void fill_list() {
  TransformerState& s = st();
  const int t = store.CURTST;
  const int n = store.TESTS[t][TSNPAR];
  auto& items = list_items();
  BLDPLS(items, 1, n, t);
  marks_of_list.fill(0);
  // Marks count from 0 and positions from 1: the column at position 3 marks element 2. A column
  // still to be created lies beyond N, so nothing is marked.
  if (s.position >= 1 && s.position <= n) marks_of_list[std::size_t(s.position - 1)] = 1;
  std::span<const std::string> view(items.data() + 1, std::size_t(std::max(n, 0)));
  FILLST(s.list, s.list_visible, view, n, s.list_first, TRNTSZ, 0, marks_of_list);
  int unchanged = 0;
  SCRTHM(s.panel, TR_SCROLL, s.list_visible, n, s.list_first, unchanged);
  if (!unchanged) RENONE(s.panel, TR_SCROLL);
  RENALL(s.list);
}

// Hands the window of the expression to the field panel. With FIRST 5 and LAST 12 it takes 8
// characters from index 4; the empty window 1..0 gives a count of 0. Call it after each change of
// the window and before draw_field, or the field shows the old text.
void set_field_text() {
  TransformerState& s = st();
  const int n = std::max(0, s.last_char - s.first_char + 1);
  s.field.set_text(1, std::string_view(s.expression).substr(std::size_t(s.first_char - 1),
                                                               std::size_t(n)));
  s.field(3, COL_COUNT) = n;
}

void draw_field() {
  TransformerState& s = st();
  RENALL(s.field);
  // The cursor goes on last, since drawing the field panel paints over it.
  DRWCUR(s.field, 3, s.cursor, FLD_CURSOR_COLOUR);
}

// The memory indicator: shown while the memory holds text, grey on the
// grey frame otherwise.
void show_mark() {
  TransformerState& s = st();
  s.panel(TR_MARK, COL_COLOUR) = trimmed(s.memory).empty() ? GREY : 0;
  RENONE(s.panel, TR_MARK);
}

// FIRST 1 with LAST 0 is the editor's form of an empty window. Nothing is drawn here: callers go
// on with set_field_text and draw_field, except open, which first has to build the field.
void clear_expression() {
  TransformerState& s = st();
  s.expression.assign(EXPLEN, ' ');
  s.length = 0;
  s.first_char = 1;
  s.last_char = 0;
  s.cursor = 0;
}

// One edit through the line editor, then the field drawn again.
void edit(int dev, int value, int aux, std::string_view text, int mode) {
  TransformerState& s = st();
  EDTLIN(s.expression, dev, value, aux, text, mode, s.first_char, s.last_char, s.length,
         s.cursor, TRNFLW, TRNTSZ);
  set_field_text();
  draw_field();
}

// Trailing blanks of labels and names are dropped so that they don't pile up in the expression,
// but a text of blanks alone still inserts one space. The key event passed along is a formality:
// the editor looks at it only in mode 0.
void insert(std::string_view text) {
  std::string t = trimmed(text);
  if (t.empty()) t = " ";
  edit(EV_KEY, KEY_CHAR, 0, t, int(t.size()));
}

void close(int& dev, int& value, int& aux, int& status, int answer) {
  status = answer;
  // Setting this flag makes the next call of TRNDLG open the dialog afresh. The memory is left
  // alone and so survives until the next opening.
  st().first = true;
  SCRPOP();
  EVTRST(dev, value, aux);
}

// Runs the expression through TRNAPL and closes only on success. On failure STATUS keeps the open
// value set by TRNDLG, so the user can correct the expression and try again.
void apply(int& x, int& y, int& dev, int& value, int& aux, int& status, UnitPool& pool) {
  TransformerState& s = st();
  // Only the first LENGTH characters are used; the rest of the string is padding.
  const std::string line = "NEWPARA=" + s.expression.substr(0, std::size_t(s.length));
  set_msglin(2, "Re-constructing the TABle file");
  BSYBOX();
  std::string message;
  int result = 0;
  TRNAPL(line, s.position, pool, message, result);
  if (result == 0) {
    const int t = store.CURTST;
    std::string name = s.new_name.substr(0, std::min<std::size_t>(s.new_name.size(), 8));
    name.resize(8, ' ');
    // The name is written after TRNAPL because that call blanks the name of a new column, and only
    // then does PARLST hold its slot. For a new column the position must be exactly one past the
    // old parameter count. Names are cut or padded to 8 characters: TRN05 gets three blanks.
    store.PARNAM[std::size_t(store.PARLST[t][s.position])] = name;
    close(dev, value, aux, status, DLG_CONFIRMED);
    return;
  }
  // The dialog stays with its expression, the ERROR box over it.
  RENALL(s.panel);
  fill_list();
  draw_field();
  set_msglin(2, message);
  int zero = 0;
  ERRBOX(x, y, dev, value, aux, zero);
}

void open(UnitPool&, int position) {
  TransformerState& s = st();
  s.first = false;
  s.position = position;
  s.list_first = 1;
  clear_expression();
  s.new_name = trimmed(msglin_used(2));
  s.panel.set_text(s.panel(TR_TITLE, COL_INDEX), msglin_used(1));
  s.panel(TR_TITLE, COL_COUNT) = int(trimmed(msglin_used(1)).size());
  s.panel(TR_MARK, COL_COLOUR) = trimmed(s.memory).empty() ? GREY : 0;
  // Centring moves the rows of the panel, so it must come before the list and the field copy their
  // frames from it.
  CTRPNL(s.panel, dialogs.DLGCEN[0], dialogs.DLGCEN[1], TR_FRAME);
  s.panel(TR_LIST, COL_COLOUR) = GREY;
  // A count of 0 keeps the placeholder text from showing, while its row still supplies the
  // position and size for the field's text below.
  s.panel(TR_PLACE, COL_COUNT) = 0;
  RENALL(s.panel);
  SCRPSH(TRNID);
  ground_rows(s.list, 1);
  CPYFRM(s.list, s.panel, TR_LIST);
  s.list.clear_row(3);
  fill_list();
  // The field's text takes the placeholder's position, size and alignment.
  ground_rows(s.field, 1);
  CPYFRM(s.field, s.panel, TR_FIELD);
  int tx = 0, ty = 0, th = 0, tw = 0;
  TXTPOS(s.panel, TR_PLACE, tx, ty, th, tw);
  s.field.set_row(3, {PRM_TEXT, 0, 0, 0, 0, 0, tx, ty, 1, 0, s.panel(TR_PLACE, COL_SIZE), 0, 1});
  set_field_text();
  draw_field();
}

}  // namespace

Panel transformer_panel() {
  Panel p(TRNROW, TRNNTX);
  // Turns lower-left and upper-right corners into the left, top, right, bottom order of the panel
  // rows. Key 7 goes in as (2181, 1535, 2294, 1645) and comes out as 2181, 1645, 2294, 1535.
  auto box = [](int x1, int y1, int x2, int y2) { return std::array<int, 4>{x1, y2, x2, y1}; };
  auto b = box(FRX1, FRY1, FRX2, FRY2);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, GREY, b[0], b[1], b[2], b[3], 0, 0, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 1, b[0], b[1], b[2], b[3], 1, 0, 0});
  p.set_row(3, {PRM_BOX, 0, 0, 0, 0, 0, b[0] - 6, b[1] + 6, b[2] + 6, b[3] - 6, 11, 0, 0});
  p.set_row(TR_FRAME, {PRM_FRAME, 0, 0, 0, 0, GREY, b[0], b[1], b[2], b[3], 1, 0, 0});
  // Grooves round the expression, the calculator and the two buttons.
  p.set_row(5, {PRM_FRAME, 0, 0, 0, 0, GREY, 1300, 2460, 3040, 2140, 0, 2, 0});
  p.set_row(6, {PRM_FRAME, 0, 0, 0, 0, GREY, 1300, 2115, 3040, 960, 0, 2, 0});
  p.set_row(7, {PRM_FRAME, 0, 0, 0, 0, GREY, 1300, 935, 3040, 705, 0, 2, 0});
  int text = 0;
  p.set_text(++text, "TRANSFORMER");
  p.set_row(TR_TITLE, {PRM_TEXT, 0, 0, 0, 0, 0, 2181, 2386, 3, 3, 56, 11, text});
  // Text numbers run on through the panel: 1 is the title, 2 to 53 the keys in table order, 54 the
  // memory mark and 55 the placeholder.
  for (const Key& k : kKeys) {
    p.set_text(++text, k.label);
    auto kb = box(k.x1, k.y1, k.x2, k.y2);
    p.set_row(k.row, {PRM_BUTTON, 0, k.row, 0, 0, k.colour, kb[0], kb[1], kb[2], kb[3], 56,
                      int(k.label.size()), text});
  }
  // These row numbers carry no control; they are hidden points, so they neither show nor shift the
  // fixed row numbers after them.
  for (int r : {11, 55, 56, 61, 67})
    p.set_row(r, {PRM_POINT, ST_HIDDEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  auto sb = box(2039, 1014, 2124, 1618);
  p.set_row(TR_SCROLL, {PRM_SCROLL, 0, TR_SCROLL, 0, 0, GREY, sb[0], sb[1], sb[2], sb[3], 0, -1, 0});
  auto lb = box(1374, 1040, 2012, 1603);
  p.set_row(TR_LIST, {PRM_BOX, 0, TR_LIST, 0, 0, 1, lb[0], lb[1], lb[2], lb[3], 1, 0, 0});
  p.set_text(++text, "M");
  p.set_row(TR_MARK, {PRM_TEXT, 0, 0, 0, 0, GREY, 2986, 2288, 0, 0, 56, 1, text});
  auto fb = box(1359, 2179, 2917, 2289);
  p.set_row(TR_FIELD, {PRM_BOX, 0, TR_FIELD, 0, 0, 0, fb[0], fb[1], fb[2], fb[3], 1, 0, 0});
  p.set_text(++text, "EQUATION");
  p.set_row(TR_PLACE, {PRM_TEXT, 0, 0, 0, 0, 0, 1359, 2207, 0, 0, 56, 8, text});
  return p;
}

void reset_transformer() {
  // The state is rebuilt in place from its member defaults. It keeps its address, so references
  // obtained through st() stay usable.
  transformer.~TransformerState();
  new (&transformer) TransformerState();
}

std::string transformer_field_text() {
  const TransformerState& s = st();
  const int n = std::max(0, s.last_char - s.first_char + 1);
  return s.expression.substr(std::size_t(s.first_char - 1), std::size_t(n));
}

// FIRST and LAST bound the visible window in absolute positions, and CURSOR counts from the
// window's left edge, 0 meaning before its first character. Each branch changes the text first and
// then moves the window so that the cursor stays visible and the text fits.
void EDTLIN(std::string& EXPR, int DEV, int VALUE, int AUX, std::string_view TEXT, int MODE,
            int& FIRST, int& LAST, int& LENGTH, int& CURSOR, int WIDTH, int SIZE) {
  EXPR.resize(EXPLEN, ' ');
  auto ok = [&](int f, int l) { return fits(EXPR, f, l, WIDTH, SIZE); };
  // With FIRST 5 and CURSOR 3 this is 7: the cursor stands between characters 7 and 8. It is 0
  // only at the very start of the expression.
  const int at = FIRST + CURSOR - 1;   // the cursor stands after character AT
  if (MODE > 0) {
    const int n = std::min<int>(MODE, int(TEXT.size()));
    if (n <= 0) return;
    // An insertion is taken whole or refused with the bell, and the length stays at 255 or less.
    // At length 250, five characters go in and six do not.
    if (LENGTH + n >= EXPLEN) {
      GLBELL();
      return;
    }
    EXPR.insert(std::size_t(at), TEXT.substr(0, std::size_t(n)));
    // The insertion pushed the tail past EXPLEN; given the check above, only padding blanks are
    // cut off.
    EXPR.resize(EXPLEN, ' ');
    // At the end of the text the window follows the cursor and drops characters on the left.
    // Inserting 4 characters at length 3 gives LAST 7, and CURSOR 7 if all of it fits.
    if (at == LENGTH) {
      LAST = LENGTH + n;
      while (FIRST < LAST && !ok(FIRST, LAST)) ++FIRST;
      CURSOR = LAST - FIRST + 1;
    } else if (ok(FIRST, at + n)) {
      LAST = std::min(LAST + n, LENGTH + n);
      while (LAST > at + n && !ok(FIRST, LAST)) --LAST;
      CURSOR += n;
    } else {
      // Otherwise the end of the insertion becomes the right edge and the left edge moves up until
      // the window fits.
      LAST = at + n;
      while (FIRST < LAST && !ok(FIRST, LAST)) ++FIRST;
      CURSOR = LAST - FIRST + 1;
    }
    LENGTH += n;
    return;
  }
  if (MODE < 0) {
    if (at <= 0) {
      GLBELL();
      return;
    }
    EXPR.erase(std::size_t(at - 1), 1);
    EXPR.resize(EXPLEN, ' ');
    --LENGTH;
    // The cursor now stands after character AT - 1; the window keeps it,
    // takes in characters from the left while they fit, then sheds or
    // takes in characters on the right until it fits the field.
    const int pos = at - 1;
    LAST = std::min(LAST, LENGTH);
    // This happens when the cursor stood at the left edge of a scrolled window. With FIRST 5 and
    // CURSOR 0, character 4 goes, POS is 3 and FIRST becomes 4.
    if (pos < FIRST - 1) FIRST = pos + 1;
    while (FIRST > 1 && ok(FIRST - 1, LAST)) --FIRST;
    while (LAST > pos && LAST >= FIRST && !ok(FIRST, LAST)) --LAST;
    while (LAST < LENGTH && ok(FIRST, LAST + 1)) ++LAST;
    CURSOR = pos - FIRST + 1;
    // The cursor stays inside the window.
    CURSOR = std::clamp(CURSOR, 0, std::max(0, LAST - FIRST + 1));
    return;
  }
  if (DEV != EV_KEY || VALUE != KEY_CURSOR) return;
  if (AUX == KEY_LEFT) {
    if (at <= 0) {
      GLBELL();
    } else if (CURSOR > 0) {
      --CURSOR;
    } else {
      // The cursor is at the left edge with text still hidden before it: the window scrolls by one
      // character and CURSOR stays 0.
      --FIRST;
      while (LAST > FIRST && !ok(FIRST, LAST)) --LAST;
    }
  } else if (AUX == KEY_RIGHT) {
    if (at >= LENGTH) {
      GLBELL();
    } else if (at < LAST) {
      ++CURSOR;
    } else {
      // At the right edge with more text to come, one character is taken in on the right and as
      // many dropped on the left as the width demands.
      ++LAST;
      while (FIRST < LAST && !ok(FIRST, LAST)) ++FIRST;
      CURSOR = LAST - FIRST + 1;
    }
  }
}

void TRNDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, UnitPool& UNTPOL,
            int POSITION) {
  TransformerState& s = st();
  STATUS = DLG_OPEN;
  // The first call only builds and shows the dialog; the event that came with it is not acted on.
  if (s.first) {
    open(UNTPOL, POSITION);
    GLBWRT();
    return;
  }
  if (DEV == EV_REDRAW && VALUE == -1) {
    // The list and the field lie on the dialog panel, so the panel is drawn first.
    RENALL(s.panel);
    RENALL(s.list);
    draw_field();
    GLBWRT();
    return;
  }
  int hit = 0, row = 0, focus = 0, cursor = 0, capacity = EXPLEN, numonly = 0;
  if (DEV == EV_MOUSE) {
    PICPRM(s.panel, hit, row, X, Y, DEV);
    PRCEVT(s.panel, X, Y, hit, row, DEV, VALUE, AUX, focus, cursor, capacity, numonly);
  }
  if (DEV == EV_MOUSE && AUX == 1 && hit != 0) {
    switch (hit) {
      case TR_OK:
        // An expression of typed spaces has a length but nothing to compute, so it rings the bell
        // just like an empty one. The Return key follows the same rule.
        if (s.length == 0 || trimmed(s.expression.substr(0, std::size_t(s.length))).empty())
          GLBELL();
        else
          apply(X, Y, DEV, VALUE, AUX, STATUS, UNTPOL);
        break;
      case TR_CANCEL: close(DEV, VALUE, AUX, STATUS, DLG_CANCELLED); break;
      case TR_CLEAR:
        clear_expression();
        set_field_text();
        draw_field();
        break;
      case TR_ALLCLEAR:
        s.memory.assign(EXPLEN, ' ');
        show_mark();
        clear_expression();
        set_field_text();
        draw_field();
        break;
      case TR_MEMORY:
        // Storing an empty expression blanks the memory, and show_mark then greys the indicator.
        s.memory = s.expression.substr(0, std::size_t(s.length));
        s.memory.resize(EXPLEN, ' ');
        show_mark();
        break;
      case TR_RECALL:
        // Recall inserts at the cursor and replaces nothing. If the result would reach 256
        // characters, say 60 plus 200, the editor refuses it and the expression stays as it was.
        if (!trimmed(s.memory).empty()) insert(trimmed(s.memory));
        break;
      case TR_MCLEAR:
        s.memory.assign(EXPLEN, ' ');
        show_mark();
        break;
      case TR_SCROLL: {
        int unchanged = 0;
        SCRCLK(X, Y, s.panel, VALUE, TR_SCROLL, s.list_visible,
               store.TESTS[store.CURTST][TSNPAR], s.list_first, unchanged);
        if (!unchanged) fill_list();
        break;
      }
      case TR_LIST: {
        int item = 0, lrow = 0;
        PICPRM(s.list, item, lrow, X, Y, DEV);
        const int t = store.CURTST;
        // A click on no item, or below the last parameter, is ignored before the item is used as
        // an index into PARLST.
        if (item < 1 || item > store.TESTS[t][TSNPAR]) break;
        const int p = store.PARLST[t][item];
        // A string column has no numeric value for a formula, so its name is refused with the
        // bell.
        if (ISSTRG(store.PARTYP[std::size_t(p)]))
          GLBELL();
        else
          insert(trimmed(store.PARNAM[std::size_t(p)]));
        break;
      }
      case TR_SPACE: edit(EV_KEY, KEY_CHAR, 0, " ", 1); break;
      case TR_DELETE: edit(EV_KEY, KEY_CHAR, 0, "", -1); break;
      case TR_LEFT: edit(EV_KEY, KEY_CURSOR, KEY_LEFT, "", 0); break;
      case TR_RIGHT: edit(EV_KEY, KEY_CURSOR, KEY_RIGHT, "", 0); break;
      case TR_FIELD: {
        // Colour 1 is the fill of the field's ground, so the old cursor is painted out before
        // SETCUR finds the new place from the click.
        DRWCUR(s.field, 3, s.cursor, 1);
        int tx = s.field(3, COL_X1);
        SETCUR(3, s.field, X, Y, tx, s.cursor);
        draw_field();
        break;
      }
      default:
        // The remaining buttons are the digits, operators and functions, which insert their own
        // label. Rows of another type do nothing.
        if (s.panel(hit, COL_TYPE) == PRM_BUTTON) insert(s.panel.row_text(hit));
        break;
    }
  } else if (DEV == EV_KEY && VALUE == KEY_CHAR) {
    if (AUX == CHR_RETURN) {
      if (s.length == 0 || trimmed(s.expression.substr(0, std::size_t(s.length))).empty())
        GLBELL();
      else
        apply(X, Y, DEV, VALUE, AUX, STATUS, UNTPOL);
    } else if (AUX == CHR_BACKSPACE) {
      edit(DEV, VALUE, AUX, "", -1);
    } else if (AUX >= 32 && AUX <= 126) {
      const char c = char(AUX);
      edit(DEV, VALUE, AUX, std::string_view(&c, 1), 1);
    } else {
      GLBELL();
    }
  } else if (DEV == EV_KEY && VALUE == KEY_CURSOR) {
    if (AUX == KEY_LEFT || AUX == KEY_RIGHT)
      edit(DEV, VALUE, AUX, "", 0);
    else if (AUX == KEY_DELETE2)
      edit(DEV, VALUE, AUX, "", -1);
  }
  GLBWRT();
}

}  // namespace dorva
