// Polar plot builders: angle bins, graticule and scales, sectors, points.
#include "plots/polar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/text.hpp"
#include "frame/numbers.hpp"
#include "panels/dialogs.hpp"
#include "panels/panels.hpp"
#include "plots/angles.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_numeric.hpp"

namespace dorva {

namespace {

// The four label texts and, per preset, the text at the right, top, left
// and bottom.
constexpr std::array<std::string_view, 4> POLTXT = {"0", "+90", "+/-180", "-90"};
// Each row belongs to one preset (row 0 to preset 1) and its values index POLTXT. Row 0, {1, 0, 3,
// 2}, puts "+90" at the right, "0" at the top, "-90" at the left and "+/-180" at the bottom, which
// reads clockwise from the top.
constexpr int POLLAB[4][4] = {{1, 0, 3, 2}, {3, 0, 1, 2}, {0, 1, 2, 3}, {0, 3, 2, 1}};

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2; nint below rounds halves away from zero, so
// 2.5 gives 3.
int trunc_int(double v) { return static_cast<int>(v); }
int nint(double v) { return static_cast<int>(std::lround(v)); }

// Keeps the bin count in 1..MAXSEC, so that divisions by it are defined and bin numbers 1..nb stay
// inside SectorCounts. POLCNT and PLTPAX must both use it, or the bars would not match the counted
// bins.
int bins_of(int NBINSH) { return std::clamp(NBINSH, 1, MAXSEC); }


std::string real_text(float v, int dec) {
  std::string t;
  int len = 0;
  REATXT(v, t, len, dec);
  return t.substr(0, static_cast<std::size_t>(len));
}

// The third value, the hit id, is 0 here and in circle and label: the graticule is no data object,
// unlike the bars and points, which carry 1.
void line(Panel& pic, int group, int colour, int x1, int y1, int x2, int y2, int lw, int dash) {
  append_row(pic, {PRM_LINE, 0, 0, group, 0, colour, x1, y1, x2, y2, lw, dash, 0});
}

void circle(Panel& pic, int group, int colour, int cx, int cy, int r, int lw, int dash) {
  append_row(pic, {PRM_CIRCLE, 0, 0, group, 0, colour, cx, cy, r, 0, lw, dash, 0});
}

void label(Panel& pic, int x, int y, int hcode, int vcode, int size, std::string_view text) {
  append_text(pic, {PRM_TEXT, 0, 0, GRP_NUMBERS, 0, 1, x, y, hcode, vcode, size, 0, 0}, text);
}

}  // namespace

// POLZER values other than 3 count as zero at the top, and POLDIR values other than -1 as the plus
// direction. The result therefore stays in 1..4 and polar_label can index POLLAB with it
// unchecked.
int polar_preset(int POLZER, int POLDIR) {
  const bool top = POLZER != 3;
  const bool plus = POLDIR != -1;
  return top ? (plus ? 1 : 2) : (plus ? 3 : 4);
}

// For A = 30 the four presets give 60, 120, 30 and -30 degrees, returned in radians. The result is
// not wrapped into one turn, which the sines and cosines taken of it do not mind.
float polar_angle(float A, int POLZER, int POLDIR) {
  switch (polar_preset(POLZER, POLDIR)) {
    case 1: return DEGRAD(90.0f) - DEGRAD(A);
    case 2: return DEGRAD(90.0f) + DEGRAD(A);
    case 3: return DEGRAD(A);
    default: return -DEGRAD(A);
  }
}

// k must be 1..4; it is not checked.
std::string_view polar_label(int POLZER, int POLDIR, int k) {
  return POLTXT[static_cast<std::size_t>(POLLAB[polar_preset(POLZER, POLDIR) - 1][k - 1])];
}

// A row is tested against the limits with its raw angle and only then wrapped and binned. With
// limits -180..180 and 36 bins, an angle of -25 passes, becomes 335 and falls in bin 34, which
// spans 330 to 340.
void POLCNT(const PlotData& PLTDAT, int ICOLX, int NROWS, const RowFlags& SUPENT,
            SectorCounts& COUNTS, int& M, float XMIN, float XMAX, int NBINSH) {
  const int nb = bins_of(NBINSH);
  COUNTS.fill(0.0f);
  M = 0;
  // The counts and M are already cleared here, so a column outside 1..2 gives an empty result and
  // not an old one.
  if (ICOLX < 1 || ICOLX > 2) return;
  const double width = bin_width(0.0f, 360.0f, nb);
  for (int r = 1; r <= NROWS; ++r) {
    if (SUPENT[static_cast<std::size_t>(r)] != 0) continue;
    float a = PLTDAT(r, ICOLX);
    // Written as a negated range test so that an angle that is not a number is dropped too.
    if (!(a >= XMIN && a <= XMAX)) continue;
    ANG360(a);
    const int k = BINIDX(a, 0.0f, width, nb);
    COUNTS[static_cast<std::size_t>(k)] += 1.0f;
  }
  for (int k = 1; k <= nb; ++k) M = std::max(M, nint(COUNTS[static_cast<std::size_t>(k)]));
}

// The order matters: the limits come first because POLCNT selects rows by them, and the counts
// come before PLTPAX, which scales the sectors by them. The points go in last, over the graticule.
int PLTPOL(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
           PlotStyle& PLTSTY, int POLZER, int POLDIR, int PLTMOD, const RowFlags& ROWSYM) {
  PlotOptions& o = PLTOPT;
  // Starts the picture afresh with its first two rows taken, so that drawing begins at row 3.
  o.NOBJ = 2;
  o.NTEXT = 0;
  const bool points = PLTMOD == PM_POLARSCAT && o.POLSCT != 0;
  if (o.AUTOLM != 0) {
    int flag = 0;
    COLMNX(PLTDAT, o.ICOLX, NROWS, SUPENT, o.XMIN, o.XMAX, flag);
    if (points) {
      COLMNX(PLTDAT, o.ICOLY, NROWS, SUPENT, o.YMIN, o.YMAX, flag);
      AXINCR(o.YMIN, o.YMAX, o.KINDY, o.YINC, o.YDEC, 5);
    }
  }
  SectorCounts counts{};
  int mtop = 0;
  if (o.POLHIS != 0) {
    int M = 0;
    POLCNT(PLTDAT, o.ICOLX, NROWS, SUPENT, counts, M, o.XMIN, o.XMAX, o.NBINSH);
    float low = 0.0f, high = static_cast<float>(M);
    AXINCR(low, high, 1, o.XINCH, o.XDEC, 5);
    // The top of the count scale is read from high after AXINCR has worked on the 0..M range,
    // while PDVAL below keeps the largest count M itself.
    mtop = trunc_int(high);
    const float width = 360.0f / static_cast<float>(bins_of(o.NBINSH));
    if (PLTMOD == PM_POLARHIST) {
      // PLTSUM prints the Histogram block of a polar histogram from PDVAL[12] on; its sixth and
      // seventh labels, bin width and largest bin, are therefore 17 and 18.
      o.PDVAL[17] = width;
      o.PDVAL[18] = static_cast<float>(M);
    } else if (PLTMOD == PM_POLARSCAT) {
      // In a polar scattergram the Y-axis block occupies PDVAL[12..18], so the Histogram block
      // starts at 19 and the same two values move to 24 and 25.
      o.PDVAL[24] = width;
      o.PDVAL[25] = static_cast<float>(M);
    }
  }
  PLTDEC(PIC, PLTSTY, PLTMOD);
  PLTPAX(PIC, PLTSTY, counts, mtop, POLZER, POLDIR, PLTMOD);
  if (points)
    POLPTS(PIC, NROWS, SUPENT, PLTDAT, PLTSTY, o.XMIN, o.XMAX, o.YMIN, o.YMAX, POLZER, POLDIR,
           ROWSYM);
  return 0;
}

void PLTPAX(Panel& PIC, const PlotStyle& PLTSTY, const SectorCounts& COUNTS, int MTOP,
            int POLZER, int POLDIR, int PLTMOD) {
  const PlotOptions& o = PLTOPT;
  const int cx = PLTSTY[BOXX0], cy = PLTSTY[BOXY0], R = PLTSTY[BOXWID];
  // With the sectors on, the disc is shared: the points use the inner half of the radius and the
  // bars stand on the inner circle and grow outwards. R = 1000 gives rin = 500.
  const int rin = o.POLHIS != 0 ? R / 2 : R;
  const int lw = PLTSTY[LINWID], size = PLTSTY[TXTSIZ];
  const int w0 = TXTWID("0", 1, size);

  // Spokes every 30 degrees; the two axes are solid and longer, the others
  // dashed grid lines. The pattern does not turn with the preset.
  for (int deg = 30; deg <= 180; deg += 30) {
    // Each pass draws a full diameter through the centre, so six passes give twelve spokes. The 90
    // degree line is the vertical axis and the 180 degree line the horizontal one.
    const bool axis = deg == 90 || deg == 180;
    if (axis ? o.SHAXES == 0 : o.SHGRID == 0) continue;
    const float L = static_cast<float>(axis ? R + w0 : R);
    const float c = std::cos(DEGRAD(static_cast<float>(deg)));
    const float s = std::sin(DEGRAD(static_cast<float>(deg)));
    line(PIC, axis ? GRP_AXES : GRP_GRID, axis ? 1 : 15, trunc_int(cx + L * c),
         trunc_int(cy + L * s), trunc_int(cx - L * c), trunc_int(cy - L * s), lw, axis ? 0 : 1);
  }
  if (o.SHAXES != 0) circle(PIC, GRP_AXES, 1, cx, cy, rin, lw, 0);
  if (o.SHNUMB != 0) {
    label(PIC, cx + R + 40, cy, 1, 3, size, polar_label(POLZER, POLDIR, 1));
    label(PIC, cx, cy + R + 40, 3, 0, size, polar_label(POLZER, POLDIR, 2));
    label(PIC, cx - R - 40, cy, 2, 3, size, polar_label(POLZER, POLDIR, 3));
    label(PIC, cx, cy - R - 40, 3, 1, size, polar_label(POLZER, POLDIR, 4));
  }

  // Radial scale of the points, right of the circle.
  if (PLTMOD == PM_POLARSCAT && o.POLSCT != 0) {
    // Number of intervals on the Y scale: limits 0..100 with an increment of 20 give 5. An
    // increment of 0 gives one interval and avoids the division.
    const int ny = o.YINC > 0.0f ? std::max(1, nint((o.YMAX - o.YMIN) / o.YINC)) : 1;
    const float dy = static_cast<float>(rin) / static_cast<float>(ny);
    const int xs = cx + R + 190;
    // Numbers stacked up the scale stay apart: on every tick, or on every
    // second, fifth ... one.
    const int step = label_step(dy, text_height(size) + number_room_up(size));
    if (o.SHAXES != 0) line(PIC, GRP_AXES, 1, xs, cy + rin, xs, cy, lw, 0);
    for (int i = 0; i <= ny; ++i) {
      // Computed from i each time, not by adding up truncated steps, so rounding does not build up
      // along the scale.
      const int yi = trunc_int(static_cast<float>(cy) + static_cast<float>(i) * dy);
      if (o.SHTICK != 0) line(PIC, GRP_AXES, 1, xs, yi, xs + 30, yi, lw, 0);
      if (o.SHNUMB != 0 && i % step == 0) {
        const float v = o.YMIN + static_cast<float>(i) * o.YINC;
        label(PIC, cx + R + 220, yi, 1, 3, size,
              o.KINDY == 2 ? real_text(v, o.YDEC) : int_string(trunc_int(v)));
      }
      if (o.SHGRID != 0) {
        // Multiplies before dividing to keep the circles in step with the ticks: for rin = 500, ny
        // = 3 and i = 2 the radius is 333. The centre and the rim get no circle here.
        if (i > 0 && i < ny) circle(PIC, GRP_GRID, 15, cx, cy, (i * rin) / ny, lw, 1);
        if (i > 0) line(PIC, GRP_GRID, 15, xs, yi, cx, yi, lw, 2);
      }
    }
  }

  // Besides skipping an empty histogram, this keeps the division by MTOP in the sector loop
  // defined.
  if (o.POLHIS == 0 || MTOP < 1) return;
  // Radial count scale of the sectors, left of the circle.
  const int nh = o.XINCH > 0.0f ? std::max(1, nint(static_cast<float>(MTOP) / o.XINCH)) : 1;
  const float db = static_cast<float>(R - R / 2) / static_cast<float>(nh);
  const int xh = cx - R - 190;
  const int count_step = label_step(db, text_height(size) + number_room_up(size));
  // The count scale covers only the outer half: count 0 lies level with the top of the inner
  // circle and MTOP level with the top of the outer one.
  if (o.SHAXES != 0) line(PIC, GRP_AXES, 1, xh, cy + R, xh, cy + rin, lw, 0);
  for (int i = 0; i <= nh; ++i) {
    const int yi = trunc_int(static_cast<float>(cy + rin) + static_cast<float>(i) * db);
    if (o.SHTICK != 0) line(PIC, GRP_AXES, 1, xh, yi, xh - 30, yi, lw, 0);
    if (o.SHNUMB != 0 && i % count_step == 0)
      label(PIC, cx - R - 220, yi, 2, 3, size,
            int_string(trunc_int(static_cast<float>(i) * o.XINCH)));
    if (o.SHGRID != 0 && i > 0) {
      circle(PIC, GRP_GRID, i == nh ? 1 : 15, cx, cy, rin + (i * rin) / nh, lw, 1);
      line(PIC, GRP_GRID, 15, xh, yi, cx, yi, lw, 2);
    }
  }

  // Sectors: every filled bar first, then every outline over them.
  const int nb = bins_of(o.NBINSH);
  // The inner circumference shared out among the bins, so neighbouring bars meet at their base:
  // rin = 500 with 36 bins gives 3140 / 36 = 87. The width is constant along a bar, so gaps open
  // outwards.
  const int width = trunc_int(static_cast<float>(rin) * 6.28f) / nb;
  for (int pass = 1; pass <= 2; ++pass)
    for (int i = 1; i <= nb; ++i) {
      const float count = COUNTS[static_cast<std::size_t>(i)];
      if (count < 1.0f) continue;
      // The middle of bin i in data degrees: with 36 bins, bin 1 is at 5 and bin 10 at 95.
      const float a = static_cast<float>(i - 1) * 360.0f / static_cast<float>(nb) +
                      180.0f / static_cast<float>(nb);
      const float th = polar_angle(a, POLZER, POLDIR);
      const int bx = trunc_int(static_cast<float>(cx) + static_cast<float>(rin) * std::cos(th));
      const int by = trunc_int(static_cast<float>(cy) + static_cast<float>(rin) * std::sin(th));
      // The bar's rotation is counted from upright, hence the 90 taken off: a bar pointing
      // straight up has rotation 0.
      const int ang = trunc_int(RADDEG(th) - 90.0f);
      int len = trunc_int(static_cast<float>(rin) * count / static_cast<float>(MTOP));
      int outline = 5;
      // Easy pick: short bars get a length that can be hit.
      if (o.EASYPK != 0 && count < static_cast<float>(MTOP / 20)) {
        // MTOP / 20 is a whole-number division, so with MTOP = 50 the limit is 2 and only bars of
        // count 1 are lengthened; below MTOP = 40 no bar is. With rin = 500 such a bar gets 25
        // instead of 10, and outline colour 7 tells that its length is not to scale.
        len = rin / 20;
        outline = 7;
      }
      if (pass == 1)
        append_row(PIC, {PRM_ROTBAR, 0, 1, GRP_BARS, 0, 14, bx, by, ang, len, width, 0, 1});
      else
        append_row(PIC, {PRM_ROTBAR, 0, 0, GRP_OUTLINES, 0, outline, bx, by, ang, len, width, 0, 0});
    }
}

void POLPTS(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, float XMIN, float XMAX, float YMIN, float YMAX, int POLZER,
            int POLDIR, const RowFlags& ROWSYM) {
  const PlotOptions& o = PLTOPT;
  // The Y span must be positive because the radius factor divides by it.
  if (o.ICOLX < 1 || o.ICOLX > 2 || o.ICOLY < 1 || o.ICOLY > 2 || !(YMAX > YMIN)) return;
  const int cx = PLTSTY[BOXX0], cy = PLTSTY[BOXY0];
  float f = static_cast<float>(PLTSTY[BOXWID]) / (YMAX - YMIN);
  // Matches rin in PLTPAX, so the points agree with the Y scale drawn there. A radius of 1000 over
  // Y 0..100 gives 10 units per Y unit, or 5 with the sectors on, which puts Y = 40 at radius 200.
  if (o.POLHIS != 0) f *= 0.5f;
  const int S = PLTSTY[SYMSIZ];
  for (int r = 1; r <= NROWS; ++r) {
    if (SUPENT[static_cast<std::size_t>(r)] != 0) continue;
    float x = PLTDAT(r, o.ICOLX);
    const float y = PLTDAT(r, o.ICOLY);
    if (!(x >= XMIN && x <= XMAX && y >= YMIN && y <= YMAX)) continue;
    // The last two rows of the picture stay free.
    if (PLTOPT.NOBJ >= PIC.rows() - 2) {
      // The flag makes the message appear once, not again for a picture already marked full.
      if (!picture.full) set_msglin(2, PICFULL_MSG);
      picture.full = true;
      return;
    }
    ANG360(x);
    const float th = polar_angle(x, POLZER, POLDIR);
    const float rad = (y - YMIN) * f;
    // x1, y1 is the top-left corner of the symbol box, half a symbol left of and above the point;
    // the row below adds the opposite corner.
    const int x1 = cx - S / 2 + trunc_int(rad * std::cos(th));
    const int y1 = cy + S / 2 + trunc_int(rad * std::sin(th));
    const int code = ROWSYM[static_cast<std::size_t>(r)];
    append_row(PIC, {PRM_SYMBOL, 0, 1, GRP_POINTS + code, 0, 1, x1, y1, x1 + S, y1 - S,
                     PLTSTY[LINWID], code, 0});
  }
}

}  // namespace dorva
