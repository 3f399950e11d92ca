// Symmetry codes (1000 op + 100 (t1+5) + 10 (t2+5) + (t3+5)) and atom codes
// (atom + 1000 symmetry code), and the operators' algebra on them.
#pragma once

#include <array>

#include "db/model_cell.hpp"

namespace dorva {

constexpr int SYMIDC = 1555;     // operator 1, no translation
constexpr int MAXTRN = 4;        // lattice translations -4..+4 can be coded
constexpr int MAXSCD = 192999;   // highest symmetry code

// CODE = the symmetry code of operator OP and translations T1..T3, or 0
// unless OP is 1..192 and each T -4..4.
void PKSYMC(int& code, int op, int t1, int t2, int t3);
// ACODE = ATOM + 1000 SCODE, or 0. An atom number of 1000 or more cannot be
// coded: "PKSCOD: ATMNUM TOO LARGE" on standard output and 0.
void PKSCOD(int& acode, int scode, int atom);
// The symmetry code and the atom of an atom code (both 0 for ACODE <= 0).
void UPKSCD(int acode, int& scode, int& atom);
// The operator and translations of a symmetry code; OP 0 when a digit is 0.
void UNPSYM(int scode, int& op, int& t1, int& t2, int& t3);
// UNPSYM with the identity 1555 taken directly.
void CSYMOP(int scode, int& op, std::array<int, 3>& t);

// Operator algebra on the operators of a model's cell (MDLCEL in the
// program).
using SymMatrix = std::array<std::array<float, 4>, 3>;
// The symmetry code of SC2 applied after SC1 (-1 when either names no operator).
int COMSYM(const ModelCellRecord& cell, int sc1, int sc2);
// The symmetry code of the cell's operator that M is, with its lattice
// translation; -2 without operators or when none matches, -1 when the
// translation cannot be coded.
int SYMIDN(const ModelCellRecord& cell, const SymMatrix& m);
// Operator OP of SYMOP and the translations applied to a fractional point
// (0, 0, 0 for an OP outside 1..192).
void SYMAPP(float fx, float fy, float fz, int op, int t1, int t2, int t3,
            const std::array<SymMatrix, MAXSYM>& symop, float& ox, float& oy, float& oz);
// The integer below or at X; above or at X (an X within 1e-6 of an
// integer is that integer).
int RFLOOR(float x);
int RCEIL(float x);

}  // namespace dorva
