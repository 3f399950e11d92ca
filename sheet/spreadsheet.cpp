// The TABLE SPREADSHEET screen: loading, the status counts, the grid
// refresh, and the screen's command and dialog tables on the screen kit.
#include <algorithm>
#include <array>
#include <string>

#include "db/coords_dialog.hpp"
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
#include "sheet/correlation.hpp"
#include "sheet/handover.hpp"
#include "sheet/sheet.hpp"
#include "sheet/transformer.hpp"
#include "sheet/spreadsheet_screen.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

using S = SpreadsheetScreen;

constexpr int MESSAGE_BACKGROUND = 14;  // colour of the frame under the message line

// The nine row and parameter-selection buttons dimmed for a test with no rows.
constexpr int kRowButtons[] = {SP_CLEAR_REFS, SP_CREATE,  SP_SELECT_REFS,
                               SP_SUPPRESS_SELECTED, SP_SUPPRESS_UNSELECTED, SP_RESTORE,
                               SP_INVERT,     SP_CLEAR_PARS, SP_SELECT_PARS};

void message(S& s, std::string_view text) { screen_message(s, text); }

// Writes a number into a label of the screen panel, over the message line's background colour.
void count_label(S& s, int row, int value) {
  std::string text = int_string(value);
  SETLAB(s.sheet_panel, row, MESSAGE_BACKGROUND, text, int(text.size()));
}

// Changes a button's state and redraws it only when the state differs, so callers may set the same
// state repeatedly without flicker or extra drawing.
void set_state(S& s, int row, int state) {
  if (s.sheet_panel(row, COL_STATE) == state) return;
  s.sheet_panel(row, COL_STATE) = state;
  RENONE(s.sheet_panel, row);
}

void draw_grid_list(S& s) { RENALL(s.list); }

// Rebuilds the visible part of the grid from the table store and the scroll origins. SPRCEL and
// SPRHDR fill s.contents, SPRLAY turns that into list rows, and only then is the list drawn; a
// change to the store shows up once this has run.
void grid_refresh(S& s) {
  s.SPRNPT = store.TESTS[store.CURTST][TSNPAR];
  int unchanged = 0;
  // Each thumb is redrawn only when SCRTHM does not report it unchanged.
  SCRTHM(s.sheet_panel, SP_VSCROLL, s.SPRNVR, store.NROWS, s.SPRTOP, unchanged);
  if (!unchanged) RENONE(s.sheet_panel, SP_VSCROLL);
  SCRTHM(s.sheet_panel, SP_HSCROLL, s.SPRNVC, s.SPRNPT, s.SPRLFT, unchanged);
  if (!unchanged) RENONE(s.sheet_panel, SP_HSCROLL);
  // The columns to show are those from the origin to the last one, at most what fits. With 12
  // parameters, 10 visible columns and the origin at 5, this gives min(10, 8) = 8; an origin past
  // the end gives 0.
  s.SPRNSC = std::max(0, std::min(s.SPRNVC, s.SPRNPT - s.SPRLFT + 1));
  s.SPRNSR = std::max(0, std::min(s.SPRNVR, store.NROWS - s.SPRTOP + 1));
  // The visible column count is the leading dimension of the contents arrays, so it is kept at 1
  // or more even when no column fits. The calls that fill them must be given the same value.
  SPRCEL(s.SPRLFT, s.SPRTOP, s.contents, s.SPRNSR, s.SPRNSC, std::max(s.SPRNVC, 1));
  SPRHDR(s.SPRLFT, s.SPRTOP, s.contents, s.SPRNSR, s.SPRNSC, std::max(s.SPRNVC, 1));
  SPRLAY(s.list, s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2], s.SPRBOX[3], s.SPRTSZ, s.contents,
         s.SPRNSR, s.SPRNSC, s.SPRNVR, s.SPRNVC, "PARAMS", s.SPRLFT, "REFCOD", s.SPRTOP);
  draw_grid_list(s);
  GLBWRT();
}

// Brings the count labels up to date, and also copies the shown test's row and parameter counts
// into store.NROWS and SPRNPT. The grid refresh relies on both, which is why do_work runs this
// first.
void counts_refresh(S& s) {
  const int t = store.CURTST;
  s.SPRNPT = store.TESTS[t][TSNPAR];
  store.NROWS = store.TESTS[t][TSNROW];
  // Both numbers have one-digit fields, as in \"2 of 3\".
  std::vector<std::string> rec = fmt_write("(I1,' of ',I1)", {t, store.NTESTS});
  std::string test = rec.empty() ? std::string("*") : rec[0];
  SETLAB(s.sheet_panel, SP_TEST, MESSAGE_BACKGROUND, test, LENSTR(test));
  count_label(s, 83, store.TESTS[t][TSNPAR]);
  count_label(s, 84, 0);  // written below from NPSEL by the caller
  count_label(s, 82, store.TESTS[t][TSNREF]);
  count_label(s, 87, store.NROWS);
  count_label(s, 88, store.NSELEN);
  count_label(s, 89, store.NSUPEN);
}

// Symbol shape of every row of the shown test for the scattergram.
void set_row_symbols(const PlotStyle& style) {
  for (int i = 1; i <= store.NROWS; ++i) ROWSYM[i] = style[14];
}

