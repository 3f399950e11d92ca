// The plot option dialogs: their panels, the filling of the widgets from
// the plot records on opening, and the confirming step that stores the
// values in order.
#include "plots/plot_dialogs.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/panels.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_screen.hpp"
#include "plots/polar.hpp"
#include "plots/scatter.hpp"

namespace dorva {

namespace {

// ---- widget helpers ------------------------------------------------------------------

bool on(const Panel& p, int row) {
  // The state goes through a local copy, so reading a widget leaves the panel unchanged.
  int flag = 0, state = p(row, COL_STATE);
  CHKBOX(state, flag, 1);
  return flag != 0;
}
// Any nonzero FLAG counts as on. The state is overwritten whole, so a widget that dim() left
// dimmed becomes active again.
void show(Panel& p, int row, int flag) { p(row, COL_STATE) = flag != 0 ? ST_ON : ST_OFF; }
// Dimmed, on or off by FLAG.
void dim(Panel& p, int row, int flag) { p(row, COL_STATE) = flag != 0 ? ST_DIM_ON : ST_DIM_OFF; }
// True for both dimmed states, so it also recognises a field that enable() switched off. The
// confirming steps use it to skip such fields.
bool dimmed(const Panel& p, int row) {
  const int s = p(row, COL_STATE);
  return s == ST_DIM_ON || s == ST_DIM_OFF;
}
// An enabled field (ST_OFF) or a dimmed one (ST_DIM_OFF).
void enable(Panel& p, int row, bool yes) { p(row, COL_STATE) = yes ? ST_OFF : ST_DIM_OFF; }
std::string field_text(const Panel& p, int row) { return std::string(p.row_text(row)); }

// X with DECIMALS places, held to 0 to 8: fixed(2.5, 2) gives "2.50", and -1 is taken as 0. The
// buffer suffices for a float of any size: a sign, 39 digits, the point, 8 decimals and the
// closing null make 50 characters.
std::string fixed(float x, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 8), double(x));
  return buf;
}

// A dialog's record: its state and what it remembers between calls.
struct PlotDialog : DialogState {
  // PERCNT as it was when the histogram dialog was filled. HISDLG compares the confirmed switch
  // with it to decide whether the axis limits go back to automatic.
  int percent_at_open = 0;
};

// The shared cycle: fill on the first call, redraw, widget behaviour, and
// the confirming (CONFIRM answers "" to close, a message to refuse, or
// BELL to ring the bell and stay) or cancelling.
constexpr std::string_view BELL = "\a";

// What one dialog adds to the shared cycle. FILL and CONFIRM are called without a test and must be
// set, since calling an empty std::function throws; AFTER may stay null. The dialogs build a new
// Cycle at every call, with functions that capture their arguments by reference, so it must not be
// kept beyond the call.
struct Cycle {
  int id, ok, cancel;
  std::function<void(PlotDialog&)> fill{};
  std::function<std::string(PlotDialog&)> confirm{};
  // Called after the widget behaviour with the hit id (for buttons that act
  // at once and for the field limits of the focused field).
  std::function<void(PlotDialog&, int)> after = nullptr;
};

// Handles one event per call; the caller calls again with the next event as long as STATUS is
// DLG_OPEN. What must last between calls therefore lives in D, not in the dialog functions.
void run_cycle(PlotDialog& d, const Cycle& c, Event& e, int& STATUS) {
  STATUS = DLG_OPEN;
  if (d.first) {
    // The widgets are filled before the dialog is opened, so that it appears with the current
    // values. The opening event itself is not passed on to the widgets.
    c.fill(d);
    open_dialog(d, c.id);
    return;
  }
  // A redraw request touches neither widgets nor records, so values being edited survive it.
  if (e.dev == EV_REDRAW && e.value == -1) {
    redraw_dialog(d);
    return;
  }
  int hit = 0, row = 0;
  PICPRM(d.panel, hit, row, e.x, e.y, e.dev);
  // The widgets handle the event before AFTER and CONFIRM run, so both see the panel with this
  // event already applied.
  PRCEVT(d.panel, e.x, e.y, hit, row, e.dev, e.value, e.aux, d.focus, d.cursor, d.maxlen,
         d.numonly);
  // Only a mouse event with e.aux 1 passes on the hit id. Everything else gives 0, so that a
  // button acting at once is not repeated by a key or a movement over it.
  if (c.after) c.after(d, e.dev == EV_MOUSE && e.aux == 1 ? hit : 0);
  if (is_click(e.dev, e.aux, hit, c.ok) || is_return_key(e.dev, e.value, e.aux)) {
    const std::string why = c.confirm(d);
    if (why.empty()) {
      // Together with cancelling below, this is where STATUS is handed on to be changed. After a
      // bell or a message it is still DLG_OPEN.
      close_dialog(d, e.dev, e.value, e.aux, STATUS, DLG_CONFIRMED);
    } else if (why == BELL) {
      GLBELL();
    } else {
      set_msglin(2, why);
      // The error box gets a status of its own: with STATUS itself, closing the message could be
      // taken for the end of the dialog.
      int status = 0;
      ERRBOX(e.x, e.y, e.dev, e.value, e.aux, status);
    }
  } else if (is_click(e.dev, e.aux, hit, c.cancel)) {
    close_dialog(d, e.dev, e.value, e.aux, STATUS, DLG_CANCELLED);
  }
}

