// Least stand-ins for routines of subsystems that are not linked yet. Each
// is weak: the real routine of the named subsystem replaces it.
#include "frame/stand_ins.hpp"

#include "frame/format.hpp"
#include "frame/startup.hpp"
#include "frame/units.hpp"

#define DORVA_STAND_IN __attribute__((weak))

namespace dorva {

namespace {
void not_there(std::string_view screen) {
  std::string line = std::string(screen) + ": the screen is not there yet.";
  list_write_unit(6, {std::string_view(line)});
}
}  // namespace

// Replaced by the database library (db/).
DORVA_STAND_IN void zelf_init() {}
// Replaced by the database library (db/).
DORVA_STAND_IN void zelf_exit() {}
// Replaced by the database access layer (db/).
DORVA_STAND_IN int U200(int&) { return 0; }
// Replaced by the plots (plots/).
DORVA_STAND_IN int PLTDEF(PlotStyle& PLTSTY) {
  PLTSTY[13] = 56;  // text size
  PLTSTY[14] = 1;   // symbol shape
  PLTSTY[15] = 40;  // symbol size
  PLTSTY[16] = 2;   // line width
  return 0;
}
// Replaced by the entry viewer (viewer/).
DORVA_STAND_IN int ENTFGT() { return 0; }
// Replaced by the entry viewer (viewer/).
DORVA_STAND_IN int MVINIT() { return 0; }

// Replaced by the plots (plots/).
DORVA_STAND_IN int PLTSCR(int& IPROC, int&, int&, Panel&, RefList&, RowList&, int&, PlotStyle&) {
  not_there("PLOT");
  IPROC = 1;
  return 0;
}
// Replaced by the entry viewer (viewer/).
DORVA_STAND_IN int VIEWER(int& IPROC, int& IRETPR, RefList&, RowList&, int&) {
  not_there("ENTRY VIEWER");
  IPROC = IRETPR;
  return 0;
}
// Replaced by the page editor (plots/).
DORVA_STAND_IN int PSEDIT(int& IPROC, int& IRETPR, Panel&) {
  not_there("POSTSCRIPT EDITOR");
  IPROC = IRETPR;
  return 0;
}
// Replaced by the spreadsheet (sheet/).
DORVA_STAND_IN int FRGVEW(int& IPROC, int&) {
  not_there("FRAGMENT VIEW");
  IPROC = 1;
  return 0;
}
// Replaced by the spreadsheet (sheet/).
DORVA_STAND_IN int CORSHT(int& IPROC, int&, ParSel&, NpSel&) {
  not_there("CORRELATION/COVARIANCE SPREADSHEET");
  IPROC = 1;
  return 0;
}

}  // namespace dorva
