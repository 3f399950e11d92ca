// The correlation/covariance matrix and the principal components on a
// 30-row table (tests/data/sheet/pca30.tab, rows 4, 11 and 27 suppressed),
// checked against R (pca30_reference.R: cor, cov and prcomp(scale. = TRUE)
// on the unsuppressed rows, eigenvectors signed with a non-negative first
// element); the report's records; the colours and thresholds of the grid;
// the refusals and edge cases of the matrix and the score columns.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "plots/plot_numeric.hpp"
#include "sheet/correlation.hpp"
#include "stats/bivariate.hpp"
#include "tables/tables.hpp"
#include "tests/support/support.hpp"
#include "tests/support/table_job.hpp"
#include "tools/job_writer.hpp"

namespace dorva {
namespace {

const std::string kTable = std::string(DORVA_TEST_DATA) + "/sheet/pca30";
constexpr int kSuppressed[] = {4, 11, 27};

class Analysis : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_correlation();
    ASSERT_TRUE(test_support::load_job(kTable, pool));
    store.CURTST = 1;
    store.NROWS = store.TESTS[1][TSNROW];
    ASSERT_EQ(store.NROWS, 30);
    ASSERT_EQ(store.TESTS[1][TSNPAR], 6);
    for (int r : kSuppressed) store.SUPENT[r] = 1;
    select({3, 4, 5, 6});  // DA, AB, NC, XD
  }
  void TearDown() override {
    reset_store();
    reset_correlation();
  }
  void select(const std::vector<int>& pos) {
    NPSEL[1] = int(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i) PARSEL[1][i + 1] = pos[i];
  }
  void corcal() {
    int npair = 0;
    CORCAL(PLTDAT, store.NROWS, CORPTX.data(), CORPTY.data(), npair, correlation.CORMTX,
           PARSEL, NPSEL, 1);
  }
  void eigen() {
    int fault = -1;
    PCAEIG(NPSEL[1], correlation.CORMTX, correlation.packed.data(), correlation.work.data(),
           correlation.PCAEVL.data(), correlation.PCAEVC.data(), fault);
    ASSERT_EQ(fault, 0);
  }
  // Record ROW of the score column at test position K.
  float score(int k, int row) {
    float v = 0;
    RDNREA(store.PARUNT[store.PARLST[1][k]], row, v);
    return v;
  }
  UnitPool pool{};
  ParSel PARSEL{};
  NpSel NPSEL{};
};

// R: cor(u) and cov(u) on the 27 unsuppressed rows.
struct MatrixCase {
  int i, j;
  double r, cov;
};
constexpr MatrixCase kMatrix[] = {
    {1, 2, 0.80148514298, 0.100201840456}, {1, 3, 0.14201212853, 0.010735042735},
    {1, 4, 0.3197845010, 0.032206156695},  {2, 3, 0.05224378512, 0.2281965812},
    {2, 4, 0.5501329763, 3.2014397080},    {3, 4, -0.69004392521, -2.42802136752},
};

TEST_F(Analysis, MatrixAgainstRCorAndCovOnTheUnsuppressedRows) {
  corcal();
  const CorrelationMatrix& m = correlation.CORMTX;
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(m(i, i), 1.0F);
  for (const MatrixCase& c : kMatrix) {
    EXPECT_NEAR(m(c.i, c.j), c.r, 2e-5) << c.i << "," << c.j;
    EXPECT_NEAR(m(c.j, c.i), c.cov, 2e-5 * std::max(1.0, std::fabs(c.cov))) << c.i << "," << c.j;
  }
}

TEST_F(Analysis, PairsAreCollectedTogether) {
  // Row 6's DA value (1.394) lies below DA's (stale) minimum: the row leaves
  // both columns of every pair with DA, so XD's values stay paired with
  // their own rows. R: cor and cov of DA and XD without rows 6, 4, 11, 27.
  store.PSTATS[store.PARLST[1][3]][PSMIN] = 1.40F;
  corcal();
  EXPECT_NEAR(correlation.CORMTX(1, 4), 0.368464072011, 2e-5);
  EXPECT_NEAR(correlation.CORMTX(4, 1), 0.034303030769, 2e-6);
}

