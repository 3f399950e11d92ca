// Atom and bond lines of the query file: the scanners of the arguments of
// AT and BO lines, column by column with numbered states.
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

// Numbers on AT and BO lines hold at most 9 digits, so that every value
// fits an integer; a tenth digit is reported in the state that reads it.
constexpr int QATMDG = 9;

// A scan with its own column and state, reporting under its routine name.
struct Scan {
  // The first four members have no defaults and are filled in this order by the braces in PAATOM
  // and PABOND, so reordering them would break both.
  std::string_view line;
  int lineno;
  const char* routine;
  // Bound to the caller's own err argument, so a fault is visible there at once; the routines set
  // it to 0 before scanning.
  int& err;
  // The digits of a state number trace the branch taken. In PAATOM, numbers starting with 5, 6 and
  // 7 belong to lines whose first qualifier is E, T, and A or C.
  int state = 1;
  // Counts from 1 and is set by the loop of the routine; fail uses it as the place of the caret.
  int col = 0;
  bool over = false;   // the scan has ended

  // Must be called before go, since the report carries the state in which the character was
  // refused. Setting over makes the loop stop after this character, so a line gets one report at
  // most.
  void fail(std::string_view message) {
    PAERRM(line, col, lineno, routine, state, message);
    err = 1;
    over = true;
  }
  void done() { over = true; }
  void go(int next) { state = next; }
  // Adds a digit to a number text; false (after a report) when it would
  // hold more digits than an integer can.
  bool push(std::string& num, char c, std::string_view message) {
    // A leading minus is not counted as a digit: "-123456789" has ten characters but nine digits
    // and is still accepted, while one more digit is refused.
    const int ndig = static_cast<int>(num.size()) - (!num.empty() && num[0] == '-' ? 1 : 0);
    if (ndig >= QATMDG) {
      fail(message);
      return false;
    }
    num += c;
    return true;
  }
};

}  // namespace

