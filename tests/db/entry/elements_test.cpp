// The element table and the element number of a symbol.
#include "db/elements.hpp"

#include <gtest/gtest.h>

namespace dorva {
namespace {

// Checks the lookup from symbol to element number and the table that leads back. MVELEM ignores
// case and a second character that is no letter, so "C1" is 1 and "N(" is 56, and it answers 0 for
// what it does not know.
TEST(MVELEM, SymbolsInEitherCase) {
  struct Case {
    const char* symbol;
    int length, number;
  };
  const Case cases[] = {
      {"C ", 2, 1},  {"H ", 2, 2},  {"cl", 2, 21}, {"CL", 2, 21}, {"Cl", 2, 21}, {"Xe", 2, 101},
      {"zz", 2, 107}, {"  ", 2, 108}, {"1a", 2, 0}, {"C", 1, 0},    {"C1", 2, 1},  {"c ", 2, 1},
      {"Ac", 2, 3},  {"Zr", 2, 106}, {"Qq", 2, 0}, {"N(", 2, 56},  {"Gr", 2, 0}, {"Hgx", 3, 41},
  };
  for (const Case& k : cases) EXPECT_EQ(MVELEM(k.symbol, k.length), k.number) << k.symbol;
}

TEST(ELMSYM, CodesOfTheDatabase) {
  EXPECT_EQ(element_symbol(1), "C ");
  EXPECT_EQ(element_symbol(21), "Cl");
  EXPECT_EQ(element_symbol(64), "O ");
  EXPECT_EQ(element_symbol(107), "Zz");
  EXPECT_EQ(element_symbol(108), "1a");
  EXPECT_EQ(element_symbol(139), "Gr");
  // Codes without a symbol, inside the table or outside it, give two blanks.
  EXPECT_EQ(element_symbol(140), "  ");
  EXPECT_EQ(element_symbol(155), "  ");
  EXPECT_EQ(element_symbol(0), "  ");
  EXPECT_EQ(element_symbol(156), "  ");
  // Every element symbol maps back to its own code.
  for (int e = 1; e <= NELEM; ++e) EXPECT_EQ(MVELEM(ELMSYM[e - 1], 2), e) << ELMSYM[e - 1];
}

}  // namespace
}  // namespace dorva
