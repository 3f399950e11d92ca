// The PLOT screen: entry, the rebuild of the plot with its statistics, the
// refcode list, picking, and the command and dialog tables on the screen kit.
#include "plots/plot_screen.hpp"

#include <algorithm>
#include <utility>

#include "frame/startup.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"
#include "plots/plot_dialogs.hpp"
#include "plots/polar.hpp"
#include "plots/regression.hpp"
#include "plots/scatter.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

using S = PlotScreen;

constexpr int MESSAGE_BACKGROUND = 14;  // colour of the frame under the message line

// The row commands dimmed for polar plots and contour scattergrams.
constexpr int kRowCommands[] = {PL_SELECT_ALL, PL_DESELECT_ALL, PL_SUPPRESS_SELECTED,
                                PL_SELECT_RANGE, PL_DESELECT_RANGE, PL_SUPPRESS_UNSELECTED,
                                PL_INVERT};

// Outside a call there is no plot mode and 0 is returned. The two helpers below have no such test:
// they need s.call, which plot_screen_enter sets.
int mode(const S& s) { return s.call != nullptr ? s.call->PLTMOD : 0; }
Panel& picture_of(S& s) { return s.call->PICTAB; }
PlotStyle& style_of(S& s) { return s.call->PLTSTY; }

void set_state(S& s, int row, int state, bool draw) {
  // An unchanged state returns early, so callers can set states freely without redrawing rows that
  // already look right.
  if (s.plot_panel(row, COL_STATE) == state) return;
  s.plot_panel(row, COL_STATE) = state;
  if (draw) RENONE(s.plot_panel, row);
}

void say(S& s, std::string_view text) { screen_message(s, text); }

// The type letter of global parameter P (blank for none).
char type_of(int p) { return p >= 1 && p <= MAXPAR ? store.PARTYP[std::size_t(p)] : ' '; }

void draw_picture(S& s) {
  RENALL(picture_of(s));
  // The width just drawn is kept for draw_rebuilt_picture, which must know how far the previous
  // picture could have spilled.
  s.drawn_width = style_of(s)[LINWID];
  GLBWRT();
}

// Lines up to this width stay within a pixel of the plot area.
constexpr int THIN_LINES = 2;

// A picture drawn after one of thicker lines: those on the edges of the
// plot area reached out of it over the screen around it, so the whole
// screen is drawn again.
void draw_rebuilt_picture(S& s) {
  // drawn_width still describes the picture being replaced, not the new one. s.draw() renders the
  // panel, list and picture again and records the new width itself.
  if (s.drawn_width > THIN_LINES) {
    s.draw();
    GLBWRT();
  } else {
    draw_picture(s);
  }
}

void draw_list(S& s) {
  RENALL(s.list);
  RENONE(s.plot_panel, PL_SCROLL);
}

// Every data object of the picture shown selected (STATE 1), not selected
// (0), or inverted (-1).
void mark_all(S& s, int state) {
  // Only the picture rows change here. The caller updates store.SELENT itself and redraws the
  // picture afterwards.
  Panel& pic = picture_of(s);
  const PlotOptions& o = PLTOPT;
  const bool by_state = mode(s) == PM_SCATTER && o.SCMODE == SC_COLOUR;
  for (int r = 3; r <= pic.used_rows(); ++r) {
    if (pic(r, COL_ID) != 1) continue;
    if (by_state) {
      // In the colour mode the selection lives in the state column, and inversion turns 1 into 0
      // and anything else into 1.
      pic(r, COL_STATE) = state >= 0 ? state : 1 - (pic(r, COL_STATE) == 1 ? 1 : 0);
      continue;
    }
    int now = 0, colour = pic(r, COL_COLOUR);
    // In the other modes the selection is coded in the colour: SELSTA reads it into now, and
    // SELCOL returns the colour for the wanted state.
    SELSTA(colour, now, mode(s), o.HSTYLE, o.SCMODE);
    SELCOL(colour, state >= 0 ? state : 1 - now, mode(s), o.HSTYLE, o.SCMODE);
    pic(r, COL_COLOUR) = colour;
  }
}

void relist(S& s) {
  // The flags and the count must be cleared first: HITLST in mode 1 skips flagged rows and appends
  // after NSELEN. The list then comes out in row order, with every entry marked.
  s.HITFLG.fill(0);
  store.NSELEN = 0;
  HITLST(store.SELENT, store.REFLST, s.HITREF, store.ROWORD, s.HITFLG, s.HITSEL, store.NSELEN,
         store.NROWS, 1);
  s.list_first = 1;
  s.list_flag = true;
}

