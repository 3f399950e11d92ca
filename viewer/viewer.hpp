// The entry viewer as the other screens see it: its start-up switches, the
// cached entry it forgets, and the screen.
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
