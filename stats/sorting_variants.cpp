// Sorting variants, all through the one Shell-sort core.
#include "stats/sorting_variants.hpp"

#include <cstdint>

#include "stats/finite.hpp"
#include "stats/shell_sort.hpp"

namespace dorva {

namespace {

// Rows first..first+count-1 (0-based) of a column-major matrix with leading
// dimension ld, keyed by column `key` (0-based), moving columns key..m-1.
struct RowRun {
  float* a;
  int ld;
  int first;
  int key;
  int m;
  float* w;
  float& el(int row, int col) const {
    return a[first + row + static_cast<std::int64_t>(ld) * col];
  }
  bool before(int p, int q) const { return el(p, key) < el(q, key); }
  void hold(int k) {
    for (int c = key; c < m; ++c) w[c - key] = el(k, c);
  }
  bool held_before(int j) const { return w[0] < el(j, key); }
  void shift(int from, int to) {
    for (int c = key; c < m; ++c) el(to, c) = el(from, c);
  }
  void put(int k) {
    for (int c = key; c < m; ++c) el(k, c) = w[c - key];
  }
};

void negate_column(float* a, int ld, int first, int count, int col) {
  for (int i = 0; i < count; ++i) {
    float& v = a[first + i + static_cast<std::int64_t>(ld) * col];
    v = -v;
  }
}

// Sorts one run of rows by column `key`, in the direction idir.
void sort_run(float a[], int n, int m, int first, int count, int key, int idir, float w[]) {
  if (idir < 0) negate_column(a, n, first, count, key);
  shell_sort_core(count, RowRun{a, n, first, key, m, w});
  if (idir < 0) negate_column(a, n, first, count, key);
}

}  // namespace

void STSRT2(int n, float x[], float y[], int idir, int& ifault) {
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (idir != 1 && idir != -1) return;
  ifault = 3;
  if (!stats_detail::all_finite(n, x)) return;
  ifault = 0;
  if (idir < 0) {
    for (int i = 0; i < n; ++i) x[i] = -x[i];
  }
  shell_sort(n, x, y);
  if (idir < 0) {
    for (int i = 0; i < n; ++i) x[i] = -x[i];
  }
}

void STSRTR(int n, int m, float a[], int idir, float w[], int& ifault) {
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (m <= 1) return;
  ifault = 3;
  if (idir != 1 && idir != -1) return;
  ifault = 4;
  if (!stats_detail::all_finite(n, a)) return;
  ifault = 0;
  sort_run(a, n, m, 0, n, 0, idir, w);
}

void STSRTM(int n, int m, float a[], int idir, int ig[], float w[], int& ifault) {
  ifault = 1;
  if (n <= 1) return;
  ifault = 2;
  if (m <= 1) return;
  ifault = 3;
  if (idir != 1 && idir != -1) return;
  ifault = 4;
  if (!stats_detail::all_finite(n, m, a, n)) return;
  ifault = 0;
  for (int i = 0; i < n; ++i) ig[i] = 1;
  int t = 1;
  for (int c = 0; c < m; ++c) {
    // Sort every run of two or more consecutive rows with one label.
    for (int first = 0; first < n;) {
      int last = first;
      while (last + 1 < n && ig[last + 1] == ig[first]) ++last;
      if (last > first) sort_run(a, n, m, first, last - first + 1, c, idir, w);
      first = last + 1;
    }
    if (c == m - 1) return;
    // Split the groups where the value of this column changes.
    const auto val = [&](int row) { return a[row + static_cast<std::int64_t>(n) * c]; };
    int current = ig[0];
    int previous_old = ig[0];
    for (int k = 1; k < n; ++k) {
      const int old = ig[k];
      if (old == previous_old) {
        if (val(k - 1) != val(k)) {
          ++t;
          current = t;
        }
        ig[k] = current;
      } else {
        current = old;
      }
      previous_old = old;
    }
    if (t >= n) return;
  }
}

}  // namespace dorva
