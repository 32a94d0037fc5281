#pragma once

// The desktop the tests and the benchmark's floor draw on, linked in rather than loaded: the
// X11 backend on Linux (the test display), Windows' own under Wine.

#include <memory>

#include "platform/platform.h"
#if defined(_WIN32)
#include "platform/win32/win32_open.h"
#else
#include "platform/x11/x11_open.h"
#endif

inline std::unique_ptr<platform::Platform> OpenTestDesktop() {
#if defined(_WIN32)
  return platform::win32::OpenWin32Platform(nullptr);
#else
  return platform::x11::OpenX11Platform(nullptr);
#endif
}
