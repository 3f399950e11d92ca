// Fuzz target for the query file reader: the input is read as a whole query
// file through the reader, and its first line is handed to every argument
// parser at a start column chosen by the input's first byte.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/units.hpp"
#include "tables/query.hpp"

namespace {

std::string g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Reports go to standard output; keep them out of the fuzzer's log.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  const char* dir = std::getenv("TMPDIR");
  g_path = std::string(dir ? dir : "/tmp") + "/dorva_query_fuzz_" + std::to_string(getpid()) + ".fgd";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dorva;
  const std::string input(reinterpret_cast<const char*>(data), size);

  // The first line as the reader marks it.
  std::string line = input.substr(0, input.find('\n'));
  line.resize(QLINLN, ' ');
  const auto last = line.find_last_not_of(' ');
  if (last != std::string::npos && last + 1 < static_cast<std::size_t>(QLINLN)) {
    line[last + 1] = '~';
    {
      const int start = size > 0 ? 1 + data[0] % QLINLN : 1;
      int i1, i2, i3, i4, i5, i6, i7, i8, err;
      std::string s1, s2, s3;
      std::array<int, MAXBAT> list;
      std::array<int, 4> atoms;
      std::array<int, 5> values;
      PAATOM(line, start, 1, i1, s1, i2, i3, i4, i5, i6, i7, i8, err);
      PABOND(line, start, 1, i1, list, i2, i3, i4, err);
      if (i2 < 0 || i2 > MAXBAT) __builtin_trap();
      PATRAN(line, start, 1, s1, s2, s3, i1, err);
      if (s1.size() != 6 || s2.size() != 6 || s3.size() != 6) __builtin_trap();
      PADEFI(line, start, 1, s1, atoms, err);
      if (s1.size() != 8) __builtin_trap();
      PAENAN(line, start, 1, i1, err);
      PASELE(line, start, 1, s1, i1, i2, err);
      if (s1.size() != 8) __builtin_trap();
      PASETU(line, start, 1, i1, values, err);
      PATEST(line, start, i1);
    }
  }

  // The whole input as a query file.
  if (std::FILE* f = std::fopen(g_path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    OpenSpec spec;
    spec.file = g_path;
    spec.status = "OLD";
    if (unit_open(10, spec) == 0) {
      PACNSR(10);
      unit_close(10);
      const QueryTables& q = query;
      if (q.NQATOM < 0 || q.NQATOM > MAXQAT || q.NQBOND < 0 || q.NQBOND > MAXQBD ||
          q.NQDEF > MAXQDF || q.NQSET > MAXSET || q.NQSEL > MAXSEL || q.NQTRAN > MAXTRA)
        __builtin_trap();
    }
    std::remove(g_path.c_str());
  }
  return 0;
}