// Prepares the store and the screen for the test in CURTST. It raises counts and grid instead of
// drawing them, and do_work, which calls it, carries both out in the same pass.
void show_new_test(S& s) {
  s.test_changed = false;
  s.counts = s.grid = true;
  const int t = store.CURTST;
  store.NROWS = store.NORDER = store.TESTS[t][TSNROW];
  // The counts NSELEN and NSUPEN must equal the number of set flags in SELENT and SUPENT, so they
  // are zeroed together. Row flags belong to the shown test alone and do not survive a change of
  // test.
  store.NSELEN = store.NSUPEN = 0;
  store.SELENT.fill(0);
  store.SUPENT.fill(0);
  set_row_symbols(s.call->PLTSTY);
  // The refcode column of the test: its second parameter.
  int refcol = store.PARLST[t][2];
  // The refcodes are read only for a test that has rows, a second parameter and a unit holding its
  // column. Otherwise REFLST keeps its former content.
  if (store.NROWS > 0 && refcol > 0 && store.PARUNT[refcol] > 0)
    RDREFC(store.PARUNT[refcol], store.REFLST, store.NROWS);
  DGRDRW(s.thumb, store.TESTS[t][TESTNO]);
  RENALL(s.thumb);
  // A test without rows has nothing to select, suppress or compute on, so the buttons in
  // kRowButtons are dimmed, and they are opened again for a test that has rows.
  int state = store.NROWS <= 0 ? ST_DIM_OFF : ST_OFF;
  for (int row : kRowButtons) set_state(s, row, state);
  GLBWRT();
}

// The file-name text, cut to what its line can show.
void show_file_name(S& s, std::string_view name) {
  // FITTXT may lower n to what fits in the width 3042 - 426 - 20 = 2596, so the label takes the
  // first n characters.
  std::string t(used_part(name));
  int n = int(t.size());
  FITTXT(t, n, 56, 3042 - 426 - 20);
  SETLAB(s.sheet_panel, SP_FILE, MESSAGE_BACKGROUND, t.substr(0, std::size_t(n)), n);
}

// Loads ROOTNM; true when the screen is to return at once (FLAG was set).
bool do_load(S& s, Event& e) {
  // The request is cleared before the work, so a refused load is not tried again at the next pass
  // of do_work.
  s.load = 0;
  busy("Loading " + std::string(used_part(store.ROOTNM)));
  int result = 0;
  LDTAB(s.call->UNTPOL, result);
  if (result == LDOK) {
    // The row flags, the parameter flags and the selection count of each test refer to the former
    // table, so they go together.
    store.SELENT.fill(0);
    store.SUPENT.fill(0);
    store.SELPAR.fill(0);
    for (int t = 1; t <= MAXTST; ++t) s.call->NPSEL[t] = 0;
    show_file_name(s, store.ROOTNM);
    store.CURTST = 1;
    s.SPRTOP = s.SPRLFT = 1;
    // show_new_test follows in the same pass of do_work and sets the row counts, refcodes and
    // buttons for test 1.
    s.test_changed = true;
    set_state(s, SP_MINUS, ST_DIM_OFF);
    set_state(s, SP_PLUS, store.NTESTS < 2 ? ST_DIM_OFF : ST_OFF);
    GLBWRT();
    // The busy box covered the grid: the refresh draws it again.
    s.grid = true;
    RENALL(s.sheet_panel);
    // A save that a crash cut short was finished before the load: say so.
    if (!store.recovered.empty()) message(s, store.recovered);
    return false;
  }
  if (result == LDNOTB && store.NTESTS == 0) show_file_name(s, "NoFile");
  // The refusal is worded while ROOTNM still holds the name that failed; the next step may put
  // back the name of the table on the screen.
  set_msglin(2, load_refusal(result, used_part(store.ROOTNM)));
  // The table shown stays, and so does the root name it came from, so that
  // Save... and Export... keep naming the table on the screen.
  if (store.NTESTS > 0 && !store.loaded_root.empty()) store.ROOTNM = store.loaded_root;
  // No new test is to be shown, so the pending refreshes are dropped. The panel and the list are
  // drawn as they stand to cover the busy box.
  s.test_changed = s.counts = s.grid = false;
  RENALL(s.sheet_panel);
  draw_grid_list(s);
  // With the caller's FLAG set, the refusal is not shown in a box: FLAG is cleared and true makes
  // do_work stop at once.
  if (s.call->FLAG == 1) {
    s.call->FLAG = 0;
    return true;
  }
  int status = 0;
  ERRBOX(e.x, e.y, e.dev, e.value, e.aux, status);
  return false;
}

// Moves one test back or forward and keeps the two stepping buttons in line with the position.
// With 3 tests, plus from 1 goes to 2 and opens minus, and plus from 2 goes to 3 and dims plus. At
// either end the number does not move.
void step_test(S& s, int direction) {
  int t = store.CURTST;
  if (direction < 0 && t > 1) {
    --t;
    if (t == 1) set_state(s, SP_MINUS, ST_DIM_OFF);
    if (t == store.NTESTS - 1) set_state(s, SP_PLUS, ST_OFF);
  } else if (direction > 0 && t < store.NTESTS) {
    ++t;
    if (t == store.NTESTS) set_state(s, SP_PLUS, ST_DIM_OFF);
    if (t == 2) set_state(s, SP_MINUS, ST_OFF);
  }
  store.CURTST = t;
  s.SPRNPT = store.TESTS[t][TSNPAR];
  // The new test may have fewer rows or columns than the old origins, so the view starts again at
  // the top left.
  s.SPRTOP = s.SPRLFT = 1;
  store.NROWS = store.TESTS[t][TSNROW];
  s.test_changed = true;
  GLBWRT();
}

// Hands over to screen PROCESS (it returns to the spreadsheet).
void hand_over(S& s, int process) {
  // The caller picks the next screen from IPROC, and IRETPR 1 is this screen's own number. Nothing
  // is left at once: the flag ends the screen's loop.
  s.call->IPROC = process;
  s.call->IRETPR = 1;
  s.leave = true;
}

// ---- the selection as the refusal checks read it ---------------------------------

int selected(const S& s) { return s.call->NPSEL[store.CURTST]; }
// Gives the i-th selected parameter, counted from 1 in click order, as a column position. It still
// has to go through PARLST to become a slot in the store.
int selected_position(const S& s, int i) { return s.call->PARSEL[store.CURTST][i]; }
bool has_string_parameter(const S& s) {
  int flag = 0;
  HASSTR(store.CURTST, s.call->PARSEL, s.call->NPSEL, flag);
  return flag != 0;
}
// Whether NFRAG (position 1) or REFCOD (position 2) is among the selected.
bool position_selected(const S& s, int position) {
  for (int i = 1; i <= selected(s); ++i)
    if (selected_position(s, i) == position) return true;
  return false;
}

