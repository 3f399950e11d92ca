// The CORRELATION/COVARIANCE SPREADSHEET, process 24: the matrix of the
// selected parameters as a scrolled grid, its cells coloured by |r| against
// two thresholds the user can change.
#include <algorithm>
#include <array>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/fields.hpp"
#include "panels/layout.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"
#include "sheet/correlation_screen.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

// Texts are referred to by their 1-based place in this array, the last argument of the L.text,
// L.button, L.group and L.field rows below. Inserting one in the middle shifts every later number,
// so the rows must be renumbered with it.
constexpr std::array<std::string_view, 20> kTexts = {
    " ",                                   // 1: message line
    "DORVA v.2.1",                         // 2
    "CORRELATION/COVARIANCE SPREADSHEET",  // 3
    "QUIT",                                // 4
    "RETURN",                              // 5
    "Re-compute",                          // 6
    "Miscellaneous",                       // 7
    "Help...",                             // 8
    "Refresh",                             // 9
    "Spreadsheet Cell Colour Codes",       // 10
    "Correlation (ABS)",                   // 11
    "<",                                   // 12
    "0.600",                               // 13: low field
    "<",                                   // 14
    "0.800",                               // 15: high field
    "<",                                   // 16
    "Covariance",                          // 17
    "Diagonal",                            // 18
    "<",                                   // 19
    " ",                                   // 20
};
// Stops the build when the texts outgrow CORNTX, the text capacity handed to make_panel.
static_assert(kTexts.size() <= CORNTX);

constexpr Layout L{kTexts};

// Legend swatches and separators on one line.
constexpr int LY1 = 356, LY2 = 247, LMID = (LY1 + LY2) / 2, LCAP = 440;

// The swatch colours repeat by hand what correlation_colour returns: 1, 4 and 13 for the rising
// ranges of |r|, 7 for covariance, 0 for the diagonal. Change both together, or the legend no
// longer explains the cells.
constexpr LayoutRow kRows[] = {
    fillbox(1, 0, 0, 3130, 4095, 0),
    box(2, 0, 0, 3130, 4095, 0, 0, ST_HIDDEN),
    // The grid box, its scroll bars and the message line.
    box(3, 1, 28, 2937, 3270, 741, 1, 0, 3),
    scroll(36, 3298, 2937, 3384, 713, 0),
    scroll(37, 28, 713, 3298, 631, 1),
    {10, {{PRM_TEXT, 0, 10, 0, 0, 7, 56, 68, 1, 3, 56, 0, 1}}},
    frame(26, 14, 0, 137, 3412, 0, 1),
    // Heading: bars, command column, titles and emblem as on the TABLE SPREADSHEET.
    fillbox(4, 8, 0, 3130, 1222, 2965),
    fillbox(5, 15, 1222, 3130, 4095, 2965),
    frame(6, 11, 3412, 2965, 4095, 0, 0),
    L.text(7, 0, 0, 625, 3006, 3, 0, 100, 2),
    L.text(8, 0, 4, 1279, 3047, 1, 0, 80, 3),
    disc(9, 2, 130, 3047, 62),
    circle(11, 2, 130, 3047, 78, 3),
    disc(12, 8, 130, 3047, 28),
    circle(13, 8, 130, 3047, 45, 2),
    // Commands.
    L.button(31, 13, 3611, 3102, 4066, 2992, 4),
    L.button(41, 13, 3128, 3102, 3583, 2992, 5),
    L.button(42, 11, 3497, 2882, 4009, 2800, 6),
    L.group(32, 3440, 384, 4066, 27, 7),
    L.button(34, 11, 3497, 302, 4009, 219, 8),
    L.button(35, 11, 3497, 164, 4009, 82, 9),
    // The colour legend: 1 < low < 4 < high < 13, covariance 7, diagonal 0.
    L.group(14, 28, 590, 3384, 165, 10),
    L.text(15, 0, 1, 56, LCAP, 1, 3, 56, 11),
    fillbox(16, 1, 56, LY1, 455, LY2),
    L.text(17, 0, 1, 511, LMID, 2, 3, 56, 12),
    L.field(52, 1, 568, LY1, 853, LY2, 13),
    L.text(18, 0, 1, 909, LMID, 2, 3, 56, 14),
    fillbox(19, 4, 966, LY1, 1252, LY2),
    L.text(20, 0, 1, 1308, LMID, 2, 3, 56, 16),
    L.field(44, 1, 1365, LY1, 1649, LY2, 15),
    L.text(21, 0, 1, 1705, LMID, 2, 3, 56, 19),
    fillbox(22, 13, 1762, LY1, 2076, LY2),
    L.text(23, 0, 1, 2300, LCAP, 1, 3, 56, 17),
    fillbox(24, 7, 2300, LY1, 2700, LY2),
    L.text(25, 0, 1, 2900, LCAP, 1, 3, 56, 18),
    fillbox(27, 0, 2900, LY1, 3300, LY2),
    box(28, 1, 2900, LY1, 3300, LY2, 1),
};

