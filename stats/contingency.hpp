// Contingency tables and goodness of fit: the chi-square test of an r x c
// table, the 2 x 2 table (chi-square or exact probabilities), and the
// chi-square and Kolmogorov-Smirnov tests of a sample against a uniform or
// normal distribution. Tables itab(ldt, c) are integer, column by column.
// Probabilities are upper tails; 999 marks one not computed.
//
// Distribution codes idist (a, b in and out):
//   1 uniform on (a, b); 2 normal, mean a, s.d. b; 3 normal, mean estimated
//   into a, s.d. b; 4 normal, mean a, s.d. estimated into b (divisor n);
//   5 normal, both estimated (s.d. divisor n - 1).
#pragma once

namespace dorva {

// Faults: 1 r <= 1; 2 c <= 1; 3 a 2 x 2 table; 4 ldt < r; 5 a negative
// count (rowt, colt keep the partial sums); 6 grand total below 0.9, an
// expected frequency below 1, or a fifth or more of the cells expected
// below 5.
void STCTAB(int r, int c, const int itab[], int ldt, float& chisq, int& idf, float& prob,
            float rowt[], float colt[], int& ifault);

// 2 x 2 table: chi-square (chisq >= 0, prob[0]) when n > 40 or every
// expected frequency is at least 5, with Yates's correction when
// |icorr| >= 1; otherwise chisq = -1 and prob[x] = the probability that the
// cell of the two smallest margins holds x, x = 0..min margin.
// Faults: 1 ldt <= 1; 2 a negative cell; 3 n <= 4 or an empty margin.
void ST2X2(const int itab[], int ldt, int icorr, float& chisq, float prob[21], int& ifault);

// Chi-square goodness of fit with equiprobable classes.
// Faults: 1 idist not 1..5; 2 too few observations (idf <= 0); 3 (uniform)
// a >= b; 4 (uniform) a value outside (a, b) beyond 1e-5 relative; 5 (normal
// with given s.d.) b <= 0; 6 a value, or a given a or b, is no finite number.
void STGOFC(int n, const float x[], int idist, float& a, float& b, float& chisq, int& idf,
            float& prob, int& ifault);

// Kolmogorov-Smirnov one-sample test; work receives the fitted distribution
// function at the sorted values. prob is computed for n > 34 only.
// Faults: 1 idist not 1..5; 2 n <= 0; 3, 4, 5 as STGOFC; 6 the estimated
// standard deviation is 0 or cannot be estimated (idist 5 with n = 1);
// 7 a value, or a given a or b, is no finite number.
void STKOLM(int n, const float x[], int idist, float& a, float& b, float& d, float& prob,
            float work[], int& ifault);

}  // namespace dorva