// Field length and numbers-only flag of the focused field.
void limits(PlotDialog& d, int maxlen, int numonly) {
  // MAXLEN is a wish: a panel whose rows hold fewer characters lowers it, so that typing cannot
  // run past the row's text.
  d.maxlen = std::min(maxlen, d.panel.text_len());
  d.numonly = numonly;
}

// The preset buttons of the polar options and the (POLZER, POLDIR) pair
// each stands for.
struct Preset {
  // ROW is the button's row in the polar panel; ZERO and DIR are compared with POLZER and POLDIR
  // on filling and copied to them on confirming.
  int row, zero, dir;
};
// For example row 21 stands for POLZER 12 with POLDIR -1. The four pairs differ, so at most one
// button lights on opening.
constexpr std::array<Preset, 4> kPresets{{{37, 12, 1}, {21, 12, -1}, {29, 3, 1}, {16, 3, -1}}};

// One lasting record per dialog. The panels are made once here and then reused, so widget states
// from an earlier opening remain until FILL overwrites them. A widget that depends on the plot
// mode must therefore be set in every branch of FILL.
struct PlotDialogRecords {
  PlotDialog histogram, scatter, polar, axes2, axes1, labels, symbols, width;
  PlotDialogRecords() {
    histogram.panel = histogram_dialog_panel();
    scatter.panel = scatter_dialog_panel();
    polar.panel = polar_dialog_panel();
    axes2.panel = axes2_dialog_panel();
    axes1.panel = axes1_dialog_panel();
    labels.panel = labels_dialog_panel();
    symbols.panel = symbols_dialog_panel();
    width.panel = width_dialog_panel();
  }
};
// Built on the first use rather than at program start, and shared by every dialog in this source.
PlotDialogRecords& records() {
  static PlotDialogRecords r;
  return r;
}

// A count as its field shows it.
std::string count_text(int n) { return int_string(n); }

// The number fields take number characters, up to 80.
void number_fields(PlotDialog& d, int) {
  if (d.focus != 0) limits(d, 80, 1);
}

}  // namespace

// Assigns fresh records into the same static object: widget states, focus and remembered values
// are lost, while references from plot_dialog_panel() still refer to the same panels.
void reset_plot_dialogs() { records() = PlotDialogRecords(); }

// Returns the live panel, not a copy, so changes made through it show in the dialog. An id without
// a case of its own gives the line width panel.
Panel& plot_dialog_panel(int id) {
  PlotDialogRecords& r = records();
  switch (id) {
    case DLG_HISTOGRAM: return r.histogram.panel;
    case DLG_SCATTER: return r.scatter.panel;
    case DLG_POLAR: return r.polar.panel;
    case DLG_AXES2: return r.axes2.panel;
    case DLG_AXES1: return r.axes1.panel;
    case DLG_LABELS: return r.labels.panel;
    case DLG_SYMBOLS: return r.symbols.panel;
    default: return r.width.panel;
  }
}

// ---- histogram options ---------------------------------------------------------------

