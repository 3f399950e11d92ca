// Hierarchical clustering (single and complete linkage) and non-metric
// multidimensional scaling of n objects whose distances come as one packed
// vector d: the pair i > j at (i-1)(i-2)/2 + j, n(n-1)/2 values (the output
// of STDIST). nd is the declared length of d. A pair is coded i*1000 + j,
// which limits n to 999.
//
// The linkage routines print the members of every cluster at the steps that
// are multiples of r on unit u: a heading with the step and the distance,
// then the member numbers of each cluster of two or more objects (largest
// first), each cluster ended by -1 and the last by -2, w numbers a record.
#pragma once

namespace dorva {

constexpr int CLUST_MAXOBJ = 999;  // the pair code holds two 3-digit numbers

// Single linkage. codes(nd): pair codes, on return in the sorted order of d
// (d is sorted ascending in place). labels(n): on return all 1.
// table(n) and line(w) are work arrays.
// Faults: 1 n < 3 or n > 999; 2 nd < n(n-1)/2; 3 u <= 0; 4 w <= 6;
// 5 r <= 0 or r >= n; 6 a distance is no finite number. Nothing is printed
// or sorted on a fault.
void STSLNK(int u, int w, int r, int n, float d[], int nd, int codes[], int labels[],
            int table[], int line[], int& ifault);

// Complete linkage. pairs(2*nd): two words per entry, word 1 of entry k the
// pair code of the k-th smallest distance, word 2 of entry p the rank of
// the pair at packed position p. Other arguments and faults as STSLNK.
void STCLNK(int u, int w, int r, int n, float d[], int nd, int pairs[], int labels[],
            int table[], int line[], int& ifault);

// Non-metric scaling in q = 2 or 3 dimensions. x(ldx, q): starting
// configuration in, final configuration out (normalised so that the squared
// distances sum to 1); d: dissimilarities in, final distances out (in the
// order of the dissimilarities); res(4): starting stress, final stress,
// iterations made, largest coordinate change of the last iteration;
// pairs(2*nd) as STCLNK; wd(nd): disparities; y(ldx, q): work.
// Faults (res zeroed first): 1 n < 3 or n > 999; 2 nd < n(n-1)/2;
// 3 ldx < n; 4 q not 2 or 3; 5 maxit <= 0; 6 tol < 0; 7 all points of the
// configuration coincide (x unchanged; d and pairs hold the sort); 8 a
// dissimilarity, a starting coordinate or the tolerance is no finite number
// (nothing changed but res).
// At least two distinct starting points are needed.
void STNMDS(int n, float d[], int nd, int q, float x[], int ldx, int maxit, float tol,
            float res[4], int pairs[], float wd[], float y[], int& ifault);

}  // namespace dorva
