#pragma once

// A desktop whose libraries the program loads only when that desktop is chosen: a module of
// its own in the folder beside the program (desktops/tellumbra-NAME.so), with one entry point. The module defines the
// entry with TELLUMBRA_DESKTOP_MODULE; the program opens it with OpenDesktopModule.

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

// The entry's name and type: a new desktop, or null and failure says why.
inline constexpr char kDesktopModuleEntry[] = "tellumbra_open_desktop";
using DesktopModuleEntry = Platform* (*)(std::string* failure);

// Loads desktops/tellumbra-NAME.so from beside the program and opens its desktop. A module or a library
// it needs that cannot be loaded is a failure that names it. The module stays loaded for the
// rest of the program's life: the desktop's code and its libraries' state live in it.
std::unique_ptr<Platform> OpenDesktopModule(const std::string& name, std::string* failure);

}  // namespace platform

#define TELLUMBRA_DESKTOP_MODULE(open_function)                                               \
  extern "C" __attribute__((visibility("default"))) platform::Platform* tellumbra_open_desktop( \
      std::string* failure) {                                                                   \
    return open_function(failure).release();                                                    \
  }
