#pragma once

#include <string>

namespace platform {

// The folder that holds the running executable, without a trailing slash.
// Resolved through /proc/self/exe, so symlinks and PATH look-ups give the real folder.
// Empty when the kernel cannot tell.
std::string ExecutableDir();

}  // namespace platform
