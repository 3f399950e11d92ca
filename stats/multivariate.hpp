// Preparation of a data matrix for multivariate work: column means and
// standard deviations, standardisation, covariance and correlation matrices
// (full or packed), distances between observations and the pooled covariance
// of two groups. The data matrix x(ldx, nvar) is stored column by column:
// observation k, variable j at x[(k-1) + ldx*(j-1)]. Sums are taken in
// double precision, results stored as floats; variances use the divisor
// nobs - 1. ifault is set to a check's number before the check and to 0
// after the last one; what a routine zeroes before a failing check stays 0.
#pragma once

namespace dorva {

// Column means and standard deviations.
// Faults: 1 nvar <= 0 (nothing written; otherwise mean and sd are zeroed);
// 2 nobs <= 1; 3 ldx < nobs; 4 a value is no finite number.
void STCMSD(int nvar, int nobs, const float x[], int ldx, float mean[], float sd[], int& ifault);

// Standardises x in place: x = (x - mean)/sd. The faults of STCMSD (its
// fault 4 for a value that is no finite number leaves mean and sd zero),
// then 4 when some sd < 1e-8 (x unchanged, mean and sd filled).
void STSTND(int nvar, int nobs, float x[], int ldx, float mean[], float sd[], int& ifault);

// Square matrix c(ldc, nvar): variances on the diagonal, correlations below
// it (c(i,j), i > j), covariances above it (c(j,i)).
// Faults: 1 nvar <= 1; 2 ldc < nvar (then mean and c are zeroed); 3 nobs <= 1;
// 4 ldx < nobs (then means and variances are stored); 5 the square root of
// the smallest variance is below 1e-8 (off-diagonal elements stay 0), or a
// value is no finite number (mean and c stay 0).
void STCOVM(int nvar, int nobs, const float x[], int ldx, float mean[], float c[], int ldc,
            int& ifault);

// Packed covariance matrix (iopt >= 1) or correlation matrix (iopt <= 0).
// Faults: 1 nvar <= 1 (then mean zeroed); 2 ns < nvar(nvar+1)/2 (then s
// zeroed); 3 nobs <= 1; 4 ldx < nobs; 5 (correlations) a product of two
// variances whose square root is not above 1e-8: s all zero; also 5 (either
// matrix) when a value is no finite number: mean and s stay zero.
void STCOVP(int nvar, int nobs, const float x[], int ldx, int iopt, float mean[], float s[],
            int ns, int& ifault);

// Minkowski distances of integer order p between every pair of rows, in
// packed order (pair t > h at (t-1)(t-2)/2 + h). With iang != 0 the
// variables are angles in degrees and the difference is the shorter way
// round. Faults: 1 nobs <= 1; 2 nd < nobs(nobs-1)/2 (then d zeroed);
// 3 nvar <= 0; 4 ldx < nobs; 5 p <= 0; 6 iang != 0 and some |x| > 180.001;
// 7 a value is no finite number (d stays zero).
void STDIST(int nvar, int nobs, const float x[], int ldx, int p, int iang, float d[], int nd,
            int& ifault);

// Means of two groups and their pooled covariance matrix, packed (divisor
// n1 + n2 - 2). Faults: 1 nvar <= 1 (then both means zeroed); 2 ns too
// small (then s zeroed); 3 n1 <= 1 or n2 <= 1; 4 ld1 < n1 or ld2 < n2;
// 5 a value is no finite number (means and s stay zero).
void STPOOL(int nvar, int n1, int n2, const float x1[], int ld1, const float x2[], int ld2,
            float mean1[], float mean2[], float s[], int ns, int& ifault);

}  // namespace dorva
