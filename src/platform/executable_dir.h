#pragma once

#include <string>

namespace platform {

// The folder that holds the running executable, without a trailing separator, in UTF-8. The
// system resolves it (Linux through /proc/self/exe), so symlinks and PATH look-ups give the
// real folder. Empty when the system cannot tell.
std::string ExecutableDir();

}  // namespace platform
