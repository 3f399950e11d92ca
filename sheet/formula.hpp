// The formula engine: a one-line formula language compiled to a postfix
// program (OPTAB, FRMINI, FRMTOK, FRMCHK, FRMCMP, FRMADD, FRMDRV) and the
// evaluator that runs one compiled formula on the current values of its
// variables (FRMEVL, FRMOPR on the value stack PSTACK).
//
// The language: numbers (digits with at most one point), PI, parameter
// names, + - * / ^ (all grouping from the left), a unary minus between * and
// ^, round brackets, commas between arguments, 22 named functions; an
// optional result name and "=" in front. Trigonometry is in degrees
// (57.29578), ATAN2 in radians.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// ---- Operator table --------------------------------------------------------------

constexpr int NOPTAB = 33;     // entries of OPTAB; the entry number is the operator code
constexpr int OPNAML = 6;      // characters of an operator name

// Codes the compiler and the evaluator name.
constexpr int OP_ADD = 1, OP_SUB = 2, OP_MUL = 3, OP_DIVIDE = 4, OP_DIV = 5, OP_POW = 6,
              OP_SQRT = 7, OP_NEG = 8, OP_MAX = 17, OP_MIN = 18, OP_ATAN2 = 26, OP_RCOS = 28,
              OP_OPEN = 29, OP_CLOSE = 30, OP_COMMA = 31, OP_PUSH = 32, OP_POP = 33;

struct OperatorTable {
  bool filled = false;
  std::array<std::string, NOPTAB + 1> NAME;   // 6 characters, blank-padded
  std::array<int, NOPTAB + 1> PRIO{};         // priority
  std::array<int, NOPTAB + 1> NPOP{};         // values taken from the stack
  std::array<int, NOPTAB + 1> MAXARG{};       // arguments a bracketed call may have
};
inline OperatorTable OPTAB;

// Fills OPTAB on the first call; later calls return at once.
void FRMINI();

// ---- Formula workspace -----------------------------------------------------------------

// A token or a compiled item: operator code and operand index (for a push
// > 0 variable number, < 0 minus the constant number; for a pop the
// variable that receives the result; 0 for everything else).
struct FormulaItem {
  int code = 0;
  int index = 0;
};

constexpr int VARNML = 7;      // characters of a variable name

// FRMSET: variables, constants, program and formula ends, each with the
// capacity its owner gives. All tables are numbered from 1 (element 0 unused).
struct FormulaWorkspace {
  explicit FormulaWorkspace(int var_capacity = 200, int const_capacity = 200,
                            int item_capacity = 200, int formula_capacity = 200);
  // Variables: names (7 characters), values, count, capacity and the range
  // of numbers in which words are looked up.
  std::vector<std::string> VARNAM;
  std::vector<float> VARVAL;
  int NVAR = 0, MAXVAR = 0, VARFST = 1, VARLST = 0;
  // Constants.
  std::vector<float> CONVAL;
  int NCON = 0, MAXCON = 0;
  // Program.
  std::vector<FormulaItem> ITEMS;
  int NITEM = 0, MAXITM = 0;
  // Formula k runs from FRMEND[k-1] + 1 (or 1) to FRMEND[k].
  std::vector<int> FRMEND;
  int NFRM = 0, MAXFRM = 0;

  // All counts 0: the workspace holds nothing.
  void clear();
  // Appends a variable named NAME (kept to 7 characters); its number, or 0
  // when the table is full.
  int add_variable(std::string_view name);
};

// ---- Compiler --------------------------------------------------------------------------

constexpr int FRMLIN = 200;    // characters of the line the driver compiles
constexpr int FRMSPC = 136;    // characters of the spaced-out expression
constexpr int FRMWRD = 20;     // characters of a word
constexpr int MAXTOK = 60;     // tokens of one line
constexpr int MAXCMP = 200;    // tokens the postfix conversion takes
constexpr int FRMSTK = 20;     // values of the evaluator's stack
constexpr float FRMZER = 1e-37F;   // magnitudes below count as zero
constexpr float FRMDEG = 57.29578F;   // degrees per radian
constexpr float FRMPI = 3.14159274F;  // PI in single precision

// Compiles one line into the workspace: status 0 when a formula was
// appended (or the expression is blank); negative with the reason in
// MESSAGE when nothing usable was appended.
void FRMDRV(std::string_view LINE, int PREFIX, FormulaWorkspace& WS, int& STATUS,
            std::string& MESSAGE);
// Turns the line into tokens and checks their order.
void FRMTOK(std::string& LINE, int PREFIX, int TOKLIM, std::vector<FormulaItem>& TOKENS,
            int& NTOKEN, FormulaWorkspace& WS, int& STATUS, std::string& MESSAGE);
// Order of operators, operands and brackets; turns a sign into code 8.
void FRMCHK(int TOKLIM, std::vector<FormulaItem>& TOKENS, int NTOKEN, int PREFIX, int& STATUS,
            std::string& MESSAGE);
// Appends the postfix program of the tokens as a new formula.
void FRMCMP(int TOKLIM, const std::vector<FormulaItem>& TOKENS, int NTOKEN,
            FormulaWorkspace& WS, int& STATUS, std::string& MESSAGE);
// Appends the item REPEAT times (brackets and commas are never stored).
void FRMADD(int CAPACITY, std::vector<FormulaItem>& ITEMS, int& COUNT, int CODE, int INDEX,
            int REPEAT, int& STATUS, std::string& MESSAGE);

// ---- Evaluator ---------------------------------------------------------------------------

// PSTACK and its count: private to one evaluation.
struct ValueStack {
  std::array<float, FRMSTK + 1> PSTACK{};
  int NSTACK = 0;
};

// Evaluates formula K: status 0, the failing step's status, or -100 for a
// formula number outside 1..NFRM. RESULT is 0 on any failure.
void FRMEVL(int K, float& RESULT, FormulaWorkspace& WS, int& STATUS, std::string& MESSAGE);
// Executes program item PEXPRN on the stack.
void FRMOPR(int PEXPRN, int CAPACITY, ValueStack& STACK, FormulaWorkspace& WS, int& STATUS,
            std::string& MESSAGE);

}  // namespace dorva
