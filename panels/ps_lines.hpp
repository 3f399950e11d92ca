// Internal to the toolkit: writing one PostScript line on the page unit and
// the fixed-field number forms of the page file.
#pragma once

#include <string>

namespace dorva {

// Writes one line on the PostScript unit (a failure is remembered in the
// switch record and reported by the page writer).
void ps_write_line(const std::string& line);
// Integer right-aligned in w columns; natural width when it does not fit.
std::string ps_int(int v, int w);
// Fixed-point real in w columns with d decimals; natural width when wider.
std::string ps_fixed(float v, int w, int d);

}  // namespace dorva
