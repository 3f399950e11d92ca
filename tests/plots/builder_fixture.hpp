// A fixed plot box and fresh plot records for the builder tests, and small
// readers of the picture the builders leave.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/panel.hpp"
#include "plots/plot_model.hpp"
#include "tables/main_storage.hpp"

namespace dorva::test {

class BuilderTest : public ::testing::Test {
 protected:
  Panel pic{PICROW, PICTXT};
  PlotStyle sty{};
  std::array<int, MAXFRG + 1> sup{};
  std::array<int, MAXFRG + 1> sym{};
  int nrows = 0;

  void SetUp() override {
    reset_plot_records();
    PLTDEF(sty);
    // Plot box 2000 x 2000 from (1000, 500); in the polar modes the centre
    // (1000, 1500) and radius 800.
    sty[BOXX0] = 1000;
    sty[BOXY0] = 500;
    sty[BOXWID] = 2000;
    sty[BOXHGT] = 2000;
    PLTOPT.ICOLX = 1;
    PLTOPT.ICOLY = 2;
    PLTOPT.KINDX = 2;
    PLTOPT.KINDY = 2;
    PLTOPT.AUTOLM = 0;
    sym.fill(1);
  }

  void polar_box() {
    sty[BOXX0] = 1000;
    sty[BOXY0] = 1500;
    sty[BOXWID] = 800;
    sty[BOXHGT] = 800;
  }

  void add(float x, float y) {
    ++nrows;
    PLTDAT(nrows, 1) = x;
    PLTDAT(nrows, 2) = y;
  }

  // Rows 3..NOBJ of a type (and of a hit id when id >= 0).
  std::vector<int> rows_of(int type, int id = -1) const {
    std::vector<int> out;
    for (int r = 3; r <= PLTOPT.NOBJ; ++r)
      if (pic(r, COL_TYPE) == type && (id < 0 || pic(r, COL_ID) == id)) out.push_back(r);
    return out;
  }
  std::string text_of(int r) const { return std::string(pic.row_text(r)); }
};

}  // namespace dorva::test
