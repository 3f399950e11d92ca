// The formula engine: a table of formulas with values computed
// independently (tests/data/sheet/formula_reference.py, single precision,
// 57.29578 degrees per radian), a table of refusals with their texts and
// statuses, the averted faults and the compiled programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sheet/formula.hpp"

using namespace dorva;

namespace {

// A workspace holding the variables the tables use, with the values the
// reference script gives them.
struct Variables {
  // The position in kVariables matters as well as the name: the tests on compiled programs use
  // indices counted from 1, so A is 1, B is 2, D1 is 4 and D4 is 7.
  const char* name;
  float value;
};
// New entries belong at the end, because inserting one earlier shifts the indices that the
// postfix, hand-built and token-list tests write out as numbers. SMALL and E37 stand on either
// side of the point where LOG stops accepting its argument.
constexpr Variables kVariables[] = {
    {"A", 3.5F},  {"B", -2.25F}, {"C", 10.0F},  {"D1", 1.5F},     {"D2", 2.0F},
    {"D3", 0.3F}, {"D4", 4.0F},  {"T1", -60.0F}, {"TINY", -1e-38F}, {"SMALL", 1e-38F},
    {"E37", 1e-37F},
    {"QNAN", std::numeric_limits<float>::quiet_NaN()}, {"PINF", std::numeric_limits<float>::infinity()},
    {"MINF", -std::numeric_limits<float>::infinity()},
};

// Builds a fresh workspace for each caller. VARFST and VARLST bound the variables a formula may
// refer to, here all of kVariables. Compiling a named result adds a variable but leaves VARLST to
// the caller, as the test with X1 and X2 shows.
FormulaWorkspace workspace() {
  FormulaWorkspace ws;
  for (const Variables& v : kVariables) ws.VARVAL[std::size_t(ws.add_variable(v.name))] = v.value;
  ws.VARFST = 1;
  ws.VARLST = ws.NVAR;
  return ws;
}

struct Outcome {
  // Compilation and evaluation keep separate statuses and messages, so a refusal by FRMDRV can be
  // told from a fault during FRMEVL.
  int compile_status = 0;
  std::string compile_message;
  int status = 0;
  float value = 0;
  std::string message;
};

// The workspace is taken by value, so the result variable and items added here vanish afterwards
// and NEWPARA is a new name in every run.
Outcome run(const std::string& expression, FormulaWorkspace ws = workspace()) {
  Outcome r;
  FRMDRV("NEWPARA=" + expression, 1, ws, r.compile_status, r.compile_message);
  // After a refused compile there is no formula 1 to evaluate. Status and value then keep their
  // initial 0, which looks like success, so a caller has to check compile_status first.
  if (r.compile_status == 0) FRMEVL(1, r.value, ws, r.status, r.message);
  return r;
}

// Items of formula 1 as (code, index) pairs.
std::vector<std::pair<int, int>> program(const std::string& line, FormulaWorkspace& ws) {
  // The workspace comes by reference so that the caller can inspect its constants afterwards. It
  // must be fresh: the loop below reads from item 1 to NITEM and would also return the items of
  // any earlier formula.
  int status = 0;
  std::string message;
  FRMDRV(line, 1, ws, status, message);
  // A fatal ASSERT cannot be used in a function that returns a value, so a failed compile is
  // recorded here and the caller's comparison still runs.
  EXPECT_EQ(status, 0) << message;
  std::vector<std::pair<int, int>> items;
  // Items are counted from 1; slot 0 of ITEMS is not part of a program.
  for (int i = 1; i <= ws.NITEM; ++i) items.emplace_back(ws.ITEMS[std::size_t(i)].code, ws.ITEMS[std::size_t(i)].index);
  return items;
}

}  // namespace

