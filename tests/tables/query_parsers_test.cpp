// The argument parsers of the query file lines, called on marked lines as
// the reader hands them on: accepted lines with their results, faulty lines
// with their report (routine, state, caret column, message).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tables/query_test_support.hpp"

namespace dorva {
namespace {

// One faulty line: where the parser starts, the report it must give.
struct Fault {
  // For TRANSFORM faults this holds just the arguments, since parse_trans puts "TRANSFORM " in
  // front. The other groups give the whole line here, keyword included.
  const char* line;
  // The state number is compared as a field of its own, apart from any "(State n)" in the message
  // text. The two can differ: "DEFINE *ABCDEFGH" expects state 13 with a message ending in "(State
  // 2).".
  int state;
  // Columns count from 1 over the full line. A line that ends too early is reported one past its
  // last character, so "AT" gives 3. In TRANSFORM faults the ten characters of the prefix count
  // too, so the 1 of "1X = A" stands in column 11.
  int column;
  const char* message;
};

// Checks that a faulty line gave exactly one report and compares its fields with f. The routine
// name is passed separately because it is the same for a whole table.
void expect_one_report(const std::vector<std::string>& out, const char* routine,
                       const Fault& f) {
  const auto rep = qtest::reports(out);
  // The size check must be fatal because rep[0] is read below. ASSERT_EQ returns from this helper
  // alone, which is why the helper is void, and the calling loop goes on with its next line.
  ASSERT_EQ(rep.size(), 1u) << f.line;
  EXPECT_EQ(rep[0].routine, routine) << f.line;
  EXPECT_EQ(rep[0].state, f.state) << f.line;
  EXPECT_EQ(rep[0].column, f.column) << f.line;
  EXPECT_EQ(rep[0].message, f.message) << f.line;
  // 7 is the line number that the parser calls in this file pass, so this shows that the number
  // reaches the report unchanged.
  EXPECT_EQ(rep[0].lineno, 7) << f.line;
}

// ---------------------------------------------------------------- AT lines

struct Atom {
  // The members start at 0, while a qualifier left out of the line is expected as 99 and a missing
  // coordinate as -1. A default that the parser fails to set therefore shows up as a mismatch.
  int atom = 0;
  // Two characters wide and padded with a blank, so carbon is "C " and chlorine "Cl".
  std::string symbol;
  int mca = 0, nh = 0, ch = 0, coord = 0, cyclic = 0, x = 0, y = 0;
  // Starts at -1, which is neither accepted (0) nor faulty (1), so a verdict that was not written
  // fails the comparison.
  int err = -1;
  // Compares all members, err included, so one EXPECT_EQ covers both the fields and the verdict.
  bool operator==(const Atom&) const = default;
};

// GoogleTest prints both values through this operator when a comparison fails. The quotes make the
// padding blank of the symbol visible.
std::ostream& operator<<(std::ostream& os, const Atom& a) {
  return os << a.atom << " '" << a.symbol << "' " << a.mca << ' ' << a.nh << ' ' << a.ch << ' '
            << a.coord << ' ' << a.cyclic << ' ' << a.x << ' ' << a.y << " err " << a.err;
}

// Runs PAATOM on one line and gathers its output arguments in an Atom. Records captured during the
// call go to out, or are dropped when out is null.
Atom parse_atom(const std::string& text, std::vector<std::string>* out = nullptr) {
  Atom a;
  auto run = [&] {
    // Column 3 is the first one after "AT", where the atom number must begin without a blank. The
    // 7 is the line number that expect_one_report looks for.
    PAATOM(qtest::marked(text), 3, 7, a.atom, a.symbol, a.mca, a.nh, a.ch, a.coord, a.cyclic,
           a.x, a.y, a.err);
  };
  auto recs = qtest::capture(run);
  if (out) *out = recs;
  return a;
}

TEST(QueryAtomLine, AcceptedLines) {
  struct Case {
    const char* line;
    // The braces fill Atom in the order of its declaration: atom, symbol, mca, nh, ch, coord,
    // cyclic, x, y, err. Most are plain ints, so reordering the members would shift the expected
    // values without a compile error.
    Atom want;
  };
  // Up to three numbers after the symbol fill mca, nh and ch. E makes mca negative: "2 e" gives
  // -2, and E without a number turns the default 99 into -99. T4 sets coord to 4, A sets cyclic to
  // 1 and C sets it to 2. In "AT1 C~ 5 x" the ~ ends the reading, so what follows is neither
  // stored nor reported.
  const Case cases[] = {
      {"AT1 C", {1, "C ", 99, 99, 99, 99, 99, -1, -1, 0}},
      {"AT3 N 2 e", {3, "N ", -2, 99, 99, 99, 99, -1, -1, 0}},
      {"AT3 N E", {3, "N ", -99, 99, 99, 99, 99, -1, -1, 0}},
      {"AT4 C 3 T4 A :XY -12 40", {4, "C ", 3, 99, 99, 4, 1, -12, 40, 0}},
      {"AT12 Cl 3 2 1", {12, "Cl", 3, 2, 1, 99, 99, -1, -1, 0}},
      {"AT11 1", {11, "1 ", 99, 99, 99, 99, 99, -1, -1, 0}},
      {"AT2 C 0 0 0 :XY 7 8  ", {2, "C ", 0, 0, 0, 99, 99, 7, 8, 0}},
      // Every order of the qualifiers.
      {"AT5 O T2 e c", {5, "O ", -99, 99, 99, 2, 2, -1, -1, 0}},
      {"AT6 N 1 A t3 E :XY 0 0", {6, "N ", -1, 99, 99, 3, 1, 0, 0, 0}},
      {"AT7 C 2 C E T3", {7, "C ", -2, 99, 99, 3, 2, -1, -1, 0}},
      {"AT8 S 1 E C T2", {8, "S ", -1, 99, 99, 2, 2, -1, -1, 0}},
      {"AT9 P E T4 A", {9, "P ", -99, 99, 99, 4, 1, -1, -1, 0}},
      {"AT10 C T1 A E", {10, "C ", -99, 99, 99, 1, 1, -1, -1, 0}},
      {"AT13 C 4 2 T12 :XY 100 200", {13, "C ", 4, 2, 99, 12, 99, 100, 200, 0}},
      {"AT14 C A :XY 1 2", {14, "C ", 99, 99, 99, 99, 1, 1, 2, 0}},
      {"AT15 C E :XY 3 4", {15, "C ", -99, 99, 99, 99, 99, 3, 4, 0}},
      {"AT1 C~ 5 x", {1, "C ", 99, 99, 99, 99, 99, -1, -1, 0}},
      {"AT123456789 C", {123456789, "C ", 99, 99, 99, 99, 99, -1, -1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    // The call also fills out, so it has to come before the check that an accepted line leaves no
    // records.
    EXPECT_EQ(parse_atom(c.line, &out), c.want) << c.line;
    EXPECT_TRUE(out.empty()) << c.line;
  }
}

// The states form a tree that records the order in which qualifiers were read. After "E " the
// state is 51, from where A leads to 511 and T to 512; after "T3 " it is 62, with E at 621 and A
// at 622. The same mistake thus has another state, and at times another wording, depending on what
// came before it. The coordinates have their own states, 100 to 107: :XY must be in capitals, X
// may carry a minus sign but no plus, and Y may not be negative.
TEST(QueryAtomLine, FaultyLines) {
  const Fault faults[] = {
      {"AT 1 C", 1, 3, "ATom number required."},
      {"AT", 1, 3, "Incomplete ATom line."},
      {"AT1", 2, 4, "Incomplete ATom line."},
      {"AT1x C", 2, 4, "Incorrect ATom no."},
      {"AT1  *", 3, 6, "ATom type required."},
      {"AT1 C*", 4, 6, "Incorrect atom type."},
      {"AT6 CL2", 5, 7, "Too many characters in atom symbol."},
      {"AT1 C ?", 6, 7, "ILLEGAL character after atom type."},
      {"AT1 C 5x", 7, 8, "Incorrect ATom mca number."},
      {"AT1 C 5 ?", 8, 9, "Illegal character after atom type."},
      {"AT1 C 5 5x", 9, 10, "Illegal character after atom type. (State 9)"},
      {"AT1 C 5 5 ?", 10, 11, "Illegal character after atom type."},
      {"AT1 C 5 5 5x", 11, 12, "Illegal character after atom type."},
      {"AT1 C 5 5 5 5", 12, 13, "Illegal character after atom type."},
      {"AT1 C EX", 50, 8, "Illegal character after E flag."},
      {"AT1 C E E", 51, 9, "Illegal character after E flag."},
      {"AT1 C E AX", 511, 10, "Illegal character after cyclicity flag."},
      {"AT1 C E A A", 5111, 11, "Illegal character after cyclicity flag."},
      {"AT1 C E A TX", 51111, 12, "Illegal character in coordination number."},
      {"AT1 C E A T2X", 511111, 13, "Illegal character after coordination number."},
      {"AT1 C E A T2 T", 5111111, 14, "Illegal character after coordination number."},
      {"AT1 C E TX", 512, 10, "Illegal character in coordination number."},
      {"AT1 C E T2X", 5121, 11, "Illegal character after coordination number."},
      {"AT1 C E T2 E", 51211, 12, "Illegal character after coordination number."},
      {"AT1 C E T2 AX", 512111, 13, "Illegal character after cyclicity flag."},
      {"AT1 C E T2 A C", 5121111, 14, "Illegal character after coordination number."},
      {"AT1 C TX", 60, 8, "Illegal character in coordination number."},
      {"AT1 C T3X", 61, 9, "Illegal character after coordination number."},
      {"AT5 C T3 T4", 62, 10, "Illegal character after coordination number."},
      {"AT1 C T3 EX", 621, 11, "Illegal character after Exact qualifier."},
      {"AT1 C T3 E E", 6211, 12, "Illegal character after Exact qualifier."},
      {"AT1 C T3 E AX", 62111, 13, "Illegal character after cyclicity qualifier."},
      {"AT1 C T3 E A A", 621111, 14, "Illegal character after cyclicity qualifier."},
      {"AT1 C T3 AX", 622, 11, "Illegal character after cyclicity qualifier."},
      {"AT1 C T3 A A", 6221, 12, "Illegal character after cyclicity qualifier."},
      {"AT1 C T3 A EX", 62211, 13, "Illegal character after Exact qualifier."},
      {"AT1 C T3 A E E", 622111, 14, "Illegal character after Exact qualifier."},
      {"AT1 C AX", 70, 8, "Illegal character after cyclicity qualifier."},
      {"AT1 C A A", 71, 9, "Illegal character in coordination number."},
      {"AT1 C A TX", 711, 10, "Illegal character in coordination number."},
      {"AT1 C A T3X", 7111, 11, "Illegal character after coordination number."},
      {"AT1 C A T3 T", 71111, 12, "Illegal character after coordination number."},
      {"AT1 C A T3 EX", 711111, 13, "Illegal character after Exact qualifier."},
      {"AT1 C A T3 E E", 7111111, 14, "Illegal character after Exact qualifier."},
      {"AT1 C A EX", 712, 10, "Illegal character after Exact qualifier."},
      {"AT1 C A E E", 7121, 11, "Illegal character after Exact qualifier."},
      {"AT1 C A E TX", 71211, 12, "Illegal character in coordination number."},
      {"AT1 C A E T3X", 712111, 13, "Illegal character after coordination number."},
      {"AT1 C A E T3 T", 7121111, 14, "Illegal character after coordination number."},
      {"AT1 C :xy 1 2", 100, 8, "Illegal character after colon."},
      {"AT1 C :X", 101, 9, "Illegal character after colon."},
      {"AT1 C :XY1 2", 102, 10, "Space required following :XY."},
      {"AT1 C :XY +1 2", 103, 11, "Illegal character in X coordinate."},
      {"AT1 C :XY 10", 104, 13, "Illegal character in X coordinate."},
      {"AT4 C :XY 10 -5", 105, 14, "Illegal character in Y coordinate."},
      {"AT1 C :XY 1 2x", 106, 14, "Illegal character in Y coordinate."},
      {"AT1 C :XY 1 2 3", 107, 15, "Illegal character after Y coordinate."},
      // Numbers hold 9 digits at most.
      {"AT1234567890 C", 2, 12, "Too many digits in number."},
      {"AT1 C 1234567890", 7, 16, "Too many digits in number."},
      {"AT1 C :XY -1234567890 1", 104, 21, "Too many digits in number."},
  };
  for (const Fault& f : faults) {
    std::vector<std::string> out;
    const Atom a = parse_atom(f.line, &out);
    // The verdict is checked in addition to the report, because a parser could write one without
    // setting the other.
    EXPECT_EQ(a.err, 1) << f.line;
    expect_one_report(out, "PAATOM", f);
  }
}

TEST(QueryAtomLine, FieldsReadBeforeAFaultStay) {
  // The line breaks at the minus sign of Y. By then mca is 3, coord is 4 and x is 10, while cyclic
  // and y still hold their defaults 99 and -1, and err is 1.
  const Atom a = parse_atom("AT4 C 3 T4 :XY 10 -5");
  EXPECT_EQ(a, (Atom{4, "C ", 3, 99, 99, 4, 99, 10, -1, 1}));
}

// ---------------------------------------------------------------- BO lines

struct Bond {
  int first = 0;
  // Holds just the entries that the parser counted; parse_bond copies them out of the fixed array,
  // so cases can be written as short lists.
  std::vector<int> second;
  // The defaults expected on BO lines differ from those on AT lines: an omitted type comes back as
  // 1 and an omitted cyclicity as 0, with A giving 1 and C giving 2.
  int type = 0, cyclic = 0, err = -1;
  bool operator==(const Bond&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bond& b) {
  os << b.first << " [";
  for (int s : b.second) os << s << ' ';
  return os << "] " << b.type << ' ' << b.cyclic << " err " << b.err;
}

// Runs PABOND on one line and also checks the fixed array it fills. These checks hold for faulty
// lines too, since both bond tests go through here.
Bond parse_bond(const std::string& text, std::vector<std::string>* out = nullptr) {
  Bond b;
  std::array<int, MAXBAT> list;
  // Filled with -7 so that an entry the parser leaves alone cannot pass for one that it cleared to
  // 0.
  list.fill(-7);
  int n = -1;
  auto recs = qtest::capture([&] {
    // Column 3 is the character right after "BO". It must be a blank, unlike on AT lines, where
    // the number follows directly.
    PABOND(qtest::marked(text), 3, 7, b.first, list, n, b.type, b.cyclic, b.err);
  });
  if (out) *out = recs;
  // These checks do not stop the helper, so the loop below runs to MAXBAT instead of n. A count
  // that is too large or still -1 then fails without reading outside the array.
  EXPECT_GE(n, 0);
  EXPECT_LE(n, MAXBAT);
  for (int i = 0; i < MAXBAT; ++i) {
    // Entries below n go into the result; the rest must have been set to 0 by the parser, on
    // faulty lines as well.
    if (i < n) b.second.push_back(list[i]);
    else EXPECT_EQ(list[i], 0) << "unused list entries are 0";
  }
  return b;
}

// Builds a BO line with n second atoms numbered from 2 and no trailing comma: bond_list(3) gives
// "BO 1 2,3,4". It lets the tests sit exactly on the limit of the list and one past it.
std::string bond_list(int n) {
  std::string s = "BO 1 ";
  for (int i = 2; i < n + 2; ++i) s += std::to_string(i) + (i < n + 1 ? "," : "");
  return s;
}

TEST(QueryBondLine, AcceptedLines) {
  struct Case {
    std::string line;
    Bond want;
  };
  // A comma belongs to the number before it, even across a blank. In "BO 1 2 ,3" it continues the
  // atom list, giving {2, 3}. Once a type has been read it continues the types, and the last one
  // counts: "BO 1 2 1,2" gives type 2 and "BO 1 2 3 ,4" gives type 4.
  const Case cases[] = {
      {"BO 1 2", {1, {2}, 1, 0, 0}},
      {"BO 1 2,3, 4 2 A", {1, {2, 3, 4}, 2, 1, 0}},
      {"BO 1 2 1,2", {1, {2}, 2, 0, 0}},
      {"BO 1 2 ,3", {1, {2, 3}, 1, 0, 0}},
      {"BO  10  20 , 30 7 C", {10, {20, 30}, 7, 2, 0}},
      {"BO 1 2 3 ,4", {1, {2}, 4, 0, 0}},
      {"BO 1 2 3 C  ", {1, {2}, 3, 2, 0}},
      {bond_list(15), {1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    EXPECT_EQ(parse_bond(c.line, &out), c.want) << c.line;
    EXPECT_TRUE(out.empty()) << c.line;
  }
}

TEST(QueryBondLine, FaultyLines) {
  // Kept in a named string because the table stores its c_str(), which must stay valid until the
  // loop is done. The line ends in "17" and is 44 characters long, so the first digit of the
  // sixteenth atom stands in column 43, which is size() - 1.
  const std::string sixteen = bond_list(16);
  const Fault faults[] = {
      {"BO1 2", 1, 3, "PABOND Error: space needed following BO. (State 1)"},
      {"BO x", 2, 4, "PABOND Error: number required following BOnd. (State 2)"},
      {"BO 1", 3, 5, "PABOND Error: illegal character in atom number. (State 3)"},
      {"BO 1 x", 4, 6, "PABOND Error: number of second atom required. (State 4)"},
      {"BO 1 2x", 5, 7, "PABOND Error: illegal character in second atom number. (State 5)"},
      {"BO 1 2,x", 51, 8, "PABOND Error: Illegal character in bond type. (State 51)"},
      {"BO 1 2 A", 52, 8, "PABOND Error: illegal character after bond type. (State 52)"},
      {"BO 1 2 1x", 61, 9, "PABOND Error: illegal character in bond type. (State 61)"},
      {"BO 1 2 1 a", 611, 10, "PABOND Error: illegal character after bond type. (State 611)"},
      {"BO 1 2 1,x", 612, 10, "PABOND Error: Illegal character in bond type. (State 612)"},
      {"BO 1 2 1 A x", 6111, 12,
       "PABOND Error: illegal character after cyclicity flag. (State 6111)"},
      // The list holds 15 second atoms: the sixteenth is refused at its first digit.
      {sixteen.c_str(), 51, static_cast<int>(sixteen.size()) - 1,
       "PABOND Error: more than 15 second atoms. (State 51)"},
      {"BO 1 1234567890", 5, 15, "PABOND Error: too many digits in number. (State 5)"},
  };
  for (const Fault& f : faults) {
    std::vector<std::string> out;
    const Bond b = parse_bond(f.line, &out);
    EXPECT_EQ(b.err, 1) << f.line;
    expect_one_report(out, "PABOND", f);
  }
}

// ---------------------------------------------------------- TRANSFORM lines

struct Trans {
  // Names come back padded with blanks to 6 characters. A function with one operand leaves op2 as
  // six blanks, not as an empty string.
  std::string result, op1, op2;
  int code = -1, err = -1;
  bool operator==(const Trans&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Trans& t) {
  return os << "'" << t.result << "' '" << t.op1 << "' '" << t.op2 << "' " << t.code << " err "
            << t.err;
}

// Runs PATRAN on the arguments behind a fixed "TRANSFORM " prefix. Start column 10 is the blank
// after the keyword, so the arguments begin in column 11.
Trans parse_trans(const std::string& args, std::vector<std::string>* out = nullptr) {
  Trans t;
  auto recs = qtest::capture([&] {
    PATRAN(qtest::marked("TRANSFORM " + args), 10, 7, t.result, t.op1, t.op2, t.code, t.err);
  });
  if (out) *out = recs;
  return t;
}

// Pads an expected name to the width PATRAN returns, so the tables can show names without trailing
// blanks.
std::string p6(const char* s) { return qtest::pad(s, 6); }

TEST(QueryTransformLine, AcceptedLines) {
  struct Case {
    const char* args;
    const char* result;
    const char* op1;
    const char* op2;
    int code;
  };
  // Infix operators give codes 20 to 24, with ** and ^ sharing 24. A name may start with a
  // function word, as SINE, LOGX and ATAN3 do, and SIN may stand as the second operand. After the
  // second operand of MAX the rest of the line is ignored, so "C1 ?!" passes, whereas extra text
  // after an infix expression or a one-operand function is a fault.
  const Case cases[] = {
      {"X1 = A1 + B1", "X1", "A1", "B1", 20},
      {"X1 = A1 - B1", "X1", "A1", "B1", 21},
      {"X1 = A1 / B1", "X1", "A1", "B1", 22},
      {"X1 = A1 * B1", "X1", "A1", "B1", 23},
      {"X1 = A1 ** B1", "X1", "A1", "B1", 24},
      {"X1 = A1 ^ B1", "X1", "A1", "B1", 24},
      {"X1 = A1 + B", "X1", "A1", "B", 20},
      {"  Res9   =   Qb  +  c  ", "Res9", "Qb", "c", 20},
      {"X1 = ATAN2 A1 B1", "X1", "A1", "B1", 5},
      {"X1 = log10 d1", "X1", "d1", "", 9},
      {"X1 = SIN D1", "X1", "D1", "", 17},
      {"X1 = SINE + B1", "X1", "SINE", "B1", 20},
      {"X1 = LOGX + Y", "X1", "LOGX", "Y", 20},
      {"X1 = ATAN3 * Y", "X1", "ATAN3", "Y", 23},
      {"X1 = Z + SIN", "X1", "Z", "SIN", 20},
      {"X1 = MAX A1 B1 C1 ?!", "X1", "A1", "B1", 10},
      {"ABCDEF = GHIJKL + MNOPQR", "ABCDEF", "GHIJKL", "MNOPQR", 20},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    EXPECT_EQ(parse_trans(c.args, &out), (Trans{p6(c.result), p6(c.op1), p6(c.op2), c.code, 0}))
        << c.args;
    EXPECT_TRUE(out.empty()) << c.args;
  }
}

TEST(QueryTransformLine, EveryFunctionWordInEitherCase) {
  struct Word {
    const char* word;
    int code;
    int operands;
  };
  // The codes run from 1 to 19 in alphabetical order of the words. The operand count decides both
  // the accepted line and the broken one built from it below.
  const Word words[] = {{"ABS", 1, 1},     {"ACOS", 2, 1},  {"ASIN", 3, 1},  {"ATAN", 4, 1},
                        {"ATAN2", 5, 2},   {"COS", 6, 1},   {"EXP", 7, 1},   {"LOG", 8, 1},
                        {"LOG10", 9, 1},   {"MAX", 10, 2},  {"MIN", 11, 2},  {"MOD", 12, 2},
                        {"POSTOR", 13, 1}, {"RCOS", 14, 2}, {"RSIN", 15, 2}, {"SIGN", 16, 2},
                        {"SIN", 17, 1},    {"SQRT", 18, 1}, {"TAN", 19, 1}};
  for (const Word& w : words) {
    for (bool lower : {false, true}) {
      // Each pass works on a fresh copy, so lowering the letters does not touch the table.
      std::string word = w.word;
      if (lower)
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::string args = "R1 = " + word + (w.operands == 1 ? " P1" : " P1 P2");
      EXPECT_EQ(parse_trans(args),
                (Trans{p6("R1"), p6("P1"), p6(w.operands == 1 ? "" : "P2"), w.code, 0}))
          << args;
      // One operand too many (one-operand words) or too few (two-operand words).
      const auto bad = parse_trans(w.operands == 1 ? args + " P3" : "R1 = " + word + " P1");
      // Just the verdict is compared here; the reports for wrong operand counts are covered by the
      // table of faulty lines.
      EXPECT_EQ(bad.err, 1) << args;
    }
  }
}

TEST(QueryTransformLine, FaultyLines) {
  // The result name needs at least two characters, so "X = ..." fails, while an operand may be a
  // single letter such as Z or Q. A first operand that breaks off inside a function word is
  // refused at the blank after it: AT, the start of ATAN, in column 18, and LOG1, the start of
  // LOG10, in column 20. SIN followed by + fails because the parser already expects an operand
  // name there.
  const Fault faults[] = {
      {"1X = A", 1, 11, "Illegal character starting parameter name."},
      {"X = A1 + B1", 2, 12, "Illegal character in parameter name."},
      {"X1=A1+B1", 3, 13, "Illegal character in parameter name."},
      {"X1 A", 4, 14, "= character expected after parameter name."},
      {"X1 =A1", 5, 15, "Space required after =."},
      {"X1 = 2 * A1", 6, 16, "Illegal character starting  parameter name."},
      {"X1 = AT + B1", 614, 18, "Illegal character in parameter name."},
      {"X1 = LOG1 A", 64111, 20, "Illegal character in parameter name."},
      {"X1 = COS$", 6211, 19, "Illegal character in parameter name."},
      {"X1 = A1", 100, 18, "Illegal character in parameter name."},
      {"X1 = A1 % B1", 101, 19, "Expecting infix operator."},
      {"X1 = A1 *+ B1", 1011, 20, "Illegal infix operator."},
      {"X1 = A1 +B1", 1012, 20, "Illegal infix operator."},
      {"X1 = A1 + 2", 1013, 21, "Illegal character starting parameter name."},
      {"X1 = A1 + B$", 1014, 22, "Illegal character in parameter name."},
      {"X1 = A1 + B1$", 1015, 23, "Illegal character in second parameter name."},
      {"X1 = A1 + B1 C", 1016, 24, "Extra character after second parameter name."},
      {"X1 = SIN + B1", 1000, 20, "Illegal character starting parameter name."},
      {"X1 = ABS A$", 1001, 21, "Illegal character in parameter name."},
      {"X1 = ABS A1 B1", 1002, 23, "Extra characters after parameter name."},
      {"X1 = MAX 1", 2000, 20, "Illegal first character in parameter name."},
      {"X1 = MAX A1$", 2001, 22, "Illegal character in parameter name."},
      {"X1 = MAX A1 2", 2002, 23, "Illegal first character in parameter name."},
      {"X1 = MAX A1 B$", 2003, 24, "Illegal character in parameter name."},
      // Names hold 6 characters: the seventh is refused where it is read.
      {"ABCDEFG = A + B", 3, 17, "Too many characters in parameter name."},
      {"X1 = POSTORX + B", 6611111, 22, "Too many characters in parameter name."},
      {"X1 = ABCDEFG + B", 100, 22, "Too many characters in parameter name."},
      {"X1 = Q + BCDEFGH", 1015, 26, "Too many characters in parameter name."},
      {"X1 = SIN ABCDEFG", 1001, 26, "Too many characters in parameter name."},
      {"X1 = MAX A BCDEFGH", 2003, 28, "Too many characters in parameter name."},
  };
  for (const Fault& f : faults) {
    std::vector<std::string> out;
    const Trans t = parse_trans(f.line, &out);
    EXPECT_EQ(t.err, 1) << f.line;
    expect_one_report(out, "PATRAN", f);
  }
}

TEST(QueryTransformLine, NamesReadBeforeAFaultStay) {
  // The $ comes right after a complete second operand, so both operands and code 20 are already
  // stored when err becomes 1.
  const Trans t = parse_trans("X1 = A1 + B1$");
  EXPECT_EQ(t, (Trans{p6("X1"), p6("A1"), p6("B1"), 20, 1}));
}

// ------------------------------------------------------------- DEFINE lines

struct Define {
  // Padded with blanks to 8 characters, two more than the names on TRANSFORM lines.
  std::string name;
  // Places for two to four atom numbers; those the line does not give are expected as 0.
  std::array<int, 4> atoms{};
  int err = -1;
  bool operator==(const Define&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Define& d) {
  return os << "'" << d.name << "' " << d.atoms[0] << ' ' << d.atoms[1] << ' ' << d.atoms[2]
            << ' ' << d.atoms[3] << " err " << d.err;
}

Define parse_define(const std::string& line, std::vector<std::string>* out = nullptr) {
  Define d;
  // Overwrites the zeros from the initializer, so an expected 0 has to come from the parser
  // itself.
  d.atoms.fill(-7);
  // The two sevens mean different things: the first is the start column, right after "DEFINE", and
  // the second is the line number for reports.
  auto recs = qtest::capture([&] { PADEFI(qtest::marked(line), 7, 7, d.name, d.atoms, d.err); });
  if (out) *out = recs;
  return d;
}

TEST(QueryDefineLine, AcceptedLines) {
  struct Case {
    const char* line;
    Define want;
  };
  // A plain name takes two to four atoms. A name with a leading * stands without atoms and gets
  // four zeros, and the * counts towards the 8 characters, so *ABCDEFG is the longest one accepted
  // here.
  const Case cases[] = {
      {"DEFINE D1 3 4", {"D1      ", {3, 4, 0, 0}, 0}},
      {"DEFINE TOR 1 2 3 4", {"TOR     ", {1, 2, 3, 4}, 0}},
      {"DEFINE   ANG1   10  20   30   ", {"ANG1    ", {10, 20, 30, 0}, 0}},
      {"DEFINE ABCDEFGH 1 2", {"ABCDEFGH", {1, 2, 0, 0}, 0}},
      {"DEFINE *X", {"*X      ", {0, 0, 0, 0}, 0}},
      {"DEFINE *ABCDEFG", {"*ABCDEFG", {0, 0, 0, 0}, 0}},
      {"DEFINE D1 123456 654321", {"D1      ", {123456, 654321, 0, 0}, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    EXPECT_EQ(parse_define(c.line, &out), c.want) << c.line;
    EXPECT_TRUE(out.empty()) << c.line;
  }
}

TEST(QueryDefineLine, FaultyLines) {
  // A plain name needs two characters, so "A" fails at the blank after it. A line that ends after
  // one atom gets the same report as "3x": state 5 in column 12, just past the 3. After a * name
  // even a blank followed by numbers is refused, at the blank.
  const Fault faults[] = {
      {"DEFINE 1A", 1, 8, "PADEFI Error: illegal first character for name. (State 1)"},
      {"DEFINE A 1 2", 2, 9, "PADEFI Error: illegal character in name. (State 2)"},
      {"DEFINE AB$ 1 2", 3, 10, "PADEFI Error: illegal character in name. (State 3)"},
      {"DEFINE ABCDEFGHI 1 2", 3, 16, "PADEFI Error: too many characters in name. (State 3)"},
      {"DEFINE AB x", 4, 11,
       "PADEFI Error: illegal character starting first atom number. (State 4)"},
      {"DEFINE D1 3", 5, 12, "PADEFI Error: illegal character in first atom number. (State 5)"},
      {"DEFINE D1 3x", 5, 12, "PADEFI Error: illegal character in first atom number. (State 5)"},
      {"DEFINE D1 3 x", 6, 13,
       "PADEFI Error: illegal character starting second atom number. (State 6)"},
      {"DEFINE D1 3 4x", 7, 14,
       "PADEFI Error: illegal character in second atom number. (State 7)"},
      {"DEFINE D1 3 4 x", 8, 15,
       "PADEFI Error: illegal character starting third atom number. (State 8)"},
      {"DEFINE D1 3 4 5x", 9, 16,
       "PADEFI Error: illegal character in third atom number. (State 9)"},
      {"DEFINE D1 3 4 5 x", 10, 17,
       "PADEFI Error: illegal character starting fourth atom number. (State 10)"},
      {"DEFINE D1 3 4 5 6x", 11, 18,
       "PADEFI Error: illegal character in fourth atom number. (State 11)"},
      {"DEFINE D1 1 2 3 4 5", 12, 19,
       "PADEFI Error: illegal character after atom numbers. (State 12)"},
      {"DEFINE *X$", 13, 10, "PADEFI Error: illegal character in name. (State 13)"},
      {"DEFINE *X 1 2", 13, 10, "PADEFI Error: illegal character in name. (State 13)"},
      {"DEFINE *ABCDEFGH", 13, 16, "PADEFI Error: too many characters in name. (State 2)."},
      // Atom numbers hold 6 digits.
      {"DEFINE D1 1234567 2", 5, 17,
       "PADEFI Error: too many digits in atom number. (State 5)"},
  };
  for (const Fault& f : faults) {
    std::vector<std::string> out;
    EXPECT_EQ(parse_define(f.line, &out).err, 1) << f.line;
    expect_one_report(out, "PADEFI", f);
  }
}

// --------------------------------------------------------- ENANTIOMER lines

TEST(QueryEnantiomerLine, Values) {
  struct Case {
    const char* line;
    // Given per case because the keyword itself may be shortened: after ENAN the argument search
    // starts in column 5, after ENANTIOMER in column 11.
    int start;
    int value;
  };
  // INVERT gives 1, NORMAL 2 and NOINVERT 3, in either case of letters. Three letters are enough
  // to tell them apart; "NO" alone is not, as it could still become NOINVERT or NORMAL, and it is
  // listed among the faults.
  const Case cases[] = {{"ENANTIOMER inv", 11, 1},      {"ENANTIOMER INVE", 11, 1},
                        {"ENANTIOMER INVERT", 11, 1},   {"ENANTIOMER invert   ", 11, 1},
                        {"ENANTIOMER NOR", 11, 2},      {"ENANTIOMER NorMal", 11, 2},
                        {"ENANTIOMER NOI", 11, 3},      {"ENANTIOMER noinvert", 11, 3},
                        {"ENAN   NOINV", 5, 3},         {"ENANTIOMER INV X", 11, 1}};
  for (const Case& c : cases) {
    int value = -1, err = -1;
    const auto out = qtest::capture([&] { PAENAN(qtest::marked(c.line), c.start, 7, value, err); });
    EXPECT_EQ(value, c.value) << c.line;
    // Picks out "ENANTIOMER INV X", the one case with a second word. It still yields value 1 but
    // sets err, so it needs a branch of its own.
    if (std::string(c.line).ends_with(" X")) {
      // The value is taken at the blank; the extra word is reported.
      EXPECT_EQ(err, 1);
      expect_one_report(out, "PAENAN", {c.line, 1111111, 16, "Extra characters after INVERT argument."});
    } else {
      EXPECT_EQ(err, 0) << c.line;
      EXPECT_TRUE(out.empty()) << c.line;
    }
  }
}

TEST(QueryEnantiomerLine, FaultyLines) {
  const char* kInv = "Illegal character in argument. Expecting INVERT.";
  const char* kNoi = "Illegal character in argument. Expecting NOINVERT.";
  const char* kNor = "Illegal character in argument. Expecting NORMAL.";
  const char* kEither = "Illegal character in argument. Expecting NOINVERT or NORMAL.";
  const Fault faults[] = {
      {"ENANTIOMER X", 1, 12,
       "Illegal character beginning argument. Expecting INVERT, NOINVERT or NORMAL."},
      {"ENANTIOMER IX", 11, 13, kInv},
      {"ENANTIOMER INX", 111, 14, kInv},
      {"ENANTIOMER INVX", 1111, 15, kInv},
      {"ENANTIOMER INVEX", 11111, 16, kInv},
      {"ENANTIOMER INVERX", 111111, 17, kInv},
      {"ENANTIOMER INVERTED", 1111111, 18, "Extra characters after INVERT argument."},
      {"ENANTIOMER NX", 12, 13, kEither},
      {"ENANTIOMER NO", 121, 14, kEither},
      {"ENANTIOMER NOIX", 1211, 15, kNoi},
      {"ENANTIOMER NOINX", 12111, 16, kNoi},
      {"ENANTIOMER NOINVERTX", 121111111, 20, "Extra characters after NOINVERT argument."},
      {"ENANTIOMER NORX", 1212, 15, kNor},
      {"ENANTIOMER NORMX", 12121, 16, kNor},
      {"ENANTIOMER NORMAL X", 1212111, 19, "Extra characters after NORMAL argument."},
  };
  for (const Fault& f : faults) {
    int value = -1, err = -1;
    // Start column 11 fits all of these lines because they spell the keyword in full.
    const auto out = qtest::capture([&] { PAENAN(qtest::marked(f.line), 11, 7, value, err); });
    EXPECT_EQ(err, 1) << f.line;
    expect_one_report(out, "PAENAN", f);
  }
}

// ------------------------------------------------------- SELECT and SETUP

TEST(QuerySelectLine, FieldsAndVerdicts) {
  struct Case {
    const char* line;
    const char* name;
    int first, second, err;
  };
  // A number is stored once the character after it has been accepted. "AB 1" ends too early and
  // leaves first at 0, and "AB 1 2x" keeps first but leaves second at 0. With "AB 1 2 3" both
  // numbers are complete before the extra one sets err. A name that is too long keeps its first 8
  // characters, and one with a bad first character comes back blank.
  const Case cases[] = {
      {"SELECT  AB 1 2", "AB", 1, 2, 0},
      {"SELECT   Z9  123456   654321  ", "Z9", 123456, 654321, 0},
      {"SELECT  ABCDEFGH 1 2", "ABCDEFGH", 1, 2, 0},
      {"SELECT  AB 1", "AB", 0, 0, 1},
      {"SELECT  AB", "AB", 0, 0, 1},
      {"SELECT  AB 1 2 3", "AB", 1, 2, 1},
      {"SELECT  AB 1 2x", "AB", 1, 0, 1},
      {"SELECT  AB x 2", "AB", 0, 0, 1},
      {"SELECT  AB 1  x", "AB", 1, 0, 1},
      {"SELECT  1A 1 2", "", 0, 0, 1},
      // Names hold 8 characters and integers 6 digits: the excess is a fault.
      {"SELECT  ABCDEFGHI 1 2", "ABCDEFGH", 0, 0, 1},
      {"SELECT  AB 1234567 2", "AB", 0, 0, 1},
      {"SELECT  AB 1 1234567", "AB", 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Starts as "junk" so that the blank name expected for "1A" has to be written by the parser.
    std::string name = "junk";
    int first = -1, second = -1, err = -1;
    const auto out = qtest::capture(
        [&] { PASELE(qtest::marked(c.line), 8, 7, name, first, second, err); });
    // PASELE reports nothing even for faulty lines; a fault shows in err alone. That is why
    // accepted and faulty lines share one table here.
    EXPECT_TRUE(out.empty()) << c.line;
    EXPECT_EQ(name, qtest::pad(c.name, 8)) << c.line;
    EXPECT_EQ(first, c.first) << c.line;
    EXPECT_EQ(second, c.second) << c.line;
    EXPECT_EQ(err, c.err) << c.line;
  }
}

TEST(QuerySetupLine, FieldsAndVerdicts) {
  struct Case {
    const char* line;
    int kind;
    std::array<int, 5> values;
    int err;
  };
  // X, V and P select kind 1, 2 and 3 in either case of letters, and another letter gives 0. The
  // first value must touch the letter: "x10" is accepted, "X 10" is not. Five values are required,
  // and a number counts once it is properly ended, so "X1 2 3 4" stops with the 4 unfinished and
  // yields {1, 2, 3, 0, 0}. A sixth number sets err but keeps the first five.
  const Case cases[] = {
      {"SETUP x10 1 2 3 4", 1, {10, 1, 2, 3, 4}, 0},
      {"SETUP V1 2 3 4 5  ", 2, {1, 2, 3, 4, 5}, 0},
      {"SETUP   p0   0 0 0 999999", 3, {0, 0, 0, 0, 999999}, 0},
      {"SETUP X 10 1 2 3 4", 1, {0, 0, 0, 0, 0}, 1},
      {"SETUP X1 2 3 4", 1, {1, 2, 3, 0, 0}, 1},
      {"SETUP X1 2 3 4 5 6", 1, {1, 2, 3, 4, 5}, 1},
      {"SETUP Q1 2 3 4 5", 0, {0, 0, 0, 0, 0}, 1},
      {"SETUP X1 2 3 4 5x", 1, {1, 2, 3, 4, 0}, 1},
      {"SETUP X1234567 1 2 3 4", 1, {0, 0, 0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    int kind = -1, err = -1;
    std::array<int, 5> values;
    // The array has no initializer, so this gives it defined contents, and -7 shows up any place
    // that the parser does not reset to 0.
    values.fill(-7);
    const auto out = qtest::capture([&] { PASETU(qtest::marked(c.line), 6, 7, kind, values, err); });
    // Like PASELE, PASETU gives its verdict through err without writing a report, so this must
    // hold for the faulty cases too.
    EXPECT_TRUE(out.empty()) << c.line;
    EXPECT_EQ(kind, c.kind) << c.line;
    EXPECT_EQ(values, c.values) << c.line;
    EXPECT_EQ(err, c.err) << c.line;
  }
}

}  // namespace
}  // namespace dorva
