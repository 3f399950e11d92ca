// MOL2 export of the current entry: the working record of one molecule,
// the unpacking of cell, diagram and crystal data into it, the atom and
// bond typing, the substructures, the space-group setting and the records.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "db/geometry.hpp"

namespace dorva {

constexpr int M3MAXA = 1000, M3MAXB = 1500, M2MAXA = 4400, M2MAXB = 6400, MSMAXS = 1000;
constexpr int UL53_OPEN = 1, UL53_CLOSE = 2, UL53_WRITE = 3, UL53_REWIND = 4;
constexpr int M2_WRITTEN = 0, M2_NO3D = 6, M2_RESIDUES = 7, M2_TOO_MANY_RES = 8,
              M2_TYPE_ROOM = 9, M2_NO_ROOM_2D = 10;
constexpr int MODE_MATCH = 0, MODE_IMPERFECT = 2, MODE_GEOMETRY = 5, MODE_NO_BONDS = 10;

struct Mol3Atom {
  Vec3 xyz{};           // fractional, then Cartesian (Angstrom)
  std::string label;    // 5 characters
  int elm = 0;
  int mat = 0;          // matching 2D atom (0 none)
  int sub = 0;
  std::string typ = "Du   ";
  float chg = 0;
};
struct Mol3Bond {
  int a1 = 0, a2 = 0, code = 0;
};
struct Mol2Atom {
  int elm = 0, ncn = 0, nh = 0, chg = 0;
  std::string typ = "Du   ";
};
struct Mol2Bond {
  int a1 = 0, a2 = 0, type = 0, signed_type = 0;
  bool amide = false;
};

// One neighbour entry of the typing: the other atom, the bond (index) and
// its type and sign.
struct Mol2Neighbour {
  int atom, bond, type, sign;
};
// Working lists of the unpacking and the typing, kept in M2MOL from entry
// to entry so that their room is reused; they mean nothing after an entry.
struct Mol2Work {
  std::vector<std::string> labels;  // labels of the crystal atoms, from 1
  std::vector<int> ix, iy, iz;      // their integer coordinates
  std::vector<int> elm;             // the typed atoms' elements, from 1
  std::vector<char> non_metal;      // ... and whether each is a non-metal
  std::vector<int> all_count, nm_count, all_first, nm_first;
  std::vector<Mol2Neighbour> all_list, nm_list;  // every atom's neighbours in turn
  std::vector<int> bond_start;      // M2BSRT's counting sort
  std::vector<Mol3Bond> by_atom;
};

// M2MOL, rebuilt for every entry. fresh_molecule (mol2.cpp) resets it in
// place field by field: a field added here is reset there too.
struct Mol2Molecule {
  std::vector<Mol3Atom> atoms3;  // M3NAT = size
  std::vector<Mol3Bond> bonds3;
  std::vector<Mol2Atom> atoms2;
  std::vector<Mol2Bond> bonds2;
  int nsub_found = 0;            // MSNSUB from section 31
  int nsub = 0;
  std::vector<std::string> sub_name;  // 1-based: [0] unused
  std::vector<int> sub_root;
  std::array<float, 6> cell{};
  int MSGNUM = 0, MSSET = 0;
  std::string spac = "        ";
  std::string name = "        ";
  int mode = 0, status = 0;
  std::vector<Mol3Bond> sorted;  // bonds in writing order
  Mol2Work work;
};
inline Mol2Molecule M2MOL;

void UL53(int op);
void M2PREP(int& mode, int& status);
void M2WRIT(int unit, int mode, int& status);
void M2ERR(int status, const std::string& refcode);
void M2SUBS(int& status);
void M2BSRT();
void M2SPGN();

// Typing (modes 0 and 2: diagram; 2 and 5: geometry; 10: element).
std::string NAMELM(int code);
void M2W2TY(int& status);
void M2W3TY(int& status);
void M2WDTY();
void M2WBMT();
void M2WBTY();

}  // namespace dorva