// ---- refusal checks ----------------------------------------------------------------

std::string view_refusal(const S&) {
  // Looks at the flags themselves, so the refusal is lifted as soon as one row within the first
  // MAXFRG is selected.
  for (int i = 1; i <= store.NROWS && i <= MAXFRG; ++i)
    if (store.SELENT[i] != 0) return {};
  return "Select entries for viewing";
}

std::string correlation_refusal(const S& s) {
  // The count is tested first, so a single string column is answered with the need for two
  // parameters.
  if (selected(s) <= 1) return "Corr/Cov requires 2+ numerical parameters";
  if (has_string_parameter(s)) return "Numerical parameters only";
  return {};
}

std::string pca_refusal(const S& s) {
  if (has_string_parameter(s)) return "Numerical parameters only.";
  if (selected(s) <= 2) return "P.C.A. requires a minimum of THREE parameters.";
  // Room is asked for as many new parameters as are selected: with 198 in the table and 3 selected
  // the sum is 201, over the limit of 200 named in the message.
  if (NPARTT() + selected(s) > MAXPAR) return "No room for more parameters (200 at most).";
  return pca_room(selected(s), s.call->UNTPOL);
}

std::string create_check(const S& s) {
  return create_refusal(selected(s), s.call->UNTPOL);
}

// Position 0 stands for no selection, so that PARSEL is not read for a parameter nobody has
// chosen.
std::string transform_check(const S& s) {
  return transform_refusal(selected(s), selected(s) >= 1 ? selected_position(s, 1) : 0,
                           s.call->UNTPOL);
}

std::string search_refusal(const S& s) {
  if (selected(s) != 1) return "Select ONE parameter to be SEARCHed.";
  return {};
}

std::string rename_refusal(const S& s) {
  if (selected(s) != 1) return "Select ONE parameter to be re-named.";
  // Positions 1 and 2 of a test hold NFRAG and REFCOD. The rename, move and delete checks all
  // protect them by position, which works only as long as no swap moves them.
  if (selected_position(s, 1) == 1) return "Sorry, NFRAG can not be re-named.";
  if (selected_position(s, 1) == 2) return "Sorry, REFCOD can not be re-named.";
  return {};
}

std::string export_refusal(const S& s) {
  if (selected(s) == 0) return "No parameters selected!";
  return {};
}

std::string swap_refusal(const S& s) {
  int k1 = selected_position(s, 1), k2 = selected_position(s, 2);
  // The two positions mean something only when exactly two parameters are selected, so this test
  // has to come before those that use them.
  if (selected(s) != 2) return "Select TWO parameters to be interchanged.";
  if (k1 == 1 || k2 == 1) return "Sorry, NFRAG can not be moved.";
  if (k1 == 2 || k2 == 2) return "Sorry, REFCOD can not be moved.";
  return {};
}

std::string delete_pars_refusal(const S& s) {
  if (selected(s) == 0) return "No parameters selected!";
  if (position_selected(s, 1)) return "Sorry, NFRAG can not be deleted.";
  if (position_selected(s, 2)) return "Sorry, REFCOD can not be deleted.";
  return {};
}

std::string delete_refs_refusal(const S&) {
  // Deleting removes selected and suppressed rows alike, so it is refused only when there are
  // neither.
  if (store.NSUPEN == 0 && store.NSELEN == 0) return "No entries are currently selected.";
  return {};
}

std::string coords_refusal(const S&) {
  if (store.NSELEN == 0) return "No entries selected.";
  return {};
}

void coords(S& s, Event& e) {
  message(s, "Enter coordinate file name and format");
  int status = 0;
  CRDDLG(e.x, e.y, e.dev, e.value, e.aux, status, CRD_ROWS);
}

// ---- actions -------------------------------------------------------------------------

void load_or_save(S& s, Event& e, int id) {
  set_msglin(1, id == SP_LOAD ? "LOAD MELVO FILES" : "SAVE MELVO FILES");
  set_msglin(2, "File :");
  set_msglin(3, used_part(store.ROOTNM));
  file_kept.full_default = std::string(used_part(store.ROOTNM));
  message(s, "Enter Melvo root file name.");
  // Loading and saving share one dialog; this tells file_confirmed which of the two was asked for.
  // It must be set before the answer can arrive.
  s.pending = id;
  int status = 0;
  FILDLG(e.x, e.y, e.dev, e.value, e.aux, status);
}
void load(S& s, Event& e) { load_or_save(s, e, SP_LOAD); }
void save(S& s, Event& e) { load_or_save(s, e, SP_SAVE); }

// The four plots: histogram 1, scattergram 2, polar histogram 3, polar
// scattergram 4.
void plot(S& s, Event& e, int mode) {
  // Shared by the four plot commands. PLTPRP must accept the selected parameters before the plot
  // screen, process 2, is handed control.
  PLTOPT.AUTOLM = 1;
  if (mode == 3) PLTOPT.POLHIS = 1;
  s.call->PLTMOD = mode;
  busy("Preparing plot data.");
  int refused = 0;
  PLTPRP(s.call->PLTMOD, s.call->PARSEL, s.call->NPSEL, refused);
  if (refused == 0) {
    hand_over(s, 2);
    return;
  }
  // PLTPRP left its refusal in message line 2.
  RENALL(s.sheet_panel);
  // The busy box lay over the panel and the grid, so both are drawn again before the ERROR box
  // opens on top.
  draw_grid_list(s);
  int status = 0;
  ERRBOX(e.x, e.y, e.dev, e.value, e.aux, status);
}
void histogram(S& s, Event& e) { plot(s, e, 1); }
void scattergram(S& s, Event& e) { plot(s, e, 2); }
void polar_histogram(S& s, Event& e) { plot(s, e, 3); }
void polar_scattergram(S& s, Event& e) { plot(s, e, 4); }

