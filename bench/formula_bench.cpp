// The formula engine: one formula of 20 tokens compiled once, then
// evaluated for 10000 rows with the row's values loaded into its variables
// first, as the TRANSFORMER does for a column of a full test.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sheet/formula.hpp"

namespace {

void BM_FormulaOver10000Rows(benchmark::State& state) {
  using namespace dorva;
  FormulaWorkspace ws(200, 200, 200, 200);
  for (const char* name : {"D1", "D2", "A1"}) ws.add_variable(name);
  ws.VARLST = ws.NVAR;
  int status = 0;
  std::string message;
  // 19 tokens and the pop of the result.
  FRMDRV("NEWPARA=SQRT(D1^2+D2^2)/2+SIN(A1)*D1", 1, ws, status, message);
  if (status != 0) {
    state.SkipWithError(message.c_str());
    return;
  }
  constexpr int rows = 10000;
  std::vector<float> d1(rows), d2(rows), a1(rows);
  for (int r = 0; r < rows; ++r) {
    d1[std::size_t(r)] = 1.0F + 0.0001F * float(r);
    d2[std::size_t(r)] = 2.0F - 0.0001F * float(r);
    a1[std::size_t(r)] = float(r % 360);
  }
  double total = 0;
  for (auto _ : state) {
    for (int r = 0; r < rows; ++r) {
      ws.VARVAL[1] = d1[std::size_t(r)];
      ws.VARVAL[2] = d2[std::size_t(r)];
      ws.VARVAL[3] = a1[std::size_t(r)];
      float value = 0;
      FRMEVL(1, value, ws, status, message);
      total += value;
    }
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FormulaOver10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
