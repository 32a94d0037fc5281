#include "platform/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

MonitorRect PrimaryMonitor(const std::vector<MonitorRect>& monitors) {
  const auto primary = std::find_if(monitors.begin(), monitors.end(),
                                    [](const MonitorRect& m) { return m.primary; });
  if (primary != monitors.end()) return *primary;
  return monitors.empty() ? MonitorRect{} : monitors.front();
}

MonitorRect MonitorHolding(const std::vector<MonitorRect>& monitors,
                                     const WindowRect& rect) {
  const int64_t cx = (int64_t{rect.left} + rect.right) / 2, cy = (int64_t{rect.top} + rect.bottom) / 2;
  MonitorRect best = PrimaryMonitor(monitors);
  int64_t best_distance = std::numeric_limits<int64_t>::max();
  for (const MonitorRect& m : monitors) {
    // How far the centre lies outside the monitor, each way; 0 inside it.
    const int64_t dx = std::max<int64_t>({0, m.x - cx, cx - (int64_t{m.x} + m.width - 1)});
    const int64_t dy = std::max<int64_t>({0, m.y - cy, cy - (int64_t{m.y} + m.height - 1)});
    const int64_t distance = dx * dx + dy * dy;
    if (distance < best_distance) {
      best = m;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace platform