// Collects the selected rows into the caller's reference and row lists, then leaves for the
// viewer, process 3. The lists must be complete by then, because they are the data it is handed.
void view(S& s, Event&) {
  int none = 0;
  SELREF(store.NROWS, s.call->VWRREF, s.call->VWRROW, s.call->NVWREF, none);
  hand_over(s, 3);
}

void correlation(S& s, Event&) { hand_over(s, 24); }

// The analysis and its report, then the summary; its OK adds the scores.
void principal_components(S& s, Event& e) {
  busy("Calculating the P.C. Scores");
  // The results are left in the shared correlation object: PCADLG shows its PCAEVL, and
  // pca_confirmed later turns its PCAEVC into score columns.
  pca_analyse(s.call->PARSEL, s.call->NPSEL);
  draw_grid_list(s);
  message(s, "Press OK to add PCs to the spreadsheet.");
  int status = 0;
  PCADLG(e.x, e.y, e.dev, e.value, e.aux, status, s.call->NPSEL[store.CURTST],
         dorva::correlation.PCAEVL.data());
}

void fragment(S& s, Event&) {
  const int t = store.CURTST;
  // Takes the parameter clicked last, as the selection is in click order, or position 1 when none
  // is selected.
  PLTOPT.IPARX = s.call->NPSEL[t] > 0 ? s.call->PARSEL[t][s.call->NPSEL[t]] : 1;
  hand_over(s, 23);
}

void search(S& s, Event& e) {
  // Noted before the search so that search_confirmed can report the difference as the entries
  // matched.
  s.search_before = store.NSELEN;
  message(s, "Set SEARCH parameter and logical operators.");
  int status = 0;
  SRCDLG(e.x, e.y, e.dev, e.value, e.aux, status);
}

void rename(S& s, Event& e) {
  const int t = store.CURTST;
  message(s, "Enter new parameter name : 6 chars. max.");
  set_msglin(1, "Re-name Parameter");
  set_msglin(2, "Parameter :");
  // Three steps lead to the name: the first selected entry gives a column position, PARLST its
  // slot and PARNAM the text.
  set_msglin(3, used_part(store.PARNAM[store.PARLST[t][s.call->PARSEL[t][1]]]));
  s.pending = SP_RENAME;
  int status = 0;
  TXTDLG(e.x, e.y, e.dev, e.value, e.aux, status, 6, 0);
}

void export_table(S& s, Event& e) {
  message(s, "Enter file name for the export file.");
  int status = 0;
  EXPDLG(e.x, e.y, e.dev, e.value, e.aux, status, s.call->UNTPOL);
}

// Create... and Transform... open the TRANSFORMER on a new column or on
// the selected one.
void open_transformer(S& s, Event& e, bool create) {
  const int t = store.CURTST;
  // A new column goes after the last one: with 12 parameters it gets position 13. The position is
  // kept in the screen because each later event of the dialog needs it again.
  s.transform_position = create ? s.SPRNPT + 1 : s.call->PARSEL[t][1];
  std::string name = create ? new_column_name(s.transform_position)
                            : std::string(used_part(store.PARNAM[store.PARLST[t][s.transform_position]]));
  set_msglin(2, name);
  set_msglin(1, (create ? "Creating " : "Transforming ") + name);
  message(s, "Compose the transform expression using the calculator and/or the keyboard.");
  int status = 0;
  TRNDLG(e.x, e.y, e.dev, e.value, e.aux, status, s.call->UNTPOL, s.transform_position);
}
void create_column(S& s, Event& e) { open_transformer(s, e, true); }
void transform_column(S& s, Event& e) { open_transformer(s, e, false); }

void swap(S& s, Event&) {
  const int t = store.CURTST;
  PARSWP(s.call->PARSEL[t][1], s.call->PARSEL[t][2]);
  s.grid = true;
}

// Selects every column of the shown test. The flags in SELPAR, indexed by slot, and the order in
// PARSEL, holding positions, describe the same selection and must change together; the click order
// becomes the column order.
void select_pars(S& s, Event&) {
  const int t = store.CURTST;
  for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
    store.SELPAR[store.PARLST[t][k]] = 1;
    s.call->PARSEL[t][k] = k;
  }
  s.call->NPSEL[t] = store.TESTS[t][TSNPAR];
  s.counts = s.grid = true;
}

void clear_pars(S& s, Event&) {
  const int t = store.CURTST;
  for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) store.SELPAR[store.PARLST[t][k]] = 0;
  // The old entries of PARSEL stay behind, but a count of 0 means they are no longer read as
  // selected.
  s.call->NPSEL[t] = 0;
  s.counts = s.grid = true;
}

void delete_pars(S& s, Event&) {
  PARDEL(s.call->UNTPOL);
  // The columns left may be fewer than the old origin, so the view returns to the top left. The
  // selection count goes to 0 because the selected columns were the ones deleted.
  s.SPRTOP = s.SPRLFT = 1;
  s.call->NPSEL[store.CURTST] = 0;
  s.counts = s.grid = true;
}

// Select Refs., Clear Refs., Invert, the two Suppress and Restore.
void rows(S& s, Event& e, int id) {
  (void)e;
  std::string said = row_command(id);
  if (!said.empty()) message(s, said);
  s.counts = s.grid = true;
}
void select_refs(S& s, Event& e) { rows(s, e, SP_SELECT_REFS); }
void clear_refs(S& s, Event& e) { rows(s, e, SP_CLEAR_REFS); }
void invert(S& s, Event& e) { rows(s, e, SP_INVERT); }
void suppress_unselected(S& s, Event& e) { rows(s, e, SP_SUPPRESS_UNSELECTED); }
void suppress_selected(S& s, Event& e) { rows(s, e, SP_SUPPRESS_SELECTED); }
void restore(S& s, Event& e) { rows(s, e, SP_RESTORE); }

