// Numbers as short texts and texts as numbers: the 8-character cell rule
// (REATXT with its rounding SQREUP), integer texts, and the validating
// readers with their error reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorva {

constexpr int MAXCEL = 8;  // characters of a spreadsheet cell

// x as a cell text of at most 8 characters with at most d decimals, or the
// exponent form (E8.2). `text` keeps its size (8 when it comes in empty).
void REATXT(float x, std::string& text, int& len, int d);
// REATXT's text of x with d decimals into OUT (no padding); its length.
int cell_text(float x, int d, char out[MAXCEL]);
void SQREUP(std::string& text, int& len, int d);
void INTSTR(int n, std::string& text, int& len);
void INTTXT(int n, std::string& text, int& len);

void NUMCHK(std::string& text, int& len, int& kind, int& err);
void RDREAL(std::string& text, int& len, float& value, int& err);
void STRINT(std::string& text, int& len, int& value, int& err);
void TXTREA(std::string_view text, float& value, int& err, int echo);
void TXTINT(std::string_view text, int& value, int& err, int echo);
int PRSINT(std::string_view text, int& err);
float PRSREA(std::string_view text, int& err);
float PRSRE2(std::string_view text, int& err);

constexpr int MAXITM = 40;  // items of a line for LINPRS
// words: 40 texts of 6 characters, values: 40 reals (both resized here).
void LINPRS(std::string_view line, std::vector<std::string>& words, int& nwords, std::vector<float>& values,
            int& nvalues);

void FNDEXP(std::string_view text, int& pos, int& err);
void REAFMT(float x, std::string& text, int& len, int d);
void TRZERO(std::string& text, int& len);
void RNDSTR(std::string& text, int& len, int pos);
void CUTDEC(std::string& text, int& len, int n);
void CUTSIG(std::string& text, int& len);

}  // namespace dorva
