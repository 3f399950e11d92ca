// Field values of the current entry by field code (1..240): the keyword
// table, the value of a code as text and its printed width, and the small
// routines behind them (decimals, digit text, packed two-digit lists, cell
// volume, journal names).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

constexpr int NKWTAB = 240;    // field codes 1..240
constexpr int NJOURN = 1980;   // journal slots
constexpr int JNLMAX = 162;    // longest journal name
constexpr int CLSMRK = -123456;  // mask word 10: the class list is packed in mask word 56
extern const std::array<std::string_view, NKWTAB> KWTAB;  // KWTAB[code - 1]

// The value of field CODE as text, left-aligned in TEXT (its size is the
// room L); blank when the code or the entry has no value.
void KWVALU(int code, std::string& text);
// Printed width of the value of CODE; -1 for codes without one.
int KWWIDT(int code);
// The keyword of CODE (4 characters; blanks outside 1..240).
void KWNAME(std::string& text, int code);
int KWDECS(int code);
// Digit text of v / 10^d with no leading zero (5, 2 gives ".05").
void FMTDIG(int v, int d, std::string& text, int& length);
// The non-zero two-digit groups of v from the left (at most 4).
void KWSPLT(int v, std::array<int, 4>& values, int& count);
void CELVOL(float& volume, float a, float b, float c, float alpha, float beta, float gamma);
// The journal name of slot CODE, blank-padded into TEXT; returns its length.
int JNLNAM(int code, std::string& text);
int JNLLEN(int code);

}  // namespace dorva
