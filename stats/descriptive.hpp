// Descriptive statistics of one sample of reals: mean and standard
// deviation, the nine-value summary, the sort, quartiles and a pair of
// symmetric order statistics. Arrays hold x(1..n) as x[0..n-1]; the fault
// code comes back in ifault (0 success, else the number of the first check
// that failed); outputs are zeroed before the checks.
#pragma once

namespace dorva {

// Mean, standard deviation (divisor n - 1) and standard error.
// Fault 1: n <= 1; fault 2: a value is no finite number.
void STMSD(int n, const float x[], float& xmean, float& xsd, float& xse, int& ifault);

// s[0..8]: mean, standard deviation, standard error, minimum, maximum,
// skewness, its standard error (n > 150, else 0), kurtosis (no 3
// subtracted), its standard error (n > 1000, else 0).
// Fault 1: n <= 1; fault 2: standard deviation below 1e-8, or a value that
// is no finite number (s all zero).
void STMOMS(int n, const float x[], float s[9], int& ifault);

// Sorts x in place, ascending for kode 1, descending for kode -1.
// Fault 1: n <= 1; fault 2: |kode| != 1; fault 3: a value is no finite
// number. x unchanged on a fault.
void STSORT(int n, float x[], int kode, int& ifault);

// Mean, standard deviation, median, lower and upper quartile; work[0..n-1]
// receives x sorted ascending, x itself is not changed. Fault 1: n <= 2;
// fault 2: a value is no finite number (work not written).
void STQUAR(int n, const float x[], float& xmean, float& xsd, float& xmed, float& xlq,
            float& xuq, float work[], int& ifault);

// Order statistics k and n - k of x (k = n*ipct/100, integer arithmetic;
// k = 0 gives the minimum and the maximum); work receives x sorted ascending.
// A percentage outside 0..50 is taken as the nearer end of that range, and
// n < 1 gives 0 and 0, so nothing outside the arrays is read. It has no
// fault word: a value that is no finite number gives NaN for both results
// and leaves work unwritten.
void STPCTL(int n, const float x[], float work[], float& xlo, float& xhi, int ipct);

}  // namespace dorva
