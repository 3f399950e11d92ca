// Variants of the library's Shell sort: a real array with a second array
// carried along, the rows of a matrix by its first column, and the rows of a
// matrix by all its columns in turn. Matrices a(n, m) have leading dimension
// n: row i, column j at a[(i-1) + n*(j-1)]. idir is +1 ascending, -1
// descending (the keys are negated before the sort and back after it).
// Nothing is moved when a check fails.
#pragma once

namespace dorva {

// Sorts x, applying every move to y. Faults: 1 n <= 1; 2 |idir| != 1; 3 a
// key of x is no finite number (y is only carried, never compared).
void STSRT2(int n, float x[], float y[], int idir, int& ifault);

// Sorts the rows of a by column 1, moving whole rows through the work row
// w(m). Faults: 1 n <= 1; 2 m <= 1; 3 |idir| != 1; 4 a key of column 1 is no
// finite number (the other columns are only carried).
void STSRTR(int n, int m, float a[], int idir, float w[], int& ifault);

// Sorts the rows of a lexicographically by columns 1..m. ig(n) is an integer
// work array of group labels, w(m) a work row. Faults as STSRTR, 4 for any
// element that is no finite number (every column is a key).
void STSRTM(int n, int m, float a[], int idir, int ig[], float w[], int& ifault);

}  // namespace dorva