using S = CorrelationScreen;

void message(S& s, std::string_view text) { screen_message(s, text); }

// A threshold as its field shows it: 3 decimals.
std::string threshold_text(float v) {
  // REATXT writes into an existing buffer, so eight blanks are supplied first and used_part then
  // drops the unused ones: 0.6 becomes "0.600".
  std::string text(8, ' ');
  int len = 0;
  REATXT(v, text, len, 3);
  return std::string(used_part(text));
}

// Both fields rewritten from the thresholds held, and drawn.
void write_fields(S& s, bool draw) {
  // The texts are kept in the shared correlation record as well as in the panel rows. With draw
  // false only the texts change, which suits a caller that is about to draw the whole panel
  // anyway.
  correlation.low_text = threshold_text(correlation.low);
  correlation.high_text = threshold_text(correlation.high);
  set_row_text(s.cor_panel, CS_LOW, correlation.low_text);
  set_row_text(s.cor_panel, CS_HIGH, correlation.high_text);
  if (draw) {
    RENONE(s.cor_panel, CS_LOW);
    RENONE(s.cor_panel, CS_HIGH);
  }
}

// Takes over both fields or neither. With "0.9" as low and "0.8" as high the pair is refused,
// because high must lie in [low, 1], and both fields go back to the thresholds still held.
void reread_thresholds(S& s) {
  float low = correlation.low, high = correlation.high;
  if (read_thresholds(s.cor_panel.row_text(CS_LOW), s.cor_panel.row_text(CS_HIGH), low, high)) {
    correlation.low = low;
    correlation.high = high;
    // New thresholds change only cell colours, but these are worked out in CORDSP, so the grid
    // contents have to be built again.
    s.grid = true;
  }
  // A refused entry silently shows the old value again.
  write_fields(s, true);
}

void quit(S&, Event& e) { ask_quit(e); }

// The matrix is square, so both bars scroll over the same total s.n and differ only in how many
// cells fit and in which first index they move.
void scroll(S& s, Event& e, int id) {
  int unchanged = 0;
  if (id == CS_VSCROLL)
    SCRCLK(e.x, e.y, s.cor_panel, e.value, CS_VSCROLL, s.fit_rows, s.n, s.first_row, unchanged);
  else
    SCRCLK(e.x, e.y, s.cor_panel, e.value, CS_HSCROLL, s.fit_cols, s.n, s.first_col, unchanged);
  // Drawing is left to do_work; a click that moves nothing costs no redraw.
  if (!unchanged) s.grid = true;
}
void vscroll(S& s, Event& e) { scroll(s, e, CS_VSCROLL); }
void hscroll(S& s, Event& e) { scroll(s, e, CS_HSCROLL); }

void back(S& s, Event&) {
  // The spreadsheet redraws only its own rows on a later entry: nothing of
  // this screen may stay around them.
  GLCLRR(0, 0, 3130, 4095, 0);
  // Process 1 is to run next, with this screen's own number, 24, left in IRETPR; leave marks the
  // screen as finished.
  s.call->IPROC = 1;
  s.call->IRETPR = 24;
  s.leave = true;
}

