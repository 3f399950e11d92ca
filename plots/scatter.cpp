// Scattergram builders: frame and axes, then symbols, count characters,
// colour cells or contour lines, and the colour key.
#include "plots/scatter.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "frame/text.hpp"
#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "panels/dialogs.hpp"
#include "panels/panels.hpp"
#include "plots/contour.hpp"
#include "plots/contour_pieces.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_numeric.hpp"

namespace dorva {

namespace {

int trunc_int(double v) { return static_cast<int>(v); }
int nint(double v) { return static_cast<int>(std::lround(v)); }

// The rows counted in every mode: not suppressed, both values inside the
// closed limits.
bool counted(int row, const RowFlags& SUPENT, const PlotData& D, const ScatterFrame& F, float& x,
             float& y) {
  // x and y are meant for use only when the result is true. A value that is not a number fails the
  // comparisons and is not counted.
  if (SUPENT[static_cast<std::size_t>(row)] != 0) return false;
  if (PLTOPT.ICOLX < 1 || PLTOPT.ICOLX > 2 || PLTOPT.ICOLY < 1 || PLTOPT.ICOLY > 2) return false;
  x = D(row, PLTOPT.ICOLX);
  y = D(row, PLTOPT.ICOLY);
  return x >= F.XMIN && x <= F.XMAX && y >= F.YMIN && y <= F.YMAX;
}

// Data objects stop short of the end of the picture, so that the
// regression line and the end row still fit. A picture that ran out says
// so as the append helper does.
bool room_for(const Panel& pic, int rows) {
  // Callers pass the rows of everything that must go in together, including a colour key still to
  // come, so a request either fits completely or is refused before anything is appended.
  if (PLTOPT.NOBJ + rows <= pic.rows() - PICSPARE) return true;
  if (!picture.full) set_msglin(2, PICFULL_MSG);
  picture.full = true;
  return false;
}


// i and j count from 1 and i runs fastest. The stride is MAXGRD whatever the number of bins in
// use, so cell (3, 2) is at index 2 + MAXGRD.
float cell(const CountGrid& g, int i, int j) {
  return g[static_cast<std::size_t>((i - 1) + MAXGRD * (j - 1))];
}

}  // namespace

// Both divisions round up. Up to MAXLEV, each count has a level of its own (w = 1, M levels); M =
// MAXLEV + 1 gives w = 2 and about half as many levels.
ColourLevels colour_levels(int M) {
  if (M < 1) M = 1;
  const int w = (M + MAXLEV - 1) / MAXLEV;
  return {w, std::min((M + w - 1) / w, MAXLEV)};
}

// C * N / M rounded up: with N = 9 and M = 25, a count of 1 gives level 1, 3 gives 2 and 25 gives
// 9. The product is formed in 64 bits so that it cannot overflow, and the clamp keeps the level a
// valid LEVCOL index.
int colour_level(int C, int N, int M) {
  if (M < 1) M = 1;
  const int h = static_cast<int>((static_cast<long long>(C) * N + M - 1) / M);
  return std::clamp(h, 1, MAXLEV);
}

// Returns the largest cell count, 0 when no row is counted; SCTCOL and SCTCON raise that to 1
// before they divide by it.
int fill_count_grid(CountGrid& GRID, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
                    const ScatterFrame& F) {
  // The whole MAXGRD square has to start at zero, not just the nx by ny cells in use, since SCTCON
  // hands all of it to CNTLEV.
  ZERRAR(GRID.data(), MAXGRD, MAXGRD);
  const int nx = std::clamp(PLTOPT.NBINSX, 1, MAXGRD);
  const int ny = std::clamp(PLTOPT.NBINSY, 1, MAXGRD);
  float M = 0.0f;
  const double wx = bin_width(F.XMIN, F.XMAX, nx), wy = bin_width(F.YMIN, F.YMAX, ny);
  for (int r = 1; r <= NROWS; ++r) {
    float x = 0, y = 0;
    if (!counted(r, SUPENT, PLTDAT, F, x, y)) continue;
    const int i = BINIDX(x, F.XMIN, wx, nx);
    const int j = BINIDX(y, F.YMIN, wy, ny);
    float& c = GRID[static_cast<std::size_t>((i - 1) + MAXGRD * (j - 1))];
    c += 1.0f;
    M = std::max(M, c);
  }
  return static_cast<int>(M);
}

// The limits must be final before the scales, bin widths and tick counts are worked out from them,
// and the builders read those from PLTOPT and the ScatterFrame. The frame, axes and captions are
// appended ahead of the data, so room_for sees what they have used.
int PLTSCT(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
           PlotStyle& PLTSTY, const RowFlags& ROWSYM) {
  PlotOptions& o = PLTOPT;
  o.NOBJ = 2;
  o.NTEXT = 0;
  if (o.AUTOLM != 0) {
    int flag = 0;
    COLMNX(PLTDAT, o.ICOLX, NROWS, SUPENT, o.XMIN, o.XMAX, flag);
    COLMNX(PLTDAT, o.ICOLY, NROWS, SUPENT, o.YMIN, o.YMAX, flag);
    AXINCR(o.XMIN, o.XMAX, o.KINDX, o.XINCS, o.XDEC, 10);
    AXINCR(o.YMIN, o.YMAX, o.KINDY, o.YINC, o.YDEC, 10);
  }
  const int nx = std::clamp(o.NBINSX, 1, MAXGRD);
  const int ny = std::clamp(o.NBINSY, 1, MAXGRD);
  // Device units per data unit. With XBINW below it gives a cell's device width again as XBINW *
  // XSCALE, which SCTNUM and SCTCOL use to place cells.
  o.XSCALE = static_cast<float>(PLTSTY[BOXWID]) / (o.XMAX - o.XMIN);
  o.YSCALE = static_cast<float>(PLTSTY[BOXHGT]) / (o.YMAX - o.YMIN);
  o.XBINW = (o.XMAX - o.XMIN) / static_cast<float>(nx);
  o.YBINW = (o.YMAX - o.YMIN) / static_cast<float>(ny);
  ScatterFrame f{o.XMIN, o.XMAX, o.YMIN, o.YMAX,
                 static_cast<float>(PLTSTY[BOXWID]) / static_cast<float>(nx),
                 static_cast<float>(PLTSTY[BOXHGT]) / static_cast<float>(ny)};
  // An increment of 0 (limits kept by hand over an empty range) numbers
  // the axis once.
  const int xticks = o.XINCS > 0.0f ? std::max(1, nint((o.XMAX - o.XMIN) / o.XINCS)) : 1;
  const int yticks = o.YINC > 0.0f ? std::max(1, nint((o.YMAX - o.YMIN) / o.YINC)) : 1;

  PLTDEC(PIC, PLTSTY, PM_SCATTER);
  PLTAXS(PIC, PLTSTY, xticks, yticks);
  PLTCAP(PIC, PLTSTY);

  // Allocated on the heap because it holds a value for each of the MAXGRD by MAXGRD cells; the
  // symbol mode leaves it unused.
  auto grid = std::make_unique<CountGrid>();
  switch (o.SCMODE) {
    case SC_NUMERICAL: SCTNUM(PIC, NROWS, SUPENT, PLTDAT, PLTSTY, f, *grid); break;
    case SC_COLOUR: SCTCOL(PIC, NROWS, SUPENT, PLTDAT, PLTSTY, f, *grid); break;
    case SC_SCATTER: SCTPTS(PIC, NROWS, SUPENT, PLTDAT, PLTSTY, f, ROWSYM); break;
    case SC_CONTOUR: SCTCON(PIC, NROWS, SUPENT, PLTDAT, PLTSTY, f, *grid); break;
    default: break;  // frame and axes only
  }
  return 0;
}

void SCTPTS(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, const ScatterFrame& F, const RowFlags& ROWSYM) {
  const int S = PLTSTY[SYMSIZ];
  const float x0 = static_cast<float>(PLTSTY[BOXX0]), y0 = static_cast<float>(PLTSTY[BOXY0]);
  for (int r = 1; r <= NROWS; ++r) {
    float x = 0, y = 0;
    if (!counted(r, SUPENT, PLTDAT, F, x, y)) continue;
    // Ends the whole plot, not just this symbol, so a full picture shows the earlier rows of the
    // table.
    if (!room_for(PIC, 1)) return;
    // The symbol box centred on the point, as PLTMAP places it.
    const int x1 = trunc_int(x0 - static_cast<float>(S / 2) + (x - F.XMIN) * PLTOPT.XSCALE);
    // The top edge, half a symbol above the point: for S = 20 the box runs from 10 above to 10
    // below.
    const int y1 = trunc_int(static_cast<float>(S / 2) + y0 + (y - F.YMIN) * PLTOPT.YSCALE);
    const int code = ROWSYM[static_cast<std::size_t>(r)];
    append_row(PIC, {PRM_SYMBOL, 0, 1, GRP_POINTS + code, 0, 1, x1, y1, x1 + S, y1 - S,
                     PLTSTY[LINWID], code, 0});
  }
}

void SCTNUM(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, const ScatterFrame& F, CountGrid& GRID) {
  fill_count_grid(GRID, NROWS, SUPENT, PLTDAT, F);
  const int nx = std::clamp(PLTOPT.NBINSX, 1, MAXGRD);
  const int ny = std::clamp(PLTOPT.NBINSY, 1, MAXGRD);
  const float cwx = PLTOPT.XBINW * PLTOPT.XSCALE, chy = PLTOPT.YBINW * PLTOPT.YSCALE;
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      const int c = static_cast<int>(cell(GRID, i, j));
      if (c <= 0) continue;
      if (!room_for(PIC, 1)) return;
      // The cell's lower-left corner, as PLTMAP places it in this mode.
      const int x1 = trunc_int(static_cast<float>(PLTSTY[BOXX0]) + static_cast<float>(i - 1) * cwx);
      const int y1 = trunc_int(static_cast<float>(PLTSTY[BOXY0]) + static_cast<float>(j - 1) * chy);
      // The character code stops at 36, so all larger counts look the same. The character's width
      // is that of the cell, cut to a whole unit.
      append_row(PIC, {PRM_NUMCHAR, 0, 1, GRP_SYMBOLS, 0, 1, x1, y1, 1, 0, trunc_int(F.cw),
                       std::min(c, 36), 0});
    }
}

