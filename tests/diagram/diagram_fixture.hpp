// Diagram entries built in memory: atoms with their 2D position, label
// code, element, charge, hydrogens and bracket or repeat number, bonds with
// their code, installed as the current entry's connectivity sections; the
// diagram's output goes to the recording back end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "db/elements.hpp"
#include "db/shown_entry.hpp"
#include "diagram/diagram.hpp"
#include "tests/db/entry/entry_fixture.hpp"

namespace dorva::test {

inline int element_number(const std::string& sym) {
  std::string s = (sym + "  ").substr(0, 2);
  for (int i = 0; i < NELMSY; ++i)
    if (std::string(ELMSYM[i]) == s) return i + 1;
  return 0;
}

struct DAtom {
  int x, y;
  std::string el = "C";
  int spec = 0, chg = 0, hyd = 0, lig = 0, rep = 0;
};
struct DBond {
  int a1, a2, t = 1;
};

inline int diagram_word(const DAtom& a) {
  const int x = a.lig > 0 ? a.lig : a.rep;
  const int w = x * 100000000 + a.x * 100000 + a.spec * 1000 + a.y;
  return a.rep > 0 ? -w : w;
}
inline int atom_word(const DAtom& a) {
  return element_number(a.el) * 100000 + a.hyd * 100 + (a.chg + 50);
}
inline int bond_word(const DBond& b) {
  return (b.t + 50) * 1000000 + 1000 * std::min(b.a1, b.a2) + std::max(b.a1, b.a2);
}

struct DiagramEntry {
  std::vector<DAtom> atoms;
  std::vector<DBond> bonds;
  std::vector<int> residues;       // section 13, four words per record
  std::string ccom;                // chemical comment ("Res=" entries)
  bool has_diagram = true;
  int counter = 1;
  std::string refcode = "TESTAA";

  void install() const {
    EntryBuilder e;
    e.refcode(refcode);
    e.text[6] = ccom;
    for (const auto& b : bonds) e.conn[15 - 12].push_back(bond_word(b));
    for (const auto& a : atoms) e.conn[16 - 12].push_back(atom_word(a));
    for (const auto& a : atoms) e.conn[22 - 12].push_back(diagram_word(a));
    e.conn[13 - 12] = residues;
    e.conn[24 - 12].push_back(1001);
    e.word(MASK_REFC1, pack4((refcode + "        ").substr(0, 4).c_str()));
    e.word(MASK_REFC2, pack4((refcode + "        ").substr(4, 4).c_str()));
    if (has_diagram) e.word(57 + 145 / 31, 1 << (145 % 31));
    e.install();
    entry.ENTSTA.sections.fill(1);
    entry.ENTSTA.counter = counter;
  }
};

class DiagramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    entry.reset();
    DIA2D.reset();
    G2LAY.reset();
    G2REC.reset();
    ENTCCH.reset();
    HILFLG.reset();
    G2REC.on = true;
    set_diagram_pane(0, 0, 4095, 3130);
  }
  void TearDown() override { G2REC.reset(); }

  // Ops of one kind.
  static std::vector<DiagramOp> ops(char kind) {
    std::vector<DiagramOp> r;
    for (const auto& o : G2REC.ops)
      if (o.kind == kind) r.push_back(o);
    return r;
  }
  // The label texts in drawing order, characters joined per G2LTXT call is
  // not recorded; so: all drawn characters as one string.
  static std::string drawn_text() {
    std::string s;
    for (const auto& o : G2REC.ops)
      if (o.kind == 'T') s += o.text;
    return s;
  }
  // Number of line segments drawn (draws after a move or a draw).
  static int segments() { return static_cast<int>(ops('D').size()); }
};

}  // namespace dorva::test
