// Class intervals with simple limits, and line-printer plots written as text
// records on a unit: a histogram of stars, a scatter plot of count symbols,
// and a normal or half-normal probability plot. The printing routines write
// nothing when a check or a class choice fails.
#pragma once

#include <string>

namespace dorva {

// At most maxc classes for the sample; iopt 0 no limits, 1 lower limit xlo,
// 2 upper limit xhi, 3 both. res(5): minimum, maximum, class width, start,
// end = start + ncls*width.
// Faults: 1 n <= 1; 2 maxc <= 1; 3 iopt not 0..3; 4 iopt 3 and xlo >= xhi
// (then the minimum and maximum are stored); 5 minimum >= maximum, a range
// beyond the real range or a class width below the smallest normal real, or
// a value or a limit in use (xlo for iopt 1 and 3, xhi for 2 and 3) that is
// no finite number (then res stays 0); 6 a limit cuts the
// data; 7 no acceptable choice.
void STCLAS(int n, const float x[], int maxc, int iopt, float xlo, float xhi, int& ncls,
            float res[5], int& ifault);

// Histogram on unit u in lines of at most width characters; work(n) gets x
// sorted. Faults: 1 u <= 0; 2 width < 38 or > 133; 3 n <= 1; a fault f of
// the class choice comes back as f + 2.
void STHIST(int u, int width, int n, const float x[], int maxc, int iopt, float xlo, float xhi,
            float work[], int& ifault);

// Scatter plot of y against x on unit u, at most width characters wide and
// height lines high; wx, wy receive x and y sorted by decreasing y.
// Faults: 1 u <= 0; 2 width < 27 or > 136; 3 height < 17 or > 300; 4 n <= 1;
// 5 no class choice for x or for y.
void STSCAT(int u, int width, int height, int n, const float x[], const float y[], float wx[],
            float wy[], int& ifault);

// Probability plot of the sorted sample against normal (|iopt| = 1) or
// half-normal (|iopt| = 2) scores; iopt < 0 standardises the sample first.
// e(n) receives the scores, work(n) the sorted sample.
// Faults: 1 to 4 as STSCAT; 5 |iopt| not 1 or 2; 6 (iopt < 0) standard
// deviation below 1e-8; 7 the scatter plot failed.
void STPPLT(int u, int width, int height, int n, const float x[], int iopt, float e[],
            float work[], float wx[], float wy[], int& ifault);

// The label digits rule: for the largest absolute value v to be printed,
// the edit descriptor "f6.d" and the power of ten f the values are
// multiplied by.
void label_digits(float v, std::string& descriptor, int& exponent);

}  // namespace dorva
