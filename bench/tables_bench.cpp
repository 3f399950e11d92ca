// Loading a large generated job: 5 tests x 10000 rows. With 15 parameters
// per test (75 column files, what the unit pool holds) the job loads whole;
// with 40 per test (200 columns) the file is read and checked completely and
// then refused for want of units, which times the reading of a 5 x 10000 x 40
// table file: the target for that reading is 100 MB/s or more.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

BENCHMARK(load_job)->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
