// Placeholders for the routines of the entry viewer that are not built yet.
// Each is replaced here, in place, by the real routine.
#include "frame/format.hpp"
#include "viewer/viewer.hpp"

namespace dorva {

int VIEWER(int& IPROC, int& IRETPR, RefList&, RowList&, int&) {
  list_write_unit(6, {std::string_view("ENTRY VIEWER: the screen is not there yet.")});
  IPROC = IRETPR;
  return 0;
}

}  // namespace dorva
