// The formula compiler: operator table, tokeniser, order check, conversion
// to a postfix program and the driver that runs them on one line.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "frame/units.hpp"
#include "sheet/formula.hpp"

namespace dorva {

namespace {

// Compiles one line of text into a postfix program that is appended to a FormulaWorkspace. FRMDRV
// fills the operator table, then FRMTOK cuts the line into numbered tokens, entering new constants
// and last of all the result variable, and hands them to FRMCHK for a check of their order. FRMCMP
// then reorders the tokens with an operator stack and stores them through FRMADD. An entry's
// position in kOperators is the code used in tokens, program items and the evaluator's cases, so
// entries cannot be moved without changing those too. Errors travel back as a negative STATUS with
// a MESSAGE.
struct OperatorEntry {
  std::string_view name;
  int priority, pops, maxargs;
};

// The operator table; the entry number (from 1) is the operator code.
constexpr OperatorEntry kOperators[] = {
    {"+", 8, 2, 2},      {"-", 8, 2, 2},     {"*", 10, 2, 2},    {"/", 10, 2, 2},
    {"DIV", 10, 2, 2},   {"^", 12, 2, 2},    {"SQRT", 12, 1, 1}, {"-", 11, 1, 1},
    {"INT", 12, 1, 1},   {"NINT", 12, 1, 1}, {"SIN", 12, 1, 1},  {"COS", 12, 1, 1},
    {"TAN", 12, 1, 1},   {"ASIN", 12, 1, 1}, {"ACOS", 12, 1, 1}, {"ATAN", 12, 1, 1},
    {"MAX", 12, 2, 2},   {"MIN", 12, 2, 2},  {"EXP", 12, 1, 1},  {"LOG", 12, 1, 1},
    {"LOG10", 12, 1, 1}, {"ABS", 12, 1, 1},  {"SIGN", 12, 2, 2}, {"MOD", 12, 2, 2},
    {"POSTOR", 12, 1, 1}, {"ATAN2", 12, 2, 2}, {"RSIN", 12, 2, 2}, {"RCOS", 12, 2, 2},
    {"(", 20, 1, 1},     {")", 20, 0, 9999}, {",", 20, 0, 9999}, {"push", 0, 0, 0},
    {"pop", 0, 0, 0},
};
// Checks the number of entries only; that each entry stands at the position its OP_ constant gives
// is not checked.
static_assert(std::size(kOperators) == NOPTAB);

// Cuts or fills to exactly n characters, because names are compared at fixed width, blanks
// included.
std::string padded(std::string_view s, std::size_t n) {
  std::string t(s.substr(0, std::min(s.size(), n)));
  t.resize(n, ' ');
  return t;
}

// Removes trailing blanks only; leading ones stay, and an all-blank text becomes empty.
std::string trimmed(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

// Moves the text to the front but keeps the length, so "  A+B" becomes "A+B  ". FRMTOK relies on
// this when it takes "=" at position 0 to mean that no name precedes it.
std::string left_justified(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  std::string t = b == std::string_view::npos ? std::string() : std::string(s.substr(b));
  t.resize(s.size(), ' ');
  return t;
}

// Ends the run instead of returning a status: without the table no word could be recognised and no
// priority looked up.
[[noreturn]] void called_without_frmini(std::string_view routine) {
  std::string text = "*" + std::string(routine) + "* ERROR - called without call ";
  list_write_unit(6, {std::string_view(text), std::string_view("to FRMINI")});
  run_stop();
}

// DIV is missing here on purpose of the syntax: it is written as a call, DIV(A,B), although it
// shares priority 10 with "*" and "/". The unary minus, code 8, belongs to neither this group nor
// the functions.
bool is_infix(int code) { return (code >= OP_ADD && code <= OP_DIVIDE) || code == OP_POW; }
bool is_function(int code) {
  return code == OP_DIV || code == OP_SQRT || (code >= 9 && code <= OP_RCOS);
}

// Postfix stack depth of items FIRST..LAST: 0 when the program leaves
// exactly one value and never needs more than the evaluator's stack holds,
// -7 when values and operators do not match, -8 when it needs more room.
int program_depth_check(const FormulaWorkspace& WS, int FIRST, int LAST) {
  // Replays the program with a counter in place of values. For A-B the two pushes give 1 and 2,
  // the subtraction brings it back to 1, and the result is 0.
  int depth = 0;
  for (int i = FIRST; i <= LAST; ++i) {
    const FormulaItem& it = WS.ITEMS[std::size_t(i)];
    if (it.code == OP_PUSH) {
      if (++depth > FRMSTK) return -8;
    } else if (it.code == OP_POP) {
      // A pop needs a value but leaves it on the stack, as in the evaluator, so the depth does not
      // change.
      if (depth < 1) return -7;
    } else {
      int pops = OPTAB.NPOP[std::size_t(it.code)];
      if (depth < pops) return -7;
      // An operator takes its values and puts one result back: two values lower the depth by 1,
      // one value leaves it unchanged.
      depth -= pops - 1;
    }
  }
  return depth == 1 ? 0 : -7;
}

}  // namespace

// Each table gets one element more than its capacity because numbering starts at 1. VARLST starts
// at 0, so no word matches a variable until the owner sets the lookup range.
FormulaWorkspace::FormulaWorkspace(int var_capacity, int const_capacity, int item_capacity,
                                   int formula_capacity)
    : VARNAM(std::size_t(var_capacity) + 1, std::string(VARNML, ' ')),
      VARVAL(std::size_t(var_capacity) + 1, 0.0F),
      MAXVAR(var_capacity),
      CONVAL(std::size_t(const_capacity) + 1, 0.0F),
      MAXCON(const_capacity),
      ITEMS(std::size_t(item_capacity) + 1),
      MAXITM(item_capacity),
      FRMEND(std::size_t(formula_capacity) + 1, 0),
      MAXFRM(formula_capacity) {}

// Resets counts and the lookup range only. The tables keep their size and old contents, which are
// overwritten as new entries arrive.
void FormulaWorkspace::clear() {
  NVAR = NCON = NITEM = NFRM = 0;
  VARFST = 1;
  VARLST = 0;
}

// Does not look for duplicates and does not move VARLST, so a new variable can be found by name
// only once the lookup range covers its number.
int FormulaWorkspace::add_variable(std::string_view name) {
  if (NVAR >= MAXVAR) return 0;
  ++NVAR;
  VARNAM[std::size_t(NVAR)] = padded(name, VARNML);
  VARVAL[std::size_t(NVAR)] = 0.0F;
  return NVAR;
}

void FRMINI() {
  // FRMDRV and FRMEVL call this on every line and every evaluation, so the repeated call has to
  // cost next to nothing.
  if (OPTAB.filled) return;
  for (int k = 1; k <= NOPTAB; ++k) {
    const OperatorEntry& e = kOperators[k - 1];
    OPTAB.NAME[std::size_t(k)] = padded(e.name, OPNAML);
    OPTAB.PRIO[std::size_t(k)] = e.priority;
    OPTAB.NPOP[std::size_t(k)] = e.pops;
    OPTAB.MAXARG[std::size_t(k)] = e.maxargs;
  }
  OPTAB.filled = true;
  for (int k = 1; k <= NOPTAB; ++k) {
    if (trimmed(OPTAB.NAME[std::size_t(k)]).empty()) {
      list_write_unit(6, {std::string_view("*FRMINI* ERROR - Operator number "), k,
                          std::string_view(" has not been given a name")});
      OPTAB.NAME[std::size_t(k)] = std::string(OPNAML, ' ');
    }
  }
}

void FRMADD(int CAPACITY, std::vector<FormulaItem>& ITEMS, int& COUNT, int CODE, int INDEX,
            int REPEAT, int& STATUS, std::string& MESSAGE) {
  // STATUS keeps the value the caller gave it on this path, which is why emit in FRMCMP starts its
  // own status at 0.
  if (CODE == OP_OPEN || CODE == OP_CLOSE || CODE == OP_COMMA) return;
  // The whole repeat is tested before the first write, so a group of repeated operators is stored
  // completely or not at all.
  if (COUNT + REPEAT > CAPACITY) {
    STATUS = -1;
    MESSAGE = "*FRMADD* Too many expressions";
    return;
  }
  for (int r = 0; r < REPEAT; ++r) ITEMS[std::size_t(++COUNT)] = {CODE, INDEX};
  STATUS = 0;
}

// Walks the tokens once, keeping a state for each open bracket level. The only token it changes is
// a minus with no operand before it. Function names count as operands here; whether their
// arguments fit is settled in FRMCMP.
void FRMCHK(int TOKLIM, std::vector<FormulaItem>& TOKENS, int NTOKEN, int PREFIX, int& STATUS,
            std::string& MESSAGE) {
  (void)TOKLIM;
  MESSAGE.clear();
  STATUS = 0;
  // State of each bracket level: 0 at its start, 1 after an operator, 2
  // after an operand.
  std::vector<int> state{0, 0};
  int level = 1;
  auto refuse = [&](std::string text) {
    STATUS = -1;
    MESSAGE = std::move(text);
  };
  for (int i = 1; i <= NTOKEN; ++i) {
    FormulaItem& tok = TOKENS[std::size_t(i)];
    int& s = state[std::size_t(level)];
    const int code = tok.code;
    if (code == OP_OPEN) {
      ++level;
      // push_back may move the vector, so the reference s must not be used after it. A level used
      // by an earlier bracket still holds that bracket's state and is therefore reset.
      if (int(state.size()) <= level) state.push_back(0);
      state[std::size_t(level)] = 0;
    } else if (code == OP_CLOSE) {
      if (s == 1) return refuse("*FRMCHK* ERROR in formula");
      if (level == 1) return refuse("*FRMCHK* Too many right-brackets \")\"");
      --level;
      // The finished bracket counts as one operand of the level around it.
      state[std::size_t(level)] = 2;
    } else if (code == OP_COMMA) {
      if (s == 1) return refuse("*FRMCHK* ERROR in formula");
      // The next argument starts afresh, so it may open with a minus but not with another infix
      // operator.
      s = 0;
    } else if (code == OP_SUB) {
      // In 2*-A the state after "*" is 1, so the minus becomes OP_NEG; in 2-A it is 2 and the
      // minus stays a subtraction.
      if (s != 2) tok = {OP_NEG, 0};
      s = 1;
    } else if (is_infix(code)) {
      if (s == 0)
        return refuse("*FRMCHK* Formula may NOT begin with:" + OPTAB.NAME[std::size_t(code)]);
      if (s == 1) return refuse("*FRMCHK* Error in formula: too many +-* /^");
      s = 1;
    } else {
      if (s == 2) {
        const int first = TOKENS[1].code;
        // With PREFIX 1 a call may be written without brackets. MAX A B has 3 tokens and MAX takes
        // 2 values; 3 equals 1 + 2, so the operand directly after another one is accepted.
        const bool prefix_form = PREFIX == 1 &&
                                 NTOKEN == 1 + OPTAB.NPOP[std::size_t(first)] &&
                                 OPTAB.MAXARG[std::size_t(first)] == OPTAB.NPOP[std::size_t(first)];
        if (!prefix_form) return refuse("*FRMCHK* Error in formula - too many numbers");
      }
      s = 2;
    }
  }
  // Surplus right brackets were refused inside the loop, so a level other than 1 here means a left
  // bracket was never closed.
  if (level != 1) refuse("*FRMCHK* ERROR in formula - brackets do not match");
}

// Works in a fixed order: result name split off, operators spaced out, words looked up, order
// checked, result variable created. Because the variable comes after the check, a refused
// expression does not create one.
void FRMTOK(std::string& LINE, int PREFIX, int TOKLIM, std::vector<FormulaItem>& TOKENS,
            int& NTOKEN, FormulaWorkspace& WS, int& STATUS, std::string& MESSAGE) {
  if (!OPTAB.filled || trimmed(OPTAB.NAME[1]) != "+") called_without_frmini("FRMTOK");
  STATUS = 0;
  NTOKEN = 0;
  LINE = left_justified(LINE);
  std::size_t eq = LINE.find('=');
  if (eq == 0) {
    STATUS = -3;
    MESSAGE = "*FRMTOK* \"=\" cannot be the first character in a line";
    return;
  }
  bool result_named = false;
  std::string result_name;
  if (eq != std::string::npos) {
    result_name = padded(LINE.substr(0, eq), 30);
    // Counts up to the last nonblank, so the blank before "=" in "TOT = A" is accepted while the
    // one inside "T T = A" is refused.
    const int used = int(trimmed(result_name).size());
    for (int k = 0; k < used; ++k) {
      char c = result_name[std::size_t(k)];
      if (std::string_view("+-*/^= ").find(c) != std::string_view::npos) {
        STATUS = -5;
        MESSAGE = std::string("*FRMTOK* Invalid character in variable name:\"") + c + "\"";
        return;
      }
    }
    for (int v = WS.VARFST; v <= WS.VARLST; ++v) {
      if (padded(WS.VARNAM[std::size_t(v)], 30) == result_name) {
        STATUS = -6;
        MESSAGE = "*FRMTOK* Name \"" + trimmed(result_name) + "\"already used";
        return;
      }
    }
    // Blanks out the name and the "=" itself, then moves the expression to the front.
    for (std::size_t k = 0; k <= eq; ++k) LINE[k] = ' ';
    LINE = left_justified(LINE);
    result_named = true;
  }
  std::string rest = trimmed(LINE);
  // A blank expression is no error: NTOKEN stays 0, and even "T=" creates no variable.
  if (rest.empty()) return;
  // Operator names are upper case in the table and compared exactly, so "sqrt(a)" has to become
  // "SQRT(A)" first. The result name was taken before this and keeps its case.
  for (char& c : rest)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');

  // Space out the operators. The spaced-out expression must fit its 136
  // characters: a longer one is refused, never cut.
  std::string s;
  s.reserve(rest.size() * 3);
  for (std::size_t p = 0; p < rest.size(); ++p) {
    char c = rest[p];
    if (std::string_view("+-*/,^()").find(c) == std::string_view::npos) {
      s.push_back(c);
      continue;
    }
    if (c == '*') {
      // A listed variable whose name begins with an asterisk stays whole.
      bool whole_name = false;
      for (int v = WS.VARFST; v <= WS.VARLST && !whole_name; ++v) {
        std::string name = trimmed(WS.VARNAM[std::size_t(v)]);
        whole_name = !name.empty() && name[0] == '*' && rest.compare(p, name.size(), name) == 0;
      }
      if (whole_name) {
        s.push_back(c);
        continue;
      }
    }
    // One blank on either side is enough to cut words: "A+B*2" becomes "A + B * 2". The tests
    // avoid doubling blanks that were typed.
    if (!s.empty() && s.back() != ' ') s.push_back(' ');
    s.push_back(c);
    if (p + 1 < rest.size() && rest[p + 1] != ' ') s.push_back(' ');
  }
  // The limit counts the added blanks too: "A+B" takes 5 characters of it.
  if (int(trimmed(s).size()) > FRMSPC) {
    STATUS = -2;
    MESSAGE = "*FRMTOK* ERROR - Expression longer than 136 characters";
    return;
  }

  // The words, one by one.
  std::size_t pos = 0;
  while (true) {
    pos = s.find_first_not_of(' ', pos);
    if (pos == std::string::npos) break;
    std::size_t end = s.find(' ', pos);
    if (end == std::string::npos) end = s.size();
    // Padding lets the name tests below see where a word ends: "LOG10 " does not match "LOG   ".
    const std::string word = padded(std::string_view(s).substr(pos, end - pos), FRMWRD);
    pos = end;
    if (NTOKEN >= TOKLIM) {
      STATUS = -2;
      MESSAGE = "*FRMTOK* ERROR - Expression too complicated";
      return;
    }
    FormulaItem tok{0, 0};
    // The first match wins, so "-" is always found as subtraction, code 2, and FRMCHK turns it
    // into code 8 where needed. The lower-case names "push" and "pop" cannot match, since the
    // expression is in upper case by now.
    for (int k = 1; k <= NOPTAB && tok.code == 0; ++k)
      if (word.compare(0, OPNAML, OPTAB.NAME[std::size_t(k)]) == 0) tok = {k, 0};
    // Lookup order decides clashes: an operator name hides a variable of the same name, and a
    // variable named PI hides the constant.
    if (tok.code == 0 && WS.NVAR > 0) {
      for (int v = WS.VARFST; v <= WS.VARLST && tok.code == 0; ++v)
        if (word.compare(0, VARNML, WS.VARNAM[std::size_t(v)]) == 0) tok = {OP_PUSH, v};
    }
    if (tok.code == 0) {
      float value = 0;
      int err = 0;
      TXTREA(word, value, err, 0);
      if (err == 0) {
        // Reuses an equal constant, including one entered by an earlier formula of the workspace.
        // Constant 3 is referred to by index -3, the minus setting it apart from variable 3.
        int found = 0;
        for (int c = 1; c <= WS.NCON && found == 0; ++c)
          if (std::fabs(WS.CONVAL[std::size_t(c)] - value) < FRMZER) found = c;
        if (found == 0) {
          if (WS.NCON >= WS.MAXCON) {
            STATUS = -4;
            MESSAGE = "*FRMTOK* ERROR - Too many constants used";
            return;
          }
          found = ++WS.NCON;
          WS.CONVAL[std::size_t(found)] = value;
        }
        tok = {OP_PUSH, -found};
      } else if (word.compare(0, 3, "PI ") == 0) {
        if (WS.NCON >= WS.MAXCON) {
          STATUS = -4;
          MESSAGE = "*FRMTOK* ERROR - Too many constants used";
          return;
        }
        WS.CONVAL[std::size_t(++WS.NCON)] = FRMPI;
        tok = {OP_PUSH, -WS.NCON};
      } else {
        STATUS = -1;
        MESSAGE = "*FRMTOK* Invalid number/parameter:" + word;
        return;
      }
    }
    TOKENS[std::size_t(++NTOKEN)] = tok;
  }

  FRMCHK(TOKLIM, TOKENS, NTOKEN, PREFIX, STATUS, MESSAGE);
  // Any refusal by FRMCHK is passed on as -3, with its message kept.
  if (STATUS != 0) {
    STATUS = -3;
    return;
  }
  if (result_named) {
    int v = WS.add_variable(result_name);
    if (v == 0) {
      STATUS = -3;
      MESSAGE = "*FRMTOK* Too many variables created";
      return;
    }
    // The pop needs a token of its own, so with a limit of 60 a formula with a result name may use
    // 59.
    if (NTOKEN >= TOKLIM) {
      STATUS = -3;
      MESSAGE = "*FRMTOK* Formula too complex";
      return;
    }
    TOKENS[std::size_t(++NTOKEN)] = {OP_POP, v};
  }
}

// Makes three passes: bracket depths, argument counts, then the conversion. The new program counts
// as a formula only when FRMEND is written at the very end.
void FRMCMP(int TOKLIM, const std::vector<FormulaItem>& TOKENS, int NTOKEN,
            FormulaWorkspace& WS, int& STATUS, std::string& MESSAGE) {
  MESSAGE.clear();
  STATUS = 0;
  if (!OPTAB.filled || trimmed(OPTAB.NAME[1]) != "+") called_without_frmini("FRMCMP");
  if (NTOKEN > MAXCMP || NTOKEN > TOKLIM) {
    STATUS = -2;
    MESSAGE = "*FRMCMP* Too many items to process";
    return;
  }
  if (NTOKEN <= 0) {
    STATUS = -3;
    MESSAGE = "*FRMCMP* No items to process";
    return;
  }
  const auto code_at = [&](int i) { return TOKENS[std::size_t(i)].code; };

  // Bracket depth of every token.
  std::vector<int> depth(std::size_t(NTOKEN) + 1, 0);
  int d = 0;
  // A bracket pair carries the depth of its contents: the tokens of MAX(A,(B)) get 0, 1, 1, 1, 2,
  // 2, 2, 1. That lets the next pass tell a call's own commas from those nested deeper.
  for (int i = 1; i <= NTOKEN; ++i) {
    if (code_at(i) == OP_OPEN) {
      depth[std::size_t(i)] = ++d;
    } else if (code_at(i) == OP_CLOSE) {
      depth[std::size_t(i)] = d--;
      if (d < 0) {
        STATUS = -1;
        MESSAGE = "*FRMCMP* Too many right-brackets \")\"";
        return;
      }
    } else {
      depth[std::size_t(i)] = d;
    }
  }
  if (d != 0) {
    STATUS = -1;
    MESSAGE = "*FRMCMP* Left and right brackets do not match";
    return;
  }

  // Argument counts of the bracketed calls, recorded at the called word.
  std::vector<int> args(std::size_t(NTOKEN) + 1, 0);
  for (int j = 1; j <= NTOKEN; ++j) {
    if (code_at(j) != OP_OPEN) continue;
    int k = 1;
    for (int i = j + 1; i <= NTOKEN && depth[std::size_t(i)] >= depth[std::size_t(j)]; ++i)
      if (code_at(i) == OP_COMMA && depth[std::size_t(i)] == depth[std::size_t(j)]) ++k;
    // A bracket at the very start is treated as following another left bracket, whose table entry
    // allows exactly one argument.
    const int word = j == 1 ? OP_OPEN : code_at(j - 1);
    const int least = OPTAB.NPOP[std::size_t(word)], most = OPTAB.MAXARG[std::size_t(word)];
    // Infix operators are exempt because their bracket holds just one of the two operands, as in
    // A*(B+C).
    if (k < least && !is_infix(word)) {
      STATUS = -4;
      MESSAGE = "*FRMCMP* Too few arguments to " + OPTAB.NAME[std::size_t(word)];
      return;
    }
    // MAX and MIN take any number of arguments, reduced in pairs by repeating the operator.
    if (k > most && word != OP_MAX && word != OP_MIN) {
      STATUS = -4;
      MESSAGE = "*FRMCMP* Too many arguments to " + OPTAB.NAME[std::size_t(word)];
      return;
    }
    // A bracket after an infix operator only groups: nothing to record.
    if (j > 1 && !is_infix(word)) args[std::size_t(j - 1)] = k;
  }

  // Conversion with an operator stack.
  struct Entry {
    int code, index, repeat;
  };
  std::vector<Entry> ops;
  const int first_item = WS.NITEM + 1;
  auto fail = [&](int status, std::string text) {
    STATUS = status;
    MESSAGE = std::move(text);
    WS.NITEM = first_item - 1;  // nothing usable stays appended
  };
  auto emit = [&](const Entry& e) {
    int st = 0;
    std::string msg;
    FRMADD(WS.MAXITM, WS.ITEMS, WS.NITEM, e.code, e.index, e.repeat, st, msg);
    if (st != 0) MESSAGE = msg;
    return st == 0;
  };
  for (int i = 1; i <= NTOKEN; ++i) {
    const FormulaItem& tok = TOKENS[std::size_t(i)];
    const int code = tok.code;
    const int recorded = args[std::size_t(i)];
    // A call to MAX with 4 arguments gives 4 + 1 - 2 = 3, so A B C D is followed by three MAX
    // items, each turning two values into one. Functions with a fixed count get 1.
    const Entry entry{code, tok.index,
                      recorded > 0 ? recorded + 1 - OPTAB.NPOP[std::size_t(code)] : 1};
    if (code == OP_PUSH) {
      if (!emit(entry)) return fail(-5, MESSAGE);
    } else if (code == OP_CLOSE) {
      while (!ops.empty() && ops.back().code != OP_OPEN) {
        if (!emit(ops.back())) return fail(-5, MESSAGE);
        ops.pop_back();
      }
      // Drops the left bracket itself, which never enters the program.
      if (!ops.empty()) ops.pop_back();
      // The function called with this bracket is complete: a call binds as
      // one operand, whatever the priority of the operator that follows.
      if (!ops.empty() && is_function(ops.back().code)) {
        if (!emit(ops.back())) return fail(-5, MESSAGE);
        ops.pop_back();
      }
    } else if (code == OP_COMMA) {
      // A comma completes the operators of the argument before it but leaves the left bracket in
      // place for the next one. Running out of operators means the comma stands outside all
      // brackets, as in "A,B".
      if (ops.empty()) return fail(-6, "*FRMCMP* Potential error in algorithm");
      while (!ops.empty() && ops.back().code != OP_OPEN) {
        if (!emit(ops.back())) return fail(-5, "*FRMCMP* Error in formula");
        ops.pop_back();
      }
      if (ops.empty()) return fail(-6, "*FRMCMP* Potential error in algorithm");
    } else if (code == OP_OPEN || code == OP_NEG || is_function(code)) {
      // These stand before their operand, so nothing waiting may be emitted yet: 2*-A gives 2 A
      // NEG *.
      ops.push_back(entry);
    } else {
      // Equal priority is emitted first, which groups from the left: A-B-C gives A B - C -. In
      // -A^2 the minus has 11 against 12, so it waits and negates the square. The pop has priority
      // 0 and so flushes everything before it.
      const int prio = OPTAB.PRIO[std::size_t(code)];
      while (!ops.empty() && ops.back().code != OP_OPEN &&
             OPTAB.PRIO[std::size_t(ops.back().code)] >= prio) {
        if (!emit(ops.back())) return fail(-5, "*FRMCMP* Error in formula");
        ops.pop_back();
      }
      ops.push_back(entry);
    }
  }
  while (!ops.empty()) {
    if (!emit(ops.back())) return fail(-5, "*FRMCMP* Error in formula");
    ops.pop_back();
  }
  // A program that leaves more or fewer than one value, or needs more than
  // the evaluator's stack holds, would give 0 for every row: refused here.
  switch (program_depth_check(WS, first_item, WS.NITEM)) {
    case -7: return fail(-7, "*FRMCMP* Incomplete formula: operators and values do not match");
    case -8: return fail(-8, "*FRMCMP* Formula too complex: more than 20 values stacked");
    default: break;
  }
  if (WS.NFRM >= WS.MAXFRM) return fail(-5, "*FRMCMP* Too many formulas");
  // This makes the formula visible to FRMEVL. Programs of 3 and then 5 items give ends 3 and 8, so
  // the second runs from 4 to 8.
  WS.FRMEND[std::size_t(++WS.NFRM)] = WS.NITEM;
}

void FRMDRV(std::string_view LINE, int PREFIX, FormulaWorkspace& WS, int& STATUS,
            std::string& MESSAGE) {
  MESSAGE.clear();
  STATUS = 0;
  // Tested before padding, which would otherwise cut a long line without notice.
  if (int(trimmed(LINE).size()) > FRMLIN) {
    STATUS = -2;
    MESSAGE = "*FRMDRV* Line longer than 200 characters";
    return;
  }
  std::string line = padded(LINE, FRMLIN);
  // Has to come before FRMTOK, which stops the run when the table is not filled.
  FRMINI();
  std::vector<FormulaItem> tokens(MAXTOK + 1);
  int ntoken = 0;
  FRMTOK(line, PREFIX, MAXTOK, tokens, ntoken, WS, STATUS, MESSAGE);
  // A blank expression ends here with status 0; FRMCMP would refuse an empty token list.
  if (STATUS == 0 && ntoken > 0) FRMCMP(MAXTOK, tokens, ntoken, WS, STATUS, MESSAGE);
}

}  // namespace dorva
