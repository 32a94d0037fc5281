#pragma once

namespace platform {

// The widths of the decorations the window manager puts around a client window.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const FrameExtents& o) const {
    return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
  }
};

// Asks the window manager which frame it would give a normal window, before any is mapped
// (_NET_REQUEST_FRAME_EXTENTS). Waits at most timeout_ms for the answer; no frame when the
// window manager does not offer the request or does not answer in time.
FrameExtents PredictFrameExtents(int timeout_ms);

}  // namespace platform
