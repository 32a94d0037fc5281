#pragma once

#include <vector>

#include "core/vb_bool.h"
#include "platform/screen_metrics.h"
#include "platform/window_services.h"
#include "window/window_state.h"

// The borderless full-screen mode of the main window and the way back.

VbBool IsFullScreen(const WindowServiceState& state);

// Asks for the window to be kept above other windows, where the desktop lets a program ask.
void KeepAbove(WindowServiceState& state, platform::WindowServices* TargetWindow);

// Enters (Enable true) or leaves full screen. Entering covers exactly the monitor that holds
// the window (of state.Desktop's). Either switch ends keeping the window above. On entering,
// KeepClose true leaves the close command among the window's commands, false removes it with
// the rest. A request for the mode already in force does nothing at all.
void SetFullScreen(WindowServiceState& state, platform::WindowServices* TargetWindow,
                   VbBool Enable, VbBool KeepClose);

// Follows what the desktop did to the window itself: full screen ended there leaves it here.
void FollowDesktop(WindowServiceState& state, platform::WindowServices* TargetWindow,
                   platform::DesktopChange change);
