// FDAT export: the current entry as fixed-column 80-character records
// (header, cell, R factor and texts, operators, element pairs, atoms,
// crystal connectivity), and the variant that leaves out atoms whose label
// holds "?" (screen bit 36).
#pragma once

#include <array>
#include <string_view>

namespace dorva {

constexpr int FDAT_OPEN = 1, FDAT_CLOSE = 2, FDAT_WRITE = 3;
constexpr int FDLINE = 80;     // columns of a record
constexpr int MAXSUP = 1000;   // atoms the "?" variant renumbers (coordinate plus generated)
constexpr int MAXSUL = 3000;   // words of its renumbered connectivity
constexpr int MAXCON = 999;    // connectivity words the header can count

// The upper-case element symbols of the element lines (codes 1..140).
constexpr int NELMUP = 140;
extern const std::array<std::string_view, NELMUP> ELMUPC;  // ELMUPC[code - 1]

// Working record of the "?" variant.
struct SuppressState {
  std::array<int, MAXSUP + 1> SUPMAP{};  // new number of atom k (0 left out)
  std::array<int, MAXSUL + 1> SUPLST{};
  int NTOT = 0;   // atoms unpacked (coordinate plus generated)
  int kept = 0;
  int NCON = 0;
  bool too_many = false;  // beyond SUPMAP or SUPLST: the entry is refused
};
inline SuppressState suppress;

// OP 1 open, 2 close (with the closing line), 3 write the current entry,
// other: rewind the open file.
void WRFDAT(int op);
// The lines of the current entry (operation 3 without reading or flushing).
void fdat_entry();

void SUPATM(int& natom, int& nsat);
void SUPBND(int& ncon);
void SUPP03(int unit, int limit, int natoms, int width);
void SUPWRT(int unit, bool wide);

}  // namespace dorva
