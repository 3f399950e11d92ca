// Single-record and whole-column access to the column files. A failing
// record read or write is a broken scratch file: it is reported with the
// routine's own line and the run ends.
#include <cstdint>
#include <cstring>

#include "frame/format.hpp"
#include "frame/units.hpp"
#include "tables/table_store.hpp"

namespace dorva {

namespace {

[[noreturn]] void record_failure(const char* text, int unit) {
  list_write_unit(6, {std::string_view(text), unit});
  run_stop();
}

}  // namespace

void RDNINT(int UNIT, int REC, int& VALUE) {
  std::int32_t v;
  if (unit_read_direct(UNIT, REC, &v, 4) != 0)
    record_failure("RDNINT: IO system error reading from unit#", UNIT);
  VALUE = v;
}

void RDNREA(int UNIT, int REC, float& VALUE) {
  float v;
  if (unit_read_direct(UNIT, REC, &v, 4) != 0)
    record_failure("RDNREA: IO system error reading from unit#", UNIT);
  VALUE = v;
}

void RDNCHA(int UNIT, int REC, std::string& VALUE) {
  char v[8];
  if (unit_read_direct(UNIT, REC, v, 8) != 0)
    record_failure("RDNCHA: IO system error reading from unit#", UNIT);
  VALUE.assign(v, 8);
}

void WTNINT(int UNIT, int REC, int VALUE) {
  std::int32_t v = VALUE;
  if (unit_write_direct(UNIT, REC, &v, 4) != 0)
    record_failure("WTNINT: IO system error writing to unit#", UNIT);
}

void WTNREA(int UNIT, int REC, float VALUE) {
  if (unit_write_direct(UNIT, REC, &VALUE, 4) != 0)
    record_failure("WTNREA: IO system error writing to unit#", UNIT);
}

void WTNCHA(int UNIT, int REC, std::string_view VALUE) {
  char v[8];
  std::memset(v, ' ', 8);
  std::memcpy(v, VALUE.data(), VALUE.size() < 8 ? VALUE.size() : 8);
  if (unit_write_direct(UNIT, REC, v, 8) != 0)
    record_failure("WTNCHA: IO system error writing to unit#", UNIT);
}

void read_records(int UNIT, char TYPE, int FIRST, int N, void* OUT) {
  if (N <= 0) return;
  const bool text = ISSTRG(TYPE);
  if (unit_read_direct_run(UNIT, FIRST, N, OUT, text ? 8 : 4) != 0)
    record_failure(text             ? "RDNCHA: IO system error reading from unit#"
                   : ISINTG(TYPE) ? "RDNINT: IO system error reading from unit#"
                                  : "RDNREA: IO system error reading from unit#",
                   UNIT);
}

void RDCINT(int UNIT, int COL, float* X, int N, int FIRST) {
  float* col = X + static_cast<long>(MAXFRG) * (COL - 1);
  // The integer records land in the column's own place and are turned
  // into reals there.
  read_records(UNIT, 'I', FIRST, N, col);
  for (int i = 0; i < N; ++i) {
    std::int32_t v;
    std::memcpy(&v, col + i, 4);
    col[i] = static_cast<float>(v);
  }
}

void RDCREA(int UNIT, int COL, float* X, int N, int FIRST) {
  read_records(UNIT, 'R', FIRST, N, X + static_cast<long>(MAXFRG) * (COL - 1));
}

void WTCINT(int UNIT, int COL, const float* X, int N, int FIRST) {
  const float* col = X + static_cast<long>(MAXFRG) * (COL - 1);
  for (int i = 1; i <= N; ++i) WTNINT(UNIT, FIRST + i - 1, static_cast<int>(col[i - 1]));
}

void WTCREA(int UNIT, int COL, const float* X, int N, int FIRST) {
  const float* col = X + static_cast<long>(MAXFRG) * (COL - 1);
  for (int i = 1; i <= N; ++i) WTNREA(UNIT, FIRST + i - 1, col[i - 1]);
}

}  // namespace dorva
