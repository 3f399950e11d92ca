// The correlation/covariance matrix of the selected parameters and the
// contents of the grid that shows it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "plots/plot_numeric.hpp"
#include "sheet/correlation.hpp"
#include "stats/bivariate.hpp"
#include "tables/tables.hpp"

namespace dorva {

void reset_correlation() { correlation = CorrelationRecords{}; }

namespace {

// Column COL of PLTDAT := the NROWS records of slot P (integers as reals).
void read_column(PlotData& PLTDAT, int COL, int P, int NROWS) {
  if (NROWS <= 0) return;
  if (ISINTG(store.PARTYP[P])) RDCINT(store.PARUNT[P], COL, PLTDAT.data.data(), NROWS, 1);
  else RDCREA(store.PARUNT[P], COL, PLTDAT.data.data(), NROWS, 1);
}

// One pair the slow way: both columns into PLTDAT, the rows whose two values
// lie within their columns' limits collected together, STCORR. A refused
// pair gets 0 on both sides (STCORR leaves the covariance unwritten for
// some of its refusals).
void correlate_pair(PlotData& PLTDAT, int NROWS, float* CORPTX, float* CORPTY, int pi, int pj,
                    float& r, float& cov, int& count) {
  read_column(PLTDAT, 1, pi, NROWS);
  read_column(PLTDAT, 2, pj, NROWS);
  int flat = 0;
  count = 0;
  COLPTS(PLTDAT, 1, 2, store.SUPENT, store.PSTATS[pi][PSMIN], store.PSTATS[pi][PSMAX],
         store.PSTATS[pj][PSMIN], store.PSTATS[pj][PSMAX], NROWS, CORPTX, CORPTY, count, flat);
  r = cov = 0.0F;
  int fault = 0;
  STCORR(count, CORPTX, CORPTY, r, cov, fault);
  if (fault != 0) r = cov = 0.0F;
}

// What the first pass learns of one selected column.
struct ColumnPass {
  // Every unsuppressed row's value lies within the column's limits, so each
  // of its pairs with another such column uses exactly the unsuppressed rows.
  bool shared = false;
  bool finite = false;
  DeviationSums sums;
  int index = -1;  // among the shared finite columns, whose sums are crossed
};

// Rows whose deviations are held at once while the crossed sums are added.
constexpr int CORBLK = 256;

// S(a, b) += Sum over the rows t of D of D(t, a) * D(t, b), for a < b: D
// holds ROWS rows of MP deviations (MP a multiple of 4, the columns past
// the used ones zero), S is MP x MP. The sums are taken in tiles of two
// columns a by four columns b, eight sums held while the rows go by, each
// added to row by row in order: every sum is the one the pair's own loop
// over the rows makes.
void add_crossed_sums(const double* D, int rows, int m, int mp, double* S) {
  for (int a = 0; a + 1 < m; a += 2) {
    for (int b = a / 4 * 4; b < m; b += 4) {
      double* s0 = S + std::size_t(a) * mp + b;
      double* s1 = s0 + mp;
      double s00 = s0[0], s01 = s0[1], s02 = s0[2], s03 = s0[3];
      double s10 = s1[0], s11 = s1[1], s12 = s1[2], s13 = s1[3];
      const double* d = D;
      for (int t = 0; t < rows; ++t, d += mp) {
        const double x0 = d[a], x1 = d[a + 1];
        s00 += x0 * d[b];
        s01 += x0 * d[b + 1];
        s02 += x0 * d[b + 2];
        s03 += x0 * d[b + 3];
        s10 += x1 * d[b];
        s11 += x1 * d[b + 1];
        s12 += x1 * d[b + 2];
        s13 += x1 * d[b + 3];
      }
      s0[0] = s00, s0[1] = s01, s0[2] = s02, s0[3] = s03;
      s1[0] = s10, s1[1] = s11, s1[2] = s12, s1[3] = s13;
    }
  }
}

}  // namespace

// Every pair of columns, collected together and correlated by STCORR, gives
// the same figures as the pairs taken one by one in their sweep order; the
// work is arranged so that each column is read once and its mean and sum of
// squares found once: a column none of whose unsuppressed rows lies outside
// its limits pairs with every other such column over the same rows, and the
// crossed sums of all those pairs are added in one pass over the rows. A
// pair with a column that leaves rows out goes the slow way.
void CORCAL(PlotData& PLTDAT, int NROWS, float* CORPTX, float* CORPTY, int& NPAIR,
            CorrelationMatrix& CORMTX, const ParSel& PARSEL, const NpSel& NPSEL, int CURTST) {
  const int t = CURTST;
  const int n = std::min(NPSEL[t], MAXCOR);
  NPAIR = 0;
  if (NROWS > MAXFRG) NROWS = MAXFRG;
  for (int i = 1; i <= n; ++i) CORMTX(i, i) = 1.0F;
  if (n < 2) return;
  auto slot = [&](int i) { return store.PARLST[t][PARSEL[t][i]]; };

  std::vector<int> rows;  // the unsuppressed rows, 0-based
  for (int r = 1; r <= NROWS; ++r)
    if (store.SUPENT[r] == 0) rows.push_back(r - 1);
  const int nb = static_cast<int>(rows.size());

  // First pass: each column read once, its unsuppressed values kept when
  // they are shared and finite.
  std::vector<ColumnPass> pass(std::size_t(n) + 1);
  std::vector<float> values(std::size_t(std::max(NROWS, 0)));
  std::vector<float> kept;  // m columns of nb values
  int m = 0;
  for (int i = 1; i <= n; ++i) {
    const int p = slot(i);
    if (NROWS > 0) {
      read_records(store.PARUNT[p], store.PARTYP[p], 1, NROWS, values.data());
      if (ISINTG(store.PARTYP[p])) {
        for (float& v : values) {
          std::int32_t k;
          std::memcpy(&k, &v, 4);
          v = static_cast<float>(k);
        }
      }
    }
    const float lo = store.PSTATS[p][PSMIN], hi = store.PSTATS[p][PSMAX];
    ColumnPass& c = pass[std::size_t(i)];
    c.shared = c.finite = true;
    for (int r : rows) {
      const float v = values[std::size_t(r)];
      if (!(v >= lo && v <= hi)) {
        c.shared = false;
        break;
      }
      if (!std::isfinite(v)) c.finite = false;
    }
    if (!c.shared || !c.finite || nb <= 2) continue;
    c.index = m++;
    kept.resize(std::size_t(m) * nb);
    float* k = kept.data() + std::size_t(c.index) * nb;
    for (int q = 0; q < nb; ++q) k[q] = values[std::size_t(rows[std::size_t(q)])];
    c.sums = column_deviation_sums(nb, k);
  }

  // Second pass: the crossed sums of the shared finite columns, row by row.
  const int mp = (m + 3) / 4 * 4;
  std::vector<double> S(std::size_t(mp) * mp, 0.0);
  if (m >= 2) {
    std::vector<double> mean(std::size_t(m), 0.0), D(std::size_t(CORBLK) * mp, 0.0);
    for (const ColumnPass& c : pass)
      if (c.index >= 0) mean[std::size_t(c.index)] = c.sums.mean;
    for (int q0 = 0; q0 < nb; q0 += CORBLK) {
      const int q1 = std::min(nb, q0 + CORBLK);
      for (int a = 0; a < m; ++a) {
        const float* k = kept.data() + std::size_t(a) * nb;
        for (int q = q0; q < q1; ++q) D[std::size_t(q - q0) * mp + a] = k[q] - mean[std::size_t(a)];
      }
      add_crossed_sums(D.data(), q1 - q0, m, mp, S.data());
    }
  }

  for (int i = 1; i <= n - 1; ++i) {
    const ColumnPass& a = pass[std::size_t(i)];
    for (int j = i + 1; j <= n; ++j) {
      const ColumnPass& b = pass[std::size_t(j)];
      float r = 0.0F, cov = 0.0F;
      if (a.index >= 0 && b.index >= 0) {
        int fault = 0;
        correlation_from_sums(nb, a.sums.ss, b.sums.ss,
                              S[std::size_t(a.index) * mp + std::size_t(b.index)], r, cov, fault);
        if (fault != 0) r = cov = 0.0F;
      } else if (!(a.shared && b.shared)) {
        int count = 0;
        correlate_pair(PLTDAT, NROWS, CORPTX, CORPTY, slot(i), slot(j), r, cov, count);
      }
      // Otherwise both share the unsuppressed rows and STCORR refuses them:
      // too few rows, or a value that is no finite number.
      CORMTX(i, j) = r;
      CORMTX(j, i) = cov;
    }
  }

  // The work columns are left as the sweeps leave them: the last pair is
  // (n - 1, n).
  float r = 0.0F, cov = 0.0F;
  correlate_pair(PLTDAT, NROWS, CORPTX, CORPTY, slot(n - 1), slot(n), r, cov, NPAIR);
}

int correlation_colour(int F, int H, float r, float HIGH, float LOW) {
  if (F == H) return 0;
  if (H < F) return 7;
  const float a = std::fabs(r);
  if (a > HIGH) return 13;
  if (a > LOW) return 4;
  return 1;
}

void CORDSP(int FIRSTC, int FIRSTR, int NSHROW, int NSHCOL, int NVISR, int NVISC,
            GridContents& G, const CorrelationMatrix& CORMTX, const ParSel& PARSEL, int CURTST,
            float HIGH, float LOW) {
  (void)NVISR;
  const int t = CURTST;
  auto name = [&](int index) {
    return blank_padded(store.PARNAM[store.PARLST[t][PARSEL[t][index]]], 8);
  };
  for (int i = 1; i <= NSHCOL; ++i) {
    G.SPRCNM[i - 1] = name(FIRSTC + i - 1);
    G.SPRCST[i - 1] = 0;
  }
  for (int j = 1; j <= NSHROW; ++j) {
    G.SPRRNM[j - 1] = name(FIRSTR + j - 1);
    G.SPRRST[j - 1] = 0;
  }
  for (int i = 1; i <= NSHCOL; ++i) {
    const int F = FIRSTC + i - 1;
    for (int j = 1; j <= NSHROW; ++j) {
      const int H = FIRSTR + j - 1;
      const std::size_t c = std::size_t(i - 1) + std::size_t(NVISC) * std::size_t(j - 1);
      const float value = CORMTX(F, H);
      std::string text(8, ' ');
      int len = 0;
      REATXT(value, text, len, 3);
      G.SPRTXT[c] = blank_padded(text, 8);
      G.SPRCLR[c] = correlation_colour(F, H, value, HIGH, LOW);
    }
  }
}

bool read_thresholds(std::string_view LOWTXT, std::string_view HIGHTXT, float& LOW,
                     float& HIGH) {
  std::string low_text(LOWTXT), high_text(HIGHTXT);
  int len = 0, err = 0, out = 0;
  float low = 0, high = 0;
  RDREAL(low_text, len, low, err);
  if (err != 0 || !std::isfinite(low)) return false;
  RNGCHR(low, 0.0F, 1.0F, out);
  if (out != 0) return false;
  RDREAL(high_text, len, high, err);
  if (err != 0 || !std::isfinite(high)) return false;
  RNGCHR(high, low, 1.0F, out);
  if (out != 0) return false;
  LOW = low;
  HIGH = high;
  return true;
}

}  // namespace dorva
