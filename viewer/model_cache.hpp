// The model cache (the 3D model follows the current entry), the start view
// of a new model and the fitting into the window, the rules that decide
// which atoms are shown and labelled, and the contact-line table.
#pragma once

#include <span>

namespace dorva {

void GET3DM();
void VWBBOX();
void MVFIT();
void MVIDEN();
bool ATMDSP(int n);
bool BNDVIS(int k);
void LABCHG(int n, std::span<const int> list, int eiflag);
void MVSAPL();

void MVNBNM(int& n);
void MVNBGL(int l, int& a1, int& a2, float& x1, float& y1, float& z1, float& x2, float& y2, float& z2,
            int& ok);
void MVNBOL(int l, int& obj);
void MVCLTB();

}  // namespace dorva
