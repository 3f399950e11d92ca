// Sorting with a carried array, rows by the first column and rows by all
// columns, all sharing the library's Shell sort and its tie order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Sorts small tables and compares the whole result, so that a key parted from its companions shows
// up. STSRT2 carries a second array, STSRTR moves rows by their first column and STSRTM orders
// rows by column after column. Direction 1 is ascending and -1 descending. Tables are
// column-major, element (i, j) at i + n * j, and the caller supplies the work space: w with one
// element per column and, for STSRTM, ig with one per row. Refused calls must leave the data as
// they were.
TEST(STSRT2, CarriesTheSecondArrayBothWays) {
  std::vector<float> x = {1, 3, 2}, y = {10, 30, 20};
  int ifault = -1;
  STSRT2(3, x.data(), y.data(), -1, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(x, (std::vector<float>{3, 2, 1}));
  EXPECT_EQ(y, (std::vector<float>{30, 20, 10}));
  STSRT2(3, x.data(), y.data(), 1, ifault);
  EXPECT_EQ(x, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(y, (std::vector<float>{10, 20, 30}));
}

TEST(STSRT2, TieOrderIsThatOfTheLibrarySort) {
  // 2, 2', 1, 3, 4: the gap-2 pass swaps the two 2s.
  std::vector<float> x = {2, 2, 1, 3, 4}, y = {1, 2, 3, 4, 5};
  int ifault = -1;
  STSRT2(5, x.data(), y.data(), 1, ifault);
  EXPECT_EQ(x, (std::vector<float>{1, 2, 2, 3, 4}));
  // A stable sort would give 3, 1, 2, 4, 5. Here the 1 moves from the third place to the first,
  // and the 2 that stood there lands behind its equal.
  EXPECT_EQ(y, (std::vector<float>{3, 2, 1, 4, 5}));
}

TEST(STSRT2, FaultsMoveNothing) {
  // The keys are out of ascending order, so a sort done despite the fault would be visible.
  std::vector<float> x = {3, 1}, y = {1, 2};
  for (auto [n, idir, fault] : std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {2, 0, 2}, {2, 2, 2}}) {
    int ifault = -1;
    STSRT2(n, x.data(), y.data(), idir, ifault);
    EXPECT_EQ(ifault, fault);
    EXPECT_EQ(x, (std::vector<float>{3, 1}));
    EXPECT_EQ(y, (std::vector<float>{1, 2}));
  }
}

TEST(STSRTR, SortsWholeRowsByTheFirstColumn) {
  // 4 rows x 3 columns, leading dimension 4.
  std::vector<float> a = {3, 1, 4, 2, 30, 10, 40, 20, 300, 100, 400, 200};
  std::vector<float> w(3);
  int ifault = -1;
  STSRTR(4, 3, a.data(), 1, w.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(a, (std::vector<float>{1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400}));
  STSRTR(4, 3, a.data(), -1, w.data(), ifault);
  EXPECT_EQ(a, (std::vector<float>{4, 3, 2, 1, 40, 30, 20, 10, 400, 300, 200, 100}));
  for (auto [n, m, idir, fault] :
       std::vector<std::tuple<int, int, int, int>>{{1, 3, 1, 1}, {4, 1, 1, 2}, {4, 3, 0, 3}}) {
    // The rows are in descending order by now, so an ascending sort that ran despite the fault in
    // m would change them.
    const auto before = a;
    STSRTR(n, m, a.data(), idir, w.data(), ifault);
    EXPECT_EQ(ifault, fault);
    EXPECT_EQ(a, before);
  }
}

TEST(STSRTM, LexicographicOrderOfRows) {
  // Rows (2,1), (1,5), (2,0), (1,4).
  std::vector<float> a = {2, 1, 2, 1, 1, 5, 0, 4};
  std::vector<float> w(2);
  std::vector<int> ig(4);
  int ifault = -1;
  STSRTM(4, 2, a.data(), 1, ig.data(), w.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(a, (std::vector<float>{1, 1, 2, 2, 4, 5, 0, 1}));
  STSRTM(4, 2, a.data(), -1, ig.data(), w.data(), ifault);
  // Descending order holds in the second column too: within equal first values 1 comes before 0,
  // and 5 before 4.
  EXPECT_EQ(a, (std::vector<float>{2, 2, 1, 1, 1, 0, 5, 4}));
}

TEST(STSRTM, AgreesWithALexicographicSortOnRandomRows) {
  std::mt19937 gen(11);
  // With four possible values, 60 rows must repeat some pair in the first two columns, so later
  // columns have to decide.
  std::uniform_int_distribution<int> small(0, 3);
  const int n = 60, m = 4;
  for (int idir : {1, -1}) {
    std::vector<float> a(n * m);
    for (float& v : a) v = static_cast<float>(small(gen));
    std::vector<std::vector<float>> rows(n, std::vector<float>(m));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < m; ++j) rows[i][j] = a[i + n * j];
    }
    std::sort(rows.begin(), rows.end());
    // Reversing is enough for the descending order, because rows that tie in all columns are
    // identical and can't be told apart.
    if (idir < 0) std::reverse(rows.begin(), rows.end());
    std::vector<float> w(m);
    std::vector<int> ig(n);
    int ifault = -1;
    STSRTM(n, m, a.data(), idir, ig.data(), w.data(), ifault);
    ASSERT_EQ(ifault, 0);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < m; ++j) EXPECT_EQ(a[i + n * j], rows[i][j]) << i << "," << j;
    }
  }
}

TEST(STSRTM, DistinctFirstColumnEndsAfterOneRelabelling) {
  // Column 2 of the rows is left in its original pairing with column 1 and
  // every row gets a group of its own.
  std::vector<float> a = {3, 1, 2, 9, 8, 7};
  std::vector<float> w(2);
  std::vector<int> ig(3);
  int ifault = -1;
  STSRTM(3, 2, a.data(), 1, ig.data(), w.data(), ifault);
  EXPECT_EQ(ifault, 0);
  // Sorting column 2 by itself would give 7, 8, 9; the result 8, 7, 9 shows that it followed
  // column 1.
  EXPECT_EQ(a, (std::vector<float>{1, 2, 3, 8, 7, 9}));
  EXPECT_EQ(ig, (std::vector<int>{1, 2, 3}));
}

TEST(STSRTM, FaultsMoveNothing) {
  std::vector<float> a = {2, 1, 5, 4};
  std::vector<float> w(2);
  // The preset -3 reveals whether a refused call has already written group numbers.
  std::vector<int> ig(2, -3);
  for (auto [n, m, idir, fault] :
       std::vector<std::tuple<int, int, int, int>>{{1, 2, 1, 1}, {2, 1, 1, 2}, {2, 2, 3, 3}}) {
    int ifault = -1;
    STSRTM(n, m, a.data(), idir, ig.data(), w.data(), ifault);
    EXPECT_EQ(ifault, fault);
    EXPECT_EQ(a, (std::vector<float>{2, 1, 5, 4}));
    EXPECT_EQ(ig, std::vector<int>(2, -3));
  }
}

}  // namespace
}  // namespace dorva