// Does not run CORCAL again: this screen computes the matrix on entry only. Edited fields are read
// first, and the grid is then redrawn if they are accepted; with no edit it is redrawn as it
// stands.
void recompute(S& s, Event&) {
  if (s.low_edited || s.high_edited) reread_thresholds(s);
  else s.grid = true;
}

// Only notes that the field was touched. Its text is judged later, by Re-compute or after the
// Return key, so a half-typed number is not refused.
void low_field(S& s, Event&) { s.low_edited = true; }
void high_field(S& s, Event&) { s.high_edited = true; }

// Only the "<Home>" button of the grid does something.
void grid_click(S& s, Event& e) {
  int id = 0, row = 0;
  PICPRM(s.list, id, row, e.x, e.y, e.dev);
  if (row != 3) return;
  // At the first row and column already, there is nothing to redraw.
  if (s.first_row != 1 || s.first_col != 1) {
    s.first_row = s.first_col = 1;
    s.grid = true;
  }
}

constexpr Command<S> kCommands[] = {
    {CS_GRID, nullptr, grid_click},   {CS_QUIT, nullptr, quit},
    {CS_HELP, nullptr, help_command<S>}, {CS_REFRESH, nullptr, refresh_command<S>},
    {CS_VSCROLL, nullptr, vscroll},   {CS_HSCROLL, nullptr, hscroll},
    {CS_RETURN, nullptr, back},       {CS_RECOMPUTE, nullptr, recompute},
    {CS_LOW, nullptr, low_field},     {CS_HIGH, nullptr, high_field},
};

}  // namespace

Panel make_correlation_panel() { return make_panel(CORROW, CORNTX, kTexts, {kRows}, true); }

// The base's panel pointer is aimed at this object's own cor_panel, so a plain copy of a screen
// would point into its source.
CorrelationScreen::CorrelationScreen() {
  panel = &cor_panel;
  message_row = CS_MESSAGE;
  message_erase = 0;
  help_section = "CORRELATION";
  fields.numonly = 1;
  fields.maxlen = 8;
}

void CorrelationScreen::reset() {
  CorrelationScreen fresh;
  *this = fresh;
  // The assignment copied a pointer to the panel of the local fresh, which is gone after this
  // function, so it must be set again.
  panel = &cor_panel;
}

// The order matters: the panel goes first because it repaints the fields and the grid box, then
// the cursor and the grid cells go over it. A focus of 0 means no field has the cursor.
void CorrelationScreen::draw() {
  RENALL(cor_panel);
  if (fields.focus != 0) DRWCUR(cor_panel, fields.focus, fields.cursor, FLD_CURSOR_COLOUR);
  RENALL(list);
}

// Carries out the work that the handlers only flag. The reread comes before the grid test because
// accepted thresholds set grid, and the new colours then appear in the same call.
bool CorrelationScreen::do_work(Event&) {
  if (reread) {
    reread = false;
    reread_thresholds(*this);
  }
  if (grid) {
    grid = false;
    correlation_grid_refresh(*this);
  }
  return false;
}

// Return confirms edited thresholds, which do_work then reads; with nothing edited it rings the
// bell. The result is true for either case and false for any other input.
bool CorrelationScreen::before_hit(Event& e) {
  if (!is_return_key(e.dev, e.value, e.aux)) return false;
  if (low_edited || high_edited) {
    reread = true;
    low_edited = high_edited = false;
  } else {
    GLBELL();
  }
  return true;
}

void CorrelationScreen::command(int id, Event& e) { dispatch_command(*this, kCommands, id, e); }

