#pragma once

// For the tests of the Windows build: where controls are on the screen, to give them input.

#include "platform/controls.h"
#include "platform/top_level_window.h"

namespace platform::win32 {

// Whether the window is shown on the screen.
bool OnScreen(TopLevelWindow& window);
// Where the point (x, y) of the control lies on the screen; false until it has a window.
bool ScreenPoint(const Control& control, int x, int y, int& screen_x, int& screen_y);

}  // namespace platform::win32
