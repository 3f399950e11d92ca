// System services: the signal trap, processor time, dates, sleeping.
#pragma once

#include <csignal>
#include <string>

namespace dorva {

// The signals that may end the run while a file is half written. Their
// handlers remove the temporaries of the write in progress before the
// program ends, and a replacement holds them off while it renames.
inline constexpr int TERMINATING_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,  SIGALRM,
                                              SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

// The run time's own handlers, installed by every program of the system:
// floating-point, abort, trace and quit signals print the signal's name and
// abort; SIGTERM is always handled, SIGINT only when it was not ignored when
// the program started; a file-size limit (SIGXFSZ) is a write error of that
// file; the other terminating signals that still had their default action
// at the start end the program as before, after its temporaries are removed.
void runtime_signals();

void trapsig(int& sig);
extern "C" void sighnd(int sig);
[[noreturn]] void SIGMSG(int sig);

float cpusec(float t[2]);
void datstr(std::string& text);
void datnum(int& month, int& day, int& year);
int datymd();
int slpsec(int seconds);

// Month number 1..12 from a ctime text ("Sun Dec 18 22:34:40 2026"); 13 when unknown.
int month_of_ctime(std::string_view ctime_text);

}  // namespace dorva