TEST_F(Analysis, RefusedPairsShowZeroOnBothSides) {
  struct Case {
    const char* what;
    int unsuppressed;  // rows left unsuppressed (from row 1)
  };
  const Case cases[] = {{"no rows", 0}, {"one row", 1}, {"two rows", 2}};
  for (const Case& c : cases) {
    // An earlier matrix leaves its values behind.
    correlation.CORMTX.m.fill(9.5F);
    store.SUPENT.fill(0);
    for (int r = c.unsuppressed + 1; r <= store.NROWS; ++r) store.SUPENT[r] = 1;
    corcal();
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j)
        EXPECT_FLOAT_EQ(correlation.CORMTX(i, j), i == j ? 1.0F : 0.0F)
            << c.what << " (" << i << "," << j << ")";
  }
  // A table of no rows at all.
  correlation.CORMTX.m.fill(9.5F);
  int npair = -1;
  CORCAL(PLTDAT, 0, CORPTX.data(), CORPTY.data(), npair, correlation.CORMTX, PARSEL, NPSEL, 1);
  EXPECT_EQ(npair, 0);
  EXPECT_FLOAT_EQ(correlation.CORMTX(1, 2), 0.0F);
  EXPECT_FLOAT_EQ(correlation.CORMTX(2, 1), 0.0F);
}

TEST_F(Analysis, ConstantColumnGivesZeroCorrelation) {
  // NFRAG is 1, 2, 1, 2, ...: suppress every row with NFRAG 2.
  store.SUPENT.fill(0);
  for (int r = 2; r <= store.NROWS; r += 2) store.SUPENT[r] = 1;
  select({1, 3, 6});
  corcal();
  EXPECT_FLOAT_EQ(correlation.CORMTX(1, 2), 0.0F);
  EXPECT_FLOAT_EQ(correlation.CORMTX(2, 1), 0.0F);
  EXPECT_NE(correlation.CORMTX(2, 3), 0.0F);
  // The components and scores stay finite: the constant column
  // standardises to 0.
  eigen();
  ASSERT_EQ(PCASCO(PLTDAT, store.NROWS, PARSEL, NPSEL, correlation.PCAEVC.data(), 1, pool), "");
  for (int k = 7; k <= 9; ++k)
    for (int r = 1; r <= store.NROWS; ++r) EXPECT_TRUE(std::isfinite(score(k, r))) << k << "," << r;
}

// ---- The matrix against the pairs taken one by one ----

// The pairs in their sweeps, as the matrix is defined: for i = 1..n-1 the
// column of i read, then j upward from i + 1 for odd i and downward from n
// for even i, each column read record by record (the first j of a downward
// sweep is still in column 2), the pair's rows collected together, STCORR.
void pairwise_matrix(int NROWS, int& NPAIR, CorrelationMatrix& M, const ParSel& PARSEL,
                     const NpSel& NPSEL) {
  const int n = NPSEL[1];
  auto slot = [&](int i) { return store.PARLST[1][PARSEL[1][i]]; };
  auto read = [&](int col, int p) {
    for (int r = 1; r <= NROWS; ++r) {
      if (ISINTG(store.PARTYP[p])) {
        int v = 0;
        RDNINT(store.PARUNT[p], r, v);
        PLTDAT(r, col) = float(v);
      } else {
        RDNREA(store.PARUNT[p], r, PLTDAT(r, col));
      }
    }
  };
  NPAIR = 0;
  for (int i = 1; i <= n; ++i) M(i, i) = 1.0F;
  int in_column2 = 0;
  for (int i = 1; i <= n - 1; ++i) {
    const int pi = slot(i);
    read(1, pi);
    for (int step = 0; step < n - i; ++step) {
      const int j = i % 2 == 1 ? i + 1 + step : n - step;
      const int pj = slot(j);
      if (j != in_column2) read(2, pj);
      in_column2 = j;
      int count = 0, flat = 0;
      COLPTS(PLTDAT, 1, 2, store.SUPENT, store.PSTATS[pi][PSMIN], store.PSTATS[pi][PSMAX],
             store.PSTATS[pj][PSMIN], store.PSTATS[pj][PSMAX], NROWS, CORPTX.data(),
             CORPTY.data(), count, flat);
      NPAIR = count;
      float r = 0, cov = 0;
      int fault = 0;
      STCORR(count, CORPTX.data(), CORPTY.data(), r, cov, fault);
      if (fault != 0) r = cov = 0;
      M(i, j) = r;
      M(j, i) = cov;
    }
  }
}