void HISDLG(Event& e, int& STATUS, char TYPE) {
  // The functions below take a parameter d that hides this one; run_cycle passes the same record,
  // so both names mean one object.
  PlotDialog& d = records().histogram;
  PlotOptions& o = PLTOPT;
  const bool angular = TYPE == 'T' || TYPE == 'A';
  Cycle c{DLG_HISTOGRAM, H_OK, H_CANCEL};
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    // At most one of the three lights. An HSTYLE outside 1 to 3 lights none, and confirming with
    // none on leaves HSTYLE as it was.
    show(p, H_BINNED, o.HSTYLE == 1);
    show(p, H_LINE, o.HSTYLE == 2);
    show(p, H_LEVEL, o.HSTYLE == 3);
    set_row_text(p, H_QUANTILE, count_text(o.QUANTL));
    show(p, H_MARKERS, o.MARKRS);
    show(p, H_PERCENT, o.PERCNT);
    show(p, H_EASY, o.EASYPK);
    d.percent_at_open = o.PERCNT;
    // Only types 'T' and 'A' can change the conical switch. For others it is dimmed but still
    // shows the stored value, and confirming leaves CONICL alone.
    if (angular) show(p, H_CONICAL, o.CONICL);
    else dim(p, H_CONICAL, o.CONICL);
    limits(d, 3, 1);
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    int q = 0;
    // The only check comes first and writes to a local, so a refused quantile count leaves all the
    // options unchanged.
    std::string why = check_count(field_text(p, H_QUANTILE), CHK_QUANTILE, q);
    if (!why.empty()) return why;
    o.QUANTL = q;
    if (on(p, H_BINNED)) o.HSTYLE = 1;
    else if (on(p, H_LINE)) o.HSTYLE = 2;
    else if (on(p, H_LEVEL)) o.HSTYLE = 3;
    o.MARKRS = on(p, H_MARKERS);
    o.PERCNT = on(p, H_PERCENT);
    // Counts and percentages need different Y limits, so a changed switch returns the axes to
    // automatic limits. Opened with 0 and confirmed with 1, AUTOLM becomes 1; opened and confirmed
    // with 1, limits set by the user stay.
    if (o.PERCNT != d.percent_at_open) o.AUTOLM = 1;
    o.EASYPK = on(p, H_EASY);
    if (angular) o.CONICL = on(p, H_CONICAL);
    return {};
  };
  run_cycle(d, c, e, STATUS);
}

// ---- scattergram options -------------------------------------------------------------

void SCTDLG(Event& e, int& STATUS) {
  PlotDialog& d = records().scatter;
  PlotOptions& o = PLTOPT;
  Cycle c{DLG_SCATTER, SC_OK, SC_CANCEL};
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    // The buttons do not follow the order of the mode numbers: numerical is 1, colour 2, scatter 3
    // and contour 5. The confirming step must use the same pairs.
    show(p, SC_R_SCATTER, o.SCMODE == 3);
    show(p, SC_R_COLOUR, o.SCMODE == 2);
    show(p, SC_R_NUMERICAL, o.SCMODE == 1);
    // Contours can be chosen like the other modes (dimmed, no operation of
    // the system would ever reach them).
    show(p, SC_R_CONTOUR, o.SCMODE == 5);
    // SOLID belongs to contours only. In the other modes it is dimmed yet still shows its stored
    // value.
    if (o.SCMODE == 5) show(p, SC_SOLID, o.SOLID);
    else dim(p, SC_SOLID, o.SOLID);
    show(p, SC_LINREG, o.LINREG);
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    const bool contour = on(p, SC_R_CONTOUR);
    const bool any = on(p, SC_R_COLOUR) || on(p, SC_R_NUMERICAL) || on(p, SC_R_SCATTER) || contour;
    // SOLID is taken over only if the mode will be contour: either its button is on, or no button
    // is on and the mode stays 5. Choosing colour, for instance, keeps the old SOLID for a later
    // contour plot.
    if (contour || (!any && o.SCMODE == 5)) o.SOLID = on(p, SC_SOLID);
    if (on(p, SC_R_COLOUR)) o.SCMODE = 2;
    else if (on(p, SC_R_NUMERICAL)) o.SCMODE = 1;
    else if (on(p, SC_R_SCATTER)) o.SCMODE = 3;
    else if (contour) o.SCMODE = 5;
    o.LINREG = on(p, SC_LINREG);
    return {};
  };
  run_cycle(d, c, e, STATUS);
}

// ---- polar options -------------------------------------------------------------------