// Brings the scroll bars, cell contents and drawn grid into line with first_row and first_col,
// redrawing a bar only when its thumb changed.
void correlation_grid_refresh(CorrelationScreen& s) {
  int unchanged = 0;
  SCRTHM(s.cor_panel, CS_VSCROLL, s.fit_rows, s.n, s.first_row, unchanged);
  if (!unchanged) RENONE(s.cor_panel, CS_VSCROLL);
  SCRTHM(s.cor_panel, CS_HSCROLL, s.fit_cols, s.n, s.first_col, unchanged);
  if (!unchanged) RENONE(s.cor_panel, CS_HSCROLL);
  // The last page may be short: with n = 10, room for 8 and first column 5, 10 - 5 + 1 = 6 columns
  // are shown. The outer max keeps the count from going negative.
  s.shown_cols = std::max(0, std::min(s.fit_cols, s.n - s.first_col + 1));
  s.shown_rows = std::max(0, std::min(s.fit_rows, s.n - s.first_row + 1));
  // CORDSP uses the fitting column count, not the shown one, as the stride between cell rows, here
  // kept at 1 or more. The thresholds go in as high, then low.
  CORDSP(s.first_col, s.first_row, s.shown_rows, s.shown_cols, s.fit_rows,
         std::max(s.fit_cols, 1), s.contents, correlation.CORMTX, s.call->PARSEL,
         store.CURTST, correlation.high, correlation.low);
  SPRLAY(s.list, s.box[0], s.box[1], s.box[2], s.box[3], CORTSZ, s.contents, s.shown_rows,
         s.shown_cols, s.fit_rows, s.fit_cols, "PARAMS", s.first_col, "PARAMS", s.first_row);
  RENALL(s.list);
  GLBWRT();
}

// Resets the view, shows an empty grid while the matrix is computed, and leaves the first filled
// grid to do_work. The thresholds are not reset, so they carry over from an earlier visit.
void correlation_enter(CorrelationScreen& s, CorrelationCall& call) {
  s.call = &call;
  s.leave = false;
  s.first_row = s.first_col = 1;
  // The same cap as in CORCAL, so scrolling stays within the part of the matrix that it fills.
  s.n = std::min(call.NPSEL[store.CURTST], MAXCOR);
  for (int i = 0; i < 4; ++i) s.box[i] = s.cor_panel(CS_GRID, COL_X1 + i);
  dialogs.DLGCEN = {(s.box[0] + s.box[2]) / 2, (s.box[1] + s.box[3]) / 2};
  SPRFIT(s.box[0], s.box[1], s.box[2], s.box[3], CORTSZ, s.fit_rows, s.fit_cols);
  int unchanged = 0;
  SCRTHM(s.cor_panel, CS_VSCROLL, s.fit_rows, s.n, 1, unchanged);
  SCRTHM(s.cor_panel, CS_HSCROLL, s.fit_cols, s.n, 1, unchanged);
  s.low_edited = s.high_edited = s.reread = false;
  dialogs.SCRSTK.count = 0;
  s.fields.focus = 0;
  s.shown_rows = s.shown_cols = 0;
  s.cor_panel.set_text(s.cor_panel(CS_MESSAGE, COL_INDEX), " ");
  s.cor_panel(CS_MESSAGE, COL_COUNT) = 0;
  write_fields(s, false);
  // Laid out with no rows or columns, so cells of an earlier selection are not on view during the
  // calculation.
  SPRLAY(s.list, s.box[0], s.box[1], s.box[2], s.box[3], CORTSZ, s.contents, 0, 0, s.fit_rows,
         s.fit_cols, "PARAMS", 1, "PARAMS", 1);
  s.draw();
  GLBWRT();
  busy("Calculating Corr/Covar matrix");
  int npair = 0;
  // The matrix goes into the shared record, where later scrolling and recolouring read it without
  // computing again. The row count of the last pair, npair, is not used here.
  CORCAL(PLTDAT, store.TESTS[store.CURTST][TSNROW], CORPTX.data(), CORPTY.data(), npair,
         correlation.CORMTX, call.PARSEL, call.NPSEL, store.CURTST);
  // The busy box covered part of the grid box.
  s.draw();
  message(s, "Done.");
  s.grid = true;
}

int CORSHT(int& IPROC, int& IRETPR, ParSel& PARSEL, NpSel& NPSEL) {
  CorrelationCall call{IPROC, IRETPR, PARSEL, NPSEL};
  correlation_enter(correlation_screen, call);
  run_screen(correlation_screen);
  // The call record is a local of this function, so the pointer must not outlive it; handlers and
  // grid refreshes that use s.call are valid only while the screen runs.
  correlation_screen.call = nullptr;
  return 0;
}

}  // namespace dorva
