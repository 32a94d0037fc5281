#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/screen_metrics.h"

namespace platform::x11 {

// The monitors of the default screen: RandR 1.5 monitors where the server has them, else
// Xinerama's heads, else the whole screen as one.
std::vector<MonitorRect> ReadMonitors(Display* dpy);

// The Xinerama head that covers exactly the monitor, as _NET_WM_FULLSCREEN_MONITORS names it.
std::optional<long> XineramaIndexOf(Display* dpy, const MonitorRect& monitor);

// The desktop's logical resolution, the X resource Xft.dpi that desktops set for their
// scaling (GNOME, KDE and Xfce write 192 for 200 %); nothing when it is not set or not a
// sensible number.
std::optional<double> XftDpi(Display* dpy);

}  // namespace platform::x11