void POLDLG(Event& e, int& STATUS, int& POLZER, int& POLDIR, int PLTMOD) {
  PlotDialog& d = records().polar;
  PlotOptions& o = PLTOPT;
  Cycle c{DLG_POLAR, P_OK, P_CANCEL};
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    set_row_text(p, P_QUANTILE, count_text(o.QUANTL));
    // A pair outside the table lights no button; confirming then finds none on and leaves POLZER
    // and POLDIR as they are.
    for (const Preset& k : kPresets) show(p, k.row, k.zero == POLZER && k.dir == POLDIR);
    if (PLTMOD == PM_POLARHIST) {
      // A polar histogram cannot do without its histogram, so the switch is forced on already at
      // opening, even if the dialog is cancelled later. Both choice boxes are dimmed, and
      // confirming skips them in this mode.
      o.POLHIS = 1;
      dim(p, P_HISTOGRAM, 1);
      dim(p, P_SCATTER, o.POLSCT);
      show(p, P_EASY, o.EASYPK);
      enable(p, P_QUANTILE, true);
    } else {
      show(p, P_HISTOGRAM, o.POLHIS);
      show(p, P_SCATTER, o.POLSCT);
      // Quantile and easy peaks serve the histogram, so without one they are dimmed.
      if (o.POLHIS != 0) {
        show(p, P_EASY, o.EASYPK);
        enable(p, P_QUANTILE, true);
      } else {
        enable(p, P_QUANTILE, false);
        dim(p, P_EASY, o.EASYPK);
      }
    }
    limits(d, 80, 1);
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    int q = 0;
    // The field is checked even when it is dimmed. QUANTL and EASYPK are the same options that the
    // histogram dialog edits, so a change here appears there too.
    std::string why = check_count(field_text(p, P_QUANTILE), CHK_QUANTILE, q);
    if (!why.empty()) return why;
    o.QUANTL = q;
    if (PLTMOD == PM_POLARSCAT) {
      // A polar scattergram must show at least one of its two parts. The test stands before the
      // stores so that POLHIS and POLSCT never both become 0 here.
      if (!on(p, P_HISTOGRAM) && !on(p, P_SCATTER)) return std::string(MSG_NEITHER);
      o.POLHIS = on(p, P_HISTOGRAM);
      o.POLSCT = on(p, P_SCATTER);
    }
    if (o.POLHIS != 0) o.EASYPK = on(p, P_EASY);
    else o.EASYPK = p(P_EASY, COL_STATE) == ST_DIM_ON ? 1 : o.EASYPK;
    // The first button found on decides, and both halves of the pair are set together.
    for (const Preset& k : kPresets)
      if (on(p, k.row)) {
        POLZER = k.zero;
        POLDIR = k.dir;
        break;
      }
    return {};
  };
  run_cycle(d, c, e, STATUS);
}

// ---- axes, X and Y -------------------------------------------------------------------

