// The TABLE SPREADSHEET screen: loading, the status counts, the grid
// refresh, the commands of the command column and the routing of events to
// the dialogs it opens.
#include <algorithm>
#include <array>
#include <string>

#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "frame/startup.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"
#include "sheet/handover.hpp"
#include "sheet/sheet.hpp"
#include "sheet/transformer.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

// Rows of the screen panel that the screen addresses.
constexpr int R_GRID = 3, R_MESSAGE = 10, R_FILE = 93, R_TEST = 91, R_THUMB = 80;
constexpr int R_MINUS = 78, R_PLUS = 79, R_VSCROLL = 50, R_HSCROLL = 51;
constexpr int MESSAGE_BACKGROUND = 14;  // colour of the frame under the message line

// The nine row and parameter-selection buttons dimmed for a test with no rows.
constexpr int kRowButtons[] = {58, 38, 63, 62, 59, 60, 74, 65, 66};

// Commands whose dialog is open and waits for its answer.
constexpr int CMD_RENAME = 52, CMD_SAVE = 69, CMD_LOAD = 70, CMD_TEXTSIZE = 109;

// Screen-stack ids of the dialogs this screen opens.
constexpr int DLG_FILE = 11, DLG_TRANSFORMER = 12, DLG_SEARCH = 15, DLG_TEXT = 16,
              DLG_EXPORT = 20, DLG_PCA = 27, DLG_COORDS = 31;

struct SheetState {
  bool first_entry = true;
  int load = 1;
  bool test_changed = false, counts = false, grid = false;
  int SPRBOX[4] = {28, 2251, 2934, 261};
  int SPRTSZ = 45;
  int SPRNVR = 0, SPRNVC = 0;
  int SPRTOP = 1, SPRLFT = 1;
  int SPRNPT = 0;
  int SPRNSR = 0, SPRNSC = 0;
  int pending = 0;
  int search_before = 0;
  int transform_position = 0;   // the TRANSFORMER's column
  Panel panel = make_spreadsheet_panel();
  Panel list{SPRLSR, SPRLSR, 8};
  Panel thumb{1000, 1000, 5};
  GridContents contents;
  int focus = 0, cursor = 0, maxlen = PNLTXL, numonly = 0;
  // Rows 1 and 2 as they were before the first drawing emptied them: the
  // background over the whole screen.
  PanelRow background{}, background_frame{};
};

SheetState& sheet() {
  static SheetState s;
  return s;
}

