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

#include "platform/atspi/atspi_bridge.h"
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

// The accessibility bus in FLTK's loop: its descriptor watched, and the bridge pumped after
// each wake-up; the keys the program is given passed on, from the X events before FLTK sees
// them.
class X11Accessibility {
 public:
  X11Accessibility() : bridge_(atspi::Bridge::Start("FLTK")) {
    if (!bridge_) return;
    Fl::add_system_handler(ForwardKeys, this);
    Pump();
  }
  ~X11Accessibility() {
    if (!bridge_) return;
    Fl::remove_system_handler(ForwardKeys);
    if (watched_fd_ >= 0) Fl::remove_fd(watched_fd_);
  }
  X11Accessibility(const X11Accessibility&) = delete;
  X11Accessibility& operator=(const X11Accessibility&) = delete;

  atspi::Bridge* Bridge() { return bridge_.get(); }

  void Pump() {
    if (!bridge_) return;
    bridge_->Pump();
    const int fd = bridge_->Fd();
    const int when = FL_READ | (bridge_->WantsWrite() ? FL_WRITE : 0);
    if (fd == watched_fd_ && when == watched_when_) return;
    if (watched_fd_ >= 0) Fl::remove_fd(watched_fd_);
    watched_fd_ = fd;
    watched_when_ = when;
    if (fd >= 0) Fl::add_fd(fd, when, BusReady, this);
  }

 private:
  static void BusReady(int, void* self) { static_cast<X11Accessibility*>(self)->Pump(); }

  static int ForwardKeys(void* event, void* self) {
    XEvent& e = *static_cast<XEvent*>(event);
    if (e.type != KeyPress && e.type != KeyRelease) return 0;
    char latin1[16] = {};
    KeySym sym = NoSymbol;
    const int n = XLookupString(&e.xkey, latin1, sizeof latin1 - 1, &sym, nullptr);
    KeyReport key;
    key.pressed = e.type == KeyPress;
    key.keysym = static_cast<uint32_t>(sym);
    key.keycode = e.xkey.keycode;
    key.modifiers = e.xkey.state & 0xFF;
    key.time_ms = static_cast<uint32_t>(e.xkey.time);
    // Latin-1 as UTF-8; control characters (Return, Tab, Escape) type no text.
    for (int i = 0; i < n; ++i) {
      const auto c = static_cast<unsigned char>(latin1[i]);
      if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
      if (c < 0x80) {
        key.text += static_cast<char>(c);
      } else {
        key.text += static_cast<char>(0xC0 | (c >> 6));
        key.text += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    if (const char* name = XKeysymToString(sym)) key.name = name;
    static_cast<X11Accessibility*>(self)->bridge_->ForwardKey(key);
    return 0;  // FLTK handles the key as ever
  }

  std::unique_ptr<atspi::Bridge> bridge_;
  int watched_fd_ = -1;
  int watched_when_ = 0;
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
    return std::make_unique<X11TopLevelWindow>(w, h, title, class_name, accessibility_.Bridge());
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

  // Fl::check() handles what is pending, due timeouts and redraws, and never blocks. The
  // accessibility bus is pumped after either, for what the program changed meanwhile.
  void DeliverPending() override {
    Fl::check();
    accessibility_.Pump();
  }
  void Wait(double max_seconds) override {
    Fl::wait(max_seconds);
    accessibility_.Pump();
  }

  PixelImage DrawPicture(int w, int h, const std::function<void(Canvas&)>& draw) override {
    return DrawOffscreen(w, h, [&draw] {
      FltkCanvas canvas;
      draw(canvas);
    });
  }

 private:
  X11Accessibility accessibility_;
};

// Xlib calls this once the connection is gone, and ends the process if it returns.
int DisplayLost(Display*) { ConnectionLost("X display"); }

}  // namespace

}  // namespace platform::x11

namespace platform::x11 {

std::unique_ptr<Platform> OpenX11Platform(std::string* failure) {
  if (!fl_display) {
    // fl_open_display() exits the process when it fails: the connection is Xlib's, made once
    // and handed to FLTK.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
      if (failure) *failure = CannotOpenDisplay();
      return nullptr;
    }
    fl_open_display(display);
  }
  XSetIOErrorHandler(DisplayLost);  // in place of FLTK's bare "X I/O error"
  return std::make_unique<X11Platform>();
}

}  // namespace platform::x11
