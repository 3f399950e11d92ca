// The plot option dialogs: their panels, the filling of the widgets from
// the plot records on opening, and the confirming step that stores the
// values in order.
#include "plots/plot_dialogs.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/layout.hpp"
#include "panels/panels.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_screen.hpp"
#include "plots/polar.hpp"
#include "plots/scatter.hpp"

namespace dorva {

namespace {

// ---- panel building ------------------------------------------------------------------

// Rows and texts of a dialog panel built at run time.
struct Builder {
  std::vector<std::string_view> texts;
  std::vector<LayoutRow> rows;
  int text(std::string_view t) {
    texts.push_back(t);
    return int(texts.size());
  }
  void add(int row, std::initializer_list<int32_t> c) {
    LayoutRow r{row, {}};
    int k = 0;
    for (int32_t v : c) r.cols.c[k++] = v;
    rows.push_back(r);
  }
  void frame(int x1, int y1, int x2, int y2, std::string_view title) {
    for (const LayoutRow& r : dialog_frame(x1, y1, x2, y2)) rows.push_back(r);
    label(8, (x1 + x2) / 2, y1 - 100, 3, title);
  }
  void label(int row, int x, int y, int h, std::string_view t) {
    const int i = text(t);
    add(row, {PRM_TEXT, 0, 0, 0, 0, 1, x, y, h, 3, 56, int(t.size()), i});
  }
  void button(int row, int x1, int y1, int x2, int y2, std::string_view t, int colour = 11) {
    const int i = text(t);
    add(row, {PRM_BUTTON, 0, row, 0, 0, colour, x1, y1, x2, y2, 56, int(t.size()), i});
  }
  void ok_cancel(int ok, int cancel, int x1, int x2, int y2) {
    button(ok, x1 + 110, y2 + 220, x1 + 420, y2 + 110, "OK");
    button(cancel, x2 - 420, y2 + 220, x2 - 110, y2 + 110, "CANCEL");
  }
  void radio(int row, int group, int x, int y, std::string_view t) {
    const int i = text(t);
    add(row, {PRM_RADIO, 0, row, group, 0, 11, x, y, x + 520, y - 65, 56, int(t.size()), i});
  }
  void check(int row, int x, int y, std::string_view t, int master = 0, int width = 560) {
    const int i = text(t);
    add(row,
        {PRM_CHECK, 0, row, 0, master, 11, x, y, x + width, y - 80, 56, int(t.size()), i});
  }
  // A field with its prompt right-aligned before it (prompt row PROMPT).
  void field(int row, int prompt, int x1, int y, int x2, std::string_view t, int master = 0) {
    if (prompt != 0) label(prompt, x1 - 28, y - 55, 2, t);
    const int i = text("");
    add(row, {PRM_FIELD, 0, row, 0, master, 1, x1, y, x2, y - 110, 56, 0, i});
  }
  Panel make(int nrows) {
    return make_panel(nrows, int(texts.size()) + 1, texts, {rows}, true);
  }
};

// ---- widget helpers ------------------------------------------------------------------

bool on(const Panel& p, int row) {
  int flag = 0, state = p(row, COL_STATE);
  CHKBOX(state, flag, 1);
  return flag != 0;
}
void show(Panel& p, int row, int flag) { p(row, COL_STATE) = flag != 0 ? ST_ON : ST_OFF; }
// Dimmed, on or off by FLAG.
void dim(Panel& p, int row, int flag) { p(row, COL_STATE) = flag != 0 ? ST_DIM_ON : ST_DIM_OFF; }
bool dimmed(const Panel& p, int row) {
  const int s = p(row, COL_STATE);
  return s == ST_DIM_ON || s == ST_DIM_OFF;
}
// An enabled field (ST_OFF) or a dimmed one (ST_DIM_OFF).
void enable(Panel& p, int row, bool yes) { p(row, COL_STATE) = yes ? ST_OFF : ST_DIM_OFF; }
std::string field_text(const Panel& p, int row) { return std::string(p.row_text(row)); }

std::string fixed(float x, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 8), double(x));
  return buf;
}

