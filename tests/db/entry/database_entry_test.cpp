// One entry from a readable description, through the database tool, the
// list and the current-entry reader to its field values, unpacked atoms and
// their geometry, checked against gemmi.
#include <gemmi/calculate.hpp>
#include <gemmi/symmetry.hpp>
#include <gemmi/unitcell.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "database_fixture.hpp"
#include "db/fields.hpp"
#include "db/geometry.hpp"
#include "db/model_cell.hpp"
#include "db/unpack.hpp"
#include "frame/text.hpp"

namespace dorva {
namespace {

// The cell record that ORTMAT fills and FRTOCA reads.
ModelCellRecord model_cell;

namespace fs = std::filesystem;

// The atoms carry a negative coordinate and one above 1, so a reader that folded atoms back into
// the cell would show up in the tests. The second entry makes the count of entries reported at
// opening 2.
constexpr const char* kDescription = R"(entry TESTAB01
  cell 7.123 8.45 9.5 90 101.25 90
  spacegroup 14 P21/c
  symop x,y,z
  symop -x,1/2+y,1/2-z
  centrosymmetric
  z 4
  year 1995
  journal 4
  volume 117
  page 1234
  text COMP Ethanol
  text FORM C2 H6 O
  atom C1 C 0.1 0.2 0.3
  atom C2 C 0.25 -0.2 0.3
  atom O1 O 0.3 0.35 1.25
  atom Cl12 Cl 0.5 0.5 0.5
  bond C1 C2 1
  bond C2 O1 2
end
entry OTHER001
  cell 10 10 10 90 90 90
  atom C1 C 0 0 0
end
)";

class DatabaseEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::reading_scratch("database_entry");
    // The temporary stream is closed at the end of this statement, so the description is complete
    // on disk before the tool reads it.
    std::ofstream(dir / "d.txt") << kDescription;
    std::string tool = std::string(DORVA_BINARY_DIR) + "/tools/dorva-make-db";
    // A skip leaves SetUp at once and the test body does not run, but TearDown still does and
    // removes the directory.
    if (!fs::exists(tool)) GTEST_SKIP() << "dorva-make-db is not built";
    std::string cmd = tool + " " + (dir / "d.txt").string() + " " + (dir / "db").string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    test::fresh_reader((dir / "db.lst").string());
    ::testing::internal::CaptureStderr();
    int op = U200_OPEN;
    U200(op);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), " number of database entries=  2\n");
    int status = -1;
    // Loads the global entry. The field and atom calls in the tests name no entry, so this has to
    // succeed first.
    GETENT("TESTAB01", entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT, entry.ENTTXT, status);
    ASSERT_EQ(status, 0);
  }
  void TearDown() override {
    fs::remove_all(dir);
    // Closes the handles and clears the current entry and the -db option, so nothing carries over
    // into the next test.
    test::fresh_reader("");
  }
  fs::path dir;
};

std::string value(int code) {
  std::string t(40, ' ');
  KWVALU(code, t);
  return std::string(used_part(t));
}

TEST_F(DatabaseEntry, FieldValues) {
  std::string r;
  GETREF(r);
  EXPECT_EQ(r, "TESTAB01");
  EXPECT_EQ(value(46), "TESTAB01");
  EXPECT_EQ(value(32), "C2 H6 O");
  EXPECT_EQ(value(33), "Ethanol");
  EXPECT_EQ(value(48), "117");
  EXPECT_EQ(value(49), "1234");
  EXPECT_EQ(value(50), "P21/c");
  EXPECT_EQ(value(51), "J.Am.Chem.Soc.");
  EXPECT_EQ(value(69), "1995");
  EXPECT_EQ(value(73), "14");
  EXPECT_EQ(value(77), "4.00");
  EXPECT_EQ(value(81), "7.123");
  EXPECT_EQ(value(82), "8.45");
  EXPECT_EQ(value(85), "101.25");
  // Counted from the atom list, which has no hydrogens, unlike the formula text of field 32.
  EXPECT_EQ(value(119), "C2 Cl1 O1");
  gemmi::UnitCell cell(7.123, 8.45, 9.5, 90, 101.25, 90);
  // The volume is about 560.81, so this field reads 561 and the next, a quarter of it, about
  // 140.20.
  EXPECT_EQ(value(230), std::to_string(std::lround(cell.volume)));
  EXPECT_NEAR(std::stod(value(229)), cell.volume / 4, 0.002);
  EXPECT_EQ(SCRBIT(153), 1);
  EXPECT_EQ(SCRBIT(152), 1);
  EXPECT_EQ(SCRBIT(99), 1);
}

