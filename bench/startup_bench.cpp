// Start-up to the first drawn screen, beside xterm showing its first text.
// Each iteration is a pair: dorva on the demo job and xterm printing a line
// are started in turn on the display (the order alternating), and each is
// timed from the start of its process to the last change of the screen's
// picture before it falls quiet: for dorva the spreadsheet of the demo job,
// for xterm the printed line. The X server reports the changes (a damage
// record on the root window, so xterm's inner window counts too). The
// counters are the medians of the pairs in milliseconds and their ratio;
// the goal is a ratio of at most 1. Needs a display of its own (nothing else
// drawing on it) and xterm; skipped otherwise.
//
// dorva runs with the resource bouncingBalls N: the start-up screen then
// ends at the window's first expose instead of at the first click.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const XTERM = "/usr/bin/xterm";
constexpr double QUIET_S = 0.4;     // no change for this long: the screen is drawn
constexpr double LIMIT_S = 15.0;    // a program that draws nothing by then fails the run

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0.0 : (n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0);
}

// The watcher's connection: every change of the screen's picture arrives as
// a damage event.
struct Watcher {
  Display* d = XOpenDisplay(nullptr);
  int damage_event = 0;
  Damage damage = 0;
  bool ok = false;
  Watcher() {
    if (d == nullptr) return;
    int error = 0;
    if (!XDamageQueryExtension(d, &damage_event, &error)) return;
    damage = XDamageCreate(d, DefaultRootWindow(d), XDamageReportRawRectangles);
    XSync(d, False);
    ok = true;
  }
  ~Watcher() {
    if (d == nullptr) return;
    if (damage != 0) XDamageDestroy(d, damage);
    XCloseDisplay(d);
  }
  void drain() {
    XSync(d, False);
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
    }
  }
  // Waits up to `s` seconds for an event; true when one came.
  bool wait(double s) {
    if (XPending(d) > 0) return true;
    const int fd = ConnectionNumber(d);
    fd_set r;
    FD_ZERO(&r);
    FD_SET(fd, &r);
    timeval tv{static_cast<long>(s), static_cast<long>((s - static_cast<long>(s)) * 1e6)};
    return select(fd + 1, &r, nullptr, nullptr, &tv) > 0 && XPending(d) > 0;
  }
};

// Seconds from the start of the program to the last change of the picture
// before it stays still; -1 when it drew nothing.
double first_screen(Watcher& w, const std::vector<std::string>& argv,
                    const std::filesystem::path& dir) {
  w.drain();
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  if (pid < 0) return -1.0;
  double last = -1.0;
  for (;;) {
    const double now = std::chrono::duration<double>(Clock::now() - start).count();
    if (now > LIMIT_S) break;
    if (last >= 0.0 && now - last > QUIET_S) break;
    if (!w.wait(last >= 0.0 ? QUIET_S - (now - last) : 0.05)) continue;
    while (XPending(w.d) > 0) {
      XEvent e;
      XNextEvent(w.d, &e);
      if (e.type == w.damage_event + XDamageNotify)
        last = std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return last;
}

void BM_FirstScreenBesideXterm(benchmark::State& state) {
  Watcher w;
  const std::string dorva = std::string(DORVA_BINARY_DIR) + "/dorva";
  if (std::getenv("DISPLAY") == nullptr || !w.ok || access(XTERM, X_OK) != 0 ||
      access(dorva.c_str(), X_OK) != 0) {
    state.SkipWithError("no display, no damage extension, no xterm or no dorva");
    return;
  }
  // A scratch copy of the demo job; the program runs in it.
  const auto dir = std::filesystem::temp_directory_path() / "dorva_startup_bench";
  std::filesystem::create_directories(dir);
  std::filesystem::copy(std::string(DORVA_SOURCE_DIR) + "/examples/demo", dir,
                        std::filesystem::copy_options::overwrite_existing);
  std::ofstream(dir / "resources") << "dorva.bouncingBalls: N\n";
  setenv("XENVIRONMENT", (dir / "resources").c_str(), 1);
  const std::vector<std::string> ours = {dorva, "-j", "demo"};
  const std::vector<std::string> peer = {XTERM, "-hold", "-e", "/bin/echo", "first text"};
  std::vector<double> a, b;
  int turn = 0;
  for (auto _ : state) {
    double o = 0.0, p = 0.0;
    if (turn++ % 2 == 0) {
      o = first_screen(w, ours, dir);
      p = first_screen(w, peer, dir);
    } else {
      p = first_screen(w, peer, dir);
      o = first_screen(w, ours, dir);
    }
    if (o < 0.0 || p < 0.0) {
      state.SkipWithError("a program drew nothing");
      return;
    }
    a.push_back(1000.0 * o);
    b.push_back(1000.0 * p);
    state.SetIterationTime(o);
  }
  const double mo = median(a), mp = median(b);
  state.counters["ours_ms"] = mo;
  state.counters["xterm_ms"] = mp;
  state.counters["ratio"] = mp > 0.0 ? mo / mp : 0.0;
}
BENCHMARK(BM_FirstScreenBesideXterm)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