// What a matrix computation leaves: the matrix and the work columns.
struct MatrixState {
  CorrelationMatrix m;
  int npair = 0;
  std::vector<float> x, y, col1, col2;
};

MatrixState state_after(int npair, int nrows) {
  MatrixState s;
  s.m = correlation.CORMTX;
  s.npair = npair;
  s.x.assign(CORPTX.begin(), CORPTX.begin() + npair);
  s.y.assign(CORPTY.begin(), CORPTY.begin() + npair);
  s.col1.assign(PLTDAT.column(1), PLTDAT.column(1) + nrows);
  s.col2.assign(PLTDAT.column(2), PLTDAT.column(2) + nrows);
  return s;
}

bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// A generated table of 203 rows (more than three blocks of the row pass,
// and a remainder) with distances, angles, torsions, integers and reals;
// each case changes it, then the matrix of 12 selected columns in a mixed
// click order must equal the pairs taken one by one bit for bit, and leave
// the same work columns.
class MatrixAgainstPairs : public ::testing::Test {
 protected:
  static constexpr int kRows = 203, kPars = 14;
  void SetUp() override {
    dir = test_support::scratch_dir("corcal_pairs");
    ASSERT_TRUE(write_generated_job((dir / "job").string(), 1, kRows, kPars, 777));
  }
  // The job loaded afresh, 12 columns selected.
  void load() {
    reset_correlation();
    ASSERT_TRUE(test_support::load_job((dir / "job").string(), pool));
    store.CURTST = 1;
    store.NROWS = kRows;
    const int order[] = {7, 3, 14, 1, 4, 12, 5, 9, 13, 6, 11, 8};
    NPSEL[1] = 12;
    for (int i = 0; i < 12; ++i) PARSEL[1][i + 1] = order[i];
  }
  void TearDown() override {
    reset_store();
    reset_correlation();
    std::filesystem::remove_all(dir);
  }

 public:
  int slot(int position) { return store.PARLST[1][position]; }
  void put(int position, int row, float v) { WTNREA(store.PARUNT[slot(position)], row, v); }

 protected:
  std::filesystem::path dir;
  UnitPool pool{};
  ParSel PARSEL{};
  NpSel NPSEL{};
};

