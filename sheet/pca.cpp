// Principal components of the selected parameters: the eigen-analysis of
// their correlation matrix, the report on standard output and the score
// columns appended to the shown test.
#include <algorithm>
#include <cmath>

#include "frame/format.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "sheet/correlation.hpp"
#include "sheet/transformer.hpp"
#include "stats/eigen.hpp"
#include "tables/column_stats.hpp"
#include "tables/tables.hpp"

namespace dorva {

// Derives principal components from a correlation matrix, reports them and appends their scores as
// new columns. pca_analyse leaves the matrix, eigenvalues and eigenvectors in the shared
// correlation object; PCASCO needs such vectors, with the selection in the same order. Component k
// starts at (k - 1) * MAXCOR in the vector array, a stride that the report and the scores share.
// Here the triangle is packed row by row, six values for three parameters, and a vector whose
// first element is negative is negated, since an eigenvector's sign is arbitrary and would
// otherwise not be settled.
void PCAEIG(int N, const CorrelationMatrix& CORMTX, float* PACKED, float* WORK, float* PCAEVL,
            float* PCAEVC, int& IFAULT) {
  const int n = std::min(N, MAXCOR);
  int pos = 0;
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= i; ++k) PACKED[pos++] = CORMTX(k, i);
  // The packed size the selection needs (the largest, 200, takes 20100).
  const int size = int(packed_size(n));
  STEIGN(n, PACKED, size, PCAEVL, PCAEVC, MAXCOR, WORK, size, IFAULT);
  for (int k = 1; k <= n; ++k) {
    float* v = PCAEVC + std::size_t(k - 1) * MAXCOR;
    if (v[0] < 0.0F)
      for (int i = 0; i < n; ++i) v[i] = -v[i];
  }
}

namespace {

// A format built from a fixed pattern and a count.
std::string built(std::string_view pattern, int count) {
  // Formats a format: the pattern "('(A8,',I2,'F8.3)')" with count 5 gives "(A8, 5F8.3)", which
  // then prints a name and five numbers.
  std::vector<std::string> r = fmt_write(pattern, {count});
  return r.empty() ? std::string("(A8)") : r[0];
}

void add(std::vector<std::string>& out, std::string_view format,
         const std::vector<FmtValue>& values = {}) {
  // One format can yield several records, as each slash starts a new one; every record becomes a
  // line of its own.
  for (std::string& r : fmt_write(format, values)) out.push_back(std::move(r));
}

}  // namespace

