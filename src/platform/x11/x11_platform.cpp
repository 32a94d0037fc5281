#include "platform/platform.h"

#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/x11/x11_error_box.h"
#include "platform/x11/x11_open.h"
#include "platform/x11/x11_probe.h"
#include "platform/x11/glx_configs.h"
#include "platform/x11/glx_window_pane.h"
#include "platform/x11/x11_controls.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_top_level_window.h"

namespace platform::x11 {

namespace {

// The resolution from the screen's size as the server reports it, taken as a whole number of
// dots per inch, as the X server was configured (Xvfb -dpi 96 reports 338 mm for 1280 pixels).
double DotsPerInch(int pixels, int millimetres) {
  return pixels > 0 && millimetres > 0 ? std::round(pixels * 25.4 / millimetres) : 0.0;
}

// The picture drawing calls of FLTK on the current surface.
class FltkCanvas final : public Canvas {
 public:
  void SetColour(Rgb colour) override { fl_color(ColourOf(colour)); }
  void FillEllipse(int left, int top, int width, int height) override {
    fl_pie(left, top, width, height, 0, 360);
  }
  void Text(const std::string& text, FontFace face, int pixels, int x, int baseline_y) override {
    fl_font(FontOf(face), pixels);
    fl_draw(text.c_str(), x, baseline_y);
  }
};

// An FLTK timeout that sets itself again each time it runs, before the tick, so that a tick
// that destroys the timer takes the repeat away with it.
class FltkTimer final : public PeriodicTimer {
 public:
  FltkTimer(double interval, std::function<void()> tick)
      : interval_(interval), tick_(std::move(tick)) {
    Fl::add_timeout(interval_, Tick, this);
  }
  ~FltkTimer() override { Fl::remove_timeout(Tick, this); }
  FltkTimer(const FltkTimer&) = delete;
  FltkTimer& operator=(const FltkTimer&) = delete;

 private:
  static void Tick(void* self) {
    auto* timer = static_cast<FltkTimer*>(self);
    Fl::repeat_timeout(timer->interval_, Tick, self);
    timer->tick_();
  }

  double interval_;
  TimerTick tick_;
};

class X11Platform final : public Platform {
 public:
  ScreenMetrics Screen() override {
    const int screen = fl_screen;
    const int w = DisplayWidth(fl_display, screen), h = DisplayHeight(fl_display, screen);
    // The desktop's scaling where it sets one; else the screen's size as the server reports it.
    if (const auto dpi = XftDpi(fl_display)) return ScreenAt(w, h, *dpi, *dpi);
    return ScreenAt(w, h, DotsPerInch(w, DisplayWidthMM(fl_display, screen)),
                    DotsPerInch(h, DisplayHeightMM(fl_display, screen)));
  }

  std::vector<MonitorRect> Monitors() override { return ReadMonitors(fl_display); }

  std::unique_ptr<TopLevelWindow> CreateTopLevelWindow(int w, int h, const std::string& title,
                                                       const std::string& class_name) override {
    return std::make_unique<X11TopLevelWindow>(w, h, title, class_name);
  }

  std::unique_ptr<OffscreenSurface> CreateOffscreenSurface(int w, int h) override {
    return std::make_unique<GlxOffscreenSurface>(w, h);
  }

  std::unique_ptr<ErrorBox> CreateErrorBox(const std::string& caption) override {
    return std::make_unique<X11ErrorBox>(caption);
  }

  std::unique_ptr<PeriodicTimer> CreateTimer(double interval_seconds, std::function<void()> tick) override {
    return std::make_unique<FltkTimer>(interval_seconds, std::move(tick));
  }

  // Fl::check() handles what is pending, due timeouts and redraws, and never blocks.
  void DeliverPending() override { Fl::check(); }
  void Wait(double max_seconds) override { Fl::wait(max_seconds); }

  PixelImage DrawPicture(int w, int h, const std::function<void(Canvas&)>& draw) override {
    return DrawOffscreen(w, h, [&draw] {
      FltkCanvas canvas;
      draw(canvas);
    });
  }
};

// Xlib calls this once the connection is gone, and ends the process if it returns.
int DisplayLost(Display*) { ConnectionLost("X display"); }

}  // namespace

}  // namespace platform::x11

namespace platform::x11 {

std::unique_ptr<Platform> OpenX11Platform(std::string* failure) {
  if (!fl_display) {
    const std::string tried = CannotOpenDisplay();
    // fl_open_display() exits the process when it fails; ask Xlib first.
    if (Display* probe = XOpenDisplay(nullptr)) {
      XCloseDisplay(probe);
      fl_open_display();
    }
    if (!fl_display) {
      if (failure) *failure = tried;
      return nullptr;
    }
  }
  XSetIOErrorHandler(DisplayLost);  // in place of FLTK's bare "X I/O error"
  return std::make_unique<X11Platform>();
}

}  // namespace platform::x11
