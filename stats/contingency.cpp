/*
 * Tests counted tables and samples against what a hypothesis would lead one to expect. The two
 * table routines add up margins and judge from them whether chi-square applies; the 2 x 2 case
 * falls back on exact probabilities built from logs of factorials. The two fit routines share one
 * order: finiteness, parameter checks, estimation, then use of a and b, so estimates travel back
 * to the caller through those references. Results are preset, and ifault is set ahead of a check
 * so that an early return already carries its code.
 */
#include "stats/contingency.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "stats/descriptive.hpp"
#include "stats/finite.hpp"
#include "stats/order_stats.hpp"
#include "stats/probability.hpp"

namespace dorva {

namespace {

constexpr float kNotComputed = 999.0f;

// The fault is dropped, so df must be at least 1. The callers see to that: STCTAB has (r-1)(c-1)
// >= 2, ST2X2 passes 1, and STGOFC has already returned when idf <= 0.
float upper_chi(float x, int df) {
  float p = 0.0f;
  int ifault = 0;
  STCHIP(x, df, p, ifault);
  return 1.0f - p;
}

float lfac(int n) {
  float f = 0.0f;
  int ifault = 0;
  STLFAC(n, f, ifault);
  return f;
}

// Lower normal quantiles j/k (j = 1..) for the class counts that use them.
struct ZRow {
  int k;
  std::array<float, 7> z;
};
// Only limits below the median are listed, since STGOFC mirrors them about a. Two classes need no
// row: their single limit is a itself.
static constexpr std::array<ZRow, 5> kClassQuantiles = {{
    {3, {-0.43073f}},
    {4, {-0.67449f}},
    {5, {-0.84162f, -0.25335f}},
    {10, {-1.28155f, -0.84162f, -0.52440f, -0.25335f}},
    {15, {-1.50109f, -1.11077f, -0.84162f, -0.62292f, -0.43073f, -0.25335f, -0.08365f}},
}};
static_assert(kClassQuantiles.size() == 5);

// Null for k = 2, which is harmless only because the caller's loop then runs zero times. Any new
// class count above 2 needs its own row.
const float* quantiles_for(int k) {
  for (const ZRow& row : kClassQuantiles) {
    if (row.k == k) return row.z.data();
  }
  return nullptr;
}

// Checks shared by the goodness-of-fit tests (faults 3 to 5).
// Fault `bad` when a value, or a parameter that the distribution code takes
// as given, is no finite number.
int check_finite(int n, const float x[], int idist, float a, float b, int bad) {
  // A parameter that estimate() will overwrite is not checked, so the caller may leave it unset.
  const bool a_given = idist == 1 || idist == 2 || idist == 4;
  const bool b_given = idist == 1 || idist == 2 || idist == 3;
  if (!stats_detail::all_finite(n, x) || (a_given && !std::isfinite(a)) ||
      (b_given && !std::isfinite(b)))
    return bad;
  return 0;
}

// Relies on check_finite having run first: a NaN makes these comparisons false and would pass as
// valid.
int check_distribution(int n, const float x[], int idist, float a, float b) {
  if (idist == 1) {
    if (a >= b) return 3;
    // The slack is relative to each limit: b = 200 admits values up to about 200.002, while a
    // limit of 0 gets no slack.
    const float lo = a - std::fabs(a) * 1e-5f, hi = b + std::fabs(b) * 1e-5f;
    for (int i = 0; i < n; ++i) {
      if (x[i] < lo || x[i] > hi) return 4;
    }
  }
  if ((idist == 2 || idist == 3) && b <= 0.0f) return 5;
  return 0;
}

// Replaces the parameters that the distribution code estimates.
void estimate(int n, const float x[], int idist, float& a, float& b) {
  if (idist == 3 || idist == 5) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += x[i];
    a = static_cast<float>(sum * (1.0f / static_cast<float>(n)));
  }
  // Runs after the mean because code 5 measures deviations from the a just estimated; code 4 uses
  // the caller's a.
  if (idist == 4 || idist == 5) {
    double ss = 0.0;
    for (int i = 0; i < n; ++i) {
      const double dev = static_cast<double>(x[i]) - a;
      ss += dev * dev;
    }
    // The divisor is n for code 4 and n - 1 for code 5, so code 5 needs n > 1.
    b = static_cast<float>(std::sqrt(ss / (n - idist + 4)));
  }
}

}  // namespace