TEST_F(MatrixAgainstPairs, EveryFigureAndTheWorkColumnsBitForBit) {
  struct Case {
    const char* what;
    void (*change)(MatrixAgainstPairs&);
  };
  // Positions: 3 D, 4 A, 5 T, 6 I, 7 R, 8 D, ... 13 R, 14 D; 1 NFRAG.
  const Case cases[] = {
      {"as loaded", [](MatrixAgainstPairs&) {}},
      {"rows suppressed",
       [](MatrixAgainstPairs&) {
         for (int r : {1, 5, 64, 65, 66, 67, 128, 200, 203}) store.SUPENT[r] = 1;
       }},
      {"a stale limit leaves rows out of one column's pairs",
       [](MatrixAgainstPairs& f) {
         store.SUPENT[10] = 1;
         store.PSTATS[f.slot(4)][PSMIN] = 100.0F;
       }},
      {"large offsets: the deviations carry the figures",
       [](MatrixAgainstPairs& f) {
         for (int r = 1; r <= kRows; ++r) f.put(7, r, 40000.0F + 0.001F * float(r % 17));
         store.PSTATS[f.slot(7)][PSMIN] = 40000.0F;
         store.PSTATS[f.slot(7)][PSMAX] = 40000.02F;
       }},
      {"a constant column",
       [](MatrixAgainstPairs& f) {
         for (int r = 1; r <= kRows; ++r) f.put(13, r, 7.25F);
         store.PSTATS[f.slot(13)][PSMIN] = store.PSTATS[f.slot(13)][PSMAX] = 7.25F;
       }},
      {"an infinite value within its limits",
       [](MatrixAgainstPairs& f) {
         f.put(8, 50, std::numeric_limits<float>::infinity());
         store.PSTATS[f.slot(8)][PSMAX] = std::numeric_limits<float>::infinity();
       }},
      {"an infinite value beyond its limits",
       [](MatrixAgainstPairs& f) { f.put(8, 50, std::numeric_limits<float>::infinity()); }},
      {"three rows left",
       [](MatrixAgainstPairs&) {
         for (int r = 4; r <= kRows; ++r) store.SUPENT[r] = 1;
       }},
      {"two rows left",
       [](MatrixAgainstPairs&) {
         for (int r = 3; r <= kRows; ++r) store.SUPENT[r] = 1;
       }},
  };
  for (const Case& c : cases) {
    load();
    c.change(*this);
    // Cells outside the selection keep what they held.
    correlation.CORMTX.m.fill(-3.5F);
    PLTDAT.data.fill(0.0F);
    int npair = -1;
    pairwise_matrix(kRows, npair, correlation.CORMTX, PARSEL, NPSEL);
    const MatrixState expected = state_after(npair, kRows);
    correlation.CORMTX.m.fill(-3.5F);
    PLTDAT.data.fill(0.0F);
    CORPTX.fill(0.0F);
    CORPTY.fill(0.0F);
    npair = -1;
    CORCAL(PLTDAT, kRows, CORPTX.data(), CORPTY.data(), npair, correlation.CORMTX, PARSEL, NPSEL,
           1);
    const MatrixState got = state_after(npair, kRows);
    EXPECT_EQ(std::memcmp(got.m.m.data(), expected.m.m.data(), sizeof got.m.m), 0) << c.what;
    for (int i = 1; i <= 12; ++i)
      for (int j = 1; j <= 12; ++j)
        if (std::bit_cast<std::uint32_t>(got.m(i, j)) != std::bit_cast<std::uint32_t>(expected.m(i, j)))
          ADD_FAILURE() << c.what << " (" << i << "," << j << "): " << got.m(i, j)
                        << " != " << expected.m(i, j);
    EXPECT_EQ(got.npair, expected.npair) << c.what;
    EXPECT_TRUE(same_bits(got.x, expected.x) && same_bits(got.y, expected.y)) << c.what;
    EXPECT_TRUE(same_bits(got.col1, expected.col1) && same_bits(got.col2, expected.col2))
        << c.what;
  }
}

// R: prcomp(u, scale. = TRUE): sdev^2 and the rotation, each column signed
// so that its first element is not negative.
constexpr double kEigen[] = {2.18924749347, 1.49570176927, 0.23855562675, 0.07649511051};
constexpr double kRotation[4][4] = {
    {0.5264513781, 0.4273100915, 0.6973734275, 0.2322182915},
    {0.6010974717, 0.3011814406, -0.4401229917, -0.5952002365},
    {-0.2324769283, 0.7409518700, -0.4314105207, 0.4591620267},
    {0.5545135291, -0.4215283523, -0.3658510865, 0.6172370507},
};

TEST_F(Analysis, ComponentsAgainstRPrcomp) {
  corcal();
  eigen();
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(correlation.PCAEVL[k - 1], kEigen[k - 1], 5e-5) << k;
    EXPECT_GE(pca_vector(1, k), 0.0F) << k;
    for (int i = 1; i <= 4; ++i)
      EXPECT_NEAR(pca_vector(i, k), kRotation[i - 1][k - 1], 2e-4) << i << "," << k;
  }
}

// R: the scores of rows 1, 2, 4, 11 and 30 (4 and 11 suppressed), the data
// standardised with the mean and SD of the unsuppressed rows.
struct ScoreCase {
  int row;
  double pc[4];
};
constexpr ScoreCase kScores[] = {
    {1, {-0.7099106487, 1.8583671923, 0.2053277324, 0.11050881657}},
    {2, {-1.1295239740, 0.7249964257, 0.8462105865, -0.35113540466}},
    {4, {-0.9890672586, -2.6629512800, -1.0204390893, -0.58710218626}},
    {11, {0.3434961349, 1.1888070764, -0.4625645334, -0.24332944639}},
    {30, {4.5207305218, 0.4425978143, 0.6202852462, 0.07280023127}},
};

