// The display-object store: objects with their line, marker and text items,
// limits with their messages, the drawing of single items, the per-entry
// reset and the geometry builders of constraint objects.
#include "viewer/display_objects.hpp"

#include <algorithm>
#include <cmath>

#include "frame/format.hpp"
#include "frame/messages.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "db/geometry.hpp"
#include "graphics/graphics.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/rendering.hpp"
#include "viewer/view_transform.hpp"
#include "viewer/viewer_state.hpp"

namespace dorva {

namespace {

// Keeps the display objects in one shared store, OBJLST, where an object lists (type, number)
// pairs that point into separate tables of lines, markers and texts. Numbers count from 1, and 0
// means refused, so OBJNEW must supply an object number before OBJLIN, OBJMRK or OBJTXT can attach
// anything to it. XBOX, XARC and OBJPLN compose their shapes from OBJLIN calls. Drawing goes the
// other way, from an item number through the table and the projection to the screen. XVEC, XDUM,
// XCEN and XPLN only compute geometry and leave the store alone.
constexpr float COINCIDENT = 0.00001f;
constexpr float PLNSEP = 0.01f;     // least separation of the points giving a plane's u
constexpr float PLNDET = 0.0001f;   // least coordinate-pair determinant resolving u and w
constexpr int PLNMIN = 2;           // least lines each way of a plane's grid
constexpr int PLNPTS = 3;           // least points of a fitted plane

void refuse_with_bell(std::string_view text) {
  GLBELL();
  NULMSG(text);
}

// Links an item to OBJECT; false (and the message) when it is full.
bool link(int object, int type, int number) {
  // OBJECT is not tested here; the callers check it with valid_object first.
  auto& o = OBJLST.objects[std::size_t(object - 1)];
  if (int(o.items.size()) >= MAXITM) {
    refuse_with_bell("ERROR - Exceeded max no. of ITEMS - Increase MAXITM");
    return false;
  }
  o.items.push_back({type, number});
  return true;
}

// Rejects 0 as well, so a failed OBJNEW result passed on to an item builder adds nothing.
bool valid_object(int object) { return object >= 1 && object <= int(OBJLST.objects.size()); }

}  // namespace

void OBJNEW(int first, int colour, int& result, int kind) {
  result = 0;
  if (int(OBJLST.objects.size()) >= MAXOBJ) {
    refuse_with_bell("ERROR - Could not create new object - Increase MAXOBJ");
    return;
  }
  DisplayObject o;
  o.first = first;
  o.colour = colour;
  o.kind = kind;
  OBJLST.objects.push_back(o);
  // The size after the push is the number, so the first object is 1 and 0 stays free to mean
  // refusal.
  result = int(OBJLST.objects.size());
}

void OBJLIN(int object, int& result, int pen, const Point3& p1, const Point3& p2, int now,
            int colour) {
  result = 0;
  if (!valid_object(object)) return;
  if (int(OBJLST.lines.size()) >= MAXOLN) {
    refuse_with_bell("ERROR - MAXOLN needs to be increased - cannot add LINE");
    return;
  }
  // The shown flag is copied from the viewer switch at creation. MVRITM tests this stored copy,
  // not the switch.
  OBJLST.lines.push_back({pen, p1, p2, object, VWRSW.OBJSW});
  const int n = int(OBJLST.lines.size());
  if (!link(object, ITEM_LINE, n)) return;
  result = n;
  // Drawing waits until the line is stored and linked, because MVRLIN finds it by number. MVRLIN
  // does not look at the shown flag.
  if (now != 0) MVRLIN(n, colour);
}

void OBJMRK(int object, int& result, int type, const Point3& p, int now, int colour) {
  result = 0;
  if (!valid_object(object)) return;
  if (int(OBJLST.markers.size()) >= MAXOMK) {
    refuse_with_bell("ERROR - MAXOMK needs to be increased - cannot add MARKER");
    return;
  }
  // Lines, markers and texts are numbered separately, so a marker and a line may both be number 1;
  // the type in the item pair tells them apart.
  OBJLST.markers.push_back({type, p, object, VWRSW.OBJSW});
  const int n = int(OBJLST.markers.size());
  if (!link(object, ITEM_MARKER, n)) return;
  result = n;
  if (now != 0) MVRMRK(n, colour);
}

void OBJTXT(int object, int& result, std::string_view text, int length, const Point3& p, int now,
            int colour) {
  result = 0;
  if (!valid_object(object)) return;
  if (int(OBJLST.texts.size()) >= MAXOTX) {
    refuse_with_bell("ERROR - MAXOTX needs to be increased - cannot add TEXT");
    return;
  }
  // Texts are kept within what the drawing shows.
  const std::size_t n = std::size_t(std::clamp(length, 0, std::min(OBJTXL, int(text.size()))));
  // A length of 120 given for a 100-character text keeps min(80, 100) = 80 characters, and a
  // negative length keeps none.
  OBJLST.texts.push_back({p, std::string(text.substr(0, n)), object, VWRSW.OBJSW});
  const int k = int(OBJLST.texts.size());
  if (!link(object, ITEM_TEXT, k)) return;
  result = k;
  // Texts have no drawing function of their own, so this goes through MVRITM, which draws nothing
  // when the shown flag is 0.
  if (now != 0) MVRITM(ITEM_TEXT, k, colour);
}

void MVRLIN(int line, int colour) {
  if (line < 1 || line > int(OBJLST.lines.size())) return;
  const auto& l = OBJLST.lines[std::size_t(line - 1)];
  SETCLR(colour);
  float a[3], b[3];
  // Ends are stored in model coordinates and projected at each drawing, so the stored line needs
  // no update when the view changes. Only the first two projected values are used.
  MVPROJ(l.p1[0], l.p1[1], l.p1[2], a[0], a[1], a[2]);
  MVPROJ(l.p2[0], l.p2[1], l.p2[2], b[0], b[1], b[2]);
  MVSTYL(l.pen);
  DWMOV2(a[0], a[1]);
  DWDRW2(b[0], b[1]);
}

void MVRMRK(int marker, int colour) {
  if (marker < 1 || marker > int(OBJLST.markers.size())) return;
  const auto& m = OBJLST.markers[std::size_t(marker - 1)];
  SETCLR(colour);
  float a[3];
  MVPROJ(m.p[0], m.p[1], m.p[2], a[0], a[1], a[2]);
  DRWDOT(a[0], a[1], m.type);
}

void MVRITM(int type, int number, int colour) {
  switch (type) {
    case ITEM_LINE:
      // The range test has to come before the shown flag is read from the table.
      if (number >= 1 && number <= int(OBJLST.lines.size()) &&
          OBJLST.lines[std::size_t(number - 1)].shown != 0)
        MVRLIN(number, colour);
      return;
    case ITEM_MARKER:
      if (number >= 1 && number <= int(OBJLST.markers.size()) &&
          OBJLST.markers[std::size_t(number - 1)].shown != 0)
        MVRMRK(number, colour);
      return;
    case ITEM_TEXT: {
      if (number < 1 || number > int(OBJLST.texts.size())) return;
      const auto& t = OBJLST.texts[std::size_t(number - 1)];
      if (t.shown == 0) return;
      float a[3];
      MVPROJ(t.p[0], t.p[1], t.p[2], a[0], a[1], a[2]);
      DWCOLR(colour);
      DWTPOS(a[0], a[1]);
      DWTEXT(t.text, int(t.text.size()));
      return;
    }
    // There is no table of arcs, so this type only gives a warning.
    case ITEM_ARC:
      NULMSG("WARNING - ARC objects not yet implemented");
      return;
    default:
      PRSRET("ERROR - Unknown TYPE in MVRITM");
  }
}

void XBOX(int object, int& result, int& count, const Point3& c, float half, int now, int colour) {
  result = 0;
  count = 0;
  for (int axis = 0; axis < 3; ++axis) {
    Point3 a = c, b = c;
    a[std::size_t(axis)] -= half;
    b[std::size_t(axis)] += half;
    int line = 0;
    OBJLIN(object, line, 0, a, b, now, colour);
    // COUNT is still 0 when a line is refused, though RESULT may already name the first one;
    // callers should test COUNT.
    if (line == 0) return;
    if (axis == 0) result = line;
  }
  count = 3;
}

void XARC(int object, int& result, int& count, const Point3& tail, const Point3& head,
          const Point3& dir, float length, float angle, int pen, int now, int colour) {
  result = 0;
  count = 0;
  int shaft = 0;
  OBJLIN(object, shaft, pen, tail, head, now, colour);
  if (shaft == 0) return;
  // Length 0.3 and angle 0.5236 give c = 0.26 and s = 0.15. With direction (1, 0, 0) and head (2,
  // 0, 0) the barbs start at (1.74, 0.15, 0) and (1.74, -0.15, 0).
  const float c = std::cos(angle) * length, s = std::sin(angle) * length;
  const Point3 across{-dir[1], dir[0], dir[2]};
  Point3 e1, e2;
  for (int k = 0; k < 3; ++k) {
    e1[std::size_t(k)] = head[std::size_t(k)] - c * dir[std::size_t(k)] + s * across[std::size_t(k)];
    e2[std::size_t(k)] = head[std::size_t(k)] - c * dir[std::size_t(k)] - s * across[std::size_t(k)];
  }
  int b1 = 0, b2 = 0, joint = 0;
  OBJLIN(object, b1, 0, e1, head, now, colour);
  OBJLIN(object, b2, 0, e2, head, now, colour);
  // Joins the barb ends to close the arrowhead into a triangle. COUNT covers these three lines and
  // leaves out the shaft, the only line that uses PEN.
  OBJLIN(object, joint, 0, e1, e2, now, colour);
  if (b1 == 0 || b2 == 0 || joint == 0) return;
  result = b1;
  count = 3;
}

bool XVEC(const Point3& p1, const Point3& p2, Point3& out) {
  const float d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Guards the division below. OUT is left untouched on failure.
  if (n < COINCIDENT) {
    unit_write_record(6, "*XVEC* Passed points are coincident");
    return false;
  }
  out = {d[0] / n, d[1] / n, d[2] / n};
  return true;
}

bool XDUM(const Point3& p1, const Point3& p2, float distance, Point3& out) {
  if (distance == 0.0f) {
    unit_write_record(6, "*XDUM* Passed argument zero");
    return false;
  }
  Point3 u;
  const float d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  // Same length and limit as in XVEC, so the call below cannot fail and u is set.
  if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) < COINCIDENT) {
    unit_write_record(6, "*XDUM* Passed points are coincident");
    return false;
  }
  XVEC(p1, p2, u);
  // From (0, 0, 0) and (2, 0, 0), distance 1.5 gives (3.5, 0, 0). A negative distance goes back
  // towards P1: -0.5 gives (1.5, 0, 0).
  for (int k = 0; k < 3; ++k) out[std::size_t(k)] = p2[std::size_t(k)] + distance * u[std::size_t(k)];
  return true;
}