void abandon_pick(S& s) {
  // The stage is read before it is cleared. Marker lines are drawn straight to the screen and are
  // in no table, so drawing the picture again is what removes them.
  const bool marker = s.stage == 1;
  s.PCKACT = 0;
  s.stage = 0;
  s.marker_x = s.marker_y = PICK_UNSET;
  if (marker) draw_picture(s);
}

// ---- refusals ------------------------------------------------------------------------

std::string suppress_selected_refusal(const S&) {
  if (store.NSELEN < 1) return std::string(MSG_NOTHING_TO_SUPPRESS);
  // At least two rows must stay unsuppressed. With 10 rows and 3 already suppressed, 5 selected
  // rows may go (8 < 9), but 6 are refused (9 >= 9).
  if (store.NSELEN + store.NSUPEN >= store.NROWS - 1) return std::string(MSG_SUPPRESS_REFUSED);
  return {};
}
std::string suppress_unselected_refusal(const S&) {
  return store.NSELEN < 1 ? std::string(MSG_SUPPRESS_REFUSED) : std::string();
}
std::string postscript_refusal(const S& s) {
  return s.PLTOK == 0 ? std::string(MSG_NO_POSTSCRIPT) : std::string();
}
std::string view_refusal(const S& s) {
  // One marked entry is enough. An empty list skips the loop and is refused as well.
  for (int i = 1; i <= store.NSELEN; ++i)
    if (s.HITSEL[std::size_t(i)] != 0) return {};
  return std::string(MSG_NO_VIEW);
}
std::string pick_refusal(const S& s) {
  const int m = mode(s);
  // These plots have no objects that PLTHIT could match to rows; it handles just the histogram and
  // the scattergram.
  if (m == PM_POLARHIST || m == PM_POLARSCAT || (m == PM_SCATTER && PLTOPT.SCMODE == SC_CONTOUR))
    return std::string(MSG_NO_PICKING);
  if (m == PM_HISTOGRAM && PLTOPT.CONICL != 0) return std::string(MSG_CONICAL);
  return {};
}

// ---- commands ------------------------------------------------------------------------

void select_all(S& s, Event&) {
  for (int i = 1; i <= store.NROWS; ++i)
    if (store.SUPENT[std::size_t(i)] == 0) store.SELENT[std::size_t(i)] = 1;
  // The list is remade and the picture recoloured in place. Setting s.rebuild instead would lose
  // the selection, because plot_rebuild clears SELENT.
  relist(s);
  mark_all(s, 1);
  draw_picture(s);
}

void deselect_all(S& s, Event&) {
  s.HITFLG.fill(0);
  store.SELENT.fill(0);
  store.NSELEN = 0;
  // The rebuild draws the objects afresh in their unselected look and refills the emptied list.
  s.rebuild = true;
}

void suppress_selected(S& s, Event&) {
  for (int i = 1; i <= store.NROWS; ++i) {
    const auto k = std::size_t(i);
    // Rows already suppressed are skipped, so NSUPEN counts a row once. Selection and suppression
    // are kept apart by clearing SELENT here.
    if (store.SELENT[k] == 0 || store.SUPENT[k] != 0) continue;
    store.SUPENT[k] = 1;
    store.SELENT[k] = 0;
    ++store.NSUPEN;
  }
  store.NSELEN = 0;
  s.rebuild = true;
}

void suppress_unselected(S& s, Event&) {
  for (int i = 1; i <= store.NROWS; ++i) {
    const auto k = std::size_t(i);
    // Both selected and already suppressed rows are passed over: the first stay on the plot, the
    // second are counted in NSUPEN already.
    if (store.SELENT[k] != 0 || store.SUPENT[k] != 0) continue;
    store.SUPENT[k] = 1;
    ++store.NSUPEN;
  }
  store.NSELEN = 0;
  s.rebuild = true;
}

void restore(S& s, Event&) {
  if (store.NSUPEN < 1) {
    GLBELL();
    return;
  }
  store.SUPENT.fill(0);
  PlotOptions& o = PLTOPT;
  // The limits return to the minimum and maximum stored for the whole parameter. The index is
  // tested first because an axis may have no parameter, and PSTATS must not be read outside
  // 1..MAXPAR.
  if (o.IPARX >= 1 && o.IPARX <= MAXPAR) {
    o.XMIN = store.PSTATS[o.IPARX][PSMIN];
    o.XMAX = store.PSTATS[o.IPARX][PSMAX];
  }
  if (o.IPARY >= 1 && o.IPARY <= MAXPAR) {
    o.YMIN = store.PSTATS[o.IPARY][PSMIN];
    o.YMAX = store.PSTATS[o.IPARY][PSMAX];
  }
  store.NSELEN = store.NSUPEN = 0;
  o.AUTOLM = 1;
  s.rebuild = true;
}

