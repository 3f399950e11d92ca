// Number formatting for cells and direct-access records of the unit layer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "frame/numbers.hpp"
#include "frame/units.hpp"

namespace {

// The value carries over from one iteration to the next, so successive calls format different
// numbers instead of the same one again.
void BM_REATXT(benchmark::State& state) {
  std::string cell(8, ' ');
  int len = 0;
  float x = 0.0f;
  for (auto _ : state) {
    dorva::REATXT(x, cell, len, 3);
    benchmark::DoNotOptimize(cell.data());
    // The sweep starts at 0, climbs past one million and restarts at minus one million, so signs
    // and digit counts both vary.
    x += 1.37f;
    if (x > 1.0e6f) x = -1.0e6f;
  }
}
BENCHMARK(BM_REATXT);

void BM_INTSTR(benchmark::State& state) {
  std::string text(8, ' ');
  // The range -99999 to 199999 needs at most six characters, which leaves room in the 8-character
  // text.
  int len = 0, n = -99999;
  for (auto _ : state) {
    dorva::INTSTR(n, text, len);
    benchmark::DoNotOptimize(text.data());
    if (++n > 199999) n = -99999;
  }
}
BENCHMARK(BM_INTSTR);

// The table store's load: 5 tests x 10000 rows x 40 columns of 4-byte
// records, each column a scratch direct-access unit.
void BM_DirectColumnWrites(benchmark::State& state) {
  // Columns take consecutive units from 20, so the registered argument of 40 occupies units 20 to
  // 59.
  const int columns = static_cast<int>(state.range(0));
  const int rows = 10000;
  for (auto _ : state) {
    for (int c = 0; c < columns; ++c) {
      dorva::OpenSpec s;
      s.status = "SCRATCH";
      s.access = dorva::Access::direct;
      s.form = dorva::Form::unformatted;
      // The record length must match the 4 bytes of one float passed to each write and read below.
      s.recl = 4;
      dorva::unit_open(20 + c, s);
    }
    // Writing goes row by row, so consecutive writes hit different units; the reading loop below
    // takes one whole column at a time.
    for (int r = 1; r <= rows; ++r)
      for (int c = 0; c < columns; ++c) {
        float v = static_cast<float>(r * c);
        dorva::unit_write_direct(20 + c, r, &v, 4);
      }
    float sum = 0;
    for (int c = 0; c < columns; ++c)
      for (int r = 1; r <= rows; ++r) {
        float v;
        dorva::unit_read_direct(20 + c, r, &v, 4);
        sum += v;
      }
    // Using the sum keeps the compiler from discarding the values read.
    benchmark::DoNotOptimize(sum);
    // The units are closed inside the timed loop because the next iteration opens the same numbers
    // again.
    for (int c = 0; c < columns; ++c) dorva::unit_close(20 + c, true);
  }
  // A value written and read back counts as one item: 40 columns give 400000 per iteration.
  state.SetItemsProcessed(state.iterations() * rows * columns);
}
BENCHMARK(BM_DirectColumnWrites)->Arg(40);

// A named direct-access file written record by record and kept on close.
void BM_DirectFileKept(benchmark::State& state) {
  std::string name = "/tmp/dorva_bench_" + std::to_string(::getpid()) + ".dat";
  for (auto _ : state) {
    dorva::OpenSpec s;
    s.file = name;
    s.status = "REPLACE";
    s.access = dorva::Access::direct;
    s.form = dorva::Form::unformatted;
    s.recl = 8;
    dorva::unit_open(30, s);
    // The length 8 leaves out the literal's terminating null, so a record is exactly the eight
    // letters.
    for (int r = 1; r <= 50000; ++r) dorva::unit_write_direct(30, r, "ABCDEFGH", 8);
    dorva::unit_close(30);
  }
  std::remove(name.c_str());
  state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_DirectFileKept);

}  // namespace

namespace {

// Reading a large sequential formatted file record by record.
void BM_SequentialRead(benchmark::State& state) {
  std::string name = "/tmp/dorva_bench_seq_" + std::to_string(::getpid()) + ".txt";
  {
    std::FILE* f = std::fopen(name.c_str(), "w");
    for (int r = 0; r < 200000; ++r) std::fprintf(f, "%8d  12.345  -0.500  ABCDEFGH  1.0000\n", r);
    std::fclose(f);
  }
  for (auto _ : state) {
    dorva::OpenSpec s;
    s.file = name;
    s.status = "OLD";
    // Opening afresh in each iteration starts the reading at the first record; the file itself was
    // written before timing began.
    dorva::unit_open(11, s);
    std::string rec;
    std::size_t total = 0;
    while (dorva::unit_read_record(11, rec) == 0) total += rec.size();
    benchmark::DoNotOptimize(total);
    dorva::unit_close(11);
  }
  std::remove(name.c_str());
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_SequentialRead);

}  // namespace
