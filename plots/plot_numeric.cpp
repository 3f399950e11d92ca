// Nice increments, bins, data ranges, collected values, the count grid and
// the row symbols, and the step, cross and sort routines nothing calls.
#include "plots/plot_numeric.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/graphics.hpp"
#include "tables/table_store.hpp"

namespace dorva {

namespace {

// Ulps of the quotient limit / increment within which a limit counts as a
// multiple of the increment.
constexpr float MULTIPLE_ULPS = 4.0f;

}  // namespace

void AXINCR(float& LOW, float& HIGH, int MODE, float& INC, int& IDEC, int IBASE) {
  // Reals throughout, as the increments have always been found: R = 0.05
  // must come out as f = 5 (increment 0.005), not a hair above it.
  // 1. Nothing to divide for an empty, reversed or unreadable range.
  if (!(LOW < HIGH) || !std::isfinite(LOW) || !std::isfinite(HIGH) || IBASE < 2) {
    INC = 0;
    return;
  }
  const float r = std::fabs(HIGH - LOW);
  const float base = static_cast<float>(IBASE);
  if (!std::isfinite(r) || !(r > 0)) {
    INC = 0;
    return;
  }
  // 2. Lower bound of the scaled range, by the value kind.
  float g;
  if (MODE == 1) {
    if (static_cast<long long>(r) == 1) {
      INC = 1.0f;
      return;
    }
    g = 0.1f;
  } else if (MODE == 2) {
    g = 1.0f;
  } else {
    INC = 0;
    return;
  }
  // 3. A = base^(n + 1) with g <= r / A <= 10.
  int n = 0;
  float a_pow = base;
  float f = r / a_pow;
  while (f < g && n > -60) {
    a_pow /= base;
    --n;
    f = r / a_pow;
  }
  while (f > 10 && n < 60) {
    a_pow *= base;
    ++n;
    f = r / a_pow;
  }
  // 4. Decimals.
  IDEC = n >= 0 ? 1 : -n;
  // 5, 6. The nice factor times base^n (divided by base^-n below 0).
  const float nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 3 ? 3 : f <= 4 ? 4 : f <= 5 ? 5 : 10;
  float p = 1;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) p *= base;
  INC = n < 0 ? nice / p : nice * p;
  if (!(INC > 0) || !std::isfinite(INC)) {
    INC = 0;
    return;
  }
  // 7, 8. Limits outward to multiples of the increment; a multiple stays.
  // "Is a multiple" allows the rounding of the quotient itself, a few ulps
  // of it, in units of the increment: a tolerance scaled by the limit would
  // keep 109.4609 as a multiple of 0.02.
  const float inc = INC;
  auto is_multiple = [inc](float v) {
    const float q = v / inc;
    return std::fabs(q - std::round(q)) <=
           MULTIPLE_ULPS * std::numeric_limits<float>::epsilon() * std::max(1.0f, std::fabs(q));
  };
  if (!is_multiple(LOW)) LOW = std::trunc(LOW < 0 ? LOW / inc - 1 : LOW / inc) * inc;
  if (!is_multiple(HIGH)) HIGH = std::trunc(HIGH < 0 ? HIGH / inc : HIGH / inc + 1) * inc;
}

std::string_view range_refusal(float LOW, float HIGH, int BOX, int BINS, char AXIS) {
  const bool x = AXIS != 'Y';
  const float r = HIGH - LOW;
  if (!std::isfinite(LOW) || !std::isfinite(HIGH) || !std::isfinite(r))
    return x ? MSG_XRANGE_WIDE : MSG_YRANGE_WIDE;
  if (!(r > 0)) return {};
  const float part = r / static_cast<float>(std::max(BINS, MINPARTS));
  const float scale = static_cast<float>(BOX) / r;
  if (!std::isnormal(part) || !std::isnormal(scale))
    return x ? MSG_XRANGE_NARROW : MSG_YRANGE_NARROW;
  return {};
}

double bin_width(float LOW, float HIGH, int COUNT) {
  return (static_cast<double>(HIGH) - static_cast<double>(LOW)) / COUNT;
}

int BINIDX(float VALUE, float LOW, double WIDTH, int COUNT) {
  if (COUNT < 1) return 1;
  const double q = (static_cast<double>(VALUE) - LOW) / WIDTH;
  if (!(q >= 0.0)) return 1;   // below the low limit, or not a number
  if (q >= COUNT) return COUNT;
  // The quotient only proposes a bin: a value on an edge belongs to the bin
  // that the edge starts, and an edge is LOW + k WIDTH rounded once to a
  // real, so the value is compared with the edges themselves.
  auto edge = [LOW, WIDTH](int k) { return static_cast<float>(LOW + k * WIDTH); };
  int k = std::min(static_cast<int>(q), COUNT - 1);   // 0-based
  while (k > 0 && VALUE < edge(k)) --k;
  while (k < COUNT - 1 && VALUE >= edge(k + 1)) ++k;
  return k + 1;
}

void COLMNX(const PlotData& DAT, int COL, int N, const std::array<int, MAXFRG + 1>& SUPENT,
            float& XMIN, float& XMAX, int& FLAG) {
  FLAG = 1;
  if (COL < 1 || COL > 2) return;
  if (N > MAXFRG) N = MAXFRG;
  const float* x = DAT.column(COL);
  for (int i = 1; i <= N; ++i) {
    if (SUPENT[i] != 0) continue;
    const float v = x[i - 1];
    if (FLAG == 1) {
      XMIN = XMAX = v;
      FLAG = 0;
    } else if (v < XMIN) {
      XMIN = v;
    } else if (v > XMAX) {
      XMAX = v;
    }
  }
}

