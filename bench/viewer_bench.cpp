// Entry viewer: the 3D model of a 200-atom entry in P21/c built and packed,
// and a full redraw of the packed cell on the X window (skipped without a
// display). Rotation stays fluid when a redraw takes under 16 ms. Beside it,
// RasMol rotating and redrawing the same depth-cued wireframe: the goal is
// a redraw no slower than RasMol's.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"
#include "tests/db/entry/entry_fixture.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"
#include "viewer/packing.hpp"
#include "viewer/rendering.hpp"
#include "viewer/view_transform.hpp"
#include "viewer/viewer.hpp"

namespace {

using namespace dorva;

// Ten molecules of twenty atoms, each a bonded chain, in P21/c (stored
// operators x,y,z and -x,1/2+y,1/2-z with the centre of symmetry).
void install_entry() {
  test::EntryBuilder e;
  e.refcode("BENCHA");
  std::vector<int> bits(22, 0);
  for (int n : {99, 152, 153}) bits[static_cast<std::size_t>((n - 1) / 31)] |= 1 << ((n - 1) % 31);
  for (int k = 0; k < 22; ++k) e.word(57 + k, bits[static_cast<std::size_t>(k)]);
  // Cell words: value digits times 10 plus decimals (12.4, 18.75, 9.6, 90, 105.5, 90).
  const int cell[6] = {124003, 187503, 96003, 90002, 105502, 90002};
  for (int k = 0; k < 6; ++k) e.word(21 + k, cell[k]);
  e.data[1] = {2, 1, 1, 0, 1, 2, 1, 0, 1, 1, 2, 0, 0, 1, 1, 0, 1, 2, 1, 6, 1, 1, 0, 6};
  const int natoms = 200;
  e.data[3].assign(natoms, 0);
  for (int m = 0; m < 10; ++m)
    for (int i = 0; i < 20; ++i) {
      const int n = 20 * m + i + 1;
      if (i > 0) e.data[3][static_cast<std::size_t>(n - 1)] = n - 1;
      const double fx = 0.05 + 0.09 * m + 0.01 * (i % 4), fy = 0.1 + 0.02 * i, fz = 0.2 + 0.05 * (m % 3) + 0.015 * (i % 5);
      for (double f : {fx, fy, fz}) e.data[4].push_back(static_cast<int>(f * 100000) * 1000 + 5);
      e.data[7].push_back(i % 3 == 0 ? 2 : 1);
      e.data[7].push_back(test::pack4((std::to_string(n) + "    ").substr(0, 4).c_str()));
    }
  e.install();
  entry.ENTSTA.counter = 1;
}

void BM_Get3dAndPack(benchmark::State& state) {
  reset_viewer_records();
  MVINIT();
  install_entry();
  for (auto _ : state) {
    ENTFGT();
    GET3DM(entry, ENTCCH, model3d, VWXFRM);
    MVPACK(model3d, HILFLG);
    benchmark::DoNotOptimize(MDLATM.NATPCK);
  }
  state.counters["atoms"] = MDLATM.NATPCK;
  state.counters["bonds"] = MDLBND.NBDPCK;
}
BENCHMARK(BM_Get3dAndPack)->Unit(benchmark::kMicrosecond);

bool open_window() {
  static bool tried = false, ok = false;
  if (tried) return ok;
  tried = true;
  if (std::getenv("DISPLAY") == nullptr) return false;
  const auto dir = std::filesystem::temp_directory_path() / "dorva_viewer_bench";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "resources") << "dorva.bouncingBalls: N\n";
  setenv("XENVIRONMENT", (dir / "resources").c_str(), 1);
  std::filesystem::current_path(dir);
  GLINIT(6, 13, 0);
  ok = GLSTAT.X == 1 && xd_window_id() != 0;
  return ok;
}

// The 3D pane (device units) and the packed cell in it.
constexpr int PANE_X1 = 1500, PANE_Y1 = 300, PANE_X2 = 4000, PANE_Y2 = 3000;

void show_packed_cell() {
  reset_viewer_records();
  MVINIT();
  install_entry();
  VP3D(PANE_X1, PANE_Y1, PANE_X2, PANE_Y2);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  SETCOL(entry, model3d, HILFLG, MVLEG);
  MVFIT(model3d, VWXFRM);
  MVTGPK();
}

// One rotation step and the whole pane, until the server has drawn it.
void rotate_and_redraw() {
  MVDBX(1, 2, 5.0f);
  RDR3D(model3d, VWXFRM);
  xd_sync();
}

