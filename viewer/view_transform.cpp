// Projection through the view transform, the rotation, shift and zoom of
// the view, the principal-axes orientation with its tilt search, and the
// threshold Jacobi eigen-analysis.
#include "viewer/view_transform.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "db/geometry.hpp"
#include "frame/format.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"

namespace dorva {

namespace {
// Carries model points into the window plane and picks the orientation they are first seen in.
// MVPROJ applies shift, orientation and scale, then view matrix, offset and zoom; MVDBX changes
// only the last three, and only in the shared VWXFRM, while MVPAXS sets just VWORI of the view it
// is given. For that it passes the packed result of inertia_tensor to EIGJAC, whose sorted
// eigenvectors become the view axes. Axes, atoms and packed elements count from 1, Mat3 indices
// from 0.
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

// The product applies B first, then A. It is built in a separate matrix, so the caller may assign
// it back to one of the operands.
Mat3 multiply(const Mat3& a, const Mat3& b) {
  Mat3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 3; ++k) s += a[i][k] * b[k][j];
      m[i][j] = s;
    }
  return m;
}

// For orthonormal rows this is +1 for a rotation and -1 for a mirror image, which is how MVPAXS
// tells them apart.
float det3(const Mat3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}
}  // namespace

void MVPROJ(float x, float y, float z, float& sx, float& sy, float& sz) { MVPROJ(VWXFRM, x, y, z, sx, sy, sz); }

void MVPROJ(const ViewTransform& V, float x, float y, float z, float& sx, float& sy, float& sz) {
  const float p[3] = {x + V.VWSHFT[0], y + V.VWSHFT[1], z + V.VWSHFT[2]};
  float q[3], s[3];
  for (int i = 0; i < 3; ++i) q[i] = V.VWSCAL * (V.VWORI[i][0] * p[0] + V.VWORI[i][1] * p[1] + V.VWORI[i][2] * p[2]);
  // VWOFF is added after the scale but before the zoom, so zooming also moves a shifted model away
  // from or towards the window origin.
  for (int i = 0; i < 3; ++i)
    s[i] = V.VWZOOM * (V.VWMAT[i][0] * q[0] + V.VWMAT[i][1] * q[1] + V.VWMAT[i][2] * q[2] + V.VWOFF[i]);
  sx = s[0];
  sy = s[1];
  sz = s[2];
}