void delete_refs(S& s, Event&) {
  const int t = store.CURTST;
  busy("Removing Selected and Suppressed entries.");
  // DELENT changes store.NROWS, so the old number is needed for the message: 500 rows before and
  // 480 after give \"20 entries deleted.\"
  int before = store.NROWS;
  DELENT();
  // The refcode count of the rows kept.
  store.TESTS[t][TSNREF] = refcode_count(store.NROWS);
  // The remaining rows have moved up to new numbers, so the old flags would now mark other rows.
  // They are cleared only after DELENT, which works from them.
  store.SELENT.fill(0);
  store.SUPENT.fill(0);
  // Drawn before the message is written, so that removing the busy box does not wipe the message
  // out.
  RENALL(s.sheet_panel);
  message(s, int_string(before - store.NROWS) + " entries deleted.");
  store.NSUPEN = store.NSELEN = 0;
  set_row_symbols(s.call->PLTSTY);
  s.SPRTOP = 1;
  s.counts = s.grid = true;
}

void text_size(S& s, Event& e) {
  message(s, "Enter a value between 10 and 150");
  set_msglin(1, "Set Text Size");
  set_msglin(2, "Size :");
  set_msglin(3, int_string(s.SPRTSZ));
  s.pending = SP_TEXTSIZE;
  int status = 0;
  // Three characters are enough for the largest size, 150, and the last argument restricts the
  // field to numbers.
  TXTDLG(e.x, e.y, e.dev, e.value, e.aux, status, 3, 1);
}

void about(S& s, Event& e) { open_about(s, e); }
void quit(S&, Event& e) { ask_quit(e); }
void minus(S& s, Event&) { step_test(s, -1); }
void plus(S& s, Event&) { step_test(s, +1); }

// SCRCLK moves the origin of the bar that was clicked, and the grid is rebuilt only if the origin
// really moved.
void scroll(S& s, Event& e, int id) {
  int unchanged = 0;
  if (id == SP_VSCROLL)
    SCRCLK(e.x, e.y, s.sheet_panel, e.value, SP_VSCROLL, s.SPRNVR, store.NROWS, s.SPRTOP,
           unchanged);
  else
    SCRCLK(e.x, e.y, s.sheet_panel, e.value, SP_HSCROLL, s.SPRNVC, s.SPRNPT, s.SPRLFT,
           unchanged);
  if (!unchanged) s.grid = true;
}
void vscroll(S& s, Event& e) { scroll(s, e, SP_VSCROLL); }
void hscroll(S& s, Event& e) { scroll(s, e, SP_HSCROLL); }

// A click on the grid list: the home button or a header.
void grid_click(S& s, Event& e) {
  int id = 0, row = 0;
  PICPRM(s.list, id, row, e.x, e.y, e.dev);
  if (row == 0) return;
  // List row 3 is the home button: it returns the view to row 1 and column 1, and does nothing
  // when it is already there.
  if (row == 3) {
    if (s.SPRTOP != 1 || s.SPRLFT != 1) {
      s.SPRTOP = s.SPRLFT = 1;
      s.grid = true;
    }
    return;
  }
  // Only headers are buttons in the list, so a click on a cell is ignored.
  if (s.list(row, COL_TYPE) != PRM_BUTTON || id == 0) return;
  if (store.NROWS <= 0) {
    refuse(e, "No active data in the Spreadsheet.");
    return;
  }
  int group = s.list(row, COL_GROUP);
  SPRCLK(s.list, row);
  // A positive group marks a parameter header, whose number may carry a minus sign that is removed
  // here. SELORD runs after SPRCLK because it reads the selection as it is after the toggle. Row
  // headers keep no click order.
  if (group > 0) SELORD(id < 0 ? -id : id, s.call->PARSEL, s.call->NPSEL);
  // Only the counts are asked for; SPRCLK works on the clicked header in the list itself, so the
  // grid is not rebuilt.
  s.counts = true;
}

// The command column, the test stepping, the scroll bars, the grid and the
// thumbnail.
constexpr Command<S> kCommands[] = {
    {SP_LOAD, nullptr, load},
    {SP_SAVE, nullptr, save},
    {SP_HISTOGRAM, nullptr, histogram},
    {SP_SCATTERGRAM, nullptr, scattergram},
    {SP_POLAR_HISTOGRAM, nullptr, polar_histogram},
    {SP_POLAR_SCATTERGRAM, nullptr, polar_scattergram},
    {SP_VIEW, view_refusal, view},
    {SP_CORRELATION, correlation_refusal, correlation},
    {SP_FRAGMENT, nullptr, fragment},
    {SP_THUMB, nullptr, fragment},
    {SP_PCA, pca_refusal, principal_components},
    {SP_CREATE, create_check, create_column},
    {SP_TRANSFORM, transform_check, transform_column},
    {SP_SEARCH, search_refusal, search},
    {SP_RENAME, rename_refusal, rename},
    {SP_EXPORT, export_refusal, export_table},
    {SP_SWAP, swap_refusal, swap},
    {SP_SELECT_PARS, nullptr, select_pars},
    {SP_CLEAR_PARS, nullptr, clear_pars},
    {SP_DELETE_PARS, delete_pars_refusal, delete_pars},
    {SP_SELECT_REFS, nullptr, select_refs},
    {SP_CLEAR_REFS, nullptr, clear_refs},
    {SP_INVERT, nullptr, invert},
    {SP_SUPPRESS_UNSELECTED, nullptr, suppress_unselected},
    {SP_SUPPRESS_SELECTED, nullptr, suppress_selected},
    {SP_RESTORE, nullptr, restore},
    {SP_DELETE_REFS, delete_refs_refusal, delete_refs},
    {SP_COORDS, coords_refusal, coords},
    {SP_TEXTSIZE, nullptr, text_size},
    {SP_REFRESH, nullptr, refresh_command<S>},
    {SP_HELP, nullptr, help_command<S>},
    {SP_ABOUT, nullptr, about},
    {SP_QUIT, nullptr, quit},
    {SP_MINUS, nullptr, minus},
    {SP_PLUS, nullptr, plus},
    {SP_VSCROLL, nullptr, vscroll},
    {SP_HSCROLL, nullptr, hscroll},
    {SP_GRID, nullptr, grid_click},
};

