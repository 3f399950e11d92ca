// Building the scattergram of a full test (10000 rows) in each of its four
// modes, contour on the finest grid the dialogs allow (100 x 100), and the
// polar scattergram of 10000 rows with its sector histogram. Aim: well
// under 50 ms each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "plots/plot_frame.hpp"
#include "plots/plot_model.hpp"
#include "plots/polar.hpp"
#include "plots/scatter.hpp"
#include "tables/table_store.hpp"

namespace {

using namespace dorva;

// Two correlated columns: a torsion-like angle and a distance.
void fill_data(PlotStyle& sty, int mode) {
  reset_plot_records();
  PLTDEF(sty);
  std::mt19937 rng(19);
  std::normal_distribution<float> n(0.0f, 1.0f);
  for (int r = 1; r <= MAXFRG; ++r) {
    const float a = n(rng), b = n(rng);
    PLTDAT(r, 1) = 180.0f + 60.0f * a;
    PLTDAT(r, 2) = 1.5f + 0.1f * (0.7f * a + 0.7f * b);
  }
  store.SUPENT.fill(0);
  PLTOPT.ICOLX = 1;
  PLTOPT.ICOLY = 2;
  PLTOPT.KINDX = 2;
  PLTOPT.KINDY = 2;
  PLTOPT.AUTOLM = 1;
  ROWSYM.fill(1);
  plot_geometry(20, 2900, 3300, 230, sty, mode);
}

void BM_Scattergram(benchmark::State& state) {
  PlotStyle sty{};
  fill_data(sty, PM_SCATTER);
  PLTOPT.SCMODE = static_cast<int>(state.range(0));
  if (PLTOPT.SCMODE == SC_CONTOUR || PLTOPT.SCMODE == SC_COLOUR) {
    PLTOPT.NBINSX = MAXGRD;
    PLTOPT.NBINSY = MAXGRD;
  }
  for (auto _ : state) {
    reset_picture(PICTAB);
    PLTOPT.AUTOLM = 1;
    benchmark::DoNotOptimize(PLTSCT(PICTAB, MAXFRG, store.SUPENT, PLTDAT, sty, ROWSYM));
  }
  state.counters["rows"] = PLTOPT.NOBJ;
}
BENCHMARK(BM_Scattergram)
    ->ArgName("SCMODE")
    ->Arg(SC_SCATTER)
    ->Arg(SC_NUMERICAL)
    ->Arg(SC_COLOUR)
    ->Arg(SC_CONTOUR)
    ->Unit(benchmark::kMillisecond);

void BM_PolarScattergram(benchmark::State& state) {
  PlotStyle sty{};
  fill_data(sty, PM_POLARSCAT);
  for (auto _ : state) {
    reset_picture(PICTAB);
    PLTOPT.AUTOLM = 1;
    benchmark::DoNotOptimize(PLTPOL(PICTAB, MAXFRG, store.SUPENT, PLTDAT, sty, 12, 1,
                                    PM_POLARSCAT, ROWSYM));
  }
  state.counters["rows"] = PLTOPT.NOBJ;
}
BENCHMARK(BM_PolarScattergram)->Unit(benchmark::kMillisecond);

}  // namespace
