// Terminal selection with scripted input, the signal trap, numbered
// messages, the process fall-back and the time services.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "frame/frame.hpp"
#include "tests/frame/child.hpp"

namespace dorva {
namespace {

using dorva::testing::ChildResult;
using dorva::testing::run_child;

// TRMSEL in a fresh child with the given command line and standard input.
ChildResult select_terminal(std::vector<std::string> args, const std::string& input = {}) {
  return run_child(
      [&] {
        // The child sets its own command line and starts the reading of it afresh, so no option
        // from an earlier case can carry over.
        command_line = args;
        command_pass = CommandLineState{};
        OPTINI("UNIX");
        TRMSEL();
        TRMSEL();  // the second call does nothing
        std::string line = "TRMWRD=" + std::to_string(terminal.TRMWRD) + " GIN=" + std::to_string(terminal.gin_device);
        // The result goes to unit 0, which the tests read back as standard error, so it stays
        // apart from the notices and prompts that TRMSEL puts on standard output.
        unit_write_record(0, line);
        run_stop();
      },
      input);
}

constexpr const char* DEFAULT_NOTICE =
    " Defaulting to X windows terminal type.\n"
    " Run with -term <terminal type> for others.\n";
constexpr const char* DEVICE_PROMPT =
    " Please enter one of the following input devices,\n"
    " or just press <return> to for MOUSE:\n"
    "     MOUSE   - or just M\n"
    "     JOYDISK - or just J\n"
    "     TABLET-P0\n"
    "     TABLET-P1\n";

TEST(TRMSEL, TerminalTypes) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int word;
  };
  // The words are written in hexadecimal here but compared in decimal: 0x8000 is reported as
  // 32768, 0x1000 as 4096 and 0x800 as 2048. An unknown name ends in the same notice and word as
  // no option at all.
  const Case cases[] = {
      {{}, DEFAULT_NOTICE, 0x8000},
      {{"-term", "x11"}, "", 0x8000},
      {{"-term", "X"}, "", 0x8000},
      {{"-term", "t4107"}, "", 0x1000},
      {{"-term", "T4014"}, "", 0x800},
      {{"-term", "vt100"}, std::string("\n ??? Unrecognised terminal - Please try again...\n\n") + DEFAULT_NOTICE, 0x8000},
  };
  for (const Case& c : cases) {
    // The empty case has to be tested first, since args[1] exists only when an option was given.
    SCOPED_TRACE(c.args.empty() ? "no options" : c.args[1]);
    ChildResult r = select_terminal(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "TRMWRD=" + std::to_string(c.word) + " GIN=64\n");
  }
}

TEST(TRMSEL, InputDeviceOfA4200Terminal) {
  struct Case {
    std::string input;
    int gin;
    int prompts;
  };
  // A full name may have blanks around it and be in lower case, but it must be complete. "tablet"
  // matches neither tablet name, so it costs a second prompt, and the "J" that follows gives
  // device 0.
  const Case cases[] = {
      {"joystick\n", 0, 1},  // only the first character is tested for J and M
      {"m\n", 64, 1},
      {"tablet-p1\n", 16, 1},
      {"  TABLET-P0 \n", 8, 1},
      {"\n", 64, 1},
      {"tablet\nJ\n", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ChildResult r = select_terminal({"-term", "t4207"}, c.input);
    EXPECT_EQ(r.status, 0);
    std::string want;
    // Builds one prompt per attempt with the refusal only between attempts, so two prompts give
    // prompt, refusal, prompt.
    for (int k = 0; k < c.prompts; ++k) {
      if (k > 0) want += "\n ??? Unrecognised device - Please try again...\n\n";
      want += DEVICE_PROMPT;
    }
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.err, "TRMWRD=8192 GIN=" + std::to_string(c.gin) + "\n");
  }
}

