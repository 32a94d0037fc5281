#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform::x11 {

// The X11 desktop of the display DISPLAY names, or null; then failure says what was tried.
std::unique_ptr<Platform> OpenX11Platform(std::string* failure);

}  // namespace platform::x11