void BM_RedrawPackedCell(benchmark::State& state) {
  if (!open_window()) {
    state.SkipWithError("no display");
    return;
  }
  show_packed_cell();
  for (auto _ : state) rotate_and_redraw();
  state.counters["atoms"] = MDLATM.TATOM;
  state.counters["bonds"] = MDLBND.NBOND;
}
BENCHMARK(BM_RedrawPackedCell)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Beside RasMol ------------------------------------------------------

const char* const RASMOL = "/usr/lib/rasmol/rasmol.32";  // Debian's X11 build
constexpr int ROTATIONS = 200;                            // redraws per timed run

// The packed cell as RasMol reads it: atoms in Cartesian Angstroms and the
// model's own bonds as CONECT records (RasMol told not to add bonds of its
// own by distance), so both draw the same wireframe.
void write_packed_cell_pdb(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (f == nullptr) return;
  const auto& A = MDLATM;
  for (int i = 1; i <= A.TATOM; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    const char* el = A.ATELEM[k] == 2 ? "H" : "C";
    std::fprintf(f, "HETATM%5d %-4s MOL A   1    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n", i, el,
                 A.ATX[k], A.ATY[k], A.ATZ[k], el);
  }
  const auto& B = MDLBND;
  for (int k = 1; k <= B.NBOND; ++k)
    std::fprintf(f, "CONECT%5d%5d\n", B.BND1[static_cast<std::size_t>(k - 1)],
                 B.BND2[static_cast<std::size_t>(k - 1)]);
  std::fputs("END\n", f);
  std::fclose(f);
}

// A script of `turns` rotation steps, each followed by a redraw, then quit.
void write_script(const std::filesystem::path& file, int turns) {
  std::ofstream s(file);
  s << "background black\nwireframe on\nset depthcue on\n";
  for (int i = 0; i < turns; ++i) s << "rotate y 5\nrefresh\n";
  s << "quit\n";
}

// Seconds RasMol takes from its start to its exit on a script.
double rasmol_seconds(const std::filesystem::path& dir, const char* script, int width, int height) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::freopen("/dev/null", "r", stdin);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    const std::string w = std::to_string(width), h = std::to_string(height);
    execl(RASMOL, RASMOL, "-noconnect", "-width", w.c_str(), "-height", h.c_str(), "-script", script, "-pdb",
          "cell.pdb", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 127)
    return -1.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0.0 : (n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0);
}

// Paired runs: in each iteration our 200 redraws and RasMol's 200 (its run
// with the turns less its run without them), the order alternating. The
// counters are the medians per redraw in milliseconds and their ratio.
void BM_RedrawBesideRasMol(benchmark::State& state) {
  if (!open_window() || access(RASMOL, X_OK) != 0) {
    state.SkipWithError("no display or no RasMol");
    return;
  }
  show_packed_cell();
  const auto dir = std::filesystem::temp_directory_path() / "dorva_viewer_bench";
  write_packed_cell_pdb(dir / "cell.pdb");
  write_script(dir / "turns.spt", ROTATIONS);
  write_script(dir / "none.spt", 0);
  // RasMol's canvas: the pixels of our 3D pane.
  int ww = 0, wh = 0;
  xd_window_size(ww, wh);
  const int pw = (PANE_X2 - PANE_X1) * ww / 4095, ph = (PANE_Y2 - PANE_Y1) * wh / 3130;
  std::vector<double> ours, theirs;
  int turn = 0;
  for (auto _ : state) {
    double o = 0.0, t = 0.0;
    auto run_ours = [&] {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < ROTATIONS; ++i) rotate_and_redraw();
      o = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    auto run_theirs = [&] {
      const double with = rasmol_seconds(dir, "turns.spt", pw, ph);
      const double without = rasmol_seconds(dir, "none.spt", pw, ph);
      t = with - without;
    };
    if (turn++ % 2 == 0) {
      run_ours();
      run_theirs();
    } else {
      run_theirs();
      run_ours();
    }
    if (t <= 0.0) {
      state.SkipWithError("RasMol did not run the script");
      return;
    }
    ours.push_back(1000.0 * o / ROTATIONS);
    theirs.push_back(1000.0 * t / ROTATIONS);
    state.SetIterationTime(o / ROTATIONS);
  }
  const double a = median(ours), b = median(theirs);
  state.counters["ours_ms"] = a;
  state.counters["rasmol_ms"] = b;
  state.counters["ratio"] = b > 0.0 ? a / b : 0.0;
  state.counters["atoms"] = MDLATM.TATOM;
  state.counters["bonds"] = MDLBND.NBOND;
}
BENCHMARK(BM_RedrawBesideRasMol)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
