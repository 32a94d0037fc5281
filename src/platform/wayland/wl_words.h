#pragma once

#include <string>

namespace platform::wayland {

// What the program says when no compositor answers at the name.
inline std::string CannotConnect(const std::string& name) {
  return "cannot connect to the Wayland compositor \"" + name + "\"";
}

}  // namespace platform::wayland