void range(S& s, int sense) {
  // The sense, 1 to select and 0 to de-select, is kept until the second click, when plot_pick
  // hands it to PICMRK, PLTHIT and HITLST.
  s.PCKMOD = sense;
  if (mode(s) == PM_HISTOGRAM) {
    set_msglin(2, "Select the lower bin of the range.");
    s.PCKACT = 1;
  } else if (mode(s) == PM_SCATTER) {
    set_msglin(2, "Select the top left point of the selection box.");
    s.PCKACT = 1;
  }
  // Stage 0 waits for the first corner, 1 for the second, and 2 means the range is complete.
  // PCKACT tells plot_pick that clicks belong to a range and not to a single object.
  s.stage = 0;
  s.message_flag = true;
}
void select_range(S& s, Event&) { range(s, 1); }
void deselect_range(S& s, Event&) { range(s, 0); }

void invert(S& s, Event&) {
  for (int i = 1; i <= store.NROWS; ++i) {
    const auto k = std::size_t(i);
    // Suppressed rows keep their entry unchanged, so inverting cannot bring a row into the list
    // that the plot does not show.
    if (store.SUPENT[k] == 0) store.SELENT[k] = store.SELENT[k] != 0 ? 0 : 1;
  }
  relist(s);
  mark_all(s, -1);
  draw_picture(s);
}

void options(S& s, Event& e) {
  say(s, "Set plot options. OK to confirm.");
  // The status is not used here. Confirmation arrives through kDialogs, whose handler asks for the
  // rebuild.
  int status = 0;
  if (mode(s) == PM_HISTOGRAM) HISDLG(e, status, type_of(PLTOPT.IPARX));
  else if (mode(s) == PM_SCATTER) SCTDLG(e, status);
  else POLDLG(e, status, polar.POLZER, polar.POLDIR, mode(s));
}

void axes(S& s, Event& e) {
  say(s, "Set axis options. OK to confirm.");
  int status = 0;
  if (mode(s) == PM_POLARHIST) AX1DLG(e, status);
  else AX2DLG(e, status, mode(s));
}

void text(S& s, Event& e) {
  say(s, "Set label options. OK to confirm.");
  int status = 0;
  LABDLG(e, status, style_of(s), mode(s));
}

void symbols(S& s, Event& e) {
  say(s, "Select symbol shape and size. OK to confirm.");
  int status = 0;
  SYMDLG(e, status, style_of(s));
}

void line_width(S& s, Event& e) {
  say(s, "Set line width. OK to confirm.");
  int status = 0;
  LWDDLG(e, status, style_of(s));
}

void flip(S& s, Event&) {
  PlotOptions& o = PLTOPT;
  // Column, parameter, kind, decimals, limits, increment and caption have to change sides
  // together. If the limits stayed behind, the new X column would be drawn over the range of the
  // old one.
  std::swap(o.ICOLX, o.ICOLY);
  std::swap(o.IPARX, o.IPARY);
  std::swap(o.KINDX, o.KINDY);
  std::swap(o.XDEC, o.YDEC);
  std::swap(o.XMIN, o.YMIN);
  std::swap(o.XMAX, o.YMAX);
  std::swap(o.XINCS, o.YINC);
  std::swap(PLTTXT.XCAPTN, PLTTXT.YCAPTN);
  // The title is remade from the captions after their swap, so that it names the axes in their new
  // order.
  PLTTTL(PLTTXT.TITLE, PLTTXT.YCAPTN, PLTTXT.XCAPTN);
  s.rebuild = true;
}

void defaults(S& s, Event&) {
  // The style must be reset before SETSYM runs, since SETSYM copies the shape from it into the row
  // symbols.
  PLTDEF(style_of(s));
  SETSYM(ROWSYM, store.SELENT, store.SUPENT, store.NROWS, store.NSELEN, style_of(s)[SYMSHP]);
  s.rebuild = true;
}

void replot(S& s, Event&) { s.rebuild = true; }

