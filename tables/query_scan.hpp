// Column helpers shared by the query line parsers (private to tables/).
#pragma once

#include <string>
#include <string_view>

#include "frame/numbers.hpp"
#include "frame/text.hpp"

namespace dorva::qscan {

// The end-of-line marker the reader puts after a line's last character.
constexpr char EOL = '~';

// Character at a column (from 1); a blank outside the line.
inline char at(std::string_view line, int col) {
  return col >= 1 && col <= static_cast<int>(line.size()) ? line[col - 1] : ' ';
}

inline bool letter(char c) { return ISLETR(c) != 0; }
inline bool digit(char c) { return ISDIGT(c) != 0; }
inline bool alnum(char c) { return letter(c) || digit(c); }
inline char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Value of a collected number text (digits with an optional leading '-');
// callers bound the digit count so that the value fits an int. A lone "-"
// gives 0.
inline int number(std::string_view digits) {
  int err = 0;
  return PRSINT(digits, err);
}

}  // namespace dorva::qscan
