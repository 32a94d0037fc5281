#pragma once

#include <memory>

#include "platform/wayland/wl_controls.h"

namespace platform::wayland {

// A pane OpenGL draws into: a layer of its own with an EGL window as large as the pane, and the
// frames made in it as layers over it.
struct MadeGlPane {
  std::unique_ptr<WlControl> control;  // for the parent to keep
  GlPane* pane = nullptr;              // the same, as the views see it
};
MadeGlPane MakeGlPane(WlChildMaker& parent, const ControlRect& rect);

}  // namespace platform::wayland
