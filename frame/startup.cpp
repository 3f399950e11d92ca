// Start-up steps of the frame, terminal selection, the exit path.
#include "frame/startup.hpp"

#include "frame/format.hpp"
#include "frame/links.hpp"
#include "frame/options.hpp"
#include "frame/system.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

constexpr int TTYUNIT = 13;

void say(std::string_view text) { list_write_unit(6, {text}); }
void blank_line() { list_write_unit(6, {}); }

void default_terminal() {
  say("Defaulting to X windows terminal type.");
  say("Run with -term <terminal type> for others.");
  terminal.TRMWRD = TRM_X;
}

// The input device of a 4200 terminal, asked until an answer is accepted.
void ask_gin_device() {
  for (;;) {
    say("Please enter one of the following input devices,");
    say("or just press <return> to for MOUSE:");
    say("    MOUSE   - or just M");
    say("    JOYDISK - or just J");
    say("    TABLET-P0");
    say("    TABLET-P1");
    std::string answer(40, ' ');
    if (fmt_read_unit(5, "(A)", {&answer}) != 0) {
      say("End of input file: Cannot proceed");
      run_stop();
    }
    answer = blank_padded(answer, 40);
    UPSUBS(answer, 1, 40);
    LFTJST(answer);
    if (answer[0] == 'J') terminal.gin_device = 0;
    else if (answer[0] == 'M') terminal.gin_device = 64;
    else if (answer.substr(0, 9) == "TABLET-P0") terminal.gin_device = 8;
    else if (answer.substr(0, 9) == "TABLET-P1") terminal.gin_device = 16;
    else if (ISALLB(answer)) terminal.gin_device = 64;
    else {
      blank_line();
      say("??? Unrecognised device - Please try again...");
      blank_line();
      continue;
    }
    return;
  }
}

}  // namespace

bool has_screen(int iproc) {
  switch (iproc) {
    case 1: case 2: case 3: case 4: case 23: case 24: return true;
    default: return false;
  }
}

void no_such_process(int& IPROC, int& IRETPR) {
  say("NO SUCH PROCESS");
  IPROC = IRETPR;
  // A return process without a screen would repeat this pass for ever.
  if (!has_screen(IPROC)) IPROC = 1;
}

int TRMINI() {
  int sigint = 2, sigterm = 15;
  trapsig(sigint);
  trapsig(sigterm);
  OPTINI("UNIX");
  if (links.zelf_init) links.zelf_init();
  CHRINI();
  CHRTAB();
  // The terminal device is opened only when it is there: an open with an
  // unknown status would otherwise create a plain file of that name.
  if (file_exists("/dev/tty")) {
    OpenSpec os;
    os.file = "/dev/tty";
    os.status = "UNKNOWN";
    unit_open(TTYUNIT, os);  // a failure is ignored
  }
  return 0;
}

int TRMSEL() {
  if (!terminal.first) return 0;
  terminal.first = false;
  std::string term(40, ' ');
  int n = ENVget("-term", 0, term);
  if (n <= 0) {
    default_terminal();
    return 0;
  }
  UPSUBS(term, 1, 40);
  LFTJST(term);
  std::string_view t3 = std::string_view(term).substr(0, 3);
  if (term[0] == 'X') terminal.TRMWRD = TRM_X;
  else if (t3 == "T42") {
    terminal.TRMWRD = TRM_T42;
    ask_gin_device();
  } else if (t3 == "T41") terminal.TRMWRD = TRM_T41;
  else if (t3 == "T40") terminal.TRMWRD = TRM_T40;
  else if (ISALLB(term)) run_stop("EXIT requested");
  else {
    blank_line();
    say("??? Unrecognised terminal - Please try again...");
    blank_line();
    default_terminal();
  }
  return 0;
}

int INITAL(int, int, int, int, int, int, int, int*, int, int, int, int& a12, int) {
  a12 = 0;
  CHRINI();
  int op = 6;
  if (links.U200) links.U200(op);
  return 0;
}

void QUITPR() {
  if (links.CLSSCR) links.CLSSCR();
  int op = 7;
  if (links.U200) links.U200(op);
  ERRSTP();
}

void ERRSTP() {
  if (links.xdclose) links.xdclose();
  if (links.zelf_exit) links.zelf_exit();
  run_stop();
}

}  // namespace dorva