// A dialog's record: its state and what it remembers between calls.
struct PlotDialog : DialogState {
  int percent_at_open = 0;
};

// The shared cycle: fill on the first call, redraw, widget behaviour, and
// the confirming (CONFIRM answers "" to close, a message to refuse, or
// BELL to ring the bell and stay) or cancelling.
constexpr std::string_view BELL = "\a";

struct Cycle {
  int id, ok, cancel;
  std::function<void(PlotDialog&)> fill;
  std::function<std::string(PlotDialog&)> confirm;
  // Called after the widget behaviour with the hit id (for buttons that act
  // at once and for the field limits of the focused field).
  std::function<void(PlotDialog&, int)> after = nullptr;
};

void run_cycle(PlotDialog& d, const Cycle& c, Event& e, int& STATUS) {
  STATUS = DLG_OPEN;
  if (d.first) {
    c.fill(d);
    open_dialog(d, c.id);
    return;
  }
  if (e.dev == EV_REDRAW && e.value == -1) {
    redraw_dialog(d);
    return;
  }
  int hit = 0, row = 0;
  PICPRM(d.panel, hit, row, e.x, e.y, e.dev);
  PRCEVT(d.panel, e.x, e.y, hit, row, e.dev, e.value, e.aux, d.focus, d.cursor, d.maxlen,
         d.numonly);
  if (c.after) c.after(d, e.dev == EV_MOUSE && e.aux == 1 ? hit : 0);
  if (is_click(e.dev, e.aux, hit, c.ok) || is_return_key(e.dev, e.value, e.aux)) {
    const std::string why = c.confirm(d);
    if (why.empty()) {
      close_dialog(d, e.dev, e.value, e.aux, STATUS, DLG_CONFIRMED);
    } else if (why == BELL) {
      GLBELL();
    } else {
      set_msglin(2, why);
      int status = 0;
      ERRBOX(e.x, e.y, e.dev, e.value, e.aux, status);
    }
  } else if (is_click(e.dev, e.aux, hit, c.cancel)) {
    close_dialog(d, e.dev, e.value, e.aux, STATUS, DLG_CANCELLED);
  }
}

// Field length and numbers-only flag of the focused field.
void limits(PlotDialog& d, int maxlen, int numonly) {
  d.maxlen = std::min(maxlen, d.panel.text_len());
  d.numonly = numonly;
}

// ---- the panels ----------------------------------------------------------------------

constexpr int X1 = 1347, X2 = 2747;

// Histogram options.
Panel histogram_panel() {
  Builder b;
  const int y1 = 2015, y2 = 1075;
  b.frame(X1, y1, X2, y2, "HISTOGRAM");
  b.ok_cancel(H_OK, H_CANCEL, X1, X2, y2);
  b.radio(H_BINNED, H_BINNED, X1 + 90, 1790, "Binned");
  b.radio(H_LINE, H_BINNED, X1 + 90, 1700, "Line");
  b.radio(H_LEVEL, H_BINNED, X1 + 90, 1610, "Level");
  b.check(H_CONICAL, X1 + 760, 1800, "Conical cor.");
  b.check(H_EASY, X1 + 760, 1710, "Easy pick");
  b.check(H_MARKERS, X1 + 760, 1620, "Markers");
  b.check(H_PERCENT, X1 + 760, 1530, "Percent");
  b.field(H_QUANTILE, 21, X1 + 560, 1460, X1 + 800, "Quantile(%) :");
  return b.make(22);
}