void postscript(S& s, Event&) {
  // PLTNEW is left alone, unlike in back, so the next entry keeps the selection, the list and the
  // picture instead of starting afresh.
  s.call->IPROC = 4;
  s.call->IRETPR = 2;
  s.leave = true;
}

void quit(S&, Event& e) { ask_quit(e); }

// RETURN to the spreadsheet. The rows picked on the plot travel in the
// table store's selection of the shown test (store.SELENT and NSELEN, which
// PLTHIT and HITLST wrote); the spreadsheet shows them from there.
void back(S& s, Event&) {
  // With PLTNEW set, the next entry resets the picture, the list position and any range pick
  // before the plot is rebuilt.
  s.PLTNEW = 1;
  s.rebuild = true;
  s.call->IPROC = 1;
  s.leave = true;
}

void list_click(S& s, Event& e) {
  int id = 0, row = 0;
  PICPRM(s.list, id, row, e.x, e.y, e.dev);
  // The id of a list row is its entry number, so it indexes HITSEL directly. Rows 1 and 2 are the
  // list's background and frame.
  if (id < 1 || id > store.NSELEN || row < 3) return;
  const auto k = std::size_t(id);
  s.HITSEL[k] = s.HITSEL[k] != 0 ? 0 : 1;
  // The mark is kept twice: HITSEL survives scrolling, and the state column shows it now. Both
  // must change together.
  s.list(row, COL_STATE) = s.HITSEL[k];
  RENONE(s.list, row);
}

void scroll(S& s, Event& e) {
  // It starts as unchanged, so the list is refilled just when SCRCLK clears it.
  int unchanged = 1;
  SCRCLK(e.x, e.y, s.plot_panel, e.value, PL_SCROLL, s.list_vis, store.NSELEN, s.list_first,
         unchanged);
  if (!unchanged) s.list_flag = true;
}

void mark_list(S& s, int mark) {
  if (store.NSELEN < 1) return;
  for (int i = 1; i <= store.NSELEN; ++i) s.HITSEL[std::size_t(i)] = mark;
  s.list_flag = true;
}
void clear_marks(S& s, Event&) { mark_list(s, 0); }
void set_marks(S& s, Event&) { mark_list(s, 1); }

void view(S& s, Event&) {
  int n = 0;
  for (int i = 1; i <= store.NSELEN; ++i) {
    if (s.HITSEL[std::size_t(i)] == 0) continue;
    // Marked entries are packed into slots from 1: with entries 2 and 5 marked, they go to slots 1
    // and 2 and NVWREF is 2. The reference and its row must use the same slot.
    ++n;
    s.call->VWRREF[std::size_t(n)] = s.HITREF[std::size_t(i)];
    s.call->VWRROW[std::size_t(n)] = store.ROWORD[std::size_t(i)];
  }
  s.call->NVWREF = n;
  s.call->IPROC = 3;
  s.call->IRETPR = 2;
  s.leave = true;
}

void area(S& s, Event& e) { plot_pick(s, e); }

// An entry holds a panel row, its refusal test or nullptr, and its action. A refusal test returns
// the message to show, or an empty string to let the command run. plot_refusal reads the same
// table, so both agree.
constexpr Command<S> kCommands[] = {
    {PL_SELECT_ALL, nullptr, select_all},
    {PL_DESELECT_ALL, nullptr, deselect_all},
    {PL_SUPPRESS_SELECTED, suppress_selected_refusal, suppress_selected},
    {PL_SUPPRESS_UNSELECTED, suppress_unselected_refusal, suppress_unselected},
    {PL_RESTORE, nullptr, restore},
    {PL_SELECT_RANGE, nullptr, select_range},
    {PL_DESELECT_RANGE, nullptr, deselect_range},
    {PL_INVERT, nullptr, invert},
    {PL_OPTIONS, nullptr, options},
    {PL_AXES, nullptr, axes},
    {PL_TEXT, nullptr, text},
    {PL_SYMBOLS, nullptr, symbols},
    {PL_LINE_WIDTH, nullptr, line_width},
    {PL_FLIP, nullptr, flip},
    {PL_DEFAULTS, nullptr, defaults},
    {PL_REPLOT, nullptr, replot},
    {PL_POSTSCRIPT, postscript_refusal, postscript},
    {PL_HELP, nullptr, help_command<S>},
    {PL_REFRESH, nullptr, refresh_command<S>},
    {PL_QUIT, nullptr, quit},
    {PL_RETURN, nullptr, back},
    {PL_LIST, nullptr, list_click},
    {PL_SCROLL, nullptr, scroll},
    {PL_CLEAR, nullptr, clear_marks},
    {PL_SET, nullptr, set_marks},
    {PL_VIEW, view_refusal, view},
    {PL_AREA, pick_refusal, area},
};

