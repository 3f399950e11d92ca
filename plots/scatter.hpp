// The scattergram of plot mode 2: limits, scales, frame and axes, then one
// of four pictures of the X and Y columns: a symbol per row (scatter), a
// count character per grid cell (numerical), filled cells in up to eight
// colour levels (colour), or contour lines of the cell counts (contour);
// the last two with a colour key of their levels.
#pragma once

#include <array>

#include "panels/panel.hpp"
#include "plots/plot_model.hpp"

namespace dorva {

// Scattergram modes (SCMODE).
constexpr int SC_NUMERICAL = 1;
constexpr int SC_COLOUR = 2;
constexpr int SC_SCATTER = 3;
constexpr int SC_CONTOUR = 5;

// Colour levels of the colour and contour modes.
constexpr int MAXLEV = 8;
// Colour of levels 1..8: blue, violet, azure, cyan, spring green,
// chartreuse, yellow, white. LEVCOL[0] is unused.
constexpr std::array<int, MAXLEV + 1> LEVCOL = {0, 4, 12, 11, 5, 10, 9, 7, 1};

// Edges of one contour polygon row run: longer contour lines are drawn in
// pieces of at most this many edges (the polygon drawer warns beyond 500).
constexpr int MAXEDG = 499;

// Rows kept free at the end of the picture while data objects are added:
// the regression line and the row of type 0 that ends the picture.
constexpr int PICSPARE = 2;

// The count grid: 100 x 100 cells, the X cell fastest: cell (i, j) is
// element (i - 1) + 100 * (j - 1).
using CountGrid = std::array<float, MAXGRD * MAXGRD>;

// Limits and cell size handed to the mode builders.
struct ScatterFrame {
  float XMIN, XMAX, YMIN, YMAX;
  float cw, ch;  // cell width and height in device units
};

using RowFlags = std::array<int, MAXFRG + 1>;

// Builds the whole scattergram into PIC; returns 0.
int PLTSCT(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
           PlotStyle& PLTSTY, const RowFlags& ROWSYM);

// The mode builders.
void SCTPTS(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, const ScatterFrame& F, const RowFlags& ROWSYM);
void SCTNUM(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, const ScatterFrame& F, CountGrid& GRID);
void SCTCOL(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, const ScatterFrame& F, CountGrid& GRID);
void SCTCON(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, const ScatterFrame& F, CountGrid& GRID);

// The colour key of N levels over counts 0..M, right of the plot box:
// labels i * M div N for i = 0..N and, between labels i - 1 and i, a box
// in the colour of level i. Nothing for a single level.
void COLKEY(Panel& PIC, const PlotStyle& PLTSTY, int N, int M,
            const std::array<int, MAXLEV + 1>& COLTAB);

// The colour levels for a largest count M >= 1: level width ceil(M / 8)
// and level count ceil(M / width), at most 8.
struct ColourLevels {
  int width;
  int count;
};
ColourLevels colour_levels(int M);
// Level 1..N of a cell count C > 0: ceil(C * N / M), so that level i holds
// the counts above (i - 1) * M / N up to i * M / N, as the key labels them.
int colour_level(int C, int N, int M);

// Counts the rows inside the limits into the first NBINSX x NBINSY cells
// of GRID (zeroed first); returns the largest count.
int fill_count_grid(CountGrid& GRID, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
                    const ScatterFrame& F);

}  // namespace dorva
