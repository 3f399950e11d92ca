// The view transform of the 3D pane (shift, orientation, scale, view
// matrix, window offsets, zoom), its operations, the principal-axes
// orientation and the Jacobi eigen-analysis it uses.
#pragma once

#include <array>
#include <span>

#include "viewer/model.hpp"

namespace dorva {

using Mat3 = std::array<std::array<float, 3>, 3>;   // [row][column]

constexpr float ZOOMLO = 0.05f, ZOOMHI = 500.0f;    // open range of VWZOOM
constexpr int MAXPAX = 75;                          // atoms of the overlap refinement

struct ViewTransform {
  std::array<float, 3> VWSHFT{};
  Mat3 VWORI{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  float VWSCAL = 1.0f;
  std::array<float, 3> VWOFF{};
  Mat3 VWMAT{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  float VWZOOM = 1.0f;
  void reset() { *this = ViewTransform{}; }
};
inline ViewTransform VWXFRM;

// The window plane point (sx, sy, depth sz) of the model point (x, y, z)
// through VIEW; the form without a view projects through the program's
// one, VWXFRM.
void MVPROJ(const ViewTransform& view, float x, float y, float z, float& sx, float& sy, float& sz);
void MVPROJ(float x, float y, float z, float& sx, float& sy, float& sz);
// OP 1 rotate AMOUNT degrees about AXIS, 2 shift AMOUNT Angstrom along
// AXIS, 3 zoom by the factor AMOUNT of the program's view. No redraw.
void MVDBX(int op, int axis, float amount);
// Orients VIEW on the principal axes of MODEL's shown atoms (the flattest
// side towards the viewer), tilted a little when atoms would hide others.
void MVPAXS(const Model3D& model, ViewTransform& view);

// Eigenvalues (descending, on the diagonal of A) and, unless MV = 1, the
// eigenvectors as the columns of R (column-major, R[i + N j]). A is packed
// upper-triangular: element (i, j), i <= j, from 1, at i + j (j - 1) / 2.
void EIGJAC(std::span<float> a, std::span<float> r, int n, int mv);
void EIGSYM(std::span<float> a, std::span<float> r, int n, int mv);

// The centroid of POINTS and their inertia tensor about it, packed as
// EIGJAC takes it (xx, xy, yy, xz, yz, zz; products of inertia negated),
// summed in double. Both are 0 for no points.
void inertia_tensor(std::span<const std::array<float, 3>> points, std::array<float, 3>& centroid,
                    std::array<float, 6>& tensor);

}  // namespace dorva
