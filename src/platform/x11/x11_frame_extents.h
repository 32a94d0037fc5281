#pragma once

#include "platform/x11/x11_property.h"

namespace platform::x11 {

// Asks the window manager which frame it would give a normal window, before any is mapped
// (_NET_REQUEST_FRAME_EXTENTS). Waits at most timeout_ms for the answer; no frame when the
// window manager does not offer the request or does not answer in time.
FrameExtents PredictFrameExtents(int timeout_ms);

}  // namespace platform::x11
