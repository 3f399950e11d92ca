// Save Coords... of 10000 selected rows: the entries of the demo database
// (built with the project), taken in turn until there are 10000, written
// as one MOL2 or FDAT file (export_10000/15, the CIF choice, which writes
// nothing, times reading the 10000 entries alone). export_beside_save sets
// the speed of each export beside that of Save... writing the largest job
// (5 tests x 10000 rows x 15 parameters) in the same run: its counters
// ours_us and peer_us are microseconds per megabyte written, and the goal
// is an export written at least as fast as the save writes (ratio <= 1).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/peer.hpp"
#include "db/coords_export.hpp"
#include "db/db.hpp"
#include "db/entry.hpp"
#include "db/reading.hpp"
#include "frame/files.hpp"
#include "frame/options.hpp"
#include "frame/text.hpp"
#include "tables/tables.hpp"
#include "tools/job_writer.hpp"

namespace {

using namespace dorva;

constexpr int kRows = 10000;
const auto kDir = std::filesystem::temp_directory_path() / "dorva_export_bench";

// BODY with standard output and error sent to /dev/null.
template <class Body>
void quietly(Body&& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  const int out = dup(1), err = dup(2);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  dup2(devnull, 2);
  body();
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(out, 1);
  dup2(err, 2);
  close(out);
  close(err);
  close(devnull);
}

// The demo database opened as the program opens it; its refcodes repeated
// to 10000 rows (empty when it is not built).
std::vector<std::string> open_demo_database() {
  const std::string list = std::string(DORVA_BINARY_DIR) + "/demo/demo.lst";
  std::vector<std::string> rows;
  if (!std::filesystem::exists(list)) return rows;
  zel_library_reset();
  entry.reset();
  LIBUNT = {};
  ENVset("-db", 3, 0, list, static_cast<int>(list.size()));
  std::vector<std::string> codes;
  quietly([&] {
    int op = U200_OPEN;
    U200(op);
    zelf_init();
    const int l = zelf_list_open(list, static_cast<int>(list.size()));
    for (int i = 1; i <= zelf_list_count(l); ++i) {
      std::string code;
      int result = 0;
      zelf_list_get_ith(l, i, code, result);
      if (result == 1) codes.push_back(code);
    }
    int result;
    zelf_list_close(l, 0, result);
  });
  for (int r = 0; r < kRows && !codes.empty(); ++r) rows.push_back(codes[std::size_t(r) % codes.size()]);
  return rows;
}

// Seconds to export ROWS in FORMAT; the file's size in BYTES.
double export_rows(const std::vector<std::string>& rows, CoordFormat format, std::uintmax_t& bytes) {
  const std::string file = (kDir / (format == CoordFormat::mol2 ? "rows.mol2" : "rows.dat")).string();
  bool ok = false;
  const double s = bench::seconds_per_call(
      [&] {
        quietly([&] {
          int skipped = 0;
          ok = export_coordinates(file, format, rows, false, skipped) && skipped == 0;
        });
      },
      1);
  bytes = ok ? std::filesystem::file_size(file) : 0;
  return s;
}

void export_10000(benchmark::State& state) {
  std::filesystem::create_directories(kDir);
  const std::vector<std::string> rows = open_demo_database();
  if (rows.empty()) return state.SkipWithError("the demo database is not built");
  const auto format = static_cast<CoordFormat>(state.range(0));
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    export_rows(rows, format, bytes);
    if (bytes == 0 && format != CoordFormat::cif) state.SkipWithError("the export failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(export_10000)
    ->Arg(static_cast<int>(CoordFormat::cif))
    ->Arg(static_cast<int>(CoordFormat::mol2))
    ->Arg(static_cast<int>(CoordFormat::fdat))
    ->Unit(benchmark::kMillisecond);

// Seconds per megabyte of each side; the ratio is the export's over the
// save's (at most 1: the export writes as fast as the save or faster).
void export_beside_save(benchmark::State& state) {
  std::filesystem::create_directories(kDir);
  const std::vector<std::string> rows = open_demo_database();
  if (rows.empty()) return state.SkipWithError("the demo database is not built");
  const auto format = static_cast<CoordFormat>(state.range(0));
  const std::string root = (kDir / "job15").string(), saved = root + "_saved";
  if (!std::filesystem::exists(root + ".tab")) write_generated_job(root, 5, 10000, 15);
  CHRINI();
  UnitPool pool{};
  int ires = -1;
  quietly([&] {
    store.ROOTNM = root;
    LDTAB(pool, ires);
  });
  if (ires != LDOK) return state.SkipWithError("the job did not load");
  bool ok = true;
  double export_mb = 0;
  for (auto _ : state) {
    bench::report_pairs(
        state, 5,
        [&] {
          std::uintmax_t bytes = 0;
          const double s = export_rows(rows, format, bytes);
          ok = ok && bytes > 0;
          export_mb = static_cast<double>(bytes) / 1e6;
          return s / export_mb;
        },
        [&] {
          int ierr = -1;
          std::string failed;
          const double s = bench::seconds_per_call([&] { save_job(saved, pool, ierr, failed); }, 1);
          ok = ok && ierr == SVOK;
          return s / (static_cast<double>(std::filesystem::file_size(saved + ".tab")) / 1e6);
        },
        1.0);
  }
  if (!ok) state.SkipWithError("an export or save failed");
  state.counters["export_MB"] = export_mb;
  reset_store();
}
BENCHMARK(export_beside_save)
    ->Arg(static_cast<int>(CoordFormat::mol2))
    ->Arg(static_cast<int>(CoordFormat::fdat))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
