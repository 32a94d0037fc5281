#pragma once

#include <vector>

#include "platform/screen_metrics.h"
#include "platform/window_services.h"

// Which monitor a window belongs on: one rule for every backend that knows where its window
// is.

namespace platform {

// The primary monitor, or the first when none is.
MonitorRect PrimaryMonitor(const std::vector<MonitorRect>& monitors);

// The monitor that holds the centre of the rectangle; when none does, the one nearest to it.
MonitorRect MonitorHolding(const std::vector<MonitorRect>& monitors,
                                     const WindowRect& rect);

}  // namespace platform
