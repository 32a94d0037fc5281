#include "platform/wayland/wl_cursor.h"

#include <cmath>
#include <cstdlib>

namespace platform::wayland {

PointerArrow::PointerArrow(wl_compositor* compositor, wl_shm* shm, wp_viewporter* viewporter) : shm_(shm) {
  surface_ = wl_compositor_create_surface(compositor);
  if (viewporter) viewport_ = wp_viewporter_get_viewport(viewporter, surface_);
  if (const char* size = std::getenv("XCURSOR_SIZE")) {
    const int asked = std::atoi(size);
    if (asked > 0 && asked <= 256) logical_size_ = asked;
  }
}

PointerArrow::~PointerArrow() {
  for (auto& [size, theme] : themes_) wl_cursor_theme_destroy(theme);
  if (viewport_) wp_viewport_destroy(viewport_);
  wl_surface_destroy(surface_);
}

wl_cursor_theme* PointerArrow::ThemeAt(int pixels) {
  auto found = themes_.find(pixels);
  if (found != themes_.end()) return found->second;
  wl_cursor_theme* theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), pixels, shm_);
  themes_[pixels] = theme;
  return theme;
}

void PointerArrow::Show(wl_pointer* pointer, uint32_t serial, double scale) {
  // Without a viewport only a whole scale can be given to the compositor.
  const double shown_scale = viewport_ ? std::max(1.0, scale) : std::max(1.0, std::ceil(scale));
  wl_cursor_theme* theme = ThemeAt(static_cast<int>(std::lround(logical_size_ * shown_scale)));
  wl_cursor* arrow = nullptr;
  if (theme) arrow = wl_cursor_theme_get_cursor(theme, "left_ptr");
  if (theme && !arrow) arrow = wl_cursor_theme_get_cursor(theme, "default");
  if (!arrow || arrow->image_count == 0) return;
  wl_cursor_image* image = arrow->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (!buffer) return;
  const int w = std::max(1, static_cast<int>(std::lround(image->width / shown_scale)));
  const int h = std::max(1, static_cast<int>(std::lround(image->height / shown_scale)));
  if (viewport_) {
    wp_viewport_set_destination(viewport_, w, h);
  } else {
    wl_surface_set_buffer_scale(surface_, static_cast<int32_t>(shown_scale));
  }
  wl_surface_attach(surface_, buffer, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, static_cast<int32_t>(image->width), static_cast<int32_t>(image->height));
  wl_surface_commit(surface_);
  wl_pointer_set_cursor(pointer, serial, surface_, static_cast<int32_t>(std::lround(image->hotspot_x / shown_scale)),
                        static_cast<int32_t>(std::lround(image->hotspot_y / shown_scale)));
}

}  // namespace platform::wayland