// ---- the dialogs ---------------------------------------------------------------------

void file_dialog(S&, Event& e, int& status) { FILDLG(e.x, e.y, e.dev, e.value, e.aux, status); }
void search_dialog(S&, Event& e, int& status) {
  SRCDLG(e.x, e.y, e.dev, e.value, e.aux, status);
}
void text_dialog(S& s, Event& e, int& status) {
  const bool size = s.pending == SP_TEXTSIZE;
  // Later events must get the same limits the dialog was opened with: 3 characters and numbers
  // only for the text size, 6 free characters for a name.
  TXTDLG(e.x, e.y, e.dev, e.value, e.aux, status, size ? 3 : 6, size ? 1 : 0);
}
void transformer_dialog(S& s, Event& e, int& status) {
  TRNDLG(e.x, e.y, e.dev, e.value, e.aux, status, s.call->UNTPOL, s.transform_position);
  // A refused formula: the ERROR box and the message line show the
  // compiler's text (message line 2; line 3 may hold an older file name).
  if (top_dialog() == DLG_ERROR) message(s, msglin_used(2));
}
void export_dialog(S& s, Event& e, int& status) {
  EXPDLG(e.x, e.y, e.dev, e.value, e.aux, status, s.call->UNTPOL);
}

// Saves under the given root and reports the result. On failure the dialog is opened first and the
// error raised after it, so that the box lies on top and the typed name is still there to correct.
void save_files(S& s, Event& e, const std::string& root) {
  busy("Saving " + root + ".tab/fgd");
  int err = 0;
  std::string failed;
  save_job(root, s.call->UNTPOL, err, failed);  // both files replaced together or neither
  if (err != SVOK) {
    // The dialog opens again with the typed name and the ERROR box over it.
    draw_grid_list(s);
    set_msglin(1, "SAVE MELVO FILES");
    set_msglin(2, "File :");
    set_msglin(3, root);
    // Reopening needs a status to write to, but no answer can come from it; that arrives with
    // later events.
    int reopened = 0;
    FILDLG(e.x, e.y, e.dev, e.value, e.aux, reopened);
    refuse(e, "Cannot write " + failed);
    return;
  }
  int rows = 0;
  // Rows of every test are added up, then the suppressed rows of the shown test taken off: tests
  // of 100 and 40 rows with 5 suppressed give 135.
  for (int t = 1; t <= store.NTESTS; ++t) rows += store.TESTS[t][TSNROW];
  rows -= store.NSUPEN;
  message(s, int_string(rows) + " rows saved in " + root + ".tab");
}

Answered file_confirmed(S& s, Event& e) {
  std::string root(used_part(dialogs.MSGLIN[2]));
  if (s.pending == SP_LOAD) {
    // ROOTNM is replaced only when the table file exists, so a mistyped name leaves the current
    // one alone. The load itself waits for do_work, after the dialog has closed.
    if (file_exists(root + ".tab")) {
      store.ROOTNM = root;
      s.load = 1;
      return Answered::nothing;
    }
    refuse(e, root + ".tab does not exist!");
    return Answered::said;
  }
  if (s.pending == SP_SAVE) {
    save_files(s, e, root);
    return Answered::said;
  }
  return Answered::nothing;
}

Answered search_confirmed(S& s, Event&) {
  message(s, int_string(store.NSELEN - s.search_before) + " entries matched.");
  s.counts = s.grid = true;
  return Answered::said;
}

Answered text_confirmed(S& s, Event& e) {
  std::string typed(used_part(dialogs.MSGLIN[2]));
  // The pending command tells which of the two uses of the text dialog is being answered, as both
  // arrive here.
  if (s.pending == SP_TEXTSIZE) {
    int size = 0;
    int verdict = text_size_value(typed, size);
    if (verdict == 0) return Answered::nothing;
    if (verdict == 1) {
      // Outside 10..150: the dialog opens again with the typed value.
      GLBELL();
      set_msglin(1, "Set Text Size");
      set_msglin(2, "Size :");
      set_msglin(3, typed);
      int status = 0;
      TXTDLG(e.x, e.y, e.dev, e.value, e.aux, status, 3, 1);
      return Answered::reopened;
    }
    s.SPRTSZ = size;
    message(s, " ");
    // The new size changes how many rows and columns fit, so these are worked out before the grid
    // is laid out again, and the view starts from the top left.
    SPRFIT(s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2], s.SPRBOX[3], s.SPRTSZ, s.SPRNVR, s.SPRNVC);
    s.SPRTOP = s.SPRLFT = 1;
    // The new layout may leave a strip of the box that the old one covered:
    // clear the box (keeping its outline) first.
    GLCLRR(s.sheet_panel(SP_GRID, COL_COLOUR), s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2],
           s.SPRBOX[3]);
    s.grid = true;
    return Answered::said;
  }
  if (s.pending == SP_RENAME) {
    std::string msg;
    int flag = 0;
    std::string name = typed;
    // PARREN checks and stores the name for the selected position. When it refuses, its own text
    // is shown and the grid is left alone.
    PARREN(name, s.call->PARSEL[store.CURTST][1], msg, flag);
    if (flag != 0) {
      refuse(e, msg);
      return Answered::said;
    }
    s.grid = true;
  }
  return Answered::nothing;
}

Answered export_confirmed(S& s, Event&) {
  message(s, int_string(export_kept.rows_written) + " rows written to " + export_kept.last_file);
  return Answered::said;
}

