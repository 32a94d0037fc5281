#include "platform/window_services.h"

#include <algorithm>
#include <climits>

namespace platform {

ClientSizeLimits QuerySizeLimits(WindowServices& window, WindowProc proc, int screen_w, int screen_h,
                                 const FrameExtents& min_frame, const FrameExtents& max_frame,
                                 bool sizing_border) {
  const int frame_w = min_frame.left + min_frame.right, frame_h = min_frame.top + min_frame.bottom;
  SizeLimitQuery limits;
  limits.max_size = {screen_w + frame_w, screen_h + frame_h};
  limits.max_position = {-min_frame.left, -min_frame.top};
  limits.min_track_size = {frame_w + 1, frame_h + 1};
  limits.max_track_size = {INT_MAX, INT_MAX};
  WindowMessage query{WindowMessage::Kind::kSizeLimitQuery, &limits, 0};
  window.CallProc(proc, query);

  ClientSizeLimits out;
  out.min_w = std::max(1, limits.min_track_size.x - frame_w);
  out.min_h = std::max(1, limits.min_track_size.y - frame_h);
  out.bounded = sizing_border && limits.max_track_size.x < INT_MAX && limits.max_track_size.y < INT_MAX;
  if (out.bounded) {
    out.max_w = std::max(out.min_w, limits.max_track_size.x - (max_frame.left + max_frame.right));
    out.max_h = std::max(out.min_h, limits.max_track_size.y - (max_frame.top + max_frame.bottom));
  }
  return out;
}

}  // namespace platform