// ---- dialogs -------------------------------------------------------------------------

void histogram_dialog(S&, Event& e, int& status) { HISDLG(e, status, type_of(PLTOPT.IPARX)); }
void scatter_dialog(S&, Event& e, int& status) { SCTDLG(e, status); }
void polar_dialog(S& s, Event& e, int& status) {
  POLDLG(e, status, polar.POLZER, polar.POLDIR, mode(s));
}
void axes2_dialog(S& s, Event& e, int& status) { AX2DLG(e, status, mode(s)); }
void axes1_dialog(S&, Event& e, int& status) { AX1DLG(e, status); }
void labels_dialog(S& s, Event& e, int& status) { LABDLG(e, status, style_of(s), mode(s)); }
void symbols_dialog(S& s, Event& e, int& status) { SYMDLG(e, status, style_of(s)); }
void width_dialog(S& s, Event& e, int& status) { LWDDLG(e, status, style_of(s)); }

Answered rebuild_after(S& s, Event&) {
  // The rebuild is only requested here; do_work carries it out.
  s.rebuild = true;
  return Answered::nothing;
}

Answered symbols_confirmed(S& s, Event& e) {
  // The shape has to reach ROWSYM before the rebuild, which draws from ROWSYM and clears the
  // selection. SETSYM needs that selection: with rows selected, just those take the new shape.
  SETSYM(ROWSYM, store.SELENT, store.SUPENT, store.NROWS, store.NSELEN, style_of(s)[SYMSHP]);
  return rebuild_after(s, e);
}

// An entry holds the dialog's id, the routine that handles its events and the one run on
// confirmation. Symbols have their own confirmation because the shape is stored per row.
constexpr DialogEntry<S> kDialogs[] = {
    {DLG_HISTOGRAM, histogram_dialog, rebuild_after},
    {DLG_SCATTER, scatter_dialog, rebuild_after},
    {DLG_POLAR, polar_dialog, rebuild_after},
    {DLG_AXES2, axes2_dialog, rebuild_after},
    {DLG_AXES1, axes1_dialog, rebuild_after},
    {DLG_LABELS, labels_dialog, rebuild_after},
    {DLG_SYMBOLS, symbols_dialog, symbols_confirmed},
    {DLG_LINE_WIDTH, width_dialog, rebuild_after},
};

// ---- list and statistics -------------------------------------------------------------

void list_update(S& s) {
  s.list_flag = false;
  const int n = store.NSELEN;
  // Slot 0 of the arrays is unused, so the spans start at data() + 1 and cover n entries; with n =
  // 0 they are empty.
  FILLST(s.list, s.list_vis, std::span<const std::string>(s.HITREF.data() + 1, std::size_t(n)),
         n, s.list_first, 56, 0, std::span<const int>(s.HITSEL.data() + 1, std::size_t(n)));
  int unchanged = 0;
  SCRTHM(s.plot_panel, PL_SCROLL, s.list_vis, n, s.list_first, unchanged);
  draw_list(s);
  // Clear, Set and View act on list entries, so they are dimmed while the list is empty.
  const int state = n < 1 ? ST_DIM_OFF : ST_OFF;
  for (int row : {PL_CLEAR, PL_SET, PL_VIEW}) set_state(s, row, state, true);
  GLBWRT();
}

}  // namespace

// ---- rebuild -------------------------------------------------------------------------