TEST(TRMSEL, EndOfInputAndBlankTerminalStop) {
  ChildResult r = select_terminal({"-term", "T42"}, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(DEVICE_PROMPT) + " End of input file: Cannot proceed\n");
  EXPECT_EQ(r.err, "");  // stopped before the word was reported
  r = run_child([] {
    ENVbeg("UNIX");
    // Stores a terminal name of three blanks directly. TRMSEL must then end the run itself: had it
    // returned, the stop text would read "not reached" instead of "EXIT requested".
    ENVset("-term", 5, 0, "   ", 3);
    TRMSEL();
    run_stop("not reached");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "STOP EXIT requested statement executed\n");
}

// A child that installs the handlers as the program does and waits for a signal.
ChildResult signalled(int sig, bool sigint_ignored_at_start, bool then_term = false) {
  // The pipe lets the child say that its traps are in place. Without it the signal could arrive
  // before trapsig has run, and the default action would kill the child.
  int sync[2];
  if (::pipe(sync) != 0) return {};
  ChildResult r = run_child(
      [&] {
        // The signals must be ignored before runtime_signals is called, so that the set-up finds
        // them in the state a background start would leave.
        if (sigint_ignored_at_start) {
          // Started in the background: both signals ignored; SIGTERM is trapped all the same.
          ::signal(SIGINT, SIG_IGN);
          ::signal(SIGTERM, SIG_IGN);
        }
        runtime_signals();
        int a = SIGINT, b = SIGTERM;
        trapsig(a);
        trapsig(b);
        // A line on standard output (a pipe here, so fully buffered by the C
        // library) must not be lost when the signal ends the run.
        list_write_unit(6, {std::string_view("waiting")});
        // Sent only after the traps are set and the line is written, so once the parent has this
        // byte both are done.
        char c = 'r';
        ssize_t w = ::write(sync[1], &c, 1);
        (void)w;
        // pause returns after a handled signal, so the loop keeps the child alive until a trap
        // ends the run.
        for (;;) ::pause();
      },
      {},
      [&](pid_t pid) {
        char c;
        // Blocks until the child has written its byte; only then is the signal sent.
        ssize_t n = ::read(sync[0], &c, 1);
        (void)n;
        ::kill(pid, sig);
        if (then_term) {
          // The wait gives the first signal time to act alone. If SIGINT were trapped by mistake,
          // the run would end here and report 2 instead of 15.
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          ::kill(pid, SIGTERM);
        }
      });
  ::close(sync[0]);
  ::close(sync[1]);
  return r;
}

TEST(SignalTrap, InterruptAndTermination) {
  ChildResult r = signalled(SIGTERM, false);
  // The trap ends the run as a normal exit, so the status is 0 and not a death by signal.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "\n dorva interrupted with signal= 15\n");
  EXPECT_EQ(r.out, " waiting\n");
  r = signalled(SIGINT, false);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "\n dorva interrupted with signal= 2\n");
  // Started with SIGINT and SIGTERM ignored: SIGINT stays ignored, SIGTERM still ends the run.
  r = signalled(SIGINT, true, true);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "\n dorva interrupted with signal= 15\n");
}

