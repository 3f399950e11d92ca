// The correlation/covariance matrix of the selected parameters, the
// CORRELATION/COVARIANCE SPREADSHEET that shows it, and the principal
// components computed from it: eigen-analysis, the report on standard
// output, the P.C.A. Analysis Summary dialog and the score columns.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plots/plot_model.hpp"
#include "sheet/sheet.hpp"
#include "stats/packed.hpp"
#include "tables/main_storage.hpp"

namespace dorva {

// Largest selection the matrix and the components hold.
constexpr int MAXCOR = MAXPAR;
// Values of the packed triangle of the largest selection.
constexpr int CORPAK = int(packed_size(MAXCOR));

// CORMTX(i, j), 1-based positions in the click order of the selection: 1.0
// on the diagonal; for i < j the correlation r at (i, j) and the covariance
// at (j, i).
struct CorrelationMatrix {
  std::array<float, MAXCOR * MAXCOR> m{};
  float& operator()(int i, int j) { return m[(i - 1) + MAXCOR * (j - 1)]; }
  float operator()(int i, int j) const { return m[(i - 1) + MAXCOR * (j - 1)]; }
};

// The records of the correlation screen and the components (one instance).
struct CorrelationRecords {
  CorrelationMatrix CORMTX;
  // Colour thresholds of |r|, kept for the whole run.
  float low = 0.6F, high = 0.8F;
  // Threshold-field texts, kept for the whole run.
  std::string low_text, high_text;
  // PCAEVL(k), k = 1..n: eigenvalues, largest first (PCAEVL[k - 1]).
  std::array<float, MAXCOR> PCAEVL{};
  // PCAEVC(i, k) at PCAEVC[(k - 1) * MAXCOR + i - 1]: column k the
  // eigenvector of eigenvalue k, its first element not negative.
  std::vector<float> PCAEVC = std::vector<float>(std::size_t(MAXCOR) * MAXCOR, 0.0F);
  // The packed triangle and the eigen routine's working copy: room for
  // the largest selection.
  std::vector<float> packed = std::vector<float>(CORPAK, 0.0F);
  std::vector<float> work = std::vector<float>(CORPAK, 0.0F);
};
inline CorrelationRecords correlation;
// Every record as at start.
void reset_correlation();

// Element (i, k) of PCAEVC.
inline float& pca_vector(int i, int k) {
  return correlation.PCAEVC[std::size_t(k - 1) * MAXCOR + std::size_t(i - 1)];
}

// ---- The matrix ----

// Fills CORMTX for the selected parameters of test CURTST: for each pair
// the rows that are not suppressed and whose two values lie within their
// columns' limits are collected together (COLPTS), then STCORR. A pair it
// refuses (fewer than 3 rows, no spread, a value that is no number) gets 0
// in both cells. NPAIR: the rows of the last pair. Uses both columns of
// PLTDAT.
void CORCAL(PlotData& PLTDAT, int NROWS, float* CORPTX, float* CORPTY, int& NPAIR,
            CorrelationMatrix& CORMTX, const ParSel& PARSEL, const NpSel& NPSEL, int CURTST);

// Contents of the visible part of the matrix grid: cell texts (3
// decimals), colours (0 diagonal, 7 covariance, 1 / 4 / 13 by |r| against
// LOW and HIGH), and the row and column names.
void CORDSP(int FIRSTC, int FIRSTR, int NSHROW, int NSHCOL, int NVISR, int NVISC,
            GridContents& G, const CorrelationMatrix& CORMTX, const ParSel& PARSEL, int CURTST,
            float HIGH, float LOW);
// The colour of cell (F, H) of the matrix for the thresholds.
int correlation_colour(int F, int H, float r, float HIGH, float LOW);
// The threshold texts typed into the fields: true and LOW, HIGH set when
// LOW reads as a real in [0, 1] and HIGH as one in [LOW, 1].
bool read_thresholds(std::string_view LOWTXT, std::string_view HIGHTXT, float& LOW,
                     float& HIGH);

// ---- The screen: process 24 ----
int CORSHT(int& IPROC, int& IRETPR, ParSel& PARSEL, NpSel& NPSEL);

// ---- The principal components ----

// Eigenvalues and eigenvectors of the correlation matrix of N selected
// parameters, each eigenvector signed so that its first element is not
// negative. PACKED and WORK hold packed_size(N) values each.
void PCAEIG(int N, const CorrelationMatrix& CORMTX, float* PACKED, float* WORK, float* PCAEVL,
            float* PCAEVC, int& IFAULT);
// The report on standard output (unit 6).
void PCARPT(int CURTST, int N, const ParSel& PARSEL, const float* PCAEVL, const float* PCAEVC,
            const CorrelationMatrix& CORMTX);
// The report's records, as PCARPT writes them.
std::vector<std::string> pca_report(int CURTST, int N, const ParSel& PARSEL,
                                    const float* PCAEVL, const float* PCAEVC,
                                    const CorrelationMatrix& CORMTX);

// The P.C.A. Analysis Summary, screen-stack id 27.
constexpr int DLG_PCA_SUMMARY = 27;
int PCADLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, int N,
           const float* PCAEVL);
// The dialog's state (current component, first visible item), for tests.
struct PcaDialogView {
  int current = 1, first = 1, visible = 0;
  std::string component, eigenvalue, variance;
};
PcaDialogView pca_dialog_view();
void reset_pca_dialog();
// The dialog's panel as it stands (placed on DLGCEN while open) and the
// hit ids of its buttons and list scroll bar.
const Panel& pca_dialog_panel();
constexpr int PCA_OK = 10, PCA_SCROLL = 11, PCA_CANCEL = 15, PCA_MINUS = 22, PCA_PLUS = 23;

// Why score columns for N selected parameters cannot be added now ("" when
// they can): a free parameter slot and a free unit for each.
std::string pca_room(int N, const UnitPool& UNTPOL);
// Appends one score column per selected parameter to test CURTST: the
// standardised values (mean and SD of the unsuppressed rows) times each
// eigenvector, for every row, suppressed ones too. Returns pca_room's
// refusal and changes nothing when there is no room.
std::string PCASCO(PlotData& PLTDAT, int NROWS, const ParSel& PARSEL, const NpSel& NPSEL,
                   const float* PCAEVC, int CURTST, UnitPool& UNTPOL);
// Name of a score column at position K: "PCA" and K in two places, blanks
// made "0" (PCA05).
std::string pca_column_name(int K);

// The whole analysis as "Generate P.C. Scores" runs it before the summary
// opens: CORCAL, PCAEIG and PCARPT for the selection of the shown test.
void pca_analyse(const ParSel& PARSEL, const NpSel& NPSEL);

}  // namespace dorva
