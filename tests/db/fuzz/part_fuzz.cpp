// Fuzz target for the part files: the input is cut into a .ind, a .msk and
// a .tcd file (the first two words give the lengths of the first two), the
// part is opened read-only, straight from the file and with in-memory
// lists, and every entry is read and looked up by its refcode; then it is
// opened for update, altered and read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "db/zel.hpp"

namespace {

std::string g_base;

void write_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) return;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

struct Entry {
  std::array<int32_t, dorva::ZEL_MASK_WORDS> mask;
  std::array<int32_t, dorva::ZEL_TEXT_DIR_WORDS> tdir;
  std::array<char, dorva::ZEL_TEXT_SIZE> text;
  std::array<int32_t, dorva::ZEL_CONN_SIZE> conn;
  std::array<int32_t, dorva::ZEL_DATA_DIR_WORDS> ddir;
  std::array<int32_t, dorva::ZEL_DATA_SIZE> data;
};
Entry g_entry;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The library reports on standard error: the test runs with
  // -close_fd_mask=2, which keeps the fuzzer's and the sanitizers' reports.
  const char* dir = std::getenv("TMPDIR");
  g_base = std::string(dir ? dir : "/tmp") + "/dorva_part_fuzz_" + std::to_string(getpid());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dorva;
  if (size < 8) return 0;
  uint32_t ind_len, msk_len;
  std::memcpy(&ind_len, data, 4);
  std::memcpy(&msk_len, data + 4, 4);
  data += 8;
  size -= 8;
  ind_len = std::min<std::size_t>(ind_len, size);
  msk_len = std::min<std::size_t>(msk_len, size - ind_len);
  write_file(g_base + ".ind", data, ind_len);
  write_file(g_base + ".msk", data + ind_len, msk_len);
  write_file(g_base + ".tcd", data + ind_len + msk_len, size - ind_len - msk_len);
  for (int load = 0; load <= 1; ++load) {
    const int h = zel_open(g_base, ZEL_READ_ONLY, load);
    if (h < 0) continue;
    const int n = std::min(zel_count(h), 64);
    Entry& e = g_entry;
    for (int i = 1; i <= n; ++i) {
      zel_read_ith(h, i, e.mask, e.tdir, e.text, e.conn, e.ddir, e.data);
      char code[8];
      if (zel_get_ith_refcode(h, i, code) == 1) {
        int comparison = 0;
        zel_find_refcode(h, code, 6, comparison);
        zel_read_refcode(h, code, e.mask, e.tdir, e.text, e.conn, e.ddir, e.data);
      }
    }
    zel_read_next(h, e.mask, e.tdir, e.text, e.conn, e.ddir, e.data);
    zel_getheader(h, 36);
    zel_close(h, 0);
  }
  // Opened for update: one entry replaced or added, one refcode deleted,
  // the lists written back and read again.
  std::remove((g_base + ".del").c_str());
  const int h = zel_open(g_base, ZEL_READ_WRITE, 1);
  if (h >= 0) {
    std::array<int32_t, ZEL_MASK_WORDS> mask{};
    std::array<int32_t, ZEL_TEXT_DIR_WORDS> tdir{};
    std::array<int32_t, ZEL_DATA_DIR_WORDS> ddir{};
    const std::string text(45, 't');
    const std::vector<int32_t> conn(3, 1), words(5, 2);
    mask[ZEL_MASK_T - 1] = 45;
    mask[ZEL_MASK_C - 1] = 3;
    mask[ZEL_MASK_D - 1] = 5;
    char code[9] = "R0000003";
    zel_write_aser(h, code, mask, tdir, text, conn, ddir, words);
    char gone[9] = "R0000006";
    zel_delete_refcode(h, gone);
    zel_close(h, 0);
    const int again = zel_open(g_base, ZEL_READ_ONLY, 0);
    if (again >= 0) {
      Entry& e = g_entry;
      for (int i = 1; i <= std::min(zel_count(again), 64); ++i)
        zel_read_ith(again, i, e.mask, e.tdir, e.text, e.conn, e.ddir, e.data);
      zel_close(again, 0);
    }
  }
  return 0;
}
