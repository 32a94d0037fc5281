#pragma once

#include <cstdint>
#include <vector>

#include "core/vb_bool.h"
#include "platform/screen_metrics.h"
#include "platform/window_services.h"
#include "window/window_state.h"

// The borderless full-screen mode of the main window and the way back.

VbBool IsFullScreen(const WindowServiceState& state);

// Enters (Enable true) or leaves full screen. Entering covers exactly the monitor that holds
// the window's centre. On entering, KeepClose true leaves the close command in the window's
// menu, false removes it with the rest. A request for the mode already in force does nothing
// at all.
void SetFullScreen(WindowServiceState& state, platform::WindowServices* TargetWindow,
                   VbBool Enable, VbBool KeepClose,
                   const std::vector<platform::MonitorRect>& monitors);

// The style without its caption and sizing border: no title bar and no frame, every other
// part as it was.
platform::WindowStyle WithoutCaptionAndSizingBorder(const platform::WindowStyle& style);
