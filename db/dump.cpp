// Entry dump: mask, text, connectivity and data sections as text lines.
#include "db/dump.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "db/entry.hpp"
#include "db/fields.hpp"
#include "frame/format.hpp"
#include "frame/text.hpp"

namespace dorva {

namespace {

// Prints the loaded sections of the current entry as formatted lines on a unit. WRENTR checks that
// the wanted part has been read and is not empty, then calls the dump function for it, which
// gathers the values into one list and hands them to a Fortran-style format. Connectivity and data
// are split into sections by the directory ranges, each under a header line from WRSECT. The entry
// itself is only read.
constexpr int MASK_JOURNAL = 8, MASK_YEAR = 9;
constexpr int JNLSHOW = 20;  // journal name characters in the text header

// Adds one value per character, because the formats print text with a1 items: 8a1 uses up eight
// values.
void add_chars(std::vector<FmtValue>& v, const char* p, int n) {
  for (int k = 0; k < n; ++k) v.emplace_back(std::string_view(p + k, 1));
}

void dump_mask(int unit) {
  std::vector<FmtValue> v;
  for (int32_t w : entry.ENTMSK) v.emplace_back(static_cast<int>(w));
  fmt_write_unit(unit, "(' &&SCREEN:',10(/1x,8i10))", v);
}

void dump_text(int unit) {
  int t = text_length();
  // The two names printed after the journal number are characters 17..24 and 25..32, the third and
  // fourth of the five fields that stand before section 1.
  std::vector<FmtValue> v{CDMSK(MASK_JOURNAL)};
  add_chars(v, entry.ENTTXT.data() + 16, 8);
  add_chars(v, entry.ENTTXT.data() + 24, 8);
  v.emplace_back(CDMSK(MASK_YEAR));
  std::string name(JNLSHOW, ' ');
  // A journal number below 1 is not looked up; the name shrinks to a single "?", so only one of
  // the 20a1 items is used.
  if (CDMSK(MASK_JOURNAL) < 1) name.assign(1, '?');
  else JNLNAM(CDMSK(MASK_JOURNAL), name);
  add_chars(v, name.data(), static_cast<int>(name.size()));
  fmt_write_unit(unit, "(' &&TEXT:',23x,'(',i4,',',2(8a1,','),i4,') ',20a1)", v);
  std::vector<FmtValue> d;
  for (int k = 0; k < NTXSEC; ++k) d.emplace_back(static_cast<int>(entry.ENTTXD[static_cast<std::size_t>(k)]));
  fmt_write_unit(unit, "(' Directory=',11i5)", d);
  // All T characters are printed, the five leading fields included, 80 to a line: T = 200 gives
  // lines of 80, 80 and 40.
  std::vector<FmtValue> c;
  add_chars(c, entry.ENTTXT.data(), t);
  fmt_write_unit(unit, "(1x,80a1)", c);
}

// FIRST and LAST count from 1 and are both included: 9..18 prints words[8] to words[17], eight on
// one line and two on the next.
void dump_words(int unit, int first, int last, const int32_t* words) {
  std::vector<FmtValue> v;
  for (int i = first; i <= last; ++i) v.emplace_back(static_cast<int>(words[i - 1]));
  fmt_write_unit(unit, "(1x,8i10)", v);
}

void dump_conn(int unit) {
  std::vector<FmtValue> d;
  // Directory words 12..24, which are the 13 values that 13i5 expects.
  for (int k = NTXSEC; k < NCNSEC; ++k) d.emplace_back(static_cast<int>(entry.ENTTXD[static_cast<std::size_t>(k)]));
  fmt_write_unit(unit, "(' &&CONN:'/' Directory=',13i5)", d);
  for (int k = NTXSEC + 1; k <= NCNSEC; ++k) {
    int first, last;
    if (!text_section_range(k, entry.ENTTXD, first, last) || last < first) continue;
    // WRSECT adds the offset back, so the header shows the entry-wide number: section 15 goes in
    // as 4 with offset 11 and prints as 15, "bond".
    WRSECT(k - NTXSEC, NTXSEC, unit);
    dump_words(unit, first, last, entry.ENTCON.data());
  }
}

void dump_data(int unit) {
  std::vector<FmtValue> d;
  for (int32_t w : entry.ENTDIR) d.emplace_back(static_cast<int>(w));
  fmt_write_unit(unit, "(' &&DATA'/' Directory=',8i4)", d);
  for (int k = NCNSEC + 1; k <= NSECT; ++k) {
    int first, last;
    if (!data_section_range(k, first, last) || last < first) continue;
    WRSECT(k - NCNSEC, NCNSEC, unit);
    if (k < NSECT) {
      dump_words(unit, first, last, entry.ENTDAT.data());
      continue;
    }
    // Atom labels: each word as a number and as its four characters.
    std::vector<std::string> chars;
    // Every label is unpacked before the first view of one is taken below, so no later push_back
    // can move a string that a view refers to.
    chars.reserve(static_cast<std::size_t>(last - first + 1));
    for (int i = first; i <= last; ++i) {
      std::string c(4, ' ');
      UNPLAB(&entry.ENTDAT[static_cast<std::size_t>(i - 1)], 1, c);
      chars.push_back(c);
    }
    std::vector<FmtValue> v;
    for (int i = first; i <= last; ++i) {
      v.emplace_back(static_cast<int>(entry.ENTDAT[static_cast<std::size_t>(i - 1)]));
      v.emplace_back(std::string_view(chars[static_cast<std::size_t>(i - first)]));
    }
    fmt_write_unit(unit, "(8(i5,1x,a4))", v);
  }
}

}  // namespace

// Parts follow the reading levels, so part n needs level n or higher. Connectivity is tested by
// directory word 24, the end of its last section, the others by the lengths in the mask. Any other
// part writes nothing.
void WRENTR(int part, int unit) {
  const EntryState& s = entry.ENTSTA;
  switch (part) {
    case 1:
      if (s.level >= 1) dump_mask(unit);
      break;
    case 2:
      if (s.level >= 2 && text_length() > 0) dump_text(unit);
      break;
    case 3:
      if (s.level >= 3 && entry.ENTTXD[NCNSEC - 1] > 0) dump_conn(unit);
      break;
    case 4:
      if (s.level >= 4 && data_length() > 0) dump_data(unit);
      break;
    default: break;
  }
}

void WRSECT(int number, int offset, int unit) {
  std::string name;
  CDSECN(number + offset, name);
  fmt_write_unit(unit, "(' >>Field',i3,1x,a)", {number + offset, used_part(name)});
}

}  // namespace dorva
