// Generated entries shared by the database library tests: entry i has the
// same contents as gen_entry(i) of zel_gen.py, the byte-layout generator.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "db/db.hpp"

namespace dorva::test {

struct GenEntry {
  std::string refcode;
  std::array<int32_t, ZEL_MASK_WORDS> mask{};
  std::array<int32_t, ZEL_TEXT_DIR_WORDS> tdir{};
  std::string text;
  std::vector<int32_t> conn;
  std::array<int32_t, ZEL_DATA_DIR_WORDS> ddir{};
  std::vector<int32_t> data;
};

inline GenEntry gen_entry(int i) {
  GenEntry e;
  int T = (i * 7) % 61, C = (i * 3) % 9, D = (i * 5) % 11;
  if (i % 5 == 1) T = C = 0;
  if (i % 7 == 3) D = 0;
  char code[16];
  std::snprintf(code, sizeof code, "R%07d", i * 3);
  e.refcode = code;
  for (int j = 0; j < T; ++j) e.text.push_back(static_cast<char>(65 + (i + j) % 26));
  for (int j = 0; j < C; ++j) e.conn.push_back(i * 1000 + j - 500);
  for (int j = 0; j < D; ++j) e.data.push_back(-(i * 100000 + j * 7));
  for (int k = 1; k <= ZEL_MASK_WORDS; ++k) e.mask[k - 1] = i * 1000 + k;
  e.mask[0] = 19990101;
  e.mask[1] = 10203 + i;
  e.mask[51] = T;
  e.mask[52] = C;
  e.mask[53] = D;
  if (T > 0 || C > 0) {
    for (int w = 1; w <= 11; ++w) e.tdir[w - 1] = std::min(T, w * 3);
    for (int w = 12; w <= 24; ++w) e.tdir[w - 1] = std::min(C, w - 11);
  }
  if (D > 0)
    for (int w = 1; w <= 8; ++w) e.ddir[w - 1] = std::min(D, w);
  return e;
}

// One entry as read back, in the current-entry record's buffer sizes.
struct ReadEntry {
  std::array<int32_t, ZEL_MASK_WORDS> mask{};
  std::array<int32_t, ZEL_TEXT_DIR_WORDS> tdir{};
  std::array<char, ZEL_TEXT_SIZE> text{};
  std::array<int32_t, ZEL_CONN_SIZE> conn{};
  std::array<int32_t, ZEL_DATA_DIR_WORDS> ddir{};
  std::array<int32_t, ZEL_DATA_SIZE> data{};
};

// Empty text when READ holds entry E as written (dates repaired on reading),
// else what differs.
inline std::string entry_difference(const GenEntry& e, const ReadEntry& r) {
  auto expected = e.mask;
  expected[1] += 20000000;  // the date repair of word 2
  expected[ZEL_MASK_BLOCK - 1] = r.mask[ZEL_MASK_BLOCK - 1];
  if (expected != r.mask) return "mask of " + e.refcode;
  if (e.tdir != r.tdir) return "text directory of " + e.refcode;
  if (std::string(r.text.data(), e.text.size()) != e.text) return "text of " + e.refcode;
  if (!std::equal(e.conn.begin(), e.conn.end(), r.conn.begin())) return "connectivity of " + e.refcode;
  if (e.ddir != r.ddir) return "data directory of " + e.refcode;
  if (!std::equal(e.data.begin(), e.data.end(), r.data.begin())) return "data of " + e.refcode;
  return "";
}

// Writes entries FIRST .. FIRST+N-1 through the library into BASE (read-write).
inline int write_gen_part(const std::string& base, int first, int n) {
  const int h = zel_open_name(base, ZEL_READ_WRITE);
  if (h < 0) return -1;
  for (int i = first; i < first + n; ++i) {
    GenEntry e = gen_entry(i);
    std::string code = e.refcode;
    if (zel_write_aser(h, code.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data) != 1) return -1;
  }
  return zel_close(h, 0) == 1 ? 0 : -1;
}

inline std::string python_generator() { return std::string(DORVA_TEST_SOURCE) + "/zel_gen.py"; }

inline int run_command(const std::string& command) { return std::system(command.c_str()); }

// A fresh scratch directory under the build tree, one per test process.
inline std::filesystem::path scratch_dir(const std::string& name) {
  auto dir = std::filesystem::path(DORVA_BINARY_DIR) / "db_scratch" / (name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The library's records fresh for each test, with no environment code.
inline void fresh_library() {
  unsetenv("ZEL_DB_REORDER_BYTES");
  for (int i = 1; i < static_cast<int>(zel_library.zel_handle_table.size()); ++i)
    if (zel_library.zel_handle_table[i]) zel_close(i, 0);
  zel_library_reset();
}

}  // namespace dorva::test
