// Start-up steps, terminal selection and the end of the run.
#pragma once

#include <string>

namespace dorva {

// Terminal word values (one of them is assigned by TRMSEL) and the status
// bits of the numbered messages.
constexpr int TRM_X = 0x8000;
constexpr int TRM_T42 = 0x2000;
constexpr int TRM_T41 = 0x1000;
constexpr int TRM_T40 = 0x0800;
constexpr int TRM_FATAL = 0x100;   // set while a fatal numbered message is written
constexpr int TRM_QUIET = 0x200;   // would silence warnings; never set

struct Terminal {
  int TRMWRD = 0;
  bool first = true;   // TRMSEL works on its first call only
  int gin_device = 64; // GIN device code chosen for a 4200 terminal (first word of the pen record)
};
inline Terminal terminal;

// The process numbers that have a screen.
bool has_screen(int iproc);
// After a pass with no screen for IPROC: " NO SUCH PROCESS" and the return
// process; when that has no screen either, the table spreadsheet (1).
void no_such_process(int& IPROC, int& IRETPR);

int TRMINI();
int TRMSEL();
// Only the twelfth argument is used (set to 0).
int INITAL(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int* a8, int a9, int a10, int a11,
           int& a12, int len);
[[noreturn]] void QUITPR();
[[noreturn]] void ERRSTP();

}  // namespace dorva
