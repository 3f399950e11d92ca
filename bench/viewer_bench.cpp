// Entry viewer: the 3D model of a 200-atom entry in P21/c built and packed,
// and a full redraw of the packed cell on the X window (skipped without a
// display). Rotation stays fluid when a redraw takes under 16 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
    GET3DM();
    MVPACK();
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

void BM_RedrawPackedCell(benchmark::State& state) {
  if (!open_window()) {
    state.SkipWithError("no display");
    return;
  }
  reset_viewer_records();
  MVINIT();
  install_entry();
  VP3D(1500, 300, 4000, 3000);
  GET3DM();
  SETCOL();
  MVFIT();
  MVTGPK();
  for (auto _ : state) {
    MVDBX(1, 2, 5.0f);   // one rotation step, then the whole pane
    RDR3D();
    xdflush();
  }
  state.counters["atoms"] = MDLATM.TATOM;
  state.counters["bonds"] = MDLBND.NBOND;
}
BENCHMARK(BM_RedrawPackedCell)->Unit(benchmark::kMillisecond);

}  // namespace
