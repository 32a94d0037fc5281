#pragma once

#include <cstdint>

#include "platform/window_services.h"

// What the full-screen toggle and the size-limit hook keep between calls, for the one window
// they serve. Its owner, the main window, hands it to every call.

enum class FullScreenMode : uint8_t {
  kNeverSwitched = 0,
  kWindowedAgain = 1,  // full screen was entered and left
  kFullScreen = 2,
};

struct WindowServiceState {
  FullScreenMode FullScreenState = FullScreenMode::kNeverSwitched;
  // The outer rectangle and the style at the moment full screen was last entered.
  platform::WindowRect SavedWindowRect;
  platform::WindowStyle SavedWindowStyle;
  // The window the size limits are hooked into; none until start-up stores it.
  platform::WindowHandle MainWindowHandle = nullptr;
  // The procedure the hook replaced; none until the hook is installed, never cleared.
  platform::WindowProc PreviousWindowProc;
  // The desktop's logical resolution over 96 dpi: the size limits grow with it, so that the
  // designed window, which grows with it too, still fits inside them.
  double SizeLimitScale = 1.0;
};