// Scattergram options.
Panel scatter_panel() {
  Builder b;
  const int y1 = 2015, y2 = 1115;
  b.frame(X1, y1, X2, y2, "Scattergram Options");
  b.ok_cancel(SC_OK, SC_CANCEL, X1, X2, y2);
  b.radio(SC_R_SCATTER, SC_R_SCATTER, X1 + 90, 1790, "Scatter");
  b.radio(SC_R_COLOUR, SC_R_SCATTER, X1 + 90, 1700, "Colour");
  b.radio(SC_R_NUMERICAL, SC_R_SCATTER, X1 + 90, 1610, "Numerical");
  b.radio(SC_R_CONTOUR, SC_R_SCATTER, X1 + 90, 1520, "Contour");
  b.check(SC_LINREG, X1 + 700, 1800, "Linear regression", 0, 620);
  b.check(SC_SOLID, X1 + 700, 1530, "Solid", SC_R_CONTOUR, 620);
  return b.make(18);
}

// Polar options: the four presets (button row, POLZER, POLDIR, labels
// right, top, left, bottom).
struct Preset {
  int row, zero, dir;
  std::array<std::string_view, 4> labels;
};
constexpr std::array<Preset, 4> kPresets{{
    {37, 12, 1, {"+90", "0", "-90", "180"}},
    {21, 12, -1, {"-90", "0", "+90", "180"}},
    {29, 3, 1, {"0", "+90", "180", "-90"}},
    {16, 3, -1, {"0", "-90", "180", "+90"}},
}};
Panel polar_panel() {
  Builder b;
  const int x1 = 1197, x2 = 2897, y1 = 2115, y2 = 1015;
  b.frame(x1, y1, x2, y2, "Polar Plot Options");
  b.ok_cancel(P_OK, P_CANCEL, x1, x2, y2);
  b.check(P_SCATTER, x1 + 90, 1910, "Scatterplot");
  b.check(P_HISTOGRAM, x1 + 90, 1820, "Histogram");
  b.check(P_EASY, x1 + 90, 1730, "Easy pick", P_HISTOGRAM);
  b.field(P_QUANTILE, 49, x1 + 1200, 1910, x1 + 1500, "Quantile :", P_HISTOGRAM);
  // Compass rows: a circle and four labels for each preset, in rows after
  // its button so that they are drawn over it.
  auto compass_rows = [](int button) -> std::array<int, 5> {
    switch (button) {
      case 16: return {17, 18, 19, 20, 22};
      case 21: return {23, 24, 25, 26, 27};
      case 29: return {30, 31, 32, 33, 34};
      default: return {38, 39, 40, 41, 42};
    }
  };
  const int w = 330, gap = 60, top = 1620, bottom = 1300;
  for (std::size_t k = 0; k < kPresets.size(); ++k) {
    const Preset& p = kPresets[k];
    const int bx1 = x1 + 130 + int(k) * (w + gap), bx2 = bx1 + w;
    b.add(p.row, {PRM_BEVBOX, 0, p.row, P_GROUP, 0, 15, bx1, top, bx2, bottom, 1, 0, 0});
    const int cx = (bx1 + bx2) / 2, cy = (top + bottom) / 2, r = 70;
    const std::array<int, 5> rows = compass_rows(p.row);
    b.add(rows[0], {PRM_CIRCLE, 0, 0, 0, 0, 1, cx, cy, r, 0, 1, 0, 0});
    const int pos[4][4] = {{cx + r + 12, cy, 1, 3}, {cx, cy + r + 12, 3, 1},
                           {cx - r - 12, cy, 2, 3}, {cx, cy - r - 12, 3, 0}};
    for (int j = 0; j < 4; ++j) {
      const int t = b.text(p.labels[std::size_t(j)]);
      b.add(rows[std::size_t(j) + 1], {PRM_TEXT, 0, 0, 0, 0, 1, pos[j][0], pos[j][1], pos[j][2], pos[j][3], 40,
                     int(p.labels[std::size_t(j)].size()), t});
    }
  }
  return b.make(51);
}

