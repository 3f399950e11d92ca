// Symmetry codes (1000 op + 100 (t1+5) + 10 (t2+5) + (t3+5)) and atom codes
// (atom + 1000 symmetry code), and the operators' algebra on them.
#pragma once

#include <array>

#include "db/model_cell.hpp"

namespace dorva {

constexpr int SYMIDC = 1555;     // operator 1, no translation
constexpr int MAXTRN = 4;        // lattice translations -4..+4 can be coded
constexpr int MAXSCD = 192999;   // highest symmetry code

void PKSYMC(int& code, int op, int t1, int t2, int t3);
// ACODE = ATOM + 1000 SCODE, or 0. An atom number of 1000 or more cannot be
// coded: "PKSCOD: ATMNUM TOO LARGE" on standard output and 0.
void PKSCOD(int& acode, int scode, int atom);
void UPKSCD(int acode, int& scode, int& atom);
void UNPSYM(int scode, int& op, int& t1, int& t2, int& t3);
void CSYMOP(int scode, int& op, std::array<int, 3>& t);

// Operator algebra on the operators of a model's cell (MDLCEL in the
// program).
using SymMatrix = std::array<std::array<float, 4>, 3>;
int COMSYM(const ModelCellRecord& cell, int sc1, int sc2);
int SYMIDN(const ModelCellRecord& cell, const SymMatrix& m);
void SYMAPP(float fx, float fy, float fz, int op, int t1, int t2, int t3,
            const std::array<SymMatrix, MAXSYM>& symop, float& ox, float& oy, float& oz);
int RFLOOR(float x);
int RCEIL(float x);

}  // namespace dorva
