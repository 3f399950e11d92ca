// The page editor's five dialogs on the dialog kit: their panels as data and
// the one cycle they share (open, redraw, widgets, confirm or cancel).
#include "plots/page_dialogs.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/layout.hpp"
#include "panels/panels.hpp"
#include "plots/page_editor.hpp"

namespace dorva {

namespace {

// The kit's dialog frame; with WORK the work area moves to that row and the
// button groove to row 6, so that buttons in rows 7 and 8 are drawn over it.
constexpr std::array<LayoutRow, 7> frame_rows(int x1, int y1, int x2, int y2, int work = 6) {
  // Page Properties passes WORK 9: its buttons sit in rows 7 and 8, between the groove in row 6
  // and the work area in row 9. The other users keep 6 and start their own rows at 8.
  std::array<LayoutRow, 7> f = dialog_frame(x1, y1, x2, y2);
  if (work != 6) {
    f[5].row = work;
    f[6].row = 6;
  }
  return f;
}

// A group frame whose caption shows on the grey work area.
constexpr LayoutRow dark(LayoutRow r) {
  r.cols.c[COL_COLOUR - 1] = 0;
  return r;
}

// ---- TEXT EDITOR ----------------------------------------------------------------------

constexpr std::array<std::string_view, 16> kTextTexts{
    " ", " ", "", "Horiz. Justification", "Left", "Right", "Centre", "Vert. Justification",
    "Base", "Top", "Centre", "Text Size", "Size :", "", "OK", "CANCEL"};
constexpr Layout T{kTextTexts};
constexpr auto kTextFrame = frame_rows(1247, 2165, 2847, 965);
// The last number of a text, radio or button row is the place of its text in kTextTexts, counted
// from 1: TE_OK names 15, which is OK. The second argument of a radio names the first radio of its
// set, so TE_LEFT to TE_HCENTRE form one choice and TE_BASE to TE_VCENTRE another.
constexpr LayoutRow kTextRows[] = {
    T.text(8, 0, 1, 2047, 2065, 3, 3, 56, 1),
    T.field(TE_FIELD, 1, 1500, 1955, 2800, 1845, 3),
    T.text(10, 0, 1, 1480, 1900, 2, 3, 56, 2),
    dark(T.group(11, 1290, 1790, 2030, 1390, 4)),
    T.radio(TE_LEFT, TE_LEFT, ST_ON, 11, 1330, 1710, 1990, 1640, 5),
    T.radio(TE_RIGHT, TE_LEFT, ST_OFF, 11, 1330, 1610, 1990, 1540, 6),
    T.radio(TE_HCENTRE, TE_LEFT, ST_OFF, 11, 1330, 1510, 1990, 1440, 7),
    dark(T.group(16, 2064, 1790, 2804, 1390, 8)),
    T.radio(TE_BASE, TE_BASE, ST_ON, 11, 2104, 1710, 2764, 1640, 9),
    T.radio(TE_TOP, TE_BASE, ST_OFF, 11, 2104, 1610, 2764, 1540, 10),
    T.radio(TE_VCENTRE, TE_BASE, ST_OFF, 11, 2104, 1510, 2764, 1440, 11),
    dark(T.group(21, 1290, 1355, 2804, 1235, 12)),
    T.text(22, 0, 1, 1880, 1290, 2, 3, 56, 13),
    T.button(TE_OK, 11, 1400, 1185, 1711, 1075, 15),
    T.button(TE_CANCEL, 11, 2383, 1185, 2694, 1075, 16),
    T.field(TE_SIZE, 1, 1900, 1330, 2200, 1250, 14),
};

// ---- Set Grid -----------------------------------------------------------------------------

constexpr std::array<std::string_view, 7> kGridTexts{"Set Grid", "Grid size", "", "pixels",
                                                     "Snap", "OK", "CANCEL"};
constexpr Layout G{kGridTexts};
constexpr auto kGridFrame = frame_rows(1447, 1865, 2647, 1265);
constexpr LayoutRow kGridRows[] = {
    G.text(8, 0, 1, 2047, 1765, 3, 3, 56, 1),
    G.button(GD_OK, 11, 1560, 1485, 1871, 1375, 6),
    G.button(GD_CANCEL, 11, 2223, 1485, 2534, 1375, 7),
    G.text(11, 0, 1, 1760, 1610, 2, 3, 56, 2),
    G.field(GD_FIELD, 1, 1780, 1655, 2080, 1565, 3),
    G.text(14, 0, 1, 2100, 1610, 1, 3, 56, 4),
    G.check(GD_SNAP, 11, 2300, 1650, 2600, 1570, 5, ST_ON),
};

// ---- Save PostScript File -------------------------------------------------------------------

constexpr std::array<std::string_view, 5> kFileTexts{"Save PostScript File", "PS File :", "",
                                                     "OK", "CANCEL"};
constexpr Layout F{kFileTexts};
// The field holds 80 characters of a smaller size across most of the screen.
constexpr LayoutRow sized(LayoutRow r, int size) {
  r.cols.c[COL_SIZE - 1] = size;
  return r;
}
constexpr auto kFileFrame = frame_rows(347, 1965, 3747, 1265);
constexpr LayoutRow kFileRows[] = {
    F.text(8, 0, 1, 2047, 1865, 3, 3, 56, 1),
    F.button(PF_OK, 11, 1100, 1485, 1411, 1375, 4),
    F.button(PF_CANCEL, 11, 2683, 1485, 2994, 1375, 5),
    sized(F.field(PF_FIELD, 1, 497, 1655, 3597, 1575, 3), 40),
    F.text(13, 0, 1, 497, 1725, 1, 3, 56, 2),
};

// ---- Page Properties ---------------------------------------------------------------------------

constexpr std::array<std::string_view, 16> kPageTexts{
    "Page Properties", "Print Mode", "Colour", "Monochrome", "Orientation", "Landscape",
    "Portrait", "Centring", "Centre", "Origin", "Scale :", "", "%", "EPSF", "OK", "CANCEL"};
constexpr Layout P{kPageTexts};
constexpr auto kPageFrame = frame_rows(1247, 2065, 2847, 1065, 9);
constexpr LayoutRow kPageRows[] = {
    P.button(PG_OK, 11, 1400, 1285, 1711, 1175, 15),
    P.button(PG_CANCEL, 11, 2383, 1285, 2694, 1175, 16),
    P.field(PG_SCALE, 1, 1700, 1445, 1950, 1365, 12),
    P.radio(PG_LANDSCAPE, PG_LANDSCAPE, ST_ON, 11, 1820, 1750, 2300, 1680, 6),
    P.radio(PG_PORTRAIT, PG_LANDSCAPE, ST_OFF, 11, 1820, 1660, 2300, 1590, 7),
    P.text(13, 0, 1, 2047, 1965, 3, 3, 56, 1),
    P.radio(PG_CENTRE, PG_CENTRE, ST_ON, 11, 2350, 1750, 2800, 1680, 9),
    P.radio(PG_ORIGIN, PG_CENTRE, ST_OFF, 11, 2350, 1660, 2800, 1590, 10),
    dark(P.group(16, 1290, 1820, 1790, 1540, 2)),
    dark(P.group(17, 1800, 1820, 2320, 1540, 5)),
    dark(P.group(18, 2330, 1820, 2820, 1540, 8)),
    P.text(19, 0, 1, 1680, 1405, 2, 3, 56, 11),
    P.text(20, 0, 1, 1970, 1405, 1, 3, 56, 13),
    P.radio(PG_COLOUR, PG_COLOUR, ST_ON, 11, 1310, 1750, 1770, 1680, 3),
    P.radio(PG_MONO, PG_COLOUR, ST_OFF, 11, 1310, 1660, 1770, 1590, 4),
    P.check(PG_EPSF, 11, 2300, 1445, 2650, 1365, 14, ST_ON),
};

// ---- PostScript Page Preview ----------------------------------------------------------------------

constexpr std::array<std::string_view, 2> kPreviewTexts{"PostScript Page Preview", "DONE"};
constexpr Layout V{kPreviewTexts};
constexpr LayoutRow kPreviewRows[] = {
    fillbox(1, 14, 680, 2690, 2804, 330),
    box(2, 1, 680, 2690, 2804, 330, 1),
    box(3, 0, 674, 2696, 2810, 324, 11),
    frame(4, 11, 680, 2690, 2804, 330, 0),
    V.button(PV_DONE, 11, 1586, 480, 1897, 370, 2),
    V.text(6, 0, 1, 1742, 2610, 3, 3, 56, 1),
    hidden(7),
    fillbox(PV_AREA, 15, 708, 2523, 2776, 521),
    fillbox(PV_OUTLINE, 1, 0, 0, 0, 0),
};

struct PageDialog : DialogState {
  explicit PageDialog(Panel p) { panel = std::move(p); }
  bool unfit = false;      // the PS file field shows a name cut to fit
  std::string shown;       // what it shows then
};

// The numbers given to make_panel are rows and texts. The rows must reach the highest widget row,
// such as TE_SIZE at 26 of 28. GEOMETRY is kept from the preview's opening for later redraws.
struct PageDialogs {
  PageDialog text{make_panel(28, 16, kTextTexts, {kTextFrame, kTextRows}, true)};
  PageDialog grid{make_panel(16, 7, kGridTexts, {kGridFrame, kGridRows}, true)};
  PageDialog file{make_panel(14, 5, kFileTexts, {kFileFrame, kFileRows}, true)};
  PageDialog page{make_panel(25, 16, kPageTexts, {kPageFrame, kPageRows}, true)};
  PageDialog preview{make_panel(10, 2, kPreviewTexts, {kPreviewRows}, true)};
  PreviewGeometry geometry;
};
PageDialogs page_dialogs;

// A dimmed radio or check box that is on still counts as chosen.
bool is_on(const Panel& p, int row) {
  const int st = p(row, COL_STATE);
  return st == ST_ON || st == ST_DIM_ON;
}
void put_on(Panel& p, int row, bool on) { p(row, COL_STATE) = on ? ST_ON : ST_OFF; }

// A number field read as a real and truncated: 0 not a number, 1 out of
// LO..HI, 2 taken into VALUE.
int read_number(const Panel& p, int row, int lo, int hi, int& value) {
  std::string text(p.row_text(row));
  int len = int(text.size());
  float v = 0;
  int err = 0;
  RDREAL(text, len, v, err);
  // The bound of 2.0e9 lies below the largest 32-bit int, 2147483647, so the conversion in the
  // next line is defined. NaN and infinity are turned away for the same reason.
  if (err != 0 || !std::isfinite(v) || std::fabs(v) > 2.0e9f) return 0;
  // The fraction is dropped before the range test: 150.7 is tested and taken as 150, while 9.9
  // becomes 9 and falls below a lower limit of 10.
  const int i = int(v);
  int out = 0;
  RNGCHI(i, lo, hi, out);
  if (out != 0) return 1;
  value = i;
  return 2;
}

// A refused value: its text in message line 2 and the ERROR box on top.
void refuse_value(int& x, int& y, int& dev, int& value, int& aux, std::string_view text) {
  set_msglin(2, text);
  int status = 0;
  ERRBOX(x, y, dev, value, aux, status);
}

// The widgets' part of the cycle: the hit test and the widget behaviour,
// with the focused field's own length and number-only flag. Returns the
// hit id of a completed click (0: none).
int widgets_event(PageDialog& d, int& x, int& y, int& dev, int& value, int& aux,
                  int (*field_limits)(int focus, int& numonly)) {
  // PICPRM finds the hit before PRCEVT applies the event; DEV and AUX are tested as they stand
  // after it. A key yields 0, so the callers test the Return key themselves.
  int hit = 0, row = 0;
  PICPRM(d.panel, hit, row, x, y, dev);
  d.maxlen = field_limits(d.focus, d.numonly);
  PRCEVT(d.panel, x, y, hit, row, dev, value, aux, d.focus, d.cursor, d.maxlen, d.numonly);
  // Asked again because the event can move the focus, in TXTEDT from the text field to the numeric
  // size field; the old limits would then apply to the wrong field.
  d.maxlen = field_limits(d.focus, d.numonly);
  return dev == EV_MOUSE && aux == 1 ? hit : 0;
}

int text_limits(int focus, int& numonly) {
  numonly = focus == TE_SIZE ? 1 : 0;
  return focus == TE_SIZE ? 6 : PNLTXL;
}
int grid_limits(int, int& numonly) {
  numonly = 1;
  return 6;
}
int file_limits(int, int& numonly) {
  numonly = 0;
  return PSFLEN;
}
int page_limits(int, int& numonly) {
  numonly = 1;
  return 6;
}

}  // namespace

const Panel& page_dialog_panel(int id) {
  switch (id) {
    case DLG_TXTEDT: return page_dialogs.text.panel;
    case DLG_GRID: return page_dialogs.grid.panel;
    case DLG_PSFILE: return page_dialogs.file.panel;
    case DLG_PAGE: return page_dialogs.page.panel;
    default: return page_dialogs.preview.panel;
  }
}

void reset_page_dialogs() { page_dialogs = PageDialogs{}; }

// The first call opens the dialog from the caller's values and returns without looking at the
// event. Later calls redraw, or pass the event to the widgets and then test for OK, Return and
// CANCEL. GRDDLG, PSFDLG and PAGDLG take the same path.
void TXTEDT(int& x, int& y, int& dev, int& value, int& aux, int& status, int& hjust, int& vjust,
            int& size) {
  PageDialog& d = page_dialogs.text;
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    set_row_text(p, 8, msglin_used(1));
    set_row_text(p, 10, msglin_used(2));
    set_row_text(p, TE_FIELD, msglin_used(3));
    // The horizontal codes are 1 left, 2 right and 3 centre. Any other value turns all three off
    // and then falls back to Left, so one radio is lit in every case.
    put_on(p, TE_LEFT, hjust == 1);
    put_on(p, TE_RIGHT, hjust == 2);
    put_on(p, TE_HCENTRE, hjust == 3);
    if (hjust < 1 || hjust > 3) put_on(p, TE_LEFT, true);
    // The vertical codes skip 2: 0 is base, 1 top and 3 centre, and a 2 is shown as Base.
    put_on(p, TE_BASE, vjust == 0);
    put_on(p, TE_TOP, vjust == 1);
    put_on(p, TE_VCENTRE, vjust == 3);
    if (vjust != 0 && vjust != 1 && vjust != 3) put_on(p, TE_BASE, true);
    set_row_text(p, TE_SIZE, int_string(size));
    open_dialog(d, DLG_TXTEDT);
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    redraw_dialog(d);
    return;
  }
  const int hit = widgets_event(d, x, y, dev, value, aux, text_limits);
  if (hit == TE_OK || is_return_key(dev, value, aux)) {
    if (used_part(p.row_text(TE_FIELD)).empty()) {
      GLBELL();
      return;
    }
    hjust = is_on(p, TE_RIGHT) ? 2 : is_on(p, TE_HCENTRE) ? 3 : 1;
    vjust = is_on(p, TE_TOP) ? 1 : is_on(p, TE_VCENTRE) ? 3 : 0;
    const int got = read_number(p, TE_SIZE, TXSZLO, TXSZHI, size);
    if (got != 2) {
      refuse_value(x, y, dev, value, aux, got == 0 ? kTextSizeNaN : kTextSizeRange);
      return;
    }
    set_msglin(3, p.row_text(TE_FIELD));
    close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
  } else if (hit == TE_CANCEL) {
    close_dialog(d, dev, value, aux, status, DLG_CANCELLED);
  }
}