// Axes, X and Y.
Panel axes2_panel() {
  Builder b;
  const int x1 = 1247, x2 = 2847, y1 = 2215, y2 = 835;
  b.frame(x1, y1, x2, y2, "Set Plot Axes");
  b.ok_cancel(A_OK, A_CANCEL, x1, x2, y2);
  const int fx = x1 + 330, fw = 330, gx = x1 + 1080;
  b.field(A_XMIN, 9, fx, 2010, fx + fw, "X Min :", A_DEFINE);
  b.field(A_XMAX, 14, fx, 1890, fx + fw, "X Max :", A_DEFINE);
  b.field(A_XINC, 15, fx, 1770, fx + fw, "X Inc. :", A_DEFINE);
  b.field(A_XBIN, 17, fx, 1650, fx + fw, "X Bin :");
  b.field(A_YMIN, 20, gx, 2010, gx + fw, "Y Min :", A_DEFINE);
  b.field(A_YMAX, 21, gx, 1890, gx + fw, "Y Max :", A_DEFINE);
  b.field(A_YINC, 24, gx, 1770, gx + fw, "Y Inc. :", A_DEFINE);
  b.field(A_YBIN, 25, gx, 1650, gx + fw, "Y Bin :");
  b.check(A_DEFINE, x1 + 90, 1500, "Define Limits");
  b.check(A_NUMBERS, x1 + 90, 1410, "Show Numbering");
  b.check(A_TICKS, x1 + 90, 1320, "Show Ticks");
  b.check(A_AXES, x1 + 760, 1500, "Show Axes");
  b.check(A_SQUARE, x1 + 760, 1410, "Square Axes");
  b.check(A_GRID, x1 + 760, 1320, "Grid");
  b.check(A_KEY, x1 + 760, 1230, "Colour Key");
  return b.make(37);
}

// Axes, X only.
Panel axes1_panel() {
  Builder b;
  const int y1 = 2215, y2 = 915;
  b.frame(X1, y1, X2, y2, "Set Plot Axes");
  b.ok_cancel(A1_OK, A1_CANCEL, X1, X2, y2);
  const int fx = X1 + 330, fw = 330;
  b.field(A1_XMIN, 9, fx, 2010, fx + fw, "X Min :", A1_DEFINE);
  b.field(A1_XMAX, 14, fx, 1890, fx + fw, "X Max :", A1_DEFINE);
  b.field(A1_XINC, 15, fx, 1770, fx + fw, "X Inc. :");
  b.field(A1_XBIN, 17, fx, 1650, fx + fw, "X Bin :");
  b.check(A1_DEFINE, X1 + 90, 1500, "Define Limits");
  b.check(A1_NUMBERS, X1 + 90, 1410, "Show Numbering");
  b.check(A1_TICKS, X1 + 90, 1320, "Show Ticks");
  b.check(A1_AXES, X1 + 760, 1500, "Show Axes");
  b.check(A1_SQUARE, X1 + 760, 1410, "Square Axes");
  b.check(A1_GRID, X1 + 760, 1320, "Grid");
  return b.make(28);
}

// Labels.
Panel labels_panel() {
  Builder b;
  const int x1 = 1047, x2 = 3047, y1 = 2115, y2 = 1015;
  b.frame(x1, y1, x2, y2, "Plot Labels");
  b.ok_cancel(L_OK, L_CANCEL, x1, x2, y2);
  const int cx = x1 + 90, fx = x1 + 460, fx2 = x2 - 90;
  b.check(L_SHTITL, cx, 1900, "Title :", 0, 340);
  b.field(L_TITLE, 0, fx, 1905, fx2, "", L_SHTITL);
  b.check(L_SHXCAP, cx, 1770, "X axis :", 0, 340);
  b.field(L_XCAP, 0, fx, 1775, fx2, "", L_SHXCAP);
  b.check(L_SHYCAP, cx, 1640, "Y axis :", 0, 340);
  b.field(L_YCAP, 0, fx, 1645, fx2, "", L_SHYCAP);
  b.field(L_SIZE, 19, fx + 250, 1500, fx + 500, "Text size :");
  b.check(L_SUMMARY, x1 + 1100, 1495, "Analysis Summary", 0, 620);
  return b.make(24);
}

