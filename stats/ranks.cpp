/*
 * Turns data into mid-ranks and computes rank-test statistics from them, with a tail probability
 * when the sample is large enough for an approximation. The signed-rank test ranks through STRNKS,
 * which sorts; the other tests rank through STRANK, which counts and leaves the data alone. The
 * tie sums that come back with the ranks serve to detect fully tied data and, in some tests, to
 * correct the statistic. Each routine stores a fault number in ifault before the check it belongs
 * to, so an early return reports that check, while a return for a small sample leaves ifault 0.
 */
#include "stats/ranks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stats/finite.hpp"
#include "stats/probability.hpp"
#include "stats/sorting_variants.hpp"

namespace dorva {

namespace {

constexpr float kNotComputed = 999.0f;

// n^3 - n, wide.
double cube_minus(std::int64_t n) { return static_cast<double>(n * n * n - n); }

// A group of 3 adds 6 to nt and 24 to ntt. As 24 is also 3^3 - 3, ntt reaches n^3 - n exactly when
// all n values are equal, which the tests below rely on.
void add_ties(std::int64_t t, std::int64_t& nt, std::int64_t& ntt) {
  nt += t * t - t;
  ntt += t * (t * t - 1);
}

float upper_chi(float x, int df) {
  float p = 0.0f;
  int ifault = 0;
  STCHIP(x, df, p, ifault);
  return 1.0f - p;
}

}  // namespace

// Takes time proportional to n times the number of distinct values. During the run r doubles as a
// state array: 0 is not yet ranked, -1 belongs to the group being counted, and a positive value is
// a final rank.
void STRANK(int n, const float x[], float r[], std::int64_t& nt, std::int64_t& ntt, int& ifault) {
  nt = ntt = 0;
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (!stats_detail::all_finite(n, x)) return;
  ifault = 0;
  std::fill_n(r, n, 0.0f);
  for (int j = 0; j < n; ++j) {
    if (r[j] > 0.1f) continue;
    int below = 0, t = 0;
    for (int k = 0; k < n; ++k) {
      if (x[k] < x[j]) ++below;
      if (x[k] == x[j]) {
        r[k] = -1.0f;
        ++t;
      }
    }
    if (t > 1) {
      // For 5, 3, 5 the value 5 has below = 1 and t = 2, so both get 1 + 3/2 = 2.5.
      const float mid = static_cast<float>(below) + static_cast<float>(t + 1) / 2.0f;
      for (int k = 0; k < n; ++k) {
        if (r[k] <= -0.1f) r[k] = mid;
      }
      add_ties(t, nt, ntt);
    } else {
      r[j] = static_cast<float>(below + 1);
    }
  }
}

// The keys are sorted in r while x carries their entry positions. Ties are then recorded as signs
// in x, which frees r to be overwritten with ranks in entry order. For 5, 3, 5 the sorted r is 3,
// 5, 5, and the ranks returned are 2.5, 1, 2.5.
void STRNKS(int n, float x[], float r[], std::int64_t& nt, std::int64_t& ntt, int& ifault) {
  nt = ntt = 0;
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (!stats_detail::all_finite(n, x)) return;
  ifault = 0;
  for (int i = 0; i < n; ++i) {
    r[i] = x[i];
    x[i] = static_cast<float>(i + 1);
  }
  int sort_fault = 0;
  STSRT2(n, r, x, 1, sort_fault);
  // Mark every position whose value equals the next one.
  std::int64_t t = 1;
  for (int p = 1; p < n; ++p) {
    if (r[p - 1] == r[p]) {
      x[p - 1] = -x[p - 1];
      ++t;
    } else if (t != 1) {
      add_ties(t, nt, ntt);
      t = 1;
    }
  }
  // A tie group that reaches the end has no unequal neighbour to close it in the loop.
  if (t != 1) add_ties(t, nt, ntt);
  // Each run of marked positions ended by an unmarked one shares its mean position.
  for (int first = 0; first < n;) {
    int last = first;
    while (last < n - 1 && x[last] < 0.0f) ++last;
    const float mid = static_cast<float>(first + 1 + last + 1) / 2.0f;
    for (int p = first; p <= last; ++p) {
      // The sign is only the tie mark, so it is dropped before the position is used as an index.
      const int pos = static_cast<int>(std::fabs(x[p]) + 0.01f);
      r[pos - 1] = mid;
    }
    first = last + 1;
  }
}

void STKRUS(int n, int k, const int ni[], const float x[], float& h, float& prob, float r[],
            int& ifault) {
  h = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (k <= 2) return;
  ifault = 2;
  std::int64_t total = 0;
  int largest = 0;
  for (int i = 0; i < k; ++i) {
    if (ni[i] < 1) return;
    total += ni[i];
    largest = std::max(largest, ni[i]);
  }
  ifault = 3;
  if (largest == 1) return;
  ifault = 4;
  // With k >= 3 and every ni >= 1, this also ensures n >= 3, so STRANK cannot refuse n.
  if (total != n) return;
  ifault = 5;
  if (!stats_detail::all_finite(n, x)) return;
  std::int64_t nt = 0, ntt = 0;
  int rank_fault = 0;
  STRANK(n, x, r, nt, ntt, rank_fault);
  const double full = cube_minus(n);
  // When all values are equal, the tie correction dividing h would be 0.
  if (std::fabs(static_cast<double>(ntt) - full) < 0.1) return;
  ifault = 0;
  double sum = 0.0;
  for (int i = 0, pos = 0; i < k; pos += ni[i], ++i) {
    double rsum = 0.0;
    for (int j = 0; j < ni[i]; ++j) rsum += r[pos + j];
    sum += rsum * rsum / ni[i];
  }
  const double rn = n;
  // Without ties, three groups holding ranks 1-2, 3-4 and 5-6 give sum = 89.5 and h = 12/42 * 89.5
  // - 21, about 4.57.
  h = static_cast<float>((12.0 / (rn * (rn + 1.0)) * sum - 3.0 * (rn + 1.0)) /
                         (1.0 - static_cast<double>(ntt) / full));
  if (largest <= 5 && k <= 3) return;
  prob = upper_chi(h, k - 1);
}

void STFRIE(int k, int b, const float x[], int ldx, float& s, float& prob, float rk[], float rs[],
            int& ifault) {
  s = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (ldx < k) return;
  ifault = 2;
  if (b <= 1) return;
  ifault = 3;
  if (k <= 2) return;
  ifault = 4;
  if (!stats_detail::all_finite(k, b, x, ldx)) return;
  ifault = 0;
  std::fill_n(rs, k, 0.0f);
  for (int j = 0; j < b; ++j) {
    std::int64_t nt = 0, ntt = 0;
    int rank_fault = 0;
    STRANK(k, x + static_cast<std::int64_t>(ldx) * j, rk, nt, ntt, rank_fault);
    for (int i = 0; i < k; ++i) rs[i] += rk[i];
  }
  double sum = 0.0;
  for (int i = 0; i < k; ++i) sum += static_cast<double>(rs[i]) * rs[i];
  const double rb = b, rk1 = k;
  s = static_cast<float>(12.0 * sum / (rb * rk1 * (rk1 + 1.0)) - 3.0 * rb * (rk1 + 1.0));
  // The chi-square approximation is used from b = 10 for k = 3, from b = 5 for k = 4, and for any
  // accepted b above that.
  if ((k < 4 && b < 10) || (k <= 4 && b <= 4)) return;
  prob = upper_chi(s, k - 1);
}

void STSPEA(int n, const float x[], const float y[], float& rs, float& t, float& prob, float rx[],
            float ry[], int& ifault) {
  rs = t = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (n <= 3) return;
  const double full = cube_minus(n);
  std::int64_t ntx = 0, nttx = 0, nty = 0, ntty = 0;
  int rank_fault = 0;
  ifault = 2;
  if (!stats_detail::all_finite(n, x) || !stats_detail::all_finite(n, y)) return;
  STRANK(n, x, rx, ntx, nttx, rank_fault);
  if (std::fabs(static_cast<double>(nttx) - full) < 0.1) return;
  STRANK(n, y, ry, nty, ntty, rank_fault);
  if (std::fabs(static_cast<double>(ntty) - full) < 0.1) return;
  ifault = 0;
  // tx and ty shrink as ties grow and would reach 0 for fully tied data, hence the two returns
  // above. For n = 4 without ties both are 5; reversed rankings give dsum = 20 and rs = (10 -
  // 20)/10 = -1.
  const double tx = full / 12.0 - static_cast<double>(nttx) / 12.0;
  const double ty = full / 12.0 - static_cast<double>(ntty) / 12.0;
  double dsum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double diff = static_cast<double>(rx[i]) - ry[i];
    dsum += diff * diff;
  }
  rs = static_cast<float>((tx + ty - dsum) / (2.0 * std::sqrt(tx * ty)));
  if (n <= 9) return;
  // These values stand when rs is exactly 1 or -1, where the formula for t would divide by 0; prob
  // is then 0 or 1.
  t = std::copysign(999.0f, rs);
  prob = (1.0f - rs) / 2.0f;
  if (std::fabs(rs) < 1.0f) {
    t = rs * std::sqrt(static_cast<float>(n - 2) / (1.0f - rs * rs));
    float p = 0.0f;
    int pf = 0;
    STTPRB(t, n - 2, p, pf);
    prob = 1.0f - p;
  }
}