TEST_F(Analysis, ScoreColumnsAgainstRPrcomp) {
  corcal();
  eigen();
  ASSERT_EQ(PCASCO(PLTDAT, store.NROWS, PARSEL, NPSEL, correlation.PCAEVC.data(), 1, pool), "");
  ASSERT_EQ(store.TESTS[1][TSNPAR], 10);
  const char* names[] = {"PCA07   ", "PCA08   ", "PCA09   ", "PCA10   "};
  for (int m = 1; m <= 4; ++m) {
    const int s = store.PARLST[1][6 + m];
    EXPECT_EQ(store.PARTYP[s], 'X');
    EXPECT_EQ(store.PARNAM[s], names[m - 1]);
    EXPECT_EQ(store.SELPAR[s], 0);
    EXPECT_FLOAT_EQ(store.PSTATS[s][PSRBAR], -1.0F);
  }
  for (const ScoreCase& c : kScores)
    for (int k = 1; k <= 4; ++k)
      EXPECT_NEAR(score(6 + k, c.row), c.pc[k - 1], 5e-4) << "row " << c.row << " PC" << k;
  // The analysed rows' PC1: mean 0 and variance the first eigenvalue.
  double sum = 0, ss = 0;
  int used = 0;
  for (int r = 1; r <= store.NROWS; ++r)
    if (store.SUPENT[r] == 0) {
      sum += score(7, r);
      ++used;
    }
  const double mean = sum / used;
  for (int r = 1; r <= store.NROWS; ++r)
    if (store.SUPENT[r] == 0) ss += (score(7, r) - mean) * (score(7, r) - mean);
  EXPECT_NEAR(mean, 0.0, 1e-5);
  EXPECT_NEAR(ss / (used - 1), 2.18924749347, 5e-4);
  // The column statistics over all rows.
  const float* st = store.PSTATS[store.PARLST[1][7]];
  double all = 0, all2 = 0, lo = 1e9, hi = -1e9;
  for (int r = 1; r <= 30; ++r) {
    all += score(7, r);
    all2 += score(7, r) * score(7, r);
    lo = std::min<double>(lo, score(7, r));
    hi = std::max<double>(hi, score(7, r));
  }
  EXPECT_FLOAT_EQ(st[PSMIN], float(lo));
  EXPECT_FLOAT_EQ(st[PSMAX], float(hi));
  EXPECT_NEAR(st[PSMEAN], all / 30, 1e-5);
  EXPECT_NEAR(st[PSSD], std::sqrt(all2 / 30 - (all / 30) * (all / 30)), 1e-4);
  EXPECT_NEAR(st[PSSE], st[PSSD] / std::sqrt(30.0), 1e-5);
}

TEST_F(Analysis, NoFreeUnitRefusesAndChangesNothing) {
  corcal();
  eigen();
  // Leave three free units for four score columns.
  int free_units = 0;
  for (int u = 1; u <= NUNITS; ++u)
    if (pool[u] != 0 && !unit_is_open(u)) {
      if (free_units < 3) ++free_units;
      else pool[u] = 0;
    }
  const std::string refused =
      PCASCO(PLTDAT, store.NROWS, PARSEL, NPSEL, correlation.PCAEVC.data(), 1, pool);
  EXPECT_EQ(refused, "P.C. scores need 4 column files; free I/O units: 3");
  EXPECT_EQ(pca_room(4, pool), refused);
  EXPECT_EQ(pca_room(3, pool), "");
  EXPECT_EQ(store.TESTS[1][TSNPAR], 6);
  int used_slots = 0;
  for (int p = 1; p <= MAXPAR; ++p) used_slots += store.PARUNT[p] != 0;
  EXPECT_EQ(used_slots, 6);
}

TEST(PcaEigen, LargeSelectionsGetThePackedSizeTheyNeed) {
  // 150 parameters need 11325 packed values, more than a 10000-value work
  // column holds.
  reset_correlation();
  constexpr int n = 150;
  CorrelationMatrix& m = correlation.CORMTX;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m(i, j) = i == j ? 1.0F : 0.5F;
  int fault = -1;
  PCAEIG(n, m, correlation.packed.data(), correlation.work.data(), correlation.PCAEVL.data(),
         correlation.PCAEVC.data(), fault);
  EXPECT_EQ(fault, 0);
  EXPECT_NEAR(correlation.PCAEVL[0], 1.0 + 0.5 * (n - 1), 1e-3);
  EXPECT_NEAR(correlation.PCAEVL[n - 1], 0.5, 1e-4);
  for (int i = 1; i <= n; ++i) EXPECT_NEAR(pca_vector(i, 1), 1.0 / std::sqrt(double(n)), 1e-4);
  reset_correlation();
}

