// A user at the TABLE SPREADSHEET: runs the real dorva executable on a copy
// of the demo job under the test display, and clicks, types and looks at
// the window through xdotool and xwd.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/support.hpp"

namespace sheet_session {

namespace fs = std::filesystem;

inline std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

inline void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

using dorva::test_support::read_file;
// TEXT cut into its lines.
inline std::vector<std::string> lines_of(const std::string& text) {
  return dorva::test_support::split_lines(text);
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kCyan{0, 255, 255}, kGrey{170, 170, 170},
    kRed{255, 0, 0};

// One picture of the window.
struct Shot {
  int W = 0, H = 0;
  std::string rgb;
  Rgb at(int x, int y) const {
    if (x < 0 || y < 0 || x >= W || y >= H) return {-1, -1, -1};
    std::size_t i = (std::size_t(y) * std::size_t(W) + std::size_t(x)) * 3;
    return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
            static_cast<unsigned char>(rgb[i + 2])};
  }
};

// The grid as laid out on the screen: columns and rows that fit, derived
// from the picture (the refcode column and the name row are cyan boxes).
struct Grid {
  static constexpr int X1 = 28, Y1 = 2251, X2 = 2934, Y2 = 261;
  int ncol = 0, nrow = 0;  // grid columns and rows including the two header ones
  int w() const { return (X2 - X1) / ncol; }
  int h() const { return (Y1 - Y2) / nrow; }
  // Device centre of grid cell (r, c), both from 1.
  int cx(int c) const { return X1 + (c - 1) * w() + w() / 2; }
  int cy(int r) const { return Y1 - (r - 1) * h() - h() / 2; }
};

class Session {
 public:
  // Copies the demo job into a fresh directory.
  Session() {
    char tmpl[] = "/tmp/dorva_sheet_XXXXXX";
    dir_ = mkdtemp(tmpl);
    // A fixed copy of the first demo job: the expectations depend on its rows.
    const fs::path demo = fs::path(DORVA_TEST_DATA) / "sheet" / "demo";
    for (const char* ext : {".tab", ".fgd", ".fgn", ".fig", ".hlp"})
      fs::copy_file(demo / (std::string("demo") + ext), dir_ / (std::string("demo") + ext));
    user_ = "sheetx11u" + std::to_string(getpid()) + "n" + std::to_string(++serial());
  }
  ~Session() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    if (std::getenv("DORVA_KEEP_SHEET_SESSION") == nullptr) fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

  // Starts dorva -j JOB (and MORE options) in the job directory and waits
  // for its window.
  bool start(const std::string& job = "demo", const std::vector<std::string>& more = {}) {
    // The display server resets itself when its last client leaves and
    // refuses connections for a moment: a run that ends before showing a
    // window is started again.
    for (int attempt = 0; attempt < 3 && win_.empty(); ++attempt) {
      spawn(job, more);
      for (int i = 0; i < 100 && win_.empty(); ++i) {
        pause_ms(100);
        std::string ids = run("xdotool search --name '" + user_ + "' 2>/dev/null");
        std::stringstream s(ids);
        s >> win_;
        if (win_.empty() && waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = 0;
          pause_ms(500);
          break;
        }
      }
    }
    if (win_.empty()) return false;
    std::string geo = run("xdotool getwindowgeometry --shell " + win_);
    for (const std::string& l : lines_of(geo)) {
      if (l.rfind("WIDTH=", 0) == 0) W_ = std::atoi(l.c_str() + 6);
      if (l.rfind("HEIGHT=", 0) == 0) H_ = std::atoi(l.c_str() + 7);
    }
    return W_ > 0 && H_ > 0;
  }

  void spawn(const std::string& job, const std::vector<std::string>& more) {
    std::string out = (dir_ / "stdout.txt").string(), err = (dir_ / "stderr.txt").string();
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(120);
      setenv("USER", user_.c_str(), 1);
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
        _exit(121);
      if (!std::freopen("/dev/null", "r", stdin)) _exit(123);
      std::string bin = std::string(DORVA_BINARY_DIR) + "/dorva";
      std::vector<std::string> args = {bin, "-j", job};
      args.insert(args.end(), more.begin(), more.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(bin.c_str(), argv.data());
      _exit(122);
    }
  }

  // The first click ends the start-up banner; then the job is loaded and
  // drawn. True once the grid's refcode column shows.
  bool dismiss_banner() {
    for (int i = 0; i < 50; ++i) {
      click(2047, 1565, 0);
      for (int k = 0; k < 5; ++k) {
        pause_ms(100);
        Shot s = shot();
        // The refcode box of the grid's last row.
        if (first_cyan_across(s) > 0) return true;
      }
    }
    return false;
  }

  // Device units to window pixels, as the X driver maps them.
  int px(int x) const { return int(double(x) * W_ / 4095.0 + 0.5); }
  int py(int y) const { return int(double(3130 - y) * H_ / 3130.0 + 0.5); }

