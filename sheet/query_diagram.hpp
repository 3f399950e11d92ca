// The query-fragment diagram: the query file's atoms, bonds, bracket groups
// and the atoms of one DEFINE row drawn as rows of a diagram panel, fitted
// into the box of its row 1. The FRAGMENT VIEW and the spreadsheet's
// thumbnail draw it.
//
// Coded atom positions (QATOMS columns 7 and 8): X from -1000 to 1000 is a
// standalone atom at |X| mod 1000, X of 1001 or more puts it into bracket
// group X / 1000, X of -1001 or less into group -(|X| / 1000); Y of 1001 or
// more shows group abbreviation Y / 1000 instead of the element symbol, at
// Y mod 1000. An atom at (0, 0) is unplaced.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "panels/panel.hpp"

namespace dorva {

constexpr int NGRPAB = 26;       // group abbreviations
constexpr int GRPABL = 6;        // characters of one
constexpr int DGRLBL = 5;        // characters of an atom label in the diagram
constexpr int DGRROW = 1000;     // rows of the diagram panel
constexpr int DGRTXT = 1000;     // texts of the diagram panel
constexpr int DGRHIL = 13;       // colour of the highlight lines
constexpr int DGRABC = 13;       // colour of abbreviations when colour-coded
constexpr int DGRBRC = 3;        // colour of bracket groups

constexpr std::string_view DGRFULL_MSG =
    "Query diagram: the panel is full; the rest of the fragment is not drawn.";

extern const std::array<std::string_view, NGRPAB> GRPABB;

// The group abbreviation of NUMBER (1..26) into LABEL (6 characters,
// blank-padded), else "??".
void DGRLAB(std::string& label, int number);

// The row (from 1) of QATOMS whose atom number and test number are those
// given, 0 when none of rows 1..NQATOM has them.
int BNDFND(int atom, int test);

// Appends the rows of one bond from (X1, Y1) to (X2, Y2) after row ROW
// (ROW becomes the last row appended). Rows that do not fit before the
// panel's last row are dropped; false when any was.
bool DGRSEG(Panel& p, int& row, int x1, int y1, int x2, int y2, int type, int offset,
            int spacing, int colour);

// Appends a bracket pair around the rectangle and NUMBER at its lower right
// after row ROW, its text after text TEXT. False when anything was dropped.
bool DGRBOX(Panel& p, int& row, int& text, int left, int top, int right, int bottom,
            int colour, int number, int size);

// Rebuilds rows 3 on of P as the diagram of test TESTNO's query fragment,
// fitted into the box of row 1; DEFROW the DEFINE row to highlight (0 none).
void DGRDRW(Panel& p, int testno, int defrow, int numbering, int highlight, int colour);

}  // namespace dorva