void GRDDLG(int& x, int& y, int& dev, int& value, int& aux, int& status, int& snap, int& grid) {
  PageDialog& d = page_dialogs.grid;
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    set_row_text(p, GD_FIELD, int_string(grid));
    // Any nonzero SNAP shows as on, and OK hands back exactly 1 or 0.
    put_on(p, GD_SNAP, snap != 0);
    open_dialog(d, DLG_GRID);
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    redraw_dialog(d);
    return;
  }
  const int hit = widgets_event(d, x, y, dev, value, aux, grid_limits);
  if (hit == GD_OK || is_return_key(dev, value, aux)) {
    if (used_part(p.row_text(GD_FIELD)).empty()) {
      GLBELL();
      return;
    }
    snap = is_on(p, GD_SNAP) ? 1 : 0;
    const int got = read_number(p, GD_FIELD, GRIDLO, GRIDHI, grid);
    if (got != 2) {
      refuse_value(x, y, dev, value, aux, got == 0 ? kGridNaN : kGridRange);
      return;
    }
    close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
  } else if (hit == GD_CANCEL) {
    close_dialog(d, dev, value, aux, status, DLG_CANCELLED);
  }
}

void PSFDLG(int& x, int& y, int& dev, int& value, int& aux, int& status, std::string& name) {
  PageDialog& d = page_dialogs.file;
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    // A name longer than the field is shown cut, marked with "...", and is
    // never taken for the name it stands for.
    const std::string_view whole = used_part(name);
    d.unfit = int(whole.size()) > PSFLEN;
    // A name of 95 characters is shown as its first 77 and three dots, 80 in all. SHOWN keeps that
    // text so that OK can tell an untouched field from an edited one.
    d.shown = d.unfit ? std::string(whole.substr(0, PSFLEN - 3)) + "..." : std::string(whole);
    set_row_text(p, PF_FIELD, d.shown);
    open_dialog(d, DLG_PSFILE);
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    redraw_dialog(d);
    return;
  }
  const int hit = widgets_event(d, x, y, dev, value, aux, file_limits);
  if (hit == PF_OK || is_return_key(dev, value, aux)) {
    const std::string_view typed = used_part(p.row_text(PF_FIELD));
    if (typed.empty()) {
      GLBELL();
      return;
    }
    // A cut name is refused while it is unchanged. After an edit the field is taken literally,
    // with the three dots if they are still in it.
    if (d.unfit && typed == used_part(d.shown)) {
      refuse_value(x, y, dev, value, aux, kNameTooLong);
      return;
    }
    name = std::string(typed);
    close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
  } else if (hit == PF_CANCEL) {
    close_dialog(d, dev, value, aux, status, DLG_CANCELLED);
  }
}

