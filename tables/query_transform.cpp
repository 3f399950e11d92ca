// TRANSFORM lines of the query file: a result name, "=", and a function word
// with its operands or two operands joined by an infix operator, scanned
// column by column with numbered states.
#include <iterator>
#include <string>

#include "tables/query.hpp"
#include "tables/query_scan.hpp"

namespace dorva {

namespace {

using qscan::alnum;
using qscan::at;
using qscan::EOL;
using qscan::letter;

// A state of the function-word matcher: the characters that lead on (in
// either case) with their states, and for a complete word its code and
// number of operands.
struct WordState {
  // Doubles as the state variable of PATRAN, which looks here before its own switch, so a number
  // used in this table must not also be a case there.
  int state;
  // Written in upper case, since the scanned character is folded to upper case before the
  // comparison; position k here pairs with next[k], which leaves room for four characters at most.
  const char* leads;
  // Each number listed needs a row of its own: an unknown state would fall to the default case in
  // PATRAN, which ends the line with no report.
  int next[4];
  int code;      // 0: not a complete word
  int operands;
};

constexpr WordState kWords[] = {
    {61, "BCST", {611, 612, 613, 614}, 0, 0},
    {611, "S", {6111}, 0, 0},
    {6111, "", {}, 1, 1},             // ABS
    {612, "O", {6121}, 0, 0},
    {6121, "S", {61211}, 0, 0},
    {61211, "", {}, 2, 1},            // ACOS
    {613, "I", {6131}, 0, 0},
    {6131, "N", {61311}, 0, 0},
    {61311, "", {}, 3, 1},            // ASIN
    {614, "A", {6141}, 0, 0},
    {6141, "N", {61411}, 0, 0},
    {61411, "2", {614111}, 4, 1},     // ATAN
    {614111, "", {}, 5, 2},           // ATAN2
    {62, "O", {621}, 0, 0},
    {621, "S", {6211}, 0, 0},
    {6211, "", {}, 6, 1},             // COS
    {63, "X", {631}, 0, 0},
    {631, "P", {6311}, 0, 0},
    {6311, "", {}, 7, 1},             // EXP
    {64, "O", {641}, 0, 0},
    {641, "G", {6411}, 0, 0},
    {6411, "1", {64111}, 8, 1},       // LOG
    {64111, "0", {641111}, 0, 0},
    {641111, "", {}, 9, 1},           // LOG10
    {65, "AIO", {651, 652, 653}, 0, 0},
    {651, "X", {6511}, 0, 0},
    {6511, "", {}, 10, 2},            // MAX
    {652, "N", {6521}, 0, 0},
    {6521, "", {}, 11, 2},            // MIN
    {653, "D", {6531}, 0, 0},
    {6531, "", {}, 12, 2},            // MOD
    {66, "O", {661}, 0, 0},
    {661, "S", {6611}, 0, 0},
    {6611, "T", {66111}, 0, 0},
    {66111, "O", {661111}, 0, 0},
    {661111, "R", {6611111}, 0, 0},
    {6611111, "", {}, 13, 1},         // POSTOR
    {67, "CS", {671, 672}, 0, 0},
    {671, "O", {6711}, 0, 0},
    {6711, "S", {67111}, 0, 0},
    {67111, "", {}, 14, 2},           // RCOS
    {672, "I", {6721}, 0, 0},
    {6721, "N", {67211}, 0, 0},
    {67211, "", {}, 15, 2},           // RSIN
    {68, "IQ", {681, 682}, 0, 0},
    {681, "GN", {6811, 6812}, 0, 0},
    {6811, "N", {68111}, 0, 0},
    {68111, "", {}, 16, 2},           // SIGN
    {6812, "", {}, 17, 1},            // SIN
    {682, "R", {6821}, 0, 0},
    {6821, "T", {68211}, 0, 0},
    {68211, "", {}, 18, 1},           // SQRT
    {69, "A", {691}, 0, 0},
    {691, "N", {6911}, 0, 0},
    {6911, "", {}, 19, 1},            // TAN
};
// Adding or removing a row means changing this count too.
static_assert(std::size(kWords) == 55, "function-word states");

// The 19 function words, each reached by exactly one complete state.
constexpr bool all_codes_present() {
  // Counting the rows per code catches both a missing code and one given twice. Codes 20 to 24 are
  // left out because PATRAN sets them for infix operators.
  for (int code = 1; code <= 19; ++code) {
    int n = 0;
    for (const WordState& w : kWords) n += w.code == code;
    if (n != 1) return false;
  }
  return true;
}
static_assert(all_codes_present(), "every function word has one complete state");

// A null result is an ordinary answer: it tells PATRAN that the state belongs to its switch and
// not to the word matcher.
constexpr const WordState* find_word(int state) {
  for (const WordState& w : kWords)
    if (w.state == state) return &w;
  return nullptr;
}

// First letters of the function words after "=", with their states.
constexpr char kFirst[] = "ACELMPRST";
// Runs parallel to kFirst, so M, the fifth letter, gives 65; the assertion below discounts the
// string's terminating zero.
constexpr int kFirstState[] = {61, 62, 63, 64, 65, 66, 67, 68, 69};
static_assert(std::size(kFirst) - 1 == std::size(kFirstState));

}  // namespace

// Runs one state machine over the columns from start, the blank after the keyword when the reader
// calls it. For "DIST = MAX LEN WID" the word matcher ends at 6511 with code 10, and states 2000
// to 2003 then collect LEN and WID. After a failure err is 1, while the names and code keep
// whatever was gathered before it.
void PATRAN(std::string_view line, int start, int lineno, std::string& result,
            std::string& operand1, std::string& operand2, int& code, int& err) {
  result.clear();
  operand1.clear();
  operand2.clear();
  code = 0;
  err = 0;
  int state = 1;
  int col = start;
  bool over = false;
  // Must be called before state changes, because the report prints the current state and column.
  // It only raises the flag; the loop stops at its next test.
  auto fail = [&](std::string_view message) {
    PAERRM(line, col, lineno, "PATRAN", state, message);
    err = 1;
    over = true;
  };
  // Names hold 6 characters; a seventh is reported in the state reading it.
  auto add = [&](std::string& name, char c) {
    // The longest function word, POSTOR, has exactly six letters, so the matcher can collect every
    // word without reaching this limit.
    if (static_cast<int>(name.size()) >= QTRNLN) {
      fail("Too many characters in parameter name.");
      return false;
    }
    // The character is stored as typed; only comparisons with function words ignore case.
    name += c;
    return true;
  };

  // The end marker normally stops the scan through the over flag; the column limit bounds it if no
  // marker is met.
  for (; col <= QLINLN && !over; ++col) {
    const char c = at(line, col);
    // A state with no branch for the marker treats it as an illegal character, which is how a line
    // cut short gets reported.
    const bool blank = c == ' ', eol = c == EOL;
    if (const WordState* w = find_word(state)) {
      int next = 0;
      for (int k = 0; w->leads[k] != 0; ++k)
        if (qscan::upper(c) == w->leads[k]) next = w->next[k];
      if (next != 0) {
        // The word is collected in operand1 while it is matched, because it may yet turn out to be
        // an ordinary name whose first letters must not be lost.
        if (add(operand1, c)) state = next;
      } else if (alnum(c)) {
        // The name has left the function words and becomes the first operand of an infix form.
        // "COSTH" follows 62, 621 and 6211, then its T leads here and H is read in state 100.
        if (add(operand1, c)) state = 100;
      } else if (blank && w->code != 0) {
        // Only a blank completes a function word, so "COS" directly before the end marker is an
        // error. A parameter spelled like a function word cannot be an infix operand on the left.
        code = w->code;
        state = w->operands == 1 ? 1000 : 2000;
      } else {
        fail("Illegal character in parameter name.");
      }
      continue;
    }
    switch (state) {
      // Result name of two characters at least.
      case 1:
        if (blank) {}
        else if (letter(c)) { if (add(result, c)) state = 2; }
        else fail("Illegal character starting parameter name.");
        break;
      case 2:
        if (alnum(c)) { if (add(result, c)) state = 3; }
        else fail("Illegal character in parameter name.");
        break;
      case 3:
        // A blank has to close the name, so "=" directly after it is rejected here.
        if (alnum(c)) add(result, c);
        else if (blank) state = 4;
        else fail("Illegal character in parameter name.");
        break;
      case 4:
        if (blank) {}
        else if (c == '=') state = 5;
        else fail("= character expected after parameter name.");
        break;
      case 5:
        if (blank) state = 6;
        else fail("Space required after =.");
        break;
      case 6: {
        if (blank) break;
        const char u = qscan::upper(c);
        int next = 0;
        for (int k = 0; kFirst[k] != 0; ++k)
          if (u == kFirst[k]) next = kFirstState[k];
        // A letter that starts no function word goes straight to the infix form, so a name such as
        // "X" may be a single character there.
        if (letter(c)) { if (add(operand1, c)) state = next != 0 ? next : 100; }
        else fail("Illegal character starting  parameter name.");
        break;
      }
      // Infix form: first operand, operator, second operand.
      case 100:
        if (alnum(c)) add(operand1, c);
        else if (blank) { operand2.clear(); state = 101; }
        else fail("Illegal character in parameter name.");
        break;
      // Infix codes follow the 19 function codes: + is 20, - is 21, / is 22, a single * is 23, and
      // both ** and ^ give 24.
      case 101:
        if (blank) {}
        else if (c == '*') state = 1011;
        else if (c == '+') { code = 20; state = 1012; }
        else if (c == '-') { code = 21; state = 1012; }
        else if (c == '/') { code = 22; state = 1012; }
        else if (c == '^') { code = 24; state = 1012; }
        else fail("Expecting infix operator.");
        break;
      // One star is ambiguous until the next column: a blank makes it multiplication, a second
      // star makes it the same operator as ^.
      case 1011:
        if (blank) { code = 23; state = 1013; }
        else if (c == '*') { code = 24; state = 1012; }
        else fail("Illegal infix operator.");
        break;
      case 1012:
        if (blank) state = 1013;
        else fail("Illegal infix operator.");
        break;
      case 1013:
        if (blank) {}
        else if (letter(c)) { if (add(operand2, c)) state = 1014; }
        else fail("Illegal character starting parameter name.");
        break;
      case 1014:
        if (alnum(c)) { if (add(operand2, c)) state = 1015; }
        else if (blank) state = 1016;
        else if (eol) over = true;
        else fail("Illegal character in parameter name.");
        break;
      // Accepts the same characters as state 1014; the two differ in the state number and text of
      // a report.
      case 1015:
        if (alnum(c)) add(operand2, c);
        else if (blank) state = 1016;
        else if (eol) over = true;
        else fail("Illegal character in second parameter name.");
        break;
      case 1016:
        if (blank) {}
        else if (eol) over = true;
        else fail("Extra character after second parameter name.");
        break;
      // Function word of one operand.
      case 1000:
        if (blank) {}
        else if (letter(c)) { operand1.clear(); if (add(operand1, c)) state = 1001; }
        else fail("Illegal character starting parameter name.");
        break;
      case 1001:
        if (alnum(c)) add(operand1, c);
        else if (blank) state = 1002;
        else if (eol) over = true;
        else fail("Illegal character in parameter name.");
        break;
      case 1002:
        if (blank) {}
        else if (eol) over = true;
        else fail("Extra characters after parameter name.");
        break;
      // Function word of two operands; the rest of the line is not examined.
      case 2000:
        if (blank) {}
        else if (letter(c)) { operand1.clear(); if (add(operand1, c)) state = 2001; }
        else fail("Illegal first character in parameter name.");
        break;
      // Unlike state 1001, this one does not accept the end marker, since a second operand must
      // follow.
      case 2001:
        if (alnum(c)) add(operand1, c);
        else if (blank) state = 2002;
        else fail("Illegal character in parameter name.");
        break;
      case 2002:
        if (blank) {}
        else if (letter(c)) { operand2.clear(); if (add(operand2, c)) state = 2003; }
        else fail("Illegal first character in parameter name.");
        break;
      case 2003:
        if (alnum(c)) add(operand2, c);
        else if (blank) state = 2004;
        else if (eol) over = true;
        else fail("Illegal character in parameter name.");
        break;
      case 2004:
        if (eol) over = true;
        break;
      // Reached only by a state that has neither a table row nor a case; it ends the line with err
      // still 0.
      default:
        over = true;
        break;
    }
  }
  // Padding is done on the failure path as well, so the three names come back at least QTRNLN
  // characters wide.
  result = blank_padded(result, QTRNLN);
  operand1 = blank_padded(operand1, QTRNLN);
  operand2 = blank_padded(operand2, QTRNLN);
}

}  // namespace dorva
