#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform::wayland {

// The Wayland desktop of the compositor WAYLAND_DISPLAY names (wayland-0 when it names none),
// when it offers windows (xdg_wm_base); else null, and failure says what was tried.
std::unique_ptr<Platform> OpenWaylandPlatform(std::string* failure);

}  // namespace platform::wayland
