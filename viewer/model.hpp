// The 3D model of the current entry: atoms, bonds, labels, the cell and
// its operators, the match table to the 2D diagram and the residue table,
// built by GET3D, with the viewer's switches and rules that decide which
// of it is shown: one record, Model3D, whose one instance holds the
// records under their own names (MDLATM, MDLBND, MDLLAB, MDLCEL, MDLMAT,
// PCKATM, VWRSW). Atom i is element i - 1 of each atom array; bond k is
// element k - 1 of each bond array.
#pragma once

#include <array>
#include <string>

#include "db/entry.hpp"
#include "db/model_cell.hpp"
#include "db/shown_entry.hpp"
#include "viewer/viewer_state.hpp"

namespace dorva {

constexpr int MAXCON = 30;      // connections at one atom
constexpr int MAXBNB = 100;     // neighbour numbers BONDNB answers
constexpr int LABLEN = 10;      // label width of the model

// RSN3D values.
constexpr int RSN_BUILT = 0, RSN_NOCOORD = 1, RSN_NOCONN = 2, RSN_NOCELL = 3;
// The entry exceeds a limit of the model (atoms, bonds, operators): it is
// refused, its message written, and the pane shows only the notice.
constexpr int RSN_REFUSED = 4;

struct ModelAtoms {
  int TATOM = 0;
  std::array<float, MAXATM> ATX{}, ATY{}, ATZ{};
  std::array<float, MAXATM> ATFX{}, ATFY{}, ATFZ{};
  std::array<int, MAXATM> ATELEM{};
  std::array<int, MAXATM> ATNCON{};
  std::array<int, MAXATM> ATCODE{};
  std::array<float, 3> BBCEN{}, BBMIN{}, BBMAX{};
  std::array<int, MAXATM> ATDRAW{};
  std::array<int, MAXATM> ADCOL{};
  std::array<int, MAXATM> ATLFLG{};
  std::array<int, MAXATM> ATRES{};
  int ATMSW = 0;
  int LABSW = 0;
  int ACOLMD = 1;
  std::array<int, MAXATM> ATCOL{};
  int HYDSW = 1;
  int NATBAS = 0, NATOWN = 0, NATPCK = 0;
  int LABSTA = 2;
  int RSN3D = 0;
  std::array<int, MAXATM> ATPAR{};
  int LEGSW = 1;
  int QATSW = 1;
  int NATCRD = 0;
  std::array<std::array<int, 3>, MAXATM> ATDEC{};
  std::array<std::array<int, 3>, MAXATM> ATESD{};
  void reset() { *this = ModelAtoms{}; }
};

struct ModelBonds {
  int NBOND = 0;
  std::array<int, MAXBND> BND1{}, BND2{};
  std::array<int, MAXBND> BNDTYP{};
  std::array<int, MAXBND> BNDDRW{};
  std::array<int, MAXBND> BDCOL{};
  int BNDSW = 0;
  int BCOLMD = 1;
  int NBDBAS = 0, NBDOWN = 0, NBDPCK = 0;
  std::array<int, MAXBND> BNDCOL{};
  void reset() { *this = ModelBonds{}; }
};

// MDLLAB: the 10-character label of each atom.
struct ModelLabels {
  std::array<std::string, MAXATM> LABEL;
  ModelLabels() { LABEL.fill(std::string(LABLEN, ' ')); }
  void reset() { *this = ModelLabels{}; }
};

// Match table of section 31: MATCH[i - 1] = (diagram atom, code mod 1000).
struct MatchTable {
  int NMATCH = 0;
  std::array<std::array<int, 2>, MAXATM> MATCH{};
  void reset() { *this = MatchTable{}; }
};

// PCKATM: the residue table.
struct ResidueTable {
  std::array<float, MAXRES> RSFX{}, RSFY{}, RSFZ{};
  std::array<float, MAXRES> RSX{}, RSY{}, RSZ{};
  std::array<int, MAXRES> RESORI{}, RSOP{}, RST1{}, RST2{}, RST3{};
  int NRSCUR = 0, NRSOWN = 0, NRSPCK = 0;
  void reset() { *this = ResidueTable{}; }
};

// The 3D model as the viewer's routines take it: what the build from the
// current entry fills and the drawing reads, and the switches and rules
// that decide which atoms are shown. The routines get it as a parameter;
// the program's one instance is model3d, which the viewer screen passes.
struct Model3D {
  ModelAtoms atoms;
  ModelBonds bonds;
  ModelLabels labels;
  ModelCellRecord cell;
  MatchTable match;
  ResidueTable residues;
  ViewerSwitches switches;
};
inline Model3D model3d;
// Its records under their own names.
inline ModelAtoms& MDLATM = model3d.atoms;
inline ModelBonds& MDLBND = model3d.bonds;
inline ModelLabels& MDLLAB = model3d.labels;
inline ModelCellRecord& MDLCEL = model3d.cell;
inline MatchTable& MDLMAT = model3d.match;
inline ResidueTable& PCKATM = model3d.residues;
inline ViewerSwitches& VWRSW = model3d.switches;

// Every record of the 3D model, the view and the viewer state back to the
// start of the run (tests; the program calls MVINIT and ENTFGT).
void reset_viewer_records();

// Builds the model from CURRENT, the current entry (its connectivity and
// data sections are read first when it lacks them); the result is in
// RSN3D. The match table is read once per entry (CACHE keeps its number).
void GET3D(CurrentEntry& current, EntryCache& cache, Model3D& model);
// The match table of data section 31, once per entry.
void GETMNO(CurrentEntry& current, EntryCache& cache, MatchTable& match);
// Residue numbers of the atoms (breadth-first over the bonds) and the
// residue counts.
void GETMOL(Model3D& model);
// The atom number of the n-th bonded neighbour of ATOM, or 0.
int BONDNB(const Model3D& model, int atom, int n);
// Bond BOND of the model looked up in CURRENT's 2D connection table: its
// index there, the diagram numbers of its atoms and its type.
void FNDBND(const CurrentEntry& current, const Model3D& model, int bond, int& index, int& m1, int& m2,
            int& type);
// The fractional and Cartesian centroids of the residues.
void RESCEN(Model3D& model);
// Cartesian (x, y, z) to fractional through the cell's ORTB.
void FRCORT(const ModelCellRecord& cell, float x, float y, float z, float& fx, float& fy, float& fz);

}  // namespace dorva
