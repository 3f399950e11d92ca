// Threshold Jacobi eigen-analysis. The rotations work on a packed copy of the
// matrix in the caller's work array; each pair (l, m) is rotated when its
// off-diagonal element reaches the current threshold, and the threshold is
// divided by n until it falls below 1e-6/n of the off-diagonal norm.
#include "stats/eigen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stats/finite.hpp"
#include "stats/packed.hpp"
#include "stats/shell_sort.hpp"

namespace dorva {

namespace {

struct Jacobi {
  int n;
  float* w;  // packed matrix being reduced
  float* v;  // eigenvectors, column-major with leading dimension ldv
  int ldv;

  float& at(int i, int j) { return w[packed_index(i, j)]; }
  float& vec(int i, int j) { return v[static_cast<std::int64_t>(j - 1) * ldv + i - 1]; }

  void rotate(int l, int m) {
    const double x = (static_cast<double>(at(l, l)) - at(m, m)) / 2.0;
    const double wml = at(m, l);
    double y = -wml / std::sqrt(wml * wml + x * x);
    if (x < 0.0) y = -y;
    const double sn = y / std::sqrt(2.0 * (1.0 + std::sqrt(std::fabs(1.0 - y * y))));
    const double cs = std::sqrt(std::fabs(1.0 - sn * sn));

    for (int i = 1; i <= n; ++i) {
      if (i == l || i == m) continue;
      float& il = at(i, l);
      float& im = at(i, m);
      const double p = il, q = im;
      il = static_cast<float>(p * cs - q * sn);
      im = static_cast<float>(p * sn + q * cs);
    }
    const double p = at(l, l), q = at(m, m), r = wml;
    const double c2 = cs * cs, s2 = sn * sn, sc = sn * cs;
    at(m, l) = static_cast<float>((p - q) * sc + r * (c2 - s2));
    at(l, l) = static_cast<float>(p * c2 + q * s2 - 2.0 * r * sc);
    at(m, m) = static_cast<float>(p * s2 + q * c2 + 2.0 * r * sc);

    for (int i = 1; i <= n; ++i) {
      float& il = vec(i, l);
      float& im = vec(i, m);
      const double p2 = il, q2 = im;
      il = static_cast<float>(p2 * cs - q2 * sn);
      im = static_cast<float>(p2 * sn + q2 * cs);
    }
  }

  // One sweep over the pairs in the order l = 1..n-1, m = l+1..n; true when
  // a rotation was made.
  bool sweep(double threshold) {
    bool rotated = false;
    for (int l = 1; l < n; ++l) {
      for (int m = l + 1; m <= n; ++m) {
        if (std::fabs(static_cast<double>(at(m, l))) >= threshold) {
          rotate(l, m);
          rotated = true;
        }
      }
    }
    return rotated;
  }
};

}  // namespace

void STEIGN(int n, const float a[], int la, float e[], float v[], int ldv, float w[], int lw,
            int& ifault) {
  ifault = 1;
  if (n <= 1) return;
  std::fill_n(e, n, 0.0f);
  ifault = 2;
  if (ldv < n) return;
  for (int j = 0; j < n; ++j) std::fill_n(v + static_cast<std::int64_t>(j) * ldv, n, 0.0f);
  ifault = 3;
  const std::int64_t nn = packed_size(n);
  if (la < nn || lw < nn) return;
  ifault = 4;
  if (!stats_detail::all_finite(nn, a)) return;
  ifault = 0;

  std::copy_n(a, nn, w);
  Jacobi jac{n, w, v, ldv};
  for (int i = 1; i <= n; ++i) jac.vec(i, i) = 1.0f;

  double off = 0.0;
  for (int i = 2; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      const double x = jac.at(i, j);
      off += x * x;
    }
  }
  if (off > 0.0) {
    const double norm = std::sqrt(2.0 * off);
    const double final_threshold = norm * 1e-6 / n;
    double threshold = norm;
    do {
      threshold /= n;
      while (jac.sweep(threshold)) {
      }
    } while (threshold > final_threshold);
  }

  for (int j = 1; j <= n; ++j) e[j - 1] = jac.at(j, j);
  // Largest first; each column of V travels with its eigenvalue, the column
  // being moved waiting in the work array.
  shell_sort(n, e, SortOrder::descending, ColumnCompanion<float>{v, ldv, n, w});
}

}  // namespace dorva