void plot_rebuild(S& s, Event& e) {
  // The request is cleared before the work, so a plot that is refused below is not tried again on
  // the next pass of do_work.
  s.rebuild = false;
  s.list_flag = true;
  Panel& pic = picture_of(s);
  PlotStyle& style = style_of(s);
  PlotOptions& o = PLTOPT;
  const int m = mode(s);
  reset_picture(pic);
  // The limits come before the statistics and the box, which are followed by the range test; a
  // suppressed row must not widen the range that the later steps use.
  set_limits_from_data(PLTDAT, store.NROWS, store.SUPENT);
  int n = 0;
  if (plot_statistics(m, PLTDAT, n) != PST_OK) {
    // PLTOK 0 makes postscript_refusal turn down output until a later rebuild gets past both
    // checks. The emptied picture is still drawn, so the old plot does not stay on the screen.
    s.PLTOK = 0;
    draw_rebuilt_picture(s);
    refuse(e, MSG_FEW);
    return;
  }
  // A range the box cannot scale is refused before anything is drawn.
  PLTBOX(s.plot_panel, PL_AREA, style, m);
  if (const std::string_view why = plot_range_refusal(m, style); !why.empty()) {
    s.PLTOK = 0;
    draw_picture(s);
    refuse(e, why);
    return;
  }
  s.PLTOK = 1;
  // A new picture starts with nothing selected. The count, the row selection, the marks and the
  // listed flags go together; old HITREF and ROWORD entries may stay, as nothing reads past
  // NSELEN.
  store.NSELEN = 0;
  store.SELENT.fill(0);
  s.HITSEL.fill(0);
  s.HITFLG.fill(0);
  // The Symbols button is live just for the plots named here: a plain scattergram, a polar
  // scattergram and a histogram of style 2.
  const bool symbols = (m == PM_SCATTER && o.SCMODE == SC_SCATTER) || m == PM_POLARSCAT ||
                       (m == PM_HISTOGRAM && o.HSTYLE == 2);
  set_state(s, PL_SYMBOLS, symbols ? ST_OFF : ST_DIM_OFF, true);
  int fault = 0;
  switch (m) {
    case PM_HISTOGRAM:
      PLTHIS(pic, store.NROWS, store.SUPENT, PLTDAT, style, fault);
      break;
    case PM_SCATTER:
      // The regression line is added after the points, and needs both the option and a valid fit
      // from the statistics of this rebuild.
      PLTSCT(pic, store.NROWS, store.SUPENT, PLTDAT, style, ROWSYM);
      if (o.LINREG != 0 && plot_stats_valid.regression)
        PLTREG(pic, style, regression_coefficients(), o.XMIN, o.YMIN, o.XMAX, o.YMAX);
      break;
    default:
      PLTPOL(pic, store.NROWS, store.SUPENT, PLTDAT, style, polar.POLZER, polar.POLDIR, m,
             ROWSYM);
      break;
  }
  draw_rebuilt_picture(s);
  // Row commands follow the mode (a scattergram may have gone to contours).
  const int rows = (m == PM_POLARHIST || m == PM_POLARSCAT ||
                    (m == PM_SCATTER && o.SCMODE == SC_CONTOUR))
                       ? ST_DIM_OFF
                       : ST_OFF;
  for (int row : kRowCommands) set_state(s, row, rows, true);
  // A full picture table is reported after drawing, so the box lies over the part of the plot that
  // did fit.
  if (picture.full) {
    int status = 0;
    ERRBOX(e.x, e.y, e.dev, e.value, e.aux, status);
  }
}

// ---- picking -------------------------------------------------------------------------

