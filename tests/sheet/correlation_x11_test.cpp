// The correlation screen and the principal components as a user meets
// them: the real dorva on the fixed copy of the demo job under the test
// display. Three parameters of test 1 (D1, A1, TOR1 over six rows) are
// selected by their headers; the CORRELATION/COVARIANCE SPREADSHEET shows
// their matrix with the cells coloured like the legend's swatches; RETURN
// comes back to a clean TABLE SPREADSHEET; Generate P.C. Scores writes the
// report and, on the summary's OK, the score columns.
#include <gtest/gtest.h>

#include <string>

#include "session_x11.hpp"

using namespace sheet_session;

namespace {

struct At {
  int x, y;
};
constexpr At kCorrelation{3582, 2155}, kPca{3582, 1770}, kClearPars{3810, 1331};
constexpr At kReturn{3355, 3047};
// The correlation grid box and the legend swatches (colours 1, 4, 13, 7, 0).
constexpr int CX1 = 28, CY1 = 2937, CX2 = 3270, CY2 = 741;
// A line through the grid's second row, the cyan names.
constexpr int kNameRow = CY1 - 120;
constexpr At kSwatch1{255, 301}, kSwatch4{1109, 301}, kSwatch7{2500, 301}, kSwatch0{3100, 301};

class CorrelationSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::getenv("DISPLAY") != nullptr) << "needs the test display";
    ASSERT_TRUE(s.start()) << "no dorva window";
    ASSERT_TRUE(s.dismiss_banner()) << "the spreadsheet did not show";
    g = s.grid();
    ASSERT_GE(g.ncol, 7);
  }
  void select_three() {
    for (int k = 3; k <= 5; ++k) s.click(g.cx(k + 2), g.cy(1));
  }
  // Waits until the correlation grid's name row (cyan) shows.
  bool correlation_shown() {
    for (int i = 0; i < 50; ++i) {
      Shot sh = s.shot();
      if (s.colour(sh, CX2 - 100, kNameRow) == kCyan &&
          s.colour(sh, kSwatch7.x, kSwatch7.y) == Rgb{255, 255, 0})
        return true;
      pause_ms(100);
    }
    s.save_png("correlation_not_shown");
    return false;
  }
  Session s;
  Grid g;
};

TEST_F(CorrelationSession, MatrixColouredLikeTheLegendThenBack) {
  select_three();
  s.click(kCorrelation.x, kCorrelation.y, 300);
  ASSERT_TRUE(correlation_shown()) << "the correlation screen did not show";
  Shot sh = s.shot();
  s.save_png("correlation");
  // The grid's columns: the cyan name row starts after the first column,
  // the first value column after the second.
  int x = s.px(CX1) + 2;
  const int y = s.py(kNameRow);
  while (x < s.px(CX2) && !(sh.at(x, y) == kCyan)) ++x;
  const double w = double(x) * 4095.0 / sh.W - CX1;
  ASSERT_GT(w, 50);
  const int ncol = int(double(CX2 - CX1) / w + 0.5);
  // Rows: counted by the row buttons of the first column.
  int nrow = 0, run = 0;
  for (int yy = s.py(CY1); yy <= s.py(CY2); ++yy) {
    Rgb c = sh.at(s.px(CX1 + 20), yy);
    if (c == kGrey || c == Rgb{0, 128, 255}) {
      if (++run == 3) ++nrow;
    } else {
      run = 0;
    }
  }
  ASSERT_GE(nrow, 5);
  const int cw = (CX2 - CX1) / ncol, ch = (CY1 - CY2) / nrow;
  // Cell (column i, row j) of the matrix: grid cell (j + 2, i + 2); its
  // background near its left edge.
  auto cell = [&](int i, int j) {
    return s.colour(sh, CX1 + (i + 1) * cw + cw / 8, CY1 - (j + 1) * ch - ch / 2);
  };
  const Rgb c0 = s.colour(sh, kSwatch0.x, kSwatch0.y), c1 = s.colour(sh, kSwatch1.x, kSwatch1.y),
            c4 = s.colour(sh, kSwatch4.x, kSwatch4.y), c7 = s.colour(sh, kSwatch7.x, kSwatch7.y);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(cell(i, i), c0) << "diagonal " << i;
  EXPECT_EQ(cell(2, 1), c7);
  EXPECT_EQ(cell(3, 1), c7);
  EXPECT_EQ(cell(3, 2), c7);
  // r(D1, A1) = -0.786: above 0.6; r(D1, TOR1) = -0.588 and r(A1, TOR1) =
  // 0.267: not.
  EXPECT_EQ(cell(1, 2), c4);
  EXPECT_EQ(cell(1, 3), c1);
  EXPECT_EQ(cell(2, 3), c1);
  // Past the third parameter the grid is empty (white).
  EXPECT_EQ(cell(4, 4), kWhite);

  s.click(kReturn.x, kReturn.y, 300);
  for (int i = 0; i < 50 && s.first_cyan_across(s.shot()) == 0; ++i) pause_ms(100);
  sh = s.shot();
  s.save_png("correlation_returned");
  // The spreadsheet again, with nothing of the legend left below its grid.
  EXPECT_GT(s.first_cyan_across(sh), 0);
  int yellow = 0;
  for (int yy = s.py(600); yy <= s.py(150); ++yy)
    for (int xx = s.px(2300); xx <= s.px(2700); ++xx)
      if (sh.at(xx, yy) == c7) ++yellow;
  EXPECT_EQ(yellow, 0);
}

TEST_F(CorrelationSession, ScoresAddedOnTheSummarysOk) {
  select_three();
  s.click(kPca.x, kPca.y, 500);
  s.save_png("pca_summary");
  s.key("Return", 1, 500);
  std::string out;
  for (int i = 0; i < 30; ++i) {
    out = read_file(s.dir() / "stdout.txt");
    if (out.find("PC EIGENVECTORS - SCALED") != std::string::npos) break;
    pause_ms(100);
  }
  EXPECT_NE(out.find("P R I N C I P A L  C O M P O N E N T S  A N A L Y S I S"),
            std::string::npos);
  EXPECT_NE(out.find("D1         1.000"), std::string::npos);
  EXPECT_NE(out.find("A1        -0.786   1.000"), std::string::npos);
  s.click(kClearPars.x, kClearPars.y, 300);
  // Columns 7 to 9 now hold the scores: the name row shows them.
  s.save_png("pca_columns");
  Shot sh = s.shot();
  ASSERT_GE(g.ncol, 7 + 2);
  EXPECT_TRUE(s.has_text(sh, g, 2, 7 + 2)) << "no PCA07 heading";
  EXPECT_TRUE(s.has_text(sh, g, 3, 7 + 2)) << "no score in row 1";
}

}  // namespace
