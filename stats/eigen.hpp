// Eigenvalues and eigenvectors of a real symmetric matrix given as its packed
// lower triangle (see stats/packed.hpp), by threshold Jacobi rotations.
#pragma once

namespace dorva {

// n: order; a[0..la-1]: the packed matrix (n(n+1)/2 values, not changed);
// e[0..n-1]: eigenvalues, largest first; v: eigenvectors as columns, element
// (i, j) at v[(j-1)*ldv + i-1], column j belonging to e[j-1]; w[0..lw-1]:
// work array of at least n(n+1)/2 values (its final content means nothing).
// Fault 1: n <= 1 (nothing changed); 2: ldv < n (e zeroed); 3: la or lw
// below n(n+1)/2 (e and v zeroed); 4: an element of the matrix is no finite
// number (e and v zeroed).
void STEIGN(int n, const float a[], int la, float e[], float v[], int ldv, float w[], int lw,
            int& ifault);

}  // namespace dorva
