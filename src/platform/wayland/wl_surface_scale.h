#pragma once

#include <wayland-client.h>

#include <functional>
#include <optional>

#include "platform/wayland/wl_connection.h"

namespace platform::wayland {

// The scale the compositor gives a top-level surface (a window's, a message box's): its
// fractional scale where it sends one and a viewport can show it, else the largest integer
// scale of the outputs that show the surface, as the compositor tells them. The surface's user
// data stays its input target, which hands the compositor's words on here (ScaleTracker).
class SurfaceScale {
 public:
  SurfaceScale(Connection& connection, wl_surface* surface, InputTarget* target, std::function<void()> changed);
  ~SurfaceScale();
  SurfaceScale(const SurfaceScale&) = delete;
  SurfaceScale& operator=(const SurfaceScale&) = delete;

  // Whether the compositor has said anything of the surface's scale or outputs yet.
  bool Told() const { return preferred_.has_value() || !shown_on_.Empty(); }
  double Now() const { return connection_.ScaleOn(preferred_, shown_on_.All()); }
  const OutputsShowing& Outputs() const { return shown_on_; }

 private:
  struct Listeners;

  Connection& connection_;
  wp_fractional_scale_v1* fractional_ = nullptr;
  std::optional<double> preferred_;
  OutputsShowing shown_on_;
  std::function<void()> changed_;
};

}  // namespace platform::wayland