void AX2DLG(Event& e, int& STATUS, int PLTMOD) {
  PlotDialog& d = records().axes2;
  PlotOptions& o = PLTOPT;
  Cycle c{DLG_AXES2, A_OK, A_CANCEL};
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    const bool hist = PLTMOD == PM_HISTOGRAM, scat = PLTMOD == PM_SCATTER;
    set_row_text(p, A_XMIN, fixed(o.XMIN, o.XDEC));
    set_row_text(p, A_XMAX, fixed(o.XMAX, o.XDEC));
    // The polar scattergram's X increment is not the dialog's to set.
    p(A_XINC, COL_MASTER) = PLTMOD == PM_POLARSCAT ? 0 : A_DEFINE;
    set_row_text(p, A_XINC, PLTMOD == PM_POLARSCAT ? std::string("n/a") : fixed(o.XINCS, o.XDEC));
    // The scattergram has an X bin count of its own, NBINSX; the histogram and the polar
    // scattergram share NBINSH. The confirming step makes the same choice.
    set_row_text(p, A_XBIN, count_text(scat ? o.NBINSX : o.NBINSH));
    // Y Min of a histogram is always 0 and stays dimmed.
    p(A_YMIN, COL_MASTER) = hist ? 0 : A_DEFINE;
    // Counts are shown as whole numbers, cut and not rounded: a YMAX of 12.7 shows as "12".
    // Percentages keep YDEC decimals, so 12.5 with YDEC 1 shows as "12.5".
    if (hist) {
      set_row_text(p, A_YMIN, o.PERCNT != 0 ? fixed(0, o.YDEC) : std::string("0"));
      set_row_text(p, A_YMAX, o.PERCNT != 0 ? fixed(o.YMAX, o.YDEC) : count_text(int(o.YMAX)));
      set_row_text(p, A_YINC, o.PERCNT != 0 ? fixed(o.YINC, o.YDEC) : count_text(int(o.YINC)));
      set_row_text(p, A_YBIN, "N/A");
    } else {
      set_row_text(p, A_YMIN, fixed(o.YMIN, o.YDEC));
      set_row_text(p, A_YMAX, fixed(o.YMAX, o.YDEC));
      set_row_text(p, A_YINC, fixed(o.YINC, o.YDEC));
      set_row_text(p, A_YBIN, count_text(o.NBINSY));
    }
    show(p, A_DEFINE, o.AUTOLM == 0);
    // With automatic limits the user may read the limit fields but not edit them.
    const bool limits_on = o.AUTOLM == 0;
    for (int r : {A_XMIN, A_XMAX, A_XINC, A_YMIN, A_YMAX, A_YINC}) enable(p, r, limits_on);
    // Must follow the loop, which has just enabled Y Min along with the other limits.
    if (hist) enable(p, A_YMIN, false);
    // A plain scatter of points has no bins, so both counts are dimmed then. Y bins exist only for
    // the binned scattergram modes. The confirming step reads this decision back through dimmed().
    enable(p, A_XBIN, !(scat && o.SCMODE == SC_SCATTER));
    enable(p, A_YBIN, scat && o.SCMODE != SC_SCATTER);
    // Only colour and contour plots have a key. The same condition guards the storing of SHCKEY
    // below, and the two must be changed together.
    if (scat && (o.SCMODE == SC_COLOUR || o.SCMODE == SC_CONTOUR)) show(p, A_KEY, o.SHCKEY);
    else dim(p, A_KEY, o.SHCKEY);
    show(p, A_AXES, o.SHAXES);
    show(p, A_NUMBERS, o.SHNUMB);
    show(p, A_SQUARE, o.SQAXES);
    show(p, A_TICKS, o.SHTICK);
    show(p, A_GRID, o.SHGRID);
    limits(d, 80, 1);
  };
  c.after = number_fields;
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    const bool define = on(p, A_DEFINE);
    std::string why;
    o.AUTOLM = define ? 0 : 1;
    if (define) {
      // The order matters: each value goes into the options as it is read, and the checks that
      // follow compare with it. X Min must come before X Max, and both before the range and the
      // increment.
      if (!(why = check_real(field_text(p, A_XMIN), MSG_XMIN_NAN, o.XMIN)).empty()) return why;
      if (!(why = check_max(field_text(p, A_XMAX), o.XMIN, MSG_XMAX_NAN, MSG_XMAX_LOW, o.XMAX))
               .empty())
        return why;
      if (PLTMOD != PM_POLARSCAT &&
          !(why = check_range(o.XMIN, o.XMAX, PLTMOD == PM_SCATTER ? o.NBINSX : o.NBINSH, 'X'))
               .empty())
        return why;
      if (PLTMOD != PM_POLARSCAT) {
        float& inc = PLTMOD == PM_HISTOGRAM ? o.XINCH : o.XINCS;
        if (!(why = check_increment(field_text(p, A_XINC), o.XMIN, o.XMAX, MSG_XINC_NAN,
                                    MSG_XINC_RANGE, inc))
                 .empty())
          return why;
        // The decimals come from the increment as typed, not from its value, and the next filling
        // writes the X limits with them: with XDEC 2, a limit of 5 shows as "5.00".
        o.XDEC = decimals_of(field_text(p, A_XINC));
      }
    }
    // A dimmed count was not the user's to edit, so its text is neither checked nor stored.
    if (!dimmed(p, A_XBIN)) {
      const CountCheck& chk = PLTMOD == PM_SCATTER    ? CHK_XBIN_SCAT
                              : PLTMOD == PM_POLARSCAT ? CHK_XBIN_POLAR
                                                       : CHK_XBIN_HIST;
      int& bins = PLTMOD == PM_SCATTER ? o.NBINSX : o.NBINSH;
      if (!(why = check_count(field_text(p, A_XBIN), chk, bins)).empty()) return why;
    }
    if (define) {
      // A histogram's Y Min field is fixed, so it is not read, and the checks below work with
      // o.YMIN as it stands.
      if (PLTMOD != PM_HISTOGRAM &&
          !(why = check_real(field_text(p, A_YMIN), MSG_YMIN_NAN, o.YMIN)).empty())
        return why;
      // A percentage histogram hands over 100 and its own message, since a share cannot exceed the
      // whole; the other plots hand over 0.
      if (!(why = check_max(field_text(p, A_YMAX), o.YMIN, MSG_YMAX_NAN, MSG_YMAX_LOW, o.YMAX,
                            o.PERCNT != 0 && PLTMOD == PM_HISTOGRAM ? 100.0f : 0.0f,
                            MSG_YMAX_PERCENT))
               .empty())
        return why;
      if (!(why = check_range(o.YMIN, o.YMAX, o.NBINSY, 'Y')).empty()) return why;
      if (!(why = check_increment(field_text(p, A_YINC), o.YMIN, o.YMAX, MSG_YINC_NAN,
                                  MSG_YINC_RANGE, o.YINC))
               .empty())
        return why;
      o.YDEC = decimals_of(field_text(p, A_YINC));
    }
    // For a histogram this field holds "N/A", which must not reach the number check.
    if (!dimmed(p, A_YBIN) && PLTMOD != PM_HISTOGRAM) {
      if (!(why = check_count(field_text(p, A_YBIN), CHK_YBIN, o.NBINSY)).empty()) return why;
    }
    // The display switches come after the last check, so a refusal above leaves them unchanged.
    o.SQAXES = on(p, A_SQUARE);
    o.SHAXES = on(p, A_AXES);
    o.SHNUMB = on(p, A_NUMBERS);
    o.SHTICK = on(p, A_TICKS);
    o.SHGRID = on(p, A_GRID);
    if (PLTMOD == PM_SCATTER && (o.SCMODE == SC_COLOUR || o.SCMODE == SC_CONTOUR))
      o.SHCKEY = on(p, A_KEY);
    return {};
  };
  run_cycle(d, c, e, STATUS);
}