void plot_pick(S& s, Event& e) {
  // A click takes one of three paths: it toggles one object, sets the first corner of a range, or
  // completes the range. The first and last go on to the common end, which updates the rows, the
  // message and the list.
  Panel& pic = picture_of(s);
  const PlotOptions& o = PLTOPT;
  const int m = mode(s);
  int id = 0, row = 0;
  PICPRM(pic, id, row, e.x, e.y, EV_MOUSE);
  // Data objects carry id 1, the same test that mark_all and PICMRK make. Anything else counts as
  // a miss.
  if (id != 1) row = 0;
  if (s.PCKACT == 0) {
    if (row == 0) {
      GLBELL();
      return;
    }
    int state = 0;
    if (m == PM_SCATTER && o.SCMODE == SC_COLOUR) state = pic(row, COL_STATE) == 1 ? 1 : 0;
    else SELSTA(pic(row, COL_COLOUR), state, m, o.HSTYLE, o.SCMODE);
    // A single click toggles: a selected object gives PCKMOD 0 and is de-selected, an unselected
    // one gives 1.
    s.PCKMOD = 1 - state;
    // Left and top identify the object. Right and bottom stay unset, which tells PLTHIT to compare
    // corners exactly instead of testing a rectangle.
    s.rect = PickRect{pic(row, COL_X1), PICK_UNSET, PICK_UNSET, pic(row, COL_Y1)};
    PICMRK(pic, row, row, s.rect, m, o.HSTYLE, o.SCMODE, s.PCKMOD);
    draw_picture(s);
  } else if (s.stage == 0) {
    if (m == PM_HISTOGRAM) {
      set_msglin(2, "Select the upper bin of the range.");
      s.marker_x = e.x;
      s.marker_y = PICK_UNSET;
    } else {
      set_msglin(2, "Select the bottom right point of the selection box.");
      s.marker_x = e.x;
      s.marker_y = e.y;
    }
    RNGMRK(s.marker_x, s.marker_y, style_of(s));
    s.message_flag = true;
    s.stage = 1;
    // The first corner selects nothing, so the message, the rows and the list are left until the
    // second click.
    return;
  } else {
    s.PCKACT = 0;
    // The two clicks may come in either order: a marker at 900 and a click at 400 give left 400
    // and right 900. Device y grows upward, so the larger y is the top.
    s.rect.left = std::min(s.marker_x, e.x);
    s.rect.right = std::max(s.marker_x, e.x);
    s.rect.top = std::max(s.marker_y, e.y);
    // A histogram range is judged by x alone, so its bottom stays unset and its top is not used.
    s.rect.bottom = m == PM_HISTOGRAM ? PICK_UNSET : std::min(s.marker_y, e.y);
    s.marker_x = s.marker_y = PICK_UNSET;
    PICMRK(pic, 3, pic.used_rows(), s.rect, m, o.HSTYLE, o.SCMODE, s.PCKMOD);
    // Besides showing the new colours, this wipes the marker lines of the first click.
    draw_picture(s);
    s.stage = 2;
  }
  std::string report;
  // PLTHIT must run before HITLST, because HITLST reads the selection that PLTHIT writes. A
  // de-select pick returns a blank report, which clears the prompt.
  PLTHIT(s.rect, PLTDAT, store.SELENT, store.SUPENT, store.NROWS, style_of(s), m, s.PCKMOD,
         report);
  set_msglin(2, report);
  const int before = store.NSELEN;
  HITLST(store.SELENT, store.REFLST, s.HITREF, store.ROWORD, s.HITFLG, s.HITSEL, store.NSELEN,
         store.NROWS, s.PCKMOD);
  // The list moves to its end, but not past the last old entry, so the first new one can be seen.
  // With 20 visible lines, going from 5 to 45 entries gives 26, held to 5; going from 25 to 30
  // gives 11.
  s.list_first = std::clamp(store.NSELEN - s.list_vis + 1, 1, std::max(1, before));
  s.list_flag = s.message_flag = true;
}

std::string plot_refusal(const S& s, int id) { return command_refusal(s, kCommands, id); }

// ---- the record ----------------------------------------------------------------------

PlotScreen::PlotScreen() {
  // The base pointer refers to a member of this same object, so it has to be set again whenever
  // the record is assigned from another.
  panel = &plot_panel;
  message_row = PL_MESSAGE;
  message_erase = MESSAGE_BACKGROUND;
  help_section = "PLOT";
}

void PlotScreen::reset() {
  PlotScreen fresh;
  *this = std::move(fresh);
  // The move copies the pointer of fresh, whose panel is gone after this function. It must point
  // to this object's own panel again.
  panel = &plot_panel;
}

void PlotScreen::draw() {
  // The order matters: the panel is the background of the list and the picture, and the marker
  // lines come last because they are in no table and would be painted over.
  RENALL(plot_panel);
  draw_list(*this);
  RENALL(picture_of(*this));
  drawn_width = style_of(*this)[LINWID];
  if (PCKACT != 0 && stage == 1) RNGMRK(marker_x, marker_y, style_of(*this));
}

bool PlotScreen::do_work(Event& e) {
  // The rebuild goes first because it sets list_flag, so the list shown afterwards matches the new
  // picture in the same pass. The message comes last.
  if (rebuild) plot_rebuild(*this, e);
  if (list_flag) list_update(*this);
  if (message_flag) {
    message_flag = false;
    say(*this, msglin_used(2));
  }
  return false;
}

void PlotScreen::command(int id, Event& e) {
  // Any command outside the plot area ends a range pick before it runs. Select Range therefore
  // starts from a clean state, since range arms the pick again afterwards.
  if (PCKACT != 0 && id != PL_AREA) abandon_pick(*this);
  if (id == PL_AREA && PCKACT != 0 && stage == 2) PCKACT = 0;
  dispatch_command(*this, kCommands, id, e);
}

bool PlotScreen::dialog(int id, Event& e, int& status) {
  return dispatch_dialog(*this, kDialogs, id, e, status);
}

Answered PlotScreen::confirmed(int id, Event& e) {
  return dispatch_confirmed(*this, kDialogs, id, e);
}

