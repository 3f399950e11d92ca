// Accessors and unpackers of the current entry.
#include "db/entry.hpp"

#include <algorithm>

#include "frame/format.hpp"
#include "frame/messages.hpp"
#include "frame/text.hpp"

namespace dorva {

namespace {

// Turns the raw words of an entry into lengths, section ranges, names and text. The lengths in the
// mask are first held to the buffer sizes, and the directory words are then checked against those
// lengths, so a range that passes stays inside its array. A directory word holds the end of its
// section, and the start comes from the word before it.
constexpr std::array<std::string_view, NSECT> kSectionNames = {
    "author labels", "formula",     "compound",    "qualifier",   "synonym",     "authors",
    "ccomment",      "remarks",     "disorder",    "error",       "properties",  "class",
    "residue",       "spare",       "bond",        "atom",        "pdb seq",     "spare",
    "spare",         "spare",       "spare",       "diagram",     "spare",       "sumformula",
    "author bonds",  "symm ops",    "atom radii",  "cryst conn",  "coords",      "satom",
    "match nos",     "atom labels"};

constexpr int MSGARG = 925;  // Argument out-of-range
// Added to short dates by CDYEAR: 850312 becomes 19850312.
constexpr int32_t DATE_CENTURY = 19000000;

}  // namespace

// Returns 0 so that the inline accessors can use the call as their value for a bad index.
int word_out_of_range(int i, int bound, std::string_view name) {
  list_write_unit(6, {name, i, std::string_view(" out of range 1-"), bound});
  return 0;
}

int screen_bit_out_of_range() {
  MSGOUT(MSGARG);
  return 0;
}

// A negative T counts as 0 and one of 6000 as 5000, so loops over the text stay within ENTTXT.
int text_length() { return std::clamp<int>(entry.ENTMSK[ZEL_MASK_T - 1], 0, ZEL_TEXT_SIZE); }
int conn_length() { return std::clamp<int>(entry.ENTMSK[ZEL_MASK_C - 1], 0, ZEL_CONN_SIZE); }
int data_length() { return data_length(entry); }
int data_length(const CurrentEntry& e) { return std::clamp<int>(e.ENTMSK[ZEL_MASK_D - 1], 0, ZEL_DATA_SIZE); }

void GETREF(std::string& refcode) {
  // CDREFC writes only as far as the string reaches, so a short one is grown to eight characters
  // first.
  if (refcode.size() < ZEL_REFCODE_LENGTH) refcode.resize(ZEL_REFCODE_LENGTH, ' ');
  REFUNP(CDMSK(MASK_REFC1), CDMSK(MASK_REFC2), refcode);
}

bool text_section_range(int k, const std::array<int32_t, ZEL_TEXT_DIR_WORDS>& directory, int& first,
                        int& last) {
  // The empty range is set before any check, so each false return leaves 1..0 and a loop from
  // first to last does nothing.
  first = 1;
  last = 0;
  if (k < 1 || k > NCNSEC) return false;
  // The word before the section (its start minus 1), the section's end and
  // the bound of its part.
  int lower, bound, floor;
  if (k <= NTXSEC) {
    floor = TXTFLD;  // a text section cannot start inside the five fields
    // Section 1 starts after the 40 field characters: a first directory word of 52 gives 41..52.
    lower = k == 1 ? TXTFLD : directory[k - 2];
    bound = text_length();
  } else {
    floor = 0;
    // Connectivity starts again from 0, because directory word 11 counts text characters, not
    // words.
    lower = k == NTXSEC + 1 ? 0 : directory[k - 2];
    bound = conn_length();
  }
  int upper = directory[k - 1];
  // Equal ends are valid and mean an empty section: 52 followed by 52 returns true with 53..52, so
  // callers must still test last < first.
  if (lower < floor || upper < lower || upper > bound) return false;
  first = lower + 1;
  last = upper;
  return true;
}

void CDTXRG(int k, int n, const std::array<int32_t, ZEL_TEXT_DIR_WORDS>& directory, int& first, int& last) {
  if (k < 1 || k > n || k > NCNSEC) {
    first = 0;
    last = 0;
    return;
  }
  // The result can be dropped, since a failed check has already left 1..0.
  text_section_range(k, directory, first, last);
}

bool data_section_range(int k, int& first, int& last) { return data_section_range(entry, k, first, last); }
bool data_section_range(const CurrentEntry& e, int k, int& first, int& last) {
  first = 1;
  last = 0;
  if (k < NCNSEC + 1 || k > NSECT) return false;
  int j = k - NCNSEC;
  // The first section has no word before it; asking CDDIR2 for word 0 would print an out-of-range
  // line. For section 26, directory words 4 and 9 give 5..9.
  int lower = j == 1 ? 0 : CDDIR2(e, j - 1);
  int upper = CDDIR2(e, j);
  if (lower < 0 || upper < lower || upper > data_length(e)) return false;
  first = lower + 1;
  last = upper;
  return true;
}

void CDSECN(int k, std::string& name) {
  if (k < 1 || k > NSECT) {
    name = std::string(SECNML, ' ');
    return;
  }
  name = blank_padded(kSectionNames[k - 1], SECNML);
}

// The whole string is blanked, then at most eight characters are copied, so its length never
// changes.
void CDREFC(int32_t w1, int32_t w2, std::string& text) {
  std::fill(text.begin(), text.end(), ' ');
  char c[8];
  unpack_word(w1, c);
  unpack_word(w2, c + 4);
  for (std::size_t k = 0; k < 8 && k < text.size(); ++k) text[k] = c[k];
}

void REFUNP(int32_t w1, int32_t w2, std::string& text) { CDREFC(w1, w2, text); }

int UNPLAB(const int32_t* words, int n, std::string& text) {
  int written = 0;
  for (int w = 0; w < n; ++w) {
    char c[4];
    unpack_word(words[w], c);
    for (int k = 0; k < 4; ++k) {
      // Stops at the end of the string instead of growing it: two words into six characters return
      // 6. Characters beyond those written keep their old content.
      if (static_cast<std::size_t>(written) >= text.size()) return written;
      text[static_cast<std::size_t>(written++)] = c[k];
    }
  }
  return written;
}

void CDYEAR(std::array<int32_t, ZEL_MASK_WORDS>& mask) {
  // The first word decides for both. A positive first word ends above the limit, so a second call
  // leaves the mask alone.
  if (mask[0] <= DATE_CENTURY) {
    // Added in 64 bits: a word near the top of the range wraps instead of
    // overflowing.
    mask[0] = static_cast<int32_t>(static_cast<int64_t>(mask[0]) + DATE_CENTURY);
    mask[1] = static_cast<int32_t>(static_cast<int64_t>(mask[1]) + DATE_CENTURY);
  }
}

void MSKFIX() { CDYEAR(entry.ENTMSK); }

}  // namespace dorva
