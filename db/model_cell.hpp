// The cell and symmetry block of the viewer's 3D model (its one instance
// is MDLCEL, part of the viewer's model record). The crystal geometry
// routines fill CELL's matrices here; the 3D model and the packing fill
// the corners and the operators.
#pragma once

#include <array>

namespace dorva {

constexpr int MAXSYM = 192;  // symmetry operators of one model

struct ModelCellRecord {
  std::array<float, 6> CELL{};   // a, b, c (Angstrom), alpha, beta, gamma (degrees)
  std::array<float, 6> ORTA{};   // fractional -> Cartesian, lower triangle: A11 A21 A22 A31 A32 A33
  std::array<float, 6> ORTB{};   // Cartesian -> fractional, same order
  std::array<std::array<float, 3>, 8> CORNC{};  // cell corners, Cartesian
  std::array<std::array<float, 3>, 8> CORNF{};  // cell corners, fractional
  int NSYMOP = 0;
  // Operator k (from 1): SYMOP[k-1][i-1][j-1] rotation element (i, j),
  // SYMOP[k-1][i-1][3] translation along axis i in cell fractions.
  std::array<std::array<std::array<float, 4>, 3>, MAXSYM> SYMOP{};

  void reset() { *this = ModelCellRecord{}; }
};

}  // namespace dorva
