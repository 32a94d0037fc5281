#include "platform/x11/x11_screen.h"

#include <X11/Xresource.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>

namespace platform::x11 {

namespace {

std::vector<MonitorRect> RandrMonitors(Display* dpy) {
  std::vector<MonitorRect> out;
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(dpy, &event_base, &error_base) || !XRRQueryVersion(dpy, &major, &minor) ||
      major < 1 || (major == 1 && minor < 5)) {
    return out;
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(dpy, DefaultRootWindow(dpy), True, &count);
  for (int i = 0; monitors && i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    if (m.width > 0 && m.height > 0) out.push_back({m.x, m.y, m.width, m.height, m.primary != 0});
  }
  if (monitors) XRRFreeMonitors(monitors);
  return out;
}

std::vector<MonitorRect> XineramaHeads(Display* dpy) {
  std::vector<MonitorRect> out;
  int event_base = 0, error_base = 0;
  if (!XineramaQueryExtension(dpy, &event_base, &error_base) || !XineramaIsActive(dpy)) return out;
  int count = 0;
  XineramaScreenInfo* heads = XineramaQueryScreens(dpy, &count);
  for (int i = 0; heads && i < count; ++i) {
    if (heads[i].width > 0 && heads[i].height > 0) {
      out.push_back({heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height, false});
    }
  }
  if (heads) XFree(heads);
  return out;
}

}  // namespace

std::vector<MonitorRect> ReadMonitors(Display* dpy) {
  std::vector<MonitorRect> monitors = RandrMonitors(dpy);
  if (monitors.empty()) monitors = XineramaHeads(dpy);
  const int screen = DefaultScreen(dpy);
  return MonitorsOrScreen(monitors, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen));
}

std::optional<long> XineramaIndexOf(Display* dpy, const MonitorRect& monitor) {
  const std::vector<MonitorRect> heads = XineramaHeads(dpy);
  for (size_t i = 0; i < heads.size(); ++i) {
    const MonitorRect& h = heads[i];
    if (h.x == monitor.x && h.y == monitor.y && h.width == monitor.width && h.height == monitor.height) {
      return static_cast<long>(i);
    }
  }
  return std::nullopt;
}

std::optional<double> XftDpi(Display* dpy) {
  const char* resources = XResourceManagerString(dpy);
  if (!resources) return std::nullopt;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(resources);
  if (!db) return std::nullopt;
  std::optional<double> dpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    char* end = nullptr;
    const double v = std::strtod(value.addr, &end);
    if (end != value.addr && v >= 24 && v <= 1200) dpi = v;
  }
  XrmDestroyDatabase(db);
  return dpi;
}

}  // namespace platform::x11
