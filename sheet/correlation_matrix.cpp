// The correlation/covariance matrix of the selected parameters and the
// contents of the grid that shows it.
#include <algorithm>
#include <cmath>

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

}  // namespace

void CORCAL(PlotData& PLTDAT, int NROWS, float* CORPTX, float* CORPTY, int& NPAIR,
            CorrelationMatrix& CORMTX, const ParSel& PARSEL, const NpSel& NPSEL, int CURTST) {
  const int t = CURTST;
  const int n = std::min(NPSEL[t], MAXCOR);
  NPAIR = 0;
  if (NROWS > MAXFRG) NROWS = MAXFRG;
  for (int i = 1; i <= n; ++i) CORMTX(i, i) = 1.0F;
  if (n < 2) return;
  auto slot = [&](int i) { return store.PARLST[t][PARSEL[t][i]]; };
  // Column j of the last pair is still in PLTDAT column 2: the sweeps run
  // down and up in turn so that it serves the next sweep's first pair.
  int in_column2 = 0;
  for (int i = 1; i <= n - 1; ++i) {
    const int pi = slot(i);
    read_column(PLTDAT, 1, pi, NROWS);
    const bool up = i % 2 == 1;
    for (int step = 0; step < n - i; ++step) {
      const int j = up ? i + 1 + step : n - step;
      const int pj = slot(j);
      if (j != in_column2) {
        read_column(PLTDAT, 2, pj, NROWS);
        in_column2 = j;
      }
      // Both values of a row are taken or left together.
      int count = 0, flat = 0;
      COLPTS(PLTDAT, 1, 2, store.SUPENT, store.PSTATS[pi][PSMIN], store.PSTATS[pi][PSMAX],
             store.PSTATS[pj][PSMIN], store.PSTATS[pj][PSMAX], NROWS, CORPTX, CORPTY, count,
             flat);
      NPAIR = count;
      float r = 0.0F, cov = 0.0F;
      int fault = 0;
      STCORR(count, CORPTX, CORPTY, r, cov, fault);
      // A refused pair shows 0 on both sides; STCORR leaves the covariance
      // unwritten for some of its refusals.
      if (fault != 0) r = cov = 0.0F;
      CORMTX(i, j) = r;
      CORMTX(j, i) = cov;
    }
  }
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