// ---- axes, X only --------------------------------------------------------------------

void AX1DLG(Event& e, int& STATUS) {
  PlotDialog& d = records().axes1;
  PlotOptions& o = PLTOPT;
  Cycle c{DLG_AXES1, A1_OK, A1_CANCEL};
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    set_row_text(p, A1_XMIN, fixed(o.XMIN, o.XDEC));
    set_row_text(p, A1_XMAX, fixed(o.XMAX, o.XDEC));
    // The polar histogram sets its count increment from the counts at every
    // build: the field shows that it is not the dialog's.
    set_row_text(p, A1_XINC, "n/a");
    // The field holds "n/a" and is never read on confirming; dimming it keeps it out of editing.
    enable(p, A1_XINC, false);
    set_row_text(p, A1_XBIN, count_text(o.NBINSH));
    // The Define switch is the reverse of AUTOLM: on means that the user's own limits hold, and
    // only then can the two limit fields be edited.
    show(p, A1_DEFINE, o.AUTOLM == 0);
    enable(p, A1_XMIN, o.AUTOLM == 0);
    enable(p, A1_XMAX, o.AUTOLM == 0);
    show(p, A1_NUMBERS, o.SHNUMB);
    show(p, A1_TICKS, o.SHTICK);
    show(p, A1_AXES, o.SHAXES);
    show(p, A1_SQUARE, o.SQAXES);
    show(p, A1_GRID, o.SHGRID);
    limits(d, 80, 1);
  };
  c.after = number_fields;
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    const bool define = on(p, A1_DEFINE);
    std::string why;
    o.AUTOLM = define ? 0 : 1;
    if (define) {
      // X Min is read first because X Max is checked against it. With Define off, both texts are
      // ignored and the stored limits stay.
      if (!(why = check_real(field_text(p, A1_XMIN), MSG_XMIN_NAN, o.XMIN)).empty()) return why;
      if (!(why = check_max(field_text(p, A1_XMAX), o.XMIN, MSG_XMAX_NAN, MSG_XMAX_LOW, o.XMAX))
               .empty())
        return why;
    }
    // The bin count applies with automatic limits too, so it is checked outside the Define branch.
    // It is the NBINSH that the histogram uses as well.
    if (!(why = check_count(field_text(p, A1_XBIN), CHK_XBIN_HIST, o.NBINSH)).empty())
      return why;
    o.SQAXES = on(p, A1_SQUARE);
    o.SHAXES = on(p, A1_AXES);
    o.SHNUMB = on(p, A1_NUMBERS);
    o.SHTICK = on(p, A1_TICKS);
    o.SHGRID = on(p, A1_GRID);
    return {};
  };
  run_cycle(d, c, e, STATUS);
}

