#pragma once

#include "platform/window_services.h"
#include "window/window_state.h"

// The main window's size limits: 640 x 480 to 1024 x 786 at 96 dpi, outer size, frame included,
// and as much larger as the desktop's logical resolution is. They hold between HookWindowProc
// and UnhookWindowProc, whatever the window's mode.

// The limits at that scale (1: 96 dpi).
platform::OuterSizeLimits MainWindowSizeLimits(double scale);

// Holds state.MainWindowHandle to the limits.
void HookWindowProc(WindowServiceState& state);
// The window's resolution is now `scale` over 96 dpi: the limits follow it, at once where they
// are held.
void RescaleSizeLimits(WindowServiceState& state, double scale);
// Lets the window go again; nothing while no window has been stored or nothing is held.
void UnhookWindowProc(WindowServiceState& state);
