// The geometry of 3D constraint items and their labelled display objects,
// and the per-entry rebuild of the store from the hit's match records.
#include "viewer/constraint_objects.hpp"

#include <string>

#include "db/entry.hpp"
#include "frame/format.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "viewer/model.hpp"
#include "viewer/rendering.hpp"

namespace dorva {

namespace {

// Turns matched-atom records into 3D constraint geometry and then into labelled objects in the
// shared store OBJLST. MVCONS empties the store, gathers the coordinates of a match's atoms into a
// work list and hands it first to XVPCAL, which computes the points, dummy points, vectors and
// planes, then to build_constraint_objects, which adds their lines, markers and labels. The
// builder depends on XVPCAL having accepted the same definition and work list, because it indexes
// the item points without testing them again. Items are stored with a draw-now flag of 0, so
// building draws nothing.
void trace(const std::string& line) { unit_write_record(6, line); }
bool tracing() { return entry.trace > 0; }
std::string f84(float v) { return fmt_fixed(v, 8, 4); }

// The points of an item, or an empty span when it does not fit the list.
std::span<const Point3> item_points(int code, std::span<const Point3> work, int least) {
  const int number = code / CITCOD, location = code % CITCOD;
  // Code 3007 means 3 atoms from location 7, so the work list must hold at least 7 - 1 + 3 = 9
  // points. A zero or negative code gives a number below LEAST and ends as an empty span.
  if (number < least || location < 1 || location - 1 + number > int(work.size())) return {};
  return work.subspan(std::size_t(location - 1), std::size_t(number));
}

bool trace_item(std::string_view name, int k, int code) {
  if (tracing())
    trace(std::string(name) + fmt_int(k, 3) + " Location " + fmt_int(code % CITCOD, 3) + " Number " +
          fmt_int(code / CITCOD, 3));
  return true;
}

// Kinds count from 1, the colour table from 0.
int kind_colour(int kind) { return OBJDEF.KINDCL[std::size_t(kind - 1)]; }

Point3 midpoint(const Point3& a, const Point3& b) {
  return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
}

// A new object of KIND with its label; 0 when either fails.
int labelled(int kind, char letter, int k, const Point3& at) {
  int obj = 0, text = 0;
  // The object has to exist before its label, since OBJTXT refuses an object number of 0.
  OBJNEW(1, kind_colour(kind), obj, kind);
  if (obj == 0) return 0;
  const std::string label = std::string(1, letter) + std::to_string(k);
  OBJTXT(obj, text, label, int(label.size()), at, 0, kind_colour(kind));
  return text == 0 ? 0 : obj;
}

}  // namespace

bool XVPCAL(const Constraint3D& def, std::span<const Point3> work, ConstraintGeometry& out) {
  // Clearing OUT keeps items of an earlier call from mixing in. After a false return it may still
  // hold the items finished before the failure, so it is only usable after true.
  out = ConstraintGeometry{};
  if (tracing()) trace(" > Module XVPCAL");
  // Distances are read by the index of their dummy point, so there must be at least as many as
  // dummy points; extra ones are ignored.
  if (def.points.size() > std::size_t(MAXCIT) || def.dummies.size() > std::size_t(MAXCIT) ||
      def.vectors.size() > std::size_t(MAXCIT) || def.planes.size() > std::size_t(MAXCIT) ||
      def.dummy_distances.size() < def.dummies.size())
    return false;
  for (std::size_t i = 0; i < def.points.size(); ++i) {
    const int k = int(i) + 1;
    trace_item(" Point ", k, def.points[i]);
    const auto pts = item_points(def.points[i], work, 1);
    if (pts.empty()) return false;
    const Point3 p = XCEN(std::vector<Point3>(pts.begin(), pts.end()));
    out.points.push_back(p);
    if (tracing()) trace(" Calculated Point X" + std::to_string(k) + f84(p[0]) + f84(p[1]) + f84(p[2]));
  }
  for (std::size_t i = 0; i < def.dummies.size(); ++i) {
    const int k = int(i) + 1;
    trace_item(" Dummy pt. ", k, def.dummies[i]);
    const auto pts = item_points(def.dummies[i], work, 2);
    Point3 p{};
    // The empty test must come first, because the arguments of XDUM index the span.
    if (pts.empty() || !XDUM(pts[0], pts[1], def.dummy_distances[i], p)) return false;
    out.dummies.push_back(p);
    if (tracing())
      trace(" Dummy pt.#" + std::to_string(k) + " X=" + f84(p[0]) + " Y=" + f84(p[1]) + " Z=" + f84(p[2]));
  }
  for (std::size_t i = 0; i < def.vectors.size(); ++i) {
    const int k = int(i) + 1;
    trace_item(" Vector ", k, def.vectors[i]);
    const auto pts = item_points(def.vectors[i], work, 2);
    Point3 v{};
    if (pts.empty() || !XVEC(pts[0], pts[1], v)) return false;
    out.vectors.push_back(v);
    if (tracing())
      trace(" Calculated Vector V" + std::to_string(k) + " L=" + f84(v[0]) + " M=" + f84(v[1]) + " N=" +
            f84(v[2]));
  }
  for (std::size_t i = 0; i < def.planes.size(); ++i) {
    const int k = int(i) + 1;
    trace_item(" Plane ", k, def.planes[i]);
    const auto pts = item_points(def.planes[i], work, 3);
    ConstraintPlane pl;
    if (pts.empty() || !XPLN(pts, pl.centroid, pl.frame, pl.d)) return false;
    const Point3& n = pl.frame[0];
    // Signed distance along the normal: with n = (0, 0, 1) and d = 2, the point (5, 1, 3.5)
    // deviates by 1.5. The order follows the item's points, which the builder relies on when it
    // pairs them.
    for (const Point3& p : pts) pl.deviations.push_back(n[0] * p[0] + n[1] * p[1] + n[2] * p[2] - pl.d);
    if (tracing()) {
      trace(" Calculated Plane P" + std::to_string(k) + " L=" + f84(n[0]) + " M=" + f84(n[1]) + " N=" +
            f84(n[2]) + " D=" + f84(pl.d));
      std::string line = " Deviations =";
      for (float dv : pl.deviations) line += f84(dv);
      trace(line);
    }
    // The move comes last because n refers into pl.
    out.planes.push_back(std::move(pl));
  }
  return true;
}

bool build_constraint_objects(const Constraint3D& def, std::span<const Point3> work,
                              const ConstraintGeometry& g) {
  int first = 0, count = 0, r = 0;
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    const Point3& p = g.points[i];
    const int obj = labelled(KIND_POINT, 'X', int(i) + 1, p);
    if (obj == 0) return false;
    XBOX(obj, first, count, p, CBXHLF, 0, kind_colour(KIND_POINT));
    // COUNT is the test, not FIRST: XBOX sets its first line before the other two are known to
    // fit.
    if (count == 0) return false;
  }
  for (std::size_t i = 0; i < g.vectors.size(); ++i) {
    const auto pts = item_points(def.vectors[i], work, 2);
    // XVPCAL required two points for this code, so both indexes exist. The label sits halfway
    // along the arrow.
    const int obj = labelled(KIND_VECTOR, 'V', int(i) + 1, midpoint(pts[0], pts[1]));
    if (obj == 0) return false;
    // The reference stays good through XARC, which adds lines and items but no objects. The fourth
    // word keeps its 0 for a vector.
    auto& words = OBJLST.objects[std::size_t(obj - 1)].words;
    for (int k = 0; k < 3; ++k) words[std::size_t(k)] = g.vectors[i][std::size_t(k)];
    XARC(obj, first, count, pts[0], pts[1], g.vectors[i], CARLEN, CARANG, CARPEN, 0,
         kind_colour(KIND_VECTOR));
    if (count == 0) return false;
  }
  for (std::size_t i = 0; i < g.dummies.size(); ++i) {
    const auto pts = item_points(def.dummies[i], work, 2);
    const Point3& dp = g.dummies[i];
    const int obj = labelled(KIND_DUMMY, 'D', int(i) + 1, dp);
    if (obj == 0) return false;
    const int colour = kind_colour(KIND_DUMMY);
    // A plain line joins the two atoms, and the arrow below carries on from the second atom to the
    // dummy point.
    OBJLIN(obj, r, 0, pts[0], pts[1], 0, colour);
    if (r == 0) return false;
    Point3 dir{};
    // The direction is worked out afresh, so the arrow also points the right way for a negative
    // distance. XDUM refuses only an exact zero; a distance too small for XVEC to separate the two
    // points fails here.
    if (!XVEC(pts[1], dp, dir)) return false;
    XARC(obj, first, count, pts[1], dp, dir, CARLEN, CARANG, CARPEN, 0, colour);
    if (count == 0) return false;
  }
  for (std::size_t i = 0; i < g.planes.size(); ++i) {
    const auto pts = item_points(def.planes[i], work, 3);
    const ConstraintPlane& pl = g.planes[i];
    const Point3& n = pl.frame[0];
    const int colour = kind_colour(KIND_PLANE);
    int obj = 0;
    OBJNEW(1, colour, obj, KIND_PLANE);
    if (obj == 0) return false;
    auto& words = OBJLST.objects[std::size_t(obj - 1)].words;
    words = {n[0], n[1], n[2], pl.d};
    std::vector<Point3> feet;
    for (std::size_t a = 0; a < pts.size(); ++a) {
      const Point3& p = pts[a];
      const float dv = pl.deviations[a];
      // Moving back along the normal by the deviation lands on the plane: (5, 1, 3.5) with
      // deviation 1.5 and n = (0, 0, 1) has its foot at (5, 1, 2).
      const Point3 foot{p[0] - dv * n[0], p[1] - dv * n[1], p[2] - dv * n[2]};
      feet.push_back(foot);
      OBJLIN(obj, r, 0, foot, p, 0, colour);
      if (r == 0) return false;
      OBJMRK(obj, r, CPLMRK, foot, 0, colour);
      if (r == 0) return false;
    }
    // The grid takes 2 x 5 = 10 items, on top of a line and a marker per point and one label. With
    // MAXITM at 50 a plane can have 19 points (38 + 10 + 1 = 49); 20 would need 51.
    OBJPLN(obj, first, colour, feet, n, CPLLIN, 0.0f);
    if (first == 0) return false;
    const std::string label = "P" + std::to_string(i + 1);
    // FIRST is a line number from 1, and the start of that line is a corner of the grid, where the
    // label goes.
    OBJTXT(obj, r, label, int(label.size()), OBJLST.lines[std::size_t(first - 1)].p1, 0, colour);
    if (r == 0) return false;
  }
  return true;
}

