// The few frame services the GL library needs, behind one small interface:
// each forwards to the frame routine of the same role.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorva::gl_frame {

int& trmwrd();                       // the terminal word
int& gin_device();                   // 4200 GIN device code chosen with the terminal
void trmsel();                       // terminal selection (once per run)
void terminal_chosen();              // marks the selection as made (tests)
int libunt(int word);                // a word of the shared unit record (1..31)
std::string untfnm(int unit);        // the composed default name of a unit
// Opens a formatted sequential unit with STATUS "OLD" (read only) or
// "UNKNOWN" under the unit's default name; 0 or -1.
int flopen(int unit, std::string_view status);
// Integer / real read of a number text; ierr 0 on success.
void txtint(std::string_view text, int& value, int& ierr);
void txtrea(std::string_view text, float& value, int& ierr);
// Splits a line into at most 40 items; values[k] holds item k+1 when it is
// a number (0 otherwise); nwords and nvalues count words and numbers.
void linprs(std::string_view line, int& nwords, int& nvalues, std::vector<float>& values);
void nulspc(std::string& line);      // NUL characters to blanks, reported
void chtran(std::string& text, int i, int j);  // letters to upper case
void nulmsg(std::string_view text);  // the message-line hook: discards

// Names the file of a unit (the -fn option of that unit; tests).
void set_unit_name(int unit, std::string name);

}  // namespace dorva::gl_frame