void coords_dialog(S&, Event& e, int& status) {
  CRDDLG(e.x, e.y, e.dev, e.value, e.aux, status, CRD_ROWS);
}
Answered coords_confirmed(S& s, Event&) {
  const CoordsDialogResult& r = coords_dialog_result();
  // The parts for entries not found and not written appear only when their number is above 0, so a
  // complete run reads simply as the count and the file.
  message(s, int_string(r.written) + " entries written to " + r.file +
                 (r.skipped > 0 ? ", " + int_string(r.skipped) + " not found" : "") +
                 (r.unwritten > 0 ? ", " + int_string(r.unwritten) + " not written" : ""));
  return Answered::said;
}

Answered table_changed(S& s, Event&) {
  s.counts = s.grid = true;
  return Answered::nothing;
}

void pca_dialog(S& s, Event& e, int& status) {
  PCADLG(e.x, e.y, e.dev, e.value, e.aux, status, s.call->NPSEL[store.CURTST],
         dorva::correlation.PCAEVL.data());
}
Answered pca_confirmed(S& s, Event& e) {
  // Adding the scores can still fail after the dialog was confirmed. The returned text is then
  // shown as a refusal, and an empty text means the columns were added.
  std::string refused = PCASCO(PLTDAT, store.NROWS, s.call->PARSEL, s.call->NPSEL,
                               dorva::correlation.PCAEVC.data(), store.CURTST, s.call->UNTPOL);
  if (!refused.empty()) {
    refuse(e, refused);
    return Answered::said;
  }
  return table_changed(s, e);
}

// Each entry pairs a dialog with the function that feeds it events and the one that acts on its
// confirmation. A dialog opened by a command of this screen needs its row here to receive events.
constexpr DialogEntry<S> kDialogs[] = {
    {DLG_FILE, file_dialog, file_confirmed},
    {DLG_SEARCH, search_dialog, search_confirmed},
    {DLG_TEXT, text_dialog, text_confirmed},
    {DLG_EXPORT, export_dialog, export_confirmed},
    {DLG_TRANSFORMER, transformer_dialog, table_changed},
    {DLG_PCA, pca_dialog, pca_confirmed},
    {DLG_COORDS, coords_dialog, coords_confirmed},
};

}  // namespace

SpreadsheetScreen::SpreadsheetScreen() {
  panel = &sheet_panel;
  message_row = SP_MESSAGE;
  message_erase = MESSAGE_BACKGROUND;
  help_section = "SPREADSHEET";
  help_prompt = "Click on the button of interest or type keyword for more information.";
}

void SpreadsheetScreen::reset() {
  SpreadsheetScreen fresh;
  *this = fresh;
  // The assignment copied a pointer to the panel of the local object, which is gone when this
  // function returns, so it is pointed back at this object's own panel.
  panel = &sheet_panel;
}

void SpreadsheetScreen::draw() {
  RENALL(sheet_panel);
  RENALL(thumb);
  draw_grid_list(*this);
}

void SpreadsheetScreen::draw_after_dialog() { draw_grid_list(*this); }

// The TRANSFORMER is larger than the grid box, like HELP and ABOUT.
bool SpreadsheetScreen::covers_screen(int id) const {
  return id == DLG_TRANSFORMER || Screen::covers_screen(id);
}

// The whole screen drawn again, background included: after a dialog larger
// than the grid box (HELP, ABOUT) has closed, the grid alone does not cover
// what it left.
void SpreadsheetScreen::draw_whole() {
  // Rows 1 and 2 are normally blank, so that drawing the panel does not paint the background over
  // everything. They are filled from the saved copies for this one drawing and blanked again
  // afterwards.
  PanelRow empty1 = sheet_panel.row(1), empty2 = sheet_panel.row(2);
  sheet_panel.set_row(1, background);
  sheet_panel.set_row(2, background_frame);
  RENALL(sheet_panel);
  sheet_panel.set_row(1, empty1);
  sheet_panel.set_row(2, empty2);
  RENALL(thumb);
  draw_grid_list(*this);
}

// Pending work first, in order.
bool SpreadsheetScreen::do_work(Event& e) {
  // Each step may raise work for the next: a load sets test_changed, and showing the new test sets
  // counts and grid. Running them in another order would leave work undone or draw the grid from
  // old counts.
  if (load != 0 && do_load(*this, e)) return true;
  if (test_changed) show_new_test(*this);
  if (counts) {
    counts = false;
    counts_refresh(*this);
    // counts_refresh wrote 0 into this label, so the number of selected parameters has to be
    // written after it.
    count_label(*this, 84, call->NPSEL[store.CURTST]);
  }
  if (grid) {
    grid = false;
    grid_refresh(*this);
  }
  return false;
}

// Without a dialog the cursor keys scroll the grid.
bool SpreadsheetScreen::before_hit(Event& e) {
  if (e.dev != EV_KEY || e.value != KEY_CURSOR) return false;
  // A step right or down is allowed while something lies beyond the view. With 30 parameters and
  // 10 visible, origin 20 still passes (30 >= 30) and becomes 21, showing 21 to 30; there the test
  // fails.
  if (e.aux == KEY_LEFT && SPRLFT >= 2) {
    --SPRLFT;
    grid = true;
  } else if (e.aux == KEY_RIGHT && SPRNPT >= SPRLFT + SPRNVC) {
    ++SPRLFT;
    grid = true;
  } else if (e.aux == KEY_DOWN && store.NROWS >= SPRTOP + SPRNVR) {
    ++SPRTOP;
    grid = true;
  } else if (e.aux == KEY_UP && SPRTOP >= 2) {
    --SPRTOP;
    grid = true;
  }
  // Any cursor key counts as handled, even when the grid could not move, so it goes no further.
  return true;
}

void SpreadsheetScreen::command(int id, Event& e) { dispatch_command(*this, kCommands, id, e); }

bool SpreadsheetScreen::dialog(int id, Event& e, int& status) {
  return dispatch_dialog(*this, kDialogs, id, e, status);
}

