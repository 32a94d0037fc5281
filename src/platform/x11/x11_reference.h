#pragma once

// For the tests of the X11 build: what the toolkit draws for a piece of text, drawn on the
// same display with the same fonts, to compare the program's pixels with; and where controls
// are on the screen, to give them input. The toolkit's display must be open (OpenPlatform).

#include <string>

#include "image/pixel_image.h"
#include "platform/controls.h"
#include "platform/top_level_window.h"
#include "platform/window_services.h"

namespace platform::x11 {

// A label's caption as the toolkit lays it out in a w x h box: centred and wrapping, in the
// style's face, size and colour, on black.
PixelImage DrawWrappedCaption(const std::string& text, int w, int h, const TextStyle& style);

// The width of the tooltip window the toolkit opens for text.
int TooltipWidth(const std::string& text);

// Whether the window is on the screen and the window manager has taken it on.
bool OnScreen(TopLevelWindow& window);
// The window's outer rectangle as the server has it now (the client's geometry with the frame
// the window manager announced), whatever the program asked for.
WindowRect OuterRectOnScreen(TopLevelWindow& window);
// Whether the window manager keeps the window above others (_NET_WM_STATE_ABOVE).
bool KeptAbove(TopLevelWindow& window);
// As a user's resize through the window manager: a configure request for the client size that
// gives that outer size with the frame the window has now.
void RequestOuterSize(TopLevelWindow& window, int outer_w, int outer_h);
// Where the point (x, y) of the control lies on the screen; false until its window is shown.
bool ScreenPoint(const Control& control, int x, int y, int& screen_x, int& screen_y);

}  // namespace platform::x11
