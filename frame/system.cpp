// Signal trap and system services.
#include "frame/system.hpp"

#include <signal.h>
#include <sys/times.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "frame/replace.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

// Writes the whole buffer with write(2), which may be called from a handler.
void write_all_fd(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// The interruption message as bytes, built without allocation: an empty
// line, then " dorva interrupted with signal=" and the number after a blank.
std::size_t interrupt_text(int sig, char* buf, std::size_t size) {
  static constexpr char head[] = "\n dorva interrupted with signal= ";
  std::size_t n = 0;
  for (std::size_t k = 0; k + 1 < sizeof head && n < size; ++k) buf[n++] = head[k];
  char digits[12];
  int nd = 0;
  unsigned v = sig < 0 ? static_cast<unsigned>(-sig) : static_cast<unsigned>(sig);
  do {
    digits[nd++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && nd < 11);
  if (sig < 0 && n < size) buf[n++] = '-';
  while (nd > 0 && n < size) buf[n++] = digits[--nd];
  if (n < size) buf[n++] = '\n';
  return n;
}

extern "C" void runtime_fatal_signal(int sig) {
  const char* name = "Signal";
  switch (sig) {
    case SIGFPE: name = "Floating Exception"; break;
    case SIGABRT: name = "IOT Trap"; break;
    case SIGTRAP: name = "Trace trap"; break;
    case SIGQUIT: name = "Quit signal"; break;
    default: break;
  }
  remove_temporaries();
  write_all_fd(2, name, std::strlen(name));
  write_all_fd(2, "\n", 1);
  ::signal(SIGABRT, SIG_DFL);
  std::abort();
}

// A terminating signal the program does not trap: the temporaries go,
// then the signal ends the process as it would have without the handler.
extern "C" void end_on_signal(int sig) {
  remove_temporaries();
  ::signal(sig, SIG_DFL);
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, sig);
  ::sigprocmask(SIG_UNBLOCK, &s, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);  // not reached: the signal's default action ends the process
}

void install(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

bool ignored_at_start(int sig) {
  struct sigaction old {};
  return sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

// Neither ignored nor taken by a handler of someone else's (a profiler's
// timer signal, say) when the program starts.
bool default_at_start(int sig) {
  struct sigaction old {};
  return sigaction(sig, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
         old.sa_handler == SIG_DFL;
}

}  // namespace

void runtime_signals() {
  for (int sig : {SIGFPE, SIGABRT, SIGTRAP, SIGQUIT}) install(sig, runtime_fatal_signal);
  if (!ignored_at_start(SIGINT)) install(SIGINT, sighnd);
  install(SIGTERM, sighnd);
  // A file-size limit makes the write fail (a write error of that file)
  // instead of ending the run with every unsaved change.
  install(SIGXFSZ, SIG_IGN);
  for (int sig : TERMINATING_SIGNALS)
    if (sig != SIGINT && sig != SIGTERM && sig != SIGQUIT && default_at_start(sig))
      install(sig, end_on_signal);
}

void trapsig(int& sig) {
  struct sigaction ign {}, old{};
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  if (sigaction(sig, &ign, &old) != 0) return;
  if (old.sa_handler != SIG_IGN) install(sig, sighnd);
}

extern "C" void sighnd(int sig) { SIGMSG(sig); }

void SIGMSG(int sig) {
  // Only async-signal-safe calls: the temporaries of a write in progress
  // are removed, the message goes out with write(2), then _exit.
  remove_temporaries();
  char buf[64];
  std::size_t n = interrupt_text(sig, buf, sizeof buf);
  write_all_fd(2, buf, n);
  ::_exit(0);
}

float cpusec(float t[2]) {
  static const long ticks = [] {
    long t = sysconf(_SC_CLK_TCK);
    return t > 0 ? t : 100L;
  }();
  struct tms tm {};
  ::times(&tm);
  t[0] = static_cast<float>(static_cast<double>(tm.tms_utime) / static_cast<double>(ticks));
  t[1] = static_cast<float>(static_cast<double>(tm.tms_stime) / static_cast<double>(ticks));
  return t[0] + t[1];
}

namespace {

std::string now_ctime() {
  std::time_t now = std::time(nullptr);
  char buf[32] = {};
  struct tm lt {};
  localtime_r(&now, &lt);
  asctime_r(&lt, buf);
  std::string s(buf);
  s.resize(24, ' ');
  return s;
}

}  // namespace

void datstr(std::string& text) {
  if (text.size() < 24) text.resize(24, ' ');
  std::string s = now_ctime();
  text.replace(0, 24, s);
}

int month_of_ctime(std::string_view c) {
  static constexpr std::array<std::string_view, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (c.size() < 7) return 13;
  std::string_view m = c.substr(4, 3);
  for (std::size_t k = 0; k < MONTHS.size(); ++k)
    if (MONTHS[k][1] == m[1] && MONTHS[k][2] == m[2]) return static_cast<int>(k) + 1;
  return 13;
}

void datnum(int& month, int& day, int& year) {
  std::string c = now_ctime();
  month = month_of_ctime(c);
  day = std::atoi(c.substr(8, 2).c_str());
  year = std::atoi(c.substr(20, 4).c_str());
}

int datymd() {
  int m, d, y;
  datnum(m, d, y);
  return 10000 * y + 100 * m + d;
}

int slpsec(int seconds) {
  if (seconds > 0) ::sleep(static_cast<unsigned>(seconds));
  return 0;
}

}  // namespace dorva
