// Placeholders for the routines of the analysis screens that are not built
// yet. Each is replaced here, in place, by the real routine.
#include "frame/format.hpp"
#include "sheet/handover.hpp"

namespace dorva {

namespace {
void not_there(std::string_view screen) {
  std::string line = std::string(screen) + ": the screen is not there yet.";
  list_write_unit(6, {std::string_view(line)});
}
}  // namespace

// The thumbnail stays empty.
void DGRDRW(Panel&, int) {}
bool PCA_AVAILABLE() { return false; }

int FRGVEW(int& IPROC, int&) {
  not_there("FRAGMENT VIEW");
  IPROC = 1;
  return 0;
}

int CORSHT(int& IPROC, int&, ParSel&, NpSel&) {
  not_there("CORRELATION/COVARIANCE SPREADSHEET");
  IPROC = 1;
  return 0;
}

}  // namespace dorva
