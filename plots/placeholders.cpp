// Placeholders for the routines of the plots and the page editor that are
// not built yet. Each is replaced here, in place, by the real routine.
#include "frame/format.hpp"
#include "plots/plots.hpp"

namespace dorva {

namespace {
void not_there(std::string_view screen) {
  std::string line = std::string(screen) + ": the screen is not there yet.";
  list_write_unit(6, {std::string_view(line)});
}
}  // namespace

int PSEDIT(int& IPROC, int& IRETPR, Panel&) {
  not_there("POSTSCRIPT EDITOR");
  IPROC = IRETPR;
  return 0;
}

}  // namespace dorva
