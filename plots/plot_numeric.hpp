// The small numeric routines the plot builders share: nice axis
// increments, bin index, data range of a plot-data column, collection of
// plotted values, zeroing of the count grid, the row symbol setter, and the
// uncalled step, cross, column-sort and heap-sort routines.
#pragma once

#include <array>
#include <string_view>

#include "plots/plot_model.hpp"

namespace dorva {

// Nice increment INC and decimals IDEC for the range LOW..HIGH, which are
// rounded outward to multiples of INC in place. MODE 1 integer data, 2 real
// data. INC = 0 (limits and decimals untouched) for an empty or reversed
// range or another mode: callers must not divide by it.
void AXINCR(float& LOW, float& HIGH, int MODE, float& INC, int& IDEC, int IBASE);

// The 1-based bin of VALUE in bins of WIDTH from LOW, clamped to 1..COUNT.
// Bin k covers [edge k-1, edge k) with edge k = LOW + k WIDTH rounded to a
// real, so a value on an interior edge counts in the bin that the edge
// starts; values at or beyond the last edge are in the last bin. A value
// that is not a number gives bin 1.
int BINIDX(float VALUE, float LOW, double WIDTH, int COUNT);
// The width of COUNT bins over LOW..HIGH, in double so that the edges are
// the reals nearest to their exact places.
double bin_width(float LOW, float HIGH, int COUNT);

// An axis range that the plot cannot draw: its length, or the device units
// per data unit over the plot box, or a bin or increment width, would be no
// finite normal real (bars at x = -2147483648, or every bar at one x).
constexpr std::string_view MSG_XRANGE_WIDE = "X Max - X Min : Too wide to plot";
constexpr std::string_view MSG_XRANGE_NARROW = "X Max - X Min : Too narrow to plot";
constexpr std::string_view MSG_YRANGE_WIDE = "Y Max - Y Min : Too wide to plot";
constexpr std::string_view MSG_YRANGE_NARROW = "Y Max - Y Min : Too narrow to plot";
// The fewest parts that an increment takes of a range: a typed increment
// may be a twentieth of it.
constexpr int MINPARTS = 20;

// The refusal of the range LOW..HIGH of axis AXIS ('X' or 'Y') drawn over
// BOX device units in BINS bins, or "" when it can be drawn. An empty or
// reversed range is left to the checks that refuse it.
std::string_view range_refusal(float LOW, float HIGH, int BOX, int BINS, char AXIS);

// Minimum and maximum of rows 1..N of PLTDAT column COL over the rows not
// suppressed; FLAG 0 when a row was seen, else 1 (limits unchanged).
void COLMNX(const PlotData& DAT, int COL, int N, const std::array<int, MAXFRG + 1>& SUPENT,
            float& XMIN, float& XMAX, int& FLAG);

// Values of the unsuppressed rows 1..NROWS whose collected values lie in
// their closed intervals, from column XCOL into XOUT and from YCOL into YOUT
// (XOUT[0] is the first; 0 for a column not collected), with their count N;
// FLAG 1 when a collected set has no spread (also for none or one value).
void COLPTS(const PlotData& DAT, int XCOL, int YCOL, const std::array<int, MAXFRG + 1>& SUPENT,
            float XMIN, float XMAX, float YMIN, float YMAX, int NROWS, float* XOUT, float* YOUT,
            int& N, int& FLAG);

// Sets the real array of NR rows by NC columns to 0.
void ZERRAR(float* A, int NR, int NC);

// With NSELEN <= 0 every unsuppressed row 1..NROWS gets CODE, otherwise
// every selected row does; other rows keep theirs.
void SETSYM(std::array<int, MAXFRG + 1>& SYM, const std::array<int, MAXFRG + 1>& SELENT,
            const std::array<int, MAXFRG + 1>& SUPENT, int NROWS, int NSELEN, int CODE);

// Routines nothing in the system calls.
// A step of 1, 2, 3, 4, 5 or 10 times a power of ten and a count 1..10 with
// COUNT * STEP >= N; N := COUNT * STEP. N up to 9: step 1, count N.
void AXSTEP(int& N, int& STEP, int& COUNT);
// A horizontal and a vertical stroke of length SIZE centred on (X, Y).
void DRWCRS(int X, int Y, int SIZE, int COLOUR, int LWIDTH, int LSTYLE);
// Heap sort of the index INDEX[0..N-1] so that KEYS[INDEX[i] - 1] ascend
// (the indices are 1-based row numbers); N <= 1 leaves it unchanged.
void HPSORT(const float* KEYS, int N, int* INDEX);
// Reads the shown test's numeric parameter at in-test position IPAR into
// ARRAY (ARRAY[0] is row 1) and sorts INDEX (1-based rows) by it; returns
// the number of rows read, 0 for a string or missing parameter.
int SRTCOL(int IPAR, int ITEST, float* ARRAY, int* INDEX);

}  // namespace dorva
