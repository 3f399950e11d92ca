// The state that the viewer's drawing, picking, packing and 2D diagram
// share for the whole run: the entry cache that ties the 3D model and the
// diagram tables to the current entry, the display switches kept outside
// the model records, the packing box, the label rule, the contact-line
// table and the fragment highlight of the shown hit.
//
// Readers outside the viewer (the 2D diagram, the viewer screen) use
// ENTCCH and HILFLG; arrays count from 1 as the callers do: atom i is
// HIL3D[i - 1], highlighted bond b is the pair HILPR[2b - 2], HILPR[2b - 1]
// with its colour HILPCL[b - 1], diagram atom k is KCOLA[k - 1].
#pragma once

#include <array>
#include <string>

namespace dorva {

constexpr int MAXATM = 1000;    // atoms of a model
constexpr int MAXBND = 1500;    // bonds of a model
constexpr int MAXRES = 500;     // residues of a model
constexpr int MAXHPB = 300;     // highlighted bonds
constexpr int MAXKCA = 4000;    // diagram atoms of the colour table
constexpr int MAXLAB = 20;      // elements of the label rule
constexpr int MAXCLN = 150;     // contact lines
constexpr int NCCHMK = 5;       // entry-cache markers

// ENTCCH: the refcode (8 characters) of the cached entry and five markers:
// MARK[0..2] belong to the 2D diagram tables, MARK[3] and MARK[4] hold mask
// words 43 and 44 of the entry that the 3D model was built from. -1 is
// "nothing cached". The entry numbers kept by GET3DM and GETMNO sit here
// too (-1: none).
struct EntryCache {
  std::string REFCOD = std::string(8, ' ');
  std::array<int, NCCHMK> MARK{-1, -1, -1, -1, -1};
  int model_entry = -1;   // entry number of the last 3D-model build
  int match_entry = -1;   // entry number that GETMNO last read
  void reset() { *this = EntryCache{}; }
};
inline EntryCache ENTCCH;

// HILFLG: the fragment highlight of the shown hit, written by the viewer
// screen and read by the 2D diagram and the colouring by fragment.
struct HighlightFlags {
  std::array<int, MAXATM> HIL3D{};           // 1 plain, 2 atom of the matched fragment
  std::array<int, 2 * MAXHPB> HILPR{};       // diagram atom numbers in pairs, one pair per bond
  int NHILPR = 0;                            // entries of HILPR used (2 per bond)
  std::array<int, MAXHPB> HILPCL{};          // colour code of each highlighted bond (2)
  std::array<int, MAXKCA> KCOLA{};           // diagram atom colours: 1 plain, 2 fragment atom
  void reset() { *this = HighlightFlags{}; }
};
inline HighlightFlags HILFLG;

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
inline ViewerSwitches VWRSW;

}  // namespace dorva
