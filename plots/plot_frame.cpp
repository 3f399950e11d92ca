// Plot geometry, bin and point boxes, frame, title box and captions, the
// cartesian axes and the selection colours. The Plot Data panel is in
// plot_summary.cpp.
#include "plots/plot_frame.hpp"

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/text.hpp"
#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "frame/units.hpp"
#include "panels/panels.hpp"

namespace dorva {

// Works out where the plot box and the Plot Data panel stand in the plot area, then appends the
// frame, title, captions and axes to the picture from that layout. plot_geometry writes the first
// twelve words of the style, and the drawing routines only read them, so it must run before them
// and again after a change of text size or layout switch. Nearly every margin is a multiple of the
// text height or of the width of "0", so the layout scales with the text. PLTMAP turns bins, cells
// and points into device units with the scales of PLTOPT, and SELCOL and SELSTA translate between
// selection states and colours.
int text_height(int size) { return TXTHGT(size); }
int width_of_W(int size) { return TXTWID("W", 1, size); }
int width_of_0(int size) { return TXTWID("0", 1, size); }

int number_room_across(int size) { return width_of_0(size); }
int number_room_up(int size) { return text_height(size) / 4; }

// Tries 1, 2, 5, 10, 20 ... and takes the first that gives enough room. With PITCH 50 and EXTENT
// 120, steps 1 and 2 give 50 and 100, so the answer is 5 (250). The result is at least 1, which
// the callers need because they advance their loops by it.
int label_step(float PITCH, int EXTENT) {
  // Written as a negation so that a NaN pitch ends here too, as zero and negative ones do.
  if (!(PITCH > 0) || static_cast<float>(EXTENT) <= PITCH) return 1;
  for (int decade = 1; decade <= PICROW; decade *= 10)
    for (int m : {1, 2, 5}) {
      const int k = m * decade;
      if (static_cast<float>(k) * PITCH >= static_cast<float>(EXTENT)) return k;
    }
  return PICROW;
}

void plot_geometry(int x1, int y1, int x2, int y2, PlotStyle& S, int PLTMOD) {
  plot_geometry(x1, y1, x2, y2, S, PLTMOD, {PLTOPT.SHTITL, PLTOPT.SQAXES, PLTOPT.SHSUMM});
}

// Writes words ARX0 to SUMWID from the text size already in S; the symbol and line words stay as
// they are. Y grows upward, so y2 is the lower edge and ARY0 the origin.
void plot_geometry(int x1, int y1, int x2, int y2, PlotStyle& S, int PLTMOD,
                   const LayoutSwitches& o) {
  const int th = text_height(S[TXTSIZ]);
  const int w0 = width_of_0(S[TXTSIZ]);
  S[ARX0] = x1;
  S[ARY0] = y2;
  S[ARHGT] = y1 - y2;
  S[ARWID] = x2 - x1;
  const int title = o.SHTITL != 0 ? 2 * th : 0;
  if (PLTMOD == PM_POLARHIST || PLTMOD == PM_POLARSCAT) {
    // s is the diameter, and the box words hold centre and radius here. Of the 56 widths, 28 go to
    // the panel and 14 stay free on either side of the circle. In an area 3299 wide and 2416 high
    // with th 60 and w0 30, s is min(1936, 1619) = 1619 and the radius 809.
    const int s = std::min(std::min(S[ARHGT], S[ARWID]) - 8 * th, S[ARWID] - 56 * w0);
    S[BOXHGT] = S[BOXWID] = s / 2;
    S[SUMHGT] = S[ARHGT] - title;
    S[SUMX0] = x2 - 28 * w0;
    S[SUMY0] = y2;
    S[SUMWID] = 28 * w0;
    S[BOXX0] = (S[ARWID] - 28 * w0) / 2 + S[ARX0];
    S[BOXY0] = S[SUMHGT] / 2 + S[ARY0];
  } else if (o.SQAXES != 0) {
    // The title takes 2 of the 9 text heights, so 7 remain as vertical margin with or without it.
    // Of the 48 widths, 28 are the panel's and 10 lie on each side of the box.
    const int side = std::min(S[ARHGT] - (o.SHTITL != 0 ? 9 : 7) * th, S[ARWID] - 48 * w0);
    S[BOXWID] = S[BOXHGT] = side;
    S[SUMHGT] = S[ARHGT] - title;
    S[SUMX0] = x2 - 28 * w0;
    S[SUMY0] = y2;
    S[SUMWID] = 28 * w0;
    S[BOXX0] = (S[ARWID] - 28 * w0) / 2 + S[ARX0] - side / 2;
    S[BOXY0] = S[SUMHGT] / 2 + S[ARY0] - side / 2;
  } else {
    // The Plot Data panel is a band across the bottom.
    S[SUMHGT] = o.SHSUMM != 0 ? 9 * th : 0;
    S[SUMX0] = x1;
    S[SUMY0] = y2;
    S[SUMWID] = S[ARWID];
    // Nine text heights are set aside for the title and the margins; without a title its two go
    // back to the box. The panel's height, 0 when it is hidden, comes off separately.
    S[BOXHGT] = S[ARHGT] - 9 * th - S[SUMHGT] + (o.SHTITL != 0 ? 0 : 2 * th);
    S[BOXWID] = S[ARWID] - 20 * w0;
    S[BOXX0] = S[ARWID] / 2 + S[ARX0] - S[BOXWID] / 2;
    const int h = S[ARHGT] - title;
    // The sum before the last term is the midpoint between the panel's top and the title's lower
    // edge; half the box height below it is the box's lower edge.
    S[BOXY0] = (h - S[SUMHGT]) / 2 + S[ARY0] + S[SUMHGT] - S[BOXHGT] / 2;
  }
}

// An AREA that is no row of the panel leaves PLTSTY unchanged.
void PLTBOX(const Panel& PLOT, int AREA, PlotStyle& PLTSTY, int PLTMOD) {
  if (!PLOT.valid_row(AREA)) return;
  plot_geometry(PLOT(AREA, COL_X1), PLOT(AREA, COL_Y1), PLOT(AREA, COL_X2), PLOT(AREA, COL_Y2),
                PLTSTY, PLTMOD);
}

// Sets only the outputs its case needs: a bin gets X1 and X2, a numerical cell X1 and Y1, a colour
// cell or a point all four. The others keep the caller's values, as all four do for an SCMODE
// without a case.
void PLTMAP(float A, float B, int KIND, const PlotStyle& S, int& X1, int& Y1, int& X2, int& Y2) {
  const PlotOptions& o = PLTOPT;
  const int half = S[SYMSIZ] / 2;
  if (KIND == MAP_BIN) {
    const int b = static_cast<int>(A);
    // Bins count from 1, so bin 1 starts on the box's left edge. With XBINW 0.5 and XSCALE 40, bin
    // 3 starts 2 x 20 = 40 units to the right of it.
    const float step = static_cast<float>(b - 1) * o.XBINW * o.XSCALE;
    if (o.HSTYLE == 2) {
      X1 = S[BOXX0] - half + static_cast<int>(step + 0.5f);
      X2 = X1 + S[SYMSIZ];
    } else {
      X1 = S[BOXX0] + static_cast<int>(step);
      X2 = static_cast<int>(static_cast<float>(X1) + o.XBINW * o.XSCALE);
    }
    return;
  }
  if (KIND != MAP_POINT) {
    list_write_unit(6, {std::string_view(" Unknown plot mode.")});
    run_stop();
  }
  const float bx0 = static_cast<float>(S[BOXX0]), by0 = static_cast<float>(S[BOXY0]);
  switch (o.SCMODE) {
    case 1:
      X1 = static_cast<int>(bx0 + (A - 1.0f) * o.XBINW * o.XSCALE);
      Y1 = static_cast<int>(by0 + (B - 1.0f) * o.YBINW * o.YSCALE);
      break;
    case 2:
      // B counts cells from 1, so B cell heights above the box's foot is the cell's upper edge,
      // and Y2 lies one height lower. With cells 20 high, row 3 runs from 60 down to 40.
      X1 = static_cast<int>(bx0 + (A - 1.0f) * o.XBINW * o.XSCALE);
      Y1 = static_cast<int>(by0 + B * o.YBINW * o.YSCALE);
      X2 = static_cast<int>(static_cast<float>(X1) + o.XBINW * o.XSCALE);
      Y2 = static_cast<int>(static_cast<float>(Y1) - o.YBINW * o.YSCALE);
      break;
    case 3:
      // A and B are data values here, not cell numbers. The symbol's box is centred on the point,
      // with X1, Y1 as its upper left corner.
      X1 = static_cast<int>(bx0 - static_cast<float>(half) + (A - o.XMIN) * o.XSCALE);
      Y1 = static_cast<int>(static_cast<float>(half) + by0 + (B - o.YMIN) * o.YSCALE);
      X2 = X1 + S[SYMSIZ];
      Y2 = Y1 - S[SYMSIZ];
      break;
    default:
      break;
  }
}

void PLTFRM(Panel& PIC, const PlotStyle& S, int PLTMOD) {
  const PlotOptions& o = PLTOPT;
  const int th = text_height(S[TXTSIZ]);
  const int top = S[ARY0] + S[ARHGT] - (o.SHTITL != 0 ? 2 * th : 0);
  int right, bottom;
  if (PLTMOD == PM_POLARHIST || PLTMOD == PM_POLARSCAT || o.SQAXES != 0) {
    right = S[SUMX0];
    bottom = S[ARY0];
  } else {
    // In this layout the panel lies below the plot, so the frame ends at the panel's top edge, or
    // at the area's foot when the panel is hidden.
    right = S[ARX0] + S[ARWID];
    bottom = o.SHSUMM != 0 ? S[SUMY0] + S[SUMHGT] : S[ARY0];
  }
  append_row(PIC, {PRM_BOX, 0, 0, GRP_FRAME, 0, 1, S[ARX0], top, right, bottom, S[LINWID], 0, 0});
}

void PLTHED(Panel& PIC, const PlotStyle& S, int PLTMOD) {
  const PlotOptions& o = PLTOPT;
  const int th = text_height(S[TXTSIZ]);
  const bool polar = PLTMOD == PM_POLARHIST || PLTMOD == PM_POLARSCAT;
  const bool band = !polar && o.SQAXES == 0;
  // With a panel at the side that is switched off, the title box ends at SUMX0, flush with the
  // frame. The bottom layout keeps SUMWID at the full width even when its panel is hidden.
  const int right = o.SHSUMM != 0 || band ? S[SUMX0] + S[SUMWID] : S[SUMX0];
  const int top = S[ARY0] + S[ARHGT];
  append_row(PIC, {PRM_BOX, 0, 0, GRP_FRAME, 0, 1, S[ARX0], top, right, top - 2 * th, S[LINWID], 0, 0});
  append_text(PIC, {PRM_TEXT, 0, 0, GRP_CAPTIONS, 0, 3, S[ARX0] + width_of_W(S[TXTSIZ]), top - th, 1, 3,
                    S[TXTSIZ], 0, 0},
              PLTTXT.TITLE);
}

// Takes BOXX0 and BOXY0 as the box's lower left corner, which holds for cartesian layouts only.
// The X caption's 3 text heights keep it below the axis numbers, which stand at 1.5.
void PLTCAP(Panel& PIC, const PlotStyle& S) {
  const PlotOptions& o = PLTOPT;
  const int th = text_height(S[TXTSIZ]);
  if (o.SHXCAP != 0)
    append_text(PIC, {PRM_TEXT, 0, 0, GRP_CAPTIONS, 0, 3, S[BOXX0] + S[BOXWID], S[BOXY0] - 3 * th, 2, 0,
                      S[TXTSIZ], 0, 0},
                PLTTXT.XCAPTN);
  if (o.SHYCAP != 0)
    append_text(PIC, {PRM_TEXT, 0, 0, GRP_CAPTIONS, 0, 3, S[BOXX0], S[BOXY0] + S[BOXHGT] + th, 1, 0,
                      S[TXTSIZ], 0, 0},
                PLTTXT.YCAPTN);
}

void PLTDEC(Panel& PIC, const PlotStyle& S, int PLTMOD) {
  PLTFRM(PIC, S, PLTMOD);
  if (PLTOPT.SHSUMM != 0) PLTSUM(PIC, S, PLTMOD);
  if (PLTOPT.SHTITL != 0) PLTHED(PIC, S, PLTMOD);
}

namespace {

// An axis number: with decimals for a real axis, else its integer part.
std::string axis_number(float v, int kind, int decimals) {
  // The cast cuts toward zero: 2.9 gives "2" and -2.9 gives "-2".
  if (kind != 2) return int_string(static_cast<int>(v));
  std::string t;
  int len = 0;
  // The length REATXT reports is held within 0 and the size of t, since a negative one would
  // become a huge count in substr.
  REATXT(v, t, len, decimals);
  if (len < 0) len = 0;
  if (len > static_cast<int>(t.size())) len = static_cast<int>(t.size());
  return t.substr(0, static_cast<std::size_t>(len));
}

}  // namespace

void PLTAXS(Panel& PIC, const PlotStyle& S, int NX, int NY) {
  const PlotOptions& o = PLTOPT;
  const int th = text_height(S[TXTSIZ]);
  const int w0 = width_of_0(S[TXTSIZ]);
  // spacing divides the box by these counts, so zero must not reach it.
  if (NX < 1) NX = 1;
  if (NY < 1) NY = 1;
  const int bx = S[BOXX0], by = S[BOXY0], bw = S[BOXWID], bh = S[BOXHGT], lw = S[LINWID];
  // Device step of one interval. When the increment does not divide the
  // range, the ticks stand at their values (the last one short of the end)
  // instead of spreading NX equal intervals over the box.
  bool x_short = false, y_short = false;
  // For 0 to 10 by 3 on a box of 900, q is 3.33: n becomes 3, the step 270, and the last tick
  // stands at 810 for the value 9. By 2.5, q is 4, so the caller's n stays and divides the box
  // evenly. The tolerance lets a quotient that misses a whole number only by float rounding count
  // as whole.
  auto spacing = [](float low, float high, float inc, int& n, int box, bool& short_end) {
    short_end = false;
    const float range = high - low;
    if (inc > 0 && range > 0) {
      const float q = range / inc;
      if (std::isfinite(q) && q >= 1 && q < static_cast<float>(PICROW) &&
          std::fabs(q - std::round(q)) > 1e-3f) {
        n = static_cast<int>(std::floor(q + 1e-3f));
        short_end = true;
        return static_cast<float>(box) * inc / range;
      }
    }
    return static_cast<float>(box) / static_cast<float>(n);
  };
  // These calls may lower or raise NX and NY, so they must come before the loops below.
  const float dx = spacing(o.XMIN, o.XMAX, o.XINCS, NX, bw, x_short);
  const float dy = spacing(o.YMIN, o.YMAX, o.YINC, NY, bh, y_short);
  // The unrounded step is multiplied before the cut to an integer, so rounding does not build up
  // along the axis.
  auto xi = [&](int i) { return bx + static_cast<int>(static_cast<float>(i) * dx); };
  auto yj = [&](int j) { return by + static_cast<int>(static_cast<float>(j) * dy); };
  // 1. Dashed grid lines inside the box.
  if (o.SHGRID != 0) {
    // With even spacing, line NX would fall on the box's edge and is left out; with a short end it
    // lies inside and is drawn.
    for (int i = 1; i <= (x_short ? NX : NX - 1); ++i)
      append_row(PIC, {PRM_LINE, 0, 0, GRP_GRID, 0, 15, xi(i), by, xi(i), by + bh, lw, 1, 0});
    for (int j = 1; j <= (y_short ? NY : NY - 1); ++j)
      append_row(PIC, {PRM_LINE, 0, 0, GRP_GRID, 0, 15, bx, yj(j), bx + bw, yj(j), lw, 1, 0});
  }
  // 2. The axes box.
  if (o.SHAXES != 0) append_row(PIC, {PRM_BOX, 0, 0, GRP_AXES, 0, 1, bx, by + bh, bx + bw, by, lw, 0, 0});
  // 3, 4. X ticks and numbers.
  if (o.SHTICK != 0)
    for (int i = 0; i <= NX; ++i)
      append_row(PIC, {PRM_LINE, 0, 0, GRP_AXES, 0, 1, xi(i), by, xi(i), by - th / 2, lw, 0, 0});
  // Numbers on every tick when they leave room between them, else on
  // every second, fifth, tenth ... tick.
  if (o.SHNUMB != 0) {
    // All X numbers are made first, because the widest one decides how many ticks are labelled.
    // Their values go up by XINCS while the ticks go up by dx, so with even spacing the two agree
    // only if NX increments fill the range.
    std::vector<std::string> numbers;
    int widest = 0;
    for (int i = 0; i <= NX; ++i) {
      numbers.push_back(axis_number(o.XMIN + static_cast<float>(i) * o.XINCS, o.KINDX, o.XDEC));
      const std::string& t = numbers.back();
      widest = std::max(widest, TXTWID(t, static_cast<int>(t.size()), S[TXTSIZ]));
    }
    const int step = label_step(dx, widest + number_room_across(S[TXTSIZ]));
    for (int i = 0; i <= NX; i += step)
      append_text(PIC, {PRM_TEXT, 0, 0, GRP_NUMBERS, 0, 1, xi(i), by - 3 * th / 2, 3, 0, S[TXTSIZ], 0, 0},
                  numbers[static_cast<std::size_t>(i)]);
  }
  // 5, 6. Y ticks and numbers.
  if (o.SHTICK != 0)
    for (int j = 0; j <= NY; ++j)
      append_row(PIC, {PRM_LINE, 0, 0, GRP_AXES, 0, 1, bx, yj(j), bx - w0 / 2, yj(j), lw, 0, 0});
  if (o.SHNUMB != 0) {
    // Numbers on this axis are stacked, so their height decides and no widths need measuring.
    const int step = label_step(dy, th + number_room_up(S[TXTSIZ]));
    for (int j = 0; j <= NY; j += step)
      append_text(PIC, {PRM_TEXT, 0, 0, GRP_NUMBERS, 0, 1, bx - w0, yj(j), 2, 3, S[TXTSIZ], 0, 0},
                  axis_number(o.YMIN + static_cast<float>(j) * o.YINC, o.KINDY, o.YDEC));
  }
}

namespace {

// Unselected colour of a data object, 0 when the mode has none.
int unselected_colour(int PLTMOD, int HSTYLE, int SCMODE) {
  // 0 is kept to mean "none" and 2 marks a selected object, so neither can serve as an unselected
  // colour.
  if (PLTMOD == PM_HISTOGRAM) return HSTYLE == 2 ? 1 : HSTYLE == 3 ? 5 : 14;
  if (PLTMOD == PM_SCATTER && (SCMODE == 1 || SCMODE == 3)) return 1;
  return 0;
}

}  // namespace

// Any STATE other than 1 counts as unselected.
void SELCOL(int& COLOUR, int STATE, int PLTMOD, int HSTYLE, int SCMODE) {
  const int off = unselected_colour(PLTMOD, HSTYLE, SCMODE);
  if (off == 0) return;   // colour scattergram and polar plots keep their colours
  COLOUR = STATE == 1 ? 2 : off;
}

// Reverses SELCOL: for histogram bars, colour 2 gives 1, colour 14 gives 0, and colour 5 leaves
// STATE alone.
void SELSTA(int COLOUR, int& STATE, int PLTMOD, int HSTYLE, int SCMODE) {
  const int off = unselected_colour(PLTMOD, HSTYLE, SCMODE);
  if (COLOUR == 2) STATE = 1;
  else if (off != 0 && COLOUR == off) STATE = 0;
}

}  // namespace dorva
