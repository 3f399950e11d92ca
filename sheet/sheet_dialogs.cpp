// The spreadsheet's dialogs: the file-name and text dialogs, SEARCH and the
// export of the shown test as delimited text.
#include <algorithm>
#include <string>
#include <utility>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/fields.hpp"
#include "panels/geometry.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"
#include "sheet/sheet.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

constexpr int B = PRM_BUTTON, T = PRM_TEXT, F = PRM_FRAME;

// A dialog's panel, its opening switch and its field state.
struct SheetDialog {
  explicit SheetDialog(Panel p) : panel(std::move(p)) {}
  Panel panel;
  bool first = true;
  int focus = 0, cursor = 0, maxlen = PNLTXL, numonly = 0;
  // The field opened with a default cut to fit: OK is refused while the
  // field still holds that cut text.
  bool unfit = false;
  std::string shown;
};

// Rows 1 to 7 of every dialog here: background, outlines, the outer frame
// (row 4) and three frames inside it.
void frame_rows(Panel& p, int x1, int y1, int x2, int y2) {
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 14, x1, y1, x2, y2, 0, 0, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 1, x1, y1, x2, y2, 1, 0, 0});
  p.set_row(3, {PRM_BOX, 0, 0, 0, 0, 0, x1 - 6, y1 + 6, x2 + 6, y2 - 6, 11, 0, 0});
  p.set_row(4, {F, 0, 0, 0, 0, 11, x1, y1, x2, y2, 1, 0, 0});
  // The title groove, the work area (clear of the fields below the title)
  // and the button groove (round the buttons, which stand 110 to 220
  // units above the bottom edge).
  p.set_row(5, {F, 0, 0, 0, 0, 15, x1 + 28, y1 - 28, x2 - 28, y1 - 172, 0, 2, 0});
  p.set_row(6, {F, 0, 0, 0, 0, 15, x1 + 28, y1 - 186, x2 - 28, y2 + 262, 0, 2, 0});
  p.set_row(7, {F, 0, 0, 0, 0, 11, x1 + 28, y2 + 248, x2 - 28, y2 + 28, 0, 1, 0});
}

void text_row(Panel& p, int row, int id, int colour, int x, int y, int h, int v,
              std::string_view text, int index) {
  p.set_text(index, text);
  p.set_row(row, {T, 0, id, 0, 0, colour, x, y, h, v, 56, int(text.size()), index});
}

void button_row(Panel& p, int row, int x1, int y1, int x2, int y2, std::string_view text,
                int index, int type = B, int state = 0, int group = 0) {
  p.set_text(index, text);
  p.set_row(row, {type, state, row, group, 0, 11, x1, y1, x2, y2, 56, int(text.size()), index});
}

void field_row(Panel& p, int row, int x1, int y1, int x2, int y2, int index) {
  p.set_row(row, {PRM_FIELD, 0, row, 0, 0, 1, x1, y1, x2, y2, 56, 0, index});
}

