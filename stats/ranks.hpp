// Mid-ranks and rank tests: Kruskal-Wallis, Friedman, Spearman, Kendall's
// concordance, Mann-Whitney and the Wilcoxon signed-rank test. Tie sums over
// groups of t equal values: nt = sum t(t - 1), ntt = sum t(t^2 - 1); they are
// 64-bit so that large tie groups stay exact. A probability not computed
// stays 999 (small samples need tables).
#pragma once

#include <cstdint>

namespace dorva {

// Mid-ranks by counting (x unchanged). Fault 1: n <= 1; fault 2: a value is
// no finite number (r not written).
void STRANK(int n, const float x[], float r[], std::int64_t& nt, std::int64_t& ntt, int& ifault);

// Mid-ranks by sorting. x is overwritten: x[p-1] = the position on entry of
// the p-th smallest value, negative when that value equals the next one.
// Fault 1: n <= 1.
void STRNKS(int n, float x[], float r[], std::int64_t& nt, std::int64_t& ntt, int& ifault);

// Kruskal-Wallis test of k groups lying one after the other in x; r(n)
// receives the ranks. Faults: 1 k <= 2; 2 some ni < 1; 3 every ni = 1; 4 the
// ni do not add up to n; 5 all values equal, or a value is no finite number.
void STKRUS(int n, int k, const int ni[], const float x[], float& h, float& prob, float r[],
            int& ifault);

// Friedman test of k treatments (rows) in b blocks (columns) of x(ldx, b).
// Faults: 1 ldx < k; 2 b <= 1; 3 k <= 2; 4 a value is no finite number.
void STFRIE(int k, int b, const float x[], int ldx, float& s, float& prob, float rk[], float rs[],
            int& ifault);

// Spearman rank correlation with ties corrected. Faults: 1 n <= 3; 2 all x
// or all y equal, or a value is no finite number.
void STSPEA(int n, const float x[], const float y[], float& rs, float& t, float& prob, float rx[],
            float ry[], int& ifault);

// Kendall's coefficient of concordance of m rankings (columns) of n objects
// (rows) of x(ldx, m). Faults: 1 ldx < n; 2 n <= 1; 3 m <= 2; 4 every ranking
// ties all objects, or a value is no finite number (rs not written).
void STKEND(int m, int n, const float x[], int ldx, float& w, float& s, float& prob, float rs[],
            float rk[], int& ifault);

// Mann-Whitney test of x(1..n1) against x(n1+1..n). Faults: 1 n <= 3;
// 2 n1 <= 0 or n1 >= n; 3 a value is no finite number.
void STMANW(int n, int n1, const float x[], float& u, float& prob, float r[], int& ifault);

// Wilcoxon signed-rank test of paired samples. Faults: 1 n <= 5; 2 at most
// five non-zero differences, or a value is no finite number (d not written,
// nnz 0).
void STWILC(int n, const float x[], const float y[], int& nnz, float& t, float& prob, float d[],
            float r[], int& ifault);

}  // namespace dorva
