// The composed diagram entries (tests/data/diagram/composed.txt) built by
// the database tool and read through the database list, one at a time.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/db.hpp"
#include "db/reading.hpp"
#include "db/shown_entry.hpp"
#include "diagram/diagram.hpp"
#include "tests/db/entry/database_fixture.hpp"

namespace dorva::test {

// Every test builds its own database: SetUp runs the external tool on the composed text, opens the
// result through U200 and clears the diagram records, and fetch then loads one entry into the
// shared current-entry record.
class ComposedEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = reading_scratch("diagram_composed");
    const std::string tool = std::string(DORVA_BINARY_DIR) + "/tools/dorva-make-db";
    // The skip returns from this SetUp alone, so a derived SetUp must check IsSkipped() before it
    // goes on.
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "dorva-make-db is not built";
    const std::string cmd = tool + " " + std::string(DORVA_TEST_DATA) + "/diagram/composed.txt " +
                            (dir / "db").string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    fresh_reader((dir / "db.lst").string());
    ::testing::internal::CaptureStderr();
    int op = U200_OPEN;
    U200(op);
    ::testing::internal::GetCapturedStderr();
    DIA2D.reset();
    G2LAY.reset();
    G2REC.reset();
    ENTCCH.reset();
    HILFLG.reset();
  }
  void TearDown() override {
    G2REC.reset();
    std::filesystem::remove_all(dir);
    fresh_reader("");
  }
  // Makes REFCODE the current entry.
  void fetch(const std::string& refcode) {
    // Starting at -1 makes a status that is left unset count as a failure. The assertion below
    // returns from fetch only, not from the calling test.
    int status = -1;
    GETENT(refcode, entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT, entry.ENTTXT, status);
    ASSERT_EQ(status, 0) << refcode;
  }
  std::filesystem::path dir;
};

}  // namespace dorva::test
