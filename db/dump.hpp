// The dump of the current entry's loaded sections on a unit.
#pragma once

namespace dorva {

// Writes PART (1 mask, 2 text, 3 connectivity, 4 data) of the current
// entry on UNIT when it has been read and is not empty.
void WRENTR(int part, int unit);
// One header line for section NUMBER + OFFSET.
void WRSECT(int number, int offset, int unit);

}  // namespace dorva
