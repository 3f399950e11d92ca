// The current entry: the records that U200 fills section by section, the
// reading state, and the small accessors and unpackers that every reader of
// entry data shares. Arrays count from 1 as the callers do: mask word k is
// ENTMSK[k - 1], data word i is ENTDAT[i - 1], text character c is
// ENTTXT[c - 1].
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "db/zel.hpp"

namespace dorva {

constexpr int NSECT = 32;         // sections of an entry: 1..11 text, 12..24 connectivity, 25..32 data
constexpr int NTXSEC = 11;        // last text section
constexpr int NCNSEC = 24;        // last connectivity section (the directory's size)
constexpr int TXTFLD = 40;        // text characters before section 1: five 8-character fields
constexpr int MAXSCB = 682;       // screen bits 1..682 in mask words 57..78
constexpr int SCBWRD = 57;        // mask word of screen bits 1..31
constexpr int SECNML = 20;        // length of a section name
constexpr int MASK_REFC1 = 43, MASK_REFC2 = 44;  // the refcode, packed
constexpr int MAXLEV = 4;         // data: the highest reading level

// ENTSTA, the reading state.
struct EntryState {
  int level = 0;                  // 0 nothing, 1 mask, 2 text, 3 connectivity, 4 data
  int highest = 0;                // 4 once the list is open
  int error = 0;                  // 1 after a failure or at the end of the list
  std::array<int, NSECT> sections{};
  int counter = 0;                // global number of the current entry in the list
  int masks = 0, texts = 0, conns = 0, datas = 0;
  std::array<int, 5> other{};
};

struct CurrentEntry {
  std::array<int32_t, ZEL_MASK_WORDS> ENTMSK{};
  std::array<int32_t, ZEL_TEXT_DIR_WORDS> ENTTXD{};
  std::array<char, ZEL_TEXT_SIZE> ENTTXT{};
  std::array<char, ZEL_TEXT_SIZE> ENTTXC{};  // copy of the T characters, made with every text read
  std::array<int32_t, ZEL_CONN_SIZE> ENTCON{};
  std::array<int32_t, ZEL_DATA_DIR_WORDS> ENTDIR{};
  std::array<int32_t, ZEL_DATA_SIZE> ENTDAT{};
  EntryState ENTSTA;
  int DBLIST = -1;                // slot of the database list
  // GETENT's fetch state.
  std::string last_refcode = std::string(ZEL_REFCODE_LENGTH, ' ');
  int before = 1;
  int start = 1;
  int fetch_status = 0;           // status of the last refcode asked for
  int trace = 0;                  // the run's trace word: masks read
  // Refcode that open and reset advance to, packed as mask words 43 and 44
  // are; both words 0 = none (the program never sets one).
  std::array<int32_t, 2> start_refcode{};

