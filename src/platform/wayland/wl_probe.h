#pragma once

#include <string>

namespace platform::wayland {

// Whether a compositor listens where WAYLAND_DISPLAY (or WAYLAND_SOCKET) says, by a connect
// alone: empty when one does, else what was tried. Needs no Wayland library.
std::string ProbeCompositor();

}  // namespace platform::wayland
