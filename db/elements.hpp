// The element symbol table of the database (element codes 1..155), the
// element number of a symbol, and the special element colours that the
// viewer's colouring by element and the query diagram share.
#pragma once

#include <array>
#include <string_view>

namespace dorva {

// Element codes: 1 C, 2 H, 3..107 the other elements and pseudo-elements
// alphabetically, 108..139 group codes, 140..155 blank. ELMSYM[code - 1]
// is the blank-padded two-character symbol of that code.
constexpr int NELMSY = 155;
constexpr int NELEM = 107;       // real element codes 1..107
constexpr int ELBLNK = 108;      // MVELEM's number of a blank symbol
extern const std::array<std::string_view, NELMSY> ELMSYM;

// The symbol of element code e ("  " outside 1..155).
std::string_view element_symbol(int e);

// Element number 1..108 of the first two characters of SYMBOL (either
// case); 0 when absent or when the field is shorter than two characters.
int MVELEM(std::string_view symbol, int length);

constexpr int MAXSPE = 5;      // element colour pairs

// SPELEM, the special-element table: (element number, colour index) pairs.
struct ElementColours {
  std::array<std::array<int, 2>, MAXSPE> PAIRS{};
  int NSPEL = 0;
  void reset() { *this = ElementColours{}; }
};
inline ElementColours SPELEM;

// The colour index of an element number: its pair of SPELEM, else 6.
int element_colour(int element);
// Fills SPELEM: H white, C green, O red, N cyan, S yellow.
void MVSPEL();

}  // namespace dorva
