#pragma once

#include <cstdlib>
#include <string>

namespace platform::wayland {

// The compositor's socket as libwayland names it: WAYLAND_DISPLAY, else wayland-0.
inline std::string CompositorName() {
  const char* set = std::getenv("WAYLAND_DISPLAY");
  return set && *set ? set : "wayland-0";
}

// What the program says when no compositor answers at the name.
inline std::string CannotConnect(const std::string& name) {
  return "cannot connect to the Wayland compositor \"" + name + "\"";
}

}  // namespace platform::wayland
