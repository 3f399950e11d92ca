// Placeholders for the database routines that are not built yet. Each is
// replaced here, in place, by the real routine.
#include "db/db.hpp"

namespace dorva {

int U200(int&) { return 0; }

}  // namespace dorva
