// Element symbol table, symbol look-up and the special element colours.
#include "db/elements.hpp"

#include "frame/text.hpp"

namespace dorva {

namespace {

// Maps element codes to two-character symbols and back, and gives some elements their own colour.
// The position in the table is the code minus 1, so the order of the symbols is part of the data.
// The colour table SPELEM starts empty: until MVSPEL has filled it through MVELEM, element_colour
// answers 6 for every element.
constexpr std::array<std::string_view, NELMSY> kSymbols = {
    // 1..2
    "C ", "H ",
    // 3..107: the other elements and pseudo-elements, alphabetically
    "Ac", "Ag", "Al", "Am", "Ar", "As", "At", "Au", "B ", "Ba", "Be", "Bi", "Bk", "Br", "Ca", "Cd",
    "Ce", "Cf", "Cl", "Cm", "Co", "Cr", "Cs", "Cu", "D ", "Dy", "Er", "Es", "Eu", "F ", "Fe", "Fm",
    "Fr", "Ga", "Gd", "Ge", "He", "Hf", "Hg", "Ho", "I ", "In", "Ir", "K ", "Kr", "La", "Li", "Lu",
    "Lr", "Md", "Mg", "Mn", "Mo", "N ", "Na", "Nb", "Nd", "Ne", "Ni", "No", "Np", "O ", "Os", "P ",
    "Pa", "Pb", "Pd", "Pm", "Po", "Pr", "Pt", "Pu", "Ra", "Rb", "Re", "Rh", "Rn", "Ru", "S ", "Sb",
    "Sc", "Se", "Si", "Sm", "Sn", "Sr", "Ta", "Tb", "Tc", "Te", "Th", "Ti", "Tl", "Tm", "U ", "V ",
    "W ", "X ", "Xe", "Y ", "Yb", "Z ", "Zn", "Zr", "Zz",
    // 108..139: group codes
    "1a", "2a", "3b", "4b", "5b", "6b", "7b", "8x", "8y", "8z", "1b", "2b", "3a", "4a", "5a", "6a",
    "7a", "8a", "Ln", "An", "Tr", "1r", "2r", "3r", "1m", "2m", "3m", "4m", "8b", "Hd", "Hh", "Gr",
    // 140..155: blank
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  "};

// Missing initialisers would leave empty views at the end, which the size test catches. The fixed
// positions catch a shift: one symbol dropped before "Zz" would put "1a" at index 106.
constexpr bool check_table() {
  for (std::string_view s : kSymbols)
    if (s.size() != 2) return false;
  return kSymbols[0] == "C " && kSymbols[1] == "H " && kSymbols[106] == "Zz" && kSymbols[107] == "1a" &&
         kSymbols[138] == "Gr" && kSymbols[139] == "  ";
}
static_assert(check_table(), "element codes: C, H, 105 more to Zz, 32 group codes, 16 blanks");

constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";

// H, C, O, N, S: white, green, red, cyan, yellow.
constexpr std::array<std::string_view, MAXSPE> SPESYM{"H ", "C ", "O ", "N ", "S "};
// Paired with SPESYM by position, so both lists must be changed together.
constexpr std::array<int, MAXSPE> SPECOL{1, 3, 2, 5, 7};

}  // namespace

const std::array<std::string_view, NELMSY> ELMSYM = kSymbols;

std::string_view element_symbol(int e) {
  if (e < 1 || e > NELMSY) return "  ";
  return ELMSYM[e - 1];
}

// Brings the symbol to the table's case first: "FE" becomes "Fe", and "C1" becomes "C " because a
// second character that is no letter is blanked. The symbol must start in the first place: " C"
// gives 0.
int MVELEM(std::string_view symbol, int length) {
  if (length < 2 || symbol.size() < 2) return 0;
  std::string s(symbol.substr(0, 2));
  UPSUBS(s, 1, 1);
  LOCASE(s, 2, 2);
  if (kLower.find(s[1]) == std::string_view::npos) s[1] = ' ';
  // Stops at 107, so a group code such as "Ln" gives 0. The 108 returned for a blank is a marker,
  // not a code to look up: the table has "1a" there.
  for (int k = 1; k <= NELEM; ++k)
    if (ELMSYM[k - 1] == s) return k;
  if (s == "  ") return ELBLNK;
  return 0;
}

int element_colour(int element) {
  // Only the first NSPEL pairs count, so unfilled pairs of zeros cannot match element 0.
  for (int k = 0; k < SPELEM.NSPEL; ++k)
    if (SPELEM.PAIRS[static_cast<std::size_t>(k)][0] == element) return SPELEM.PAIRS[static_cast<std::size_t>(k)][1];
  return 6;
}

void MVSPEL() {
  // "C " has code 1 and colour 3, giving the pair {1, 3}; "H " gives {2, 1}.
  for (std::size_t k = 0; k < MAXSPE; ++k) SPELEM.PAIRS[k] = {MVELEM(SPESYM[k], 2), SPECOL[k]};
  SPELEM.NSPEL = MAXSPE;
}

}  // namespace dorva
