// Cutting long contour polygons by vertical lines into pieces that fill the
// same area.
#include "plots/contour_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace dorva {

namespace {

// Where an edge crosses the cutting line.
struct Crossing {
  int edge;       // the edge from point `edge` to the next
  int y;          // the crossing's height on the line (rounded)
  bool entering;  // the edge runs from outside the kept side into it
};

// Consecutive repeated points (and a last point equal to the first) left
// out; fewer than three points make no polygon.
bool tidy(Ring& r) {
  Ring out;
  for (int k = 0; k < r.size(); ++k) {
    const int x = r.x[std::size_t(k)], y = r.y[std::size_t(k)];
    if (out.size() > 0 && out.x.back() == x && out.y.back() == y) continue;
    out.x.push_back(x);
    out.y.push_back(y);
  }
  while (out.size() > 1 && out.x.back() == out.x.front() && out.y.back() == out.y.front()) {
    out.x.pop_back();
    out.y.pop_back();
  }
  r = std::move(out);
  return r.size() >= 3;
}

// Pieces of RING from cutting it at x = C, or none when the cut fails or
// leaves a piece as large as RING.
std::vector<Ring> cut(const Ring& ring, int C) {
  bool ok_left = true, ok_right = true;
  std::vector<Ring> pieces = clip_ring(ring, C, true, ok_left);
  std::vector<Ring> right = clip_ring(ring, C, false, ok_right);
  if (!ok_left || !ok_right) return {};
  pieces.insert(pieces.end(), right.begin(), right.end());
  // The pieces must fill what the ring fills: their areas add up to its
  // area, up to the rounding of the crossings to whole units.
  // Rounding a crossing moves it by half a unit up or down the line, which
  // changes twice a piece's area by at most the ring's width.
  double sum = 0;
  int on_line = 0;
  for (const Ring& p : pieces) {
    if (p.size() >= ring.size()) return {};
    sum += twice_area(p);
    on_line += int(std::count(p.x.begin(), p.x.end(), C));
  }
  const auto [lo, hi] = std::minmax_element(ring.x.begin(), ring.x.end());
  const double slack = double(*hi - *lo + 1) * double(on_line + 1);
  if (std::fabs(sum - twice_area(ring)) > slack) return {};
  return pieces;
}

void split_into(const Ring& ring, int maxe, int depth, std::vector<Ring>& out) {
  if (ring.size() <= maxe || depth > 40) {
    out.push_back(ring);
    return;
  }
  std::vector<int> xs = ring.x;
  std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
  const int median = xs[xs.size() / 2];
  const auto [lo, hi] = std::minmax_element(ring.x.begin(), ring.x.end());
  // At the median first; half way across when that cut fails.
  for (int c : {std::max(median, *lo + 1), *lo + (*hi - *lo + 1) / 2}) {
    if (c <= *lo || c > *hi) continue;
    std::vector<Ring> pieces = cut(ring, c);
    if (pieces.empty()) continue;
    for (const Ring& p : pieces) split_into(p, maxe, depth + 1, out);
    return;
  }
  out.push_back(ring);
}

}  // namespace

double twice_area(const Ring& ring) {
  double a = 0;
  const int n = ring.size();
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    a += double(ring.x[std::size_t(k)]) * ring.y[std::size_t(j)] -
         double(ring.x[std::size_t(j)]) * ring.y[std::size_t(k)];
  }
  return a;
}

std::vector<Ring> clip_ring(const Ring& ring, int C, bool LEFT, bool& OK) {
  OK = true;
  const int n = ring.size();
  auto kept = [&](int k) { return LEFT ? ring.x[std::size_t(k)] < C : ring.x[std::size_t(k)] >= C; };
  std::vector<Crossing> crossings;
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    if (kept(k) == kept(j)) continue;
    const double x1 = ring.x[std::size_t(k)], y1 = ring.y[std::size_t(k)];
    const double x2 = ring.x[std::size_t(j)], y2 = ring.y[std::size_t(j)];
    const int y = int(std::lround(y1 + (double(C) - x1) * (y2 - y1) / (x2 - x1)));
    crossings.push_back({k, y, kept(j)});
  }
  if (crossings.empty()) return n > 0 && kept(0) ? std::vector<Ring>{ring} : std::vector<Ring>{};
  const int m = int(crossings.size());
  if (m % 2 != 0) {
    OK = false;
    return {};
  }
  // Along the line the polygon's inside lies between the crossings taken
  // in pairs from the bottom: an exit is joined to the entry it pairs with.
  std::vector<int> order(static_cast<std::size_t>(m));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return crossings[std::size_t(a)].y < crossings[std::size_t(b)].y;
  });
  std::vector<int> partner(static_cast<std::size_t>(m));
  for (int k = 0; k < m; k += 2) {
    partner[std::size_t(order[std::size_t(k)])] = order[std::size_t(k + 1)];
    partner[std::size_t(order[std::size_t(k + 1)])] = order[std::size_t(k)];
  }
  // The chains of the ring on the kept side, each from an entry to the
  // next exit: crossings alternate around the ring, so the exit of the
  // chain that starts at crossing e is crossing e + 1.
  auto chain_end = [&](int e) { return (e + 1) % m; };
  std::vector<bool> used(static_cast<std::size_t>(m), false);
  std::vector<Ring> pieces;
  for (int start = 0; start < m; ++start) {
    if (!crossings[std::size_t(start)].entering || used[std::size_t(start)]) continue;
    Ring piece;
    int e = start;
    for (int steps = 0;; ++steps) {
      if (steps > m || used[std::size_t(e)] || !crossings[std::size_t(e)].entering) {
        OK = false;
        return {};
      }
      used[std::size_t(e)] = true;
      const Crossing& in = crossings[std::size_t(e)];
      const int x_exit = chain_end(e);
      const Crossing& out = crossings[std::size_t(x_exit)];
      if (out.entering) {
        OK = false;
        return {};
      }
      piece.x.push_back(C);
      piece.y.push_back(in.y);
      for (int k = (in.edge + 1) % n;; k = (k + 1) % n) {
        piece.x.push_back(ring.x[std::size_t(k)]);
        piece.y.push_back(ring.y[std::size_t(k)]);
        if (k == out.edge) break;
      }
      piece.x.push_back(C);
      piece.y.push_back(out.y);
      e = partner[std::size_t(x_exit)];
      if (e == start) break;
    }
    if (tidy(piece)) pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::vector<Ring> split_ring(const Ring& ring, int MAXEDGES) {
  std::vector<Ring> out;
  split_into(ring, std::max(MAXEDGES, 3), 0, out);
  return out;
}

}  // namespace dorva