  void click(int x, int y, int settle_ms = 150) {
    run("xdotool mousemove --window " + win_ + " " + std::to_string(px(x)) + " " +
        std::to_string(py(y)) + " click 1");
    pause_ms(settle_ms);
  }
  void click_px(int x, int y, int settle_ms = 150) {
    run("xdotool mousemove --window " + win_ + " " + std::to_string(x) + " " +
        std::to_string(y) + " click 1");
    pause_ms(settle_ms);
  }
  // Typed with the pointer in the window, which has the keyboard then.
  void type(const std::string& text, int settle_ms = 100) {
    run("xdotool type --delay 8 '" + text + "'");
    pause_ms(settle_ms);
  }
  void key(const std::string& name, int repeat = 1, int settle_ms = 100) {
    run("xdotool key --delay 3 --repeat " + std::to_string(repeat) + " " + name);
    pause_ms(settle_ms);
  }

  Shot shot() const {
    Shot s;
    s.rgb = run("xwd -id " + win_ + " -silent | convert xwd:- -depth 8 rgb:-");
    s.W = W_;
    s.H = H_;
    if (s.rgb.size() != std::size_t(W_) * std::size_t(H_) * 3) s.rgb.assign(std::size_t(W_) * H_ * 3, 0);
    return s;
  }
  // A PNG of the window beside the job, for looking at.
  void save_png(const std::string& name) const {
    run("xwd -id " + win_ + " -silent | convert xwd:- '" + (dir_ / (name + ".png")).string() + "'");
    if (const char* keep = std::getenv("DORVA_SHEET_SHOTS")) {
      std::error_code ec;
      fs::create_directories(keep, ec);
      fs::copy_file(dir_ / (name + ".png"), fs::path(keep) / (name + ".png"),
                    fs::copy_options::overwrite_existing, ec);
    }
  }

  Rgb colour(const Shot& s, int x, int y) const { return s.at(px(x), py(y)); }

  // The first cyan pixel (the refcode box) along the lowest grid row, as a
  // window column; 0 when there is none. The rows leave a few units of the
  // box free at its bottom, so lines from the bottom up are tried.
  int first_cyan_across(const Shot& s) const {
    for (int y = py(Grid::Y2) - 2; y > py(Grid::Y2 + 200); --y)
      for (int x = px(Grid::X1); x < px(Grid::X2); ++x)
        if (s.at(x, y) == kCyan) return x;
    return 0;
  }
  // The grid's columns and rows, from the picture: the first column ends
  // where the cyan refcode boxes start, the first row where the cyan name
  // boxes start.
  Grid grid() const {
    Shot s = shot();
    Grid g;
    if (int x = first_cyan_across(s); x > 0) {
      double w = double(x) * 4095.0 / W_ - Grid::X1;
      if (w > 0) g.ncol = int(double(Grid::X2 - Grid::X1) / w + 0.5);
    }
    // Rows are too low to measure one: count the buttons of the first
    // column instead, each a face (blue or grey) between its bevel lines.
    const Rgb blue{0, 128, 255};
    int xb = px(Grid::X1 + 20), run = 0;
    for (int y = py(Grid::Y1); y <= py(Grid::Y2); ++y) {
      Rgb c = s.at(xb, y);
      if (c == kGrey || c == blue) {
        if (++run == 3) ++g.nrow;
      } else {
        run = 0;
      }
    }
    return g;
  }

  // The background of a cell: a pixel near its left edge, clear of the
  // right-aligned text.
  Rgb cell(const Shot& s, const Grid& g, int r, int c) const {
    int x = Grid::X1 + (c - 1) * g.w() + g.w() / 8;
    return colour(s, x, g.cy(r));
  }
  // Whether a cell shows a text: pixels of another colour than its
  // background in its middle, clear of its border lines (texts stand at
  // the right and centred in height).
  bool has_text(const Shot& s, const Grid& g, int r, int c) const {
    Rgb bg = cell(s, g, r, c);
    int left = Grid::X1 + (c - 1) * g.w(), top = Grid::Y1 - (r - 1) * g.h();
    int x1 = px(left + g.w() / 4), x2 = px(left + g.w()) - 4;
    int y1 = py(top - g.h() / 4), y2 = py(top - 3 * g.h() / 4);
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (!(s.at(x, y) == bg)) ++n;
    return n > 4;
  }

  // Waits for the program to end; its exit status, or -1 on a timeout or
  // a signal.
  int wait_exit(int timeout_ms = 5000) {
    for (int i = 0; i < timeout_ms / 50; ++i) {
      int status = 0;
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      pause_ms(50);
    }
    return -1;
  }
  bool running() const { return pid_ > 0 && kill(pid_, 0) == 0; }
  std::string stdout_text() const { return read_file(dir_ / "stdout.txt"); }

 private:
  static int& serial() {
    static int n = 0;
    return n;
  }
  fs::path dir_;
  std::string user_;
  std::string win_;
  int W_ = 0, H_ = 0;
  pid_t pid_ = 0;
};

}  // namespace sheet_session
