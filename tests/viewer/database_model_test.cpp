// The 3D model of entries written by the database tool and read through
// the list and the current-entry reader: operators doubled by the centre of
// symmetry, elements from the stored codes, bond types from the diagram,
// packing against gemmi, and the cache following the current entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../db/entry/database_fixture.hpp"
#include "viewer/packing.hpp"
#include "viewer_fixture.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDescription = R"(entry VIEWAA01
  cell 7.123 8.45 9.5 90 101.25 90
  spacegroup 14 P21/c
  symop x,y,z
  symop -x,1/2+y,1/2-z
  centrosymmetric
  atom C1 C 0.10 0.20 0.30
  atom C2 C 0.25 0.24 0.33
  atom O1 O 0.30 0.35 0.36
  atom HG1 H 0.05 0.12 0.27
  bond C1 C2 5
  bond C2 O1 2
  bond C1 HG1 1
end
entry VIEWAB01
  cell 10 10 10 90 90 90
  atom C1 C 0.5 0.5 0.5
  atom C2 C 0.6 0.5 0.5
  bond C1 C2 1
end
)";

class DatabaseModel : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::reading_scratch("viewer_model");
    std::ofstream(dir / "d.txt") << kDescription;
    const std::string tool = std::string(DORVA_BINARY_DIR) + "/tools/dorva-make-db";
    if (!fs::exists(tool)) GTEST_SKIP() << "dorva-make-db is not built";
    const std::string cmd = tool + " " + (dir / "d.txt").string() + " " + (dir / "db").string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    test::fresh_reader((dir / "db.lst").string());
    test::fresh_viewer();
    ::testing::internal::CaptureStderr();
    int op = U200_OPEN;
    U200(op);
    ::testing::internal::GetCapturedStderr();
  }
  void TearDown() override {
    fs::remove_all(dir);
    test::fresh_reader("");
  }
  void fetch(const char* refcode) {
    int status = -1;
    GETENT(refcode, entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT, entry.ENTTXT, status);
    ASSERT_EQ(status, 0);
  }
  fs::path dir;
};

TEST_F(DatabaseModel, EntryThroughTheReader) {
  fetch("VIEWAA01");
  GET3DM();
  ASSERT_EQ(MDLATM.RSN3D, RSN_BUILT);
  EXPECT_EQ(MDLCEL.NSYMOP, 4);
  ASSERT_EQ(MDLATM.TATOM, 4);
  EXPECT_EQ(MDLLAB.LABEL[3].substr(0, 4), "HG1 ");
  EXPECT_EQ(MDLATM.ATELEM[3], MVELEM("H ", 2));   // hydrogen, not mercury
  ASSERT_EQ(MDLBND.NBOND, 3);
  for (int k = 1; k <= 3; ++k) {
    const int a = MDLBND.BND1[static_cast<std::size_t>(k - 1)], b = MDLBND.BND2[static_cast<std::size_t>(k - 1)];
    const int lo = std::min(a, b), hi = std::max(a, b);
    const int want = lo == 1 && hi == 2 ? 5 : lo == 2 && hi == 3 ? 2 : 1;
    EXPECT_EQ(MDLBND.BNDTYP[static_cast<std::size_t>(k - 1)], want) << a << "-" << b;
  }
  EXPECT_EQ(MDLATM.ATNCON[0], 2);
  EXPECT_EQ(PCKATM.NRSOWN, 1);
  MVPACK();
  EXPECT_EQ(PCKATM.NRSPCK, 4);       // a general position: one copy per operator
  EXPECT_EQ(MDLATM.NATPCK, 16);
  const gemmi::UnitCell uc(7.123, 8.45, 9.5, 90, 101.25, 90);
  for (int n = 5; n <= MDLATM.NATPCK; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const auto p = uc.orthogonalize(gemmi::Fractional(MDLATM.ATFX[i], MDLATM.ATFY[i], MDLATM.ATFZ[i]));
    const std::size_t q = static_cast<std::size_t>(MDLATM.ATPAR[i] - 1);
    const auto o = uc.orthogonalize(gemmi::Fractional(MDLATM.ATFX[q], MDLATM.ATFY[q], MDLATM.ATFZ[q]));
    // Same distance from the copy's residue centre as the parent from its own.
    const std::size_t r = static_cast<std::size_t>(MDLATM.ATRES[i] - 1);
    const auto rc = uc.orthogonalize(gemmi::Fractional(PCKATM.RSFX[r], PCKATM.RSFY[r], PCKATM.RSFZ[r]));
    const auto oc = uc.orthogonalize(gemmi::Fractional(PCKATM.RSFX[0], PCKATM.RSFY[0], PCKATM.RSFZ[0]));
    EXPECT_NEAR(p.dist(rc), o.dist(oc), 1e-4);
  }
  // Another entry is built afresh; asking again for it builds nothing.
  fetch("VIEWAB01");
  GET3DM();
  EXPECT_EQ(MDLATM.TATOM, 2);
  EXPECT_EQ(MDLATM.NATPCK, 2);
  EXPECT_EQ(MDLCEL.NSYMOP, 1);
  MDLATM.ATX[0] = 99.0f;
  GET3DM();
  EXPECT_EQ(MDLATM.ATX[0], 99.0f);
}

}  // namespace
}  // namespace dorva
