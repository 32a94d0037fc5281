#include "timer/fixed4.h"

#include <cmath>
#include <limits>

Fixed4 Fixed4::FromDouble(double x) {
  // nearbyint honours the current rounding mode, which is round-half-to-even by default;
  // rint/nearbyint never change it, so this is the banker's rounding the read-outs need.
  const double scaled = std::nearbyint(x * 10000.0);
  if (std::isnan(scaled)) return Fixed4{0};
  constexpr double kLimit = 9223372036854775807.0;  // 2^63, the first double past INT64_MAX
  if (scaled >= kLimit) return Fixed4{std::numeric_limits<int64_t>::max()};
  if (scaled < -kLimit) return Fixed4{std::numeric_limits<int64_t>::min()};
  return Fixed4{static_cast<int64_t>(scaled)};
}