std::vector<std::string> pca_report(int CURTST, int N, const ParSel& PARSEL,
                                    const float* PCAEVL, const float* PCAEVC,
                                    const CorrelationMatrix& CORMTX) {
  const int t = CURTST;
  const int n = std::min(N, MAXCOR);
  std::vector<std::string> out;
  std::vector<std::string> names(std::size_t(n) + 1), slots(std::size_t(n) + 1);
  std::vector<int> slot(std::size_t(n) + 1);
  for (int i = 1; i <= n; ++i) {
    // Two steps lead to a column: PARSEL gives the position in the test, and PARLST turns it into
    // the slot.
    slot[i] = store.PARLST[t][PARSEL[t][i]];
    names[i] = blank_padded(store.PARNAM[slot[i]], 8);
    std::string_view used = used_part(names[i]);
    // Right-justifies the name to 8 characters so that it ends above its F8.3 column; a
    // five-letter name gets three blanks in front.
    slots[i] = std::string(8 - used.size(), ' ') + std::string(used);
  }
  auto vec = [&](int i, int k) { return PCAEVC[std::size_t(k - 1) * MAXCOR + (i - 1)]; };

  add(out, "(/'P R I N C I P A L  C O M P O N E N T S  A N A L Y S I S')");
  add(out, "('*******************************************************')");
  add(out, "(/'CORRELATION MATRIX - (FIRST 15 ROWS)'/)");
  for (int i = 1; i <= n; ++i) {
    // Prints the lower triangle, cut at 15 columns: row 3 has three values, row 20 has 15.
    const int m = std::min(i, 15);
    std::vector<FmtValue> v{std::string_view(names[i])};
    for (int k = 1; k <= m; ++k) v.emplace_back(CORMTX(k, i));
    add(out, built("('(A8,',I2,'F8.3)')", m), v);
  }
  if (n > 0) {
    std::vector<FmtValue> v;
    for (int i = 1; i <= std::min(n, 15); ++i) v.emplace_back(std::string_view(slots[i]));
    add(out, built("('(/8X,',I2,'A8)')", std::min(n, 15)), v);
  }

  add(out, "(//'PC',4X,'EIGENVAL',2X,'VARIANCE',2X,'CUMUL.VAR'/)");
  double sum = 0;
  // Shares are taken of this sum: eigenvalues 1.8, 0.9 and 0.3 add up to 3, giving 60, 30 and 10
  // percent and a running total of 60, 90 and 100.
  for (int k = 1; k <= n; ++k) sum += PCAEVL[k - 1];
  float cumulative = 0;
  for (int k = 1; k <= n; ++k) {
    // Without a positive sum (the eigen routine refused) no share is taken.
    const float share = sum > 0 ? float(100.0 * PCAEVL[k - 1] / sum) : 0.0F;
    cumulative += share;
    add(out, "(I2,4X,F8.3,2X,F8.3,2X,F8.3)", {k, PCAEVL[k - 1], share, cumulative});
  }

  add(out, "(//'PC EIGENVECTORS'/)");
  // Eight components to a block: ten make one block of 8 and one of 2, and each block repeats all
  // the parameter names.
  for (int k0 = 1; k0 <= n; k0 += 8) {
    const int cnt = std::min(8, n - k0 + 1);
    if (k0 > 1) add(out, "(/)");
    std::vector<FmtValue> head{std::string_view(k0 == 1 ? "PARAM" : "cont.")};
    for (int k = k0; k < k0 + cnt; ++k) head.emplace_back(k);
    add(out, built("('(A5,3X,',I1,'(6X,I2)/)')", cnt), head);
    const std::string row = built("('(A8,',I1,'F8.3)')", cnt);
    for (int i = 1; i <= n; ++i) {
      std::vector<FmtValue> v{std::string_view(names[i])};
      for (int k = k0; k < k0 + cnt; ++k) v.emplace_back(vec(i, k));
      add(out, row, v);
    }
  }

  add(out, "(//'PC EIGENVECTORS - SCALED'/)");
  for (int k0 = 1; k0 <= n; k0 += 6) {
    const int cnt = std::min(6, n - k0 + 1);
    const bool first = k0 == 1;
    if (!first) add(out, "(/)");
    std::vector<FmtValue> head;
    if (first) {
      head = {std::string_view("PARAM"), std::string_view("MEAN"), std::string_view("S-DEV")};
    } else {
      head = {std::string_view("cont.")};
    }
    for (int k = k0; k < k0 + cnt; ++k) {
      head.emplace_back(std::string_view("PC"));
      head.emplace_back(k);
    }
    add(out,
        first ? built("('(A5,7X,A4,3X,A5,',I1,'(4X,A2,I2)/)')", cnt)
              : built("('(A5,19X,',I1,'(4X,A2,I2)/)')", cnt),
        head);
    // The first block also holds the mean and deviation, 16 characters together; later blocks skip
    // 16 so that the components stay in the same columns.
    const std::string row =
        first ? built("('(A8,2F8.3,',I1,'F8.3)')", cnt) : built("('(A8,16X,',I1,'F8.3)')", cnt);
    for (int i = 1; i <= n; ++i) {
      // The sample SD (divisor n - 1) of the column, as the Plot Data gives it.
      const float sd = sample_sd(store.PSTATS[slot[i]], store.TESTS[store.CURTST][TSNROW]);
      std::vector<FmtValue> v{std::string_view(names[i])};
      if (first) {
        v.emplace_back(store.PSTATS[slot[i]][PSMEAN]);
        v.emplace_back(sd);
      }
      // Scales an element by the root of the eigenvalue and the parameter's deviation: eigenvalue
      // 2.25, deviation 4 and element 0.5 give 1.5 * 4 * 0.5 = 3. The floor at 0 keeps a slightly
      // negative eigenvalue from giving NaN.
      for (int k = k0; k < k0 + cnt; ++k)
        v.emplace_back(std::sqrt(std::max(PCAEVL[k - 1], 0.0F)) * sd * vec(i, k));
      add(out, row, v);
    }
  }
  return out;
}

