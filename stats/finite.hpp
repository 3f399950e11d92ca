// The check every routine of the library makes on its data: a value that is
// no finite number (NaN, or an infinity) is a fault of the routine, not a
// value to compute with.
#pragma once

#include <cmath>
#include <cstdint>

namespace dorva::stats_detail {

inline bool all_finite(std::int64_t n, const float x[]) {
  for (std::int64_t i = 0; i < n; ++i)
    if (!std::isfinite(x[i])) return false;
  return true;
}

}  // namespace dorva::stats_detail
