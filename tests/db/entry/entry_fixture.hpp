// Builds a current entry in memory: mask words, text sections, connectivity
// and data sections, as U200 would leave them after reading level 4.
#pragma once

#include <string>
#include <vector>

#include "db/entry.hpp"

namespace dorva::test {

struct EntryBuilder {
  std::string fields = std::string(TXTFLD, ' ');                 // the five 8-character fields
  std::vector<std::string> text = std::vector<std::string>(NTXSEC);  // sections 1..11
  std::vector<std::vector<int>> conn = std::vector<std::vector<int>>(13);  // sections 12..24
  std::vector<std::vector<int>> data = std::vector<std::vector<int>>(8);   // sections 25..32
  std::vector<std::pair<int, int>> mask;                          // (word, value)

  EntryBuilder& word(int k, int v) {
    mask.emplace_back(k, v);
    return *this;
  }
  EntryBuilder& refcode(const std::string& r) {
    fields.replace(0, 8, (r + "        ").substr(0, 8));
    return *this;
  }

  // Fills the records of `entry` and sets the level to 4.
  void install() const {
    entry.reset();
    std::string t = fields;
    for (int k = 0; k < NTXSEC; ++k) {
      t += text[static_cast<std::size_t>(k)];
      entry.ENTTXD[static_cast<std::size_t>(k)] = static_cast<int>(t.size());
    }
    for (std::size_t c = 0; c < t.size(); ++c) entry.ENTTXT[c] = entry.ENTTXC[c] = t[c];
    int n = 0;
    for (int k = 0; k < 13; ++k) {
      for (int w : conn[static_cast<std::size_t>(k)]) entry.ENTCON[static_cast<std::size_t>(n++)] = w;
      entry.ENTTXD[static_cast<std::size_t>(NTXSEC + k)] = n;
    }
    int d = 0;
    for (int k = 0; k < 8; ++k) {
      for (int w : data[static_cast<std::size_t>(k)]) entry.ENTDAT[static_cast<std::size_t>(d++)] = w;
      entry.ENTDIR[static_cast<std::size_t>(k)] = d;
    }
    entry.ENTMSK[ZEL_MASK_T - 1] = static_cast<int>(t.size());
    entry.ENTMSK[ZEL_MASK_C - 1] = n;
    entry.ENTMSK[ZEL_MASK_D - 1] = d;
    for (auto [k, v] : mask) entry.ENTMSK[static_cast<std::size_t>(k - 1)] = v;
    entry.ENTSTA.level = 4;
    entry.ENTSTA.highest = 4;
  }
};

// A packed word of four characters.
inline int pack4(const char* s) {
  unsigned u = 0;
  for (int k = 0; k < 4; ++k) u = (u << 8) | static_cast<unsigned char>(s[k]);
  return static_cast<int>(u);
}

}  // namespace dorva::test
