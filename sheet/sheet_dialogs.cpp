// The spreadsheet's dialogs: the file-name and text dialogs, SEARCH and the
// export of the shown test as delimited text.
#include <algorithm>
#include <string>
#include <utility>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/fields.hpp"
#include "panels/geometry.hpp"
#include "panels/layout.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"
#include "sheet/sheet.hpp"
#include "sheet/spreadsheet_screen.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

// A dialog's record; a field that opened with a default cut to fit refuses
// OK while it still holds that cut text.
struct SheetDialog : DialogState {
  explicit SheetDialog(Panel p) { panel = std::move(p); }
  // True from the opening with a cut default until the dialog is next opened. Editing the field
  // does not clear it, because the OK check compares the texts instead.
  bool unfit = false;
  std::string shown;
};

// ---- the file-name and text dialogs ---------------------------------------------

// Title, OK, CANCEL, prompt, field.
constexpr std::array<std::string_view, 5> kFieldTexts{" ", "OK", "CANCEL", " ", ""};
// The last argument of a text, button or field row is the 1-based number of its entry in
// kFieldTexts: OK passes 2, CANCEL 3, the prompt 4 and the field 5. Reordering the texts means
// changing these numbers too.
constexpr Layout F{kFieldTexts};

// Y grows upwards here: the frame runs from 1974 down to 1261, and the title lies 109 below the
// top at 1865, centred on (821 + 2889) / 2 = 1855.
constexpr auto kFileFrame = dialog_frame(821, 1974, 2889, 1261);
constexpr LayoutRow kFileRows[] = {
    F.text(8, 0, 1, (821 + 2889) / 2, 1974 - 109, 3, 3, 56, 1),
    F.button(9, 11, 2067, 1481, 2379, 1371, 2),
    F.button(10, 11, 2464, 1481, 2776, 1371, 3),
    hidden(11),
    F.text(12, 0, 1, 1048, 1700, 2, 3, 56, 4),
    F.field(13, 1, 1076, 1755, 2719, 1645, 5),
};

constexpr auto kTextFrame = dialog_frame(1444, 1974, 2719, 1261);
constexpr LayoutRow kTextRows[] = {
    F.text(8, 0, 1, (1444 + 2719) / 2, 1974 - 109, 3, 3, 56, 1),
    F.button(9, 11, 1558, 1481, 1869, 1371, 2),
    F.button(10, 11, 2294, 1481, 2606, 1371, 3),
    hidden(11),
    F.text(12, 0, 1, 1841, 1700, 2, 3, 56, 4),
    F.field(13, 1, 1869, 1755, 2606, 1645, 5),
};

// The shared behaviour of the two one-field dialogs.
void one_field_dialog(SheetDialog& d, int id, int& x, int& y, int& dev, int& value, int& aux,
                      int& status, int maxlen, int numonly) {
  Panel& p = d.panel;
  // A call handles the opening or a single event, so the status starts as open and only the two
  // close_dialog calls below are given it to change.
  status = DLG_OPEN;
  if (d.first) {
    set_row_text(p, 8, msglin_used(1));
    set_row_text(p, 12, msglin_used(2));
    set_row_text(p, 13, msglin_used(3));
    d.unfit = false;
    if (id == DLG_FILE && !file_kept.full_default.empty()) {
      // The whole default, which may not fit in the message line.
      d.unfit = !field_default(used_part(file_kept.full_default), d.shown);
      set_row_text(p, 13, d.shown);
      file_kept.full_default.clear();
    }
    // The caller's limit is cut to the length a panel text can hold, so typing cannot run past the
    // end of the field's text.
    d.maxlen = std::min(maxlen, p.text_len());
    d.numonly = numonly;
    open_dialog(d, id);
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    redraw_dialog(d);
    return;
  }
  int hit = 0, row = 0;
  // PICPRM finds the row under the pointer and PRCEVT then applies the event to the panel, so the
  // field read below already includes this keystroke.
  PICPRM(p, hit, row, x, y, dev);
  PRCEVT(p, x, y, hit, row, dev, value, aux, d.focus, d.cursor, d.maxlen, d.numonly);
  if (is_click(dev, aux, hit, 9) || is_return_key(dev, value, aux)) {
    std::string text = std::string(p.row_text(13));
    // An empty or blank field rings the bell and leaves the dialog open; the status is still
    // DLG_OPEN.
    if (used_part(text).empty()) {
      GLBELL();
      return;
    }
    if (d.unfit && used_part(text) == used_part(d.shown)) {
      // The cut default is not the name it stands for.
      int zero = 0;
      set_msglin(2, kTooLong);
      ERRBOX(x, y, dev, value, aux, zero);
      return;
    }
    set_msglin(3, text);
    close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
  } else if (is_click(dev, aux, hit, 10)) {
    close_dialog(d, dev, value, aux, status, DLG_CANCELLED);
  }
}

