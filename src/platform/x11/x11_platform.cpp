#include "platform/x11/x11_platform.h"

#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>
#include <cstring>
#include <unistd.h>

#include "platform/x11/glx_configs.h"
#include "platform/x11/glx_window_pane.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_top_level_window.h"

namespace platform::x11 {

namespace {

// The resolution is taken as a whole number of dots per inch, as the X server was configured
// (Xvfb -dpi 96 reports 338 mm for 1280 pixels).
float TwipsPerPixel(int pixels, int millimetres) {
  if (pixels <= 0 || millimetres <= 0) return 15.0f;
  const double dpi = std::round(pixels * 25.4 / millimetres);
  return dpi > 0 ? static_cast<float>(1440.0 / dpi) : 15.0f;
}

class X11Platform final : public Platform {
 public:
  ScreenMetrics Screen() override {
    const int screen = fl_screen;
    ScreenMetrics m;
    m.width_px = DisplayWidth(fl_display, screen);
    m.height_px = DisplayHeight(fl_display, screen);
    // The desktop's scaling where it sets one; else the screen's size as the server reports it.
    if (const auto dpi = XftDpi(fl_display)) {
      m.twips_per_pixel_x = m.twips_per_pixel_y = static_cast<float>(1440.0 / *dpi);
    } else {
      m.twips_per_pixel_x = TwipsPerPixel(m.width_px, DisplayWidthMM(fl_display, screen));
      m.twips_per_pixel_y = TwipsPerPixel(m.height_px, DisplayHeightMM(fl_display, screen));
    }
    return m;
  }

  std::vector<MonitorRect> Monitors() override { return ReadMonitors(fl_display); }

  std::unique_ptr<TopLevelWindow> CreateTopLevelWindow(int w, int h, const char* title) override {
    return std::make_unique<X11TopLevelWindow>(w, h, title);
  }

  GlPane* AddGlPane(int x, int y, int w, int h) override { return new GlxWindowPane(x, y, w, h); }

  std::unique_ptr<GlSurface> CreateOffscreenSurface(int w, int h) override {
    return std::make_unique<GlxOffscreenSurface>(w, h);
  }

  PixelImage DrawPicture(int w, int h, const std::function<void()>& draw) override {
    PixelImage img{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
    Fl_Image_Surface surface(w, h);
    surface.set_current();
    fl_color(FL_BLACK);
    fl_rectf(0, 0, w, h);
    draw();
    std::unique_ptr<Fl_RGB_Image> shot(surface.image());
    Fl_Display_Device::display_device()->set_current();
    if (!shot || shot->w() != w || shot->h() != h || shot->d() < 3) return img;
    const auto* src = reinterpret_cast<const uint8_t*>(shot->data()[0]);
    const int line = shot->ld() ? shot->ld() : w * shot->d();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::memcpy(&img.pixels[(static_cast<size_t>(y) * w + x) * 3], src + y * line + x * shot->d(), 3);
      }
    }
    return img;
  }
};

// Xlib calls this once the connection is gone, and ends the process if it returns. Only what is
// safe with a dead connection is done: one line, and out without running exit handlers that
// would talk to the server.
int ConnectionLost(Display*) {
  static const char kLine[] = "tellumbra: lost the connection to the X display\n";
  const ssize_t written = ::write(2, kLine, sizeof kLine - 1);
  (void)written;
  ::_exit(1);
}

}  // namespace

std::unique_ptr<Platform> OpenPlatform() {
  if (!fl_display) {
    // fl_open_display() exits the process when it fails; ask Xlib first.
    Display* probe = XOpenDisplay(nullptr);
    if (!probe) return nullptr;
    XCloseDisplay(probe);
    fl_open_display();
    if (!fl_display) return nullptr;
  }
  XSetIOErrorHandler(ConnectionLost);  // in place of FLTK's bare "X I/O error"
  return std::make_unique<X11Platform>();
}

}  // namespace platform::x11
