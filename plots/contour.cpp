// The contour tracer: a spiral scan of the grid from its outer ring inward
// finds each line's first crossing; the line is then followed cell by cell
// with the inside on its left, and every crossing it passes is marked so
// the scan does not start it again.
#include "plots/contour.hpp"

#include <limits>

#include "frame/format.hpp"

namespace dorva {

namespace {

constexpr int DI[5] = {0, -1, 0, 1, 0};  // column step of direction 1..4
constexpr int DJ[5] = {0, 0, 1, 0, -1};  // row step of direction 1..4

// The first direction examined after a crossing on edge e, and the one
// examined after stepping into a neighbour in direction d.
constexpr int AFTER_EDGE[5] = {0, 4, 1, 2, 3};
constexpr int AFTER_STEP[5] = {0, 2, 3, 4, 1};

struct Grid {
  std::span<const float> v;
  int nx, ny;
  float at(int i, int j) const {
    // The scan order keeps every line off the outside of the grid; a cell
    // beyond it would count as outside.
    if (i < 1 || i > nx || j < 1 || j > ny) return -std::numeric_limits<float>::infinity();
    return v[static_cast<std::size_t>((i - 1) + nx * (j - 1))];
  }
  int index(int i, int j) const { return (i - 1) + nx * (j - 1); }
};

bool add_point(ContourPoints& pts, float x, float y, int pen) {
  if (pts.n >= MAXPNT) {
    if (!pts.full)
      list_write_unit(6, {std::string_view("Contour Overflow: No. points ="), MAXPNT});
    pts.full = true;
    return false;
  }
  pts.x[static_cast<std::size_t>(pts.n)] = x;
  pts.y[static_cast<std::size_t>(pts.n)] = y;
  pts.pen[static_cast<std::size_t>(pts.n)] = pen;
  ++pts.n;
  return true;
}

// The places where an open line leaves the grid.
bool leaves_grid(const Grid& g, int i, int j, int e) {
  return (j == g.ny && e == 3) || (j == 1 && e == 1) || (i == g.nx && e == 4) ||
         (i == 1 && e == 2);
}

}  // namespace

int CNTBIT(int k, int w) { return (w >> (k - 1)) & 1; }

void CNTTRC(std::span<const float> grid, int NX, int NY, float L, std::span<int> visited, int i,
            int j, int e, bool open, float b, ContourPoints& pts) {
  const Grid g{grid, NX, NY};
  const int i0 = i, j0 = j, e0 = e;
  bool first = true;
  for (;;) {
    const float v = g.at(i, j);
    const float t = (v - L) / (v - b);
    float x = static_cast<float>(i) - 0.5f;
    float y = static_cast<float>(j) - 0.5f;
    switch (e) {
      case 1: x -= t; break;
      case 2: y += t; break;
      case 3: x += t; break;
      default: y -= t; break;
    }
    if (!add_point(pts, x, y, first ? 0 : 1)) return;
    if (!first) visited[static_cast<std::size_t>(g.index(i, j))] |= 1 << (e - 1);
    if (open) {
      if (leaves_grid(g, i, j, e)) return;
    } else if (!first && i == i0 && j == j0 && e == e0) {
      return;
    }
    first = false;
    // Next crossing: turn from the edge just crossed, stepping into inside
    // neighbours until an outside one is met.
    int d = AFTER_EDGE[e];
    for (;;) {
      const float nv = g.at(i + DI[d], j + DJ[d]);
      if (nv < L) {
        e = d;
        b = nv;
        break;
      }
      i += DI[d];
      j += DJ[d];
      d = AFTER_STEP[d];
    }
  }
}

void CNTLEV(std::span<const float> grid, int NX, int NY, float L, std::span<int> visited,
            ContourPoints& pts) {
  const Grid g{grid, NX, NY};
  pts.n = 0;
  pts.full = false;
  for (int k = 0; k < NX * NY; ++k) visited[static_cast<std::size_t>(k)] = 0;
  if (NX < 1 || NY < 1) return;

  // The top-left corner cell has no previous cell on the spiral: it starts
  // a line when the cell below it is outside.
  if (NY > 1 && g.at(1, NY) >= L && g.at(1, NY - 1) < L)
    CNTTRC(grid, NX, NY, L, visited, 1, NY, 4, true, g.at(1, NY - 1), pts);

  // One step of the spiral into cell (i, j), coming from direction `code`.
  int pi = 1, pj = NY;
  int ring = 0;
  auto step = [&](int i, int j, int code) {
    const float prev = g.at(pi, pj);
    pi = i;
    pj = j;
    if (pts.full) return;
    const float v = g.at(i, j);
    if (prev < L && v >= L && CNTBIT(code, visited[static_cast<std::size_t>(g.index(i, j))]) == 0)
      CNTTRC(grid, NX, NY, L, visited, i, j, code, ring == 0, prev, pts);
  };

  // Clockwise spiral: right along the top row, down the right column, left
  // along the bottom row, up the left column, then the next ring inside.
  int top = NY, bottom = 1, left = 1, right = NX;
  int seen = 1;
  int start = 2;  // the top row of the outer ring begins after the corner
  const int total = NX * NY;
  while (seen < total && left <= right && bottom <= top) {
    for (int i = start; i <= right && top >= bottom; ++i, ++seen) step(i, top, 1);
    --top;
    for (int j = top; j >= bottom && left <= right; --j, ++seen) step(right, j, 2);
    --right;
    for (int i = right; i >= left && top >= bottom; --i, ++seen) step(i, bottom, 3);
    ++bottom;
    for (int j = bottom; j <= top && left <= right; ++j, ++seen) step(left, j, 4);
    ++left;
    start = left;
    ring = 1;
    if (pts.full) return;
  }

  // The scan finds a hole when it steps out of it into the cells round it.
  // The last cell of the spiral is left by no step, so a hole holding it is
  // traced here, from the inside cells next to it.
  if (pi < 1 || pj < 1 || g.at(pi, pj) >= L) return;
  constexpr int OPPOSITE[5] = {0, 3, 4, 1, 2};
  for (int d = 1; d <= 4 && !pts.full; ++d) {
    const int ni = pi + DI[d], nj = pj + DJ[d];
    if (g.at(ni, nj) < L) continue;
    const int e = OPPOSITE[d];
    if (CNTBIT(e, visited[static_cast<std::size_t>(g.index(ni, nj))]) == 0)
      CNTTRC(grid, NX, NY, L, visited, ni, nj, e, ring == 0, g.at(pi, pj), pts);
  }
}

}  // namespace dorva
