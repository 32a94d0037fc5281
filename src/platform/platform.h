#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/pixel_image.h"
#include "platform/canvas.h"
#include "platform/error_box.h"
#include "platform/gl_surface.h"
#include "platform/screen_metrics.h"
#include "platform/top_level_window.h"

namespace platform {

// A timer that runs its tick every interval, from its creation until it is destroyed; one
// destroyed inside its own tick never ticks again.
class PeriodicTimer {
 public:
  virtual ~PeriodicTimer() = default;
};

// A timer's function as every backend keeps it: a tick that destroys its own timer still runs
// to its end with the function alive, and a timer once gone never calls it again.
class TimerTick {
 public:
  explicit TimerTick(std::function<void()> tick) : tick_(std::make_shared<std::function<void()>>(std::move(tick))) {}
  void operator()() const {
    const std::shared_ptr<std::function<void()>> alive = tick_;  // past this object's end
    (*alive)();
  }

 private:
  std::shared_ptr<std::function<void()>> tick_;
};

// Everything the program asks of the desktop, made in one place: the screen, the top-level
// window, the views' offscreen surfaces, timers, message delivery, the error box, and pictures
// drawn with the desktop's fonts. Each backend (platform/x11/, platform/wayland/,
// platform/win32/) is one: a folder of its own that alone includes its platform's headers, an
// entry in the table of desktops (desktop.h), and a driver for the backend contract
// (tests/<name>/<name>_driver.cpp), whose cases every backend passes alike. Tests use an
// in-memory one that needs no display.
class Platform {
 public:
  virtual ~Platform() = default;

  // The screen, at the desktop's resolution; a window may have one of its own (OwnDpi).
  virtual ScreenMetrics Screen() = 0;
  // The monitors as they are now: at least one where the program places its windows (the
  // whole screen when nothing says more); a desktop that places windows itself may know of
  // none yet.
  virtual std::vector<MonitorRect> Monitors() = 0;
  // class_name: the program's name for the desktop to group its windows by.
  virtual std::unique_ptr<TopLevelWindow> CreateTopLevelWindow(int w, int h, const std::string& title,
                                                               const std::string& class_name) = 0;
  virtual std::unique_ptr<OffscreenSurface> CreateOffscreenSurface(int w, int h) = 0;
  virtual std::unique_ptr<ErrorBox> CreateErrorBox(const std::string& caption) = 0;
  virtual std::unique_ptr<PeriodicTimer> CreateTimer(double interval_seconds, std::function<void()> tick) = 0;

  // Delivers every message that is pending (input, paints, timers) and returns; never blocks.
  virtual void DeliverPending() = 0;
  // Waits until a message comes or the time is up, delivers what came, and returns.
  virtual void Wait(double max_seconds) = 0;

  // A w x h picture drawn by `draw` on a black background.
  virtual PixelImage DrawPicture(int w, int h, const std::function<void(Canvas&)>& draw) = 0;
};

// The desktop chosen from the table of desktops (desktop.h), or null when none can be reached;
// then, when failure is given, it says what was tried ("cannot open the X display \":5\"").
std::unique_ptr<Platform> OpenPlatform(std::string* failure = nullptr);

}  // namespace platform
