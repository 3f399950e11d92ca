// The objects of a query's 3D search constraints for the shown hit: the
// constraint definitions and per-hit match records, the geometry of their
// points, dummy points, vectors and planes (XVPCAL) and the labelled
// display objects built from it. Nothing in the system fills the records,
// so MVCONS leaves the store empty in the program.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "viewer/display_objects.hpp"

namespace dorva {

constexpr int MAXCPT = 300;   // matched-atom points of one constraint
constexpr int MAXCIT = 9;     // items of one kind in a constraint (labels 1-9)
constexpr int CITCOD = 1000;  // item code: 1000 x its atoms + its location
constexpr int CMTCOD = 100;   // match code: 100 x matched atoms + constraint number

constexpr int KIND_VECTOR = 4, KIND_POINT = 5, KIND_DUMMY = 6, KIND_PLANE = 7;
constexpr float CBXHLF = 0.15f;                     // half size of a point's cross
constexpr int CARPEN = 3;                           // pen of arrow shafts
constexpr float CARLEN = 0.3f, CARANG = 0.5236f;    // barb length, angle (radians)
constexpr int CPLMRK = 5;                           // marker of a plane's feet
constexpr int CPLLIN = 5;                           // grid lines each way of a plane

// The 3D items of one constraint, each coded 1000 x its number of atoms +
// its location (from 1) in the constraint's atom list.
struct Constraint3D {
  std::vector<int> points, dummies, vectors, planes;
  std::vector<float> dummy_distances;   // per dummy point, beyond its second atom
  bool any() const { return !(points.empty() && dummies.empty() && vectors.empty() && planes.empty()); }
};

// One constraint matched in the shown hit.
struct ConstraintMatch {
  int code = 0;              // 100 x atoms matched + constraint number (from 1)
  std::vector<int> atoms;    // model atom numbers, from 1
};

struct ConstraintPlane {
  std::array<Point3, 3> frame{};   // frame[0] the normal
  Point3 centroid{};
  float d = 0;
  std::vector<float> deviations;   // signed distances of the item's points
};
struct ConstraintGeometry {
  std::vector<Point3> points, dummies, vectors;
  std::vector<ConstraintPlane> planes;
};

// The geometry of DEF's items from the WORK points of the matched atoms:
// points are the mean of their atoms, dummy points XDUM of their first two,
// vectors XVEC of their first two, planes XPLN. Writes the trace lines on
// standard output while the run's trace word is positive. False when an
// item does not fit the work list or its geometry fails.
bool XVPCAL(const Constraint3D& def, std::span<const Point3> work, ConstraintGeometry& out);

// The labelled objects of one matched constraint (none drawn at once);
// false when a builder fails.
bool build_constraint_objects(const Constraint3D& def, std::span<const Point3> work,
                              const ConstraintGeometry& geometry);

// Empties the store, then builds the objects of every match record whose
// constraint has 3D items on the model's ATOMS (nothing without atoms).
void MVCONS(const ModelAtoms& atoms, std::span<const ConstraintMatch> matches,
            std::span<const Constraint3D> definitions);

}  // namespace dorva