// Symbols: ten shape buttons with their samples.
Panel symbols_panel() {
  Builder b;
  const int y1 = 1915, y2 = 1115;
  b.frame(X1, y1, X2, y2, "Plot Symbols");
  b.ok_cancel(Y_OK, Y_CANCEL, X1, X2, y2);
  const int w = 110, gap = 24, top = 1690;
  for (int k = 0; k < 10; ++k) {
    const int bx1 = X1 + 70 + k * (w + gap), bx2 = bx1 + w;
    b.add(Y_FIRST + k, {PRM_BEVBOX, 0, Y_FIRST + k, Y_FIRST, 0, 15, bx1, top, bx2, top - w, 1,
                        0, 0});
    b.add(22 + k, {PRM_SYMBOL, 0, 0, 0, 0, 1, bx1 + 25, top - 25, bx2 - 25, top - w + 25, 2,
                   k + 1, 0});
  }
  b.field(Y_SIZE, 33, X1 + 560, 1500, X1 + 760, "Symbol size");
  b.label(34, X1 + 790, 1445, 1, "pixels");
  return b.make(35);
}

// Line width.
Panel width_panel() {
  Builder b;
  const int x1 = 1547, x2 = 2547, y1 = 1915, y2 = 1115;
  b.frame(x1, y1, x2, y2, "Set Line Width");
  b.ok_cancel(LW_OK, LW_CANCEL, x1, x2, y2);
  b.button(LW_MINUS, x1 + 200, 1700, x1 + 330, 1590, "-");
  b.field(LW_FIELD, 0, x1 + 380, 1700, x1 + 620, "");
  b.button(LW_PLUS, x1 + 670, 1700, x1 + 800, 1590, "+");
  b.add(LW_SAMPLE, {PRM_LINE, 0, 0, 0, 0, 0, x1 + 150, 1480, x2 - 150, 1480, 2, 0, 0});
  return b.make(17);
}

struct PlotDialogRecords {
  PlotDialog histogram, scatter, polar, axes2, axes1, labels, symbols, width;
  PlotDialogRecords() {
    histogram.panel = histogram_panel();
    scatter.panel = scatter_panel();
    polar.panel = polar_panel();
    axes2.panel = axes2_panel();
    axes1.panel = axes1_panel();
    labels.panel = labels_panel();
    symbols.panel = symbols_panel();
    width.panel = width_panel();
  }
};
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

