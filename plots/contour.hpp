// Contour lines of a grid of counts: every line of one level, traced cell
// by cell. Cells are numbered (i, j) from 1, i across and fastest in the
// grid array: cell (i, j) is grid[(i - 1) + NX * (j - 1)]. A cell is inside
// a level L when its value is at least L.
//
// Points are in grid units: the grid's lower-left corner is (0, 0) and cell
// (i, j) spans [i - 1, i] x [j - 1, j]. Each crossing point lies between the
// centres of an inside cell and an outside neighbour.
//
// Edge and direction codes: 1 the left neighbour (i - 1, j), 2 the one above
// (i, j + 1), 3 the right one (i + 1, j), 4 the one below (i, j - 1).
#pragma once

#include <array>
#include <span>

namespace dorva {

// Points one level's point list holds.
constexpr int MAXPNT = 10000;

// The point list of one level: X, Y and the pen flag of each point (0 the
// first point of a polyline, 1 a continuation). `full` is set when a point
// did not fit; the level's tracing then stops.
struct ContourPoints {
  int n = 0;
  bool full = false;
  std::array<float, MAXPNT> x{};
  std::array<float, MAXPNT> y{};
  std::array<int, MAXPNT> pen{};
};

// Bit k (1-based) of w, as 1 or 0.
int CNTBIT(int k, int w);

// Every contour line of level L over the NX by NY grid into `pts` (cleared
// first). `visited` holds one word of edge bits per cell (NX * NY words) and
// is cleared first. Cells on the outer ring start open lines, which run
// from one border crossing to another; all others start closed loops.
void CNTLEV(std::span<const float> grid, int NX, int NY, float L, std::span<int> visited,
            ContourPoints& pts);

// One line from inside cell (i, j) across its edge e to a neighbour of value
// b, appended to `pts`. Open: it stops where it leaves the grid; closed: it
// stops on coming back to its first crossing.
void CNTTRC(std::span<const float> grid, int NX, int NY, float L, std::span<int> visited, int i,
            int j, int e, bool open, float b, ContourPoints& pts);

}  // namespace dorva
