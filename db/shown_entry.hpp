// What the viewer's 3D model and the 2D diagram share about the shown
// entry: the entry cache that ties both to the current entry, and the
// fragment highlight of the shown hit. The viewer screen writes them; the
// diagram tables and the 3D colouring read them. Arrays count from 1 as
// the callers do: atom i is HIL3D[i - 1], highlighted bond b is the pair
// HILPR[2b - 2], HILPR[2b - 1] with its colour HILPCL[b - 1], diagram atom
// k is KCOLA[k - 1].
#pragma once

#include <array>
#include <string>

namespace dorva {

constexpr int MAXATM = 1000;    // atoms of a model
constexpr int MAXHPB = 300;     // highlighted bonds
constexpr int MAXKCA = 4000;    // diagram atoms of the colour table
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

}  // namespace dorva
