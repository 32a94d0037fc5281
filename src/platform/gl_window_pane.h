#pragma once

#include <FL/Fl_Window.H>

#include <functional>

#include "platform/gl_surface.h"

namespace platform {

// A native child window for OpenGL, made with the visual of the pixel format set on it.
// FLTK's own GL window shares display lists and textures between all its contexts, so the
// views use this one instead. Until the pane has its X window (it is made when the window is
// shown), its device context draws into a 1 x 1 offscreen stand-in of the same format, so that
// set-up can run before anything is on the screen.
class GlWindowPane final : public Fl_Window, public GlSurface {
 public:
  GlWindowPane(int x, int y, int w, int h);
  ~GlWindowPane() override;

  DeviceContext GetDC() { return DeviceContext{this}; }
  // Runs whenever the window system asks the pane to repaint.
  void OnPaint(std::function<void()> paint) { paint_ = std::move(paint); }

  bool TakeFormat(int format) override;
  int Format() const override { return format_; }
  unsigned long Drawable() override;
  bool Present() override;

  void show() override;
  void hide() override;
  void draw() override;

 private:
  void ReleaseGlxWindow();

  std::function<void()> paint_;
  int format_ = 0;
  unsigned long stand_in_ = 0;    // 1 x 1 pbuffer used before the window exists
  unsigned long glx_window_ = 0;  // GLX drawable of the X window
  unsigned long colormap_ = 0;
};

}  // namespace platform
