// The formula evaluator: runs one compiled formula of a workspace on the
// value stack, one postfix step at a time. Faults that would stop a
// calculation are averted: the step gives 0, the evaluation ends with
// status -2 and a message naming the fault and the offending value.
#include <cmath>
#include <string>

#include "frame/format.hpp"
#include "frame/units.hpp"
#include "sheet/formula.hpp"

namespace dorva {

namespace {

// Runs a compiled formula by stepping through its postfix items in order. FRMEVL finds the item
// range in FRMEND, owns a fresh value stack and passes each item number to FRMOPR. That pushes a
// variable or constant, copies the top value into a variable, or replaces the top one or two
// values with the result of unary or binary. These return an Outcome, whose fault text FRMOPR
// turns into status -2, and the first nonzero status ends the formula with RESULT 0. Current
// values must be in VARVAL beforehand, and a pop writes there too.
std::string with_int(std::string_view text, int n) { return std::string(text) + fmt_int(n, 5); }
std::string with_value(std::string_view text, float v) {
  return std::string(text) + fmt_fixed(v, 9, 4);
}

// Nearest integer, halves away from zero, as a double (every float fits).
double nearest(float x) { return std::round(double(x)); }

// The finite test is needed because infinity equals its own truncation and would pass as whole.
bool whole(float x) { return std::isfinite(x) && std::trunc(x) == x; }

// The result of one operation, or the fault that was averted.
struct Outcome {
  float value = 0;
  const char* fault = nullptr;   // message text of an averted step
  float shown = 0;               // the value the message shows
};

Outcome averted(const char* text, float shown) { return {0.0F, text, shown}; }

constexpr const char* kDivide = "*FRMOPR* Divide-by-zero averted";
constexpr const char* kNonFinite = "*FRMOPR* Non-finite result averted:";
constexpr const char* kNonFiniteArgument = "*FRMOPR* Non-finite argument averted:";

// Uses the same factor as the inverse functions, so SIN and ASIN convert degrees consistently.
double rad(float degrees) { return double(degrees) / double(FRMDEG); }

// The bare numbers are positions in the compiler's operator table. known turns false only for a
// code without a case, which FRMOPR reports as status -1.
Outcome unary(int code, float x, bool& known) {
  known = true;
  switch (code) {
    case OP_SQRT:
      // Values between -1e-37 and 0 count as zero and are not refused; the absolute value below
      // keeps the root real for them.
      if (x < -FRMZER) return averted("*FRMOPR* SQRT of negative number averted", x);
      return {float(std::sqrt(std::fabs(double(x))))};
    case OP_NEG: return {-x};
    // Cuts towards zero, so -2.7 gives -2; code 10 rounds instead, and 2.5 gives 3.
    case 9: return {std::trunc(x)};
    case 10: return {float(nearest(x))};
    case 11: return {float(std::sin(rad(x)))};
    case 12: return {float(std::cos(rad(x)))};
    case 13: return {float(std::tan(rad(x)))};
    case 14:
      // A NaN passes both comparisons; its NaN result is caught by the finite check in FRMOPR.
      if (x < -1.0F || x > 1.0F) return averted("*FRMOPR* ASIN argument out of range", x);
      return {float(std::asin(double(x)) * double(FRMDEG))};
    case 15:
      if (x < -1.0F || x > 1.0F) return averted("*FRMOPR* ACOS argument out of range", x);
      return {float(std::acos(double(x)) * double(FRMDEG))};
    case 16: return {float(std::atan(double(x)) * double(FRMDEG))};
    // No range test here: an argument of 100 gives about 2.7E43, too large for a float, and is
    // averted by the finite check in FRMOPR.
    case 19: return {float(std::exp(double(x)))};
    case 20:
      if (x < FRMZER) return averted("*FRMOPR* LOG of zero or negative number averted:", x);
      return {float(std::log(double(x)))};
    case 21:
      if (x < FRMZER) return averted("*FRMOPR* LOG10 of zero or negative number averted:", x);
      return {float(std::log10(double(x)))};
    case 22: return {std::fabs(x)};
    // Adds one full turn at most: -30 gives 330, but -400 gives -40.
    case 25: return {x < 0.0F ? x + 360.0F : x};
    default: known = false; return {};
  }
}

// a is the lower stack value and b the top one, so a is the left operand or first argument.
Outcome binary(int code, float a, float b, bool& known) {
  known = true;
  switch (code) {
    case OP_ADD: return {a + b};
    case OP_SUB: return {a - b};
    case OP_MUL: return {a * b};
    case OP_DIVIDE:
      if (b > -FRMZER && b < FRMZER) return averted(kDivide, b);
      return {a / b};
    case OP_DIV: {
      // Both operands are rounded before the division and the quotient is cut: 7.6 by 2 gives 8 /
      // 2 = 4, and -7 by 2 gives -3. A divisor of 0.4 rounds to 0 and is averted.
      double nb = nearest(b);
      if (nb == 0.0) return averted(kDivide, b);
      return {float(std::trunc(nearest(a) / nb))};
    }
    case OP_POW:
      // A negative base has a real power only for a whole exponent.
      if (a <= -FRMZER) {
        if (!whole(b))
          return averted("*FRMOPR* Exponentiation of negative number averted:", a);
        return {float(std::pow(double(a), double(b)))};
      }
      // Tiny negative bases land here and are made positive. Zero to a negative power gives
      // infinity, which FRMOPR averts.
      return {float(std::pow(std::fabs(double(a)), double(b)))};
    // A comparison with NaN is false, so MAX(NaN, 1.5) and MIN(1.5, NaN)
    // would answer differently by the order of their arguments: a
    // non-finite argument averts the step in either, wherever it stands.
    case OP_MAX:
    case OP_MIN:
      if (!std::isfinite(a)) return averted(kNonFiniteArgument, a);
      if (!std::isfinite(b)) return averted(kNonFiniteArgument, b);
      return {code == OP_MAX ? (a > b ? a : b) : (a < b ? a : b)};
    // SIGN: the sign of B by a comparison, so a NaN B would give +|A|.
    case 23: {
      if (std::isnan(b)) return averted(kNonFiniteArgument, b);
      double m = std::fabs(nearest(a));
      // Both values are rounded first: 2.6 with -3 gives -3, while 2.6 with -0.4 gives 3, because
      // -0.4 rounds to zero.
      return {float(nearest(b) < 0.0 ? -m : m)};
    }
    case 24: {
      double nb = nearest(b);
      if (nb == 0.0) return averted(kDivide, b);
      // The remainder takes the sign of the first value: -7 and 3 give -1.
      return {float(std::fmod(nearest(a), nb))};
    }
    // Quadrant-correct, in radians; 0 for a zero quotient 0/0.
    case OP_ATAN2: return {float(std::atan2(double(a), double(b)))};
    case 27: return {float(double(a) * std::sin(rad(b)))};
    case OP_RCOS: return {float(double(a) * std::cos(rad(b)))};
    default: known = false; return {};
  }
}

}  // namespace

// Executes a single item. A push raises the count by 1, a two-value operator lowers it by 1, and
// the rest leave it as it is.
void FRMOPR(int PEXPRN, int CAPACITY, ValueStack& STACK, FormulaWorkspace& WS, int& STATUS,
            std::string& MESSAGE) {
  MESSAGE.clear();
  STATUS = 0;
  if (PEXPRN < 1 || PEXPRN > WS.NITEM) {
    MESSAGE = with_int("*FRMOPR* Illegal passed argument: PEXPRN=", PEXPRN);
    STATUS = -6;
    return;
  }
  const FormulaItem item = WS.ITEMS[std::size_t(PEXPRN)];
  const int c = item.code, n = item.index;
  // The count is also the index of the top value, since PSTACK is numbered from 1.
  int& top = STACK.NSTACK;
  auto& v = STACK.PSTACK;

  if (c == OP_PUSH) {
    float value = 0;
    if (n > 0) {
      if (n > WS.NVAR) {
        MESSAGE = with_int("*FRMOPR* Illegal variable number:", n);
        STATUS = -6;
        return;
      }
      value = WS.VARVAL[std::size_t(n)];
    } else if (n < 0) {
      if (-n > WS.NCON) {
        MESSAGE = with_int("*FRMOPR* Illegal constant number:", -n);
        STATUS = -6;
        return;
      }
      value = WS.CONVAL[std::size_t(-n)];
    } else {
      MESSAGE = with_int("*FRMOPR* Invalid value number: ", 0);
    }
    // Tested before the write: both the caller's capacity and the array's own size limit the
    // stack.
    if (top >= CAPACITY || top >= FRMSTK) {
      STATUS = -3;
      return;
    }
    v[std::size_t(++top)] = value;
    return;
  }
  if (c == OP_POP) {
    if (n < 1 || n > WS.NVAR) {
      MESSAGE = "*FRMOPR* Invalid variable on which to POP value";
      STATUS = -4;
      return;
    }
    if (top < 1) {
      MESSAGE = "*FRMOPR* Insufficient values in PSTACK to perform " + OPTAB.NAME[OP_POP];
      STATUS = -5;
      return;
    }
    // The value is copied and stays on the stack, so a formula with a result name still ends with
    // one value for RESULT.
    WS.VARVAL[std::size_t(n)] = v[std::size_t(top)];
    return;
  }
  if (c == OP_OPEN || c == OP_CLOSE || c == OP_COMMA) return;
  // Must come before the lookups below, which use the code as an index into OPTAB.
  if (c < 1 || c > NOPTAB) {
    MESSAGE = with_int("*FRMOPR* ERROR - Invalid EXPRESSION NUMBER in FRMOPR: ", c);
    STATUS = -1;
    if (top > 0) v[std::size_t(top)] = 0;
    return;
  }
  const int pops = OPTAB.NPOP[std::size_t(c)], most = OPTAB.MAXARG[std::size_t(c)];
  const std::string& name = OPTAB.NAME[std::size_t(c)];
  Outcome out;
  bool known = false;
  if (pops == 1 && most == 1) {
    if (top < 1) {
      MESSAGE = "*FRMOPR* Insufficient values in PSTACK to perform " + name;
      STATUS = -5;
      return;
    }
    const float x = v[std::size_t(top)];
    out = unary(c, x, known);
    if (!known) {
      MESSAGE = "*FRMOPR* Unknown UNARY operator: " + name;
      STATUS = -1;
      v[std::size_t(top)] = 0;
      return;
    }
    // A fault already found keeps its more exact message; otherwise an overflow or NaN is averted
    // here, showing the argument.
    if (!out.fault && !std::isfinite(out.value)) out = averted(kNonFinite, x);
    v[std::size_t(top)] = out.value;
  } else if (pops == 2 && most == 2) {
    if (top < 2) {
      MESSAGE = "*FRMOPR* Insufficient values in PSTACK to perform " + name;
      STATUS = -5;
      return;
    }
    const float a = v[std::size_t(top - 1)], b = v[std::size_t(top)];
    out = binary(c, a, b, known);
    // Lowered before the result is stored, so the result takes the place of the left operand.
    --top;
    if (!known) {
      MESSAGE = "*FRMOPR* Unknown BINARY operator: " + name;
      STATUS = -1;
      v[std::size_t(top)] = 0;
      return;
    }
    if (!out.fault && !std::isfinite(out.value)) out = averted(kNonFinite, b);
    v[std::size_t(top)] = out.value;
  } else {
    MESSAGE = with_int("*FRMOPR* ERROR - Invalid EXPRESSION NUMBER in FRMOPR: ", c);
    STATUS = -1;
    if (top > 0) v[std::size_t(top)] = 0;
    return;
  }
  // The stack already holds 0 for this step; the status is what makes FRMEVL stop.
  if (out.fault) {
    MESSAGE = with_value(out.fault, out.shown);
    STATUS = -2;
  }
}

void FRMEVL(int K, float& RESULT, FormulaWorkspace& WS, int& STATUS, std::string& MESSAGE) {
  MESSAGE.clear();
  STATUS = 0;
  RESULT = 0;
  // FRMOPR reads the value counts and names from OPTAB, so the table must be filled before the
  // first step.
  FRMINI();
  if (K < 1 || K > WS.NFRM) {
    MESSAGE = with_int("*FRMEVL* Invalid formula number: ", K);
    STATUS = -100;
    return;
  }
  // With ends 3 and 8, formula 2 runs from item 4 to item 8.
  const int first = K == 1 ? 1 : WS.FRMEND[std::size_t(K - 1)] + 1;
  const int last = WS.FRMEND[std::size_t(K)];
  ValueStack stack;
  for (int i = first; i <= last; ++i) {
    FRMOPR(i, FRMSTK, stack, WS, STATUS, MESSAGE);
    if (STATUS != 0) {
      RESULT = 0;
      return;
    }
  }
  // The depth check in FRMCMP accepts only programs that leave exactly one value, so a formula it
  // appended returns here.
  if (stack.NSTACK == 1) {
    RESULT = stack.PSTACK[1];
    return;
  }
  MESSAGE = "*FRMEVL* Probable error in formula:";
  // Lists each item for diagnosis: the operator name for index 0, otherwise the current value of
  // the variable or constant, with 0 shown for a number outside its table.
  for (int i = first; i <= last; ++i) {
    const FormulaItem& it = WS.ITEMS[std::size_t(i)];
    std::string line = " " + fmt_int(i, 3) + ":" + fmt_int(it.code, 3) + " = ";
    if (it.index == 0)
      line += OPTAB.NAME[std::size_t(it.code)];
    else if (it.index > 0)
      line += fmt_fixed(it.index <= WS.NVAR ? WS.VARVAL[std::size_t(it.index)] : 0.0F, 9, 4);
    else
      line += fmt_fixed(-it.index <= WS.NCON ? WS.CONVAL[std::size_t(-it.index)] : 0.0F, 9, 4);
    unit_write_record(6, line);
  }
  list_write_unit(6, {std::string_view("           Number of values left on stack = "),
                      stack.NSTACK});
  list_write_unit(6, {std::string_view("           Returning ZERO ...")});
  RESULT = 0;
}

}  // namespace dorva
