// The diagram tables: word formats, refusals, bond placement, bracket and
// repeat folding, residue numbering and labels, colours and the cache.
#include "tests/diagram/diagram_fixture.hpp"

namespace dorva::test {
namespace {

using Tables = DiagramTest;

TEST_F(Tables, BondAndDiagramWordsUnpack) {
  DiagramEntry e;
  e.atoms = {{1, 45}, {200, 45}, {300, 300}, {400, 300}};
  e.bonds = {{1, 2}, {1, 2}};
  e.install();
  // Section 15 comes first in the block: two bond words, then four atoms,
  // then the four diagram words.
  entry.ENTCON[0] = -51001002;
  entry.ENTCON[1] = 47001002;
  entry.ENTCON[8] = -300123045;   // atom 3: repeat unit 3
  entry.ENTCON[9] = 300123045;    // atom 4: bracket group 3
  G210();
  ASSERT_EQ(DIA2D.NBND2D, 2);
  EXPECT_EQ(DIA2D.IBO[1], 1);
  EXPECT_EQ(DIA2D.JBO[1], 2);
  EXPECT_EQ(DIA2D.IBT[1], 1);
  EXPECT_EQ(DIA2D.IBT[2], 3);
  EXPECT_EQ(DIA2D.ISPEC[3], 23);
  EXPECT_EQ(DIA2D.LIG[3], 0);
  EXPECT_EQ(DIA2D.LIG[4], 3);
  EXPECT_EQ(DIA2D.IREP[4], 0);
}

TEST_F(Tables, MissingOrOversizedDiagramsGiveEmptyTables) {
  struct Case {
    const char* what;
    int atom_words, bond_words;
    bool bit;
    int nat;
  };
  // The directory's section lengths decide, whatever the record holds.
  const Case cases[] = {{"no diagram bit", 3, 1, false, 0},
                        {"a diagram", 3, 1, true, 3},
                        {"4000 atom words", 4000, 1, true, 3},
                        {"4001 atom words", 4001, 1, true, 0},
                        {"6000 bond words", 3, 6000, true, 3},
                        {"6001 bond words", 3, 6001, true, 0}};
  for (const auto& c : cases) {
    SetUp();
    DiagramEntry e;
    e.atoms = {{100, 100}, {200, 100}, {300, 100}};
    e.bonds = {{1, 2}};
    e.has_diagram = c.bit;
    e.install();
    if (c.atom_words != 3 || c.bond_words != 1) {
      entry.ENTTXD[15 - 1] = c.bond_words;
      entry.ENTTXD[16 - 1] = c.bond_words + c.atom_words;
      entry.ENTTXD[21 - 1] = 0;   // the read itself finds no sections
      entry.ENTTXD[22 - 1] = 0;
    }
    G210();
    // Past the refusal the residue texts are read (nine slots).
    EXPECT_EQ(DIA2D.NRESTB, c.nat == 3 ? MAXRTB : 0) << c.what;
    if (c.nat == 0) EXPECT_EQ(DIA2D.NAT2D, 0) << c.what;
    EXPECT_EQ(ENTCCH.MARK[0], 1) << c.what;
    // A second draw of the same entry reads nothing.
    DIA2D.NAT2D = 99;
    G210();
    EXPECT_EQ(DIA2D.NAT2D, 99) << c.what;
  }
}

TEST_F(Tables, BondsNamingAtomsOutsideTheDiagramAreDropped) {
  DiagramEntry e;
  e.atoms = {{100, 100}, {200, 100}, {0, 0}};
  e.bonds = {{1, 2}, {2, 9}, {1, 3}};
  e.install();
  entry.ENTCON[1] = 51002000;   // atom 0
  G210();
  // 2-9 and the word naming atom 0 name no atom; 1-3 ends at a hidden atom.
  EXPECT_EQ(DIA2D.NBND2D, 1);
  EXPECT_EQ(DIA2D.JBO[1], 2);
}

TEST_F(Tables, ElementNumbersOutsideTheTableKeepTheSymbol) {
  DiagramEntry e;
  e.atoms = {{100, 100, "N"}, {200, 100, "O"}};
  e.install();
  entry.ENTCON[1] = 999 * 100000 + 50;   // atom 2: element 999
  G210();
  EXPECT_EQ(DIA2D.LAB[1], "N ");
  EXPECT_EQ(DIA2D.LAB[2], "  ");
}

TEST_F(Tables, BracketGroupFoldsOntoThePlainAtom) {
  DiagramEntry e;
  e.atoms = {{100, 100, "C", 0, 0, 0, 1}, {100, 100}, {300, 300, "C", 0, 0, 0, 2}, {300, 300, "C", 0, 0, 0, 2}};
  e.install();
  G210();
  EXPECT_EQ(DIA2D.LIG[2], 1);
  EXPECT_EQ(DIA2D.IATX[1] + DIA2D.IATY[1], 0);
  EXPECT_EQ(DIA2D.IATX[2], 100);
  EXPECT_EQ(DIA2D.LIGCNT[1], 2);
  EXPECT_EQ(DIA2D.NLIG, 1);
  // Two atoms of group 2 alone on one point stay.
  EXPECT_EQ(DIA2D.IATX[3], 300);
  EXPECT_EQ(DIA2D.IATX[4], 300);
  EXPECT_EQ(DIA2D.LIGCNT[2], 0);
}

TEST_F(Tables, BracketAndRepeatNumbersAboveTheirTablesAreRefused) {
  DiagramEntry e;
  e.atoms = {{100, 100, "C", 0, 0, 0, 0}, {200, 100}};
  e.install();
  entry.ENTCON[2] = 1200000000 + 100 * 100000 + 100;   // bracket group 12
  entry.ENTCON[3] = -(2100000000 + 200 * 100000 + 100);  // repeat unit 21
  G210();
  EXPECT_EQ(DIA2D.LIG[1], 0);
  EXPECT_EQ(DIA2D.NLIG, 0);
}

TEST_F(Tables, RepeatUnitFoldsAndBondsMoveToTheStandIn) {
  // Atom 3 is a repeat-unit copy standing on atom 2; the bond 1-3 goes to 1-2.
  DiagramEntry e;
  e.atoms = {{100, 100}, {200, 100}, {200, 100, "C", 0, 0, 0, 0, 2}, {300, 100}};
  e.bonds = {{1, 3}, {2, 4}};
  e.install();
  G210();
  ASSERT_EQ(DIA2D.NBND2D, 2);
  EXPECT_EQ(DIA2D.IBO[1], 1);
  EXPECT_EQ(DIA2D.JBO[1], 2);
  EXPECT_EQ(DIA2D.IREP[2], 2);     // the atom at the unit's position carries +r
  EXPECT_EQ(DIA2D.IATX[3], 0);
  EXPECT_EQ(DIA2D.REPCNT[2], 2);
  EXPECT_EQ(DIA2D.NREP, 1);
}

TEST_F(Tables, ResidueCounterRestartsAtOne) {
  // Residues of 2 and 2 atoms: atoms 1-2 residue 1, 3-4 residue 2, atom 5 residue 3.
  DiagramEntry e;
  for (int i = 0; i < 5; ++i) e.atoms.push_back({100 + 50 * i, 100});
  e.residues = {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1};
  e.install();
  G210();
  EXPECT_EQ(DIA2D.ATSTAT[2], 1);
  EXPECT_EQ(DIA2D.ATSTAT[3], 2);
  EXPECT_EQ(DIA2D.ATSTAT[4], 2);
  EXPECT_EQ(DIA2D.ATSTAT[5], 3);
}

TEST_F(Tables, ResidueLabelCollapsesItsAtoms) {
  DiagramEntry e;
  e.atoms = {{100, 100, "Na", 0, 1}, {150, 100, "Cl", 0, -1}, {400, 400, "O"}};
  e.residues = {0, 0, 0, 2, 0, 0, 0, 1};
  e.ccom = "salt Res=1,120,340,NaCl: Res=0,5,5,X: Res=2:";
  e.install();
  G210();
  EXPECT_EQ(DIA2D.RESTXT[1].substr(0, 5), "NaCl ");
  EXPECT_EQ(DIA2D.IATX[1], 120);
  EXPECT_EQ(DIA2D.IATY[1], 340);
  EXPECT_EQ(DIA2D.ISPEC[1], 51);
  EXPECT_EQ(DIA2D.ICHG[1], 0);     // +1 and -1 summed
  EXPECT_EQ(DIA2D.IATX[2], 0);
  EXPECT_EQ(DIA2D.RESX[2], 0);     // "Res=2:" alone: no position, no text
  EXPECT_EQ(DIA2D.RESTXT[2], std::string(RESLEN, ' '));
  EXPECT_EQ(DIA2D.ISPEC[3], 0);
}

TEST_F(Tables, ResidueEntriesOfTheComment) {
  struct Case {
    std::string text;
    int x, y;
    std::string label;
  };
  const Case cases[] = {{",120,340,NaCl:", 120, 340, "NaCl"},
                        {",0,+-3,K,Br:", 500, 500, "K,Br"},
                        {",1000;7;H2O;x:", 500, 7, "H2Ox"}};
  for (const auto& c : cases) {
    std::string rt;
    int x = 0, y = 0;
    G210RN(c.text, rt, 1, static_cast<int>(c.text.size()), x, y);
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
    EXPECT_EQ(rt, c.label) << c.text;
  }
  // A "Res=" followed by a letter ends the scan.
  DiagramEntry e;
  e.atoms = {{100, 100}};
  e.ccom = "Res=A,1,1,X: Res=1,5,5,Y:";
  e.install();
  G210RS();
  EXPECT_EQ(DIA2D.RESTXT[1], std::string(RESLEN, ' '));
}

TEST_F(Tables, CarboxylateTakesItsOxygensHydrogenAndCharge) {
  DiagramEntry e;
  e.atoms = {{100, 100, "C", 9, 0, 3}, {200, 100, "O", 0, -1, 0}, {100, 200, "O"}};
  e.bonds = {{1, 2, 1}, {1, 3, 2}};
  e.install();
  G210();
  EXPECT_EQ(DIA2D.IHYD[1], 0);
  EXPECT_EQ(DIA2D.ICHG[1], -1);
}

TEST_F(Tables, HighlightColoursAndTheCache) {
  DiagramEntry e;
  e.atoms = {{100, 100}, {200, 100}, {300, 100}};
  e.bonds = {{1, 2}, {2, 3}};
  e.install();
  HILFLG.KCOLA[0] = HILFLG.KCOLA[1] = 2;
  HILFLG.HILPR[0] = 2;
  HILFLG.HILPR[1] = 1;
  HILFLG.HILPR[2] = 3;   // a pair whose bond is 2-3 but atom 3 is plain
  HILFLG.HILPR[3] = 2;
  HILFLG.HILPR[4] = 1;   // a pair with no bond
  HILFLG.HILPR[5] = 3;
  HILFLG.NHILPR = 6;
  HILFLG.HILPCL = {2, 2, 2};
  G210();
  EXPECT_EQ(DIA2D.KCOLB[1], 2);
  EXPECT_EQ(DIA2D.KCOLB[2], 1);
  EXPECT_EQ(HILFLG.KCOLA[2], 1);   // 0 became 1
  // The same entry again: the tables are not rebuilt, only the colours.
  DIA2D.IATX[1] = 777;
  HILFLG.KCOLA[0] = 1;
  G210();
  EXPECT_EQ(DIA2D.IATX[1], 777);
  EXPECT_EQ(DIA2D.KCOLB[1], 1);
  // Forgotten markers rebuild.
  ENTCCH.MARK = {-1, -1, -1, -1, -1};
  G210();
  EXPECT_EQ(DIA2D.IATX[1], 100);
}

}  // namespace
}  // namespace dorva::test
