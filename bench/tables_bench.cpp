// Loading a large generated job: 5 tests x 10000 rows. With 15 parameters
// per test (75 column files, what the unit pool holds) the job loads whole;
// with 40 per test (200 columns) the file is read and checked completely and
// then refused for want of units, which times the reading of a 5 x 10000 x 40
// table file: the target for that reading is 100 MB/s or more. save_whole_job
// writes the loaded 15-parameter job back out as Save... does (the table
// file through a synced temporary), and save_beside_load times that save
// beside the load of the same job (goal: the save no slower than the load).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/peer.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "tables/tables.hpp"
#include "tools/job_writer.hpp"

namespace {

using namespace dorva;

std::string job(int pars) {
  const auto dir = std::filesystem::temp_directory_path() / "dorva_tables_bench";
  std::filesystem::create_directories(dir);
  const std::string root = (dir / ("job" + std::to_string(pars))).string();
  if (!std::filesystem::exists(root + ".tab")) write_generated_job(root, 5, 10000, pars);
  return root;
}

void load_job(benchmark::State& state) {
  const int pars = static_cast<int>(state.range(0));
  const std::string root = job(pars);
  CHRINI();
  UnitPool pool{};
  // The loader's report lines go to /dev/null while timing.
  std::fflush(stdout);
  const int saved = dup(1);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  for (auto _ : state) {
    store.ROOTNM = root;
    int ires = -1;
    LDTAB(pool, ires);
    benchmark::DoNotOptimize(ires);
    if (ires != (pars * 5 <= 78 ? LDOK : LDREFU)) state.SkipWithError("unexpected load result");
  }
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(devnull);
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(root + ".tab"));
  reset_store();
}

// The loader's report lines to /dev/null while BODY runs.
template <class Body>
void quietly(Body&& body) {
  std::fflush(stdout);
  const int saved = dup(1);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  body();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(devnull);
}

bool load_root(const std::string& root, UnitPool& pool) {
  int ires = -1;
  quietly([&] {
    store.ROOTNM = root;
    LDTAB(pool, ires);
  });
  return ires == LDOK;
}

bool save_root(const std::string& root, UnitPool& pool) {
  int ierr = -1;
  std::string failed;
  dorva::save_job(root, pool, ierr, failed);
  return ierr == SVOK;
}

void save_whole_job(benchmark::State& state) {
  const std::string root = job(15), saved = root + "_saved";
  CHRINI();
  UnitPool pool{};
  if (!load_root(root, pool)) return state.SkipWithError("the job did not load");
  for (auto _ : state)
    if (!save_root(saved, pool)) state.SkipWithError("the save failed");
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(saved + ".tab"));
  reset_store();
}

void save_beside_load(benchmark::State& state) {
  const std::string root = job(15), saved = root + "_saved";
  CHRINI();
  UnitPool pool{};
  bool ok = load_root(root, pool) && save_root(saved, pool);
  for (auto _ : state) {
    bench::report_pairs(
        state, 7,
        [&] { return bench::seconds_per_call([&] { ok = save_root(saved, pool) && ok; }, 3); },
        [&] { return bench::seconds_per_call([&] { ok = load_root(root, pool) && ok; }, 3); }, 1.0);
  }
  if (!ok) state.SkipWithError("a load or save failed");
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(root + ".tab")) / 1e6;
  reset_store();
}

BENCHMARK(load_job)->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(save_whole_job)->Unit(benchmark::kMillisecond);
BENCHMARK(save_beside_load)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
