// Keyword-driven opening of units, the unit record of the shared routines,
// positioning of sequential files and flushing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// The unit record of the shared routines; words 1..31 (word 0 unused).
// Word 6 message unit (0), 2/8/27 database parts, 12 diagram output,
// 13 terminal input, 14 journal, 21 diagram trace, 31 start-up input.
inline std::array<int, 32> LIBUNT{};

// Opens unit u from keyword/value pairs (NAME, PROMPT, STATUS,
// CARRIAGECONTROL, FORM, ACCESS, RECL, READONLY; recognised by their
// beginning). err := 0, or -1 when a property is refused or the open fails.
void FLOPEN(int u, const std::vector<std::string>& keys, const std::vector<std::string>& values, int n,
            int& err);
void RQFNAM(std::string& answer, int& alen, std::string& name, int& nlen);
void FILNAM(int u, std::string& name, int& len);
void FILPOS(int u, int mode, int n, int L, std::string_view text);
void FLSALL();
void BCKSPC(int u);

}  // namespace dorva