TEST_F(DatabaseEntry, AtomsAndTheirGeometry) {
  std::vector<std::string> labels(10);
  std::vector<int> x(10), y(10), z(10);
  int next = 0;
  GMLABL(labels, 1, next, 10);
  // One past the last atom filled: four atoms from position 1 give 5.
  ASSERT_EQ(next, 5);
  GMCOOR(x, y, z, 1, next);
  ASSERT_EQ(next, 5);
  EXPECT_EQ(used_part(labels[0]), "C1");
  EXPECT_EQ(used_part(labels[3]), "Cl12");
  // Coordinates are integers in units of 1e-5 of a cell edge: 0.25 is 25000, and 1.25 stays
  // 125000.
  EXPECT_EQ(x[1], 25000);
  EXPECT_EQ(y[1], -20000);
  EXPECT_EQ(z[2], 125000);

  // The cell as stored, orthogonalised, and the atoms' geometry.
  model_cell.reset();
  for (int k = 0; k < 6; ++k) {
    int w = CDMSK(21 + k);
    // The last digit of a word counts the decimals of the rest: 71233 gives 7123 / 10^3 = 7.123.
    model_cell.CELL[static_cast<std::size_t>(k)] = static_cast<float>((w / 10) / std::pow(10.0, w % 10));
  }
  // Has to follow the filling of CELL and precede FRTOCA, which reads the matrix made here.
  ORTMAT(model_cell);
  gemmi::UnitCell cell(7.123, 8.45, 9.5, 90, 101.25, 90);
  Vec3 p[4];
  gemmi::Position q[4];
  for (int i = 0; i < 4; ++i) {
    FRTOCA(model_cell, x[i] / 1e5f, y[i] / 1e5f, z[i] / 1e5f, p[i][0], p[i][1], p[i][2]);
    q[i] = cell.orthogonalize(gemmi::Fractional(x[i] / 1e5, y[i] / 1e5, z[i] / 1e5));
  }
  float d, a, t;
  // Distances and angles are compared, not positions, so the two orthogonalisations need not place
  // their axes alike.
  GEODST(p[0], p[1], d);
  EXPECT_NEAR(d, q[0].dist(q[1]), 1e-4);
  GEOANG(p[0], p[1], p[2], a);
  EXPECT_NEAR(a, gemmi::deg(gemmi::calculate_angle(q[0], q[1], q[2])), 0.01);
  GEOTOR(p[0], p[1], p[2], p[3], t);
  EXPECT_NEAR(t, gemmi::deg(gemmi::calculate_dihedral(q[0], q[1], q[2], q[3])), 0.01);

  // The stored operators and their inverses.
  ASSERT_EQ(stored_operators(), 2);
  // The last two are the first two negated, translations included and not brought back into 0 to
  // 1.
  const char* triplets[] = {"x,y,z", "-x,1/2+y,1/2-z", "-x,-y,-z", "x,-1/2-y,-1/2+z"};
  for (int op = 1; op <= 4; ++op) {
    // GMSYOP overwrites the coordinates, so each pass starts from fresh copies of atom 2. Operator
    // 2 takes (25000, -20000, 30000) to (-25000, 30000, 20000), and operator 4 gives the negative
    // of that.
    int k = op, a1 = x[1], a2 = y[1], a3 = z[1];
    GMSYOP(k, 555, a1, a2, a3);
    auto r = gemmi::parse_triplet(triplets[op - 1]).apply_to_xyz({x[1] / 1e5, y[1] / 1e5, z[1] / 1e5});
    EXPECT_NEAR(a1, r[0] * 1e5, 1) << op;
    EXPECT_NEAR(a2, r[1] * 1e5, 1) << op;
    EXPECT_NEAR(a3, r[2] * 1e5, 1) << op;
  }
}

}  // namespace
}  // namespace dorva
