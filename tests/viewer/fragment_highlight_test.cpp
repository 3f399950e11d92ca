// The matched-fragment file: hits found by test and fragment number among
// others, their atoms highlighted; damaged records (sizes that disagree or
// exceed the room) highlight nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/units.hpp"
#include "tests/support/support.hpp"
#include "viewer/model.hpp"
#include "viewer/viewer_screen.hpp"
#include "viewer/viewer_state.hpp"

namespace dorva {
namespace {

struct Hit {
  int test, fragment, n1, n2;
  std::vector<std::int32_t> atoms;   // written as given, whatever the counts say
};

class FgnFile : public ::testing::Test {
 protected:
  void write(const std::vector<Hit>& hits) {
    unit_close(20);
    OpenSpec spec;
    spec.file = path;
    spec.status = "REPLACE";
    spec.form = Form::unformatted;
    ASSERT_EQ(unit_open(20, spec), 0);
    for (const Hit& h : hits) {
      unsigned char head[24] = {};
      std::memcpy(head, &h.test, 4);
      std::memcpy(head + 4, &h.fragment, 4);
      std::memcpy(head + 8, "ABCDEF01", 8);
      std::memcpy(head + 16, &h.n1, 4);
      std::memcpy(head + 20, &h.n2, 4);
      ASSERT_EQ(unit_write_unformatted(20, head, 24), 0);
      ASSERT_EQ(unit_write_unformatted(20, h.atoms.data(), h.atoms.size() * 4), 0);
    }
    unit_flush(20);
  }
  void SetUp() override {
    reset_viewer_records();
    HILCLR(HILFLG);
  }
  void TearDown() override {
    unit_close(20);
    std::remove(path.c_str());
  }
  int highlighted() const {
    int n = 0;
    for (int v : HILFLG.HIL3D) n += v == 2;
    return n;
  }
  std::string path = test_support::scratch_path("hits.fgn");
};

TEST_F(FgnFile, TheRowsHitAmongOthers) {
  write({{1, 1, 3, 1, {1, 2, 3}}, {2, 1, 2, 1, {7, 8}}, {1, 2, 2, 2, {4, 5, 6, 9}}});
  int status = -1;
  highlight_hit(entry, model3d, HILFLG, 1, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(highlighted(), 4);
  for (int a : {4, 5, 6, 9}) EXPECT_EQ(HILFLG.HIL3D[std::size_t(a - 1)], 2) << a;
  EXPECT_EQ(HILFLG.HIL3D[0], 1);
  HILCLR(HILFLG);
  highlight_hit(entry, model3d, HILFLG, 2, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(HILFLG.HIL3D[6], 2);
  // Not in the file, and fragment 0: not found, nothing highlighted.
  HILCLR(HILFLG);
  highlight_hit(entry, model3d, HILFLG, 3, 1, status);
  EXPECT_EQ(status, 1);
  highlight_hit(entry, model3d, HILFLG, 1, 0, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(highlighted(), 0);
}

TEST_F(FgnFile, DamagedRecordsHighlightNothing) {
  const std::vector<Hit> cases[] = {
      {{1, 1, 4, 1, {1, 2, 3}}},             // shorter than its counts
      {{1, 1, 1001, 1, std::vector<std::int32_t>(1001, 1)}},  // beyond the room
      {{1, 1, -2, 3, {1, 2}}},               // negative count
  };
  for (const auto& hits : cases) {
    write(hits);
    HILCLR(HILFLG);
    int status = -1;
    highlight_hit(entry, model3d, HILFLG, 1, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(highlighted(), 0);
  }
  // A header cut short ends the search.
  unit_close(20);
  OpenSpec spec;
  spec.file = path;
  spec.status = "REPLACE";
  spec.form = Form::unformatted;
  ASSERT_EQ(unit_open(20, spec), 0);
  std::int32_t half[3] = {1, 1, 0};
  ASSERT_EQ(unit_write_unformatted(20, half, sizeof half), 0);
  unit_flush(20);
  int status = -1;
  highlight_hit(entry, model3d, HILFLG, 1, 1, status);
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace dorva
