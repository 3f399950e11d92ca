// Crystal packing: the unit cell filled with symmetry and lattice copies of
// the entry's residues, and the viewer's "Packing" toggle.
#pragma once

namespace dorva {

void MVPACK();
void MVTGPK();

}  // namespace dorva