void SCTCOL(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, const ScatterFrame& F, CountGrid& GRID) {
  // At least 1, as colour_level and COLKEY divide by it.
  const int M = std::max(1, fill_count_grid(GRID, NROWS, SUPENT, PLTDAT, F));
  const ColourLevels lv = colour_levels(M);
  const int nx = std::clamp(PLTOPT.NBINSX, 1, MAXGRD);
  const int ny = std::clamp(PLTOPT.NBINSY, 1, MAXGRD);
  const float cwx = PLTOPT.XBINW * PLTOPT.XSCALE, chy = PLTOPT.YBINW * PLTOPT.YSCALE;
  // The key's rows: one frame, N colour boxes and N + 1 numbers, 2N + 2 in all, or 12 for five
  // levels. This must follow any change in what COLKEY appends.
  const int key_rows = PLTOPT.SHCKEY != 0 && lv.count > 1 ? 2 * lv.count + 2 : 0;
  bool room = true;
  for (int j = 1; j <= ny && room; ++j)
    for (int i = 1; i <= nx; ++i) {
      const int c = static_cast<int>(cell(GRID, i, j));
      if (c <= 0) continue;
      // Each cell asks for its own row plus the whole key, so the cells cannot use up the rows the
      // key needs. The break leaves the inner loop only; room ends the outer one.
      if (!(room = room_for(PIC, 1 + key_rows))) break;
      const int h = colour_level(c, lv.count, M);
      // The cell from its top-left corner, as PLTMAP places it in this mode.
      const int x1 = trunc_int(static_cast<float>(PLTSTY[BOXX0]) + static_cast<float>(i - 1) * cwx);
      const int y1 = trunc_int(static_cast<float>(PLTSTY[BOXY0]) + static_cast<float>(j) * chy);
      const int x2 = trunc_int(static_cast<float>(x1) + cwx);
      const int y2 = trunc_int(static_cast<float>(y1) - chy);
      append_row(PIC, {PRM_FILLBOX, 0, 1, GRP_POINTS + h, 0, LEVCOL[static_cast<std::size_t>(h)],
                       x1, y1, x2, y2, 0, 0, 0});
    }
  if (PLTOPT.SHCKEY != 0) COLKEY(PIC, PLTSTY, lv.count, M, LEVCOL);
}

