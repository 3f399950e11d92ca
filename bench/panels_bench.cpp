// Writing a full plot picture (PICROW rows) as a page, and wrapping help text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "panels/panels.hpp"

namespace {

using namespace dorva;

// A scattergram-like picture: frame, then symbols, lines and texts.
Panel full_picture() {
  Panel p(PICROW, PICTXT, PNLTXL);
  p.set_row(1, {4, 4, 0, 0, 0, 1, 0, 3130, 4095, 0, 0, 0, 0});
  p.set_row(2, {3, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1, 0, 0});
  p.set_row(3, {3, 0, 3, 0, 0, 0, 100, 3000, 4000, 100, 2, 0, 0});
  // Texts are numbered from 1, and the text rows below pick 1 + r % PICTXT, so their index stays
  // within the texts set here.
  for (int t = 1; t <= PICTXT; ++t) p.set_text(t, "Label " + std::to_string(t) + " (value)");
  for (int r = 4; r < PICROW; ++r) {
    // The strides scatter the items while x stays within 150 to 3949 and y within 150 to 2949. Row
    // 4, for example, gets x = 150 + 148 = 298 and y = 150 + 212 = 362.
    const int x = 150 + (r * 37) % 3800, y = 150 + (r * 53) % 2800;
    switch (r % 4) {
      case 0: p.set_row(r, {20, 0, r, 0, 0, r % 16, x, y + 20, x + 20, y, 1, 1 + r % 10, 0}); break;
      case 1: p.set_row(r, {2, 0, r, 0, 0, 0, x, y, x + 80, y + 40, 1, r % 8, 0}); break;
      case 2: p.set_row(r, {7, 0, r, 0, 0, 4, x, y, 1, 0, 56, 12, 1 + r % PICTXT}); break;
      default: p.set_row(r, {4, 0, r, 0, 0, 8, x, y + 30, x + 30, y, 0, 0, 0}); break;
    }
  }
  return p;
}

void BM_PageOfFullPicture(benchmark::State& state) {
  GLSTAT.X = 0;
  // The picture is built once, before the loop, so the timing covers the page writing alone.
  const Panel p = full_picture();
  // The process number in the name keeps simultaneous runs from writing to the same file.
  const std::string name = (std::filesystem::temp_directory_path() /
                            ("dorva_bench_page_" + std::to_string(getpid()) + ".ps")).string();
  for (auto _ : state) benchmark::DoNotOptimize(PSPAGE(9, name, p, 0, 100, 0, 1, 1));
  std::filesystem::remove(name);
}
BENCHMARK(BM_PageOfFullPicture)->Unit(benchmark::kMillisecond);

void BM_WrapHelpParagraph(benchmark::State& state) {
  GLSTAT.X = 0;
  std::string text;
  for (int k = 0; k < 20; ++k) text += "The quick (brown) fox jumps over the lazy dog, again; ";
  for (auto _ : state) {
    // A new list and a zero count in each iteration keep one wrap from adding to the lines of the
    // previous one.
    std::vector<std::string> lines;
    int nl = 0;
    WRPTXT(text, lines, 500, nl, 56, 1800);
    benchmark::DoNotOptimize(nl);
  }
}
BENCHMARK(BM_WrapHelpParagraph);

}  // namespace