void COLPTS(const PlotData& DAT, int XCOL, int YCOL, const std::array<int, MAXFRG + 1>& SUPENT,
            float XMIN, float XMAX, float YMIN, float YMAX, int NROWS, float* XOUT, float* YOUT,
            int& N, int& FLAG) {
  N = 0;
  FLAG = 0;
  const bool want_x = XCOL > 0, want_y = YCOL > 0;
  if (!want_x && !want_y) {
    FLAG = 1;
    return;
  }
  if (NROWS > MAXFRG) NROWS = MAXFRG;
  const float* x = want_x ? DAT.column(XCOL) : nullptr;
  const float* y = want_y ? DAT.column(YCOL) : nullptr;
  float xhi = XMIN, xlo = XMAX, yhi = YMIN, ylo = YMAX;
  for (int i = 1; i <= NROWS; ++i) {
    if (SUPENT[i] != 0) continue;
    if (want_x && !(x[i - 1] >= XMIN && x[i - 1] <= XMAX)) continue;
    if (want_y && !(y[i - 1] >= YMIN && y[i - 1] <= YMAX)) continue;
    if (want_x) {
      const float v = x[i - 1];
      XOUT[N] = v;
      if (v > xhi) xhi = v;
      if (v < xlo) xlo = v;
    }
    if (want_y) {
      const float v = y[i - 1];
      YOUT[N] = v;
      if (v > yhi) yhi = v;
      if (v < ylo) ylo = v;
    }
    ++N;
  }
  if ((want_x && !(xhi > xlo)) || (want_y && !(yhi > ylo))) FLAG = 1;
}

void ZERRAR(float* A, int NR, int NC) {
  for (int i = 0; i < NR * NC; ++i) A[i] = 0.0f;
}

void SETSYM(std::array<int, MAXFRG + 1>& SYM, const std::array<int, MAXFRG + 1>& SELENT,
            const std::array<int, MAXFRG + 1>& SUPENT, int NROWS, int NSELEN, int CODE) {
  if (NROWS > MAXFRG) NROWS = MAXFRG;
  for (int i = 1; i <= NROWS; ++i) {
    if (NSELEN <= 0 ? SUPENT[i] == 0 : SELENT[i] != 0) SYM[i] = CODE;
  }
}

void AXSTEP(int& N, int& STEP, int& COUNT) {
  if (N <= 9) {
    STEP = 1;
    COUNT = N;
    return;
  }
  // The scale p with N / p in [1, 10), then the first table entry above it.
  static constexpr int table[] = {1, 2, 3, 4, 5, 10};
  long long p = 1;
  while (N / p >= 10) p *= 10;
  const double m = static_cast<double>(N) / static_cast<double>(p);
  int t = 10;
  for (int e : table) {
    if (e > m) {
      t = e;
      break;
    }
  }
  STEP = static_cast<int>(t * p / 10 > 0 ? t * p / 10 : 1);
  COUNT = 1;
  while (COUNT < 10 && static_cast<long long>(COUNT) * STEP < N) ++COUNT;
  N = COUNT * STEP;
}

void DRWCRS(int X, int Y, int SIZE, int COLOUR, int LWIDTH, int LSTYLE) {
  GLCOLR(COLOUR);
  GLLWID(LWIDTH);
  GLLS(LSTYLE);
  const int h = SIZE / 2;
  GLMV2I(X - h, Y);
  GLDR2I(X - h + SIZE, Y);
  GLMV2I(X, Y - h);
  GLDR2I(X, Y - h + SIZE);
}

void HPSORT(const float* KEYS, int N, int* INDEX) {
  if (N <= 1) return;
  auto key = [&](int i) { return KEYS[INDEX[i] - 1]; };
  auto sift = [&](int root, int end) {
    while (2 * root + 1 < end) {
      int child = 2 * root + 1;
      if (child + 1 < end && key(child) < key(child + 1)) ++child;
      if (!(key(root) < key(child))) return;
      std::swap(INDEX[root], INDEX[child]);
      root = child;
    }
  };
  for (int i = N / 2 - 1; i >= 0; --i) sift(i, N);
  for (int end = N - 1; end > 0; --end) {
    std::swap(INDEX[0], INDEX[end]);
    sift(0, end);
  }
}

int SRTCOL(int IPAR, int ITEST, float* ARRAY, int* INDEX) {
  if (ITEST < 1 || ITEST > store.NTESTS || IPAR < 1 || IPAR > store.TESTS[ITEST][TSNPAR]) return 0;
  const int p = store.PARLST[ITEST][IPAR];
  const char type = store.PARTYP[p];
  const int n = store.TESTS[ITEST][TSNROW];
  if (ISSTRG(type) || store.PARUNT[p] == 0) return 0;
  if (ISINTG(type)) RDCINT(store.PARUNT[p], 1, ARRAY, n, 1);
  else RDCREA(store.PARUNT[p], 1, ARRAY, n, 1);
  for (int i = 0; i < n; ++i) INDEX[i] = i + 1;
  HPSORT(ARRAY, n, INDEX);
  return n;
}

}  // namespace dorva
