#pragma once

#include <memory>

#include "platform/platform.h"

namespace platform::x11 {

// The desktop through FLTK, Xlib and GLX. Opens the X display; null when there is none to
// open, so that the caller can say so in its own words (FLTK would end the process).
std::unique_ptr<Platform> OpenPlatform();

}  // namespace platform::x11