// ---- SEARCH -----------------------------------------------------------------------

constexpr int S_OK = 9, S_CANCEL = 10, S_VALUE = 12, S_TOL = 20, S_EXACT = 22;
// The row numbers follow another order than the texts in kSearchTexts, so each radio row names its
// text itself: S_NE is row 19 but shows text 7, \".NE.\".
constexpr int S_EQ = 14, S_LT = 15, S_GT = 16, S_LE = 17, S_GE = 18, S_NE = 19;

constexpr std::array<std::string_view, 14> kSearchTexts{
    "SEARCH", "OK", "CANCEL", "Value :", "", ".EQ.", ".NE.", ".LT.", ".GT.", ".LE.", ".GE.",
    "", "Tolerance :", "Exact match"};
constexpr Layout L{kSearchTexts};
// The comparison radio group, two buttons a line right of the value.
constexpr int XA = 2140, XB = 2470, RW = 300;
constexpr auto kSearchFrame = dialog_frame(1388, 2139, 2804, 1206);
constexpr LayoutRow kSearchRows[] = {
    L.text(8, 0, 1, (1388 + 2804) / 2, 2139 - 109, 3, 3, 56, 1),
    L.button(S_OK, 11, 1558, 1426, 1869, 1316, 2),
    L.button(S_CANCEL, 11, 2322, 1426, 2634, 1316, 3),
    L.text(11, 0, 1, 1728, 1864, 2, 3, 56, 4),
    L.field(S_VALUE, 1, 1756, 1919, 2096, 1810, 5),
    hidden(13),
    L.radio(S_EQ, 14, ST_ON, 11, XA, 1919, XA + RW, 1854, 6),
    L.radio(S_NE, 14, ST_OFF, 11, XB, 1919, XB + RW, 1854, 7),
    L.radio(S_LT, 14, ST_OFF, 11, XA, 1837, XA + RW, 1772, 8),
    L.radio(S_GT, 14, ST_OFF, 11, XB, 1837, XB + RW, 1772, 9),
    L.radio(S_LE, 14, ST_OFF, 11, XA, 1755, XA + RW, 1690, 10),
    L.radio(S_GE, 14, ST_OFF, 11, XB, 1755, XB + RW, 1690, 11),
    L.field(S_TOL, 1, 1756, 1755, 2096, 1645, 12),
    L.text(21, 0, 1, 1728, 1700, 2, 3, 56, 13),
    L.check(S_EXACT, 11, 1558, 1600, 2300, 1500, 14),
};

// ---- Export Table File ----------------------------------------------------------------

constexpr int E_OK = 10, E_CANCEL = 11, E_FILE = 12, E_SCROLL = 14, E_LISTBOX = 16,
              E_HEADINGS = 18, E_LINES = 19;

// The word between the brackets is what the export is given. The position in this array, counted
// from 1, is the value kept in export_kept.separator.
constexpr std::array<std::string_view, 10> EXPSEP = {
    "<tab>", "< >", "<,>", "<;>", "<:>", "<|>", "<%>", "<$>", "</>", "<\\>"};