void STKEND(int m, int n, const float x[], int ldx, float& w, float& s, float& prob, float rs[],
            float rk[], int& ifault) {
  w = s = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (ldx < n) return;
  ifault = 2;
  if (n <= 1) return;
  ifault = 3;
  if (m <= 2) return;
  ifault = 4;
  if (!stats_detail::all_finite(n, m, x, ldx)) return;
  std::fill_n(rs, n, 0.0f);
  std::int64_t ties = 0;
  for (int j = 0; j < m; ++j) {
    std::int64_t nt = 0, ntt = 0;
    int rank_fault = 0;
    STRANK(n, x + static_cast<std::int64_t>(ldx) * j, rk, nt, ntt, rank_fault);
    ties += ntt;
    for (int i = 0; i < n; ++i) rs[i] += rk[i];
  }
  const double all = static_cast<double>(m) * cube_minus(n);
  ifault = 4;
  // Only ties in every ranking make the divisor of w zero, so a single fully tied ranking is
  // accepted.
  if (std::fabs(static_cast<double>(ties) - all) < 0.1) return;
  ifault = 0;
  const double centre = static_cast<double>(m) * (n + 1) / 2.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double dev = rs[i] - centre;
    sum += dev * dev;
  }
  s = static_cast<float>(sum);
  // Three identical untied rankings of 3 objects give rank sums 3, 6, 9, sum = 18 and w = 216/(3 *
  // 72) = 1.
  w = static_cast<float>(12.0 * sum / (m * (all - static_cast<double>(ties))));
  if (n <= 7) return;
  prob = upper_chi(w * static_cast<float>(m) * static_cast<float>(n - 1), n - 1);
}

