// A histogram of a 10000-row test: the plot data prepared from the
// spreadsheet's selection (PLTPRP), the Plot Data statistics and the
// histogram built into the picture (PLTHIS), and that picture drawn on the
// X window (RENALL). Drawing needs a display and is skipped without one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"
#include "panels/panels.hpp"
#include "plots/plots.hpp"
#include "tables/tables.hpp"
#include "tools/job_writer.hpp"

namespace {

using namespace dorva;

const std::filesystem::path& bench_dir() {
  static const auto dir = std::filesystem::temp_directory_path() / "dorva_plots_bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// One test of 10000 rows: NFRAG, REFCOD, a distance, an angle, a torsion.
bool load_once() {
  static int state = 0;
  if (state != 0) return state == 1;
  const std::string root = (bench_dir() / "job").string();
  if (!std::filesystem::exists(root + ".tab")) write_generated_job(root, 1, 10000, 5);
  CHRINI();
  static UnitPool pool{};
  std::fflush(stdout);
  const int saved = dup(1);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  store.ROOTNM = root;
  int ires = -1;
  LDTAB(pool, ires);
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(devnull);
  if (ires == LDOK) show_test(1);
  state = ires == LDOK && store.NROWS == 10000 ? 1 : 2;
  return state == 1;
}

bool open_display() {
  static int state = 0;
  if (state != 0) return state == 1;
  state = 2;
  if (std::getenv("DISPLAY") == nullptr) return false;
  std::ofstream(bench_dir() / "resources") << "dorva.bouncingBalls: N\n";
  setenv("XENVIRONMENT", (bench_dir() / "resources").c_str(), 1);
  std::filesystem::current_path(bench_dir());   // the built-in colours
  GLINIT(6, 13, 0);
  if (GLSTAT.X == 1 && xd_window_id() != 0) state = 1;
  return state == 1;
}

PlotStyle style{};

// The rebuild of a histogram of the distance column, from the selection on.
void build_histogram(int bins) {
  ParSel parsel{};
  NpSel npsel{};
  parsel[1][1] = 3;
  npsel[1] = 1;
  PLTOPT.AUTOLM = 1;
  int refused = 0;
  PLTPRP(1, parsel, npsel, refused);
  PLTOPT.NBINSH = bins;
  PLTOPT.MARKRS = 1;
  plot_geometry(28, 2937, 3327, 521, style, 1);
  set_limits_from_data(PLTDAT, store.NROWS, store.SUPENT);
  int n = 0, fault = 0;
  plot_statistics(1, PLTDAT, n);
  PLTHIS(PICTAB, store.NROWS, store.SUPENT, PLTDAT, style, fault);
}

void setup_picture() {
  PLTDEF(style);
  PICTAB.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  PICTAB.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
}

void BM_HistogramBuild(benchmark::State& state) {
  if (!load_once()) {
    state.SkipWithError("the generated job did not load");
    return;
  }
  setup_picture();
  for (auto _ : state) {
    build_histogram(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(PLTOPT.NOBJ);
  }
  state.counters["rows"] = PLTOPT.NOBJ;
}
BENCHMARK(BM_HistogramBuild)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_HistogramDraw(benchmark::State& state) {
  if (!load_once() || !open_display()) {
    state.SkipWithError("no display");
    return;
  }
  setup_picture();
  build_histogram(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RENALL(PICTAB);
    xd_sync();  // the server's drawing counts: that is what the user waits for
  }
  state.counters["rows"] = PLTOPT.NOBJ;
}
BENCHMARK(BM_HistogramDraw)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a re-plot after a pick costs: the rebuild and the drawing together.
void BM_HistogramRebuildAndDraw(benchmark::State& state) {
  if (!load_once() || !open_display()) {
    state.SkipWithError("no display");
    return;
  }
  setup_picture();
  for (auto _ : state) {
    build_histogram(static_cast<int>(state.range(0)));
    RENALL(PICTAB);
    xd_sync();
  }
}
BENCHMARK(BM_HistogramRebuildAndDraw)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
