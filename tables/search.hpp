// Search of one column of the shown test, and removal of the selected and
// suppressed rows of the shown test.
#pragma once

#include <array>
#include <string_view>

#include "tables/table_store.hpp"

namespace dorva {

using RowFlags = std::array<int, MAXFRG + 1>;

// Selects every unsuppressed row of slot P (a parameter of the shown test)
// whose value satisfies OP ("LT", "LE", "GT", "GE", "EQ", "NE") against
// VALUE; COUNT (the selected-row count) grows by each newly selected row.
void SRCPAR(int P, std::string_view VALUE, float TOL, std::string_view OP, int EXACT, int& COUNT);
void SRCREA(int UNIT, RowFlags& SELENT, const RowFlags& SUPENT, std::string_view VALUE, float TOL,
            int N, std::string_view OP, int& COUNT);
void SRCINT(int UNIT, RowFlags& SELENT, const RowFlags& SUPENT, std::string_view VALUE, int N,
            std::string_view OP, int& COUNT);
void SRCCHA(int UNIT, RowFlags& SELENT, const RowFlags& SUPENT, std::string_view VALUE, int N,
            std::string_view OP, int EXACT, int& COUNT);

// Compacts every column of the shown test and REFLST to the rows that are
// neither selected nor suppressed; TSNROW and NROWS become their number.
// SELENT and SUPENT are left as they were.
void DELENT();

}  // namespace dorva
