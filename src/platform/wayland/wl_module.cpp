// The Wayland desktop as a module of its own, so that libwayland, libdecor, cairo, pango and
// xkbcommon are loaded only on Wayland.

#include "platform/desktop_module.h"
#include "platform/wayland/wl_open.h"

TELLUMBRA_DESKTOP_MODULE(platform::wayland::OpenWaylandPlatform)