void COLKEY(Panel& PIC, const PlotStyle& PLTSTY, int N, int M,
            const std::array<int, MAXLEV + 1>& COLTAB) {
  // A single level distinguishes nothing, so it gets no key. The key_rows tests in SCTCOL and
  // SCTCON rely on the same rule.
  if (N <= 1) return;
  N = std::min(N, MAXLEV);
  const int size = PLTSTY[TXTSIZ];
  const int w0 = TXTWID("0", 1, size);
  const int ht = TXTHGT(size);
  const int xr = PLTSTY[BOXX0] + PLTSTY[BOXWID];
  const int y0 = PLTSTY[BOXY0];
  // The height is split into N + 1 slots, one for each number from 0 to M. The colour boxes sit on
  // the borders between slots, so colour i lies between the two counts it spans. With N = 4 and M
  // = 20 the numbers are 0, 5, 10, 15 and 20, and colour 2 stands between 5 and 10, as
  // colour_level gives 2 for counts 6 to 10.
  const int dy = PLTSTY[BOXHGT] / (N + 1);
  int maxw = 0;
  for (int i = 1; i <= N; ++i) {
    // The added "W" leaves a margin round the number, and the widest text sets the width of all
    // the boxes.
    const std::string t = int_string(i * M / N) + "W";
    maxw = std::max(maxw, TXTWID(t, static_cast<int>(t.size()), size));
  }
  append_row(PIC, {PRM_BOX, 0, 0, GRP_AXES, 0, 1, xr + w0, y0 + PLTSTY[BOXHGT],
                   xr + 3 * w0 + maxw, y0, PLTSTY[LINWID], 0, 0});
  for (int i = 0; i <= N; ++i) {
    if (i > 0) {
      const int top = y0 + i * dy + ht / 2;
      append_row(PIC, {PRM_FILLBOX, 0, 0, GRP_POINTS + i, 0, COLTAB[static_cast<std::size_t>(i)],
                       xr + 2 * w0, top, xr + 2 * w0 + maxw, top - ht, 0, 0, 0});
    }
    append_text(PIC, {PRM_TEXT, 0, 0, GRP_CAPTIONS, 0, 1, xr + 2 * w0 + maxw / 2,
                      y0 + i * dy + dy / 2, 3, 3, size, 0, 0},
                int_string(i * M / N));
  }
}

