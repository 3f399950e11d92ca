// System services: the signal trap, processor time, dates, sleeping.
#pragma once

#include <string>

namespace dorva {

// The run time's own handlers: floating-point, abort, trace and quit
// signals print the signal's name and abort; SIGTERM is always handled,
// SIGINT only when it was not ignored when the program started.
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
