// Arguments of the DEFINE, ENANTIOMER, SELECT and SETUP lines of the query
// file, each scanned column by column from the blank after the keyword.
#include <iterator>
#include <string>

#include "tables/query.hpp"
#include "tables/query_scan.hpp"

namespace dorva {

namespace {

using qscan::alnum;
using qscan::at;
using qscan::digit;
using qscan::EOL;
using qscan::letter;

// Argument numbers of these lines hold at most 6 digits.
constexpr int QARGDG = 6;

}  // namespace

// Reads either a plain name followed by two to four atom numbers, or a name starting with "*" that
// has no atoms. Each pass handles one character, and the state decides what may come next. For "
// AB1 3 4~" the name is AB1 and atoms becomes {3, 4, 0, 0}; the zeros come from the initial fill
// and mark atoms not given. The first fault is reported and ends the scan.
void PADEFI(std::string_view line, int start, int lineno, std::string& name,
            std::array<int, 4>& atoms, int& err) {
  name.clear();
  atoms.fill(0);
  err = 0;
  int state = 1;
  int col = start;
  bool over = false;
  std::string num;
  // The report uses the current column and state, so this must run before either is changed. It
  // sets over because a return from here cannot leave the scanning loop.
  auto fail = [&](std::string_view message) {
    PAERRM(line, col, lineno, "PADEFI", state, message);
    err = 1;
    over = true;
  };
  auto msg = [&](const char* text) {
    return std::string("PADEFI Error: ") + text + " (State " + std::to_string(state) + ")";
  };
  // A seventh digit is refused, which keeps the text given to qscan::number at six digits. The
  // false result tells the caller not to move to the next state after a fault.
  auto push = [&](char c) {
    if (static_cast<int>(num.size()) >= QARGDG) {
      fail(msg("too many digits in atom number."));
      return false;
    }
    num += c;
    return true;
  };
  // Clearing num matters because push appends to it: a leftover digit would run into the next atom
  // number.
  auto take = [&](int k) {
    atoms[k] = qscan::number(num);
    num.clear();
  };
  // States 4..11 read the four atom numbers: an even state waits for the
  // first digit, the odd state after it reads the rest.
  static constexpr const char* kStart[] = {
      "illegal character starting first atom number.",
      "illegal character starting second atom number.",
      "illegal character starting third atom number.",
      "illegal character starting fourth atom number."};
  static constexpr const char* kIn[] = {
      "illegal character in first atom number.", "illegal character in second atom number.",
      "illegal character in third atom number.", "illegal character in fourth atom number."};

  for (; col <= QLINLN && !over; ++col) {
    const char c = at(line, col);
    const bool blank = c == ' ', eol = c == EOL;
    switch (state) {
      case 1:
        if (blank) {}
        else if (letter(c)) { name += c; state = 2; }
        else if (c == '*') { name += c; state = 13; }
        else fail(msg("illegal first character for name."));
        break;
      case 2:
        // The second character must be a letter or digit too, so a plain name has at least two
        // characters and a blank here is a fault.
        if (alnum(c)) { name += c; state = 3; }
        else fail(msg("illegal character in name."));
        break;
      case 3:
        // The length is tested before the append, so a ninth character is reported instead of
        // stored.
        if (alnum(c) && static_cast<int>(name.size()) >= QNAMLN)
          fail("PADEFI Error: too many characters in name. (State 3)");
        else if (alnum(c)) name += c;
        else if (blank) state = 4;
        else fail(msg("illegal character in name."));
        break;
      case 4: case 6: case 8: case 10: {
        // Maps states 4, 6, 8 and 10 to 0..3, the index of both the atom and its message.
        const int k = (state - 4) / 2;
        if (blank) {}
        else if (digit(c)) { if (push(c)) state += 1; }
        else fail(msg(kStart[k]));
        break;
      }
      case 5: case 7: case 9: case 11: {
        // State 9 gives 2, the third atom. A blank stores the number and leads to the next even
        // state, or from 11 to 12, where no further number is accepted.
        const int k = (state - 5) / 2;
        // Two atoms at least: the first may not end the line.
        if (digit(c)) push(c);
        else if (blank) { take(k); state += 1; }
        else if (eol && state != 5) { take(k); over = true; }
        else fail(msg(kIn[k]));
        break;
      }
      case 12:
        if (blank) {}
        else if (eol) over = true;
        else fail(msg("illegal character after atom numbers."));
        break;
      case 13:
        // The "*" counts towards the eight characters, so seven more fit. This form has to end at
        // the end marker; a blank is a fault.
        if (alnum(c) && static_cast<int>(name.size()) >= QNAMLN)
          fail("PADEFI Error: too many characters in name. (State 2).");
        else if (alnum(c)) name += c;
        else if (eol) over = true;
        else fail(msg("illegal character in name."));
        break;
      default:
        over = true;
        break;
    }
  }
  // Reached after a fault as well, so name then holds the part read before it.
  name = blank_padded(name, QNAMLN);
}

namespace {

// A state of the ENANTIOMER argument scanner: letters that lead on (either
// case), the value that a blank or the end of the line gives (0: none), the
// state a blank leads to (its own state: stay; 0: not accepted).
struct EnanState {
  int state;
  const char* leads;
  int next[2];
  int value;
  int blank_next;
  const char* message;
};

constexpr const char* kEInv = "Illegal character in argument. Expecting INVERT.";
constexpr const char* kENoi = "Illegal character in argument. Expecting NOINVERT.";
constexpr const char* kENor = "Illegal character in argument. Expecting NORMAL.";
constexpr const char* kENon = "Illegal character in argument. Expecting NOINVERT or NORMAL.";

constexpr EnanState kEnan[] = {
    {1, "IN", {11, 12}, 0, 1,
     "Illegal character beginning argument. Expecting INVERT, NOINVERT or NORMAL."},
    {11, "N", {111}, 0, 0, kEInv},
    {12, "O", {121}, 0, 0, kENon},
    {111, "V", {1111}, 0, 0, kEInv},
    {121, "IR", {1211, 1212}, 0, 0, kENon},
    {1111, "E", {11111}, 1, 1111111, kEInv},
    {11111, "R", {111111}, 1, 1111111, kEInv},
    {111111, "T", {1111111}, 1, 1111111, kEInv},
    {1111111, "", {}, 1, 1111111, "Extra characters after INVERT argument."},
    {1211, "N", {12111}, 3, 121111111, kENoi},
    {12111, "V", {121111}, 3, 121111111, kENoi},
    {121111, "E", {1211111}, 3, 121111111, kENoi},
    {1211111, "R", {12111111}, 3, 121111111, kENoi},
    {12111111, "T", {121111111}, 3, 121111111, kENoi},
    {121111111, "", {}, 3, 121111111, "Extra characters after NOINVERT argument."},
    {1212, "M", {12121}, 2, 1212111, kENor},
    {12121, "A", {121211}, 2, 1212111, kENor},
    {121211, "L", {1212111}, 2, 1212111, kENor},
    {1212111, "", {}, 2, 1212111, "Extra characters after NORMAL argument."},
};
// Catches a row added or dropped at compile time; wrong targets in next or blank_next are not
// checked.
static_assert(std::size(kEnan) == 19, "ENANTIOMER argument states");

// Searches by state number, so the order of the rows does not matter. A null result makes PAENAN
// return without a report.
constexpr const EnanState* find_enan(int state) {
  for (const EnanState& s : kEnan)
    if (s.state == state) return &s;
  return nullptr;
}

}  // namespace

// Walks the kEnan table one character at a time. For " nor~" the states are 1, 1, 12, 121 and
// 1212, and the end marker then gives the value 2.
void PAENAN(std::string_view line, int start, int lineno, int& value, int& err) {
  value = 0;
  err = 0;
  int state = 1;
  for (int col = start; col <= QLINLN; ++col) {
    const char c = at(line, col);
    const EnanState* s = find_enan(state);
    if (s == nullptr) return;
    int next = 0;
    // leads ends at its zero character, and next is read at the same index, so the two must be
    // kept in step.
    for (int k = 0; s->leads[k] != 0; ++k)
      if (qscan::upper(c) == s->leads[k]) next = s->next[k];
    if (next != 0) {
      state = next;
    } else if (c == ' ' && s->blank_next != 0) {
      // The value is set before the rest of the line is checked: "INV X" gives value 1 and err 1,
      // so err has to be tested first.
      if (s->value != 0) value = s->value;
      state = s->blank_next;
    } else if (c == EOL && s->value != 0) {
      value = s->value;
      return;
    } else {
      PAERRM(line, col, lineno, "PAENAN", state, s->message);
      err = 1;
      return;
    }
  }
}

// Scans a name and two integers, as in " AB 1 25~", which gives 1 and 25. No report is written
// here; err alone tells of a fault, and the outputs may then be partly filled.
void PASELE(std::string_view line, int start, int, std::string& name, int& first,
            int& second, int& err) {
  name.clear();
  first = second = 0;
  err = 0;
  // 1 blanks; 2 name; 3 blanks; 4 first integer; 5 blanks; 6 second
  // integer; 7 trailing blanks. Names hold 8 characters, integers 6 digits.
  int state = 1;
  std::string num;
  bool ok = false;
  for (int col = start; col <= QLINLN; ++col) {
    const char c = at(line, col);
    const bool blank = c == ' ', eol = c == EOL;
    bool fault = false;
    switch (state) {
      case 1:
        if (blank) {}
        else if (letter(c)) { name += c; state = 2; }
        else fault = true;
        break;
      case 2:
        if (alnum(c) && static_cast<int>(name.size()) < QNAMLN) name += c;
        else if (blank) state = 3;
        else fault = true;
        break;
      case 3: case 5:
        // Assigning the first digit replaces the previous integer's text, so num needs no
        // clearing. Adding 1 leads from 3 to 4 and from 5 to 6.
        if (blank) {}
        else if (digit(c)) { num = c; state += 1; }
        else fault = true;
        break;
      case 4:
        if (digit(c) && static_cast<int>(num.size()) < QARGDG) num += c;
        else if (blank) { first = qscan::number(num); state = 5; }
        else fault = true;
        break;
      case 6:
        if (digit(c) && static_cast<int>(num.size()) < QARGDG) num += c;
        else if (blank) { second = qscan::number(num); state = 7; }
        else if (eol) { second = qscan::number(num); ok = true; }
        else fault = true;
        break;
      case 7:
        if (blank) {}
        else if (eol) ok = true;
        else fault = true;
        break;
    }
    // The breaks above leave just the switch, so the loop is ended here through the two flags.
    if (ok) break;
    if (fault) {
      err = 1;
      break;
    }
  }
  // Also covers a scan that runs past the last column without meeting the end marker.
  if (!ok) err = 1;
  name = blank_padded(name, QNAMLN);
}

// Scans a kind letter and exactly five integers, the first joined to the letter: " X1 2 3 4 5~"
// gives kind 1 and values 1 to 5. Like PASELE it writes no report.
void PASETU(std::string_view line, int start, int, int& kind, std::array<int, 5>& values,
            int& err) {
  kind = 0;
  values.fill(0);
  err = 0;
  // 1 blanks; 2 first digit right after the kind letter; 3 digits of
  // integer k; 4 blanks before integer k; 5 trailing blanks.
  int state = 1;
  int k = 0;
  std::string num;
  bool ok = false;
  for (int col = start; col <= QLINLN; ++col) {
    const char c = at(line, col);
    const bool blank = c == ' ', eol = c == EOL;
    bool fault = false;
    switch (state) {
      case 1: {
        const char u = qscan::upper(c);
        if (blank) {}
        else if (u == 'X' || u == 'V' || u == 'P') { kind = u == 'X' ? 1 : u == 'V' ? 2 : 3; state = 2; }
        else fault = true;
        break;
      }
      case 2: case 4:
        if (blank && state == 4) {}
        else if (digit(c)) { num = c; state = 3; }
        else fault = true;
        break;
      case 3:
        if (digit(c) && static_cast<int>(num.size()) < QARGDG) num += c;
        else if (blank) { values[k++] = qscan::number(num); state = k < 5 ? 4 : 5; }
        else if (eol && k == 4) { values[k++] = qscan::number(num); ok = true; }
        else fault = true;
        break;
      case 5:
        if (blank) {}
        else if (eol) ok = true;
        else fault = true;
        break;
    }
    if (ok) break;
    if (fault) {
      err = 1;
      break;
    }
  }
  if (!ok) err = 1;
}

}  // namespace dorva
