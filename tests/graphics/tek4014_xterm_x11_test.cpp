// The 4014 command stream in a real 4014 decoder on the display: a terminal
// emulator in Tektronix mode shows the screen where its coordinates say,
// and a cursor report typed into it reaches GLGXYS as device coordinates.
#include <gtest/gtest.h>
// after gtest: Xlib's macros would clash with its names
#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "tek4014_screen.hpp"

namespace dorva {
namespace {

using namespace std::chrono_literals;

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  pclose(p);
  return out;
}

// The emulator's Tektronix windows now on the display.
std::set<unsigned long> tek_windows() {
  std::set<unsigned long> ids;
  std::string out = run("xwininfo -root -tree 2>/dev/null | grep '\"tektronix(Tek)\"'");
  std::size_t pos = 0;
  while ((pos = out.find("0x", pos)) != std::string::npos) {
    ids.insert(std::stoul(out.substr(pos), nullptr, 16));
    pos = out.find('\n', pos);
    if (pos == std::string::npos) break;
  }
  return ids;
}

// One emulator process started by the test and ended by it.
struct Emulator {
  pid_t pid = -1;
  unsigned long window = 0;
  explicit Emulator(const std::vector<std::string>& command) {
    std::set<unsigned long> before = tek_windows();
    std::vector<std::string> args = {"xterm", "-t", "-geometry", "+500+440", "-xrm",
                                     "XTerm*ginTerminator: CRonly", "-e"};
    args.insert(args.end(), command.begin(), command.end());
    pid = fork();
    if (pid == 0) {
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("xterm", argv.data());
      _exit(127);
    }
    for (int i = 0; i < 100 && window == 0; ++i) {
      std::this_thread::sleep_for(50ms);
      for (unsigned long id : tek_windows()) {
        if (!before.count(id)) window = id;
      }
    }
  }
  ~Emulator() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// The window's own pixels, kept readable under other windows.
bool grab(unsigned long window, const std::string& png, test::Grey& g) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return false;
  XCompositeRedirectWindow(d, window, CompositeRedirectAutomatic);
  XSync(d, False);
  std::this_thread::sleep_for(300ms);
  run("xwd -silent -id " + std::to_string(window) + " | convert xwd:- '" + png + "' 2>/dev/null");
  XCloseDisplay(d);
  return g.load(png);
}

// Scans from (x, y) by (dx, dy) for the next dark pixel after a light one.
int next_edge(const test::Grey& g, int x, int y, int dx, int dy) {
  bool light = false;
  for (; x >= 0 && y >= 0 && x < g.w && y < g.h; x += dx, y += dy) {
    int v = g.at(x, y);
    if (v >= 128) light = true;
    if (light && v < 128) return dx != 0 ? x : y;
  }
  return -1;
}

bool tools_present() {
  return std::system("command -v xterm >/dev/null && command -v xdotool >/dev/null && "
                     "command -v xwd >/dev/null && command -v convert >/dev/null") == 0;
}

TEST(Tek4014Xterm, ScreenAndCursorReport) {
  if (!tools_present()) GTEST_SKIP() << "xterm, xdotool, xwd or ImageMagick missing";
  // 1. The screen as the emulator shows it.
  {
    std::string tek = std::string(DORVA_BINARY_DIR) + "/gl_screen4014.tek";
    std::ofstream(tek, std::ios::binary) << test::screen4014();
    Emulator e({"sh", "-c", "cat '" + tek + "'; sleep 30"});
    ASSERT_NE(e.window, 0u);
    std::this_thread::sleep_for(700ms);
    test::Grey g;
    ASSERT_TRUE(grab(e.window, std::string(DORVA_BINARY_DIR) + "/gl_screen4014_xterm.png", g));
    // Calibrate on the box (1000..2000)^2 crossing the middle row.
    int row = g.h / 2;
    int left = next_edge(g, g.w / 20, row, 1, 0);
    int right = next_edge(g, left + 2, row, 1, 0);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, left + 10);
    double s = (right - left) / 1000.0;
    int col = (left + right) / 2;
    int bottom = next_edge(g, col, g.h - g.h / 20, 0, -1);
    ASSERT_GT(bottom, 0);
    auto px = [&](int x) { return left + static_cast<int>((x - 1000) * s + 0.5); };
    auto py = [&](int y) { return bottom - static_cast<int>((y - 1000) * s + 0.5); };
    EXPECT_TRUE(g.near(px(1500), py(2000), 2, true)) << "box top";
    EXPECT_TRUE(g.near(px(1500), py(1500), 0, false)) << "box inside";
    EXPECT_TRUE(g.near(px(3000), py(500), 2, true)) << "wide line";
    EXPECT_TRUE(g.near(px(3000), py(1500), 2, true)) << "marker";
    EXPECT_TRUE(g.near(px(3000), py(2800), 2, true)) << "circle top";
    EXPECT_TRUE(g.near(px(3000), py(2500), 0, false)) << "circle centre";
    EXPECT_TRUE(g.near(px(0), py(1500), 2, true)) << "frame left";
  }
  // 2. A cursor report: point at (1250, 1750) inside the box, press k, type hello.
  {
    std::string probe = std::string(DORVA_BINARY_DIR) + "/tests/graphics/graphics_gin_probe";
    std::string result = test::scratch_path("gin");
    Emulator e({probe, result});
    ASSERT_NE(e.window, 0u);
    for (int i = 0; i < 100 && !std::ifstream(result + ".ready"); ++i) std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(500ms);
    test::Grey g;
    ASSERT_TRUE(grab(e.window, result + ".png", g));
    int row = g.h / 2;
    int left = next_edge(g, g.w / 20, row, 1, 0);
    int right = next_edge(g, left + 2, row, 1, 0);
    int bottom = next_edge(g, (left + right) / 2, g.h - g.h / 20, 0, -1);
    int top = next_edge(g, (left + right) / 2, bottom - 2, 0, -1);
    ASSERT_GT(left, 0);
    ASSERT_GT(top, 0);
    int x = left + (right - left) / 4, y = bottom - (bottom - top) * 3 / 4;
    std::string w = std::to_string(e.window);
    run("xdotool windowraise " + w + " windowfocus " + w + " mousemove --window " + w + " " +
        std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 key k sleep 0.3 type hello");
    run("xdotool key Return");
    std::string line;
    for (int i = 0; i < 100 && line.empty(); ++i) {
      std::this_thread::sleep_for(50ms);
      std::ifstream in(result);
      std::getline(in, line);
    }
    int ix = -1, iy = -1;
    char text[64] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d |%63[^|]|", &ix, &iy, text), 3) << line;
    EXPECT_NEAR(ix, 1250, 24);
    EXPECT_NEAR(iy, 1750, 24);
    EXPECT_STREQ(text, "khello");
    for (const char* ext : {"", ".ready", ".png"}) std::remove((result + ext).c_str());
  }
}

}  // namespace
}  // namespace dorva
