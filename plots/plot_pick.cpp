// Picking rows on the plot and the refcode list of the selected rows.
#include "plots/plot_pick.hpp"

#include <algorithm>

#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_numeric.hpp"
#include "plots/scatter.hpp"

namespace dorva {

namespace {

// A value as the report writes it: 3 decimals in 8 characters.
std::string number(float x) {
  // REATXT writes into a buffer of MAXCEL blanks and returns the used length in len, so the text
  // is cut to that length. A negative len counts as 0 and gives an empty string.
  std::string text(MAXCEL, ' ');
  int len = 0;
  REATXT(x, text, len, 3);
  return text.substr(0, std::size_t(std::max(0, len)));
}

std::string first_record(std::string_view format, const std::vector<FmtValue>& values) {
  std::vector<std::string> rec = fmt_write(format, values);
  return rec.empty() ? std::string() : rec[0];
}

// Both ends belong to the interval. A value that is not a number fails both comparisons and is
// outside.
bool inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

// The centre of a symbol's box (x1 left, y1 top): its data point.
int symbol_centre_x(int x1, int x2) { return x1 + (x2 - x1) / 2; }
// Device y grows upward here, so half the height is subtracted from the top: y1 = 110 and y2 = 101
// give 110 - 4 = 106.
int symbol_centre_y(int y1, int y2) { return y1 - (y1 - y2) / 2; }

}  // namespace

std::string pick_report(int PLTMOD, int HITS, float XLOW, float XHIGH, float YLOW, float YHIGH) {
  // With no hits the low and high values are still the reversed starting limits of PLTHIT, so they
  // must not be printed.
  if (HITS <= 0) return "No entries hit.";
  if (PLTMOD == PM_HISTOGRAM) {
    if (HITS == 1) return first_record("('X=',A)", {number(XLOW)});
    return first_record("(I5,' entries hit: ',A,' <= X <= ',A)",
                        {HITS, number(XLOW), number(XHIGH)});
  }
  if (HITS == 1) return first_record("('X=',A,' ; Y=',A)", {number(XLOW), number(YLOW)});
  // The X part is formatted first and then passed as a plain string to the second format, which
  // appends the Y part.
  std::string text = first_record("(I5,' entries hit: ',A,' <= X <= ',A,' ;')",
                                  {HITS, number(XLOW), number(XHIGH)});
  return first_record("(A,1X,A,' <= Y <= ',A)", {text, number(YLOW), number(YHIGH)});
}

int PLTHIT(const PickRect& R, const PlotData& DAT, RowFlagArray& SELENT,
           const RowFlagArray& SUPENT, int NROWS, const PlotStyle& PLTSTY, int PLTMOD,
           int PCKMOD, std::string& MESSAGE) {
  const PlotOptions& o = PLTOPT;
  // The extremes start reversed, low at the maximum and high at the minimum, so that the first hit
  // sets both. In a histogram y stays 0 and the Y extremes mean nothing; pick_report leaves them
  // out.
  float xlo = o.XMAX, xhi = o.XMIN, ylo = o.YMAX, yhi = o.YMIN;
  int hits = 0;
  const int n = std::min(NROWS, MAXFRG);
  for (int i = 1; i <= n; ++i) {
    if (SUPENT[std::size_t(i)] != 0) continue;
    const float x = DAT(i, std::clamp(o.ICOLX, 1, 2));
    // Only rows the plot shows can be picked: a value outside the limits
    // would otherwise fall into the first or last bin.
    if (!inside(x, o.XMIN, o.XMAX)) continue;
    bool hit = false;
    float y = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (PLTMOD == PM_HISTOGRAM) {
      // The row is mapped through its bin exactly as the limits and NBINSH give it, so all rows of
      // one bin get the same x1 and are hit together.
      const int bin = BINIDX(x, o.XMIN, bin_width(o.XMIN, o.XMAX, o.NBINSH), o.NBINSH);
      PLTMAP(float(bin), 0, MAP_BIN, PLTSTY, x1, y1, x2, y2);
      // PICK_UNSET is negative, so a right edge of 0 or more means a range. Otherwise one bar was
      // clicked and its left edge must match exactly.
      hit = R.right >= 0 ? (x1 >= R.left && x1 <= R.right) : x1 == R.left;
    } else if (PLTMOD == PM_SCATTER) {
      y = DAT(i, std::clamp(o.ICOLY, 1, 2));
      if (!inside(y, o.YMIN, o.YMAX)) continue;
      if (o.SCMODE == SC_SCATTER) {
        PLTMAP(x, y, MAP_POINT, PLTSTY, x1, y1, x2, y2);
      } else {
        const int bx = BINIDX(x, o.XMIN, bin_width(o.XMIN, o.XMAX, o.NBINSX), o.NBINSX);
        const int by = BINIDX(y, o.YMIN, bin_width(o.YMIN, o.YMAX, o.NBINSY), o.NBINSY);
        PLTMAP(float(bx), float(by), MAP_POINT, PLTSTY, x1, y1, x2, y2);
      }
      if (R.right >= 0 || R.bottom >= 0) {
        // A rectangle takes the rows whose point lies inside it: a symbol
        // is centred on its data point, a cell is taken by its corner.
        const int px = o.SCMODE == SC_SCATTER ? symbol_centre_x(x1, x2) : x1;
        const int py = o.SCMODE == SC_SCATTER ? symbol_centre_y(y1, y2) : y1;
        hit = px >= R.left && px <= R.right && py >= R.bottom && py <= R.top;
      } else {
        // A single pick compares corners for equality. Rows that map to the same corner are hidden
        // behind one another and are all hit by one click.
        hit = x1 == R.left && y1 == R.top;
      }
    }
    if (!hit) continue;
    ++hits;
    xlo = std::min(xlo, x);
    xhi = std::max(xhi, x);
    ylo = std::min(ylo, y);
    yhi = std::max(yhi, y);
    SELENT[std::size_t(i)] = PCKMOD == 1 ? 1 : 0;
  }
  MESSAGE = PCKMOD == 1 ? pick_report(PLTMOD, hits, xlo, xhi, ylo, yhi) : std::string(" ");
  return hits;
}

void PICMRK(Panel& PIC, int FIRST, int LAST, const PickRect& R, int PLTMOD, int HSTYLE,
            int SCMODE, int PCKMOD) {
  const bool by_state = PLTMOD == PM_SCATTER && SCMODE == SC_COLOUR;
  auto mark = [&](int r) {
    if (by_state) {
      PIC(r, COL_STATE) = PCKMOD;
    } else {
      int colour = PIC(r, COL_COLOUR);
      SELCOL(colour, PCKMOD == 1 ? 1 : 0, PLTMOD, HSTYLE, SCMODE);
      PIC(r, COL_COLOUR) = colour;
    }
  };
  // A single object is marked without testing R, whose right and bottom are unset in that case.
  if (FIRST == LAST) {
    if (PIC.valid_row(FIRST)) mark(FIRST);
    return;
  }
  const int last = std::min(LAST, PIC.used_rows());
  // Rows 1 and 2 of the picture are its background and frame, so data objects start at row 3.
  for (int r = std::max(3, FIRST); r <= last; ++r) {
    if (PIC(r, COL_ID) != 1) continue;
    int x1 = PIC(r, COL_X1), y1 = PIC(r, COL_Y1);
    if (PLTMOD == PM_SCATTER && PIC(r, COL_TYPE) == PRM_SYMBOL) {
      x1 = symbol_centre_x(x1, PIC(r, COL_X2));
      y1 = symbol_centre_y(y1, PIC(r, COL_Y2));
    }
    if (x1 < R.left || x1 > R.right) continue;
    if (PLTMOD == PM_SCATTER && (y1 < R.bottom || y1 > R.top)) continue;
    mark(r);
  }
}

void HITLST(const RowFlagArray& SELENT, const RefcodeArray& REFLST, RefcodeArray& HITREF,
            RowFlagArray& ROWORD, RowFlagArray& HITFLG, RowFlagArray& HITSEL, int& NSELEN,
            int NROWS, int MODE) {
  const int n = std::min(NROWS, MAXFRG);
  if (MODE == 1) {
    // HITREF, HITSEL and ROWORD are parallel lists indexed from 1 by entry, while HITFLG is
    // indexed by table row and stops a row from being listed twice.
    for (int i = 1; i <= n && NSELEN < MAXFRG; ++i) {
      const auto k = std::size_t(i);
      if (SELENT[k] == 0 || HITFLG[k] != 0) continue;
      ++NSELEN;
      const auto e = std::size_t(NSELEN);
      HITREF[e] = REFLST[k];
      HITSEL[e] = 1;
      ROWORD[e] = i;
      HITFLG[k] = 1;
    }
    return;
  }
  // The lists are closed up in place, which works because kept never passes e. With rows 4, 7, 9
  // listed and 7 de-selected, entry 3 moves to slot 2 and NSELEN becomes 2.
  int kept = 0;
  for (int e = 1; e <= NSELEN; ++e) {
    const int row = ROWORD[std::size_t(e)];
    if (row >= 1 && row <= n && SELENT[std::size_t(row)] != 0) {
      ++kept;
      HITREF[std::size_t(kept)] = HITREF[std::size_t(e)];
      HITSEL[std::size_t(kept)] = HITSEL[std::size_t(e)];
      ROWORD[std::size_t(kept)] = row;
    } else if (row >= 1 && row <= n) {
      // Clearing the flag lets mode 1 list the row again when it is next selected.
      HITFLG[std::size_t(row)] = 0;
    }
  }
  NSELEN = kept;
}

void RNGMRK(int X, int Y, const PlotStyle& S) {
  const int left = S[BOXX0], right = S[BOXX0] + S[BOXWID];
  const int bottom = S[BOXY0], top = S[BOXY0] + S[BOXHGT];
  int colour = 3;
  GLCOLR(colour);
  GLLS(0);
  GLLWID(1);
  // PICK_UNSET fails this test, so a histogram range, which has no Y marker, gets the vertical
  // line alone.
  if (X > 0) {
    const int x = std::clamp(X, left, right);
    GLMV2I(x, top);
    GLDR2I(x, bottom);
  }
  if (Y > 0) {
    const int y = std::clamp(Y, bottom, top);
    GLMV2I(left, y);
    GLDR2I(right, y);
  }
  GLBWRT();
}

}  // namespace dorva