void reset_plot_dialogs() { records() = PlotDialogRecords(); }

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
  PlotDialog& d = records().histogram;
  PlotOptions& o = PLTOPT;
  const bool angular = TYPE == 'T' || TYPE == 'A';
  Cycle c{DLG_HISTOGRAM, H_OK, H_CANCEL};
  c.fill = [&](PlotDialog& d) {
    Panel& p = d.panel;
    show(p, H_BINNED, o.HSTYLE == 1);
    show(p, H_LINE, o.HSTYLE == 2);
    show(p, H_LEVEL, o.HSTYLE == 3);
    set_row_text(p, H_QUANTILE, count_text(o.QUANTL));
    show(p, H_MARKERS, o.MARKRS);
    show(p, H_PERCENT, o.PERCNT);
    show(p, H_EASY, o.EASYPK);
    d.percent_at_open = o.PERCNT;
    if (angular) show(p, H_CONICAL, o.CONICL);
    else dim(p, H_CONICAL, o.CONICL);
    limits(d, 3, 1);
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    int q = 0;
    std::string why = check_count(field_text(p, H_QUANTILE), CHK_QUANTILE, q);
    if (!why.empty()) return why;
    o.QUANTL = q;
    if (on(p, H_BINNED)) o.HSTYLE = 1;
    else if (on(p, H_LINE)) o.HSTYLE = 2;
    else if (on(p, H_LEVEL)) o.HSTYLE = 3;
    o.MARKRS = on(p, H_MARKERS);
    o.PERCNT = on(p, H_PERCENT);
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
    show(p, SC_R_SCATTER, o.SCMODE == 3);
    show(p, SC_R_COLOUR, o.SCMODE == 2);
    show(p, SC_R_NUMERICAL, o.SCMODE == 1);
    if (o.SCMODE == 5) show(p, SC_R_CONTOUR, 1);
    else dim(p, SC_R_CONTOUR, 0);
    if (o.SCMODE == 5) show(p, SC_SOLID, o.SOLID);
    else dim(p, SC_SOLID, o.SOLID);
    show(p, SC_LINREG, o.LINREG);
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
    const bool contour = on(p, SC_R_CONTOUR);
    const bool any = on(p, SC_R_COLOUR) || on(p, SC_R_NUMERICAL) || on(p, SC_R_SCATTER) || contour;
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
    for (const Preset& k : kPresets) show(p, k.row, k.zero == POLZER && k.dir == POLDIR);
    if (PLTMOD == PM_POLARHIST) {
      o.POLHIS = 1;
      dim(p, P_HISTOGRAM, 1);
      dim(p, P_SCATTER, o.POLSCT);
      show(p, P_EASY, o.EASYPK);
      enable(p, P_QUANTILE, true);
    } else {
      show(p, P_HISTOGRAM, o.POLHIS);
      show(p, P_SCATTER, o.POLSCT);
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
    std::string why = check_count(field_text(p, P_QUANTILE), CHK_QUANTILE, q);
    if (!why.empty()) return why;
    o.QUANTL = q;
    if (PLTMOD == PM_POLARSCAT) {
      if (!on(p, P_HISTOGRAM) && !on(p, P_SCATTER)) return std::string(MSG_NEITHER);
      o.POLHIS = on(p, P_HISTOGRAM);
      o.POLSCT = on(p, P_SCATTER);
    }
    if (o.POLHIS != 0) o.EASYPK = on(p, P_EASY);
    else o.EASYPK = p(P_EASY, COL_STATE) == ST_DIM_ON ? 1 : o.EASYPK;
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
    set_row_text(p, A_XBIN, count_text(scat ? o.NBINSX : o.NBINSH));
    // Y Min of a histogram is always 0 and stays dimmed.
    p(A_YMIN, COL_MASTER) = hist ? 0 : A_DEFINE;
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
    const bool limits_on = o.AUTOLM == 0;
    for (int r : {A_XMIN, A_XMAX, A_XINC, A_YMIN, A_YMAX, A_YINC}) enable(p, r, limits_on);
    if (hist) enable(p, A_YMIN, false);
    enable(p, A_XBIN, !(scat && o.SCMODE == SC_SCATTER));
    enable(p, A_YBIN, scat && o.SCMODE != SC_SCATTER);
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
      if (!(why = check_real(field_text(p, A_XMIN), MSG_XMIN_NAN, o.XMIN)).empty()) return why;
      if (!(why = check_max(field_text(p, A_XMAX), o.XMIN, MSG_XMAX_NAN, MSG_XMAX_LOW, o.XMAX))
               .empty())
        return why;
      if (PLTMOD != PM_POLARSCAT) {
        float& inc = PLTMOD == PM_HISTOGRAM ? o.XINCH : o.XINCS;
        if (!(why = check_increment(field_text(p, A_XINC), o.XMIN, o.XMAX, MSG_XINC_NAN,
                                    MSG_XINC_RANGE, inc))
                 .empty())
          return why;
        o.XDEC = decimals_of(field_text(p, A_XINC));
      }
    }
    if (!dimmed(p, A_XBIN)) {
      const CountCheck& chk = PLTMOD == PM_SCATTER    ? CHK_XBIN_SCAT
                              : PLTMOD == PM_POLARSCAT ? CHK_XBIN_POLAR
                                                       : CHK_XBIN_HIST;
      int& bins = PLTMOD == PM_SCATTER ? o.NBINSX : o.NBINSH;
      if (!(why = check_count(field_text(p, A_XBIN), chk, bins)).empty()) return why;
    }
    if (define) {
      if (PLTMOD != PM_HISTOGRAM &&
          !(why = check_real(field_text(p, A_YMIN), MSG_YMIN_NAN, o.YMIN)).empty())
        return why;
      if (!(why = check_max(field_text(p, A_YMAX), o.YMIN, MSG_YMAX_NAN, MSG_YMAX_LOW, o.YMAX,
                            o.PERCNT != 0 && PLTMOD == PM_HISTOGRAM ? 100.0f : 0.0f,
                            MSG_YMAX_PERCENT))
               .empty())
        return why;
      if (!(why = check_increment(field_text(p, A_YINC), o.YMIN, o.YMAX, MSG_YINC_NAN,
                                  MSG_YINC_RANGE, o.YINC))
               .empty())
        return why;
      o.YDEC = decimals_of(field_text(p, A_YINC));
    }
    if (!dimmed(p, A_YBIN) && PLTMOD != PM_HISTOGRAM) {
      if (!(why = check_count(field_text(p, A_YBIN), CHK_YBIN, o.NBINSY)).empty()) return why;
    }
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
    enable(p, A1_XINC, false);
    set_row_text(p, A1_XBIN, count_text(o.NBINSH));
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
      if (!(why = check_real(field_text(p, A1_XMIN), MSG_XMIN_NAN, o.XMIN)).empty()) return why;
      if (!(why = check_max(field_text(p, A1_XMAX), o.XMIN, MSG_XMAX_NAN, MSG_XMAX_LOW, o.XMAX))
               .empty())
        return why;
    }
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
    set_row_text(p, L_TITLE, used_part(PLTTXT.TITLE));
    set_row_text(p, L_XCAP, used_part(PLTTXT.XCAPTN));
    set_row_text(p, L_YCAP, used_part(PLTTXT.YCAPTN));
    set_row_text(p, L_SIZE, count_text(PLTSTY[TXTSIZ]));
    show(p, L_SHTITL, o.SHTITL);
    show(p, L_SHXCAP, o.SHXCAP);
    show(p, L_SHYCAP, o.SHYCAP);
    show(p, L_SUMMARY, o.SHSUMM);
    enable(p, L_TITLE, o.SHTITL != 0);
    enable(p, L_XCAP, o.SHXCAP != 0);
    enable(p, L_YCAP, o.SHYCAP != 0);
  };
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
    std::string why = check_count(field_text(p, L_SIZE), CHK_TEXT_SIZE, size);
    if (!why.empty()) return why;
    if (!text_size_fits(size, PLTMOD)) return std::string(MSG_TEXT_NO_ROOM);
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
    for (int k = 0; k < 10; ++k) show(p, Y_FIRST + k, 0);
    if (PLTSTY[SYMSHP] >= 1 && PLTSTY[SYMSHP] <= 10) show(p, 11 + PLTSTY[SYMSHP], 1);
    set_row_text(p, Y_SIZE, count_text(PLTSTY[SYMSIZ]));
    limits(d, 3, 1);
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const Panel& p = d.panel;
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
    p(LW_SAMPLE, COL_SIZE) = std::clamp(PLTSTY[LINWID], 1, MAXW);
    p(LW_MINUS, COL_STATE) = p(LW_PLUS, COL_STATE) = ST_OFF;
    buttons(p, false);
    limits(d, 3, 1);
  };
  c.after = [&](PlotDialog& d, int hit) {
    if (hit != LW_PLUS && hit != LW_MINUS) return;
    Panel& p = d.panel;
    p(LW_SAMPLE, COL_COLOUR) = 15;
    RENONE(p, LW_SAMPLE);
    p(LW_SAMPLE, COL_SIZE) = std::clamp(p(LW_SAMPLE, COL_SIZE) + (hit == LW_PLUS ? 1 : -1), 1, MAXW);
    p(LW_SAMPLE, COL_COLOUR) = 0;
    RENONE(p, LW_SAMPLE);
    set_row_text(p, LW_FIELD, count_text(p(LW_SAMPLE, COL_SIZE)));
    RENONE(p, LW_FIELD);
    buttons(p, true);
    GLBWRT();
  };
  c.confirm = [&](PlotDialog& d) -> std::string {
    const std::string text = field_text(d.panel, LW_FIELD);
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
