// The main program: start-up in its fixed order, then one screen per pass
// of the process loop, chosen by the process number.
#include <array>
#include <string>
#include <vector>

#include "frame/frame.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/panels.hpp"
#include "plots/plots.hpp"
#include "sheet/handover.hpp"
#include "sheet/sheet.hpp"
#include "tables/tables.hpp"
#include "viewer/viewer.hpp"

namespace dorva {

namespace {

constexpr int HLPUNIT = 77;
// The storage that travels between the screens; created once.
struct MainStorage {
  int IPROC = 1;
  int IRETPR = 0;
  int PLTMOD = 0;
  UnitPool UNTPOL{};
  ParSel PARSEL{};
  NpSel NPSEL{};
  RefList VWRREF;
  RowList VWRROW{};
  int NVWREF = 0;
  PlotStyle PLTSTY{};
  int LOADFL = 0;
  std::string HLPNAM;  // a path only: as long as the job name makes it
};

// The help file is only read, so viewing a job never writes into its
// folder (which may be read-only). Without one the run goes on and HELP
// and ABOUT say that no documentation is available; one that cannot be
// read (a FIFO or device of that name is refused, not waited on) is
// reported on standard error first.
void open_help_file(MainStorage& m) {
  const int n = UNTFNM(HLPUNIT, m.HLPNAM);
  if (n <= 0) return;
  const std::string name = m.HLPNAM.substr(0, static_cast<std::size_t>(n));
  OpenSpec os;
  os.file = name;
  os.status = "OLD";
  os.read_only = true;
  if (unit_open(HLPUNIT, os) != 0 && unit_open_fault() != OpenFault::missing)
    unit_write_record(0, unit_open_message(HLPUNIT, name));
}

void take_root_name() {
  std::string root(ROOTLEN, ' ');
  int n = ENVget("-j", 0, root);
  if (n > static_cast<int>(ROOTLEN)) {
    // A cut job name would name other files: refuse it.
    list_write_unit(6, {ROOT_TOO_LONG, n});
    run_stop("EXIT requested");
  }
  store.ROOTNM = root;
}

}  // namespace

[[noreturn]] void MAINPG() {
  static MainStorage m;
  // 1. Signals, options, database library, character tables, terminal device.
  TRMINI();
  // 2. The help file, when there is one, stays open on unit 77 for the whole run.
  open_help_file(m);
  // 3. PostScript output off.
  PSUNIT(0, 0);
  // 4, 5. Terminal type, then the graphics library.
  TRMSEL();
  GLINIT(6, 5, 1);
  // 6. Dialog centre.
  dialogs.DLGCEN = {2047, 1565};
  // 7. Plot style defaults.
  PLTDEF(m.PLTSTY);
  // 8. Character tables again and the database list.
  int a12 = 0;
  INITAL(12, 13, 12, 18, 16, 17, 19, m.UNTPOL.data(), 2000, 5, 0, a12, 8);
  // 9. Root name of the job's files.
  take_root_name();
  // 10. The viewer forgets its cached entry and takes its switches.
  ENTFGT();
  MVINIT();
  // 11. The loop starts on the table spreadsheet.
  m.IPROC = 1;
  m.LOADFL = 0;
  m.IRETPR = 0;
  store.NTESTS = 0;
  store.NROWS = 0;

  for (;;) {
    switch (m.IPROC) {
      case 1:
        SPRSHT(m.IPROC, m.IRETPR, m.PLTMOD, m.UNTPOL, m.VWRREF, m.VWRROW, m.NVWREF, m.PARSEL,
               m.NPSEL, m.PLTSTY, m.LOADFL);
        break;
      case 2:
        PLTSCR(m.IPROC, m.IRETPR, m.PLTMOD, PICTAB, m.VWRREF, m.VWRROW, m.NVWREF, m.PLTSTY);
        break;
      case 3:
        VIEWER(m.IPROC, m.IRETPR, m.VWRREF, m.VWRROW, m.NVWREF);
        break;
      case 4:
        PSEDIT(m.IPROC, m.IRETPR, PICTAB);
        break;
      case 23:
        FRGVEW(m.IPROC, m.IRETPR);
        break;
      case 24:
        CORSHT(m.IPROC, m.IRETPR, m.PARSEL, m.NPSEL);
        break;
      default:
        no_such_process(m.IPROC, m.IRETPR);
        break;
    }
  }
}

}  // namespace dorva