void PAGDLG(int& x, int& y, int& dev, int& value, int& aux, int& status, int& scale,
            int& orient, int& centre, int& mode, int& epsf) {
  PageDialog& d = page_dialogs.page;
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    // MODE 3 is monochrome and anything else counts as colour; OK gives back 1 or 3, so a 2 would
    // return as 1. ORIENT, CENTRE and EPSF are on at 1 and come back as 0 or 1.
    put_on(p, PG_COLOUR, mode != 3);
    put_on(p, PG_MONO, mode == 3);
    put_on(p, PG_LANDSCAPE, orient == 1);
    put_on(p, PG_PORTRAIT, orient != 1);
    put_on(p, PG_CENTRE, centre == 1);
    put_on(p, PG_ORIGIN, centre != 1);
    put_on(p, PG_EPSF, epsf == 1);
    set_row_text(p, PG_SCALE, int_string(scale));
    open_dialog(d, DLG_PAGE);
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    redraw_dialog(d);
    return;
  }
  const int hit = widgets_event(d, x, y, dev, value, aux, page_limits);
  if (hit == PG_OK || is_return_key(dev, value, aux)) {
    epsf = is_on(p, PG_EPSF) ? 1 : 0;
    mode = is_on(p, PG_COLOUR) ? 1 : 3;
    orient = is_on(p, PG_LANDSCAPE) ? 1 : 0;
    centre = is_on(p, PG_CENTRE) ? 1 : 0;
    const int got = read_number(p, PG_SCALE, SCALLO, SCALHI, scale);
    if (got != 2) {
      refuse_value(x, y, dev, value, aux, got == 0 ? kScaleNaN : kScaleRange);
      return;
    }
    close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
  } else if (hit == PG_CANCEL) {
    close_dialog(d, dev, value, aux, status, DLG_CANCELLED);
  }
}

