#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform::win32 {

// The Windows desktop; it is always there for a Windows program.
std::unique_ptr<Platform> OpenWin32Platform(std::string* failure);

}  // namespace platform::win32