void STMANW(int n, int n1, const float x[], float& u, float& prob, float r[], int& ifault) {
  u = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (n <= 3) return;
  ifault = 2;
  if (n1 <= 0 || n1 >= n) return;
  ifault = 3;
  if (!stats_detail::all_finite(n, x)) return;
  ifault = 0;
  std::int64_t nt = 0, ntt = 0;
  int rank_fault = 0;
  STRANK(n, x, r, nt, ntt, rank_fault);
  const double n2 = n - n1;
  double r2 = 0.0;
  for (int i = n1; i < n; ++i) r2 += r[i];
  const double prod = static_cast<double>(n1) * n2;
  // u counts the pairs in which the first sample's value is the larger, a tie counting one half.
  // With two values each and the second sample on top, r2 = 7 and u = 4 + 3 - 7 = 0.
  u = static_cast<float>(prod + n2 * (n2 + 1.0) / 2.0 - r2);
  if (std::max<double>(n1, n2) <= 20) return;
  const double sigma = std::sqrt(prod * (n + 1.0) / 12.0);
  const double f = prod / 2.0 - u;
  // The continuity correction moves u half a step towards its mean, and is left out when u already
  // lies there.
  const double c = std::fabs(f) > 0.01 ? std::copysign(0.5, f) : 0.0;
  STNCDF(static_cast<float>((c - f) / sigma), prob);
}

void STWILC(int n, const float x[], const float y[], int& nnz, float& t, float& prob, float d[],
            float r[], int& ifault) {
  nnz = 0;
  t = 0.0f;
  prob = kNotComputed;
  ifault = 1;
  if (n <= 5) return;
  ifault = 2;
  if (!stats_detail::all_finite(n, x) || !stats_detail::all_finite(n, y)) return;
  for (int i = 0; i < n; ++i) {
    d[i] = std::fabs(x[i] - y[i]);
    if (d[i] != 0.0f) ++nnz;
  }
  ifault = 2;
  if (nnz <= 5) return;
  ifault = 0;
  std::int64_t nt = 0, ntt = 0;
  int rank_fault = 0;
  // This overwrites d with signed positions, so the direction of each difference is read from x
  // and y afterwards.
  STRNKS(n, d, r, nt, ntt, rank_fault);
  const int zeros = n - nnz;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    // Zero differences take the lowest ranks; subtracting their number renumbers the others from
    // 1. With two zeros, rank 3 counts as 1.
    if (x[i] > y[i]) sum += r[i] - zeros;
  }
  t = static_cast<float>(sum);
  if (nnz <= 20) return;
  const double rn = nnz;
  const double mean = rn * (rn + 1.0) / 4.0;
  const double sd = std::sqrt(rn * (rn + 1.0) * (2.0 * rn + 1.0) / 24.0);
  STNCDF(static_cast<float>((t - mean) / sd), prob);
}

}  // namespace dorva