PreviewGeometry preview_geometry(const Panel& v, const Panel& page, int scale, int orient,
                                 int centre) {
  PreviewGeometry g;
  const int ax1 = v(PV_AREA, COL_X1), ay1 = v(PV_AREA, COL_Y1), ax2 = v(PV_AREA, COL_X2),
            ay2 = v(PV_AREA, COL_Y2);
  // With the area as laid out, 2068 by 2002, L is 2002, PL int(1901.9) = 1901 and Q int(1349.71) =
  // 1349. The long side comes from the smaller side of the area, so both orientations fit.
  const int l = std::min(ax2 - ax1, ay1 - ay2);
  const int pl = int(0.95f * float(l));
  const int q = int(0.71f * float(pl));
  const int wb = page(3, COL_X2) - page(3, COL_X1), hb = page(3, COL_Y1) - page(3, COL_Y2);
  // At scale 100 the longer side of the page is drawn as Q / 1.05, so 1349 gives about 1285 and
  // the page fits either way round; scale 50 halves that. The 1 in the maximum prevents a division
  // by zero for an empty box.
  g.f = float(scale) * float(q) / (105.0f * float(std::max({wb, hb, 1})));
  const int w = orient == 1 ? pl : q, h = orient == 1 ? q : pl;
  const int cx = (ax1 + ax2) / 2, cy = (ay1 + ay2) / 2;
  // The far edges are found by adding W and H to the near ones, which keeps the size exact for odd
  // values: around 1742 a width of 1901 runs from 792 to 2693.
  g.ox1 = cx - w / 2;
  g.ox2 = g.ox1 + w;
  g.oy2 = cy - h / 2;
  g.oy1 = g.oy2 + h;
  if (centre == 1) {
    g.ax = float(g.ox1 + g.ox2) / 2.0f;
    g.ay = float(g.oy1 + g.oy2) / 2.0f;
  } else {
    // Without centring the anchor lies half the scaled page from the lower left corner of the
    // outline, so the page's own lower left corner falls on it. Y grows upwards, and OY2 is the
    // lower edge.
    g.ax = float(g.ox1) + g.f * float(wb) / 2.0f;
    g.ay = float(g.oy2) + g.f * float(hb) / 2.0f;
  }
  return g;
}

