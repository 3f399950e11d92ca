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

// Replaced by the graphics library (graphics/).
DORVA_STAND_IN int GLINIT(int, int, int) {
  TRMSEL();
  return 0;
}
// Replaced by the graphics library (graphics/).
DORVA_STAND_IN void GLBELL() {}
// Replaced by the graphics library (graphics/).
DORVA_STAND_IN int GLQINI() { return 0; }
// Replaced by the graphics library (graphics/).
DORVA_STAND_IN void GETSTR(int LUNIT, std::string& STRING, int NCHAR, int) {
  std::string line;
  int n = NCHAR > 0 ? NCHAR : 80;
  if (unit_read_record(LUNIT, line) != 0) line.clear();
  line.resize(static_cast<std::size_t>(n), ' ');
  STRING = line;
}
// Replaced by the X driver (graphics/x11/).
DORVA_STAND_IN void xdclose() {}
// Replaced by the panel toolkit (panels/).
DORVA_STAND_IN void PSUNIT(int, int) {}
// Replaced by the panel toolkit (panels/): DLGCEN.
DORVA_STAND_IN void set_dialog_centre(int, int) {}
// Replaced by the table store (tables/).
DORVA_STAND_IN int CLSSCR() { return 0; }
// Replaced by the table store (tables/).
DORVA_STAND_IN void reset_table_counts() {}
// Replaced by the table store (tables/): ROOTNM.
DORVA_STAND_IN void set_root_name(const std::string&) {}
// Replaced by the database library (db/).
DORVA_STAND_IN void zelf_init() {}
// Replaced by the database library (db/).
DORVA_STAND_IN void zelf_exit() {}
// Replaced by the database access layer (db/).
DORVA_STAND_IN int U200(int&) { return 0; }
// Replaced by the plots (plots/).
DORVA_STAND_IN int PLTDEF(int* PLTSTY) {
  PLTSTY[12] = 56;
  PLTSTY[13] = 1;
  PLTSTY[14] = 40;
  PLTSTY[15] = 2;
  return 0;
}
// Replaced by the entry viewer (viewer/).
DORVA_STAND_IN int ENTFGT() { return 0; }
// Replaced by the entry viewer (viewer/).
DORVA_STAND_IN int MVINIT() { return 0; }

// Replaced by the spreadsheet (sheet/): without it the run ends here.
DORVA_STAND_IN int SPRSHT(int&, int&, int&, int*, std::vector<std::string>&, int*, int&, int*, int*, int*, int&) {
  not_there("TABLE SPREADSHEET");
  QUITPR();
}
// Replaced by the plots (plots/).
DORVA_STAND_IN int PLTSCR(int& IPROC, int&, int&, int*, std::vector<std::string>&, std::vector<std::string>&, int*,
                          int&, int*) {
  not_there("PLOT");
  IPROC = 1;
  return 0;
}
// Replaced by the entry viewer (viewer/).
DORVA_STAND_IN int VIEWER(int& IPROC, int& IRETPR, std::vector<std::string>&, int*, int&) {
  not_there("ENTRY VIEWER");
  IPROC = IRETPR;
  return 0;
}
// Replaced by the page editor (plots/).
DORVA_STAND_IN int PSEDIT(int& IPROC, int& IRETPR, int*, std::vector<std::string>&) {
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
DORVA_STAND_IN int CORSHT(int& IPROC, int&, int*, int*) {
  not_there("CORRELATION/COVARIANCE SPREADSHEET");
  IPROC = 1;
  return 0;
}

}  // namespace dorva