  CurrentEntry() { reset(); }
  void reset() {
    ENTMSK = {};
    ENTTXD = {};
    ENTTXT.fill(' ');
    ENTTXC.fill(' ');
    ENTCON = {};
    ENTDIR = {};
    ENTDAT = {};
    ENTSTA = {};
    DBLIST = -1;
    last_refcode = std::string(ZEL_REFCODE_LENGTH, ' ');
    before = 1;
    start = 1;
    fetch_status = 0;
    trace = 0;
    start_refcode = {};
  }
};
inline CurrentEntry entry;

// The T, C and D of the current mask, held to the record's sizes.
int text_length();
int conn_length();
int data_length();

// The accessors' report of index I outside 1..BOUND (one line on standard
// output naming the accessor) and its 0; SCRBIT's: message 925 and 0.
int word_out_of_range(int i, int bound, std::string_view name);
int screen_bit_out_of_range();

// Word accessors on a given entry record: outside their range one line on
// standard output and 0. The check is inline: the unpackers and the
// exports read every word through them.
inline int CDMSK(const CurrentEntry& e, int i) {
  return i >= 1 && i <= ZEL_MASK_WORDS ? e.ENTMSK[static_cast<std::size_t>(i - 1)]
                                       : word_out_of_range(i, ZEL_MASK_WORDS, "CDMSK: array subscript");
}
inline int CDID(const CurrentEntry& e, int i) {
  return i >= 1 && i <= ZEL_DATA_SIZE ? e.ENTDAT[static_cast<std::size_t>(i - 1)]
                                      : word_out_of_range(i, ZEL_DATA_SIZE, "CDID: array subscript");
}
inline int CDDIR2(const CurrentEntry& e, int i) {
  return i >= 1 && i <= ZEL_DATA_DIR_WORDS
             ? e.ENTDIR[static_cast<std::size_t>(i - 1)]
             : word_out_of_range(i, ZEL_DATA_DIR_WORDS, "CDDIR2: array subscript");
}
// Screen bit N (1..682), 0 or 1: bit (N - 1) mod 31 of mask word
// 57 + (N - 1) div 31.
inline int SCRBIT(const CurrentEntry& e, int n) {
  if (n < 1 || n > MAXSCB) return screen_bit_out_of_range();
  const auto w = static_cast<uint32_t>(e.ENTMSK[static_cast<std::size_t>(SCBWRD - 1 + (n - 1) / 31)]);
  return static_cast<int>((w >> ((n - 1) % 31)) & 1u);
}
// The same on the current entry, `entry`.
inline int CDMSK(int i) { return CDMSK(entry, i); }
inline int CDID(int i) { return CDID(entry, i); }
inline int CDDIR2(int i) { return CDDIR2(entry, i); }
inline int SCRBIT(int n) { return SCRBIT(entry, n); }

// The data length and data_section_range on a given entry record.
int data_length(const CurrentEntry& e);
bool data_section_range(const CurrentEntry& e, int k, int& first, int& last);
// The current entry's refcode from mask words 43 and 44.
void GETREF(std::string& refcode);
// Range of section K (1..N, N = 24) from the text directory: characters of
// a text section, words of a connectivity section. Any other K gives 0 and
// 0; a directory word out of order or beyond the entry's T or C gives the
// empty range 1..0.
void CDTXRG(int k, int n, const std::array<int32_t, ZEL_TEXT_DIR_WORDS>& directory, int& first,
            int& last);
// The same with its check: false (and 1..0) when K is no section of the
// directory or a directory word is out of order or beyond T or C.
bool text_section_range(int k, const std::array<int32_t, ZEL_TEXT_DIR_WORDS>& directory, int& first,
                        int& last);
// Words first..last of data section K (25..32) of the current entry; false
// (and 1..0) when K is no data section or its directory words are out of
// order or beyond the entry's D.
bool data_section_range(int k, int& first, int& last);
// Name of section K (20 characters; blank outside 1..32).
void CDSECN(int k, std::string& name);
// Eight characters from two packed words (blank-padded text of its size).
void CDREFC(int32_t w1, int32_t w2, std::string& text);
void REFUNP(int32_t w1, int32_t w2, std::string& text);
// The four characters of packed word W, most significant byte first;
// codes outside 32..126 are blanks. All four bytes are tested at once: a
// byte is printable when its high bit is clear, its low seven bits reach
// 32 (adding 96 sets bit 7) and are not 127 (adding 1 does not set it).
inline void unpack_word(int32_t w, char out[4]) {
  const auto u = static_cast<uint32_t>(w);
  const uint32_t low7 = u & 0x7f7f7f7fu;
  const uint32_t printable = ~u & (low7 + 0x60606060u) & ~(low7 + 0x01010101u) & 0x80808080u;
  const uint32_t blanks = ((printable ^ 0x80808080u) >> 7) * 0xffu;  // 0xff on every other byte
  uint32_t chars = (u & ~blanks) | (0x20202020u & blanks);
  if constexpr (std::endian::native == std::endian::little) chars = __builtin_bswap32(chars);
  std::memcpy(out, &chars, 4);
}
// 4n characters from n packed words into TEXT (as far as it reaches);
// returns the number of characters written.
int UNPLAB(const int32_t* words, int n, std::string& text);
// The date repair of a mask just read.
void CDYEAR(std::array<int32_t, ZEL_MASK_WORDS>& mask);
void MSKFIX();

}  // namespace dorva