void hidden_row(Panel& p, int row) {
  p.set_row(row, {PRM_POINT, ST_HIDDEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

std::string trimmed(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

// The text of a row (its used characters).
std::string row_text(const Panel& p, int row) { return std::string(p.row_text(row)); }

void set_row_text(Panel& p, int row, std::string_view text) {
  std::string t(text.substr(0, std::min<std::size_t>(text.size(), std::size_t(p.text_len()))));
  p.set_text(p(row, COL_INDEX), t);
  p(row, COL_COUNT) = int(t.size());
}

void open(SheetDialog& d, int id) {
  d.first = false;
  d.focus = 0;
  d.cursor = 0;
  CTRPNL(d.panel, dialogs.DLGCEN[0], dialogs.DLGCEN[1], 4);
  RENALL(d.panel);
  SCRPSH(id);
  GLBWRT();
}

void close(SheetDialog& d, int& dev, int& value, int& aux, int& status, int answer) {
  status = answer;
  d.first = true;
  d.focus = 0;
  SCRPOP();
  EVTRST(dev, value, aux);
}

void redraw(SheetDialog& d) {
  RENALL(d.panel);
  if (d.focus != 0) DRWCUR(d.panel, d.focus, d.cursor, FLD_CURSOR_COLOUR);
}

// ---- the file-name and text dialogs ---------------------------------------------

Panel file_dialog_panel() {
  Panel p(14, 6);
  frame_rows(p, 821, 1974, 2889, 1261);
  text_row(p, 8, 0, 1, (821 + 2889) / 2, 1974 - 109, 3, 3, " ", 1);
  button_row(p, 9, 2067, 1481, 2379, 1371, "OK", 2);
  button_row(p, 10, 2464, 1481, 2776, 1371, "CANCEL", 3);
  hidden_row(p, 11);
  text_row(p, 12, 0, 1, 1048, 1700, 2, 3, " ", 4);
  field_row(p, 13, 1076, 1755, 2719, 1645, 5);
  return p;
}

Panel text_dialog_panel() {
  Panel p(14, 6);
  frame_rows(p, 1444, 1974, 2719, 1261);
  text_row(p, 8, 0, 1, (1444 + 2719) / 2, 1974 - 109, 3, 3, " ", 1);
  button_row(p, 9, 1558, 1481, 1869, 1371, "OK", 2);
  button_row(p, 10, 2294, 1481, 2606, 1371, "CANCEL", 3);
  hidden_row(p, 11);
  text_row(p, 12, 0, 1, 1841, 1700, 2, 3, " ", 4);
  field_row(p, 13, 1869, 1755, 2606, 1645, 5);
  return p;
}

SheetDialog& file_dialog() {
  static SheetDialog d{file_dialog_panel()};
  return d;
}
SheetDialog& text_dialog() {
  static SheetDialog d{text_dialog_panel()};
  return d;
}

// The shared behaviour of the two one-field dialogs.
void one_field_dialog(SheetDialog& d, int id, int& x, int& y, int& dev, int& value, int& aux,
                      int& status, int maxlen, int numonly) {
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    set_row_text(p, 8, msglin_used(1));
    set_row_text(p, 12, msglin_used(2));
    set_row_text(p, 13, msglin_used(3));
    d.unfit = false;
    if (id == 11 && !file_kept.full_default.empty()) {
      // The whole default, which may not fit in the message line.
      d.unfit = !field_default(trimmed(file_kept.full_default), d.shown);
      set_row_text(p, 13, d.shown);
      file_kept.full_default.clear();
    }
    d.maxlen = std::min(maxlen, p.text_len());
    d.numonly = numonly;
    open(d, id);
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    redraw(d);
    return;
  }
  int hit = 0, row = 0;
  PICPRM(p, hit, row, x, y, dev);
  PRCEVT(p, x, y, hit, row, dev, value, aux, d.focus, d.cursor, d.maxlen, d.numonly);
  if (is_click(dev, aux, hit, 9) || is_return_key(dev, value, aux)) {
    std::string text = row_text(p, 13);
    if (trimmed(text).empty()) {
      GLBELL();
      return;
    }
    if (d.unfit && trimmed(text) == trimmed(d.shown)) {
      // The cut default is not the name it stands for.
      int zero = 0;
      set_msglin(2, kTooLong);
      ERRBOX(x, y, dev, value, aux, zero);
      return;
    }
    set_msglin(3, text);
    close(d, dev, value, aux, status, DLG_CONFIRMED);
  } else if (is_click(dev, aux, hit, 10)) {
    close(d, dev, value, aux, status, DLG_CANCELLED);
  }
}

// ---- SEARCH -----------------------------------------------------------------------

constexpr int S_OK = 9, S_CANCEL = 10, S_VALUE = 12, S_TOL = 20, S_EXACT = 22;
constexpr int S_EQ = 14, S_LT = 15, S_GT = 16, S_LE = 17, S_GE = 18, S_NE = 19;

Panel search_panel() {
  Panel p(23, 16);
  frame_rows(p, 1388, 2139, 2804, 1206);
  text_row(p, 8, 0, 1, (1388 + 2804) / 2, 2139 - 109, 3, 3, "SEARCH", 1);
  button_row(p, S_OK, 1558, 1426, 1869, 1316, "OK", 2);
  button_row(p, S_CANCEL, 2322, 1426, 2634, 1316, "CANCEL", 3);
  text_row(p, 11, 0, 1, 1728, 1864, 2, 3, "Value :", 4);
  field_row(p, S_VALUE, 1756, 1919, 2096, 1810, 5);
  hidden_row(p, 13);
  // The comparison radio group, two buttons a line right of the value.
  const int xa = 2140, xb = 2470, w = 300;
  button_row(p, S_EQ, xa, 1919, xa + w, 1854, ".EQ.", 6, PRM_RADIO, 1, 14);
  button_row(p, S_NE, xb, 1919, xb + w, 1854, ".NE.", 7, PRM_RADIO, 0, 14);
  button_row(p, S_LT, xa, 1837, xa + w, 1772, ".LT.", 8, PRM_RADIO, 0, 14);
  button_row(p, S_GT, xb, 1837, xb + w, 1772, ".GT.", 9, PRM_RADIO, 0, 14);
  button_row(p, S_LE, xa, 1755, xa + w, 1690, ".LE.", 10, PRM_RADIO, 0, 14);
  button_row(p, S_GE, xb, 1755, xb + w, 1690, ".GE.", 11, PRM_RADIO, 0, 14);
  field_row(p, S_TOL, 1756, 1755, 2096, 1645, 12);
  text_row(p, 21, 0, 1, 1728, 1700, 2, 3, "Tolerance :", 13);
  button_row(p, S_EXACT, 1558, 1600, 2300, 1500, "Exact match", 14, PRM_CHECK);
  return p;
}

SheetDialog& search_dialog() {
  static SheetDialog d{search_panel()};
  return d;
}

// ---- Export Table File ----------------------------------------------------------------

constexpr int E_OK = 10, E_CANCEL = 11, E_FILE = 12, E_SCROLL = 14, E_LISTBOX = 16,
              E_HEADINGS = 18, E_LINES = 19;

constexpr std::array<std::string_view, 10> EXPSEP = {
    "<tab>", "< >", "<,>", "<;>", "<:>", "<|>", "<%>", "<$>", "</>", "<\\>"};
static_assert(EXPSEP.size() == 10);

Panel export_panel() {
  Panel p(20, 12);
  frame_rows(p, 1246, 2578, 3002, 1481);
  hidden_row(p, 8);
  text_row(p, 9, 0, 1, (1246 + 3002) / 2, 2578 - 109, 3, 3, "Export Table File", 1);
  button_row(p, E_OK, 1416, 1700, 1727, 1590, "OK", 2);
  button_row(p, E_CANCEL, 2521, 1700, 2832, 1590, "CANCEL", 3);
  field_row(p, E_FILE, 1614, 2386, 2828, 2276, 4);
  text_row(p, 13, 0, 1, 1586, 2331, 2, 3, "Filename :", 5);
  p.set_row(E_SCROLL, {PRM_SCROLL, 0, E_SCROLL, 0, 0, 15, 2691, 2139, 2776, 1837, 0, -1, 0});
  text_row(p, 15, 0, 1, 2209, 2180, 1, 0, "Column Separators", 6);
  p.set_row(E_LISTBOX, {PRM_BOX, 0, 0, 0, 0, 1, 2209, 2139, 2691, 1837, 1, 0, 0});
  hidden_row(p, 17);
  button_row(p, E_HEADINGS, 1330, 2139, 2100, 2040, "Column Headings", 7, PRM_CHECK);
  button_row(p, E_LINES, 1330, 1990, 2100, 1890, "Line Numbers", 8, PRM_CHECK);
  return p;
}

struct ExportDialog {
  SheetDialog d{export_panel()};
  Panel list{LSTROW, LSTROW, 5};
  std::array<int, 10> marks{};
  int vis = 0;
  int first = 1;
};

ExportDialog& export_dialog() {
  static ExportDialog e;
  return e;
}

void fill_separators(ExportDialog& e) {
  static const std::array<std::string, 10> items = [] {
    std::array<std::string, 10> a;
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = std::string(EXPSEP[i]);
    return a;
  }();
  // Dark text on the list's white ground; the chosen row inverted.
  FILLST(e.list, e.vis, items, 10, e.first, 56, 0, e.marks);
  int unchanged = 0;
  SCRTHM(e.d.panel, E_SCROLL, e.vis, 10, e.first, unchanged);
  if (!unchanged) RENONE(e.d.panel, E_SCROLL);
  RENALL(e.list);
}

}  // namespace

bool field_default(std::string_view TEXT, std::string& SHOWN) {
  if (TEXT.size() <= std::size_t(FLDLEN)) {
    SHOWN = std::string(TEXT);
    return true;
  }
  SHOWN = std::string(TEXT.substr(0, std::size_t(FLDLEN - 3))) + "...";
  return false;
}

int FILDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS) {
  one_field_dialog(file_dialog(), 11, X, Y, DEV, VALUE, AUX, STATUS, PNLTXL, 0);
  return 0;
}

int TXTDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, int MAXLEN,
           int NUMBERS) {
  one_field_dialog(text_dialog(), 16, X, Y, DEV, VALUE, AUX, STATUS, MAXLEN, NUMBERS);
  return 0;
}

int SRCDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS) {
  SheetDialog& d = search_dialog();
  Panel& p = d.panel;
  STATUS = DLG_OPEN;
  const int t = store.CURTST;
  if (d.first) {
    SETCLM(p, COL_GROUP, 14, COL_STATE, 0);
    p(S_EQ, COL_STATE) = ST_ON;
    set_row_text(p, S_VALUE, "");
    // The last selected parameter in position order.
    search_kept.parameter = 0;
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k)
      if (store.SELPAR[store.PARLST[t][k]] != 0) search_kept.parameter = store.PARLST[t][k];
    char type = store.PARTYP[search_kept.parameter];
    std::string tol;
    int len = 0;
    REATXT(search_kept.tolerance, tol, len, 4);
    set_row_text(p, S_TOL, tol.substr(0, std::size_t(std::max(len, 0))));
    p(S_TOL, COL_STATE) = ISREAL(type) ? ST_OFF : ST_DIM_OFF;
    if (ISSTRG(type))
      p(S_EXACT, COL_STATE) = search_kept.exact ? ST_ON : ST_OFF;
    else
      p(S_EXACT, COL_STATE) = search_kept.exact ? ST_DIM_ON : ST_DIM_OFF;
    d.maxlen = 16;
    d.numonly = 1;
    open(d, 15);
    return 0;
  }
  if (DEV == EV_REDRAW && VALUE == -1) {
    redraw(d);
    return 0;
  }
  char type = store.PARTYP[search_kept.parameter];
  int hit = 0, row = 0;
  PICPRM(p, hit, row, X, Y, DEV);
  PRCEVT(p, X, Y, hit, row, DEV, VALUE, AUX, d.focus, d.cursor, d.maxlen, d.numonly);
  // The value field of a string column takes any characters.
  d.numonly = (d.focus == S_VALUE && ISSTRG(type)) ? 0 : 1;
  d.maxlen = (d.focus == S_VALUE && ISSTRG(type)) ? 8 : 16;

  if (is_click(DEV, AUX, hit, S_CANCEL)) {
    close(d, DEV, VALUE, AUX, STATUS, DLG_CANCELLED);
    return 0;
  }
  if (!is_click(DEV, AUX, hit, S_OK) && !is_return_key(DEV, VALUE, AUX)) return 0;
  std::string value = trimmed(row_text(p, S_VALUE));
  if (value.empty()) {
    GLBELL();
    return 0;
  }
  const char* op = "EQ";
  if (p(S_EQ, COL_STATE) == ST_ON) op = "EQ";
  else if (p(S_NE, COL_STATE) == ST_ON) op = "NE";
  else if (p(S_LT, COL_STATE) == ST_ON) op = "LT";
  else if (p(S_LE, COL_STATE) == ST_ON) op = "LE";
  else if (p(S_GT, COL_STATE) == ST_ON) op = "GT";
  else if (p(S_GE, COL_STATE) == ST_ON) op = "GE";
  int zero = 0;
  if (ISREAL(type) || ISINTG(type)) {
    float v = 0;
    int err = 0, len = int(value.size());
    std::string text = value;
    RDREAL(text, len, v, err);
    if (err != 0) {
      set_msglin(2, "Limit : Not a number");
      ERRBOX(X, Y, DEV, VALUE, AUX, zero);
      return 0;
    }
  }
  if (ISREAL(type)) {
    std::string tol = trimmed(row_text(p, S_TOL));
    if (!tol.empty()) {
      float v = 0;
      int err = 0, len = int(tol.size());
      RDREAL(tol, len, v, err);
      if (err != 0) {
        set_msglin(2, "Tolerance : Not a number");
        ERRBOX(X, Y, DEV, VALUE, AUX, zero);
        return 0;
      }
      search_kept.tolerance = v;
    }
  }
  int state = p(S_EXACT, COL_STATE);
  CHKBOX(state, search_kept.exact, 1);
  set_msglin(2, "Comparing data");
  BSYBOX();
  // A string column holds 8 characters: a longer value is compared by
  // its first 8.
  if (ISSTRG(type) && value.size() > 8) value.resize(8);
  int count = store.NSELEN;
  SRCPAR(search_kept.parameter, value, search_kept.tolerance, op, search_kept.exact, count);
  store.NSELEN = count;
  close(d, DEV, VALUE, AUX, STATUS, DLG_CONFIRMED);
  return 0;
}

int EXPDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, UnitPool& UNTPOL) {
  ExportDialog& e = export_dialog();
  Panel& p = e.d.panel;
  STATUS = DLG_OPEN;
  if (e.d.first) {
    e.marks.fill(0);
    e.marks[std::size_t(export_kept.separator - 1)] = 1;
    e.first = 1;
    e.d.first = false;
    e.d.focus = 0;
    e.d.cursor = 0;
    e.d.maxlen = PNLTXL;
    e.d.numonly = 0;
    CTRPNL(p, dialogs.DLGCEN[0], dialogs.DLGCEN[1], 4);
    // The list's background and outline over the list area.
    e.list.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    e.list.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0});
    CPYFRM(e.list, p, E_LISTBOX);
    e.list.clear_row(3);
    p(E_LISTBOX, COL_COLOUR) = 15;
    CHKBOX(p(E_HEADINGS, COL_STATE), export_kept.headings, 2);
    CHKBOX(p(E_LINES, COL_STATE), export_kept.line_numbers, 2);
    e.d.unfit = !field_default(trimmed(store.ROOTNM) + ".exp", e.d.shown);
    set_row_text(p, E_FILE, e.d.shown);
    RENALL(p);
    SCRPSH(20);
    fill_separators(e);
    GLBWRT();
    return 0;
  }
  if (DEV == EV_REDRAW && VALUE == -1) {
    redraw(e.d);
    RENALL(e.list);
    return 0;
  }
  // A press on the separator list moves the mark.
  if (DEV == EV_MOUSE && AUX == 1) {
    int item = 0, lrow = 0;
    PICPRM(e.list, item, lrow, X, Y, DEV);
    if (item >= 1 && item <= 10) {
      if (e.list(lrow, COL_STATE) == ST_OFF) {
        e.marks.fill(0);
        e.marks[std::size_t(item - 1)] = 1;
        export_kept.separator = item;
        fill_separators(e);
      }
      return 0;
    }
  }
  int hit = 0, row = 0;
  PICPRM(p, hit, row, X, Y, DEV);
  PRCEVT(p, X, Y, hit, row, DEV, VALUE, AUX, e.d.focus, e.d.cursor, e.d.maxlen, e.d.numonly);
  if (is_click(DEV, AUX, hit, E_SCROLL)) {
    int unchanged = 0;
    SCRCLK(X, Y, p, VALUE, E_SCROLL, e.vis, 10, e.first, unchanged);
    if (!unchanged) fill_separators(e);
    return 0;
  }
  if (is_click(DEV, AUX, hit, E_CANCEL)) {
    close(e.d, DEV, VALUE, AUX, STATUS, DLG_CANCELLED);
    return 0;
  }
  if (!is_click(DEV, AUX, hit, E_OK) && !is_return_key(DEV, VALUE, AUX)) return 0;
  std::string file = trimmed(row_text(p, E_FILE));
  if (file.empty()) {
    GLBELL();
    return 0;
  }
  if (e.d.unfit && file == trimmed(e.d.shown)) {
    int zero = 0;
    set_msglin(2, kTooLong);
    ERRBOX(X, Y, DEV, VALUE, AUX, zero);
    return 0;
  }
  CHKBOX(p(E_HEADINGS, COL_STATE), export_kept.headings, 1);
  CHKBOX(p(E_LINES, COL_STATE), export_kept.line_numbers, 1);
  set_msglin(2, "Writing Free-Format Data file");
  BSYBOX();
  std::string_view entry = EXPSEP[std::size_t(export_kept.separator - 1)];
  std::string sepword(entry.substr(1, entry.size() - 2));
  int err = 0;
  EXPTAB(file, sepword, UNTPOL, export_kept.headings, export_kept.line_numbers, err);
  if (err == SVNOUN) {
    GLBELL();
    return 0;
  }
  if (err != SVOK) {
    int zero = 0;
    set_msglin(2, "Cannot write " + file);
    ERRBOX(X, Y, DEV, VALUE, AUX, zero);
    return 0;
  }
  export_kept.rows_written = store.NROWS - store.NSUPEN;
  export_kept.last_file = file;
  close(e.d, DEV, VALUE, AUX, STATUS, DLG_CONFIRMED);
  return 0;
}

}  // namespace dorva