TEST(PcaNames, ScoreColumnNames) {
  EXPECT_EQ(pca_column_name(7), "PCA07");
  EXPECT_EQ(pca_column_name(12), "PCA12");
  EXPECT_EQ(pca_column_name(100), "PCA**");
}

// ---- The report ----

class Report : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_store();
    reset_correlation();
    store.CURTST = 1;
  }
  void TearDown() override {
    reset_store();
    reset_correlation();
  }
  // N parameters P01, P02, ... in slots 1..N at positions 1..N, mean 10 + i,
  // SD i; the matrix R(i, j) = 0.01 (10 i + j) off the diagonal.
  void parameters(int n) {
    NPSEL[1] = n;
    for (int i = 1; i <= n; ++i) {
      PARSEL[1][i] = i;
      store.PARLST[1][i] = i;
      store.PARNAM[i] = blank_padded(i < 10 ? "P0" + std::to_string(i) : "P" + std::to_string(i), 8);
      store.PSTATS[i][PSMEAN] = 10.0F + float(i);
      store.PSTATS[i][PSSD] = float(i);
    }
  }
  std::vector<std::string> report(int n) {
    return pca_report(1, n, PARSEL, correlation.PCAEVL.data(), correlation.PCAEVC.data(),
                      correlation.CORMTX);
  }
  ParSel PARSEL{};
  NpSel NPSEL{};
};

TEST_F(Report, ThreeParametersRecordByRecord) {
  parameters(3);
  CorrelationMatrix& m = correlation.CORMTX;
  for (int i = 1; i <= 3; ++i) m(i, i) = 1;
  m(1, 2) = 0.5F;
  m(1, 3) = -0.25F;
  m(2, 3) = 0.125F;
  correlation.PCAEVL[0] = 2.0F;
  correlation.PCAEVL[1] = 0.75F;
  correlation.PCAEVL[2] = 0.25F;
  for (int k = 1; k <= 3; ++k)
    for (int i = 1; i <= 3; ++i) pca_vector(i, k) = i == k ? 1.0F : 0.0F;
  pca_vector(2, 1) = -0.5F;
  const std::vector<std::string> expected = {
      "",
      "P R I N C I P A L  C O M P O N E N T S  A N A L Y S I S",
      "*******************************************************",
      "",
      "CORRELATION MATRIX - (FIRST 15 ROWS)",
      "",
      "P01        1.000",
      "P02        0.500   1.000",
      "P03       -0.250   0.125   1.000",
      "",
      "             P01     P02     P03",
      "",
      "",
      "PC    EIGENVAL  VARIANCE  CUMUL.VAR",
      "",
      " 1       2.000    66.667    66.667",
      " 2       0.750    25.000    91.667",
      " 3       0.250     8.333   100.000",
      "",
      "",
      "PC EIGENVECTORS",
      "",
      "PARAM          1       2       3",
      "",
      "P01        1.000   0.000   0.000",
      "P02       -0.500   1.000   0.000",
      "P03        0.000   0.000   1.000",
      "",
      "",
      "PC EIGENVECTORS - SCALED",
      "",
      "PARAM       MEAN   S-DEV    PC 1    PC 2    PC 3",
      "",
      // sqrt(2) * 1 * 1, sqrt(0.75) * 3 * 1, ...
      "P01       11.000   1.000   1.414   0.000   0.000",
      "P02       12.000   2.000  -1.414   1.732   0.000",
      "P03       13.000   3.000   0.000   0.000   1.500",
  };
  EXPECT_EQ(report(3), expected);
  // PCARPT writes the same records on standard output.
  std::string out = test_support::capture_stdout([&] {
    PCARPT(1, 3, PARSEL, correlation.PCAEVL.data(), correlation.PCAEVC.data(),
           correlation.CORMTX);
  });
  std::string joined;
  for (const std::string& r : expected) joined += r + "\n";
  EXPECT_EQ(out, joined);
}