std::string trimmed(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

// Message line of the screen (row 10).
void message(std::string_view text) {
  SheetState& s = sheet();
  std::string t(text.substr(0, std::min<std::size_t>(text.size(), PNLTXL)));
  if (t.empty()) t = " ";
  SETLAB(s.panel, R_MESSAGE, MESSAGE_BACKGROUND, t, int(trimmed(t).size()));
}

void count_label(int row, int value) {
  std::string text;
  int len = 0;
  INTSTR(value, text, len);
  SETLAB(sheet().panel, row, MESSAGE_BACKGROUND, text, len);
}

void set_state(int row, int state) {
  SheetState& s = sheet();
  if (s.panel(row, COL_STATE) == state) return;
  s.panel(row, COL_STATE) = state;
  RENONE(s.panel, row);
}

// The dialog with the given stack id, called with the event.
void call_dialog(int id, int& x, int& y, int& dev, int& value, int& aux, int& status,
                 UnitPool& pool) {
  SheetState& s = sheet();
  status = DLG_OPEN;
  switch (id) {
    case DLG_ERROR: ERRBOX(x, y, dev, value, aux, status); break;
    case DLG_FILE: FILDLG(x, y, dev, value, aux, status); break;
    case DLG_SEARCH: SRCDLG(x, y, dev, value, aux, status); break;
    case DLG_TEXT:
      TXTDLG(x, y, dev, value, aux, status, s.pending == CMD_TEXTSIZE ? 3 : 6,
             s.pending == CMD_TEXTSIZE ? 1 : 0);
      break;
    case DLG_ASK: ASKBOX(x, y, dev, value, aux, status); break;
    case DLG_EXPORT: EXPDLG(x, y, dev, value, aux, status, pool); break;
    case DLG_TRANSFORMER: TRNDLG(x, y, dev, value, aux, status, pool, s.transform_position); break;
    case DLG_ABOUT: ABTSCR(x, y, dev, value, aux, status); break;
    case DLG_HELP:
      help_topic_from_screen(s.panel, x, y, dev, aux);
      HLPDLG(x, y, dev, value, aux, status);
      break;
    default:
      // A dialog of a later screen: close it at once.
      SCRPOP();
      EVTRST(dev, value, aux);
      status = DLG_CANCELLED;
      break;
  }
}

// Opens the ERROR box with a refusal text.
void refuse(std::string_view text, int& x, int& y, int& dev, int& value, int& aux) {
  set_msglin(2, text);
  int status = 0;
  ERRBOX(x, y, dev, value, aux, status);
}

void busy(std::string_view text) {
  set_msglin(2, text);
  BSYBOX();
}

void draw_grid_list() { RENALL(sheet().list); }

// The whole screen drawn again, background included: after a dialog larger
// than the grid box (HELP, ABOUT) has closed, the grid alone does not cover
// what it left.
void draw_whole_screen() {
  SheetState& s = sheet();
  PanelRow empty1 = s.panel.row(1), empty2 = s.panel.row(2);
  s.panel.set_row(1, s.background);
  s.panel.set_row(2, s.background_frame);
  RENALL(s.panel);
  s.panel.set_row(1, empty1);
  s.panel.set_row(2, empty2);
  RENALL(s.thumb);
  draw_grid_list();
}

void redraw_dialogs(int& x, int& y, int& dev, int& value, int& aux, UnitPool& pool) {
  for (int i = 0; i < dialogs.SCRSTK.count; ++i) {
    int rx = x, ry = y, rdev = EV_REDRAW, rvalue = -1, raux = 0, status = 0;
    call_dialog(dialogs.SCRSTK.ids[std::size_t(i)], rx, ry, rdev, rvalue, raux, status, pool);
  }
  (void)dev;
  (void)value;
  (void)aux;
}

void grid_refresh() {
  SheetState& s = sheet();
  s.SPRNPT = store.TESTS[store.CURTST][TSNPAR];
  int unchanged = 0;
  SCRTHM(s.panel, R_VSCROLL, s.SPRNVR, store.NROWS, s.SPRTOP, unchanged);
  if (!unchanged) RENONE(s.panel, R_VSCROLL);
  SCRTHM(s.panel, R_HSCROLL, s.SPRNVC, s.SPRNPT, s.SPRLFT, unchanged);
  if (!unchanged) RENONE(s.panel, R_HSCROLL);
  s.SPRNSC = std::max(0, std::min(s.SPRNVC, s.SPRNPT - s.SPRLFT + 1));
  s.SPRNSR = std::max(0, std::min(s.SPRNVR, store.NROWS - s.SPRTOP + 1));
  SPRCEL(s.SPRLFT, s.SPRTOP, s.contents, s.SPRNSR, s.SPRNSC, std::max(s.SPRNVC, 1));
  SPRHDR(s.SPRLFT, s.SPRTOP, s.contents, s.SPRNSR, s.SPRNSC, std::max(s.SPRNVC, 1));
  SPRLAY(s.list, s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2], s.SPRBOX[3], s.SPRTSZ, s.contents,
         s.SPRNSR, s.SPRNSC, s.SPRNVR, s.SPRNVC, "PARAMS", s.SPRLFT, "REFCOD", s.SPRTOP);
  draw_grid_list();
  GLBWRT();
}

void counts_refresh() {
  SheetState& s = sheet();
  const int t = store.CURTST;
  s.SPRNPT = store.TESTS[t][TSNPAR];
  store.NROWS = store.TESTS[t][TSNROW];
  std::vector<std::string> rec = fmt_write("(I1,' of ',I1)", {t, store.NTESTS});
  std::string test = rec.empty() ? std::string("*") : rec[0];
  SETLAB(s.panel, R_TEST, MESSAGE_BACKGROUND, test, int(trimmed(test).size()));
  count_label(83, store.TESTS[t][TSNPAR]);
  count_label(84, 0);  // written below from NPSEL by the caller
  count_label(82, store.TESTS[t][TSNREF]);
  count_label(87, store.NROWS);
  count_label(88, store.NSELEN);
  count_label(89, store.NSUPEN);
}

// Symbol shape of every row of the shown test for the scattergram.
void set_row_symbols(const PlotStyle& style) {
  for (int i = 1; i <= store.NROWS; ++i) ROWSYM[i] = style[14];
}

