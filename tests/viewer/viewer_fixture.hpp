// Crystal entries for the viewer tests: a cell, operators (taken from
// gemmi's space-group tables or written by hand), atoms with element codes
// and labels, crystal connectivity and generated-atom words, installed as
// the current entry read to level 4.
#pragma once

#include <gemmi/symmetry.hpp>
#include <gemmi/unitcell.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../db/entry/entry_fixture.hpp"
#include "db/elements.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"
#include "viewer/rendering.hpp"
#include "viewer/viewer.hpp"

namespace dorva::test {

struct CrystalAtom {
  std::string element;   // symbol, e.g. "C", "H", "Hg"
  std::string name;      // the packed four characters after the symbol
  double x, y, z;        // fractional
};

// One stored operator: rotation (-1, 0, 1) and translation in twelfths.
struct StoredOp {
  std::array<std::array<int, 3>, 3> rot;
  std::array<int, 3> tran12;
};

struct Crystal {
  std::array<double, 6> cell{10, 10, 10, 90, 90, 90};
  std::vector<StoredOp> ops{{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}}};
  bool centro = false;
  std::vector<CrystalAtom> atoms;
  std::vector<int> satoms;                      // section 30 words
  std::vector<std::array<int, 2>> bonds;        // pairs after the partner words
  bool connectivity = true;
  std::vector<int> match;                       // section 31 words
  std::vector<int> bonds2d, atoms2d;            // connectivity sections 15 and 16
  int entry_number = 1;
  std::string refcode = "TESTAA";
};

inline void set_bit(EntryBuilder& e, int n, std::vector<int>& words) {
  words[static_cast<std::size_t>((n - 1) / 31)] |= 1 << ((n - 1) % 31);
  (void)e;
}

// A cell parameter as the mask stores it: value digits times 10 plus decimals.
inline int cell_word(double v, int decimals) {
  return static_cast<int>(std::lround(v * std::pow(10.0, decimals))) * 10 + decimals;
}

// A coordinate word with 5 decimals and standard-deviation digits 12.
inline int coord_word(double f) {
  long v = std::lround(std::fabs(f) * 100000.0) * 1000 + 12 * 10 + 5;
  return static_cast<int>(f < 0 ? -v : v);
}

inline void install(const Crystal& c) {
  EntryBuilder e;
  e.refcode(c.refcode);
  std::vector<int> bits(22, 0);
  set_bit(e, 153, bits);
  if (c.connectivity) set_bit(e, 152, bits);
  if (!c.satoms.empty()) set_bit(e, 154, bits);
  if (c.centro) set_bit(e, 99, bits);
  for (int k = 0; k < 22; ++k) e.word(57 + k, bits[static_cast<std::size_t>(k)]);
  for (int k = 0; k < 3; ++k) e.word(21 + k, cell_word(c.cell[static_cast<std::size_t>(k)], 3));
  for (int k = 3; k < 6; ++k) e.word(21 + k, cell_word(c.cell[static_cast<std::size_t>(k)], 2));
  e.word(43, pack4((c.refcode + "        ").substr(0, 4).c_str()));
  e.word(44, pack4((c.refcode + "        ").substr(4, 4).c_str()));
  auto& d26 = e.data[1];
  for (const auto& op : c.ops)
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) d26.push_back(op.rot[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] + 1);
      d26.push_back(op.tran12[static_cast<std::size_t>(i)]);
    }
  const int ntot = static_cast<int>(c.atoms.size() + c.satoms.size());
  auto& d28 = e.data[3];
  if (c.connectivity) {
    d28.assign(static_cast<std::size_t>(ntot), 0);
    for (const auto& b : c.bonds) {
      d28.push_back(b[0]);
      d28.push_back(b[1]);
    }
  }
  for (const auto& a : c.atoms) {
    e.data[4].push_back(coord_word(a.x));
    e.data[4].push_back(coord_word(a.y));
    e.data[4].push_back(coord_word(a.z));
    std::string sym = (a.element + " ").substr(0, 2);
    e.data[7].push_back(MVELEM(sym, 2));
    e.data[7].push_back(pack4((a.name + "    ").substr(0, 4).c_str()));
  }
  e.data[5] = c.satoms;
  e.data[6] = c.match;
  e.conn[15 - 12] = c.bonds2d;
  e.conn[16 - 12] = c.atoms2d;
  e.install();
  entry.ENTSTA.counter = c.entry_number;
}

// Stored operators of a space group from gemmi: the operators without the
// inversion when the group is centrosymmetric (its screen bit then adds
// them), every operator otherwise.
inline std::vector<StoredOp> gemmi_ops(const char* name, bool& centro) {
  const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(name);
  gemmi::GroupOps g = sg->operations();
  centro = g.is_centrosymmetric();
  std::vector<StoredOp> out;
  for (const gemmi::Op& op : g) {
    int det = op.det_rot() / (gemmi::Op::DEN * gemmi::Op::DEN * gemmi::Op::DEN);
    if (centro && det < 0) continue;
    StoredOp s{};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) s.rot[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = op.rot[i][j] / gemmi::Op::DEN;
      s.tran12[static_cast<std::size_t>(i)] = op.tran[i] * 12 / gemmi::Op::DEN;
    }
    out.push_back(s);
  }
  return out;
}

// Every operator of the group, as gemmi applies them.
inline std::vector<gemmi::Op> gemmi_all(const char* name) {
  std::vector<gemmi::Op> v;
  for (const gemmi::Op& op : gemmi::find_spacegroup_by_name(name)->operations()) v.push_back(op);
  return v;
}

// Fresh viewer records with the start-up values.
inline void fresh_viewer() {
  reset_viewer_records();
  MVINIT();
  ENTFGT();
}

}  // namespace dorva::test
