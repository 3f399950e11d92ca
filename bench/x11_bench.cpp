// X driver: a full buffer of depth-cued 3D segments sorted and drawn, and
// text measurement at a height. Needs a display; skipped without one.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "graphics/x11/xdriver.hpp"

namespace {

bool open_display() {
  if (dorva::xd_is_open()) return true;
  if (std::getenv("DISPLAY") == nullptr) return false;
  // bouncingBalls N: no start-up wait.
  static const char* res = "/tmp/dorva_x11_bench_resources";
  if (FILE* f = std::fopen(res, "w")) {
    std::fputs("dorva.bouncingBalls: N\ndorva.geometry: 640x489+0+0\n", f);
    std::fclose(f);
  }
  setenv("XENVIRONMENT", res, 1);
  dorva::xdopen(4095, 3130, "X-Dorva: ", "dorva", "Dorva", 0);
  return dorva::xd_is_open();
}

void BM_DepthCuedSegments(benchmark::State& state) {
  if (!open_display()) {
    state.SkipWithError("no display");
    return;
  }
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      int z = (i * 7919) % 3131;
      dorva::xdcolor(241 + i % 15);
      dorva::xdmove3((i * 37) % 4000, (i * 53) % 3000, z);
      dorva::xddraw3((i * 37 + 300) % 4000, (i * 53 + 200) % 3000, 3130 - z);
    }
    dorva::xd_sync();  // until the server has drawn them
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DepthCuedSegments)->Arg(200)->Arg(1999)->UseRealTime();

void BM_TextWidthAt(benchmark::State& state) {
  if (!open_display()) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(dorva::xdtextwidthat("Parameter 12 (degrees)", 22, 56.0f));
}
BENCHMARK(BM_TextWidthAt);

}  // namespace
