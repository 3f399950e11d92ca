// The model cache (the 3D model follows the current entry), the start view
// of a new model and the fitting into the window, the rules that decide
// which atoms are shown and labelled, and the contact-line table.
#pragma once

#include <span>

#include "db/entry.hpp"
#include "db/shown_entry.hpp"
#include "viewer/model.hpp"
#include "viewer/view_transform.hpp"

namespace dorva {

// Makes MODEL the 3D model of CURRENT, the current entry: when CACHE says
// the model was built from this entry, nothing; else GET3D and, for a
// built model, its residues, bond types, start view (into VIEW), labels,
// residue centroids and an empty contact-line table. CACHE then keeps the
// entry.
void GET3DM(CurrentEntry& current, EntryCache& cache, Model3D& model, ViewTransform& view);
// The bounding box of ATOMS and the start values of VIEW for them.
void VWBBOX(ModelAtoms& atoms, ViewTransform& view);
// Fits the shown atoms of MODEL (and its cell, when shown) into VIEW's window.
void MVFIT(const Model3D& model, ViewTransform& view);
// The Reset button: the program's view back to its start values, then fitted.
void MVIDEN();
// Whether atom N of MODEL is shown (hydrogens, the packing box, "?" labels).
bool ATMDSP(const Model3D& model, int n);
// Whether both atoms of bond K of MODEL are shown.
bool BNDVIS(const Model3D& model, int k);
// Whether ATMDSP of atom N writes a message (a residue number out of range
// while packed); ATMDSP of any other atom may be asked once and remembered.
bool atmdsp_writes(const Model3D& model, int n);
// ATMDSP and BNDVIS on the program's model (model3d).
bool ATMDSP(int n);
bool BNDVIS(int k);
// Stores the label rule: N element numbers of LIST, EIFLAG 1 label them
// (every atom for an empty list), 0 label the others (none for an empty list).
void LABCHG(int n, std::span<const int> list, int eiflag);
// Applies the label rule of MODEL's switches to its atoms' label flags.
void MVSAPL(Model3D& model);

// The contact lines: their count; line L's atoms and end points (OK 0 when
// L is no line); the display object owning line L; the table emptied.
void MVNBNM(int& n);
void MVNBGL(int l, int& a1, int& a2, float& x1, float& y1, float& z1, float& x2, float& y2, float& z2,
            int& ok);
void MVNBOL(int l, int& obj);
void MVCLTB(ViewerSwitches& switches);

}  // namespace dorva
