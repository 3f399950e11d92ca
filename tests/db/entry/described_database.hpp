// A database built by the database tool from a description written in the
// test, opened as the -db list for the current-entry reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "database_fixture.hpp"

namespace dorva::test {

class DescribedDatabase : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
    fresh_reader("");
  }
  // Builds DESCRIPTION and opens it; skips the test when the tool is not
  // built (callers return on IsSkipped()).
  void build(const std::string& description) {
    dir = reading_scratch("described");
    const std::string tool = std::string(DORVA_BINARY_DIR) + "/tools/dorva-make-db";
    if (!std::filesystem::exists(tool)) {
      GTEST_SKIP() << "dorva-make-db is not built";
    }
    std::ofstream(dir / "d.txt") << description;
    const std::string cmd = tool + " " + (dir / "d.txt").string() + " " + (dir / "db").string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << description;
    fresh_reader((dir / "db.lst").string());
    ::testing::internal::CaptureStderr();
    int op = U200_OPEN;
    U200(op);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(entry.ENTSTA.highest, MAXLEV);
  }
  // Makes REFCODE the current entry, read to its data sections.
  void fetch(const std::string& refcode) {
    int status = -1;
    GETENT(refcode, entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT, entry.ENTTXT, status);
    ASSERT_EQ(status, 0) << refcode;
    std::string got;
    GETREF(got);
    ASSERT_EQ(got.substr(0, refcode.size()), refcode);
  }
  std::filesystem::path dir;
};

}  // namespace dorva::test
