// The state that the viewer's drawing, picking and packing share for the
// whole run: the display switches kept outside the model records, the
// packing box, the label rule and the contact-line table. The entry cache
// and the fragment highlight, which the 2D diagram reads too, are the
// database layer's (db/shown_entry.hpp).
#pragma once

#include <array>
#include <string>

#include "db/shown_entry.hpp"

namespace dorva {

constexpr int MAXBND = 1500;    // bonds of a model
constexpr int MAXRES = 500;     // residues of a model
constexpr int MAXLAB = 20;      // elements of the label rule
constexpr int MAXCLN = 150;     // contact lines

// A contact line of the table (filled by nothing yet; drawn dashed).
struct ContactLine {
  int atom1 = 0, atom2 = 0;
  std::array<float, 3> p1{}, p2{};
  int object = 0;                            // owning display object, 0 none
};

// The viewer's own switches and rules (the model records hold ATMSW,
// BNDSW, LABSW, HYDSW, LEGSW, QATSW, LABSTA and the colouring modes).
struct ViewerSwitches {
  int CELLSW = 0;       // draw the unit cell
  int PCKSW = 0;        // packing shown
  int OBJSW = 1;        // draw the display objects
  int PDBSW = 0;        // RasMol link switch
  // PCKBOX: x min, x max, y min, y max, z min, z max, margin (fractions).
  std::array<float, 7> PCKBOX{0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.001f};
  // Label rule: element numbers, their count and EIFLAG.
  std::array<int, MAXLAB> LABLST{};
  int NLABEL = 0;
  int EIFLAG = 0;
  // Contact-line table.
  std::array<ContactLine, MAXCLN> CONTAC{};
  int NCONTC = 0;
  void reset() { *this = ViewerSwitches{}; }
};
// Its one instance, VWRSW, is part of the 3D model's record (viewer/model.hpp).

}  // namespace dorva
