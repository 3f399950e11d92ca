// Distances, angles, torsions and the orthogonalisation of the cell.
#include "db/geometry.hpp"

#include <cmath>
#include <numbers>
#include <string_view>

#include "frame/format.hpp"

namespace dorva {

namespace {

float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The angles and torsions are taken in double from the float coordinates:
// an arc cosine of a single-precision cosine loses every digit near 0 and
// 180 degrees (a torsion of 0.005 came out 0), atan2 of a sine and a cosine
// loses none.
using Vec3d = std::array<double, 3>;
constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;

Vec3d minus(const Vec3& a, const Vec3& b) {
  return {double(a[0]) - double(b[0]), double(a[1]) - double(b[1]), double(a[2]) - double(b[2])};
}
double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3d cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double norm(const Vec3d& a) { return std::sqrt(dot(a, a)); }

void set_identity(std::array<float, 6>& m) { m = {1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f}; }

constexpr float XPRZER = 1e-15f;    // components below this are zero
constexpr float XPRMIN = 0.00001f;  // squared length below this: not normalised

}  // namespace

void GEODST(const Vec3& p1, const Vec3& p2, float& d) {
  double s = 0.0;
  for (int i = 0; i < 3; ++i) {
    double t = static_cast<double>(p1[i]) - static_cast<double>(p2[i]);
    s += t * t;
  }
  d = static_cast<float>(std::sqrt(s));
}

void GEOANG(const Vec3& p1, const Vec3& p2, const Vec3& p3, float& angle) {
  const Vec3d u = minus(p1, p2), w = minus(p3, p2);
  if (!(norm(u) > 0.0) || !(norm(w) > 0.0)) {
    angle = 0.0f;
    return;
  }
  // |u x w| and u . w are |u||w| sin and cos of the angle.
  angle = static_cast<float>(std::atan2(norm(cross(u, w)), dot(u, w)) * RAD_TO_DEG);
}

void GEOTOR(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4, float& torsion) {
  const Vec3d v1 = minus(p2, p1), v2 = minus(p3, p2), v3 = minus(p4, p3);
  const Vec3d n1 = cross(v1, v2), n2 = cross(v2, v3);
  // Three points on one line leave no plane: the torsion is undefined and
  // taken as +90, as the normalised products always gave it.
  if (!(norm(n1) > 0.0) || !(norm(n2) > 0.0)) {
    torsion = 90.0f;
    return;
  }
  // cos = n1 . n2 and sin = (n1 x n2) . v2/|v2|, both times |n1||n2|.
  const double c = dot(n1, n2);
  const double s = dot(cross(n1, n2), v2) / norm(v2);
  torsion = static_cast<float>(std::atan2(s, c) * RAD_TO_DEG);
}

void XPRODN(const Vec3& u, const Vec3& v, Vec3& w) {
  Vec3 r = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  for (float& x : r)
    if (std::fabs(x) < XPRZER) x = 0.0f;
  float q = dot(r, r);
  if (q >= XPRMIN) {
    float len = std::sqrt(q);
    for (float& x : r) x /= len;
  }
  w = r;
}

float ACOSDG(float& c) {
  if (std::fabs(c) > 1.0f) c = c > 0.0f ? 1.0f : -1.0f;
  if (c == 0.0f) return 90.0f;
  float t = std::atan(std::sqrt(1.0f - c * c) / c) * DEGRAD;
  return c < 0.0f ? t + 180.0f : t;
}

void ORTMAT(ModelCellRecord& model_cell) {
  const std::array<float, 6>& cell = model_cell.CELL;
  std::array<float, 6>& a = model_cell.ORTA;
  std::array<float, 6>& b = model_cell.ORTB;
  for (float v : cell)
    if (!(v > 0.0f)) {
      set_identity(a);
      set_identity(b);
      return;
    }
  float ca = std::cos(cell[3] / DEGRAD), cb = std::cos(cell[4] / DEGRAD), cg = std::cos(cell[5] / DEGRAD);
  float sa = std::sin(cell[3] / DEGRAD), sb = std::sin(cell[4] / DEGRAD);
  float cs = (ca * cb - cg) / (sa * sb);
  // |cs| >= 1, or an angle of 180 or more, means angles that enclose no
  // volume: the matrices would hold a zero, an infinity or NaN.
  bool flat = !(std::fabs(cs) < 1.0f) || cell[3] >= 180.0f || cell[4] >= 180.0f || cell[5] >= 180.0f;
  if (flat) {
    list_write_unit(6, {std::string_view("ORTMAT: impossible cell angles"), cell[3], cell[4], cell[5]});
    set_identity(a);
    set_identity(b);
    return;
  }
  float sn = std::sqrt(1.0f - cs * cs);
  a[0] = cell[0] * sb * sn;
  a[1] = -cell[0] * sb * cs;
  a[2] = cell[1] * sa;
  a[3] = cell[0] * cb;
  a[4] = cell[1] * ca;
  a[5] = cell[2];
  b[0] = 1.0f / a[0];
  b[1] = -a[1] / (a[0] * a[2]);
  b[2] = 1.0f / a[2];
  b[3] = -(a[2] * a[3] - a[1] * a[4]) / (a[5] * a[0] * a[2]);
  b[4] = -a[4] / (a[2] * a[5]);
  b[5] = 1.0f / a[5];
}

void FRTOCA(const ModelCellRecord& cell, float fx, float fy, float fz, float& x, float& y, float& z) {
  const std::array<float, 6>& a = cell.ORTA;
  x = a[0] * fx;
  y = a[1] * fx + a[2] * fy;
  z = a[3] * fx + a[4] * fy + a[5] * fz;
}

}  // namespace dorva
