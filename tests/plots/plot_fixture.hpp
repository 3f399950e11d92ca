// Shared fixture of the plot tests: a small loaded table (a distance, a
// torsion, an integer and a string column), fresh plot records and the
// plot style defaults.
#pragma once

#include "panels/dialogs.hpp"
#include "plots/plots.hpp"
#include "tests/tables/table_fixture.hpp"

namespace dorva::test {

// Distances and torsions of 15 rows; the reference statistics in the tests
// were computed from these by numpy and R.
inline constexpr float DIST[15] = {1.512f, 1.498f, 1.530f, 1.541f, 1.476f, 1.505f, 1.522f, 1.560f,
                                   1.489f, 1.517f, 1.533f, 1.601f, 1.470f, 1.508f, 1.526f};
inline constexpr float TORS[15] = {-175, 170, 178, -168, 160, -179, 175, -172,
                                   165,  180, -160, 172, -177, 168, -170};

class PlotTest : public TableTest {
 protected:
  PlotStyle style{};
  ParSel parsel{};
  NpSel npsel{};

  void SetUp() override {
    TableTest::SetUp();
    reset_plot_records();
    PLTDEF(style);
    std::string tab = "#      1\nI NFRAG\nL REFCOD\nD DIST\nT TOR\nI CNT\nL LAB\n! end\n";
    for (int i = 0; i < 15; ++i) {
      char row[200];
      std::snprintf(row, sizeof row, "#      1\n%d\nREF%05d\n%.3f\n%.1f\n%d\nL%d\n", i + 1, i, DIST[i],
                    TORS[i], (i * 7) % 5, i);
      tab += row;
    }
    ASSERT_EQ(load_text(tab), LDOK) << out;
  }
  void TearDown() override {
    reset_plot_records();
    TableTest::TearDown();
  }
  // Selects in-test positions in click order.
  void select(std::initializer_list<int> positions) {
    npsel[1] = 0;
    for (int k : positions) parsel[1][++npsel[1]] = k;
  }
  // Global parameter of in-test position K.
  static int slot(int k) { return store.PARLST[1][k]; }
};

// Positions of the columns in the test.
constexpr int P_DIST = 3, P_TOR = 4, P_CNT = 5, P_LAB = 6;

}  // namespace dorva::test
