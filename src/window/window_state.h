#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/window_services.h"

// What the full-screen toggle and the size limits keep between calls, for the one window they
// serve. Its owner, the main window, hands it to every call. The mode and the place to come
// back to are kept here alone; what else "as it was" takes (a frame, a style) each desktop
// keeps in its own terms.

enum class FullScreenMode : uint8_t {
  kNeverSwitched = 0,
  kWindowedAgain = 1,  // full screen was entered and left
  kFullScreen = 2,
};

struct WindowServiceState {
  FullScreenMode FullScreenState = FullScreenMode::kNeverSwitched;
  // The window's outer rectangle when it last entered full screen: where leaving puts it back.
  platform::WindowRect SavedWindowRect;
  // Asked to be kept above other windows, until the first switch ends it.
  bool KeptAbove = false;
  // The desktop whose monitors full screen covers one of; none in tests of the mode alone.
  platform::Platform* Desktop = nullptr;
  // The window the size limits are held on; none until start-up stores it.
  platform::WindowServices* MainWindowHandle = nullptr;
  // Whether the limits are in force now, between HookWindowProc and UnhookWindowProc.
  bool SizeLimitsHeld = false;
  // The desktop's logical resolution over 96 dpi: the size limits grow with it, so that the
  // designed window, which grows with it too, still fits inside them.
  double SizeLimitScale = 1.0;
};
