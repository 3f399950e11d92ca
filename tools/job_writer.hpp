// Writes a generated job's table file: TESTS tests, ROWS rows each (rows of
// the tests interleaved), PARS parameters per test (NFRAG, REFCOD, then
// distances, angles, torsions, integers and reals in turn), each value on
// its own 8-character line as the save routine writes it. The file is
// replaced whole, so a killed run never leaves a partial job behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/replace.hpp"

namespace dorva {

inline bool write_generated_job(const std::string& root, int tests, int rows, int pars,
                                std::uint32_t seed = 12345) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* f = ::open_memstream(&text, &size);
  if (!f) return false;
  static const char kinds[] = {'D', 'A', 'T', 'I', 'R'};
  auto type_of = [&](int k) { return k == 1 ? 'I' : k == 2 ? 'L' : kinds[(k - 3) % 5]; };
  for (int t = 1; t <= tests; ++t) {
    std::fprintf(f, "# %6d\n", t);
    std::fprintf(f, "I NFRAG   \nL REFCOD  \n");
    for (int k = 3; k <= pars; ++k) std::fprintf(f, "%c %c%-7d\n", type_of(k), type_of(k), k);
  }
  std::fprintf(f, "! end\n");
  std::uint32_t s = seed;
  auto next = [&] {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  };
  for (int r = 1; r <= rows; ++r) {
    for (int t = 1; t <= tests; ++t) {
      std::fprintf(f, "# %6d\n", t);
      std::fprintf(f, "%-8d\n", r);
      std::fprintf(f, "REF%05d\n", (r + 1) / 2 % 100000);
      for (int k = 3; k <= pars; ++k) {
        switch (type_of(k)) {
          case 'D': std::fprintf(f, "%-8.3f\n", 1.0 + 1.5 * next()); break;
          case 'A': std::fprintf(f, "%-8.3f\n", 90.0 + 40.0 * next()); break;
          case 'T': std::fprintf(f, "%-8.3f\n", -180.0 + 360.0 * next()); break;
          case 'I': std::fprintf(f, "%-8d\n", static_cast<int>(10 * next())); break;
          default: std::fprintf(f, "%-8.3f\n", 1000.0 * next() - 500.0); break;
        }
      }
    }
  }
  const bool ok = std::fclose(f) == 0 && replace_contents(root + ".tab", std::string_view(text, size));
  std::free(text);
  return ok;
}

}  // namespace dorva
