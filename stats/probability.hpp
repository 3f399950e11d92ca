// Distribution functions: lower-tail probabilities P(X <= x) of the standard
// normal, Student's t, chi-square and F distributions, by the approximations
// and series of the library (not by the incomplete gamma or beta functions),
// so that every caller prints the same numbers. A probability that a failed
// check leaves unset is 999; callers wanting a significance take 1 - P.
#pragma once

namespace dorva {

// Standard normal distribution function (polynomial approximation,
// exactly 0 or 1 beyond |x| > 6, so also for an infinite x). It has no fault
// word: x NaN gives p NaN.
void STNCDF(float x, float& p);

// The functions below take an infinite argument as its limit (P 0 or 1) and
// fault on NaN, leaving p = 999.

// P(t <= T) for n degrees of freedom. Fault 1: n <= 0; 2: T is NaN.
void STTPRB(float t, int n, float& p, int& ifault);

// P(chi-square <= x) for n degrees of freedom. Fault 1: n <= 0; 2: x < 0 or
// NaN.
void STCHIP(float x, int n, float& p, int& ifault);

// P(F <= f) for m (numerator) and n (denominator) degrees of freedom.
// Fault 1: m <= 0 or n <= 0; 2: f < 0 or NaN; in the chi-square regime the
// fault of STCHIP is passed on. f = 0 gives 0.
void STFPRB(float f, int m, int n, float& p, int& ifault);

}  // namespace dorva
