// MOL2 and FDAT records of entries that the database tool built from
// readable descriptions: atom and bond types from the diagram, each bonded
// hydrogen once, read back by Open Babel; the cell's standard deviations
// and the symmetry-generated atoms in both exports.
#include <gemmi/symmetry.hpp>
#include <gemmi/unitcell.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "db/coords_export.hpp"
#include "db/geometry.hpp"
#include "db/mol2.hpp"
#include "frame/text.hpp"
#include "tests/db/entry/described_database.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

std::string run(const std::string& cmd) { return test_support::command_output(cmd); }

std::string entries(const std::string& name) {
  return test_support::read_file(std::string(DORVA_TEST_DATA) + "/db/" + name);
}

class DescribedExport : public test::DescribedDatabase {
 protected:
  // The current entry written as MOL2 (or FDAT) into NAME; its lines.
  std::vector<std::string> write(const std::string& name, CoordFormat format) {
    const std::string file = (dir / name).string();
    int skipped = 0;
    EXPECT_TRUE(export_coordinates(file, format, {}, true, skipped));
    return test_support::read_lines(file);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

// The types of the MOL2 atoms by label, and of the bonds by their atoms' labels.
std::map<std::string, std::string> atom_types() {
  std::map<std::string, std::string> t;
  for (const Mol3Atom& a : M2MOL.atoms3) t[std::string(used_part(a.label))] = std::string(used_part(a.typ));
  return t;
}
int bond_code(const std::string& l1, const std::string& l2) {
  for (const Mol3Bond& b : M2MOL.sorted) {
    const std::string a(used_part(M2MOL.atoms3[static_cast<std::size_t>(b.a1 - 1)].label));
    const std::string c(used_part(M2MOL.atoms3[static_cast<std::size_t>(b.a2 - 1)].label));
    if ((a == l1 && c == l2) || (a == l2 && c == l1)) return b.code;
  }
  return -1;
}

// Open Babel's own SYBYL types, by label, of the molecule it read from FILE.
std::map<std::string, std::string> babel_types(const std::string& file) {
  std::istringstream in(run("obabel -imol2 " + file + " -omol2 2>/dev/null"));
  std::map<std::string, std::string> types;
  bool atoms = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("@<TRIPOS>", 0) == 0) atoms = line == "@<TRIPOS>ATOM";
    std::istringstream l(line);
    std::string n, label, x, y, z, type;
    if (atoms && l >> n >> label >> x >> y >> z >> type) types[label] = type;
  }
  return types;
}