void STCTAB(int r, int c, const int itab[], int ldt, float& chisq, int& idf, float& prob,
            float rowt[], float colt[], int& ifault) {
  chisq = 0.0f;
  idf = 0;
  prob = kNotComputed;
  ifault = 1;
  if (r <= 1) return;
  ifault = 2;
  if (c <= 1) return;
  ifault = 3;
  // Both sides are at least 2 here, so a product of 4 can only be a 2 x 2 table.
  if (r * c == 4) return;
  ifault = 4;
  if (ldt < r) return;
  ifault = 5;
  std::fill_n(rowt, r, 0.0f);
  std::fill_n(colt, c, 0.0f);
  const auto cell = [&](int i, int j) { return itab[i + static_cast<std::int64_t>(ldt) * j]; };
  double total = 0.0;
  for (int j = 0; j < c; ++j) {
    for (int i = 0; i < r; ++i) {
      if (cell(i, j) < 0) return;
      rowt[i] += static_cast<float>(cell(i, j));
      colt[j] += static_cast<float>(cell(i, j));
      total += cell(i, j);
    }
  }
  ifault = 6;
  // Counts are whole numbers, so this catches the all-zero table before the division by total.
  if (total < 0.9) return;
  int small = 0;
  double sum = 0.0;
  for (int j = 0; j < c; ++j) {
    for (int i = 0; i < r; ++i) {
      const double e = static_cast<double>(rowt[i]) * colt[j] / total;
      if (e < 1.0) return;
      if (e < 5.0) ++small;
      const double dev = cell(i, j) - e;
      sum += dev * dev / e;
    }
  }
  // In a 3 x 3 table one cell expected below 5 passes (5 < 9), two do not (10 >= 9).
  if (5 * small >= r * c) return;
  ifault = 0;
  chisq = static_cast<float>(sum);
  idf = (r - 1) * (c - 1);
  prob = upper_chi(chisq, idf);
}

void ST2X2(const int itab[], int ldt, int icorr, float& chisq, float prob[21], int& ifault) {
  chisq = -1.0f;
  std::fill_n(prob, 21, kNotComputed);
  ifault = 1;
  if (ldt <= 1) return;
  // Stored by columns, so b and d start at itab[ldt]. The 64-bit type keeps products such as
  // 100000 * 100000 from overflowing an int.
  const std::int64_t a = itab[0], c = itab[1], b = itab[ldt], d = itab[ldt + 1];
  ifault = 2;
  if (a < 0 || b < 0 || c < 0 || d < 0) return;
  const std::int64_t r1 = a + b, r2 = c + d, c1 = a + c, c2 = b + d, n = r1 + r2;
  ifault = 3;
  const std::int64_t smallest = std::min({r1 * c1, r1 * c2, r2 * c1, r2 * c2});
  if (n <= 4 || smallest == 0) return;
  ifault = 0;
  // An expected frequency is a margin product over n, so this compares without dividing. With n =
  // 30 and margins 15, 15, 12, 18 the smallest product is 180 >= 150, an expected 6, and
  // chi-square is used.
  if (n > 40 || smallest >= 5 * n) {
    const double h = (icorr != 0) ? 0.5 : 0.0;
    const double dev = std::fabs(static_cast<double>(a * d - b * c)) - h * n;
    chisq = static_cast<float>(n * dev * dev /
                               (static_cast<double>(r1) * r2 * static_cast<double>(c1) * c2));
    prob[0] = upper_chi(chisq, 1);
    return;
  }
  // At most 40 observations reach this point, so the smallest margin is at most 20 and x stays
  // within the 21 slots of prob.
  const int m = static_cast<int>(std::min({r1, r2, c1, c2}));
  const int big = static_cast<int>(std::max(std::min(r1, r2), std::min(c1, c2)));
  const int nn = static_cast<int>(n);
  const double margins = static_cast<double>(lfac(static_cast<int>(r1))) + lfac(static_cast<int>(r2)) +
                         lfac(static_cast<int>(c1)) + lfac(static_cast<int>(c2)) - lfac(nn);
  for (int x = 0; x <= m; ++x) {
    // With x in the cell of margins m and big, the other cells are fixed. For n = 10, m = 3, big =
    // 4 and x = 1 they are 2, 3 and 4.
    prob[x] = static_cast<float>(std::exp(margins - lfac(x) - lfac(m - x) - lfac(big - x) -
                                          lfac(nn - m - big + x)));
  }
}

