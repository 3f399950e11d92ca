// The 3D pane's display-object store: named groups of lines, markers and
// texts in model coordinates, their builders and their drawing. Emptied
// for every entry (MVCONS); no part of the system defines 3D constraints,
// so it stays empty in the program.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

constexpr int MAXOBJ = 200;   // objects
constexpr int MAXITM = 50;    // items of one object
constexpr int MAXOLN = 500;   // lines
constexpr int MAXOMK = 150;   // markers
constexpr int MAXOTX = 200;   // texts
constexpr int OBJTXL = 80;    // characters of a text (DRWTXT shows 80)

constexpr int ITEM_LINE = 1, ITEM_MARKER = 2, ITEM_TEXT = 3, ITEM_ARC = 4;

using Point3 = std::array<float, 3>;

struct DisplayObject {
  int first = 0, colour = 0, kind = 0;
  std::array<float, 4> words{};
  std::vector<std::array<int, 2>> items;   // (type, number in its table)
};
struct ObjectLine {
  int pen = 0;
  Point3 p1{}, p2{};
  int owner = 0, shown = 1;
};
struct ObjectMarker {
  int type = 0;
  Point3 p{};
  int owner = 0, shown = 1;
};
struct ObjectText {
  Point3 p{};
  std::string text;
  int owner = 0, shown = 1;
};

struct ObjectStore {
  std::vector<DisplayObject> objects;
  std::vector<ObjectLine> lines;
  std::vector<ObjectMarker> markers;
  std::vector<ObjectText> texts;
  void reset() { *this = ObjectStore{}; }
};
inline ObjectStore OBJLST;

// A new object of COLOUR and KIND; RESULT its number, 0 when the store is full.
void OBJNEW(int first, int colour, int& result, int kind);
// A line item of OBJECT from P1 to P2 in pen PEN (drawn at once when NOW is
// not 0); RESULT its number, 0 when refused.
void OBJLIN(int object, int& result, int pen, const Point3& p1, const Point3& p2, int now, int colour);
// A marker item of TYPE at P, likewise.
void OBJMRK(int object, int& result, int type, const Point3& p, int now, int colour);
// A text item (at most OBJTXL characters) at P, likewise.
void OBJTXT(int object, int& result, std::string_view text, int length, const Point3& p, int now,
            int colour);
// Draws item NUMBER of TYPE (line, marker, text) in COLOUR when it is shown.
void MVRITM(int type, int number, int colour);
// Draws line item LINE; marker item MARKER.
void MVRLIN(int line, int colour);
void MVRMRK(int marker, int colour);
struct ModelAtoms;
// Empties the store and builds the query's 3D constraints of the shown hit
// on the model's ATOMS (the system defines none, so the store stays empty).
void MVCONS(const ModelAtoms& atoms);
// Three lines through CENTRE along the axes; RESULT the first line, COUNT 3.
void XBOX(int object, int& result, int& count, const Point3& centre, float half, int now, int colour);
// An arrow from TAIL to HEAD with barbs of LENGTH at ANGLE (radians) about
// the unit vector DIRECTION; RESULT the first barb, COUNT 3.
void XARC(int object, int& result, int& count, const Point3& tail, const Point3& head,
          const Point3& direction, float length, float angle, int pen, int now, int colour);
// The point DISTANCE beyond P2 along P1 -> P2; false (and a message) for
// coincident points or a zero distance.
bool XDUM(const Point3& p1, const Point3& p2, float distance, Point3& out);
// The unit vector from P1 to P2; false for coincident points.
bool XVEC(const Point3& p1, const Point3& p2, Point3& out);
Point3 XCEN(const std::vector<Point3>& points);
// A plane through POINTS as a grid of pen-0 lines: NLINES lines across the
// points' extent in the plane (widened by MARGIN) in each direction, first
// those at successive u running along w, then those at successive w running
// along u; u from the first point to the first later one beyond 0.01, w =
// u x NORMAL. RESULT the first line (it starts at the grid's corner of
// least u and w), 0 when nothing or not all could be added.
void OBJPLN(int object, int& result, int colour, std::span<const Point3> points,
            const Point3& normal, int nlines, float margin);
// The least-squares plane of POINTS: the normal is the eigenvector of the
// largest eigenvalue of their inertia tensor about the centroid, FRAME its
// right-handed completion (FRAME[0] the normal), D = normal . centroid.
// False (and a message) for fewer than 3 points.
bool XPLN(std::span<const Point3> points, Point3& centroid, std::array<Point3, 3>& frame, float& d);

}  // namespace dorva