// The S-DEV column and the scaled eigenvectors take the sample SD (divisor
// n - 1) of each column, as the Plot Data does: a stored linear SD of 1
// over 5 rows is sqrt(5/4) = 1.118.
TEST_F(Report, ScaledVectorsUseTheSampleSd) {
  parameters(3);
  store.TESTS[1][TSNROW] = 5;
  for (int i = 1; i <= 3; ++i) {
    store.PSTATS[i][PSRBAR] = -1.0F;
    correlation.PCAEVL[std::size_t(i - 1)] = 1.0F;
    pca_vector(i, i) = 1.0F;
  }
  const std::vector<std::string> r = report(3);
  std::size_t s = 0;
  while (s < r.size() && r[s] != "PC EIGENVECTORS - SCALED") ++s;
  ASSERT_LT(s + 6, r.size());
  EXPECT_EQ(r[s + 4], "P01       11.000   1.118   1.118   0.000   0.000");
  EXPECT_EQ(r[s + 6], "P03       13.000   3.354   0.000   0.000   3.354");
}

TEST_F(Report, NineParametersInBlocksOfEightAndSix) {
  parameters(9);
  for (int k = 1; k <= 9; ++k) {
    correlation.PCAEVL[k - 1] = 1.0F;
    pca_vector(k, k) = 1.0F;
  }
  const std::vector<std::string> r = report(9);
  auto find = [&](const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < r.size(); ++i)
      if (r[i] == text) return i;
    return r.size();
  };
  const std::size_t v = find("PC EIGENVECTORS");
  ASSERT_LT(v, r.size());
  EXPECT_EQ(r[v + 2], "PARAM          1       2       3       4       5       6       7       8");
  EXPECT_EQ(r[v + 4], "P01        1.000   0.000   0.000   0.000   0.000   0.000   0.000   0.000");
  // The second block: a "(/)" record (two empty records), the heading with
  // "cont." and the ninth component.
  EXPECT_EQ(r[v + 13], "");
  EXPECT_EQ(r[v + 14], "");
  EXPECT_EQ(r[v + 15], "cont.          9");
  EXPECT_EQ(r[v + 17], "P01        0.000");
  EXPECT_EQ(r[v + 25], "P09        1.000");
  const std::size_t s = find("PC EIGENVECTORS - SCALED", v);
  ASSERT_LT(s, r.size());
  EXPECT_EQ(r[s + 2], "PARAM       MEAN   S-DEV    PC 1    PC 2    PC 3    PC 4    PC 5    PC 6");
  EXPECT_EQ(r[s + 4], "P01       11.000   1.000   1.000   0.000   0.000   0.000   0.000   0.000");
  EXPECT_EQ(r[s + 15], "cont.                       PC 7    PC 8    PC 9");
  EXPECT_EQ(r[s + 24], "P08                        0.000   8.000   0.000");
  EXPECT_EQ(r.size(), s + 26);
}

TEST_F(Report, SixteenParametersPrintFifteenValuesAtMost) {
  parameters(16);
  for (int i = 1; i <= 16; ++i)
    for (int j = 1; j <= 16; ++j) correlation.CORMTX(i, j) = i == j ? 1.0F : 0.25F;
  const std::vector<std::string> r = report(16);
  // Records 7.. hold the sixteen rows of the matrix.
  EXPECT_EQ(r[6], "P01        1.000");
  EXPECT_EQ(r[20].size(), 8U + 15U * 8U);
  EXPECT_EQ(r[21].size(), 8U + 15U * 8U);
  EXPECT_EQ(r[21].substr(0, 8), "P16     ");
  EXPECT_EQ(r[20].substr(r[20].size() - 8), "   1.000");   // row 15 ends on its diagonal
  EXPECT_EQ(r[21].substr(r[21].size() - 8), "   0.250");   // row 16 stops before it
  // The header line names the first fifteen.
  EXPECT_EQ(r[23].size(), 8U + 15U * 8U);
  EXPECT_EQ(r[23].substr(r[23].size() - 8), "     P15");
}

TEST_F(Report, PerfectlyCorrelatedParameters) {
  parameters(3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) correlation.CORMTX(i, j) = 1.0F;
  int fault = -1;
  PCAEIG(3, correlation.CORMTX, correlation.packed.data(), correlation.work.data(),
         correlation.PCAEVL.data(), correlation.PCAEVC.data(), fault);
  const std::vector<std::string> r = report(3);
  std::size_t at = 0;
  while (at < r.size() && r[at] != "PC    EIGENVAL  VARIANCE  CUMUL.VAR") ++at;
  ASSERT_LT(at + 4, r.size());
  EXPECT_EQ(r[at + 2], " 1       3.000   100.000   100.000");
  EXPECT_EQ(r[at + 3], " 2       0.000     0.000   100.000");
  EXPECT_EQ(r[at + 4], " 3       0.000     0.000   100.000");
}

