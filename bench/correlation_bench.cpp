// The correlation/covariance matrix of 40 selected parameters over 10000
// rows (CORCAL: 780 pairs read, collected and correlated), and the principal
// components of the same selection (PCAEIG on the 40 x 40 matrix, then
// PCASCO writing 40 score columns of 10000 rows). The generated job has one
// test of NFRAG, REFCOD and 40 numerical parameters. 40 columns and their 40
// score columns need 80 column files, more than the 78 units the pool
// offers: the benchmark frees the reserved units nobody has open.
// corcal_beside_numpy sets CORCAL beside numpy's corrcoef of the same 40
// columns (goal: at most 4 times numpy's time).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/peer.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "sheet/correlation.hpp"
#include "tables/tables.hpp"
#include "tools/job_writer.hpp"

namespace {

using namespace dorva;

constexpr int kPars = 40;
constexpr int kRows = 10000;

struct Job {
  UnitPool pool{};
  ParSel PARSEL{};
  NpSel NPSEL{};
};

// Loads the generated job (its report lines to /dev/null) and selects
// positions 3..42.
bool load(Job& j) {
  const auto dir = std::filesystem::temp_directory_path() / "dorva_correlation_bench";
  std::filesystem::create_directories(dir);
  const std::string root = (dir / "job40").string();
  if (!std::filesystem::exists(root + ".tab")) write_generated_job(root, 1, kRows, kPars + 2);
  CHRINI();
  reset_store();
  std::fflush(stdout);
  const int saved = dup(1);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  store.ROOTNM = root;
  int ires = -1;
  LDTAB(j.pool, ires);
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(devnull);
  if (ires != LDOK) return false;
  store.CURTST = 1;
  store.NROWS = store.TESTS[1][TSNROW];
  j.NPSEL[1] = kPars;
  for (int i = 1; i <= kPars; ++i) j.PARSEL[1][i] = i + 2;
  for (int u = 1; u <= NUNITS; ++u)
    if (u != 5 && u != 6 && !unit_is_open(u)) j.pool[u] = 1;
  return true;
}

void corcal_40x10000(benchmark::State& state) {
  Job j;
  if (!load(j)) {
    state.SkipWithError("the job did not load");
    return;
  }
  for (auto _ : state) {
    int npair = 0;
    CORCAL(PLTDAT, store.NROWS, CORPTX.data(), CORPTY.data(), npair, correlation.CORMTX,
           j.PARSEL, j.NPSEL, 1);
    benchmark::DoNotOptimize(correlation.CORMTX.m.data());
  }
  reset_store();
}

void corcal_beside_numpy(benchmark::State& state) {
  Job j;
  if (!load(j)) {
    state.SkipWithError("the job did not load");
    return;
  }
  // The selected columns as numpy reads them.
  const std::string values =
      (std::filesystem::temp_directory_path() / "dorva_correlation_bench" / "job40.f32").string();
  std::vector<float> column(kRows);
  std::FILE* f = std::fopen(values.c_str(), "wb");
  for (int i = 1; i <= kPars; ++i) {
    const int p = store.PARLST[1][j.PARSEL[1][i]];
    if (ISINTG(store.PARTYP[p])) RDCINT(store.PARUNT[p], 1, PLTDAT.data.data(), kRows, 1);
    else RDCREA(store.PARUNT[p], 1, PLTDAT.data.data(), kRows, 1);
    std::fwrite(PLTDAT.data.data(), sizeof(float), kRows, f);
  }
  std::fclose(f);
  const std::string python = bench::python_with("numpy", "numpy corrcoef");
  for (auto _ : state) {
    bench::report_pairs(
        state, 5,
        [&] {
          return bench::seconds_per_call(
              [&] {
                int npair = 0;
                CORCAL(PLTDAT, store.NROWS, CORPTX.data(), CORPTY.data(), npair,
                       correlation.CORMTX, j.PARSEL, j.NPSEL, 1);
              },
              9);
        },
        [&] {
          return python.empty() ? -1.0
                                : bench::run_peer(python, "corrcoef.py",
                                                  {values, std::to_string(kPars),
                                                   std::to_string(kRows), "9"});
        },
        4.0);
  }
  reset_store();
}

void pca_40x10000(benchmark::State& state) {
  Job j;
  if (!load(j)) {
    state.SkipWithError("the job did not load");
    return;
  }
  int npair = 0;
  CORCAL(PLTDAT, store.NROWS, CORPTX.data(), CORPTY.data(), npair, correlation.CORMTX, j.PARSEL,
         j.NPSEL, 1);
  const int k0 = store.TESTS[1][TSNPAR];
  for (auto _ : state) {
    int fault = 0;
    PCAEIG(kPars, correlation.CORMTX, correlation.packed.data(), correlation.work.data(),
           correlation.PCAEVL.data(), correlation.PCAEVC.data(), fault);
    const std::string refused = PCASCO(PLTDAT, store.NROWS, j.PARSEL, j.NPSEL,
                                       correlation.PCAEVC.data(), 1, j.pool);
    if (!refused.empty()) {
      state.SkipWithError(refused.c_str());
      break;
    }
    state.PauseTiming();
    // The score columns removed again.
    for (int m = 1; m <= kPars; ++m) {
      const int s = store.PARLST[1][k0 + m];
      unit_close(store.PARUNT[s], true);
      j.pool[store.PARUNT[s]] = 1;
      store.PARUNT[s] = 0;
      store.PARLST[1][k0 + m] = 0;
    }
    store.TESTS[1][TSNPAR] = k0;
    state.ResumeTiming();
  }
  reset_store();
}

BENCHMARK(corcal_40x10000)->Unit(benchmark::kMillisecond);
BENCHMARK(corcal_beside_numpy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pca_40x10000)->Unit(benchmark::kMillisecond);

}  // namespace
