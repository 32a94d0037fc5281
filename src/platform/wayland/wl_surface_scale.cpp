#include "platform/wayland/wl_surface_scale.h"

namespace platform::wayland {

struct SurfaceScale::Listeners {
  static SurfaceScale& Of(void* data) { return *static_cast<InputTarget*>(data)->ScaleTracker(); }
  static void Enter(void* data, wl_surface*, wl_output* output) {
    SurfaceScale& s = Of(data);
    s.shown_on_.Enter(output);
    s.changed_();
  }
  static void Leave(void* data, wl_surface*, wl_output* output) {
    SurfaceScale& s = Of(data);
    s.shown_on_.Leave(output);
    s.changed_();
  }
  static void Preferred(void* data, wp_fractional_scale_v1*, uint32_t scale) {
    SurfaceScale& s = Of(data);
    s.preferred_ = scale / 120.0;  // the protocol's scale is in 120ths
    s.changed_();
  }
  static constexpr wl_surface_listener kSurface{Enter, Leave};
  static constexpr wp_fractional_scale_v1_listener kFractional{Preferred};
};

SurfaceScale::SurfaceScale(Connection& connection, wl_surface* surface, InputTarget* target,
                           std::function<void()> changed)
    : connection_(connection), changed_(std::move(changed)) {
  wl_surface_add_listener(surface, &Listeners::kSurface, target);
  // A fractional scale needs a viewport to show the larger buffer at the logical size.
  if (connection.FractionalScale() && connection.Viewporter()) {
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(connection.FractionalScale(), surface);
    wp_fractional_scale_v1_add_listener(fractional_, &Listeners::kFractional, target);
  }
}

SurfaceScale::~SurfaceScale() {
  if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
}

}  // namespace platform::wayland
