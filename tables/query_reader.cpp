// Query definition file reader (being built).
#include "tables/query.hpp"

namespace dorva {

void PACNSR(int) { query.NQATOM = 0; query.NQBOND = 0; }

}  // namespace dorva