void test_changed(const PlotStyle& style) {
  SheetState& s = sheet();
  s.test_changed = false;
  s.counts = s.grid = true;
  const int t = store.CURTST;
  store.NROWS = store.NORDER = store.TESTS[t][TSNROW];
  store.NSELEN = store.NSUPEN = 0;
  store.SELENT.fill(0);
  store.SUPENT.fill(0);
  set_row_symbols(style);
  // The refcode column of the test: its second parameter.
  int refcol = store.PARLST[t][2];
  if (store.NROWS > 0 && refcol > 0 && store.PARUNT[refcol] > 0)
    RDREFC(store.PARUNT[refcol], store.REFLST, store.NROWS);
  DGRDRW(s.thumb, store.TESTS[t][TESTNO]);
  RENALL(s.thumb);
  int state = store.NROWS <= 0 ? ST_DIM_OFF : ST_OFF;
  for (int row : kRowButtons) set_state(row, state);
  GLBWRT();
}

// The file-name text, cut to what its line can show.
void show_file_name(std::string_view name) {
  SheetState& s = sheet();
  std::string t = trimmed(name);
  int n = int(t.size());
  FITTXT(t, n, 56, 3042 - 426 - 20);
  SETLAB(s.panel, R_FILE, MESSAGE_BACKGROUND, t.substr(0, std::size_t(n)), n);
}

// Loads ROOTNM; true when the screen is to return at once (FLAG was set).
bool do_load(UnitPool& pool, NpSel& npsel, int& flag, int& x, int& y, int& dev, int& value,
             int& aux) {
  SheetState& s = sheet();
  s.load = 0;
  busy("Loading " + trimmed(store.ROOTNM));
  int result = 0;
  LDTAB(pool, result);
  if (result == LDOK) {
    store.SELENT.fill(0);
    store.SUPENT.fill(0);
    store.SELPAR.fill(0);
    for (int t = 1; t <= MAXTST; ++t) npsel[t] = 0;
    show_file_name(store.ROOTNM);
    store.CURTST = 1;
    s.SPRTOP = s.SPRLFT = 1;
    s.test_changed = true;
    set_state(R_MINUS, ST_DIM_OFF);
    set_state(R_PLUS, store.NTESTS < 2 ? ST_DIM_OFF : ST_OFF);
    GLBWRT();
    // The busy box covered the grid: the refresh draws it again.
    s.grid = true;
    RENALL(s.panel);
    return false;
  }
  if (result == LDNOTB) {
    if (store.NTESTS == 0) show_file_name("NoFile");
    set_msglin(2, "File " + trimmed(store.ROOTNM) + ".tab cannot be found.");
  } else {
    set_msglin(2, "File " + trimmed(store.ROOTNM) + ".tab could not be loaded.");
  }
  // The table shown stays, and so does the root name it came from, so that
  // Save... and Export... keep naming the table on the screen.
  if (store.NTESTS > 0 && !store.loaded_root.empty()) store.ROOTNM = store.loaded_root;
  s.test_changed = s.counts = s.grid = false;
  RENALL(s.panel);
  draw_grid_list();
  if (flag == 1) {
    flag = 0;
    return true;
  }
  int status = 0;
  ERRBOX(x, y, dev, value, aux, status);
  return false;
}

void step_test(int direction, const PlotStyle& style) {
  SheetState& s = sheet();
  (void)style;
  int t = store.CURTST;
  if (direction < 0 && t > 1) {
    --t;
    if (t == 1) set_state(R_MINUS, ST_DIM_OFF);
    if (t == store.NTESTS - 1) set_state(R_PLUS, ST_OFF);
  } else if (direction > 0 && t < store.NTESTS) {
    ++t;
    if (t == store.NTESTS) set_state(R_PLUS, ST_DIM_OFF);
    if (t == 2) set_state(R_MINUS, ST_OFF);
  }
  store.CURTST = t;
  s.SPRNPT = store.TESTS[t][TSNPAR];
  s.SPRTOP = s.SPRLFT = 1;
  store.NROWS = store.TESTS[t][TSNROW];
  s.test_changed = true;
  GLBWRT();
}