TEST(FRMEVL, FormulasGiveTheIndependentlyComputedValues) {
  struct Case {
    const char* expression;
    float value;
  };
  // Several rows fix a choice between plausible readings. Powers group from the left, so 2^3^2 is
  // 8^2 = 64, not 512. MOD rounds its arguments first: 7.6 becomes 8, and 8 mod 3 is 2. SIGN
  // rounds the size of its first argument and counts a zero second argument as positive, so
  // SIGN(-3.4,0) is 3. POSTOR adds 360 once, so -400 becomes -40. ATAN answers in degrees but
  // ATAN2 in radians.
  const Case cases[] = {
      {"(A+B)/2", 0.625F},
      {"A-B-C", -4.25F},
      {"2^3^2", 64.0F},
      {"-A^2", -12.25F},
      {"A * (B+C) * D1", 40.6875F},
      {"2^-3", 0.125F},
      {"A^SQRT(C)", 52.5405045F},
      {"--D1", 1.5F},
      {"A * DIV(C,3)", 10.5F},
      {"DIV(7,2)^2", 9.0F},
      {"2^DIV(7,2)", 8.0F},
      {"MAX(D1,D2,D3,A)", 3.5F},
      {"MIN(A,B,C)", -2.25F},
      {"MAX(A,B)^2", 12.25F},
      {"MAX D1 D2", 2.0F},
      {"SQRT D2", 1.41421354F},
      {"SQRT(D1^2+D2^2)/2", 1.25F},
      {"sqrt(d1)*2", 2.44948983F},
      {"SIN(30)", 0.5F},
      {"COS(60)", 0.5F},
      {"TAN(45)", 1.0F},
      {"ASIN(0.5)", 30.0F},
      {"ASIN(1)", 90.0F},
      {"ACOS(0.5)", 60.0F},
      {"ATAN(1)", 45.0F},
      {"ATAN2(1,1)", 0.785398185F},
      {"ATAN2(-1,-1)", -2.3561945F},
      {"ATAN2(0,0)", 0.0F},
      {"ATAN2(RSIN(1,150),RCOS(1,150))*57.29578", 150.0F},
      {"RSIN(2,30)", 1.0F},
      {"RCOS(2,60)", 1.0F},
      {"DIV(7,2)", 3.0F},
      {"DIV(-7,2)", -3.0F},
      {"MOD(-7,2)", -1.0F},
      {"MOD(7.6,3)", 2.0F},
      {"SIGN(-3.4,0)", 3.0F},
      {"SIGN(2.6,-1)", -3.0F},
      {"INT(-2.7)", -2.0F},
      {"NINT(-2.5)", -3.0F},
      {"NINT(2.5)", 3.0F},
      {"POSTOR(-60)", 300.0F},
      {"POSTOR(-400)", -40.0F},
      {"POSTOR(60)", 60.0F},
      {"POSTORX(T1)", 300.0F},
      {"T1^2", 3600.0F},
      {"(T1-60)^2", 14400.0F},
      {"(-2)^3", -8.0F},
      {"B^2", 5.0625F},
      {"0^2", 0.0F},
      {"0^0", 1.0F},
      {"-(A+B)^2", -1.5625F},
      {"A - -B", 1.25F},
      {"2*SQRT(C)^2", 20.0F},
      {"EXP(1.5)", 4.48168898F},
      {"EXP(LOG(A))", 3.49999976F},
      {"LOG(C)", 2.30258512F},
      {"LOG10(C)", 1.0F},
      {"ABS(B)", 2.25F},
      {"PI*D2^2", 12.566371F},
      {"C/3", 3.33333325F},
      {"1.5*A-0.1", 5.1500001F},
      {"D3*3", 0.900000036F},
      {"D1/D3+C*D2-A^2/B", 30.4444447F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    Outcome r = run(c.expression);
    // The assertion ends the whole test, so rows after a formula that fails to compile are not
    // tried; a wrong value below lets the loop go on.
    ASSERT_EQ(r.compile_status, 0) << r.compile_message;
    EXPECT_EQ(r.status, 0) << r.message;
    // The tolerance is absolute up to a size of 1 and relative above it: 2e-7 for 0.5, but about
    // 0.0029 for 14400. That is close to the resolution of single precision, so a change in the
    // order of arithmetic may show up here.
    EXPECT_NEAR(r.value, c.value, 2e-7 * std::max(1.0F, std::fabs(c.value)));
  }
}

TEST(FRMOPR, FaultsAreAvertedWithZeroAndTheirMessage) {
  struct Case {
    const char* expression;
    const char* message;
  };
  // Each message ends in the offending number, in nine columns with four decimals. For a
  // non-finite result of a two-operand step that is the second operand: 10^39 reports 39.0000, and
  // A*C^38 reports 1e38, which does not fit and prints as asterisks. DIV(7,0.4) counts as a
  // division by zero because 0.4 rounds to 0, yet the message shows 0.4000.
  const Case cases[] = {
      {"D1/0", "*FRMOPR* Divide-by-zero averted   0.0000"},
      {"DIV(7,0.4)", "*FRMOPR* Divide-by-zero averted   0.4000"},
      {"MOD(7,0)", "*FRMOPR* Divide-by-zero averted   0.0000"},
      {"ASIN(1.0001)", "*FRMOPR* ASIN argument out of range   1.0001"},
      {"ACOS(-2)", "*FRMOPR* ACOS argument out of range  -2.0000"},
      {"SQRT(-0.5)", "*FRMOPR* SQRT of negative number averted  -0.5000"},
      {"(-2)^0.5", "*FRMOPR* Exponentiation of negative number averted:  -2.0000"},
      {"B^1.5", "*FRMOPR* Exponentiation of negative number averted:  -2.2500"},
      {"LOG(0)", "*FRMOPR* LOG of zero or negative number averted:   0.0000"},
      {"LOG10(B)", "*FRMOPR* LOG10 of zero or negative number averted:  -2.2500"},
      {"LOG(SMALL)", "*FRMOPR* LOG of zero or negative number averted:   0.0000"},
      {"LOG10(SMALL)", "*FRMOPR* LOG10 of zero or negative number averted:   0.0000"},
      // Results beyond single precision are averted like a division by zero.
      {"EXP(100)", "*FRMOPR* Non-finite result averted: 100.0000"},
      {"0^-1", "*FRMOPR* Non-finite result averted:  -1.0000"},
      {"10^39", "*FRMOPR* Non-finite result averted:  39.0000"},
      {"A*C^38", "*FRMOPR* Non-finite result averted:*********"},
      {"1+D1/0", "*FRMOPR* Divide-by-zero averted   0.0000"},
      // MIN and MAX avert a non-finite argument wherever it stands: a
      // comparison with NaN is false, so MAX(NaN, 1.5) gave 1.5 while
      // MIN(1.5, NaN) was averted.
      {"MAX(QNAN,1.5)", "*FRMOPR* Non-finite argument averted:      NaN"},
      {"MAX(1.5,QNAN)", "*FRMOPR* Non-finite argument averted:      NaN"},
      {"MIN(QNAN,1.5)", "*FRMOPR* Non-finite argument averted:      NaN"},
      {"MIN(1.5,QNAN)", "*FRMOPR* Non-finite argument averted:      NaN"},
      {"MIN(PINF,1)", "*FRMOPR* Non-finite argument averted:      Inf"},
      {"MAX(1,MINF)", "*FRMOPR* Non-finite argument averted:     -Inf"},
      {"MAX(1,2,QNAN)", "*FRMOPR* Non-finite argument averted:      NaN"},
      // SIGN takes its sign from a comparison too: SIGN(1.5, NaN) gave 2.
      {"SIGN(1.5,QNAN)", "*FRMOPR* Non-finite argument averted:      NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    Outcome r = run(c.expression);
    ASSERT_EQ(r.compile_status, 0) << r.compile_message;
    EXPECT_EQ(r.status, -2);
    // A fault zeroes the whole formula, not just the failing step: 1+D1/0 gives 0, where carrying
    // on with a zero quotient would give 1.
    EXPECT_EQ(r.value, 0.0F);
    EXPECT_EQ(r.message, c.message);
  }
  // Just inside the limits nothing is averted.
  Outcome tiny = run("SQRT(TINY)");
  EXPECT_EQ(tiny.status, 0);
  // TINY is -1e-38, negative but close enough to zero to be accepted; the root is that of its
  // size, 1e-19. The tolerance is scaled to that result, since a usual one would also accept 0.
  EXPECT_NEAR(tiny.value, 1e-19F, 1e-25F);
  // 1e-37 passes where 1e-38 is averted in the table above, so the limit for LOG and LOG10 lies
  // between the two.
  EXPECT_EQ(run("LOG(E37)").status, 0);
  EXPECT_NEAR(run("LOG10(E37)").value, -37.0F, 1e-5F);
  EXPECT_EQ(run("ASIN(-1)").status, 0);
  EXPECT_EQ(run("MIN(1.5,-2)").value, -2.0F);
  EXPECT_EQ(run("MAX(1.5,-2)").value, 1.5F);
  // An infinite second argument is accepted by SIGN because its sign is well defined; NaN is not.
  // The 1.5 rounds to 2 before the sign is applied.
  EXPECT_EQ(run("SIGN(1.5,MINF)").value, -2.0F);
  EXPECT_EQ(run("SIGN(-1.5,PINF)").value, 2.0F);
}

TEST(FRMDRV, RefusalsGiveTheirTextAndStatus) {
  // One number and thirty pairs of plus and number make 61 tokens.
  std::string sixty_one = "1";
  for (int i = 0; i < 30; ++i) sixty_one += "+1";
  // D1, 29 pairs and a closing minus make exactly 60 tokens, which gets a different status and
  // text from the 61 above.
  std::string sixty = "D1";
  for (int i = 0; i < 29; ++i) sixty += "+1";
  sixty += "-";
  // The text after the equals sign has 83 characters and 55 tokens, so its raw length is well
  // below the 136 of the message. With a blank on both sides of each plus it would be 28*2 + 27*3
  // = 137, one too many.
  std::string long_spaced = "D1";
  for (int i = 0; i < 27; ++i) long_spaced += "+D1";
  // The arguments of MAX are all pushed before the first MAX item, so 21 of them need 21 stack
  // places although the line has only 44 tokens.
  std::string many_max = "MAX(1";
  for (int i = 2; i <= 21; ++i) many_max += "," + std::to_string(i);
  many_max += ")";
  struct Case {
    std::string line;
    int status;
    std::string message;
  };
  // Different refusals share a status, so the text has to be compared too. Operator names are
  // padded to six characters and rejected words to twenty, and those blanks count. A minus ends a
  // word, which is why 1.5E-3 is reported as 1.5E. The overlong line is 8 + 193 = 201 characters.
  const Case cases[] = {
      {"NEWPARA=MAX(D1)", -4, "*FRMCMP* Too few arguments to MAX   "},
      {"NEWPARA=SQRT(D1,D2)", -4, "*FRMCMP* Too many arguments to SQRT  "},
      {"NEWPARA=(D1,D2)", -4, "*FRMCMP* Too many arguments to (     "},
      {"NEWPARA=D1(D2)", -4, "*FRMCMP* Too many arguments to push  "},
      {"NEWPARA=MAX D1 D2 D3", -3, "*FRMCHK* Error in formula - too many numbers"},
      {"NEWPARA=D1 DIV D2", -3, "*FRMCHK* Error in formula - too many numbers"},
      {"NEWPARA=D1 D2", -3, "*FRMCHK* Error in formula - too many numbers"},
      {"NEWPARA=*D1", -3, "*FRMCHK* Formula may NOT begin with:*     "},
      {"NEWPARA=(+D1)", -3, "*FRMCHK* Formula may NOT begin with:+     "},
      {"NEWPARA=D1++D2", -3, "*FRMCHK* Error in formula: too many +-* /^"},
      {"NEWPARA=(D1-)", -3, "*FRMCHK* ERROR in formula"},
      {"NEWPARA=MAX(D1,,D2)", -7, "*FRMCMP* Incomplete formula: operators and values do not match"},
      {"NEWPARA=(D1", -3, "*FRMCHK* ERROR in formula - brackets do not match"},
      {"NEWPARA=D1)", -3, "*FRMCHK* Too many right-brackets \")\""},
      {"NEWPARA=D1,D2", -6, "*FRMCMP* Potential error in algorithm"},
      {"NEWPARA=1.5E3", -1, "*FRMTOK* Invalid number/parameter:1.5E3               "},
      {"NEWPARA=1.5E-3", -1, "*FRMTOK* Invalid number/parameter:1.5E                "},
      {"NEWPARA=SQRTX(D1)", -1, "*FRMTOK* Invalid number/parameter:SQRTX               "},
      {"NEWPARA=D9*2", -1, "*FRMTOK* Invalid number/parameter:D9                  "},
      // A number longer than the reader's ten characters is refused, not cut.
      {"NEWPARA=12345678901", -1, "*FRMTOK* Invalid number/parameter:12345678901         "},
      {"NEWPARA=0.00000000001+D1", -1, "*FRMTOK* Invalid number/parameter:0.00000000001       "},
      {"NEWPARA=" + sixty_one, -2, "*FRMTOK* ERROR - Expression too complicated"},
      {"NEWPARA=" + sixty, -3, "*FRMTOK* Formula too complex"},
      {"NEWPARA=" + long_spaced, -2, "*FRMTOK* ERROR - Expression longer than 136 characters"},
      {"NEWPARA=" + std::string(193, '1'), -2, "*FRMDRV* Line longer than 200 characters"},
      {"=D1", -3, "*FRMTOK* \"=\" cannot be the first character in a line"},
      {"NEW PARA=D1", -5, "*FRMTOK* Invalid character in variable name:\" \""},
      {"NEW^P=D1", -5, "*FRMTOK* Invalid character in variable name:\"^\""},
      {"D1=D2", -6, "*FRMTOK* Name \"D1\"already used"},
      // A program that would leave the stack wrong is refused before any
      // evaluation, not run to give 0 for every row.
      {"NEWPARA=D1+", -7, "*FRMCMP* Incomplete formula: operators and values do not match"},
      {"NEWPARA=SQRT SQRT", -7, "*FRMCMP* Incomplete formula: operators and values do not match"},
      {"NEWPARA=(D1)(D2)", -7, "*FRMCMP* Incomplete formula: operators and values do not match"},
      {"NEWPARA=" + many_max, -8, "*FRMCMP* Formula too complex: more than 20 values stacked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FormulaWorkspace ws = workspace();
    int status = 0;
    std::string message;
    FRMDRV(c.line, 1, ws, status, message);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(message, c.message);
    // A refused formula must leave no trace in the tables, or later formulas would be numbered and
    // placed after a broken one.
    EXPECT_EQ(ws.NFRM, 0);
    EXPECT_EQ(ws.NITEM, 0);
  }
}

TEST(FRMDRV, BlankExpressionCompilesNothing) {
  FormulaWorkspace ws = workspace();
  // Status and message start with values FRMDRV would not give here, which proves that it sets
  // both.
  int status = -9;
  std::string message = "x";
  FRMDRV("NEWPARA=   ", 1, ws, status, message);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(message, "");
  // Status 0 therefore does not promise a formula: a caller that goes on to evaluate has to look
  // at NFRM as well.
  EXPECT_EQ(ws.NFRM, 0);
}

TEST(FRMDRV, LimitsOfTheCallersTables) {
  // The first two sizes are the room for variables and for constants. Two constants are too few
  // for the three different numbers of 1+2+3.
  FormulaWorkspace few_constants(10, 2, 200, 10);
  int status = 0;
  std::string message;
  FRMDRV("NEWPARA=1+2+3", 1, few_constants, status, message);
  EXPECT_EQ(status, -4);
  EXPECT_EQ(message, "*FRMTOK* ERROR - Too many constants used");
  // Equal numbers share a constant.
  FormulaWorkspace shared(10, 2, 200, 10);
  FRMDRV("NEWPARA=1+2+1+2", 1, shared, status, message);
  EXPECT_EQ(status, 0) << message;
  EXPECT_EQ(shared.NCON, 2);

  // The expression uses no variable, so it is the result name NEWPARA that finds no room.
  FormulaWorkspace no_variable(0, 10, 200, 10);
  FRMDRV("NEWPARA=1+2", 1, no_variable, status, message);
  EXPECT_EQ(status, -3);
  EXPECT_EQ(message, "*FRMTOK* Too many variables created");

  FormulaWorkspace few_items = workspace();
  // D1+D2+D3 needs six items: push, push, add, push, add, pop. With room for three, the push of D3
  // is the first that fails.
  few_items.MAXITM = 3;
  FRMDRV("NEWPARA=D1+D2+D3", 1, few_items, status, message);
  EXPECT_EQ(status, -5);
  EXPECT_EQ(message, "*FRMADD* Too many expressions");
  few_items = workspace();
  // With room for four, the second add fails instead. The status is the same, but the text now
  // comes from FRMCMP.
  few_items.MAXITM = 4;
  FRMDRV("NEWPARA=D1+D2+D3", 1, few_items, status, message);
  EXPECT_EQ(status, -5);
  EXPECT_EQ(message, "*FRMCMP* Error in formula");
}

TEST(FRMADD, AppendsRepeatedItemsWithinTheCapacity) {
  // Four elements give a capacity of three, since slot 0 is not used.
  std::vector<FormulaItem> items(4);
  int count = 0, status = 7;
  std::string message;
  FRMADD(3, items, count, OP_OPEN, 0, 1, status, message);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(status, 7);  // brackets and commas leave even the status alone
  // The argument after the index is a repeat count: two MAX items reduce three stacked values to
  // one.
  FRMADD(3, items, count, OP_MAX, 0, 2, status, message);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(status, 0);
  FRMADD(3, items, count, OP_PUSH, 1, 2, status, message);
  // Two more items would make four. The request is refused as a whole, so the one that would still
  // fit is not added either.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(message, "*FRMADD* Too many expressions");
  // A repeat count of zero adds nothing but succeeds, and it clears the earlier error status.
  FRMADD(3, items, count, OP_PUSH, 1, 0, status, message);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(status, 0);
}

TEST(FRMCMP, ProgramsInPostfixOrder) {
  FormulaWorkspace ws = workspace();
  const int A = 1, B = 2, D1 = 4, D2 = 5, D3 = 6, D4 = 7;
  // Taken before compiling, because the result name becomes the next variable. Each program below
  // starts from a new workspace so that this number stays right and NEWPARA is not already used.
  const int result = ws.NVAR + 1;
  using P = std::vector<std::pair<int, int>>;
  // A negative index in a push means a constant: -1 is the first one, here the 2.
  EXPECT_EQ(program("NEWPARA=(A+B)/2", ws),
            (P{{OP_PUSH, A}, {OP_PUSH, B}, {OP_ADD, 0}, {OP_PUSH, -1}, {OP_DIVIDE, 0}, {OP_POP, result}}));
  ws = workspace();
  // MAX works on two values at a time, so four arguments take three MAX items.
  EXPECT_EQ(program("NEWPARA=MAX(D1,D2,D3,D4)", ws),
            (P{{OP_PUSH, D1}, {OP_PUSH, D2}, {OP_PUSH, D3}, {OP_PUSH, D4}, {OP_MAX, 0}, {OP_MAX, 0},
               {OP_MAX, 0}, {OP_POP, result}}));
  // A call binds as one operand: DIV(7,2)^2 squares the quotient.
  ws = workspace();
  EXPECT_EQ(program("NEWPARA=DIV(7,2)^2", ws),
            (P{{OP_PUSH, -1}, {OP_PUSH, -2}, {OP_DIV, 0}, {OP_PUSH, -2}, {OP_POW, 0}, {OP_POP, result}}));
  // The unary minus: below ^, above * and /.
  ws = workspace();
  EXPECT_EQ(program("NEWPARA=-A^2*B", ws),
            (P{{OP_PUSH, A}, {OP_PUSH, -1}, {OP_POW, 0}, {OP_NEG, 0}, {OP_PUSH, B}, {OP_MUL, 0},
               {OP_POP, result}}));
  // Without a result name there is no pop item.
  ws = workspace();
  EXPECT_EQ(program("A+B", ws), (P{{OP_PUSH, A}, {OP_PUSH, B}, {OP_ADD, 0}}));
  // PI is a new constant each time; a parameter named PI is the parameter.
  ws = workspace();
  program("NEWPARA=PI+PI", ws);
  EXPECT_EQ(ws.NCON, 2);
  EXPECT_EQ(ws.CONVAL[1], FRMPI);
}

TEST(FRMCMP, FormulasAppendAfterEachOther) {
  FormulaWorkspace ws = workspace();
  int status = 0;
  std::string message;
  FRMDRV("X1=A+B", 1, ws, status, message);
  ASSERT_EQ(status, 0);
  ws.VARLST = ws.NVAR;  // X1 may be used by the next formula
  FRMDRV("X2=X1*2", 1, ws, status, message);
  ASSERT_EQ(status, 0) << message;
  ASSERT_EQ(ws.NFRM, 2);
  // FRMEND holds the last item of a formula. X1=A+B fills items 1 to 4 with push, push, add and
  // pop, so the second formula starts at item 5.
  EXPECT_EQ(ws.FRMEND[1], 4);
  float value = 0;
  // The order of evaluation matters: this call stores 1.25 in X1, which formula 2 then reads to
  // give 2.5.
  FRMEVL(1, value, ws, status, message);
  EXPECT_FLOAT_EQ(value, 1.25F);
  FRMEVL(2, value, ws, status, message);
  EXPECT_FLOAT_EQ(value, 2.5F);
  EXPECT_FLOAT_EQ(ws.VARVAL[std::size_t(ws.NVAR)], 2.5F);
  FRMEVL(3, value, ws, status, message);
  EXPECT_EQ(status, -100);
  EXPECT_EQ(value, 0.0F);
  EXPECT_EQ(message, "*FRMEVL* Invalid formula number:     3");
}

TEST(FRMEVL, FaultyProgramsBuiltByHand) {
  // Programs the compiler refuses still meet the evaluator's own checks.
  FormulaWorkspace ws = workspace();
  // Writes a program straight into the tables as formula 1, bypassing the compiler. Items left
  // from a longer program lie beyond FRMEND[1] and do not belong to the new one.
  auto set = [&](std::vector<FormulaItem> items) {
    ws.NITEM = int(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) ws.ITEMS[i + 1] = items[i];
    ws.NFRM = 1;
    ws.FRMEND[1] = ws.NITEM;
  };
  float value = 9;
  int status = 0;
  std::string message;

  set({{OP_PUSH, 1}, {OP_PUSH, 2}});
  // The evaluator prints the leftover stack to standard output, so the output is captured around
  // this one call.
  testing::internal::CaptureStdout();
  FRMEVL(1, value, ws, status, message);
  std::string out = testing::internal::GetCapturedStdout();
  // Values left on the stack do not set an error status; the message and the zero result are the
  // signs of it.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 0.0F);
  EXPECT_EQ(message, "*FRMEVL* Probable error in formula:");
  // A line of the dump gives the item's number, its operator code (32 is push) and the value.
  EXPECT_NE(out.find("   1: 32 =    3.5000\n   2: 32 =   -2.2500\n"), std::string::npos) << out;
  EXPECT_NE(out.find("           Number of values left on stack =  2\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Returning ZERO ..."), std::string::npos) << out;

  set({{OP_PUSH, 1}, {OP_ADD, 0}});
  FRMEVL(1, value, ws, status, message);
  EXPECT_EQ(status, -5);
  EXPECT_EQ(message, "*FRMOPR* Insufficient values in PSTACK to perform +     ");

  set({{OP_PUSH, 99}});
  FRMEVL(1, value, ws, status, message);
  EXPECT_EQ(status, -6);
  EXPECT_EQ(message, "*FRMOPR* Illegal variable number:   99");

  set({{OP_PUSH, -99}});
  FRMEVL(1, value, ws, status, message);
  EXPECT_EQ(status, -6);
  // The constant's number is reported without the minus sign that marks it as a constant in the
  // item.
  EXPECT_EQ(message, "*FRMOPR* Illegal constant number:   99");

  set({{OP_PUSH, 1}, {OP_POP, 0}});
  FRMEVL(1, value, ws, status, message);
  EXPECT_EQ(status, -4);
  EXPECT_EQ(message, "*FRMOPR* Invalid variable on which to POP value");

  set({{OP_PUSH, 1}, {40, 0}});
  FRMEVL(1, value, ws, status, message);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(message, "*FRMOPR* ERROR - Invalid EXPRESSION NUMBER in FRMOPR:    40");

  // Twenty-one values do not fit the stack.
  std::vector<FormulaItem> deep(21, FormulaItem{OP_PUSH, 1});
  // Twenty adds would bring the 21 values down to one, so the program is balanced and its depth is
  // the one thing wrong with it.
  for (int i = 0; i < 20; ++i) deep.push_back({OP_ADD, 0});
  set(deep);
  // Reset, because the calls above have used the variable and the zero below must come from this
  // evaluation.
  value = 9;
  FRMEVL(1, value, ws, status, message);
  EXPECT_EQ(status, -3);
  EXPECT_EQ(value, 0.0F);
  EXPECT_EQ(message, "");

  ValueStack stack;
  // Called directly with item number 0, which is outside the numbering from 1.
  FRMOPR(0, FRMSTK, stack, ws, status, message);
  EXPECT_EQ(status, -6);
  EXPECT_EQ(message, "*FRMOPR* Illegal passed argument: PEXPRN=    0");
}

TEST(FRMINI, OperatorTableHas33NamedEntries) {
  FRMINI();
  ASSERT_TRUE(OPTAB.filled);
  EXPECT_EQ(OPTAB.NAME[1], "+     ");
  EXPECT_EQ(OPTAB.NAME[8], "-     ");
  EXPECT_EQ(OPTAB.PRIO[8], 11);
  EXPECT_EQ(OPTAB.NAME[25], "POSTOR");
  EXPECT_EQ(OPTAB.NAME[32], "push  ");
  EXPECT_EQ(OPTAB.MAXARG[30], 9999);
  // The fixed width of six is what gives messages such as the one for MAX their trailing blanks.
  for (int k = 1; k <= NOPTAB; ++k) EXPECT_EQ(OPTAB.NAME[std::size_t(k)].size(), 6u) << k;
}

TEST(FRMCMP, RefusalsOfTokenListsTheCheckWouldNotPass) {
  // FRMCMP is called here without FRMDRV, so the operator table is filled first.
  FRMINI();
  struct Case {
    std::vector<FormulaItem> tokens;
    int limit, status;
    const char* message;
  };
  const FormulaItem d1{OP_PUSH, 4}, open{OP_OPEN, 0}, close{OP_CLOSE, 0};
  const Case cases[] = {
      {{}, MAXTOK, -3, "*FRMCMP* No items to process"},
      {{d1, d1, d1}, 2, -2, "*FRMCMP* Too many items to process"},
      {{d1, close}, MAXTOK, -1, "*FRMCMP* Too many right-brackets \")\""},
      {{open, d1}, MAXTOK, -1, "*FRMCMP* Left and right brackets do not match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    FormulaWorkspace ws = workspace();
    // Tokens are counted from 1 as well, hence the extra element and the copy that starts at the
    // second one.
    std::vector<FormulaItem> tokens(c.tokens.size() + 1);
    std::copy(c.tokens.begin(), c.tokens.end(), tokens.begin() + 1);
    int status = 0;
    std::string message;
    FRMCMP(c.limit, tokens, int(c.tokens.size()), ws, status, message);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(ws.NFRM, 0);
  }
}

namespace {
void tokenise_without_operator_table() {
  // Empties the table shared by the whole process. This must run inside the exit test's child
  // process, where the tests in the parent keep their filled table.
  OPTAB = OperatorTable{};
  FormulaWorkspace ws;
  std::vector<FormulaItem> tokens(MAXTOK + 1);
  std::string line = "D1+1", message;
  int n = 0, status = 0;
  FRMTOK(line, 1, MAXTOK, tokens, n, ws, status, message);
}
}  // namespace

TEST(FRMTOK, StopsTheRunWithoutTheOperatorTable) {
  // The run ends with exit code 0, so a calling script would not see a failure from the code
  // alone. If FRMTOK returned instead of stopping, the test would fail.
  EXPECT_EXIT(tokenise_without_operator_table(), testing::ExitedWithCode(0), "");
}
