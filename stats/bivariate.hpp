// Two-variable statistics: Pearson correlation with its t test, correlation
// with covariance, and the least-squares straight line with its analysis of
// variance. Arrays hold (x(i), y(i)), i = 1..n, as x[i-1], y[i-1].
#pragma once

namespace dorva {

// r, its t value and the upper-tail probability of t with n - 2 degrees of
// freedom. r = t = 0, p = 999 first. Fault 1: n <= 2; fault 2:
// sqrt(Sxx*Syy) < 1e-8, or a value that is no finite number. t and p come
// from r in double; for |r| = 1, t = 999 with the sign of r and p = (1 - r)/2.
void STCORT(int n, const float x[], const float y[], float& r, float& t, float& p, int& ifault);

// r and the covariance Sxy/(n - 1). r = 0 first. Fault 1: n <= 2 (cov
// keeps its value); fault 2: sqrt(Sxx*Syy) <= 1e-8 (r = 0, cov written), or
// a value that is no finite number (r = 0, cov keeps its value).
void STCORR(int n, const float x[], const float y[], float& r, float& cov, int& ifault);

// STCORR in pieces, for a matrix of many columns over the same rows: each
// column's mean and sum of squared deviations once, the crossed sum
// Sum (x(i) - xmean)(y(i) - ymean) per pair (in double, i in order), then
// correlation_from_sums gives bit for bit what STCORR gives for the pair of
// finite columns with n > 2.
struct DeviationSums {
  double mean = 0.0;  // the values added in order in double, divided by n
  double ss = 0.0;    // Sum (x(i) - mean)^2, in order
};
DeviationSums column_deviation_sums(int n, const float x[]);
void correlation_from_sums(int n, double sxx, double syy, double sxy, float& r, float& cov,
                           int& ifault);

// Line y = a + b*x. res[0..10]: a, b, se(a), se(b), regression SS, residual
// SS, residual mean square, total SS, total mean square, F, 1 - P(F) with 1
// and n - 2 degrees of freedom. All 0 first. Fault 1: n <= 2; fault 2:
// Sxx < 1e-8, or a value that is no finite number. An exact fit (residual
// mean square 0) gives F = 999 and significance 0, or F = 0 and
// significance 1 when y is constant.
void STREGR(int n, const float x[], const float y[], float res[11], int& ifault);

}  // namespace dorva