// Each molecule typed from its diagram (match 3): the telling atom and bond
// types, the diagram holding every hydrogen once, and Open Babel's reading
// of the file: its formula, its own types of the telling atoms, and its
// canonical SMILES (aromatic ring, nitrile, ammonium, amide as such; MOL2
// holds no formal charges, so the carboxylate's shows through its types).
TEST_F(DescribedExport, Mol2TypesFromTheDiagram) {
  build(entries("typing.txt"));
  if (IsSkipped()) return;
  struct Case {
    const char* refcode;
    std::map<std::string, std::string> types;
    std::vector<std::tuple<const char*, const char*, int>> bonds;  // atoms, bond code
    int diagram_atoms;  // diagram atoms and their label hydrogens
    const char* formula;
    const char* smiles;
  };
  const Case cases[] = {
      {"TYPBNZ", {{"C1", "C.ar"}, {"C2x", "C.ar"}, {"H1", "H"}}, {{"C1", "C2", 5}, {"C3", "C1x", 5}, {"C1", "H1", 1}},
       12, "C6H6", "c1ccccc1"},
      {"TYPCN", {{"C1", "C.3"}, {"C2", "C.1"}, {"N1", "N.1"}}, {{"C2", "N1", 3}, {"C1", "C2", 1}}, 6, "C2H3N",
       "CC#N"},
      {"TYPOAC", {{"C2", "C.2"}, {"O1", "O.co2"}, {"O2", "O.co2"}, {"Na1", "Na"}}, {{"C2", "O1", 2}}, 8,
       "C2H3NaO2", nullptr},
      {"TYPNH4", {{"C1", "C.3"}, {"N1", "N.4"}, {"H4", "H"}, {"Cl1", "Cl"}}, {{"C1", "N1", 1}, {"N1", "H4", 1}}, 9,
       "CH6ClN", "C[NH3+].[Cl-]"},
      {"TYPAMD", {{"C2", "C.2"}, {"O1", "O.2"}, {"N1", "N.am"}}, {{"C2", "N1", 8}, {"C2", "O1", 2}}, 9, "C2H5NO",
       "CC(=O)N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refcode);
    fetch(c.refcode);
    const auto lines = write(std::string(c.refcode) + ".mol2", CoordFormat::mol2);
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(M2MOL.mode, MODE_MATCH);
    EXPECT_EQ(std::string(used_part(lines[6])), "Generated from the ZEL");  // no imperfect-match warning
    EXPECT_EQ(static_cast<int>(M2MOL.atoms2.size()), c.diagram_atoms);
    const auto types = atom_types();
    for (const auto& [label, type] : c.types) EXPECT_EQ(types.at(label), type) << label;
    for (const auto& [a, b, code] : c.bonds) EXPECT_EQ(bond_code(a, b), code) << a << "-" << b;
    const std::string file = path(std::string(c.refcode) + ".mol2");
    EXPECT_NE(run("obabel -imol2 " + file + " -otxt --append formula 2>/dev/null").find(c.formula), std::string::npos);
    const auto babel = babel_types(file);
    for (const auto& [label, type] : c.types) EXPECT_EQ(babel.count(label) ? babel.at(label) : "", type) << label;
    if (c.smiles) {
      std::istringstream smiles(run("obabel -imol2 " + file + " -ocan 2>/dev/null"));
      std::string got;
      smiles >> got;
      EXPECT_EQ(got, c.smiles);
    }
  }
}

// A molecule on a centre of symmetry (KEYWRD01: C1 and O1 stored, their
// images by the inversion and one more copy of C1 generated): the generated
// atoms in the MOL2 (at gemmi's distances, typed from the diagram) and in the
// FDAT records, with the cell's standard deviations in the FDAT cell line.
TEST_F(DescribedExport, GeneratedAtomsAndCellDeviations) {
  build(entries("keywords.txt"));
  if (IsSkipped()) return;
  fetch("KEYWRD01");
  const auto mol2 = write("g.mol2", CoordFormat::mol2);
  ASSERT_EQ(M2MOL.atoms3.size(), 5u);
  EXPECT_EQ(M2MOL.mode, MODE_MATCH);
  const gemmi::UnitCell cell(7.123, 8.45, 9.5, 90, 101.25, 90);
  const gemmi::Fractional c1(0.05, 0.10, 0.02), o1(0.12, 0.21, -0.05);
  auto image = [&](const char* triplet, const gemmi::Fractional& f) {
    const auto p = gemmi::parse_triplet(triplet).apply_to_xyz({f.x, f.y, f.z});
    return cell.orthogonalize(gemmi::Fractional(p[0], p[1], p[2]));
  };
  auto dist = [](std::size_t i, std::size_t j) {
    float d = 0;
    GEODST(M2MOL.atoms3[i].xyz, M2MOL.atoms3[j].xyz, d);
    return d;
  };
  EXPECT_NEAR(dist(0, 2), cell.orthogonalize(c1).dist(image("-x,-y,-z", c1)), 2e-3);
  EXPECT_NEAR(dist(1, 3), cell.orthogonalize(o1).dist(image("-x,-y,-z", o1)), 2e-3);
  EXPECT_NEAR(dist(0, 3), cell.orthogonalize(c1).dist(image("-x,-y,-z", o1)), 2e-3);
  EXPECT_NEAR(dist(1, 4), cell.orthogonalize(o1).dist(image("1-x,1/2+y,1/2-z", c1)), 2e-3);
  EXPECT_EQ(std::string(used_part(M2MOL.atoms3[2].label)), "C1B");
  EXPECT_EQ(std::string(used_part(M2MOL.atoms3[4].label)), "C1A");
  EXPECT_EQ(std::string(used_part(M2MOL.atoms3[2].typ)), "C.2");  // typed from the diagram as C1 is
  EXPECT_EQ(M2MOL.sorted.size(), 3u);
  const std::string report = run("obabel -imol2 " + path("g.mol2") + " -otxt --append \"atoms bonds\" 2>/dev/null");
  EXPECT_NE(report.find("KEYWRD01 5 3"), std::string::npos) << report;

  const auto fdat = write("g.dat", CoordFormat::fdat);
  ASSERT_GE(fdat.size(), 2u);
  EXPECT_EQ(fdat[0].substr(44, 6), "  2  3");  // NATOM, NSAT
  EXPECT_EQ(fdat[1].substr(42, 12), " 213 0 0 3 0");  // standard deviations of a, b, c, alpha, beta, gamma
  EXPECT_EQ(fdat[1].substr(57, 3), "123");            // the density, two decimals
  std::string atoms;
  for (const auto& l : fdat) atoms += l;
  for (const char* label : {"C1B ", "O1B ", "C1A "}) EXPECT_NE(atoms.find(label), std::string::npos) << atoms;
}

}  // namespace
}  // namespace dorva
