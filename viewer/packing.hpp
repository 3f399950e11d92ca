// Crystal packing: the unit cell filled with symmetry and lattice copies of
// the entry's residues, and the viewer's "Packing" toggle.
#pragma once

#include "db/shown_entry.hpp"
#include "viewer/model.hpp"

namespace dorva {

// Appends to MODEL the copies of its residues, by every operator and
// lattice translation, whose centroid falls in the packing box, with their
// atoms, bonds and atom codes; the copies take their parents' HIGHLIGHT.
void MVPACK(Model3D& model, HighlightFlags& highlight);
// The "Packing" toggle on the program's model: packed or own atoms, the
// unit cell with them, recoloured, fitted and redrawn.
void MVTGPK();

}  // namespace dorva