void MVDBX(int op, int axis, float amount) {
  auto& V = VWXFRM;
  if (op == 1) {
    const float r = amount / DEGRAD, c = std::cos(r), s = std::sin(r);
    Mat3 R;
    if (axis == 1) R = {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
    else if (axis == 2) R = {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
    else if (axis == 3) R = {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
    else return;
    // The new rotation goes on the left, so it turns about the window's axes, not the model's.
    V.VWMAT = multiply(R, V.VWMAT);
    // The offset turns with the matrix: R(Mq + o) = RMq + Ro. Without this the model would spin
    // about its own shifted position instead of the window origin.
    std::array<float, 3> o{};
    for (int i = 0; i < 3; ++i) o[i] = R[i][0] * V.VWOFF[0] + R[i][1] * V.VWOFF[1] + R[i][2] * V.VWOFF[2];
    V.VWOFF = o;
  } else if (op == 2) {
    if (axis < 1 || axis > 3) {
      list_write_unit(6, {std::string_view("MVDBX - GIVEN BAD TRANSLATE AXIS")});
      return;
    }
    // Offsets are held in scaled units, hence the factor VWSCAL on a distance given in model
    // units.
    V.VWOFF[ix(axis)] += amount * V.VWSCAL;
  } else if (op == 3) {
    // A zoom that would leave the open range is dropped, not clamped: at 400 a factor of 2 gives
    // 800, and the zoom stays 400.
    const float z = V.VWZOOM * amount;
    if (z > ZOOMLO && z < ZOOMHI) V.VWZOOM = z;
  } else {
    list_write_unit(6, {std::string_view("MVDBX - GIVEN BAD OPERATION")});
  }
}

// Works in place: A is overwritten, and with MV = 1 R is never touched. Each rotation cancels one
// off-diagonal element, under a threshold that shrinks from pass to pass.
void EIGJAC(std::span<float> a, std::span<float> r, int n, int mv) {
  // Packed index of (i, j), both from 1, either order.
  auto P = [&](int i, int j) -> float& {
    if (i > j) std::swap(i, j);
    return a[static_cast<std::size_t>(i + j * (j - 1) / 2 - 1)];
  };
  auto R = [&](int i, int j) -> float& { return r[static_cast<std::size_t>((i - 1) + n * (j - 1))]; };
  if (mv != 1)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) R(i, j) = i == j ? 1.0f : 0.0f;
  float sum = 0.0f;
  for (int j = 2; j <= n; ++j)
    for (int i = 1; i < j; ++i) sum += P(i, j) * P(i, j);
  // A diagonal matrix goes straight to the sort. This also covers N = 1, where dividing the
  // threshold by N would never lower it.
  if (sum > 0.0f) {
    const float norm = 1.414f * std::sqrt(sum);
    const float final_thr = norm * 1e-6f / static_cast<float>(n);
    float thr = norm;
    do {
      // For N = 3 the threshold falls to a third each time, so 14 passes take it below the final
      // one.
      thr /= static_cast<float>(n);
      bool rotated;
      // Sweeps repeat at one threshold until none rotates, since a rotation can raise elements
      // already passed over.
      do {
        rotated = false;
        for (int l = 1; l < n; ++l)
          for (int m = l + 1; m <= n; ++m) {
            const float alm = P(l, m);
            if (!(std::fabs(alm) >= thr)) continue;
            rotated = true;
            const float all = P(l, l), amm = P(m, m);
            const float x = (all - amm) / 2.0f;
            // y is the sine of twice the rotation angle; the half-angle formula below gives sn,
            // keeping the angle within 45 degrees. With all = amm = 2 and alm = 1, y = -1, sn =
            // -0.707 and cs = 0.707, and the diagonal becomes 3 and 1.
            float y = -alm / std::sqrt(alm * alm + x * x);
            if (x < 0.0f) y = -y;
            const float sn = y / std::sqrt(2.0f * (1.0f + std::sqrt(std::max(0.0f, 1.0f - y * y))));
            const float cs = std::sqrt(std::max(0.0f, 1.0f - sn * sn));
            for (int i = 1; i <= n; ++i) {
              if (i == l || i == m) continue;
              // Both old values are read before either is written, as each new one needs both.
              const float ail = P(i, l), aim = P(i, m);
              P(i, l) = cs * ail - sn * aim;
              P(i, m) = sn * ail + cs * aim;
            }
            if (mv != 1)
              for (int i = 1; i <= n; ++i) {
                const float ril = R(i, l), rim = R(i, m);
                R(i, l) = cs * ril - sn * rim;
                R(i, m) = sn * ril + cs * rim;
              }
            const float t = 2.0f * alm * sn * cs;
            P(l, l) = cs * cs * all + sn * sn * amm - t;
            P(m, m) = sn * sn * all + cs * cs * amm + t;
            P(l, m) = (all - amm) * sn * cs + alm * (cs * cs - sn * sn);
          }
      } while (rotated);
    } while (thr > final_thr);
  }
  // Exchanges eigenvalues into descending order, moving each eigenvector column along with its
  // value.
  for (int j = 1; j <= n; ++j)
    for (int k = j; k <= n; ++k)
      if (P(j, j) < P(k, k)) {
        std::swap(P(j, j), P(k, k));
        if (mv != 1)
          for (int i = 1; i <= n; ++i) std::swap(R(i, j), R(i, k));
      }
}

void EIGSYM(std::span<float> a, std::span<float> r, int n, int mv) { EIGJAC(a, r, n, mv); }

void inertia_tensor(std::span<const std::array<float, 3>> points, std::array<float, 3>& centroid,
                    std::array<float, 6>& tensor) {
  centroid = {0, 0, 0};
  tensor = {0, 0, 0, 0, 0, 0};
  if (points.empty()) return;
  // Points (1,0,0) and (-1,0,0) give centroid 0 and the tensor 0, 0, 2, 0, 0, 2: no moment about
  // the line through them.
  double c[3] = {0, 0, 0};
  for (const auto& p : points)
    for (int k = 0; k < 3; ++k) c[k] += p[static_cast<std::size_t>(k)];
  for (double& v : c) v /= static_cast<double>(points.size());
  centroid = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
  double ixx = 0, iyy = 0, izz = 0, ixy = 0, ixz = 0, iyz = 0;
  for (const auto& p : points) {
    const double dx = p[0] - c[0], dy = p[1] - c[1], dz = p[2] - c[2];
    ixx += dy * dy + dz * dz;
    iyy += dx * dx + dz * dz;
    izz += dx * dx + dy * dy;
    ixy -= dx * dy;
    ixz -= dx * dz;
    iyz -= dy * dz;
  }
  tensor = {static_cast<float>(ixx), static_cast<float>(ixy), static_cast<float>(iyy),
            static_cast<float>(ixz), static_cast<float>(iyz), static_cast<float>(izz)};
}

// With fewer than three shown atoms the view keeps the orientation it had.
void MVPAXS(const Model3D& model, ViewTransform& view) {
  const auto& A = model.atoms;
  if (A.TATOM <= 2) return;
  // The inertia tensor of the shown atoms about their centroid, so that a
  // planar molecule lies flat whatever its bounding box.
  std::vector<int> shown;
  for (int i = 1; i <= A.TATOM; ++i)
    if (ATMDSP(model, i)) shown.push_back(i);
  if (shown.size() < 3) return;
  std::vector<std::array<float, 3>> points;
  for (int i : shown) points.push_back({A.ATX[ix(i)], A.ATY[ix(i)], A.ATZ[ix(i)]});
  std::array<float, 3> centroid{};
  std::array<float, 6> t{};
  inertia_tensor(points, centroid, t);
  std::array<float, 9> r{};
  EIGJAC(t, r, 3, 0);
  Mat3 o;
  // Row i of o is eigenvector i, so row 0 has the largest moment (the normal of a flat molecule)
  // and row 2 the smallest (its long axis).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) o[i][j] = r[static_cast<std::size_t>(j + 3 * i)];
  Mat3 w = o;
  // The long axis goes to window x and the normal to depth. Exchanging two rows and negating one
  // leaves the determinant as it was.
  for (int j = 0; j < 3; ++j) {
    w[0][j] = -o[2][j];
    w[2][j] = o[0][j];
  }
  // Eigenvectors may form a left-handed set, for one after a column swap in the sort; flipping the
  // depth axis prevents a mirrored molecule.
  if (std::fabs(det3(w) - 1.0f) >= 0.0001f)
    for (int j = 0; j < 3; ++j) w[2][j] = -w[2][j];
  view.VWORI = w;
  // The limit counts all atoms, not just the shown ones; the pair loops below run once per tilt.
  if (A.TATOM > MAXPAX) return;
  // Overlap refinement: tilt the view a little when atoms hide each other.
  std::vector<std::array<float, 3>> p;
  // Shift and scale are left out: only differences between atoms count, and the limits below are
  // in model units.
  for (int i : shown) {
    const float v[3] = {A.ATX[ix(i)], A.ATY[ix(i)], A.ATZ[ix(i)]};
    std::array<float, 3> q{};
    for (int k = 0; k < 3; ++k) q[k] = w[k][0] * v[0] + w[k][1] * v[1] + w[k][2] * v[2];
    p.push_back(q);
  }
  const std::size_t np = p.size();
  bool close = false;
  for (std::size_t i = 0; i < np && !close; ++i)
    for (std::size_t j = i + 1; j < np && !close; ++j) {
      const float du = p[i][0] - p[j][0], dv = p[i][1] - p[j][1];
      // Refinement starts only if some pair lies less than 0.25 apart in projection (0.0625 is its
      // square).
      close = du * du + dv * dv < 0.0625f;
    }
  if (!close) return;
  // The crowding score sums 1/d² over pairs within 1 unit in both directions: 0.5 apart adds 4,
  // 0.2 apart adds 25. The floor of 1e-6 keeps coinciding atoms finite.
  float best = 0.0f;
  for (std::size_t i = 0; i < np; ++i)
    for (std::size_t j = i + 1; j < np; ++j) {
      const float du = p[i][0] - p[j][0], dv = p[i][1] - p[j][1];
      if (std::fabs(du) < 1.0f && std::fabs(dv) < 1.0f) best += 1.0f / std::max(du * du + dv * dv, 1e-6f);
    }
  bool found = false;
  Mat3 best_t{};
  std::vector<std::array<float, 2>> q(np);
  // Tries 48 tilts, -30 to 30 degrees in steps of 10 about x, then y, leaving out the untilted
  // view already scored.
  for (int ia = -3; ia <= 3; ++ia)
    for (int ib = -3; ib <= 3; ++ib) {
      if (ia == 0 && ib == 0) continue;
      const float ar = static_cast<float>(10 * ia) / DEGRAD, br = static_cast<float>(10 * ib) / DEGRAD;
      const float ca = std::cos(ar), sa = std::sin(ar), cb = std::cos(br), sb = std::sin(br);
      const Mat3 T{{{cb, sb * sa, -sb * ca}, {0.0f, ca, sa}, {sb, -sa * cb, cb * ca}}};
      for (std::size_t i = 0; i < np; ++i)
        for (int k = 0; k < 2; ++k)
          q[i][static_cast<std::size_t>(k)] = T[k][0] * p[i][0] + T[k][1] * p[i][1] + T[k][2] * p[i][2];
      float score = 0.0f;
      bool over = false;
      for (std::size_t i = 0; i < np && !over; ++i)
        for (std::size_t j = i + 1; j < np; ++j) {
          const float du = q[i][0] - q[j][0], dv = q[i][1] - q[j][1];
          if (std::fabs(du) <= 1.0f && std::fabs(dv) <= 1.0f) {
            score += 1.0f / std::max(du * du + dv * dv, 1e-6f);
            // Terms are positive, so a score past the best cannot recover and the tilt is
            // abandoned.
            if (score > best) {
              over = true;
              break;
            }
          }
        }
      if (!over && score < best) {
        best = score;
        best_t = T;
        found = true;
      }
    }
  // The tilt was tested on points already turned by VWORI, so it multiplies from the left.
  if (found) view.VWORI = multiply(best_t, view.VWORI);
}

}  // namespace dorva
