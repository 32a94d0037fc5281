#pragma once

#include <functional>
#include <memory>

#include "image/pixel_image.h"
#include "platform/gl_pane.h"
#include "platform/gl_surface.h"
#include "platform/screen_metrics.h"
#include "platform/top_level_window.h"

namespace platform {

// Everything the program asks of the desktop, made in one place: the screen, the top-level
// window, the views' surfaces and the pictures drawn with the desktop's fonts. The X11 backend
// (platform/x11/) is the real one; tests use an in-memory one that needs no display.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual ScreenMetrics Screen() = 0;
  // The monitors as they are now; at least one (the whole screen when nothing says more).
  virtual std::vector<MonitorRect> Monitors() = 0;
  virtual std::unique_ptr<TopLevelWindow> CreateTopLevelWindow(int w, int h, const char* title) = 0;
  // A GL pane made inside the FLTK group being built, which owns it.
  virtual GlPane* AddGlPane(int x, int y, int w, int h) = 0;
  virtual std::unique_ptr<GlSurface> CreateOffscreenSurface(int w, int h) = 0;
  // A w x h picture drawn by `draw` with FLTK's drawing calls, from a black background.
  virtual PixelImage DrawPicture(int w, int h, const std::function<void()>& draw) = 0;
};

}  // namespace platform
