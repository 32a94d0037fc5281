#pragma once

// The pointer's arrow over the program's surfaces: the user's cursor theme (XCURSOR_THEME,
// XCURSOR_SIZE, 24 when unset; libwayland-cursor's own arrow where no theme is installed),
// loaded at the scale of the surface the pointer entered and shown at its logical size.

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <map>

#include "viewporter-client-protocol.h"

namespace platform::wayland {

class PointerArrow {
 public:
  PointerArrow(wl_compositor* compositor, wl_shm* shm, wp_viewporter* viewporter);
  ~PointerArrow();
  PointerArrow(const PointerArrow&) = delete;
  PointerArrow& operator=(const PointerArrow&) = delete;

  // The arrow as the pointer's image, for the enter of that serial, over a surface drawn at
  // the scale.
  void Show(wl_pointer* pointer, uint32_t serial, double scale);

 private:
  wl_cursor_theme* ThemeAt(int pixels);

  wl_shm* shm_;
  wl_surface* surface_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  int logical_size_ = 24;
  std::map<int, wl_cursor_theme*> themes_;  // by size in pixels
};

}  // namespace platform::wayland
