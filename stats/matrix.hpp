// Matrix products and principal components. Matrices are column-major with a
// declared leading dimension: element (i, j) of a(lda, .) at a[(i-1) + lda*(j-1)].
// Packed symmetric matrices as in stats/packed.hpp.
#pragma once

namespace dorva {

// c = a*b: a is m x n, b is n x l, c is m x l (c shares no storage with a or b).
// Faults: 1 m, n or l <= 0; 2 lda < m, ldb < n or ldc < m; 3 an element of
// a or b is no finite number (c untouched).
void STMMUL(int m, int n, int l, const float a[], int lda, const float b[], int ldb, float c[],
            int ldc, int& ifault);

// y = s*x for the packed symmetric s. Faults: 1 n <= 1 (y untouched);
// 2 ns < n(n+1)/2 (y zeroed); 3 an element of s or x is no finite number
// (y zeroed).
void STPMUL(int n, const float s[], int ns, const float x[], float y[], int& ifault);

// Eigen-analysis of s (faults 1 to 3 of STEIGN), then loadings: every
// eigenvector scaled by the square root of its eigenvalue (0 when negative),
// signed so that its first element is not negative. Fault 4 (a warning, the
// outputs are complete): the smallest eigenvalue is below -0.001 times the
// positive part of their sum. Fault 5: an element of s is no finite number
// (eval and evec zeroed).
void STLOAD(int n, const float s[], int ns, float eval[], float evec[], int ldv, float w[], int nw,
            int& ifault);

// Principal components of x(ldx, nvar) from the covariance matrix
// (iopt >= 1) or the correlation matrix (iopt <= 0). On success eval holds
// the eigenvalues (decreasing), evec the loadings, x the component scores,
// sc the centred (or standardised) data, s the packed matrix analysed.
// Faults: 1 nvar <= 1; 2 ldv < nvar (eval, evec zeroed); 3 ns or nw below
// nvar(nvar+1)/2 (s zeroed); 4 nobs <= 1; 5 ldx or ldsc < nobs; 6 the
// covariance matrix or the standardisation failed.
void STPCA(int nvar, int nobs, float x[], int ldx, int iopt, float s[], int ns, float eval[],
           float evec[], int ldv, float wm[], int nw, float sc[], int ldsc, int& ifault);

}  // namespace dorva
