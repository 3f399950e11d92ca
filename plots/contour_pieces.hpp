// Long contour lines in pieces that the polygon rows take whole: a filled
// contour cut by vertical lines into smaller polygons that fill the same
// area together, an outline cut into runs of consecutive edges.
#pragma once

#include <vector>

namespace dorva {

// A closed polygon in device units: point k joins point k + 1, the last
// joins the first.
struct Ring {
  std::vector<int> x, y;
  int size() const { return static_cast<int>(x.size()); }
};

// Twice the signed area of RING (positive counter-clockwise).
double twice_area(const Ring& ring);

// The parts of a simple polygon RING on one side of the vertical line
// x = C: the points with x < C when LEFT, else those with x >= C. Each part
// is a polygon whose edges are pieces of RING's edges and of the line.
// OK is false when the crossings do not pair up as a simple polygon's do.
std::vector<Ring> clip_ring(const Ring& ring, int C, bool LEFT, bool& OK);

// RING in pieces of at most MAXEDGES points (so as many edges, the closing
// one included) that fill RING's area together, cut by vertical lines. A
// ring that cannot be cut so stays one piece.
std::vector<Ring> split_ring(const Ring& ring, int MAXEDGES);

}  // namespace dorva
