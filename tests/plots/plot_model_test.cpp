// The plot records: defaults, the preparation of a plot from the
// spreadsheet's selection, the title, and the picture's append helper.
#include <gtest/gtest.h>

#include "tests/plots/plot_fixture.hpp"

namespace dorva::test {
namespace {

class PlotModel : public PlotTest {};

TEST_F(PlotModel, PLTDEFSetsTheStyleWordsAndEveryOptionDefault) {
  PlotStyle s{};
  // Element 1 gets a marker that PLTDEF must leave alone; NBINSH, PERCNT and SQAXES below get
  // non-default values, so a skipped assignment shows up.
  s[1] = 77;
  PLTOPT = PlotOptions{};
  PLTOPT.NBINSH = 7;
  PLTOPT.PERCNT = 1;
  PLTOPT.SQAXES = 0;
  PLTOPT.XMIN = -4;   // no default: untouched
  EXPECT_EQ(PLTDEF(s), 0);
  EXPECT_EQ(s[TXTSIZ], 56);
  EXPECT_EQ(s[SYMSHP], 1);
  EXPECT_EQ(s[SYMSIZ], 40);
  EXPECT_EQ(s[LINWID], 2);
  EXPECT_EQ(s[1], 77);
  EXPECT_EQ(PLTOPT.NBINSH, 40);
  EXPECT_EQ(PLTOPT.PERCNT, 0);
  EXPECT_EQ(PLTOPT.SQAXES, 1);
  EXPECT_EQ(PLTOPT.QUANTL, 10);
  EXPECT_EQ(PLTOPT.SCMODE, 3);
  EXPECT_EQ(PLTOPT.XMIN, -4);
}

struct Refusal {
  int mode;
  std::vector<int> positions;
  const char* message;
};

TEST_F(PlotModel, PLTPRPRefusesAndLeavesThePlotDataAsItWas) {
  // Modes 1 and 3 take one parameter, modes 2 and 4 two. The text-column message ends in a full
  // stop only for the one-parameter modes, and the comparison is exact.
  const Refusal cases[] = {
      {1, {P_DIST, P_TOR}, "One numerical parameter required for a Histogram."},
      {3, {}, "One numerical parameter required for a Polar Histogram."},
      {2, {P_DIST}, "Two numerical parameters required for a Scattergram."},
      {4, {P_DIST, P_TOR, P_CNT}, "Two numerical parameters required for a Polar Scattergram."},
      {1, {P_LAB}, "Numerical values only."},
      {3, {P_LAB}, "Numerical values only."},
      {2, {P_DIST, P_LAB}, "Numerical values only"},
      {4, {P_LAB, P_TOR}, "Numerical values only"},
  };
  for (const Refusal& c : cases) {
    // The marker -9 reveals any write to the data before the refusal.
    PLTDAT.data.fill(-9);
    npsel[1] = 0;
    // Positions are stored from index 1, so the count is raised before each store and ends as the
    // number selected.
    for (int k : c.positions) parsel[1][++npsel[1]] = k;
    // Neighbouring cases can expect the same message, so a leftover one would hide a missing
    // write.
    set_msglin(2, "");
    int refused = 0;
    PLTPRP(c.mode, parsel, npsel, refused);
    EXPECT_EQ(refused, 1) << c.message;
    EXPECT_EQ(msglin_used(2), c.message);
    EXPECT_EQ(PLTDAT(1, 1), -9);
    EXPECT_EQ(PLTDAT(1, 2), -9);
  }
}

TEST_F(PlotModel, PLTPRPHistogramReadsTheColumnWithItsLimitsAndTexts) {
  select({P_DIST});
  int refused = 9;
  PLTPRP(1, parsel, npsel, refused);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(PLTOPT.IPARX, slot(P_DIST));
  // A histogram has no second parameter, so its Y fields are zero.
  EXPECT_EQ(PLTOPT.IPARY, 0);
  EXPECT_EQ(PLTOPT.ICOLX, 1);
  EXPECT_EQ(PLTOPT.ICOLY, 0);
  EXPECT_EQ(PLTOPT.KINDX, 2);
  EXPECT_FLOAT_EQ(PLTOPT.XMIN, 1.470f);
  EXPECT_FLOAT_EQ(PLTOPT.XMAX, 1.601f);
  for (int i = 1; i <= 15; ++i) EXPECT_FLOAT_EQ(PLTDAT(i, 1), DIST[i - 1]);
  EXPECT_EQ(used_part(PLTTXT.TITLE), "DIST");
  EXPECT_EQ(used_part(PLTTXT.XCAPTN), "DIST");
  EXPECT_EQ(used_part(PLTTXT.YCAPTN), "N");
  EXPECT_EQ(PLTTXT.TITLE.size(), 80u);
  // An integer column is read as reals of kind 1.
  select({P_CNT});
  PLTPRP(3, parsel, npsel, refused);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(PLTOPT.KINDX, 1);
  // The expected integers run 0, 2, 4, 1, 3 and repeat: row 2 gives 7 % 5 = 2.
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(PLTDAT(i, 1), static_cast<float>((i - 1) * 7 % 5));
}

TEST_F(PlotModel, PLTPRPScattergramPutsTheFirstClickedOnYAndTheSecondOnX) {
  select({P_TOR, P_DIST});   // P = TOR clicked first, Q = DIST second
  int refused = 9;
  PLTPRP(2, parsel, npsel, refused);
  EXPECT_EQ(refused, 0);
  // Block 1 of PLTDAT holds X and block 2 holds Y, so the click order is reversed here, while the
  // title keeps it.
  EXPECT_EQ(PLTOPT.IPARX, slot(P_DIST));
  EXPECT_EQ(PLTOPT.IPARY, slot(P_TOR));
  EXPECT_EQ(PLTOPT.ICOLX, 1);
  EXPECT_EQ(PLTOPT.ICOLY, 2);
  EXPECT_FLOAT_EQ(PLTDAT(1, 1), DIST[0]);
  EXPECT_FLOAT_EQ(PLTDAT(1, 2), TORS[0]);
  EXPECT_FLOAT_EQ(PLTOPT.YMIN, store.PSTATS[slot(P_TOR)][PSMIN]);
  EXPECT_FLOAT_EQ(PLTOPT.YMAX, store.PSTATS[slot(P_TOR)][PSMAX]);
  EXPECT_EQ(used_part(PLTTXT.TITLE), "TOR vs DIST");
  EXPECT_EQ(used_part(PLTTXT.XCAPTN), "DIST");
  EXPECT_EQ(used_part(PLTTXT.YCAPTN), "TOR");
}

TEST_F(PlotModel, PLTTTLJoinsTheNamesWithoutTheirBlanks) {
  std::string t;
  // The result is the used length, 4 + 4 + 3 = 11; the string itself is padded to 80.
  EXPECT_EQ(PLTTTL(t, "ANG1    ", "D12     "), 11);
  EXPECT_EQ(used_part(t), "ANG1 vs D12");
  EXPECT_EQ(t.size(), 80u);
}

TEST_F(PlotModel, AppendHelperStopsAtTheLastRowAndReportsPictureFull) {
  // Six rows and two texts: appending starts at row 3, leaving room for four objects.
  Panel pic(6, 2);
  reset_picture(pic);
  set_msglin(2, "");
  EXPECT_EQ(append_row(pic, {PRM_LINE, 0, 0, 1, 0, 1, 1, 2, 3, 4, 2, 0, 0}), PIC_OK);
  EXPECT_EQ(append_text(pic, {PRM_TEXT, 0, 0, 8, 0, 3, 10, 20, 1, 0, 56, 0, 0}, "Title   "), PIC_OK);
  // NOBJ is the last used row, so two appends after the reserved rows 1 and 2 give 4.
  EXPECT_EQ(PLTOPT.NOBJ, 4);
  EXPECT_EQ(PLTOPT.NTEXT, 1);
  EXPECT_EQ(pic(4, COL_COUNT), 5);   // used length
  EXPECT_EQ(pic(4, COL_INDEX), 1);
  EXPECT_EQ(used_part(pic.text(1)), "Title");
  EXPECT_EQ(append_text(pic, {PRM_TEXT}, "B"), PIC_OK);
  EXPECT_FALSE(picture.full);
  // The texts are used up, then the rows.
  EXPECT_EQ(append_text(pic, {PRM_TEXT}, "C"), PIC_FULL);
  EXPECT_TRUE(picture.full);
  EXPECT_EQ(msglin_used(2), "picture full");
  // The refused text took no row, so row 6 is still free, and the full flag does not block an
  // append that fits.
  EXPECT_EQ(append_row(pic, {PRM_LINE}), PIC_OK);
  EXPECT_EQ(PLTOPT.NOBJ, 6);
  EXPECT_EQ(append_row(pic, {PRM_LINE}), PIC_FULL);
  EXPECT_EQ(PLTOPT.NOBJ, 6);
  EXPECT_EQ(PLTOPT.NTEXT, 2);
  // A reset clears rows 3 onward and the texts, keeping rows 1 and 2.
  pic.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  reset_picture(pic);
  EXPECT_FALSE(picture.full);
  EXPECT_EQ(pic(1, COL_TYPE), PRM_FILLBOX);
  EXPECT_EQ(pic(3, COL_TYPE), 0);
  EXPECT_EQ(pic(6, COL_TYPE), 0);
  EXPECT_EQ(used_part(pic.text(1)), "");
}

TEST_F(PlotModel, SRTCOLReadsAColumnAndSortsItsRows) {
  std::vector<float> a(MAXFRG);
  std::vector<int> index(MAXFRG);
  ASSERT_EQ(SRTCOL(P_DIST, 1, a.data(), index.data()), 15);
  EXPECT_EQ(index[0], 13);    // 1.470
  EXPECT_EQ(index[14], 12);   // 1.601
  // The values stay in row order; index lists 1-based rows by ascending value, hence the -1.
  for (int i = 1; i < 15; ++i) EXPECT_LE(a[index[i - 1] - 1], a[index[i] - 1]);
  EXPECT_EQ(SRTCOL(P_LAB, 1, a.data(), index.data()), 0);   // strings are not sorted
  EXPECT_EQ(SRTCOL(99, 1, a.data(), index.data()), 0);
}

TEST_F(PlotModel, ThePictureHoldsAFullTestAndItsDecorations) {
  EXPECT_GE(PICTAB.rows(), MAXFRG + 500);
  EXPECT_EQ(PICTAB.texts(), 100);
  EXPECT_EQ(PICTAB.text_len(), 80);
}

}  // namespace
}  // namespace dorva::test
