#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// To the nearest integer, ties to even (7.5 becomes 8, 6.5 becomes 6), held inside int32_t:
// values past either end, and NaN, saturate instead of overflowing the conversion.
inline int32_t RoundToInt(double v) {
  const double r = std::nearbyint(v);
  if (!(r > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(r < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}