void STGOFC(int n, const float x[], int idist, float& a, float& b, float& chisq, int& idf,
            float& prob, int& ifault) {
  chisq = 0.0f;
  idf = 0;
  prob = kNotComputed;
  ifault = 1;
  if (idist < 1 || idist > 5) return;
  ifault = 2;
  // Samples of 20, 50 and 75 give 4, 10 and 15 classes; 15 is the ceiling.
  const int k = (n <= 24) ? n / 5 : std::min(5 * (n / 25), 15);
  // One degree of freedom is lost per estimated parameter: the integer division gives 0 for codes
  // 1 and 2, 1 for 3 and 4, 2 for 5.
  idf = k - 1 - (idist - 1) / 2;
  if (idf <= 0) return;
  ifault = check_finite(n, x, idist, a, b, 6);
  if (ifault != 0) return;
  ifault = check_distribution(n, x, idist, a, b);
  if (ifault != 0) return;
  estimate(n, x, idist, a, b);
  // Class limits: equal widths, or the normal quantiles j/k.
  std::vector<float> limit(k > 1 ? k - 1 : 0);
  if (idist == 1) {
    const float h = (b - a) / static_cast<float>(k);
    limit[0] = a + h;
    for (int j = 1; j < k - 1; ++j) limit[j] = limit[j - 1] + h;
  } else {
    const float* z = quantiles_for(k);
    for (int j = 1; j <= (k - 1) / 2; ++j) {
      limit[j - 1] = a + b * z[j - 1];
      limit[k - j - 1] = a - b * z[j - 1];
    }
    if (k % 2 == 0) limit[k / 2 - 1] = a;
  }
  std::vector<int> count(k, 0);
  for (int i = 0; i < n; ++i) {
    // A value equal to a limit goes to the class above it; one that no limit exceeds stays in the
    // last class.
    int cls = k - 1;
    for (int j = 0; j < k - 1; ++j) {
      if (limit[j] > x[i]) {
        cls = j;
        break;
      }
    }
    ++count[cls];
  }
  const double e = static_cast<double>(n) / k;
  double sum = 0.0;
  for (int cnt : count) sum += (cnt - e) * (cnt - e) / e;
  chisq = static_cast<float>(sum);
  prob = upper_chi(chisq, idf);
}

void STKOLM(int n, const float x[], int idist, float& a, float& b, float& d, float& prob,
            float work[], int& ifault) {
  d = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (idist < 1 || idist > 5) return;
  ifault = 2;
  if (n <= 0) return;
  ifault = check_finite(n, x, idist, a, b, 7);
  if (ifault != 0) return;
  ifault = check_distribution(n, x, idist, a, b);
  if (ifault != 0) return;
  ifault = 6;
  if (idist == 5 && n == 1) return;
  estimate(n, x, idist, a, b);
  // Constant data give an estimated deviation of 0, which the standardising below would divide by.
  if (idist >= 4 && !(b > 0.0f)) return;
  ifault = 0;
  std::copy_n(x, n, work);
  if (n > 1) {
    int sort_fault = 0;
    STSORT(n, work, 1, sort_fault);
  }
  for (int i = 0; i < n; ++i) {
    if (idist >= 2) {
      STNCDF((work[i] - a) / b, work[i]);
    } else {
      work[i] = (work[i] - a) / (b - a);
    }
  }
  const float step = 1.0f / static_cast<float>(n);
  float dmax = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const float f = work[i - 1];
    // The sample function jumps at each value, so both sides of the step count. For n = 4, i = 2
    // and f = 0.6 the gaps are 0.1 and 0.35.
    dmax = std::max({dmax, std::fabs(f - static_cast<float>(i) * step),
                     std::fabs(f - static_cast<float>(i - 1) * step)});
  }
  d = dmax;
  // d is already set; for small samples prob keeps its 999.
  if (n <= 34) return;
  const float kk = d * std::sqrt(static_cast<float>(n));
  if (kk <= 0.27f) {
    prob = 1.0f;
  } else if (kk < 1.0f) {
    const float k2 = kk * kk;
    prob = 1.0f - (2.5066283f / kk) * (std::exp(-1.2337005f / k2) + std::exp(-11.103305f / k2));
  } else if (kk < 3.1f) {
    const float k2 = kk * kk;
    prob = 2.0f * (std::exp(-2.0f * k2) - std::exp(-8.0f * k2));
  } else {
    prob = 0.0f;
  }
}

}  // namespace dorva