void plot_screen_enter(S& s, PlotCall& call) {
  // The call record must be in place before the helpers that read the picture, the style or the
  // mode are used.
  s.call = &call;
  s.leave = false;
  Panel& pic = call.PICTAB;
  // A fresh start resets the pick, the list and the picture. With PLTNEW 0, as after PostScript or
  // the viewer, all of this is kept and the old picture is drawn again.
  if (s.PLTNEW != 0) {
    s.rebuild = s.list_flag = true;
    s.PLTNEW = 0;
    s.message_flag = false;
    s.list_first = 1;
    s.list_vis = 0;
    s.rect = PickRect{};
    s.PCKACT = 0;
    s.stage = 0;
    s.marker_x = s.marker_y = PICK_UNSET;
    const Panel& p = s.plot_panel;
    const int x1 = p(PL_AREA, COL_X1), y1 = p(PL_AREA, COL_Y1), x2 = p(PL_AREA, COL_X2),
              y2 = p(PL_AREA, COL_Y2);
    // The background and frame take the corners of the plot area and hold rows 1 and 2, which is
    // why loops over data objects begin at row 3.
    pic.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, x1, y1, x2, y2, 0, 0, 0});
    pic.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, x1, y1, x2, y2, 0, 0, 0});
    s.plot_panel(PL_LIST, COL_COLOUR) = 15;
    s.plot_panel(PL_AREA, COL_COLOUR) = 0;
    // The list's background and frame over the list area, both colour 15.
    s.list.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0});
    s.list.set_row(2, {PRM_BOX, 0, 0, 0, 0, 15, 0, 0, 0, 0, 1, 0, 0});
    // The two rows above were written with zero corners; CPYFRM gives them the place of the list
    // area.
    CPYFRM(s.list, s.plot_panel, PL_LIST);
    // A row of type 0 ends a table, so clearing row 3 leaves the list with its background and
    // frame alone.
    s.list.clear_row(3);
    int unchanged = 0;
    SCRTHM(s.plot_panel, PL_SCROLL, 0, 0, 1, unchanged);
    PLTBOX(s.plot_panel, PL_AREA, call.PLTSTY, call.PLTMOD);
    reset_picture(pic);
    dialogs.SCRSTK.count = 0;
    PLTOPT.CONICL = 0;
    const int m = call.PLTMOD;
    // Flipping needs two plotted variables, so it is live for the two scattergram modes. The
    // states are set without drawing because the whole panel is drawn below.
    set_state(s, PL_FLIP, (m == PM_SCATTER || m == PM_POLARSCAT) ? ST_OFF : ST_DIM_OFF, false);
    const int rows = (m == PM_POLARHIST || m == PM_POLARSCAT ||
                      (m == PM_SCATTER && PLTOPT.SCMODE == SC_CONTOUR))
                         ? ST_DIM_OFF
                         : ST_OFF;
    for (int row : kRowCommands) set_state(s, row, rows, false);
    set_state(s, PL_RESTORE, ST_OFF, false);
  }
  const Panel& p = s.plot_panel;
  // Dialogs are centred on the plot area: x from 28 to 3327 gives 3355 / 2 = 1677, and y from 521
  // to 2937 gives 1729.
  dialogs.DLGCEN = {(p(PL_AREA, COL_X1) + p(PL_AREA, COL_X2)) / 2,
                    (p(PL_AREA, COL_Y1) + p(PL_AREA, COL_Y2)) / 2};
  s.plot_panel.set_text(s.plot_panel(PL_MESSAGE, COL_INDEX), " ");
  s.plot_panel(PL_MESSAGE, COL_COUNT) = 0;
  RENALL(s.plot_panel);
  // With a rebuild pending, the list and picture are left to do_work, which would replace them at
  // once.
  if (!s.rebuild) {
    draw_list(s);
    RENALL(pic);
  }
  GLBWRT();
}

int PLTSCR(int& IPROC, int& IRETPR, int& PLTMOD, Panel& PICTAB, RefList& VWRREF, RowList& VWRROW,
           int& NVWREF, PlotStyle& PLTSTY) {
  PlotCall call{IPROC, IRETPR, PLTMOD, PICTAB, VWRREF, VWRROW, NVWREF, PLTSTY};
  plot_screen_enter(plot_screen, call);
  run_screen(plot_screen);
  // The record is a local of this function, so the pointer is cleared before it goes out of scope;
  // mode then returns 0.
  plot_screen.call = nullptr;
  return 0;
}

}  // namespace dorva