TEST_F(Report, NoEigenvaluesGiveNoShares) {
  // What a refused eigen-analysis leaves: zero eigenvalues, no division.
  parameters(3);
  const std::vector<std::string> r = report(3);
  std::size_t at = 0;
  while (at < r.size() && r[at] != "PC    EIGENVAL  VARIANCE  CUMUL.VAR") ++at;
  ASSERT_LT(at + 2, r.size());
  EXPECT_EQ(r[at + 2], " 1       0.000     0.000     0.000");
}

// ---- The grid's colours and thresholds ----

TEST(CorrelationGrid, CellColours) {
  struct Case {
    int f, h;
    float r;
    int colour;
  };
  const Case cases[] = {
      {1, 1, 1.0F, 0},     // the diagonal
      {2, 1, 0.95F, 7},    // a covariance
      {1, 2, 0.6F, 1},     // exactly low: not above it
      {1, 2, 0.61F, 4},    {1, 2, 0.8F, 4},  // exactly high
      {1, 2, -0.85F, 13},  {1, 2, -0.7F, 4}, {1, 2, 0.0F, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(correlation_colour(c.f, c.h, c.r, 0.8F, 0.6F), c.colour)
        << c.f << "," << c.h << " r=" << c.r;
}

TEST(CorrelationGrid, Thresholds) {
  struct Case {
    const char *low, *high;
    bool taken;
  };
  const Case cases[] = {
      {"0.5", "0.7", true},  {"0", "1", true},     {"0.7", "0.7", true},
      {"0.9", "0.5", false}, {"1.5", "0.8", false}, {"-0.1", "0.8", false},
      {"0.5", "1.2", false}, {"abc", "0.8", false}, {"0.5", "", false},
  };
  for (const Case& c : cases) {
    float low = 0.6F, high = 0.8F;
    EXPECT_EQ(read_thresholds(c.low, c.high, low, high), c.taken) << c.low << " " << c.high;
    if (!c.taken) {
      EXPECT_FLOAT_EQ(low, 0.6F);
      EXPECT_FLOAT_EQ(high, 0.8F);
    }
  }
}

TEST(CorrelationGrid, TwoParametersFillTwoByTwo) {
  reset_store();
  reset_correlation();
  store.CURTST = 1;
  ParSel sel{};
  sel[1][1] = 3;
  sel[1][2] = 4;
  store.PARLST[1][3] = 5;
  store.PARLST[1][4] = 6;
  store.PARNAM[5] = blank_padded("D1", 8);
  store.PARNAM[6] = blank_padded("A1", 8);
  CorrelationMatrix& m = correlation.CORMTX;
  m(1, 1) = m(2, 2) = 1.0F;
  m(1, 2) = -0.85F;
  m(2, 1) = 12.5F;
  GridContents g;
  CORDSP(1, 1, 2, 2, 5, 4, g, m, sel, 1, 0.8F, 0.6F);
  EXPECT_EQ(g.SPRCNM[0], "D1      ");
  EXPECT_EQ(g.SPRCNM[1], "A1      ");
  EXPECT_EQ(g.SPRRNM[1], "A1      ");
  // Cell (i, j) at (i - 1) + NVISC (j - 1): column i, row j.
  EXPECT_EQ(used_part(g.SPRTXT[0]), "1.000");
  EXPECT_EQ(g.SPRCLR[0], 0);
  EXPECT_EQ(used_part(g.SPRTXT[1]), "12.500");  // column 2, row 1: CORMTX(2, 1)
  EXPECT_EQ(g.SPRCLR[1], 7);
  EXPECT_EQ(used_part(g.SPRTXT[4]), "-0.850");  // column 1, row 2: CORMTX(1, 2)
  EXPECT_EQ(g.SPRCLR[4], 13);
  EXPECT_EQ(g.SPRCLR[5], 0);
  EXPECT_EQ(g.SPRCST[0], 0);
  EXPECT_EQ(g.SPRRST[0], 0);
  reset_store();
  reset_correlation();
}

}  // namespace
}  // namespace dorva