// A click on the grid list: the home button or a header.
void grid_click(int x, int y, int dev, ParSel& parsel, NpSel& npsel, int& ex, int& ey,
                int& edev, int& evalue, int& eaux) {
  SheetState& s = sheet();
  int id = 0, row = 0;
  PICPRM(s.list, id, row, x, y, dev);
  if (row == 0) return;
  if (row == 3) {
    if (s.SPRTOP != 1 || s.SPRLFT != 1) {
      s.SPRTOP = s.SPRLFT = 1;
      s.grid = true;
    }
    return;
  }
  if (s.list(row, COL_TYPE) != PRM_BUTTON || id == 0) return;
  if (store.NROWS <= 0) {
    refuse("No active data in the Spreadsheet.", ex, ey, edev, evalue, eaux);
    return;
  }
  int group = s.list(row, COL_GROUP);
  SPRCLK(s.list, row);
  if (group > 0) SELORD(id < 0 ? -id : id, parsel, npsel);
  s.counts = true;
}


}  // namespace

int SPRSHT(int& IPROC, int& IRETPR, int& PLTMOD, UnitPool& UNTPOL, RefList& VWRREF,
           RowList& VWRROW, int& NVWREF, ParSel& PARSEL, NpSel& NPSEL, PlotStyle& PLTSTY,
           int& FLAG) {
  SheetState& s = sheet();
  int x = 0, y = 0, dev = 0, value = 0, aux = 0;

  if (s.first_entry) {
    s.first_entry = false;
    store.SELPAR.fill(0);
    store.SELENT.fill(0);
    s.panel(R_MINUS, COL_STATE) = ST_DIM_OFF;
    s.panel(R_PLUS, COL_STATE) = ST_DIM_OFF;
    store.CURTST = 1;
    s.SPRTOP = s.SPRLFT = 1;
    s.SPRNPT = store.TESTS[1][TSNPAR];
    store.NROWS = store.NORDER = store.TESTS[1][TSNROW];
    store.NSELEN = store.NSUPEN = 0;
    CPYFRM(s.thumb, s.panel, R_THUMB);
    for (int i = 0; i < 4; ++i) s.SPRBOX[i] = s.panel(R_GRID, COL_X1 + i);
    dialogs.DLGCEN = {(s.SPRBOX[0] + s.SPRBOX[2]) / 2, (s.SPRBOX[1] + s.SPRBOX[3]) / 2};
    SPRFIT(s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2], s.SPRBOX[3], s.SPRTSZ, s.SPRNVR, s.SPRNVC);
    int unchanged = 0;
    SCRTHM(s.panel, R_VSCROLL, s.SPRNVR, store.NROWS, 1, unchanged);
    SCRTHM(s.panel, R_HSCROLL, s.SPRNVC, s.SPRNPT, 1, unchanged);
    NPSEL[1] = 0;
    dialogs.SCRSTK.count = 0;
    s.panel.set_text(s.panel(R_MESSAGE, COL_INDEX), " ");
    s.panel(R_MESSAGE, COL_COUNT) = 0;
    RENALL(s.panel);
    s.background = s.panel.row(1);
    s.background_frame = s.panel.row(2);
    for (int r = 1; r <= 2; ++r)
      for (int k = COL_X1; k <= COL_Y2; ++k) s.panel(r, k) = 0;
    s.SPRNSR = s.SPRNSC = 0;
    SPRLAY(s.list, s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2], s.SPRBOX[3], s.SPRTSZ, s.contents,
           0, 0, s.SPRNVR, s.SPRNVC, "PARAMS", 1, "REFCOD", 1);
    draw_grid_list();
    GLBWRT();
    s.test_changed = s.counts = s.grid = true;
  } else {
    dialogs.DLGCEN = {(s.SPRBOX[0] + s.SPRBOX[2]) / 2, (s.SPRBOX[1] + s.SPRBOX[3]) / 2};
    s.counts = s.grid = true;
    message(" ");
    RENALL(s.panel);
    RENALL(s.thumb);
  }
  for (int i = 1; i <= MAXFRG; ++i) store.ROWORD[i] = i;

  while (true) {
    // Pending work first, in order.
    if (s.load != 0 && do_load(UNTPOL, NPSEL, FLAG, x, y, dev, value, aux)) return 0;
    if (s.test_changed) test_changed(PLTSTY);
    if (s.counts) {
      s.counts = false;
      counts_refresh();
      count_label(84, NPSEL[store.CURTST]);
    }
    if (s.grid) {
      s.grid = false;
      grid_refresh();
    }
    if (dialogs.SCRSTK.count > 0 && dev == EV_REDRAW) redraw_dialogs(x, y, dev, value, aux, UNTPOL);

    GETEVT(x, y, dev, value, aux);
    if (dev == EV_NONE) continue;

    if (dev == EV_REDRAW && value == -1) {
      RENALL(s.panel);
      RENALL(s.thumb);
      draw_grid_list();
      redraw_dialogs(x, y, dev, value, aux, UNTPOL);
      GLBWRT();
      dev = 0;
      continue;
    }

    // A dialog is open: only it sees the event.
    if (dialogs.SCRSTK.count > 0) {
      int top = top_dialog();
      int status = 0;
      call_dialog(top, x, y, dev, value, aux, status, UNTPOL);
      // A refused formula: the ERROR box shows what fits of the compiler's
      // text, the message line all of it.
      if (top == DLG_TRANSFORMER && top_dialog() == DLG_ERROR) message(msglin_used(2));
      if (status == DLG_OPEN) {
        dev = 0;
        continue;
      }
      bool answered = false;
      if (status == DLG_CONFIRMED) {
        switch (top) {
          case DLG_FILE: {
            std::string root = trimmed(dialogs.MSGLIN[2]);
            if (s.pending == CMD_LOAD) {
              if (file_exists(root + ".tab")) {
                store.ROOTNM = root;
                s.load = 1;
              } else {
                refuse(root + ".tab does not exist!", x, y, dev, value, aux);
                answered = true;
              }
            } else if (s.pending == CMD_SAVE) {
              busy("Saving " + root + ".tab/fgd");
              int err = 0;
              std::string failed = root + ".tab";
              SAVTAB(root, err);
              if (err == SVOK) {
                failed = root + ".fgd";
                SAVFGD(root, UNTPOL, err);
              }
              if (err != SVOK) {
                // The dialog opens again with the typed name and the ERROR
                // box over it.
                draw_grid_list();
                set_msglin(1, "SAVE MELVO FILES");
                set_msglin(2, "File :");
                set_msglin(3, root);
                int reopened = 0;
                FILDLG(x, y, dev, value, aux, reopened);
                refuse("Cannot write " + failed, x, y, dev, value, aux);
              } else {
                int rows = 0;
                for (int t = 1; t <= store.NTESTS; ++t) rows += store.TESTS[t][TSNROW];
                rows -= store.NSUPEN;
                std::string n;
                int len = 0;
                INTSTR(rows, n, len);
                message(n.substr(0, std::size_t(len)) + " rows saved in " + root + ".tab");
              }
              answered = true;
            }
            break;
          }
          case DLG_SEARCH: {
            std::string n;
            int len = 0;
            INTSTR(store.NSELEN - s.search_before, n, len);
            message(n.substr(0, std::size_t(len)) + " entries matched.");
            answered = true;
            s.counts = s.grid = true;
            break;
          }
          case DLG_TEXT: {
            std::string typed = trimmed(dialogs.MSGLIN[2]);
            if (s.pending == CMD_TEXTSIZE) {
              int size = 0;
              int verdict = text_size_value(typed, size);
              if (verdict != 0) {
                if (verdict == 1) {
                  GLBELL();
                  set_msglin(1, "Set Text Size");
                  set_msglin(2, "Size :");
                  set_msglin(3, typed);
                  TXTDLG(x, y, dev, value, aux, status, 3, 1);
                  dev = 0;
                  continue;
                }
                s.SPRTSZ = size;
                message(" ");
                SPRFIT(s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2], s.SPRBOX[3], s.SPRTSZ, s.SPRNVR,
                       s.SPRNVC);
                s.SPRTOP = s.SPRLFT = 1;
                // The new layout may leave a strip of the box that the old
                // one covered: clear the box (keeping its outline) first.
                GLCLRR(s.panel(R_GRID, COL_COLOUR), s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2],
                       s.SPRBOX[3]);
                s.grid = true;
                answered = true;
              }
            } else if (s.pending == CMD_RENAME) {
              std::string msg;
              int flag = 0;
              std::string name = typed;
              PARREN(name, PARSEL[store.CURTST][1], msg, flag);
              if (flag != 0) {
                refuse(msg, x, y, dev, value, aux);
                answered = true;
              } else {
                s.grid = true;
              }
            }
            break;
          }
          case DLG_EXPORT: {
            std::string n;
            int len = 0;
            INTSTR(export_kept.rows_written, n, len);
            message(n.substr(0, std::size_t(len)) + " rows written to " + export_kept.last_file);
            answered = true;
            break;
          }
          case DLG_ASK: QUITPR(); break;
          case DLG_TRANSFORMER:
          case DLG_PCA: s.counts = s.grid = true; break;
          default: break;
        }
      }
      // The message line is cleared, except under an ERROR box that closes
      // over a dialog still open: that dialog's prompt stays.
      if (!answered && !(top == DLG_ERROR && dialogs.SCRSTK.count > 0)) message(" ");
      if (top == DLG_HELP || top == DLG_ABOUT || top == DLG_TRANSFORMER) {
        draw_whole_screen();
        redraw_dialogs(x, y, dev, value, aux, UNTPOL);
        GLBWRT();
      } else if (!(s.load || s.test_changed || s.counts || s.grid)) {
        draw_grid_list();
        redraw_dialogs(x, y, dev, value, aux, UNTPOL);
        GLBWRT();
      }
      dev = 0;
      continue;
    }

    // No dialog: cursor keys scroll the grid.
    if (dev == EV_KEY && value == KEY_CURSOR) {
      if (aux == KEY_LEFT && s.SPRLFT >= 2) { --s.SPRLFT; s.grid = true; }
      else if (aux == KEY_RIGHT && s.SPRNPT >= s.SPRLFT + s.SPRNVC) { ++s.SPRLFT; s.grid = true; }
      else if (aux == KEY_DOWN && store.NROWS >= s.SPRTOP + s.SPRNVR) { ++s.SPRTOP; s.grid = true; }
      else if (aux == KEY_UP && s.SPRTOP >= 2) { --s.SPRTOP; s.grid = true; }
      dev = 0;
      continue;
    }

    int id = 0, row = 0;
    PICPRM(s.panel, id, row, x, y, dev);
    PRCEVT(s.panel, x, y, id, row, dev, value, aux, s.focus, s.cursor, s.maxlen, s.numonly);
    if (dev != EV_MOUSE || aux != 1 || id == 0) {
      dev = 0;
      continue;
    }

    const int t = store.CURTST;
    int hasstr = 0;
    switch (id) {
      case CMD_LOAD:
      case CMD_SAVE:
        set_msglin(1, id == CMD_LOAD ? "LOAD MELVO FILES" : "SAVE MELVO FILES");
        set_msglin(2, "File :");
        set_msglin(3, trimmed(store.ROOTNM));
        file_kept.full_default = trimmed(store.ROOTNM);
        message("Enter Melvo root file name.");
        s.pending = id;
        {
          int status = 0;
          FILDLG(x, y, dev, value, aux, status);
        }
        break;
      case 40: case 41: case 46: case 55: {
        int mode = id == 40 ? 1 : id == 41 ? 2 : id == 46 ? 3 : 4;
        PLTOPT.AUTOLM = 1;
        if (id == 46) PLTOPT.POLHIS = 1;
        PLTMOD = mode;
        busy("Preparing plot data.");
        int refused = 0;
        PLTPRP(PLTMOD, PARSEL, NPSEL, refused);
        if (refused == 0) {
          IPROC = 2;
          IRETPR = 1;
          return 0;
        }
        RENALL(s.panel);
        draw_grid_list();
        {
          int status = 0;
          ERRBOX(x, y, dev, value, aux, status);
        }
        break;
      }
      case 54: {
        int none = 0;
        SELREF(store.NROWS, VWRREF, VWRROW, NVWREF, none);
        if (none != 0) {
          refuse("Select entries for viewing", x, y, dev, value, aux);
        } else {
          IPROC = 3;
          IRETPR = 1;
          return 0;
        }
        break;
      }
      case 42:
        HASSTR(t, PARSEL, NPSEL, hasstr);
        if (NPSEL[t] <= 1) refuse("Corr/Cov requires 2+ numerical parameters", x, y, dev, value, aux);
        else if (hasstr) refuse("Numerical parameters only", x, y, dev, value, aux);
        else {
          IPROC = 24;
          IRETPR = 1;
          return 0;
        }
        break;
      case 73:
      case R_THUMB:
        PLTOPT.IPARX = NPSEL[t] > 0 ? PARSEL[t][NPSEL[t]] : 1;
        IPROC = 23;
        IRETPR = 1;
        return 0;
      case 43:
        HASSTR(t, PARSEL, NPSEL, hasstr);
        if (hasstr) refuse("Numerical parameters only.", x, y, dev, value, aux);
        else if (NPSEL[t] <= 2) refuse("P.C.A. requires a minimum of THREE parameters.", x, y, dev, value, aux);
        else if (NPARTT() + NPSEL[t] > MAXPAR)
          refuse("No room for more parameters (200 at most).", x, y, dev, value, aux);
        else if (!PCA_AVAILABLE())
          refuse("Principal components are not available in this version.", x, y, dev, value, aux);
        break;
      case 38:
      case 37: {
        std::string no = id == 38 ? create_refusal(NPSEL[t], UNTPOL)
                                  : transform_refusal(NPSEL[t], PARSEL[t][1], UNTPOL);
        if (!no.empty()) {
          refuse(no, x, y, dev, value, aux);
          break;
        }
        s.transform_position = id == 38 ? s.SPRNPT + 1 : PARSEL[t][1];
        std::string name = id == 38 ? new_column_name(s.transform_position)
                                    : trimmed(store.PARNAM[store.PARLST[t][PARSEL[t][1]]]);
        set_msglin(2, name);
        set_msglin(1, (id == 38 ? "Creating " : "Transforming ") + name);
        message("Compose the transform expression using the calculator and/or the keyboard.");
        int status = 0;
        TRNDLG(x, y, dev, value, aux, status, UNTPOL, s.transform_position);
        break;
      }
      case 49:
        if (NPSEL[t] != 1) {
          refuse("Select ONE parameter to be SEARCHed.", x, y, dev, value, aux);
        } else {
          s.search_before = store.NSELEN;
          message("Set SEARCH parameter and logical operators.");
          int status = 0;
          SRCDLG(x, y, dev, value, aux, status);
        }
        break;
      case CMD_RENAME:
        if (NPSEL[t] != 1) refuse("Select ONE parameter to be re-named.", x, y, dev, value, aux);
        else if (PARSEL[t][1] == 1) refuse("Sorry, NFRAG can not be re-named.", x, y, dev, value, aux);
        else if (PARSEL[t][1] == 2) refuse("Sorry, REFCOD can not be re-named.", x, y, dev, value, aux);
        else {
          message("Enter new parameter name : 6 chars. max.");
          set_msglin(1, "Re-name Parameter");
          set_msglin(2, "Parameter :");
          set_msglin(3, trimmed(store.PARNAM[store.PARLST[t][PARSEL[t][1]]]));
          s.pending = CMD_RENAME;
          int status = 0;
          TXTDLG(x, y, dev, value, aux, status, 6, 0);
        }
        break;
      case 56:
        if (NPSEL[t] == 0) {
          refuse("No parameters selected!", x, y, dev, value, aux);
        } else {
          message("Enter file name for the export file.");
          int status = 0;
          EXPDLG(x, y, dev, value, aux, status, UNTPOL);
        }
        break;
      case 53: {
        int k1 = PARSEL[t][1], k2 = PARSEL[t][2];
        if (NPSEL[t] != 2) refuse("Select TWO parameters to be interchanged.", x, y, dev, value, aux);
        else if (k1 == 1 || k2 == 1) refuse("Sorry, NFRAG can not be moved.", x, y, dev, value, aux);
        else if (k1 == 2 || k2 == 2) refuse("Sorry, REFCOD can not be moved.", x, y, dev, value, aux);
        else {
          PARSWP(k1, k2);
          s.grid = true;
        }
        break;
      }
      case 66:
        for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
          store.SELPAR[store.PARLST[t][k]] = 1;
          PARSEL[t][k] = k;
        }
        NPSEL[t] = store.TESTS[t][TSNPAR];
        s.counts = s.grid = true;
        break;
      case 65:
        for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) store.SELPAR[store.PARLST[t][k]] = 0;
        NPSEL[t] = 0;
        s.counts = s.grid = true;
        break;
      case 48: {
        bool nfrag = false, refcod = false;
        for (int i = 1; i <= NPSEL[t]; ++i) {
          nfrag = nfrag || PARSEL[t][i] == 1;
          refcod = refcod || PARSEL[t][i] == 2;
        }
        if (NPSEL[t] == 0) refuse("No parameters selected!", x, y, dev, value, aux);
        else if (nfrag) refuse("Sorry, NFRAG can not be deleted.", x, y, dev, value, aux);
        else if (refcod) refuse("Sorry, REFCOD can not be deleted.", x, y, dev, value, aux);
        else {
          PARDEL(UNTPOL);
          s.SPRTOP = s.SPRLFT = 1;
          NPSEL[t] = 0;
          s.counts = s.grid = true;
        }
        break;
      }
      case 63:
      case 58:
      case 74:
      case 59:
      case 62:
      case 60: {
        std::string said = row_command(id);
        if (!said.empty()) message(said);
        s.counts = s.grid = true;
        break;
      }
      case 61: {
        if (store.NSUPEN == 0 && store.NSELEN == 0) {
          refuse("No entries are currently selected.", x, y, dev, value, aux);
          break;
        }
        busy("Removing Selected and Suppressed entries.");
        int before = store.NROWS;
        DELENT();
        // The refcode count of the rows kept.
        store.TESTS[t][TSNREF] = refcode_count(store.NROWS);
        store.SELENT.fill(0);
        store.SUPENT.fill(0);
        std::string n;
        int len = 0;
        INTSTR(before - store.NROWS, n, len);
        RENALL(s.panel);
        message(n.substr(0, std::size_t(len)) + " entries deleted.");
        store.NSUPEN = store.NSELEN = 0;
        set_row_symbols(PLTSTY);
        s.SPRTOP = 1;
        s.counts = s.grid = true;
        break;
      }
      case 110:
        if (store.NSELEN == 0) refuse("No entries selected.", x, y, dev, value, aux);
        else refuse("Coordinate export is not available in this version.", x, y, dev, value, aux);
        break;
      case CMD_TEXTSIZE: {
        message("Enter a value between 10 and 150");
        set_msglin(1, "Set Text Size");
        set_msglin(2, "Size :");
        std::string n;
        int len = 0;
        INTSTR(s.SPRTSZ, n, len);
        set_msglin(3, n.substr(0, std::size_t(len)));
        s.pending = CMD_TEXTSIZE;
        int status = 0;
        TXTDLG(x, y, dev, value, aux, status, 3, 1);
        break;
      }
      case 35:
        EVTRST(dev, value, aux);
        RENALL(s.panel);
        RENALL(s.thumb);
        draw_grid_list();
        GLBWRT();
        break;
      case 34: {
        message("Click on the button of interest or type keyword for more information.");
        set_msglin(1, "SPREADSHEET");
        set_msglin(2, "Help...");
        int status = 0;
        HLPDLG(x, y, dev, value, aux, status);
        break;
      }
      case 47: {
        message("Click on the program icons for a brief summary.");
        int status = 0;
        // The ABOUT screen is about as large as the window: it opens on the
        // middle of the screen, not of the grid, so that all of it shows.
        const std::array<int, 2> grid_centre = dialogs.DLGCEN;
        dialogs.DLGCEN = {2047, 1565};
        ABTSCR(x, y, dev, value, aux, status);
        dialogs.DLGCEN = grid_centre;
        break;
      }
      case 31: {
        set_msglin(1, "QUIT FROM DORVA");
        set_msglin(2, "Are you sure?");
        int status = 0;
        ASKBOX(x, y, dev, value, aux, status);
        break;
      }
      case R_MINUS: step_test(-1, PLTSTY); break;
      case R_PLUS: step_test(+1, PLTSTY); break;
      case R_VSCROLL:
      case R_HSCROLL: {
        int unchanged = 0;
        if (id == R_VSCROLL)
          SCRCLK(x, y, s.panel, value, R_VSCROLL, s.SPRNVR, store.NROWS, s.SPRTOP, unchanged);
        else
          SCRCLK(x, y, s.panel, value, R_HSCROLL, s.SPRNVC, s.SPRNPT, s.SPRLFT, unchanged);
        if (!unchanged) s.grid = true;
        break;
      }
      case R_GRID: grid_click(x, y, dev, PARSEL, NPSEL, x, y, dev, value, aux); break;
      default: break;
    }
    if (dev != EV_REDRAW) dev = 0;
  }
}

std::string formula_column_name(int K) {
  std::vector<std::string> rec = fmt_write("('TRN',I2)", {K});
  std::string name = rec.empty() ? std::string("TRN**") : rec[0];
  REPCHR(name, ' ', '0');
  return name;
}

int text_size_value(std::string_view TYPED, int& SIZE) {
  int size = 0;
  std::vector<std::string> recs{std::string(TYPED)};
  if (trimmed(TYPED).empty() || list_read(recs, {&size}) != 0) return 0;
  if (size < TXSMIN || size > TXSMAX) return 1;
  SIZE = size;
  return 2;
}

// State of the screen for the tests that drive it.
int spreadsheet_text_size() { return sheet().SPRTSZ; }
void spreadsheet_fit(int& rows, int& cols) {
  rows = sheet().SPRNVR;
  cols = sheet().SPRNVC;
}

}  // namespace dorva
