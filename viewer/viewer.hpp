// The entry viewer as the other screens see it: its start-up switches, the
// cached entry it forgets, and the screen. The model side has headers of
// its own: viewer_state.hpp (entry cache, fragment highlight, switches),
// model.hpp (the 3D model records and GET3D), model_cache.hpp (GET3DM, fit,
// shown atoms, labels), symmetry_codes.hpp, packing.hpp,
// view_transform.hpp, drawing_layer.hpp and rendering.hpp (MVDRAW,
// SETCOL, the key, the toggles).
#pragma once

#include "tables/main_storage.hpp"

namespace dorva {

// Forgets the cached entry.
int ENTFGT();
// Takes the viewer's switches from the options.
int MVINIT();
// Process 3, the entry viewer.
int VIEWER(int& IPROC, int& IRETPR, RefList& VWRREF, RowList& VWRROW, int& NVWREF);

}  // namespace dorva
