// The structure database as the rest of the program sees it: the library's
// start and end, and the current-entry reader.
#pragma once

namespace dorva {

// Database file library: start-up and shut-down of the main side's bindings.
void zelf_init();
void zelf_exit();
// The current-entry reader; OPERATION selects what it does.
int U200(int& operation);

}  // namespace dorva