TEST(MSGOUT, WarningsAndFatalMessages) {
  struct Case {
    int n;
    const char* line;
  };
  // The number is set right-justified in three columns, so 2 appears as "  2". The text for 2 is
  // only a general pointer to the manual.
  const Case warnings[] = {
      {925, " XXXXX WARNING 925 - Argument out-of-range\n"},
      {152, " XXXXX WARNING 152 - NRAD: inconsistent screen bit 151\n"},
      {2, " XXXXX WARNING   2 - Consult manual\n"},
  };
  for (const Case& c : warnings) {
    // A message may end the process, so each case has its own child. "returned" on standard output
    // shows that a warning gives control back to its caller.
    ChildResult r = run_child([&] {
      MSGOUT(c.n);
      unit_write_record(6, "returned");
      run_stop();
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.line);
    EXPECT_EQ(r.out, "returned\n");
  }
  // A fatal message ends the run inside MSGOUT: "returned" is never written, yet the exit status
  // is still 0.
  ChildResult r = run_child([] {
    MSGOUT(553);
    unit_write_record(6, "returned");
    run_stop();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, " XXXXX ERROR   553 - MODE 4 (DATA fields) required\n");
  EXPECT_EQ(r.out, "");
  // Message 573 leaves standard error empty, and the child still ends with status 0.
  r = run_child([] { MSGOUT(573); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST(ProcessLoop, ProcessWithoutAScreen) {
  int iproc = 7, iret = 1;
  ::testing::internal::CaptureStdout();
  no_such_process(iproc, iret);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " NO SUCH PROCESS\n");
  EXPECT_EQ(iproc, 1);
  // A return process without a screen either: the spreadsheet, not a loop for ever.
  iproc = 7;
  iret = 9;
  ::testing::internal::CaptureStdout();
  no_such_process(iproc, iret);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(iproc, 1);
  // Here the return process has a screen, so 24 is taken and not the fall-back 1.
  iproc = 5;
  iret = 24;
  ::testing::internal::CaptureStdout();
  no_such_process(iproc, iret);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(iproc, 24);
  // The values sit on both sides of each edge: 4 and 5, 22 and 23, 24 and 25.
  for (int p : {1, 2, 3, 4, 23, 24}) EXPECT_TRUE(has_screen(p));
  for (int p : {0, 5, 7, 22, 25, -1}) EXPECT_FALSE(has_screen(p));
}

TEST(ExitPath, QuitClosesInOrder) {
  ChildResult r = run_child([] {
    links = FrameLinks{};
    // The comma expression writes the name and then yields the 0 that the link has to return.
    links.CLSSCR = [] { return unit_write_record(6, "CLSSCR"), 0; };
    links.U200 = [](int& op) { return unit_write_record(6, "U200 " + std::to_string(op)), 0; };
    links.xdclose = [] { unit_write_record(6, "xdclose"); };
    links.zelf_exit = [] { unit_write_record(6, "zelf_exit"); };
    // QUITPR ends the child itself, so the order of the lines on standard output is the order in
    // which the links were called.
    QUITPR();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "CLSSCR\nU200 7\nxdclose\nzelf_exit\n");
  EXPECT_EQ(r.err, "");
}

TEST(TimeServices, DatesAndProcessorTime) {
  EXPECT_EQ(month_of_ctime("Fri Dec 18 22:34:40 2026"), 12);
  EXPECT_EQ(month_of_ctime("Sat Mar  5 10:00:00 2022"), 3);
  EXPECT_EQ(month_of_ctime("Mon Jan  1 00:00:00 2024"), 1);
  // An unknown month name gives 13, one past December, so callers have to check the range.
  EXPECT_EQ(month_of_ctime("Mon Xyz  1 00:00:00 2024"), 13);
  int m = 0, d = 0, y = 0;
  datnum(m, d, y);
  EXPECT_GE(m, 1);
  EXPECT_LE(m, 12);
  int ymd = datymd();
  // The date is packed as year, month, day: 20240305 / 10000 is 2024 and 20240305 % 100 is 5.
  EXPECT_EQ(ymd / 10000, y);
  EXPECT_EQ(ymd % 100, d);
  // The text is longer than the 24 characters written, so the six "#" left at the end would show a
  // terminator or padding.
  std::string s(30, '#');
  datstr(s);
  EXPECT_EQ(s.substr(24), "######");  // nothing after the 24 characters
  EXPECT_EQ(s[3], ' ');
  EXPECT_EQ(s[13], ':');
  // Starting from -1 makes the checks below fail if cpusec leaves either time unset.
  float t[2] = {-1, -1};
  float sum = cpusec(t);
  EXPECT_GE(t[0], 0.0f);
  EXPECT_GE(t[1], 0.0f);
  EXPECT_FLOAT_EQ(sum, t[0] + t[1]);
}

}  // namespace
}  // namespace dorva