// ---- labels --------------------------------------------------------------------------

void LABDLG(Event& e, int& STATUS, PlotStyle& PLTSTY, int PLTMOD) {
  PlotDialog& d = records().labels;
  PlotOptions& o = PLTOPT;
  Cycle c{DLG_LABELS, L_OK, L_CANCEL};
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    // The texts are stored padded with blanks to PLTTXL characters. Only the used part goes into
    // the field, and confirming pads it again.
    set_row_text(p, L_TITLE, used_part(PLTTXT.TITLE));
    set_row_text(p, L_XCAP, used_part(PLTTXT.XCAPTN));
    set_row_text(p, L_YCAP, used_part(PLTTXT.YCAPTN));
    set_row_text(p, L_SIZE, count_text(PLTSTY[TXTSIZ]));
    show(p, L_SHTITL, o.SHTITL);
    show(p, L_SHXCAP, o.SHXCAP);
    show(p, L_SHYCAP, o.SHYCAP);
    show(p, L_SUMMARY, o.SHSUMM);
    // A text can be edited only while its Show switch is on; its contents are displayed either
    // way.
    enable(p, L_TITLE, o.SHTITL != 0);
    enable(p, L_XCAP, o.SHXCAP != 0);
    enable(p, L_YCAP, o.SHYCAP != 0);
  };
  // The fields differ, so the limits follow the focus: the size takes up to 6 number characters,
  // the texts up to 80 of any kind. Without a focused field the last limits stay.
  c.after = [](PlotDialog& d, int) {
    if (d.focus == L_SIZE) limits(d, 6, 1);
    else if (d.focus != 0) limits(d, 80, 0);
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    PLTTXT.TITLE = blank_padded(p.row_text(L_TITLE), PLTTXL);
    PLTTXT.XCAPTN = blank_padded(p.row_text(L_XCAP), PLTTXL);
    PLTTXT.YCAPTN = blank_padded(p.row_text(L_YCAP), PLTTXL);
    int size = 0;
    // The size waits in a local until both its range and its fit with the plot are accepted; only
    // then does it replace the style's size.
    std::string why = check_count(field_text(p, L_SIZE), CHK_TEXT_SIZE, size);
    if (!why.empty()) return why;
    // The size is judged with the title and Plot Data switches as they
    // are being confirmed.
    why = text_size_refusal(size, PLTMOD, {on(p, L_SHTITL), PLTOPT.SQAXES, on(p, L_SUMMARY)});
    if (!why.empty()) return why;
    PLTSTY[TXTSIZ] = size;
    o.SHTITL = on(p, L_SHTITL);
    o.SHXCAP = on(p, L_SHXCAP);
    o.SHYCAP = on(p, L_SHYCAP);
    o.SHSUMM = on(p, L_SUMMARY);
    return {};
  };
  run_cycle(d, c, e, STATUS);
}

// ---- symbols -------------------------------------------------------------------------

