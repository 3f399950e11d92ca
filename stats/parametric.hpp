// Classical tests: the binomial distribution function, the paired and
// two-sample t tests, the F test for two variances, and the one- and two-way
// analyses of variance. A probability not computed stays 999; probabilities
// are lower tails except where an upper tail (1 - F distribution) is stored.
#pragma once

namespace dorva {

// prob = P(X <= k), X binomial(n, p). Faults: 1 n <= 1; 2 k < 0 or k > n;
// 3 p <= 0 or p >= 1.
void STBINP(int n, int k, float p, float& prob, int& ifault);

// Paired t test of d = x - y: mean difference, its standard error, t and
// P(T <= t) with n - 1 degrees. Faults: 1 n <= 1; 2 se < 1e-8 (se stored),
// or a value that is no finite number (se stays 0).
void STPAIR(int n, const float x[], const float y[], float& dbar, float& se, float& t,
            float& prob, int& ifault);

// Two-sample t test: iopt < 0 pooled variance, > 0 unequal variances,
// 0 chosen by a preliminary F test (a zero variance goes to the unequal
// variance test). res(6): means, standard errors, t, P(T <= t) with idf
// degrees; t is taken from the means in double. Faults: 1 n1 <= 1 or
// n2 <= 1; 2 the two standard deviations sum below 1e-8, or a value is no
// finite number.
void STTTST(int n1, int n2, const float x1[], const float x2[], int iopt, int& idf,
            float res[6], int& ifault);

// f = var2/var1 and the upper tail of F(n2 - 1, n1 - 1).
// Faults: 1 n1 <= 1 or n2 <= 1; 2 a standard deviation below 1e-8, or a
// value that is no finite number.
void STFVAR(int n1, int n2, const float x1[], const float x2[], float& var1, float& var2,
            float& f, float& prob, int& ifault);

// One-way analysis of variance of k groups lying one after the other in x.
// res(10): effective group size, grand mean, between SS and MS, within SS
// and MS, total SS and MS, F, upper-tail probability.
// Faults: 1 k <= 2 (then gmean, gvar zeroed); 2 some ni < 2; 3 the ni do not
// add up to n; 4 within mean square below 1e-8 (res stays 0), or a value
// that is no finite number (gmean, gvar and res stay 0). Deviations are
// taken from the group means in double.
void STAOV1(int n, int k, const int ni[], const float x[], float gmean[], float gvar[],
            float res[10], int& ifault);

// Two-way analysis of variance without replication of x(ldx, nc).
// res(13): grand mean, rows SS and MS, columns SS and MS, residual SS and MS,
// total SS and MS, F rows, F columns, and their upper-tail probabilities.
// Faults: 1 nr <= 1 or nc <= 1 (then rmean, cmean zeroed); 2 ldx < nr;
// 3 residual mean square below 1e-8, or a value that is no finite number
// (rmean, cmean and res stay 0). Deviations are taken from the row and
// column means in double.
void STAOV2(int nr, int nc, const float x[], int ldx, float rmean[], float cmean[],
            float res[13], int& ifault);

}  // namespace dorva