void PCARPT(int CURTST, int N, const ParSel& PARSEL, const float* PCAEVL, const float* PCAEVC,
            const CorrelationMatrix& CORMTX) {
  for (const std::string& r : pca_report(CURTST, N, PARSEL, PCAEVL, PCAEVC, CORMTX))
    unit_write_record(6, r);
}

// I2 pads with a blank that becomes a zero, so 7 gives PCA07. A number above 99 overflows the
// field and gives PCA**.
std::string pca_column_name(int K) {
  std::vector<std::string> rec = fmt_write("('PCA',I2)", {K});
  std::string name = rec.empty() ? std::string("PCA**") : rec[0];
  REPCHR(name, ' ', '0');
  return name;
}

// An empty result means there is room; otherwise the text tells what is short. A slot counts as
// free when its PARUNT is 0, and slots are checked before units.
std::string pca_room(int N, const UnitPool& UNTPOL) {
  int slots = 0;
  for (int p = 1; p <= MAXPAR; ++p)
    if (store.PARUNT[p] == 0) ++slots;
  const int units = free_unit_count(UNTPOL);
  if (slots < N) return std::string(kNoFreeSlot);
  if (units < N)
    return "P.C. scores need " + int_string(N) + " column files; free I/O units: " +
           int_string(units);
  return {};
}