// The number 10 is also written out in the marks array, the list filling, the scroll calls and the
// range test of a press, so a new separator means changing those as well.
static_assert(EXPSEP.size() == 10);

constexpr std::array<std::string_view, 8> kExportTexts{
    "Export Table File", "OK", "CANCEL", "", "Filename :", "Column Separators",
    "Column Headings", "Line Numbers"};
constexpr Layout X{kExportTexts};
constexpr auto kExportFrame = dialog_frame(1246, 2578, 3002, 1481);
constexpr LayoutRow kExportRows[] = {
    hidden(8),
    X.text(9, 0, 1, (1246 + 3002) / 2, 2578 - 109, 3, 3, 56, 1),
    X.button(E_OK, 11, 1416, 1700, 1727, 1590, 2),
    X.button(E_CANCEL, 11, 2521, 1700, 2832, 1590, 3),
    X.field(E_FILE, 1, 1614, 2386, 2828, 2276, 4),
    X.text(13, 0, 1, 1586, 2331, 2, 3, 56, 5),
    scroll(E_SCROLL, 2691, 2139, 2776, 1837, 0),
    X.text(15, 0, 1, 2209, 2180, 1, 0, 56, 6),
    box(E_LISTBOX, 1, 2209, 2139, 2691, 1837, 1),
    hidden(17),
    X.check(E_HEADINGS, 11, 1330, 2139, 2100, 2040, 7),
    X.check(E_LINES, 11, 1330, 1990, 2100, 1890, 8),
};

// The separator list is a panel of its own, drawn over the E_LISTBOX row of the dialog's panel.
// The marks are indexed from 0 with one entry set, while first, the item at the top of the list,
// counts from 1.
struct ExportDialog {
  SheetDialog d{make_panel(20, 12, kExportTexts, {kExportFrame, kExportRows})};
  Panel list{LSTROW, LSTROW, 5};
  std::array<int, 10> marks{};
  int vis = 0;
  int first = 1;
};

// The dialogs' records, kept for the whole run.
struct SheetDialogs {
  SheetDialog file{make_panel(14, 6, kFieldTexts, {kFileFrame, kFileRows})};
  SheetDialog text{make_panel(14, 6, kFieldTexts, {kTextFrame, kTextRows})};
  SheetDialog search{make_panel(23, 16, kSearchTexts, {kSearchFrame, kSearchRows})};
  ExportDialog exp;
};
SheetDialogs sheet_dialogs;

// Redraws the list after the mark or the scroll position changed. FILLST is given the visible
// count before SCRTHM uses it to place the scroll thumb, so the two calls must stay in this order.
void fill_separators(ExportDialog& e) {
  // Built on the first call and kept, because EXPSEP holds string views while the list is filled
  // from strings.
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

// Replaces the panels, focus, marks and scroll position with newly built ones. The values in
// search_kept, export_kept and file_kept are separate objects and stay as they are.
void reset_sheet_dialogs() { sheet_dialogs = SheetDialogs{}; }

bool field_default(std::string_view TEXT, std::string& SHOWN) {
  if (TEXT.size() <= std::size_t(FLDLEN)) {
    SHOWN = std::string(TEXT);
    return true;
  }
  // A name of 81 characters becomes its first 77 and three dots, 80 in all, so the result fills
  // the field exactly.
  SHOWN = std::string(TEXT.substr(0, std::size_t(FLDLEN - 3))) + "...";
  return false;
}

int FILDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS) {
  one_field_dialog(sheet_dialogs.file, DLG_FILE, X, Y, DEV, VALUE, AUX, STATUS, PNLTXL, 0);
  return 0;
}

int TXTDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, int MAXLEN,
           int NUMBERS) {
  one_field_dialog(sheet_dialogs.text, DLG_TEXT, X, Y, DEV, VALUE, AUX, STATUS, MAXLEN, NUMBERS);
  return 0;
}

int SRCDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS) {
  SheetDialog& d = sheet_dialogs.search;
  Panel& p = d.panel;
  STATUS = DLG_OPEN;
  const int t = store.CURTST;
  if (d.first) {
    // The whole radio group is switched off before .EQ. is switched on; otherwise the operator of
    // the previous search would stay lit beside it.
    SETCLM(p, COL_GROUP, 14, COL_STATE, 0);
    p(S_EQ, COL_STATE) = ST_ON;
    set_row_text(p, S_VALUE, "");
    // The last selected parameter in position order.
    search_kept.parameter = 0;
    // PARLST turns a column position into the parameter's slot in the store, and SELPAR, PARTYP
    // and the search itself are indexed by slot. The loop overwrites earlier finds, so the highest
    // selected position wins and slot 0 remains when nothing is selected.
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k)
      if (store.SELPAR[store.PARLST[t][k]] != 0) search_kept.parameter = store.PARLST[t][k];
    char type = store.PARTYP[search_kept.parameter];
    std::string tol;
    int len = 0;
    REATXT(search_kept.tolerance, tol, len, 4);
    // The length is held at 0 or more because a negative value turned into size_t would become a
    // huge count.
    set_row_text(p, S_TOL, tol.substr(0, std::size_t(std::max(len, 0))));
    // The tolerance is open only for a real column, and the exact-match box only for a string
    // column. Dimmed, the box still shows the kept choice.
    p(S_TOL, COL_STATE) = ISREAL(type) ? ST_OFF : ST_DIM_OFF;
    if (ISSTRG(type))
      p(S_EXACT, COL_STATE) = search_kept.exact ? ST_ON : ST_OFF;
    else
      p(S_EXACT, COL_STATE) = search_kept.exact ? ST_DIM_ON : ST_DIM_OFF;
    d.maxlen = 16;
    d.numonly = 1;
    open_dialog(d, DLG_SEARCH);
    return 0;
  }
  if (DEV == EV_REDRAW && VALUE == -1) {
    redraw_dialog(d);
    return 0;
  }
  char type = store.PARTYP[search_kept.parameter];
  int hit = 0, row = 0;
  PICPRM(p, hit, row, X, Y, DEV);
  PRCEVT(p, X, Y, hit, row, DEV, VALUE, AUX, d.focus, d.cursor, d.maxlen, d.numonly);
  // The value field of a string column takes any characters.
  d.numonly = (d.focus == S_VALUE && ISSTRG(type)) ? 0 : 1;
  // Set after PRCEVT because the event may have moved the focus; the limits therefore govern the
  // next event. A string value is held to 8 characters, a number to 16.
  d.maxlen = (d.focus == S_VALUE && ISSTRG(type)) ? 8 : 16;

  if (is_click(DEV, AUX, hit, S_CANCEL)) {
    close_dialog(d, DEV, VALUE, AUX, STATUS, DLG_CANCELLED);
    return 0;
  }
  if (!is_click(DEV, AUX, hit, S_OK) && !is_return_key(DEV, VALUE, AUX)) return 0;
  std::string value(used_part(p.row_text(S_VALUE)));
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
  // This is only a check that the text is a number: v is dropped, and SRCPAR gets the typed text
  // itself.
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
    std::string tol(used_part(p.row_text(S_TOL)));
    // An empty tolerance is no error; the one kept from before stays in force.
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
  // SRCPAR takes the selected count and hands back the new one. The screen subtracts the count it
  // noted before the dialog to report how many entries matched.
  int count = store.NSELEN;
  SRCPAR(search_kept.parameter, value, search_kept.tolerance, op, search_kept.exact, count);
  store.NSELEN = count;
  close_dialog(d, DEV, VALUE, AUX, STATUS, DLG_CONFIRMED);
  return 0;
}

int EXPDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, UnitPool& UNTPOL) {
  ExportDialog& e = sheet_dialogs.exp;
  Panel& p = e.d.panel;
  STATUS = DLG_OPEN;
  // The opening is written out instead of calling open_dialog, since the list panel has to be
  // drawn after the dialog's own panel and would otherwise be covered by it.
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
    // The list takes its position from the dialog's list box, so this must come after CTRPNL has
    // moved the panel to the dialog centre.
    CPYFRM(e.list, p, E_LISTBOX);
    e.list.clear_row(3);
    p(E_LISTBOX, COL_COLOUR) = 15;
    CHKBOX(p(E_HEADINGS, COL_STATE), export_kept.headings, 2);
    CHKBOX(p(E_LINES, COL_STATE), export_kept.line_numbers, 2);
    // The extension counts towards the 80 characters: a root of 76 fits exactly, while one of 77
    // gives 81 and is shown cut.
    e.d.unfit = !field_default(std::string(used_part(store.ROOTNM)) + ".exp", e.d.shown);
    set_row_text(p, E_FILE, e.d.shown);
    RENALL(p);
    SCRPSH(DLG_EXPORT);
    fill_separators(e);
    GLBWRT();
    return 0;
  }
  if (DEV == EV_REDRAW && VALUE == -1) {
    redraw_dialog(e.d);
    RENALL(e.list);
    return 0;
  }
  // A press on the separator list moves the mark.
  if (DEV == EV_MOUSE && AUX == 1) {
    // The list is tried before the dialog's panel because it lies on top of it. A press on the
    // item already marked is taken here too but changes nothing.
    int item = 0, lrow = 0;
    PICPRM(e.list, item, lrow, X, Y, DEV);
    if (item >= 1 && item <= 10) {
      if (e.list(lrow, COL_STATE) == ST_OFF) {
        e.marks.fill(0);
        e.marks[std::size_t(item - 1)] = 1;
        // The choice is kept at the press, not at OK, so it also outlasts a CANCEL.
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
    close_dialog(e.d, DEV, VALUE, AUX, STATUS, DLG_CANCELLED);
    return 0;
  }
  if (!is_click(DEV, AUX, hit, E_OK) && !is_return_key(DEV, VALUE, AUX)) return 0;
  std::string file(used_part(p.row_text(E_FILE)));
  if (file.empty()) {
    GLBELL();
    return 0;
  }
  // As in the file-name dialog, a cut default is refused while unedited, since it would write to a
  // name ending in dots rather than to the intended one.
  if (e.d.unfit && file == used_part(e.d.shown)) {
    int zero = 0;
    set_msglin(2, kTooLong);
    ERRBOX(X, Y, DEV, VALUE, AUX, zero);
    return 0;
  }
  // Mode 1 reads the box into the kept value, where mode 2 at the opening set the box from it.
  // Both must be read before EXPTAB, which takes them as arguments.
  CHKBOX(p(E_HEADINGS, COL_STATE), export_kept.headings, 1);
  CHKBOX(p(E_LINES, COL_STATE), export_kept.line_numbers, 1);
  set_msglin(2, "Writing Free-Format Data file");
  BSYBOX();
  std::string_view entry = EXPSEP[std::size_t(export_kept.separator - 1)];
  // Strips the brackets: \"<,>\" gives \",\" and \"<tab>\" gives the word \"tab\", which is passed
  // to EXPTAB as it is.
  std::string sepword(entry.substr(1, entry.size() - 2));
  int err = 0;
  EXPTAB(file, sepword, UNTPOL, export_kept.headings, export_kept.line_numbers, err);
  // This result gets the bell alone, other failures an ERROR box naming the file. In both cases
  // the dialog stays open with the typed name.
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
  // Suppressed rows are left out of the count: 120 rows with 5 suppressed are reported as 115.
  export_kept.rows_written = store.NROWS - store.NSUPEN;
  export_kept.last_file = file;
  close_dialog(e.d, DEV, VALUE, AUX, STATUS, DLG_CONFIRMED);
  return 0;
}

}  // namespace dorva
