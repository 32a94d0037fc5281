#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform::web {

// The page as the program's desktop; null when the browser gives no page to draw in.
std::unique_ptr<Platform> OpenWebPlatform(std::string* failure);

}  // namespace platform::web
