// Index helpers for the packed storage of symmetric matrices, counting rows
// and columns from 1 and returning positions from 0.
#pragma once

#include <cstdint>

namespace dorva {

// Number of values of a packed n x n symmetric matrix (lower triangle with
// the diagonal, stored row by row).
constexpr std::int64_t packed_size(int n) { return static_cast<std::int64_t>(n) * (n + 1) / 2; }

// Element (i, j) of the packed matrix, either order of the indices:
// position i(i - 1)/2 + j (1-based) for j <= i.
constexpr std::int64_t packed_index(int i, int j) {
  if (j > i) {
    const int k = i;
    i = j;
    j = k;
  }
  return static_cast<std::int64_t>(i) * (i - 1) / 2 + j - 1;
}

// Pair i > j of a packed distance vector (lower triangle without the
// diagonal): position (i - 1)(i - 2)/2 + j (1-based).
constexpr std::int64_t packed_pair_index(int i, int j) {
  if (j > i) {
    const int k = i;
    i = j;
    j = k;
  }
  return static_cast<std::int64_t>(i - 1) * (i - 2) / 2 + j - 1;
}

}  // namespace dorva