// Returns an empty string on success and a message otherwise. The input columns are read before
// any slot is taken, and the parameter count is raised last.
std::string PCASCO(PlotData& PLTDAT, int NROWS, const ParSel& PARSEL, const NpSel& NPSEL,
                   const float* PCAEVC, int CURTST, UnitPool& UNTPOL) {
  const int t = CURTST;
  const int n = std::min(NPSEL[t], MAXCOR);
  // The count before the new columns: they go to positions K0 + 1 to K0 + n.
  const int K0 = store.TESTS[t][TSNPAR];
  // Every work column below has MAXFRG places, so more rows would run into the next column.
  NROWS = std::clamp(NROWS, 0, MAXFRG);
  std::string refusal = pca_room(n, UNTPOL);
  if (!refusal.empty()) return refusal;

  // The selected columns, and the mean and standard deviation of each over
  // the rows that are not suppressed (those the correlations were taken on).
  std::vector<float> x(std::size_t(n) * MAXFRG, 0.0F);
  std::vector<double> mean(std::size_t(n) + 1, 0.0), scale(std::size_t(n) + 1, 0.0);
  for (int m = 1; m <= n; ++m) {
    const int p = store.PARLST[t][PARSEL[t][m]];
    if (NROWS > 0) {
      if (ISINTG(store.PARTYP[p])) RDCINT(store.PARUNT[p], 1, PLTDAT.data.data(), NROWS, 1);
      else RDCREA(store.PARUNT[p], 1, PLTDAT.data.data(), NROWS, 1);
    }
    float* col = x.data() + std::size_t(m - 1) * MAXFRG;
    // PLTDAT serves as scratch space: the next parameter's read overwrites it, so the column is
    // copied out first, and its former contents are lost.
    std::copy_n(PLTDAT.column(1), NROWS, col);
    double sum = 0;
    int used = 0;
    for (int r = 1; r <= NROWS; ++r)
      if (store.SUPENT[r] == 0) {
        sum += col[r - 1];
        ++used;
      }
    const double mu = used > 0 ? sum / used : 0.0;
    double ss = 0;
    for (int r = 1; r <= NROWS; ++r)
      if (store.SUPENT[r] == 0) ss += (col[r - 1] - mu) * (col[r - 1] - mu);
    // Divides by used - 1: the values 2, 4 and 6 have mean 4, squares adding up to 8 and deviation
    // 2, so the scale is 0.5 and they standardise to -1, 0 and 1.
    const double sd = used > 1 ? std::sqrt(ss / (used - 1)) : 0.0;
    mean[m] = mu;
    // A column without spread standardises to 0 everywhere.
    scale[m] = sd > 0 && std::isfinite(sd) ? 1.0 / sd : 0.0;
  }

  // The new slots and their column files.
  std::vector<int> slots(std::size_t(n) + 1), units(std::size_t(n) + 1);
  for (int m = 1; m <= n; ++m) {
    int s = 0, err = 0, u = 0;
    FRESLT(store.PARUNT, s, err);
    FREUNT(u, UNTPOL);
    // A failure at column m gives back the m - 1 columns already taken. TSNPAR has not been raised
    // yet, so the test keeps its old count.
    if (err != 0 || u == 0 || open_column_file(u, 'X') != 0) {
      // Counted free above; taken by nobody since. Undo what was taken.
      for (int k = 1; k < m; ++k) {
        unit_close(units[k], true);
        UNTPOL[units[k]] = 1;
        store.PARUNT[slots[k]] = 0;
        store.PARLST[t][K0 + k] = 0;
      }
      return "Cannot open a column file for the P.C. scores.";
    }
    // Unit and slot are marked as taken within the round, so that the next round's search passes
    // them over.
    UNTPOL[u] = 0;
    store.PARUNT[s] = u;
    store.PARTYP[s] = 'X';
    // Numbered by position in the test, not by component: after 12 existing parameters the first
    // score column is PCA13.
    store.PARNAM[s] = blank_padded(pca_column_name(K0 + m), 8);
    // A slot may still hold values from an earlier column, so the selection and the DEFINE link
    // are reset.
    store.SELPAR[s] = 0;
    store.PARDEF[s] = 0;
    store.PARLST[t][K0 + m] = s;
    slots[m] = s;
    units[m] = u;
  }

  // The scores of every row, suppressed rows too.
  std::vector<float> scores(std::size_t(n) * MAXFRG, 0.0F);
  std::vector<double> z(std::size_t(n) + 1);
  for (int r = 1; r <= NROWS; ++r) {
    for (int i = 1; i <= n; ++i)
      z[i] = (x[std::size_t(i - 1) * MAXFRG + (r - 1)] - mean[i]) * scale[i];
    for (int j = 1; j <= n; ++j) {
      const float* v = PCAEVC + std::size_t(j - 1) * MAXCOR;
      double s = 0;
      // The score is the product of the standardised row and the vector: z of 1 and -1 with
      // elements 0.6 and 0.8 gives -0.2.
      for (int i = 1; i <= n; ++i) s += z[i] * v[i - 1];
      scores[std::size_t(j - 1) * MAXFRG + (r - 1)] = float(s);
    }
  }
  for (int j = 1; j <= n; ++j) {
    const float* col = scores.data() + std::size_t(j - 1) * MAXFRG;
    if (NROWS > 0) WTCREA(units[j], 1, col, NROWS, 1);
    float* st = store.PSTATS[slots[j]];
    ShiftedSums moments;
    // Without rows there is no first score to start from, so minimum, maximum and range become 0.
    float lo = NROWS > 0 ? col[0] : 0.0F, hi = lo;
    // These statistics cover all rows, suppressed ones included, unlike the means and deviations
    // used for standardising.
    for (int r = 0; r < NROWS; ++r) {
      moments.add(col[r]);
      lo = std::min(lo, col[r]);
      hi = std::max(hi, col[r]);
    }
    const double sd = moments.sd();
    st[PSMIN] = lo;
    st[PSMAX] = hi;
    st[PSMEAN] = float(moments.mean());
    st[PSSD] = float(sd);
    // Standard error of the mean: a deviation of 2 over 16 rows gives 0.5.
    st[PSSE] = NROWS > 0 ? float(sd / std::sqrt(double(NROWS))) : 0.0F;
    st[PSRANG] = hi - lo;
    // A negative Rbar marks the column as not circular; the fragment view asks for a value above
    // 0.
    st[PSRBAR] = -1.0F;
  }
  // Comes last, so the count takes in the new columns once their files and statistics are written.
  store.TESTS[t][TSNPAR] += n;
  return {};
}

// The order is fixed: CORCAL fills the matrix from the selected columns, PCAEIG decomposes it, and
// PCARPT prints both. The results stay in the shared object afterwards.
void pca_analyse(const ParSel& PARSEL, const NpSel& NPSEL) {
  const int t = store.CURTST;
  const int n = std::min(NPSEL[t], MAXCOR);
  int npair = 0, fault = 0;
  CORCAL(PLTDAT, store.NROWS, CORPTX.data(), CORPTY.data(), npair, correlation.CORMTX, PARSEL,
         NPSEL, t);
  PCAEIG(n, correlation.CORMTX, correlation.packed.data(), correlation.work.data(),
         correlation.PCAEVL.data(), correlation.PCAEVC.data(), fault);
  PCARPT(t, n, PARSEL, correlation.PCAEVL.data(), correlation.PCAEVC.data(),
         correlation.CORMTX);
}

}  // namespace dorva
