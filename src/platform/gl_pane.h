#pragma once

#include <functional>

#include "platform/gl_surface.h"

class Fl_Window;

namespace platform {

// A child pane of the window that OpenGL draws into, with a surface of its own. The pane is an
// FLTK window, so that the controls lying over it can be children of it.
class GlPane {
 public:
  virtual ~GlPane() = default;
  virtual Fl_Window& Widget() = 0;
  virtual DeviceContext GetDC() = 0;
  // Runs whenever the window system asks the pane to repaint.
  virtual void OnPaint(std::function<void()> paint) = 0;
  // Whether any of the pane can be seen: false while its window is minimised or not yet
  // mapped, and while other windows cover all of it.
  virtual bool Seen() = 0;
};

}  // namespace platform
