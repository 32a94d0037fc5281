// The table of desktops: the one place that names the backends. A new desktop is a folder of
// its own under platform/ and an entry here (and its module's target in src/CMakeLists.txt
// where it loads libraries of its own).

#include "platform/desktop.h"

#if defined(_WIN32)
#include "platform/win32/win32_open.h"
#elif defined(__EMSCRIPTEN__)
#include "platform/web/web_platform.h"
#else
#include "platform/desktop_module.h"
#include "platform/wayland/wl_probe.h"
#include "platform/x11/x11_probe.h"
#endif

namespace platform {

const std::vector<DesktopEntry>& Desktops() {
#if defined(_WIN32)
  static const std::vector<DesktopEntry> table{
      {"win32", nullptr, nullptr, nullptr, win32::OpenWin32Platform},
  };
#elif defined(__EMSCRIPTEN__)
  static const std::vector<DesktopEntry> table{
      {"web", nullptr, nullptr, nullptr, web::OpenWebPlatform},
  };
#else
  // Wayland first where the session names a compositor; X11 always, the Wayland session's
  // XWayland included.
  static const std::vector<DesktopEntry> table{
      {"wayland", "wayland", "WAYLAND_DISPLAY", wayland::ProbeCompositor,
       [](std::string* failure) { return OpenDesktopModule("wayland", failure); }},
      {"x11", "x11", nullptr, x11::ProbeDisplay, [](std::string* failure) { return OpenDesktopModule("x11", failure); }},
  };
#endif
  return table;
}

}  // namespace platform
