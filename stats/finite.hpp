// The check every routine of the library makes on its data: a value that is
// no finite number (NaN, or an infinity) is a fault of the routine, not a
// value to compute with. A routine with a fault for unusable data (no
// spread, all values equal) reports it with that fault; the others have a
// fault of their own for it. Either way the outputs keep what the routine
// gives them before its checks. The distribution functions take an
// infinite argument as the limit it is and fault only on NaN.
#pragma once

#include <cmath>
#include <cstdint>

namespace dorva::stats_detail {

inline bool all_finite(std::int64_t n, const float x[]) {
  for (std::int64_t i = 0; i < n; ++i)
    if (!std::isfinite(x[i])) return false;
  return true;
}

// Rows 1..rows of columns 1..cols of a column-major matrix x(ld, cols).
inline bool all_finite(std::int64_t rows, std::int64_t cols, const float x[], std::int64_t ld) {
  for (std::int64_t j = 0; j < cols; ++j)
    if (!all_finite(rows, x + j * ld)) return false;
  return true;
}

}  // namespace dorva::stats_detail
