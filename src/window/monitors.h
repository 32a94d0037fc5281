#pragma once

#include <vector>

#include "platform/screen_metrics.h"
#include "platform/window_services.h"

// Which monitor a window belongs on.

// The primary monitor, or the first when none is.
platform::MonitorRect PrimaryMonitor(const std::vector<platform::MonitorRect>& monitors);

// The monitor that holds the centre of the rectangle; when none does, the one nearest to it.
platform::MonitorRect MonitorHolding(const std::vector<platform::MonitorRect>& monitors,
                                     const platform::WindowRect& rect);