// Reads the atom number, the element symbol, up to three numbers, the qualifiers E, T and A or C
// in any order, and a diagram position. For "1 C 4 3 E A T4 :XY 10 20~" it gives atom 1, symbol C,
// mca -4, nh 3, cyclic 1, coord 4, x 10 and y 20, while ch stays 99. Fields read before a fault
// keep their values, so err has to be tested first.
void PAATOM(std::string_view line, int start, int lineno, int& atom, std::string& symbol,
            int& mca, int& nh, int& ch, int& coord, int& cyclic, int& x, int& y, int& err) {
  atom = 0;
  symbol = "  ";
  // These values stand for "not given" and remain in each field the line does not mention.
  mca = nh = ch = coord = cyclic = 99;
  x = y = -1;
  err = 0;
  Scan s{line, lineno, "PAATOM", err};
  // One text buffer serves every number on the line, which is why take empties it after each
  // conversion.
  std::string num;
  std::string sym;
  constexpr const char* kDigits = "Too many digits in number.";
  auto up = [](char c) { return qscan::upper(c); };
  // Marks the count as exact by its sign, so it must run after mca has been stored. With no count
  // given, 99 becomes -99. No branch accepts a second E, which would turn the sign back.
  auto negate = [&] { mca = -mca; };
  // A qualifier letter in states 6, 8, 10 and 12; 0 when it is none.
  auto qualifier = [&](char c) {
    switch (up(c)) {
      case 'E': negate(); return 50;
      case 'T': return 60;
      case 'A': cyclic = 1; return 70;
      case 'C': cyclic = 2; return 70;
    }
    return 0;
  };
  // Completes the number being read.
  auto take = [&](int& field) {
    field = qscan::number(num);
    num.clear();
  };
  // Called after each symbol character, so symbol is already complete if the line ends after one
  // or two of them. The letters keep the case in which they were written.
  auto setsym = [&] { symbol = blank_padded(sym, 2); };

  // The column advances after the switch, so a report made inside it still points at the offending
  // character.
  for (s.col = start; s.col <= QLINLN && !s.over; ++s.col) {
    const char c = at(line, s.col);
    const bool blank = c == ' ', eol = c == EOL;
    int q = 0;
    switch (s.state) {
      // Atom number.
      case 1:
        // No blank is accepted in this state, so start has to be the column of the first digit of
        // the atom number.
        if (digit(c)) { if (s.push(num, c, kDigits)) s.go(2); }
        else s.fail(eol ? "Incomplete ATom line." : "ATom number required.");
        break;
      case 2:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(atom); s.go(3); }
        else s.fail(eol ? "Incomplete ATom line." : "Incorrect ATom no.");
        break;
      // Element symbol.
      case 3:
        if (blank) {}
        else if (alnum(c)) { sym = c; setsym(); s.go(4); }
        else s.fail(eol ? "Incomplete ATom line." : "ATom type required.");
        break;
      case 4:
        // A second character directly after the first belongs to the symbol, even if it is E, T, A
        // or C; a qualifier needs a blank before it.
        if (alnum(c)) { sym += c; setsym(); s.go(5); }
        else if (blank) s.go(6);
        else if (eol) s.done();
        else s.fail("Incorrect atom type.");
        break;
      case 5:
        if (blank) s.go(6);
        else if (eol) s.done();
        else s.fail("Too many characters in atom symbol.");
        break;
      // Up to three numbers, each after blanks, then qualifiers or ":XY".
      case 6:
        if (blank) {}
        else if (digit(c)) { if (s.push(num, c, kDigits)) s.go(7); }
        else if ((q = qualifier(c)) != 0) s.go(q);
        else if (c == ':') s.go(100);
        else s.fail("ILLEGAL character after atom type.");
        break;
      case 7:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(mca); s.go(8); }
        else if (eol) { take(mca); s.done(); }
        else s.fail("Incorrect ATom mca number.");
        break;
      case 8:
        if (blank) {}
        else if (digit(c)) { if (s.push(num, c, kDigits)) s.go(9); }
        else if ((q = qualifier(c)) != 0) s.go(q);
        else if (c == ':') s.go(100);
        else s.fail("Illegal character after atom type.");
        break;
      case 9:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(nh); s.go(10); }
        else if (eol) { take(nh); s.done(); }
        else s.fail("Illegal character after atom type. (State 9)");
        break;
      case 10:
        if (blank) {}
        else if (digit(c)) { if (s.push(num, c, kDigits)) s.go(11); }
        else if ((q = qualifier(c)) != 0) s.go(q);
        else if (c == ':') s.go(100);
        else s.fail("Illegal character after atom type.");
        break;
      case 11:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(ch); s.go(12); }
        else if (eol) { take(ch); s.done(); }
        else s.fail("Illegal character after atom type.");
        break;
      case 12:
        // All three numbers have been read by now, so a digit is a fault here.
        if (blank) {}
        else if ((q = qualifier(c)) != 0) s.go(q);
        else if (c == ':') s.go(100);
        else s.fail("Illegal character after atom type.");
        break;

      // Qualifiers, in the order written: E first.
      case 50:
        // A qualifier has to be closed by a blank or the end of the line, so "EA" is refused where
        // "E A" is accepted.
        if (blank) s.go(51);
        else if (eol) s.done();
        else s.fail("Illegal character after E flag.");
        break;
      case 51:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (up(c) == 'A') { cyclic = 1; s.go(511); }
        else if (up(c) == 'C') { cyclic = 2; s.go(511); }
        else if (up(c) == 'T') s.go(512);
        else if (eol) s.done();
        else s.fail("Illegal character after E flag.");
        break;
      case 511:
        if (blank) s.go(5111);
        else if (eol) s.done();
        else s.fail("Illegal character after cyclicity flag.");
        break;
      case 5111:
        // Cyclicity is already known on this branch, which leaves the coordination number or the
        // diagram position.
        if (blank) {}
        else if (up(c) == 'T') s.go(51111);
        else if (c == ':') s.go(100);
        else if (eol) s.done();
        else s.fail("Illegal character after cyclicity flag.");
        break;
      case 51111:
        // The digit must follow the T directly, as in "T4"; a blank between them is a fault.
        if (digit(c)) { if (s.push(num, c, kDigits)) s.go(511111); }
        else s.fail("Illegal character in coordination number.");
        break;
      case 511111:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(coord); s.go(5111111); }
        else if (eol) { take(coord); s.done(); }
        else s.fail("Illegal character after coordination number.");
        break;
      case 5111111:
        // E, cyclicity and coordination have all been given, so just the diagram position or the
        // end of the line may follow.
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (eol) s.done();
        else s.fail("Illegal character after coordination number.");
        break;
      case 512:
        if (digit(c)) { if (s.push(num, c, kDigits)) s.go(5121); }
        else s.fail("Illegal character in coordination number.");
        break;
      case 5121:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(coord); s.go(51211); }
        else if (eol) { take(coord); s.done(); }
        else s.fail("Illegal character after coordination number.");
        break;
      case 51211:
        // The mirror of state 5111: coordination is known here and cyclicity is still open.
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (up(c) == 'A') { cyclic = 1; s.go(512111); }
        else if (up(c) == 'C') { cyclic = 2; s.go(512111); }
        else if (eol) s.done();
        else s.fail("Illegal character after coordination number.");
        break;
      case 512111:
        if (blank) s.go(5121111);
        else if (eol) s.done();
        else s.fail("Illegal character after cyclicity flag.");
        break;
      case 5121111:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (eol) s.done();
        else s.fail("Illegal character after coordination number.");
        break;

      // T first.
      case 60:
        // Reached from the T of the qualifier lambda, with num empty, so the coordination number
        // starts afresh.
        if (digit(c)) { if (s.push(num, c, kDigits)) s.go(61); }
        else s.fail("Illegal character in coordination number.");
        break;
      case 61:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(coord); s.go(62); }
        else if (eol) { take(coord); s.done(); }
        else s.fail("Illegal character after coordination number.");
        break;
      case 62:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (up(c) == 'E') { negate(); s.go(621); }
        else if (up(c) == 'A') { cyclic = 1; s.go(622); }
        else if (up(c) == 'C') { cyclic = 2; s.go(622); }
        else if (eol) s.done();
        else s.fail("Illegal character after coordination number.");
        break;
      case 621:
        if (blank) s.go(6211);
        else if (eol) s.done();
        else s.fail("Illegal character after Exact qualifier.");
        break;
      case 6211:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (up(c) == 'A') { cyclic = 1; s.go(62111); }
        else if (up(c) == 'C') { cyclic = 2; s.go(62111); }
        else if (eol) s.done();
        else s.fail("Illegal character after Exact qualifier.");
        break;
      case 62111:
        if (blank) s.go(621111);
        else if (eol) s.done();
        else s.fail("Illegal character after cyclicity qualifier.");
        break;
      case 621111:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (eol) s.done();
        else s.fail("Illegal character after cyclicity qualifier.");
        break;
      case 622:
        if (blank) s.go(6221);
        else if (eol) s.done();
        else s.fail("Illegal character after cyclicity qualifier.");
        break;
      case 6221:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (up(c) == 'E') { negate(); s.go(62211); }
        else if (eol) s.done();
        else s.fail("Illegal character after cyclicity qualifier.");
        break;
      case 62211:
        if (blank) s.go(622111);
        else if (c == ':') s.go(100);
        else if (eol) s.done();
        else s.fail("Illegal character after Exact qualifier.");
        break;
      case 622111:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (eol) s.done();
        else s.fail("Illegal character after Exact qualifier.");
        break;

      // A or C first.
      case 70:
        // cyclic was already set by the qualifier lambda; this state just checks that the letter
        // stands alone.
        if (blank) s.go(71);
        else if (eol) s.done();
        else s.fail("Illegal character after cyclicity qualifier.");
        break;
      case 71:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (up(c) == 'T') s.go(711);
        else if (up(c) == 'E') { negate(); s.go(712); }
        else if (eol) s.done();
        else s.fail("Illegal character in coordination number.");
        break;
      case 711:
        if (digit(c)) { if (s.push(num, c, kDigits)) s.go(7111); }
        else s.fail("Illegal character in coordination number.");
        break;
      case 7111:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(coord); s.go(71111); }
        else if (eol) { take(coord); s.done(); }
        else s.fail("Illegal character after coordination number.");
        break;
      case 71111:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (up(c) == 'E') { negate(); s.go(711111); }
        else s.fail("Illegal character after coordination number.");
        break;
      case 711111:
        if (blank) s.go(7111111);
        else if (eol) s.done();
        else s.fail("Illegal character after Exact qualifier.");
        break;
      case 7111111:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (eol) s.done();
        else s.fail("Illegal character after Exact qualifier.");
        break;
      case 712:
        if (blank) s.go(7121);
        else if (eol) s.done();
        else s.fail("Illegal character after Exact qualifier.");
        break;
      case 7121:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (up(c) == 'T') s.go(71211);
        else if (eol) s.done();
        else s.fail("Illegal character after Exact qualifier.");
        break;
      case 71211:
        if (digit(c)) { if (s.push(num, c, kDigits)) s.go(712111); }
        else s.fail("Illegal character in coordination number.");
        break;
      case 712111:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(coord); s.go(7121111); }
        else if (eol) { take(coord); s.done(); }
        else s.fail("Illegal character after coordination number.");
        break;
      case 7121111:
        if (blank) {}
        else if (c == ':') s.go(100);
        else if (eol) s.done();
        else s.fail("Illegal character after coordination number.");
        break;

      // Diagram position ":XY x y"; the letters are capitals only.
      case 100:
        // Every qualifier branch can lead here, and none can be entered again: after the colon,
        // just the two coordinates remain.
        if (c == 'X') s.go(101);
        else s.fail("Illegal character after colon.");
        break;
      case 101:
        if (c == 'Y') s.go(102);
        else s.fail("Illegal character after colon.");
        break;
      case 102:
        if (blank) s.go(103);
        else s.fail("Space required following :XY.");
        break;
      case 103:
        if (blank) {}
        else if (c == '-' || digit(c)) { num = c; s.go(104); }
        else s.fail("Illegal character in X coordinate.");
        break;
      case 104:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(x); s.go(105); }
        else s.fail("Illegal character in X coordinate.");
        break;
      case 105:
        if (blank) {}
        else if (digit(c)) { if (s.push(num, c, kDigits)) s.go(106); }
        else s.fail("Illegal character in Y coordinate.");
        break;
      case 106:
        if (digit(c)) s.push(num, c, kDigits);
        else if (blank) { take(y); s.go(107); }
        else if (eol) { take(y); s.done(); }
        else s.fail("Illegal character in Y coordinate.");
        break;
      case 107:
        if (blank) {}
        else if (eol) s.done();
        else s.fail("Illegal character after Y coordinate.");
        break;
      default:
        // Every state passed to go has a case above; this ends the scan should a new one be added
        // without its case.
        s.done();
        break;
    }
  }
}