namespace {

// The preview panel, then every row of the page scaled into the outline.
void draw_preview(const Panel& p, const Panel& page, int mode) {
  RENALL(p);
  const PreviewGeometry& g = page_dialogs.geometry;
  const float cx = float(page(3, COL_X1) + page(3, COL_X2)) / 2.0f;
  const float cy = float(page(3, COL_Y1) + page(3, COL_Y2)) / 2.0f;
  // A point X is drawn at F * X + MX, which puts the page's centre on the anchor. The shift is
  // rounded once, so all rows move by the same whole amount.
  const int mx = int(std::lround(g.ax - g.f * cx)), my = int(std::lround(g.ay - g.f * cy));
  Panel one(1, 1, page.text_len());
  for (int r = 3; r <= page.rows() && page(r, COL_TYPE) != PRM_END; ++r) {
    one.set_row(1, page.row(r));
    // Turned off so that a selected object shows without its selection marks.
    one(1, COL_STATE) = ST_OFF;
    if (HASTXT(page(r, COL_TYPE))) {
      // The scratch panel has a single text, so the copied row must name text 1 and not its index
      // in the page.
      one.set_text(1, page.text(page(r, COL_INDEX)));
      one(1, COL_INDEX) = 1;
    }
    // In monochrome the background takes colour 1 and the other rows 0, whatever the page holds.
    if (mode == 3) one(1, COL_COLOUR) = r == 3 ? 1 : 0;
    PRVTXT(one, 1);
    SCLPRM(one, 1, g.f);
    // Moving comes after scaling, as MX and MY are already in screen units and would otherwise be
    // scaled too.
    MOVPRM(one, 1, mx, my);
    RENONE(one, 1);
  }
  GLBWRT();
}

}  // namespace