Answered SpreadsheetScreen::confirmed(int id, Event& e) {
  return dispatch_confirmed(*this, kDialogs, id, e);
}

// Asks the command table for a command's refusal text without running the command.
std::string spreadsheet_refusal(const SpreadsheetScreen& s, int id) {
  return command_refusal(s, kCommands, id);
}

// Prepares the screen for one stay. The call record belongs to the caller and must outlive the
// screen's loop. The first entry sets up store, boxes and panel; later entries keep the scroll
// position and selection and draw everything again.
void spreadsheet_enter(SpreadsheetScreen& s, SheetCall& call) {
  s.call = &call;
  s.leave = false;
  if (s.first_entry) {
    s.first_entry = false;
    store.SELPAR.fill(0);
    store.SELENT.fill(0);
    s.sheet_panel(SP_MINUS, COL_STATE) = ST_DIM_OFF;
    s.sheet_panel(SP_PLUS, COL_STATE) = ST_DIM_OFF;
    store.CURTST = 1;
    s.SPRTOP = s.SPRLFT = 1;
    s.SPRNPT = store.TESTS[1][TSNPAR];
    store.NROWS = store.NORDER = store.TESTS[1][TSNROW];
    store.NSELEN = store.NSUPEN = 0;
    CPYFRM(s.thumb, s.sheet_panel, SP_THUMB);
    for (int i = 0; i < 4; ++i) s.SPRBOX[i] = s.sheet_panel(SP_GRID, COL_X1 + i);
    dialogs.DLGCEN = {(s.SPRBOX[0] + s.SPRBOX[2]) / 2, (s.SPRBOX[1] + s.SPRBOX[3]) / 2};
    SPRFIT(s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2], s.SPRBOX[3], s.SPRTSZ, s.SPRNVR, s.SPRNVC);
    int unchanged = 0;
    SCRTHM(s.sheet_panel, SP_VSCROLL, s.SPRNVR, store.NROWS, 1, unchanged);
    SCRTHM(s.sheet_panel, SP_HSCROLL, s.SPRNVC, s.SPRNPT, 1, unchanged);
    call.NPSEL[1] = 0;
    dialogs.SCRSTK.count = 0;
    s.sheet_panel.set_text(s.sheet_panel(SP_MESSAGE, COL_INDEX), " ");
    s.sheet_panel(SP_MESSAGE, COL_COUNT) = 0;
    // The panel is drawn once with its real background rows. They are then saved and their corners
    // set to 0, so that later drawings of the panel leave the grid uncovered.
    RENALL(s.sheet_panel);
    s.background = s.sheet_panel.row(1);
    s.background_frame = s.sheet_panel.row(2);
    for (int r = 1; r <= 2; ++r)
      for (int k = COL_X1; k <= COL_Y2; ++k) s.sheet_panel(r, k) = 0;
    s.SPRNSR = s.SPRNSC = 0;
    // Lays out an empty grid with no rows or columns shown, so the frame is visible before the
    // first refresh fills it.
    SPRLAY(s.list, s.SPRBOX[0], s.SPRBOX[1], s.SPRBOX[2], s.SPRBOX[3], s.SPRTSZ, s.contents, 0,
           0, s.SPRNVR, s.SPRNVC, "PARAMS", 1, "REFCOD", 1);
    draw_grid_list(s);
    GLBWRT();
    s.test_changed = s.counts = s.grid = true;
  } else {
    // The dialog centre is shared by the screens, so it is set back to the middle of the grid box
    // on each return.
    dialogs.DLGCEN = {(s.SPRBOX[0] + s.SPRBOX[2]) / 2, (s.SPRBOX[1] + s.SPRBOX[3]) / 2};
    // The counts and the grid are drawn again from the table store: the
    // rows selected on the PLOT screen are its store.SELENT and NSELEN.
    s.counts = s.grid = true;
    message(s, " ");
    // Another screen (the PLOT screen's picture, the viewer) covered all of
    // the window, also where the panel has no row of its own: the whole
    // screen is drawn again, background included.
    s.draw_whole();
  }
  // The row order starts as the plain sequence at every entry, whatever was left in it before.
  for (int i = 1; i <= MAXFRG; ++i) store.ROWORD[i] = i;
}

int SPRSHT(int& IPROC, int& IRETPR, int& PLTMOD, UnitPool& UNTPOL, RefList& VWRREF,
           RowList& VWRROW, int& NVWREF, ParSel& PARSEL, NpSel& NPSEL, PlotStyle& PLTSTY,
           int& FLAG) {
  SheetCall call{IPROC, IRETPR, PLTMOD, UNTPOL, VWRREF, VWRROW, NVWREF, PARSEL, NPSEL, PLTSTY,
                 FLAG};
  spreadsheet_enter(spreadsheet, call);
  run_screen(spreadsheet);
  // The record holds references to this function's arguments and goes out of scope here, so the
  // screen must not keep pointing at it.
  spreadsheet.call = nullptr;
  return 0;
}

std::string formula_column_name(int K) {
  // The number is written right-aligned in two places: 5 gives \"TRN 5\", then \"TRN05\", while 12
  // gives \"TRN12\" with no blank to replace.
  std::vector<std::string> rec = fmt_write("('TRN',I2)", {K});
  std::string name = rec.empty() ? std::string("TRN**") : rec[0];
  REPCHR(name, ' ', '0');
  return name;
}

int text_size_value(std::string_view TYPED, int& SIZE) {
  int size = 0;
  std::vector<std::string> recs{std::string(TYPED)};
  // Blank text is turned away before list_read, and SIZE is written only on acceptance: \"9\" and
  // \"151\" give 1 and leave it alone, \"10\" and \"150\" are accepted.
  if (used_part(TYPED).empty() || list_read(recs, {&size}) != 0) return 0;
  if (size < TXSMIN || size > TXSMAX) return 1;
  SIZE = size;
  return 2;
}

}  // namespace dorva