// Reads a first atom, a list of second atoms, an optional bond type and an optional cyclicity
// letter. For " 1 2,3 2 A~" it gives first 1, second {2, 3} with nsecond 2, type 2 and cyclic 1.
// Entries of second beyond nsecond are 0.
void PABOND(std::string_view line, int start, int lineno, int& first,
            std::array<int, MAXBAT>& second, int& nsecond, int& type, int& cyclic, int& err) {
  first = 0;
  second.fill(0);
  nsecond = 0;
  // These two defaults hold when the line ends right after the second atoms, as in " 1 2~".
  type = 1;
  cyclic = 0;
  err = 0;
  Scan s{line, lineno, "PABOND", err};
  std::string num;
  // The state number goes into the message, so push has to be called before go; the callers move
  // on only when it returns true.
  auto push = [&](char c) {
    return s.push(num, c, "PABOND Error: too many digits in number. (State " +
                              std::to_string(s.state) + ")");
  };
  // Has no bounds test of its own. State 5, from which it is called, is entered from state 4 with
  // an empty list or from state 51 after the test against MAXBAT, so the index stays below 15.
  auto add = [&] {
    second[nsecond++] = qscan::number(num);
    num.clear();
  };
  auto take_type = [&] {
    type = qscan::number(num);
    num.clear();
  };

  for (s.col = start; s.col <= QLINLN && !s.over; ++s.col) {
    const char c = at(line, s.col);
    const bool blank = c == ' ', eol = c == EOL;
    switch (s.state) {
      case 1:
        // start has to be the column right after the keyword, because the blank that separates it
        // from the first atom is checked here.
        if (blank) s.go(2);
        else s.fail("PABOND Error: space needed following BO. (State 1)");
        break;
      case 2:
        if (blank) {}
        else if (digit(c)) { if (push(c)) s.go(3); }
        else s.fail("PABOND Error: number required following BOnd. (State 2)");
        break;
      case 3:
        if (digit(c)) push(c);
        else if (blank) { first = qscan::number(num); num.clear(); s.go(4); }
        else s.fail("PABOND Error: illegal character in atom number. (State 3)");
        break;
      case 4:
        if (blank) {}
        else if (digit(c)) { if (push(c)) s.go(5); }
        else s.fail("PABOND Error: number of second atom required. (State 4)");
        break;
      case 5:
        if (digit(c)) push(c);
        else if (c == ',') { add(); s.go(51); }
        else if (blank) { add(); s.go(52); }
        else if (eol) { add(); s.done(); }
        else s.fail("PABOND Error: illegal character in second atom number. (State 5)");
        break;
      case 51:
        // The list holds 15 second atoms; the first digit of a sixteenth is
        // reported here and the line fails.
        if (blank) {}
        else if (digit(c) && nsecond >= MAXBAT)
          s.fail("PABOND Error: more than 15 second atoms. (State 51)");
        else if (digit(c)) { if (push(c)) s.go(5); }
        else s.fail("PABOND Error: Illegal character in bond type. (State 51)");
        break;
      case 52:
        if (blank) {}
        else if (c == ',') s.go(51);
        else if (digit(c)) { if (push(c)) s.go(61); }
        else s.fail("PABOND Error: illegal character after bond type. (State 52)");
        break;
      case 61:
        if (digit(c)) push(c);
        else if (c == ',') { take_type(); s.go(612); }
        else if (blank) { take_type(); s.go(611); }
        else if (eol) { take_type(); s.done(); }
        else s.fail("PABOND Error: illegal character in bond type. (State 61)");
        break;
      case 611:
        if (blank) {}
        else if (c == ',') s.go(612);
        else if (c == 'A') { cyclic = 1; s.go(6111); }
        else if (c == 'C') { cyclic = 2; s.go(6111); }
        else if (eol) s.done();
        else s.fail("PABOND Error: illegal character after bond type. (State 611)");
        break;
      case 612:
        if (blank) {}
        else if (digit(c)) { if (push(c)) s.go(61); }
        else s.fail("PABOND Error: Illegal character in bond type. (State 612)");
        break;
      case 6111:
        // Nothing may follow the cyclicity letter except blanks up to the end marker.
        if (blank) {}
        else if (eol) s.done();
        else s.fail("PABOND Error: illegal character after cyclicity flag. (State 6111)");
        break;
      default:
        s.done();
        break;
    }
  }
}

}  // namespace dorva