Point3 XCEN(const std::vector<Point3>& points) {
  Point3 c{};
  // An empty list gives the origin and avoids dividing by zero.
  if (points.empty()) return c;
  for (const Point3& p : points)
    for (int k = 0; k < 3; ++k) c[std::size_t(k)] += p[std::size_t(k)];
  for (float& v : c) v /= float(points.size());
  return c;
}

void OBJPLN(int object, int& result, int colour, std::span<const Point3> points,
            const Point3& normal, int nlines, float margin) {
  result = 0;
  if (nlines < PLNMIN) {
    refuse_with_bell("ERROR - OBJPLN called with NLINES.LT.2. Cannot draw plane");
    return;
  }
  // Positions are taken relative to the first point, which becomes the origin of the grid's u and
  // w. It is called only for indexes from 1 up, so an empty list is never indexed.
  auto offset = [&](std::size_t i) {
    const Point3& a = points[0];
    const Point3& b = points[i];
    return Point3{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  };
  auto length = [](const Point3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
  Point3 u{};
  bool found = false;
  for (std::size_t i = 1; i < points.size() && !found; ++i) {
    const Point3 d = offset(i);
    const float n = length(d);
    if (n > PLNSEP) {
      u = {d[0] / n, d[1] / n, d[2] / n};
      found = true;
    }
  }
  if (!found) {
    refuse_with_bell("ERROR - Could not draw plane, as all projections were too close together");
    return;
  }
  Point3 w{};
  // w lies in the plane at right angles to u, which gives the grid its second direction.
  XPRODN(u, normal, w);
  // Offsets are resolved into u and w through the first coordinate pair
  // that separates them.
  constexpr int PAIRS[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  int p = -1, q = -1;
  float det = 0.0f;
  // With u = (1, 0, 0) and w = (0, 0, 1) the x, y pair gives 1 x 0 - 0 x 0 = 0 and is passed over;
  // the x, z pair gives 1 and is used. The limit keeps the later divisions away from a vanishing
  // determinant.
  for (const auto& pair : PAIRS) {
    const float dt = u[std::size_t(pair[0])] * w[std::size_t(pair[1])] -
                     u[std::size_t(pair[1])] * w[std::size_t(pair[0])];
    if (std::fabs(dt) >= PLNDET) {
      p = pair[0];
      q = pair[1];
      det = dt;
      break;
    }
  }
  // RESULT stays 0 here, without a bell or message.
  if (p < 0) return;
  // The extents start at 0 because the first point has u = w = 0, which is why the loop can begin
  // at the second.
  float umin = 0, umax = 0, wmin = 0, wmax = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point3 d = offset(i);
    // Cramer's rule for d = a u + b w on the chosen pair. With u = (1, 0, 0), w = (0, 0, 1) and d
    // = (3, 0, -2), a is 3 and b is -2.
    const float a = (d[std::size_t(p)] * w[std::size_t(q)] - d[std::size_t(q)] * w[std::size_t(p)]) / det;
    const float b = (u[std::size_t(p)] * d[std::size_t(q)] - u[std::size_t(q)] * d[std::size_t(p)]) / det;
    umin = std::min(umin, a);
    umax = std::max(umax, a);
    wmin = std::min(wmin, b);
    wmax = std::max(wmax, b);
  }
  umin -= margin;
  umax += margin;
  wmin -= margin;
  wmax += margin;
  auto at = [&](float a, float b) {
    const Point3& o = points[0];
    return Point3{o[0] + a * u[0] + b * w[0], o[1] + a * u[1] + b * w[1], o[2] + a * u[2] + b * w[2]};
  };
  int first = 0;
  for (int dir = 0; dir < 2; ++dir)
    for (int k = 0; k < nlines; ++k) {
      // Five lines give t = 0, 0.25, 0.5, 0.75 and 1, so both edges are drawn. The test for at
      // least two lines keeps the divisor from being zero.
      const float t = float(k) / float(nlines - 1);
      int line = 0;
      if (dir == 0) {
        const float a = umin + t * (umax - umin);
        OBJLIN(object, line, 0, at(a, wmin), at(a, wmax), 0, colour);
      } else {
        const float b = wmin + t * (wmax - wmin);
        OBJLIN(object, line, 0, at(umin, b), at(umax, b), 0, colour);
      }
      if (line == 0) return;
      if (first == 0) first = line;
    }
  // Set only once the whole grid is in, so a grid cut short reports 0.
  result = first;
}

bool XPLN(std::span<const Point3> points, Point3& centroid, std::array<Point3, 3>& frame, float& d) {
  if (points.size() < std::size_t(PLNPTS)) {
    unit_write_record(6, "*XPLN* Passed fewer than 3 points");
    return false;
  }
  std::array<float, 6> t{};
  // Also fills in the centroid, which the plane constant below needs. Points in a flat layer lie
  // furthest from the axis across it, so that axis has the largest moment: for corners at (+-1,
  // +-1, 0) the moment about z is twice that about x or y.
  inertia_tensor(points, centroid, t);
  std::array<float, 9> r{};
  EIGSYM(t, r, 3, 0);
  // Eigenvalues descending: the first column is the normal.
  frame[0] = {r[0], r[1], r[2]};
  frame[1] = {r[3], r[4], r[5]};
  XPRODN(frame[0], frame[1], frame[2]);
  const Point3& n = frame[0];
  // Puts the centroid on the plane, so n . p - d is the signed distance of a point p. An
  // eigenvector's sign is arbitrary; n and d change sign together, so the plane is the same either
  // way.
  d = n[0] * centroid[0] + n[1] * centroid[1] + n[2] * centroid[2];
  return true;
}

}  // namespace dorva
