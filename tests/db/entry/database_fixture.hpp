// Small databases written through the library for the reading tests: parts
// of entries with chosen refcodes and sections, and the indirect file that
// lists them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include <gtest/gtest.h>

#include "db/db.hpp"
#include "db/entry.hpp"
#include "db/reading.hpp"
#include "frame/files.hpp"
#include "frame/options.hpp"

namespace dorva::test {

struct DbEntry {
  std::string refcode;
  std::vector<std::string> text = std::vector<std::string>(NTXSEC);  // sections 1..11
  std::vector<std::vector<int32_t>> conn = std::vector<std::vector<int32_t>>(13);
  std::vector<std::vector<int32_t>> data = std::vector<std::vector<int32_t>>(8);
  std::vector<std::pair<int, int32_t>> words;  // mask words (number, value)
  std::vector<std::pair<int, int32_t>> tdir_words, ddir_words;  // directory words written over

  // The sections as they are stored: the five fields, directories, sizes.
  struct Stored {
    std::array<int32_t, ZEL_MASK_WORDS> mask{};
    std::array<int32_t, ZEL_TEXT_DIR_WORDS> tdir{};
    std::string text;
    std::vector<int32_t> conn;
    std::array<int32_t, ZEL_DATA_DIR_WORDS> ddir{};
    std::vector<int32_t> data;
  };
  Stored stored() const {
    Stored s;
    bool any_text = false;
    for (const auto& t : text) any_text = any_text || !t.empty();
    for (const auto& c : conn) any_text = any_text || !c.empty();
    if (any_text) {
      s.text = (refcode + std::string(TXTFLD, ' ')).substr(0, TXTFLD);
      for (int k = 0; k < NTXSEC; ++k) {
        s.text += text[static_cast<std::size_t>(k)];
        s.tdir[static_cast<std::size_t>(k)] = static_cast<int32_t>(s.text.size());
      }
      for (int k = 0; k < 13; ++k) {
        s.conn.insert(s.conn.end(), conn[static_cast<std::size_t>(k)].begin(), conn[static_cast<std::size_t>(k)].end());
        s.tdir[static_cast<std::size_t>(NTXSEC + k)] = static_cast<int32_t>(s.conn.size());
      }
    }
    for (int k = 0; k < 8; ++k) {
      s.data.insert(s.data.end(), data[static_cast<std::size_t>(k)].begin(), data[static_cast<std::size_t>(k)].end());
      s.ddir[static_cast<std::size_t>(k)] = static_cast<int32_t>(s.data.size());
    }
    if (s.data.empty()) s.ddir = {};
    s.mask[0] = 20010101;
    s.mask[1] = 20020202;
    auto pack = [&](int off) {
      uint32_t u = 0;
      for (int k = 0; k < 4; ++k) u = (u << 8) | static_cast<unsigned char>(refcode[static_cast<std::size_t>(off + k)]);
      return static_cast<int32_t>(u);
    };
    s.mask[MASK_REFC1 - 1] = pack(0);
    s.mask[MASK_REFC2 - 1] = pack(4);
    s.mask[ZEL_MASK_T - 1] = static_cast<int32_t>(s.text.size());
    s.mask[ZEL_MASK_C - 1] = static_cast<int32_t>(s.conn.size());
    s.mask[ZEL_MASK_D - 1] = static_cast<int32_t>(s.data.size());
    for (auto [k, v] : words) s.mask[static_cast<std::size_t>(k - 1)] = v;
    for (auto [k, v] : tdir_words) s.tdir[static_cast<std::size_t>(k - 1)] = v;
    for (auto [k, v] : ddir_words) s.ddir[static_cast<std::size_t>(k - 1)] = v;
    return s;
  }
};

// Writes one part (entries in any order: the index sorts them).
inline bool write_part(const std::string& base, const std::vector<DbEntry>& entries) {
  const int h = zel_open_name(base, ZEL_READ_WRITE);
  if (h < 0) return false;
  for (const DbEntry& e : entries) {
    DbEntry::Stored s = e.stored();
    std::string code = e.refcode;
    if (zel_write_aser(h, code.data(), s.mask, s.tdir, s.text, s.conn, s.ddir, s.data) != 1) return false;
  }
  return zel_close(h, 0) == 1;
}

inline std::filesystem::path reading_scratch(const std::string& name) {
  auto dir = std::filesystem::path(DORVA_BINARY_DIR) / "db_scratch" / (name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Parts written into DIR, listed by file name alone in DIR/list.db.
inline std::string write_database(const std::filesystem::path& dir, const std::vector<std::vector<DbEntry>>& parts) {
  std::ofstream list(dir / "list.db");
  for (std::size_t p = 0; p < parts.size(); ++p) {
    std::string base = "part" + std::to_string(p + 1);
    if (!write_part((dir / base).string(), parts[p])) return {};
    list << base << ".ind " << base << ".msk\n" << base << ".tcd\n";
  }
  return (dir / "list.db").string();
}

// The library and the current entry fresh, with -db naming LIST.
inline void fresh_reader(const std::string& list) {
  for (int i = 1; i < static_cast<int>(zel_library.zel_handle_table.size()); ++i)
    if (zel_library.zel_handle_table[static_cast<std::size_t>(i)]) zel_close(i, 0);
  zel_library_reset();
  entry.reset();
  diagnostics = {};
  LIBUNT = {};
  ENVset("-db", 3, 0, list, static_cast<int>(list.size()));
}

inline int u200(int op) { return U200(op); }

// The library fresh with the database list LIST opened as the program opens
// it at start-up, its messages on standard error dropped.
inline void open_database(const std::string& list) {
  fresh_reader(list);
  ::testing::internal::CaptureStderr();
  int op = U200_OPEN;
  U200(op);
  ::testing::internal::GetCapturedStderr();
}

}  // namespace dorva::test
