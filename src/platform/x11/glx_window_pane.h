#pragma once

#include <FL/Fl_Window.H>

#include <functional>

#include "platform/controls.h"
#include "platform/x11/glx_configs.h"
#include "platform/x11/x11_controls.h"

namespace platform::x11 {

// A native child window for OpenGL, made with the visual of the pixel format set on it.
// FLTK's own GL window shares display lists and textures between all its contexts, so the
// views use this one instead. Until the pane has its X window (it is made when the window is
// shown), it draws into a 1 x 1 offscreen stand-in of the same format, so that set-up can run
// before anything is on the screen. The frames made in it are native windows of their own,
// which its frames never paint over.
class GlxWindowPane final : public Fl_Window, public X11ControlParent<GlPane>, public X11Placed, public GlxSurface {
 public:
  GlxWindowPane(int x, int y, int w, int h);
  ~GlxWindowPane() override;

  GlSurface& Surface() override { return *this; }
  void OnPaint(std::function<void()> paint) override { paint_ = std::move(paint); }
  bool Seen() override { return shown() && top_mapped_ && !covered_; }
  void Describe(const std::string& name, const std::string& description) override {
    if (AccessibleTree* tree = TreeOf(*this)) tree->Describe(KeyOf(*this), name, description);
  }

  int Format() const override { return format_; }
  bool Present() override;

  void show() override;
  void hide() override;
  void draw() override;

 protected:
  bool TakeFormat(int format) override;
  GLXDrawable Drawable() override;

 private:
  void ReleaseGlxWindow();
  // Follows the map state of the pane's top-level window and whether the pane is wholly
  // covered, from the X events before FLTK sees them.
  static int WatchVisibility(void* event, void*);

  std::function<void()> paint_;
  int format_ = 0;
  GLXPbuffer stand_in_ = 0;    // 1 x 1 pbuffer used before the window exists
  GLXWindow glx_window_ = 0;  // GLX drawable of the X window
  Colormap colormap_ = 0;
  bool top_mapped_ = false;
  bool covered_ = false;
};

}  // namespace platform::x11
