// The demo database against the demo job: every row of the job's table is
// measured again on its entry's coordinates as the database holds them, the
// matched fragments name the atoms measured, and the entries carry their
// cells, packed refcodes and text fields.
#include <gemmi/unitcell.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/db/zel_entries.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

const std::string kDemo = std::string(DORVA_TEST_SOURCE) + "/../../examples/demo/demo";
const std::string kList = std::string(DORVA_BINARY_DIR) + "/demo/demo.lst";

struct Row {
  int test, nfrag;
  std::string refcode;
  std::vector<double> values;
  std::vector<int> atoms;
};

// The rows of the job ROOT's table (NVALUES values after the refcode) with
// the atoms of their matched fragments.
std::vector<Row> job_rows(const std::string& root, int nvalues) {
  std::vector<Row> rows;
  std::ifstream tab(root + ".tab"), fgn(root + ".fgn.txt");
  std::string line;
  while (std::getline(tab, line) && line != "! end") {
  }
  while (std::getline(tab, line)) {
    Row r{};
    r.test = std::stoi(line.substr(1));
    tab >> r.nfrag >> r.refcode;
    r.values.resize(static_cast<std::size_t>(nvalues));
    for (double& v : r.values) tab >> v;
    std::getline(tab, line);
    rows.push_back(r);
  }
  size_t k = 0;
  while (std::getline(fgn, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    int test, frag, n1, n2;
    std::string code;
    ss >> test >> frag >> code >> n1 >> n2;
    if (k < rows.size() && rows[k].test == test && rows[k].nfrag == frag && rows[k].refcode == code) {
      int a = 0;
      for (int q = 0; q < n1 * n2 && ss >> a; ++q) rows[k].atoms.push_back(a);
    }
    ++k;
  }
  EXPECT_EQ(k, rows.size());
  return rows;
}

using V = std::array<float, 3>;
V minus(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float dotp(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V crossp(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The entry REFCODE of the list L, read whole; CODE its refcode as stored.
void read_entry(int l, const std::string& refcode, std::string& code, test::ReadEntry& e) {
  int comparison = 1, result = 0;
  zelf_list_find(l, refcode, 8, comparison, result);
  ASSERT_EQ(comparison, 0);
  zelf_list_get_ith(l, zelf_list_position(l), code, result);
  ASSERT_EQ(result, 1);
  zelf_list_get_mask(l, e.mask, result);
  zelf_list_get_text(l, e.tdir, e.text, result);
  zelf_list_get_conn(l, e.conn, result);
  zelf_list_get_data(l, e.ddir, e.data, result);
  ASSERT_EQ(result, 1);
}

// The fractional coordinates of stored atom N of an entry.
gemmi::Fractional stored_atom(const test::ReadEntry& e, int n) {
  double f[3];
  for (int j = 0; j < 3; ++j) {
    const int v = e.data[static_cast<std::size_t>(e.ddir[3] + 3 * (n - 1) + j)];
    f[j] = (v / 1000) / std::pow(10.0, std::abs(v) % 10);
  }
  return gemmi::Fractional(f[0], f[1], f[2]);
}

gemmi::UnitCell stored_cell(const test::ReadEntry& e) {
  double c[6];
  for (int k = 0; k < 6; ++k) {
    const int w = e.mask[static_cast<std::size_t>(20 + k)];
    c[k] = (w / 10) / std::pow(10.0, w % 10);
  }
  return gemmi::UnitCell(c[0], c[1], c[2], c[3], c[4], c[5]);
}

TEST(DemoDatabase, TableValuesAreTheEntriesGeometry) {
  test::fresh_library();
  ASSERT_TRUE(std::filesystem::exists(kList)) << "the build makes the demo database";
  zelf_init();
  const int l = zelf_list_open(kList, static_cast<int>(kList.size()));
  ASSERT_GE(l, 0);
  EXPECT_EQ(zelf_list_count(l), 207);  // 200 butane and diol entries, 7 of the chemistry job
  const std::vector<Row> rows = job_rows(kDemo, 3);
  ASSERT_GT(rows.size(), 200u);
  int gauche = 0, trans = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.refcode);
    ASSERT_EQ(r.atoms.size(), 4u);
    test::ReadEntry e;
    std::string code;
    ASSERT_NO_FATAL_FAILURE(read_entry(l, r.refcode, code, e));
    // Refcode packed in mask words 43 and 44, and first in the text.
    std::string packed;
    for (int w : {42, 43})
      for (int b = 3; b >= 0; --b) packed.push_back(static_cast<char>((e.mask[w] >> (8 * b)) & 0xff));
    EXPECT_EQ(packed, code);
    EXPECT_EQ(std::string(e.text.data(), 8), code);
    const std::string compound(e.text.data() + e.tdir[1], e.tdir[2] - e.tdir[1]);
    EXPECT_EQ(compound, r.test == 1 ? "Butane" : "Ethane-1,2-diol");
    // The cell, and c along z with b in the y-z plane.
    float cell[6];
    for (int k = 0; k < 6; ++k) {
      const int w = e.mask[20 + k];
      cell[k] = static_cast<float>((w / 10) / std::pow(10.0, w % 10));
    }
    const float rad = 57.29578f;
    const float ca = std::cos(cell[3] / rad), cb = std::cos(cell[4] / rad), cg = std::cos(cell[5] / rad);
    const float sa = std::sin(cell[3] / rad), sb = std::sin(cell[4] / rad);
    const float cs = (ca * cb - cg) / (sa * sb), sn = std::sqrt(1 - cs * cs);
    const float a11 = cell[0] * sb * sn, a21 = -cell[0] * sb * cs, a22 = cell[1] * sa, a31 = cell[0] * cb,
                a32 = cell[1] * ca, a33 = cell[2];
    V p[4];
    for (int k = 0; k < 4; ++k) {
      float f[3];
      for (int j = 0; j < 3; ++j) {
        const int v = e.data[e.ddir[3] + 3 * (r.atoms[k] - 1) + j];
        f[j] = static_cast<float>((v / 1000) / std::pow(10.0, std::abs(v) % 10));
      }
      p[k] = {a11 * f[0], a21 * f[0] + a22 * f[1], a31 * f[0] + a32 * f[1] + a33 * f[2]};
    }
    const V bond = r.test == 1 ? minus(p[1], p[2]) : minus(p[0], p[1]);
    EXPECT_NEAR(std::sqrt(dotp(bond, bond)), r.values[0], 1e-3);
    const V u = minus(p[0], p[1]), v = minus(p[2], p[1]);
    EXPECT_NEAR(std::acos(dotp(u, v) / std::sqrt(dotp(u, u) * dotp(v, v))) * rad, r.values[1], 0.01);
    const V b1 = minus(p[1], p[0]), b2 = minus(p[2], p[1]), b3 = minus(p[3], p[2]);
    const V n1 = crossp(b1, b2), n2 = crossp(b2, b3);
    const float t = std::atan2(dotp(crossp(n1, n2), b2) / std::sqrt(dotp(b2, b2)), dotp(n1, n2)) * rad;
    EXPECT_NEAR(std::remainder(t - r.values[2], 360.0), 0.0, 0.01);
    (std::fabs(t) > 120 ? trans : gauche) += 1;
  }
  // Both torsion families are there.
  EXPECT_GT(trans, 60);
  EXPECT_GT(gauche, 60);
  int result = 0;
  zelf_list_close(l, 0, result);
  zelf_exit();
}

// The chemistry job: each row's bond measured again on its entry (gemmi's
// orthogonalisation), each entry typed from its diagram; the PDB-linked
// entry names its code, and its PDB file, where the link's search looks
// under the demo's pdb folder, holds the entry's atoms (read by Open Babel).
TEST(DemoDatabase, ChemistryJobAndTheLinkedEntrysPdbFile) {
  test::fresh_library();
  ASSERT_TRUE(std::filesystem::exists(kList)) << "the build makes the demo database";
  zelf_init();
  const int l = zelf_list_open(kList, static_cast<int>(kList.size()));
  ASSERT_GE(l, 0);
  const std::string chem = std::string(DORVA_TEST_SOURCE) + "/../../examples/demo/chem";
  const std::vector<Row> rows = job_rows(chem, 1);
  ASSERT_EQ(rows.size(), 7u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.refcode);
    test::ReadEntry e;
    std::string code;
    ASSERT_NO_FATAL_FAILURE(read_entry(l, r.refcode, code, e));
    ASSERT_EQ(r.atoms.size(), 2u);
    const gemmi::UnitCell cell = stored_cell(e);
    const gemmi::Position p = cell.orthogonalize(stored_atom(e, r.atoms[0]));
    const double d = p.dist(cell.orthogonalize(stored_atom(e, r.atoms[1])));
    EXPECT_NEAR(d, r.values[0], 1e-3);
    EXPECT_EQ(e.mask[35], 3);  // MATF: the diagram matches atom for atom
  }
  test::ReadEntry e;
  std::string code;
  ASSERT_NO_FATAL_FAILURE(read_entry(l, "GLYGLY", code, e));
  EXPECT_EQ(e.mask[37], 4);  // CATF: PDB-linked
  const std::string qualifier(e.text.data() + e.tdir[2], static_cast<std::size_t>(e.tdir[3] - e.tdir[2]));
  EXPECT_NE(qualifier.find("ID-9DVA"), std::string::npos) << qualifier;
  const std::string pdb = std::string(DORVA_TEST_SOURCE) + "/../../examples/demo/pdb/distr1/dv/pdb9dva.ent.gz";
  ASSERT_TRUE(std::filesystem::exists(pdb));
  const std::string xyz = test_support::command_output("gzip -dc " + pdb + " | obabel -ipdb -oxyz 2>/dev/null");
  std::istringstream in(xyz);
  int count = 0;
  std::string line;
  std::getline(in, line);
  count = std::atoi(line.c_str());
  std::getline(in, line);
  const int stored = (e.ddir[4] - e.ddir[3]) / 3;
  EXPECT_EQ(count, stored);
  const gemmi::UnitCell cell = stored_cell(e);
  int found = 0;
  for (double x, y, z; in >> line >> x >> y >> z;)
    for (int n = 1; n <= stored; ++n)
      if (cell.orthogonalize(stored_atom(e, n)).dist(gemmi::Position(x, y, z)) < 2e-3) {
        ++found;
        break;
      }
  EXPECT_EQ(found, stored);
  int result = 0;
  zelf_list_close(l, 0, result);
  zelf_exit();
}

TEST(DemoDatabase, BinaryFragmentFilesMatchTheirSources) {
  for (const std::string job : {"demo", "chem"}) {
    SCOPED_TRACE(job);
    const std::string source = std::string(DORVA_TEST_SOURCE) + "/../../examples/demo/" + job;
    const std::string made = (test::scratch_dir("demo_fgn") / (job + ".fgn")).string();
    ASSERT_EQ(test::run_command(std::string(DORVA_BINARY_DIR) + "/tools/dorva-make-fgn " + source + ".fgn.txt " + made),
              0);
    std::ifstream a(made, std::ios::binary), b(source + ".fgn", std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
    std::filesystem::remove_all(std::filesystem::path(made).parent_path());
  }
}

}  // namespace
}  // namespace dorva
