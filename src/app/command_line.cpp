#include "app/command_line.h"

#include <cstring>

#ifndef TELLUMBRA_VERSION
#error "TELLUMBRA_VERSION is set by the build"
#endif

namespace {

constexpr const char kUsage[] =
    "Usage: tellumbra [OPTION]...\n"
    "Show an animated 3-D model of the Sun, the Earth and the Moon in one window.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Any other argument is ignored. The button at the top left, or F11, switches to full\n"
    "screen and back; Escape leaves full screen. Closing the window ends the program.\n"
    "\n"
    "The desktop is chosen at start: on Linux, Wayland where WAYLAND_DISPLAY names a\n"
    "compositor, else X11 (DISPLAY); TELLUMBRA_DESKTOP=x11 or =wayland in the environment\n"
    "takes that one alone.\n";

constexpr const char kVersion[] =
    "tellumbra (Tellumbra) " TELLUMBRA_VERSION "\n"
    "Copyright (c) 2026 The Tellumbra authors\n"
    "License: MIT <https://opensource.org/licenses/MIT>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace

std::optional<int> HandleInfoOptions(int argc, const char* const* argv, std::FILE* out) {
  for (int i = 1; i < argc && argv[i]; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) break;
    const char* text = std::strcmp(arg, "--help") == 0      ? kUsage
                       : std::strcmp(arg, "--version") == 0 ? kVersion
                                                            : nullptr;
    if (!text) continue;
    // A full or closed stdout is a failure to do what was asked, as in GNU's programs.
    const bool written = std::fputs(text, out) >= 0 && std::fflush(out) == 0;
    return written ? 0 : 1;
  }
  return std::nullopt;
}
