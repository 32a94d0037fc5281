#pragma once

// For the tests of the Windows build: where controls are on the screen, to give them input.

#include "platform/controls.h"
#include "platform/top_level_window.h"
#include "platform/window_services.h"

namespace platform::win32 {

// Whether the window is shown on the screen.
bool OnScreen(TopLevelWindow& window);
// The window's outer rectangle as Windows has it now.
WindowRect OuterRectOnScreen(TopLevelWindow& window);
// Whether the window is topmost.
bool KeptAbove(TopLevelWindow& window);
// As a user's resize: SetWindowPos to that outer size, which Windows holds to the limits.
void RequestOuterSize(TopLevelWindow& window, int outer_w, int outer_h);
// Where the point (x, y) of the control lies on the screen; false until it has a window.
bool ScreenPoint(const Control& control, int x, int y, int& screen_x, int& screen_y);
// A mouse button (1 left, 3 right) pressed or released at the point of the control, through
// SendInput, as a person's hand would give it; false when the control has no window yet.
bool SendButton(const Control& control, int x, int y, int button, bool down);

}  // namespace platform::win32
