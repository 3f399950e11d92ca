// Log factorials, normal quantiles, expected normal and half-normal order
// statistics, the median with an approximate confidence interval, and the
// inverse-variance weighted mean.
#pragma once

namespace dorva {

// f = ln n!: the product for n <= 25, Stirling's series from 26 on.
// Fault 1: n < 0 (f = 0).
void STLFAC(int n, float& f, int& ifault);

// z = the lower normal quantile of p (algorithm AS 70).
// Fault 1: min(p, 1 - p) < 1e-6 (z = 0).
void STNINV(float p, float& z, int& ifault);

// e[i-1] = expected value of the i-th smallest of n standard normal values,
// by a rectangle rule. Fault 1: n <= 1.
void STNSCR(int n, float e[], int& ifault);

// e[i-1] = expected value of the i-th smallest of n absolute standard normal
// values. Fault 1: n <= 1.
void STHSCR(int n, float e[], int& ifault);

// Median, and for n >= 6 the order statistics about sqrt(n) places either
// side of the middle; work receives x sorted ascending. Fault 1: n <= 1;
// fault 2: a value is no finite number (work not written).
void STMEDN(int n, const float x[], float& med, float& lo, float& hi, float work[], int& ifault);

// Mean of the values with se > 0, weighted by 1/se^2, its standard error and
// the number of values used. Fault 1: n <= 0 or no se positive; fault 2: a
// value or a standard error is no finite number (both with xbar = sebar = 0
// and nused = 0).
void STWMEA(int n, const float x[], const float se[], float& xbar, float& sebar, int& nused,
            int& ifault);

}  // namespace dorva
