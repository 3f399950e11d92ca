// Linkage clustering on the sorted distances, and non-metric scaling by
// monotone regression and gradient steps.
#include "stats/clustering.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/format.hpp"
#include "stats/finite.hpp"
#include "stats/packed.hpp"
#include "stats/shell_sort.hpp"

namespace dorva {

namespace {

constexpr int kCodeBase = 1000;

// Companion that moves word 1 of the two-word entries of a pair table.
struct PairWordCompanion {
  int* pairs;
  int held = 0;
  void hold(int k) { held = pairs[2 * k]; }
  void shift(int from, int to) { pairs[2 * to] = pairs[2 * from]; }
  void put(int k) { pairs[2 * k] = held; }
};

std::int64_t pair_count(int n) { return static_cast<std::int64_t>(n) * (n - 1) / 2; }

int linkage_checks(int u, int w, int r, int n, const float d[], int nd) {
  if (n < 3 || n > CLUST_MAXOBJ) return 1;
  if (nd < pair_count(n)) return 2;
  if (u <= 0) return 3;
  if (w <= 6) return 4;
  if (r <= 0 || r >= n) return 5;
  if (!stats_detail::all_finite(pair_count(n), d)) return 6;
  return 0;
}

// Fills word 1 with the codes in packed order, sorts d carrying them, then
// fills word 2 of every entry with the rank of its pair.
void sort_pair_table(int n, float d[], int pairs[]) {
  std::int64_t k = 0;
  for (int i = 2; i <= n; ++i) {
    for (int j = 1; j < i; ++j) pairs[2 * k++] = i * kCodeBase + j;
  }
  const int m = static_cast<int>(pair_count(n));
  shell_sort(m, d, SortOrder::ascending, PairWordCompanion{pairs});
  for (int k1 = 1; k1 <= m; ++k1) {
    const int code = pairs[2 * (k1 - 1)];
    pairs[2 * packed_pair_index(code / kCodeBase, code % kCodeBase) + 1] = k1;
  }
}

int rank_of(const int pairs[], int a, int b) {
  return pairs[2 * packed_pair_index(a, b) + 1];
}

// Report of one step: heading, then the members of the `clusters` clusters
// of two or more objects, largest first.
void print_step(int u, int w, int n, int step, float dist, int clusters, const int labels[],
                int table[], int line[]) {
  fmt_write_unit(u, "(//' STEP',i4,', D =',e11.4/)", {step, dist});
  const int h = n / 2;
  int* count = table;
  int* label = table + h;
  for (int i = 0; i < h; ++i) {
    count[i] = 0;
    label[i] = i + 1;
  }
  for (int i = 0; i < n; ++i) {
    if (labels[i] > 0) ++count[labels[i] - 1];
  }
  shell_sort(h, count, label, SortOrder::descending);
  int used = 0;
  const auto flush = [&] {
    std::vector<FmtValue> values(line, line + used);
    fmt_write_unit(u, "(100i4)", values);
    used = 0;
  };
  const auto put = [&](int v) {
    line[used++] = v;
    if (used == w) flush();
  };
  for (int c = 0; c < clusters; ++c) {
    for (int i = 0; i < n; ++i) {
      if (labels[i] == label[c]) put(i + 1);
    }
    put(c + 1 == clusters ? -2 : -1);
  }
  if (used > 0) flush();
}

void relabel(int n, int labels[], int from, int to) {
  for (int i = 0; i < n; ++i) {
    if (labels[i] == from) labels[i] = to;
  }
}

}  // namespace

void STSLNK(int u, int w, int r, int n, float d[], int nd, int codes[], int labels[],
            int table[], int line[], int& ifault) {
  ifault = linkage_checks(u, w, r, n, d, nd);
  if (ifault != 0) return;
  std::int64_t k0 = 0;
  for (int i = 2; i <= n; ++i) {
    for (int j = 1; j < i; ++j) codes[k0++] = i * kCodeBase + j;
  }
  std::fill_n(labels, n, 0);
  const int m = static_cast<int>(pair_count(n));
  shell_sort(m, d, codes);
  int step = 1, clusters = 0, created = 0;
  for (int k = 0; k < m; ++k) {
    const int i = codes[k] / kCodeBase, j = codes[k] % kCodeBase;
    const int a = labels[i - 1], b = labels[j - 1];
    if (a == 0 && b == 0) {
      ++created;
      ++clusters;
      labels[i - 1] = labels[j - 1] = created;
    } else if (a == 0 || b == 0) {
      labels[i - 1] = labels[j - 1] = std::max(a, b);
    } else if (a == b) {
      continue;
    } else {
      --clusters;
      relabel(n, labels, std::max(a, b), std::min(a, b));
    }
    if (step % r == 0) print_step(u, w, n, step, d[k], clusters, labels, table, line);
    if (step == n - 1) return;
    ++step;
  }
}

void STCLNK(int u, int w, int r, int n, float d[], int nd, int pairs[], int labels[],
            int table[], int line[], int& ifault) {
  ifault = linkage_checks(u, w, r, n, d, nd);
  if (ifault != 0) return;
  std::fill_n(labels, n, 0);
  sort_pair_table(n, d, pairs);
  const int m = static_cast<int>(pair_count(n));
  int step = 1, clusters = 0, created = 0;
  for (int k = 1; k <= m && step < n - 1; ++k) {
    const int code = pairs[2 * (k - 1)];
    const int i = code / kCodeBase, j = code % kCodeBase;
    const int a = labels[i - 1], b = labels[j - 1];
    if (a == 0 && b == 0) {
      ++created;
      ++clusters;
      labels[i - 1] = labels[j - 1] = created;
    } else if (a == 0 || b == 0) {
      // The unclustered object joins only when it is within rank k of every member.
      const int unclustered = (a == 0) ? i : j;
      const int cluster = std::max(a, b);
      bool joins = true;
      for (int o = 1; o <= n && joins; ++o) {
        if (labels[o - 1] == cluster && rank_of(pairs, unclustered, o) > k) joins = false;
      }
      if (!joins) continue;
      labels[i - 1] = labels[j - 1] = cluster;
    } else if (a == b) {
      continue;
    } else {
      // Two clusters merge only when every pair across them is within rank k.
      // The members are listed in the cluster table (free between reports).
      int na = 0, nb = 0;
      for (int o = 1; o <= n; ++o) {
        if (labels[o - 1] == a) table[na++] = o;
      }
      for (int o = 1; o <= n; ++o) {
        if (labels[o - 1] == b) table[na + nb++] = o;
      }
      bool joins = true;
      for (int p = 0; p < na && joins; ++p) {
        for (int q = 0; q < nb && joins; ++q) {
          if (rank_of(pairs, table[p], table[na + q]) > k) joins = false;
        }
      }
      if (!joins) continue;
      --clusters;
      relabel(n, labels, std::max(a, b), std::min(a, b));
    }
    if (step % r == 0) print_step(u, w, n, step, d[k - 1], clusters, labels, table, line);
    ++step;
  }
  // The last merge joins everything at the largest distance.
  std::fill_n(labels, n, 1);
  if ((n - 1) % r == 0) print_step(u, w, n, n - 1, d[m - 1], 1, labels, table, line);
}

void STNMDS(int n, float d[], int nd, int q, float x[], int ldx, int maxit, float tol,
            float res[4], int pairs[], float wd[], float y[], int& ifault) {
  std::fill_n(res, 4, 0.0f);
  ifault = 1;
  if (n < 3 || n > CLUST_MAXOBJ) return;
  ifault = 2;
  if (nd < pair_count(n)) return;
  ifault = 3;
  if (ldx < n) return;
  ifault = 4;
  if (q != 2 && q != 3) return;
  ifault = 5;
  if (maxit <= 0) return;
  ifault = 6;
  if (tol < 0.0f) return;
  ifault = 8;
  if (!stats_detail::all_finite(pair_count(n), d) || !stats_detail::all_finite(n, q, x, ldx) ||
      !std::isfinite(tol))
    return;
  ifault = 0;
  sort_pair_table(n, d, pairs);
  const int m = static_cast<int>(pair_count(n));
  const auto X = [&](int i, int c) -> float& { return x[(i - 1) + static_cast<std::int64_t>(ldx) * (c - 1)]; };
  const auto Y = [&](int i, int c) -> float& { return y[(i - 1) + static_cast<std::int64_t>(ldx) * (c - 1)]; };
  float previous = 99999.0f;
  int iter = 0;
  for (;;) {
    // Distances of the configuration, normalised to a unit sum of squares.
    double total = 0.0;
    for (int k = 0; k < m; ++k) {
      const int a = pairs[2 * k] / kCodeBase, b = pairs[2 * k] % kCodeBase;
      double ss = 0.0;
      for (int c = 1; c <= q; ++c) {
        const double diff = static_cast<double>(X(a, c)) - X(b, c);
        ss += diff * diff;
      }
      d[k] = static_cast<float>(std::sqrt(ss));
      total += static_cast<double>(d[k]) * d[k];
    }
    // All points on one spot: there is no scale to normalise by. Stop before
    // the configuration is touched instead of filling it with NaN.
    if (!(total > 0.0)) {
      ifault = 7;
      return;
    }
    const float f = static_cast<float>(1.0 / std::sqrt(total));
    for (int k = 0; k < m; ++k) {
      d[k] *= f;
      wd[k] = d[k];
    }
    for (int c = 1; c <= q; ++c) {
      for (int i = 1; i <= n; ++i) X(i, c) *= f;
    }
    // Monotone regression of the disparities, block by block.
    for (bool changed = true; changed;) {
      changed = false;
      int block = 1;
      for (int k = 1; k < m; ++k) {
        if (wd[k - 1] < wd[k]) {
          block = 1;
        } else if (wd[k - 1] == wd[k]) {
          ++block;
        } else {
          double sum = 0.0;
          for (int t = k - block; t <= k; ++t) sum += wd[t];
          const float mean = static_cast<float>(sum / (block + 1));
          for (int t = k - block; t <= k; ++t) wd[t] = mean;
          ++block;
          changed = true;
        }
      }
    }
    double ss = 0.0;
    for (int k = 0; k < m; ++k) {
      const double diff = static_cast<double>(d[k]) - wd[k];
      ss += diff * diff;
    }
    const float stress = static_cast<float>(std::sqrt(ss));
    if (iter < 0) {
      res[1] = stress;
      return;
    }
    if (iter == 0) res[0] = stress;
    // One step down the gradient of the stress, from a copy of the configuration.
    for (int c = 1; c <= q; ++c) {
      for (int i = 1; i <= n; ++i) Y(i, c) = X(i, c);
    }
    float largest = 0.0f;
    for (int c = 1; c <= q; ++c) {
      for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= n; ++j) {
          if (j == i) continue;
          const int rank = pairs[2 * packed_pair_index(i, j) + 1];
          const float dist = d[rank - 1];
          if (!(dist > 0.0f)) continue;  // coincident points
          sum += (1.0 - static_cast<double>(wd[rank - 1]) / dist) *
                 (static_cast<double>(Y(i, c)) - Y(j, c));
        }
        const float change = static_cast<float>(sum / (n - 1));
        X(i, c) -= change;
        largest = std::max(largest, std::fabs(change));
      }
    }
    ++iter;
    if (previous - stress < tol || iter >= maxit) {
      res[2] = static_cast<float>(iter);
      res[3] = largest;
      iter = -1;
    }
    previous = stress;
  }
}

}  // namespace dorva