void SYMDLG(Event& e, int& STATUS, PlotStyle& PLTSTY) {
  PlotDialog& d = records().symbols;
  Cycle c{DLG_SYMBOLS, Y_OK, Y_CANCEL};
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    // The panel keeps its states from the last opening, so all ten buttons are cleared before the
    // current one is lit.
    for (int k = 0; k < 10; ++k) show(p, Y_FIRST + k, 0);
    // Shape s lights row 11 + s, while confirming reads shape k + 1 from row Y_FIRST + k. The two
    // agree when Y_FIRST is 12, so moving the buttons means changing both. A shape outside 1 to 10
    // lights none.
    if (PLTSTY[SYMSHP] >= 1 && PLTSTY[SYMSHP] <= 10) show(p, 11 + PLTSTY[SYMSHP], 1);
    set_row_text(p, Y_SIZE, count_text(PLTSTY[SYMSIZ]));
    limits(d, 3, 1);
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    // The first button on gives the shape: with row Y_FIRST + 2 on, SYMSHP becomes 3. With none
    // on, the old shape stays.
    for (int k = 0; k < 10; ++k)
      if (on(p, Y_FIRST + k)) {
        PLTSTY[SYMSHP] = k + 1;
        break;
      }
    int size = 0;
    std::string why = check_count(field_text(p, Y_SIZE), CHK_SYMBOL_SIZE, size);
    if (!why.empty()) return why;
    PLTSTY[SYMSIZ] = size;
    return {};
  };
  run_cycle(d, c, e, STATUS);
}

// ---- line width ----------------------------------------------------------------------

void LWDDLG(Event& e, int& STATUS, PlotStyle& PLTSTY) {
  PlotDialog& d = records().width;
  constexpr int MAXW = 20;
  Cycle c{DLG_LINE_WIDTH, LW_OK, LW_CANCEL};
  // Dims minus at width 1 and plus at MAXW. A state is written and redrawn only if it changes,
  // which spares the button a needless drawing at each step. DRAW is false while filling, because
  // the dialog is not open yet.
  auto buttons = [](Panel& p, bool draw) {
    const int w = p(LW_SAMPLE, COL_SIZE);
    const int minus = w <= 1 ? ST_DIM_OFF : ST_OFF, plus = w >= MAXW ? ST_DIM_OFF : ST_OFF;
    if (p(LW_MINUS, COL_STATE) != minus) {
      p(LW_MINUS, COL_STATE) = minus;
      if (draw) RENONE(p, LW_MINUS);
    }
    if (p(LW_PLUS, COL_STATE) != plus) {
      p(LW_PLUS, COL_STATE) = plus;
      if (draw) RENONE(p, LW_PLUS);
    }
  };
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    set_row_text(p, LW_FIELD, count_text(PLTSTY[LINWID]));
    // The sample's size is the working width that plus and minus change. It is held to 1 to 20,
    // but the field shows the stored value: a LINWID of 25 gives "25" beside a sample of 20.
    p(LW_SAMPLE, COL_SIZE) = std::clamp(PLTSTY[LINWID], 1, MAXW);
    p(LW_MINUS, COL_STATE) = p(LW_PLUS, COL_STATE) = ST_OFF;
    buttons(p, false);
    limits(d, 3, 1);
  };
  c.after = [&](PlotDialog& d, int hit) {
    // Only the two step buttons act at once; all other events leave the sample alone.
    if (hit != LW_PLUS && hit != LW_MINUS) return;
    Panel& p = d.panel;
    // The sample is drawn in colour 15 while it still has its old size, and only then resized and
    // drawn in colour 0. Changing the size first would leave the old line untreated.
    p(LW_SAMPLE, COL_COLOUR) = 15;
    RENONE(p, LW_SAMPLE);
    // The clamp keeps the width in range at the ends: plus at 20 stays 20, minus at 1 stays 1.
    // From 4, plus gives 5, and the field then shows "5".
    p(LW_SAMPLE, COL_SIZE) = std::clamp(p(LW_SAMPLE, COL_SIZE) + (hit == LW_PLUS ? 1 : -1), 1, MAXW);
    p(LW_SAMPLE, COL_COLOUR) = 0;
    RENONE(p, LW_SAMPLE);
    set_row_text(p, LW_FIELD, count_text(p(LW_SAMPLE, COL_SIZE)));
    RENONE(p, LW_FIELD);
    buttons(p, true);
    GLBWRT();
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    // The field decides the width, not the sample, so a typed number counts as well as one set by
    // the buttons.
    const std::string text = field_text(d.panel, LW_FIELD);
    // An empty field rings the bell and keeps the dialog open, without a message box.
    if (used_part(text).empty()) return std::string(BELL);
    int w = 0;
    std::string why = check_count(text, CHK_LINE_WIDTH, w);
    if (!why.empty()) return why;
    PLTSTY[LINWID] = w;
    return {};
  };
  run_cycle(d, c, e, STATUS);
}

}  // namespace dorva