void SCTCON(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, const ScatterFrame& F, CountGrid& GRID) {
  const int M = std::max(1, fill_count_grid(GRID, NROWS, SUPENT, PLTDAT, F));
  const int n = std::min(M, MAXLEV);
  // Spacing of the contour levels. Up to MAXLEV it is 1 and the levels are the counts 1..M; above
  // that the levels spread out, starting at 1: a spacing of 2.5 gives 1, 3.5, 6 and so on.
  const float s = std::max(1.0f, static_cast<float>(M) / static_cast<float>(n));
  const int key_rows = PLTOPT.SHCKEY != 0 && n > 1 ? 2 * n + 2 : 0;
  const int solid = PLTOPT.SOLID != 0 ? 1 : 0;
  const int x0 = PLTSTY[BOXX0], y0 = PLTSTY[BOXY0];

  auto pts = std::make_unique<ContourPoints>();
  auto visited = std::make_unique<std::array<int, MAXGRD * MAXGRD>>();
  std::vector<int> dx, dy;
  dx.reserve(MAXPNT);
  dy.reserve(MAXPNT);
  bool room = true;
  for (int k = 1; k <= n && room; ++k) {
    const float level = static_cast<float>(k - 1) * s + 1.0f;
    CNTLEV(GRID, MAXGRD, MAXGRD, level, *visited, *pts);
    const int group = GRP_POINTS + k, colour = LEVCOL[static_cast<std::size_t>(k)];
    for (int a = 0; a < pts->n && room;) {
      // A pen of 0 starts a new polyline and any other value continues the current one, so a..b-1
      // is one polyline. The outer loop has no step of its own; a = b below moves it on, and must
      // come before the continue statements.
      int b = a + 1;
      while (b < pts->n && pts->pen[static_cast<std::size_t>(b)] != 0) ++b;
      const int np = b - a;
      dx.clear();
      dy.clear();
      for (int p = a; p < b; ++p) {
        // The contour points are in cell units; the cell size turns them into device units from
        // the corner of the box.
        dx.push_back(x0 + nint(pts->x[static_cast<std::size_t>(p)] * F.cw));
        dy.push_back(y0 + nint(pts->y[static_cast<std::size_t>(p)] * F.ch));
      }
      a = b;
      if (np == 1) continue;
      // Two points make a single edge, which goes in as a plain line because a polygon run needs
      // separate first and last edges.
      if (np == 2) {
        if (!(room = room_for(PIC, 1 + key_rows))) break;
        append_row(PIC, {PRM_LINE, 0, 1, group, 0, colour, dx[0], dy[0], dx[1], dy[1],
                         PLTSTY[LINWID], 0, 0});
        continue;
      }
      const bool closing = dx.back() != dx.front() && dy.back() != dy.front();
      // np points have np - 1 edges between them; when closing is set, one more leads from the
      // last point back to the first, which put_run reaches through its modulo.
      const int edges = np - 1 + (closing ? 1 : 0);
      // The edges of points P[0..n) from point `from` on, edge e joining
      // point e to the next (the last to the first), in one polygon run.
      auto put_run = [&](const std::vector<int>& px, const std::vector<int>& py, int from,
                         int count) {
        const int n = static_cast<int>(px.size());
        for (int e = from; e < from + count; ++e) {
          const int p = e % n, q = (e + 1) % n;
          // Marks the first edge of a run 1, the last 3 and those between 2. A run of one edge
          // would get 1 and never a 3, so callers must not ask for one.
          const int kind = e == from ? 1 : e == from + count - 1 ? 3 : 2;
          append_row(PIC, {PRM_POLYEDGE, 0, 1, group, 0, colour, px[static_cast<std::size_t>(p)],
                           py[static_cast<std::size_t>(p)], px[static_cast<std::size_t>(q)],
                           py[static_cast<std::size_t>(q)], PLTSTY[LINWID], kind, solid});
        }
      };
      if (edges <= MAXEDG) {
        // A polyline goes in whole or not at all: a polygon cut short would
        // leave its outline open.
        if (!(room = room_for(PIC, edges + key_rows))) break;
        put_run(dx, dy, 0, edges);
        continue;
      }
      if (solid != 0) {
        // A long filled contour: pieces of at most MAXEDG edges that fill
        // the same area, each a polygon of its own.
        Ring ring{dx, dy};
        // A ring closes itself, as put_run is asked for as many edges as there are points; a
        // repeated end point would add an edge of no length.
        if (ring.x.back() == ring.x.front() && ring.y.back() == ring.y.front()) {
          ring.x.pop_back();
          ring.y.pop_back();
        }
        const std::vector<Ring> pieces = split_ring(ring, MAXEDG);
        // The rows of all pieces are added up first, so a filled contour goes in with all its
        // pieces or not at all.
        int rows = 0;
        for (const Ring& r : pieces) rows += r.size();
        if (!(room = room_for(PIC, rows + key_rows))) break;
        for (const Ring& r : pieces) put_run(r.x, r.y, 0, r.size());
        continue;
      }
      // A long outline: runs of at most MAXEDG consecutive edges, each run
      // starting where the one before ended.
      if (!(room = room_for(PIC, edges + key_rows))) break;
      // With 2 * MAXEDG + 1 edges this makes two full runs and one edge left over, which the
      // branch below draws as a line.
      for (int from = 0; from < edges; from += MAXEDG) {
        const int count = std::min(MAXEDG, edges - from);
        if (count == 1) {
          // The modulo serves the closing edge, whose second point is point 0 again.
          const int p = from % np, q = (from + 1) % np;
          append_row(PIC, {PRM_LINE, 0, 1, group, 0, colour, dx[static_cast<std::size_t>(p)],
                           dy[static_cast<std::size_t>(p)], dx[static_cast<std::size_t>(q)],
                           dy[static_cast<std::size_t>(q)], PLTSTY[LINWID], 0, 0});
        } else {
          put_run(dx, dy, from, count);
        }
      }
    }
  }
  // Also reached after the picture ran out; the rows for the key were held back by the room_for
  // calls above.
  if (PLTOPT.SHCKEY != 0) COLKEY(PIC, PLTSTY, n, M, LEVCOL);
}

}  // namespace dorva