void MVCONS(const ModelAtoms& atoms, std::span<const ConstraintMatch> matches,
            std::span<const Constraint3D> definitions) {
  // The reset precedes the atom test, so an entry without atoms does not keep the objects of the
  // one before.
  OBJLST.reset();
  if (atoms.TATOM <= 0) return;
  for (const ConstraintMatch& m : matches) {
    const int number = m.code % CMTCOD;
    // Code 1203 selects constraint 3. A number outside the definitions skips this match only,
    // unlike the failures below, which end the whole build.
    if (number < 1 || number > int(definitions.size())) continue;
    const Constraint3D& def = definitions[std::size_t(number - 1)];
    if (!def.any()) continue;
    std::vector<Point3> work;
    bool fits = m.atoms.size() <= std::size_t(MAXCPT);
    for (int a : m.atoms) {
      if (!fits || a < 1 || a > atoms.TATOM) {
        fits = false;
        break;
      }
      // Points are kept in the order of the match's atom list, since item locations count along
      // it.
      work.push_back({atoms.ATX[std::size_t(a - 1)], atoms.ATY[std::size_t(a - 1)],
                      atoms.ATZ[std::size_t(a - 1)]});
    }
    ConstraintGeometry g;
    // The order matters: the builder runs only on geometry that XVPCAL completed. A failure ends
    // the loop, and objects already built stay in the store.
    if (!fits || !XVPCAL(def, work, g) || !build_constraint_objects(def, work, g)) {
      PRSRET("ERROR - Could not display all of the 3D constraints");
      return;
    }
  }
}

// No part of the system fills the match records or the definitions.
void MVCONS(const ModelAtoms& atoms) { MVCONS(atoms, {}, {}); }

}  // namespace dorva
