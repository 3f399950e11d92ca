// Look-ups in a generated database, as View REFCODes does them: a list of
// 4 parts holding N entries; each look-up positions the list at a random
// refcode, reads that entry's refcode by its global number and then its
// mask, text, connectivity and data. Run at N = 50,000, 200,000 and
// 1,000,000 to see that the cost per look-up grows with log N. Also:
// opening the list, and lookup_beside_sqlite, the same look-ups beside
// Python's sqlite3 on a table of the same entries keyed by refcode (goal:
// no slower than sqlite3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/peer.hpp"
#include "db/db.hpp"

namespace {

using namespace dorva;

constexpr int kParts = 4;
constexpr int kLookups = 10000;

std::string refcode_of(int i) {
  char code[16];
  std::snprintf(code, sizeof code, "B%07d", i * 7);
  return code;
}

// A small entry: 60 text bytes, 12 connectivity words, 40 data words.
struct BenchEntry {
  std::array<int32_t, ZEL_MASK_WORDS> mask{};
  std::array<int32_t, ZEL_TEXT_DIR_WORDS> tdir{};
  std::string text = std::string(60, 'T');
  std::vector<int32_t> conn = std::vector<int32_t>(12, 5);
  std::array<int32_t, ZEL_DATA_DIR_WORDS> ddir{};
  std::vector<int32_t> data = std::vector<int32_t>(40, 7);
  BenchEntry() {
    mask[ZEL_MASK_T - 1] = 60;
    mask[ZEL_MASK_C - 1] = 12;
    mask[ZEL_MASK_D - 1] = 40;
    for (int w = 0; w < 11; ++w) tdir[w] = 40 + 2 * w;
    for (int w = 11; w < 24; ++w) tdir[w] = 12;
    for (int w = 0; w < 8; ++w) ddir[w] = 5 * (w + 1);
  }
};

// The database of N entries (written once, kept in the temporary directory).
std::string database(int n) {
  const auto dir = std::filesystem::temp_directory_path() / ("dorva_db_bench_" + std::to_string(n));
  const std::string list = (dir / "bench.lst").string();
  if (std::filesystem::exists(list)) return list;
  std::filesystem::create_directories(dir);
  BenchEntry e;
  std::ofstream lst(list + ".tmp");
  for (int p = 0; p < kParts; ++p) {
    const std::string base = (dir / ("part" + std::to_string(p + 1))).string();
    zel_remove(base);
    const int h = zel_open_name(base, ZEL_READ_WRITE);
    for (int i = n * p / kParts; i < n * (p + 1) / kParts; ++i) {
      std::string code = refcode_of(i);
      e.mask[2] = i;
      zel_write_aser(h, code.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data);
    }
    zel_close(h, 0);
    lst << "part" << p + 1 << ".ind part" << p + 1 << ".msk part" << p + 1 << ".tcd\n";
  }
  lst.close();
  std::filesystem::rename(list + ".tmp", list);
  return list;
}

struct Buffers {
  std::array<int32_t, ZEL_MASK_WORDS> mask;
  std::array<int32_t, ZEL_TEXT_DIR_WORDS> tdir;
  std::array<char, ZEL_TEXT_SIZE> text;
  std::array<int32_t, ZEL_CONN_SIZE> conn;
  std::array<int32_t, ZEL_DATA_DIR_WORDS> ddir;
  std::array<int32_t, ZEL_DATA_SIZE> data;
};

void open_list(benchmark::State& state) {
  const std::string list = database(static_cast<int>(state.range(0)));
  zelf_init();
  for (auto _ : state) {
    const int l = zelf_list_open(list, static_cast<int>(list.size()));
    benchmark::DoNotOptimize(zelf_list_count(l));
    int result;
    zelf_list_close(l, 0, result);
  }
  zelf_exit();
}
BENCHMARK(open_list)->Arg(200000)->Unit(benchmark::kMicrosecond);

// The look-ups of one pass: KEYS, each positioned, its refcode read by
// number and all its sections read. The number found.
int64_t look_up(int l, const std::vector<std::string>& keys, Buffers& b) {
  int64_t found = 0;
  for (const std::string& key : keys) {
    int comparison = 1, result = 0;
    zelf_list_find(l, key, 8, comparison, result);
    std::string code;
    zelf_list_get_ith(l, zelf_list_position(l), code, result);
    zelf_list_get_mask(l, b.mask, result);
    zelf_list_get_text(l, b.tdir, b.text, result);
    zelf_list_get_conn(l, b.conn, result);
    zelf_list_get_data(l, b.ddir, b.data, result);
    found += comparison == 0 && result == 1;
  }
  return found;
}

std::vector<std::string> random_keys(int n) {
  std::mt19937 rng(24);
  std::vector<std::string> keys;
  for (int k = 0; k < kLookups; ++k) keys.push_back(refcode_of(static_cast<int>(rng() % n)));
  return keys;
}

void locate_and_read(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string list = database(n);
  zelf_init();
  const int l = zelf_list_open(list, static_cast<int>(list.size()));
  const std::vector<std::string> keys = random_keys(n);
  Buffers b;
  int64_t found = 0;
  for (auto _ : state) found += look_up(l, keys, b);
  state.SetItemsProcessed(state.iterations() * kLookups);
  state.counters["us_per_lookup"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kLookups), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (found != state.iterations() * kLookups) state.SkipWithError("a refcode was not found");
  int result;
  zelf_list_close(l, 0, result);
  zelf_exit();
}
BENCHMARK(locate_and_read)->Arg(50000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Both sides look up the same keys; each round is one pass of ours (the
// list opened afresh, as a viewer session starts) and one of sqlite3's over
// a fresh connection.
void lookup_beside_sqlite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string list = database(n);
  const std::vector<std::string> keys = random_keys(n);
  const auto dir = std::filesystem::path(list).parent_path();
  const std::string key_file = (dir / "keys.txt").string();
  {
    std::ofstream out(key_file);
    for (const std::string& k : keys) out << k << "\n";
  }
  const std::string python = bench::python_with("sqlite3", "sqlite3");
  zelf_init();
  Buffers b;
  bool all_found = true;
  for (auto _ : state) {
    bench::report_pairs(
        state, 5,
        [&] {
          const int l = zelf_list_open(list, static_cast<int>(list.size()));
          const auto t0 = std::chrono::steady_clock::now();
          all_found = look_up(l, keys, b) == kLookups && all_found;
          const auto t1 = std::chrono::steady_clock::now();
          int result;
          zelf_list_close(l, 0, result);
          return std::chrono::duration<double>(t1 - t0).count() / kLookups;
        },
        [&] {
          return python.empty() ? -1.0
                                : bench::run_peer(python, "sqlite_lookup.py",
                                                  {(dir / "entries.sqlite").string(),
                                                   std::to_string(n), key_file, "1"});
        },
        1.0);
  }
  if (!all_found) state.SkipWithError("a refcode was not found");
  zelf_exit();
}
BENCHMARK(lookup_beside_sqlite)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
