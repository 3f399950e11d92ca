// Crystal geometry shared by the 3D model, the packing, the measurements
// and the exports: distances, angles and torsions of single-precision
// points (computed in double, angles and torsions by atan2 so that they keep
// their digits near 0 and 180), and fractional to Cartesian coordinates
// through the cell of a model.
#pragma once

#include <array>

#include "db/model_cell.hpp"

namespace dorva {

using Vec3 = std::array<float, 3>;

// Factor from degrees to radians (by division).
constexpr float DEGRAD = 57.29578f;

void GEODST(const Vec3& p1, const Vec3& p2, float& d);
// Angle p1-p2-p3 at p2, 0..180 degrees; 0 when p1 or p3 coincides with p2.
void GEOANG(const Vec3& p1, const Vec3& p2, const Vec3& p3, float& angle);
// Signed torsion p1-p2-p3-p4, -180..180 degrees; +90 when three of the
// points lie on one line (no plane to measure from).
void GEOTOR(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4, float& torsion);
// w = u x v, normalised unless it is (nearly) zero.
void XPRODN(const Vec3& u, const Vec3& v, Vec3& w);
// Arc cosine in degrees; c outside -1..1 is clamped in the caller's variable.
float ACOSDG(float& c);

// ORTA and ORTB of the cell record from its CELL. A cell with a length or
// angle of 0 or less, or with angles that no cell can have, gives identity
// matrices (the latter with a message on standard output).
void ORTMAT(ModelCellRecord& cell);
// Fractional (fx, fy, fz) to Cartesian (x, y, z) through the cell's ORTA.
void FRTOCA(const ModelCellRecord& cell, float fx, float fy, float fz, float& x, float& y, float& z);

}  // namespace dorva