// The kit's open and close helpers are not used: the opening call clears FIRST and pushes the
// screen, and the closing one sets FIRST again and pops. These must stay paired.
void PSPREV(int& x, int& y, int& dev, int& value, int& aux, int& status, const Panel& page,
            int scale, int orient, int centre, int mode) {
  PageDialog& d = page_dialogs.preview;
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    d.first = false;
    d.focus = 0;
    // The panel is centred before the geometry is worked out, because preview_geometry reads the
    // moved corners of PV_AREA.
    CTRPNL(p, dialogs.DLGCEN[0], dialogs.DLGCEN[1], 4);
    PreviewGeometry& g = page_dialogs.geometry;
    g = preview_geometry(p, page, scale, orient, centre);
    p(PV_OUTLINE, COL_X1) = g.ox1;
    p(PV_OUTLINE, COL_Y1) = g.oy1;
    p(PV_OUTLINE, COL_X2) = g.ox2;
    p(PV_OUTLINE, COL_Y2) = g.oy2;
    // The screen is pushed before anything is drawn, so that SCRPOP brings back what the preview
    // covers.
    SCRPSH(DLG_PREVIEW);
    draw_preview(p, page, mode);
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    // A redraw uses the stored geometry; SCALE, ORIENT and CENTRE count at opening alone.
    draw_preview(p, page, mode);
    return;
  }
  int hit = 0, row = 0;
  PICPRM(p, hit, row, x, y, dev);
  PRCEVT(p, x, y, hit, row, dev, value, aux, d.focus, d.cursor, d.maxlen, d.numonly);
  if ((dev == EV_MOUSE && aux == 1 && hit == PV_DONE) || is_return_key(dev, value, aux)) {
    d.first = true;
    SCRPOP();
    EVTRST(dev, value, aux);
    status = DLG_CONFIRMED;
  }
}

}  // namespace dorva
