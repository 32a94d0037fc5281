// The Wayland desktop: the connection, the window, the loop and its timers, and pictures drawn
// with cairo and pango.

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/atspi/atspi_bridge.h"
#include "platform/live_timers.h"
#include "platform/wayland/wl_connection.h"
#include "platform/wayland/wl_text.h"
#include "platform/wayland/wl_error_box.h"
#include "platform/wayland/wl_gl.h"
#include "platform/wayland/wl_open.h"
#include "platform/wayland/wl_top_level_window.h"

namespace platform::wayland {

namespace {

using Clock = std::chrono::steady_clock;

// The loop's timers: each is due at a time, and then again an interval later.

class WlTimer final : public PeriodicTimer {
 public:
  WlTimer(LiveTimers<WlTimer>& live, double seconds, std::function<void()> tick)
      : interval(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.001, seconds)))),
        due(Clock::now() + interval),
        tick_(std::move(tick)),
        live_(live) {
    live_.Add(this);
  }
  ~WlTimer() override { live_.Remove(this); }
  WlTimer(const WlTimer&) = delete;
  WlTimer& operator=(const WlTimer&) = delete;
  void Tick() const { tick_(); }

  const Clock::duration interval;
  Clock::time_point due;

 private:
  TimerTick tick_;
  LiveTimers<WlTimer>& live_;
};

class WlPlatform final : public Platform {
 public:
  explicit WlPlatform(std::unique_ptr<Connection> connection)
      : connection_(std::move(connection)), bridge_(atspi::Bridge::Start("Tellumbra")) {
    // An output's scale that changes is followed as a move to an output of another scale is.
    connection_->OnOutputChanged([this] {
      for (WlTopLevelWindow* w : windows_) w->Rescale();
    });
    if (bridge_) connection_->OnKey([this](const KeyReport& key) { bridge_->ForwardKey(key); });
  }
  ~WlPlatform() override {
    connection_->OnOutputChanged(nullptr);
    connection_->OnKey(nullptr);
  }

  ScreenMetrics Screen() override {
    // Each window has the scale of the output that shows it (OwnDpi); the desktop's own is
    // the designed 96 dpi. Its size is the first output's, and nothing before one is known.
    const std::vector<MonitorRect> monitors = Monitors();
    return monitors.empty() ? ScreenAt(0, 0, 96, 96)
                            : ScreenAt(monitors.front().width, monitors.front().height, 96, 96);
  }

  // The outputs the compositor has told of; none before it has (a client places no window,
  // so nothing here needs one).
  std::vector<MonitorRect> Monitors() override {
    std::vector<MonitorRect> listed;
    for (const Output& o : connection_->Outputs()) {
      if (o.width > 0 && o.height > 0) listed.push_back(MonitorRect{o.x, o.y, o.width, o.height, listed.empty()});
    }
    return listed;
  }

  std::unique_ptr<TopLevelWindow> CreateTopLevelWindow(int w, int h, const std::string& title,
                                                       const std::string& class_name) override {
    return std::make_unique<WlTopLevelWindow>(*connection_, w, h, title, class_name, windows_, bridge_.get());
  }

  std::unique_ptr<OffscreenSurface> CreateOffscreenSurface(int w, int h) override {
    return std::make_unique<EglOffscreenSurface>(*connection_, w, h);
  }

  std::unique_ptr<ErrorBox> CreateErrorBox(const std::string& caption) override {
    return std::make_unique<WlErrorBox>(*connection_, caption, [this] { Redraw(); });
  }

  std::unique_ptr<PeriodicTimer> CreateTimer(double interval_seconds, std::function<void()> tick) override {
    return std::make_unique<WlTimer>(timers_, interval_seconds, std::move(tick));
  }

  void DeliverPending() override {
    connection_->Dispatch(0);
    RunDueTimers();
    PumpBridge();
    Redraw();
    connection_->Flush();
  }

  void Wait(double max_seconds) override {
    double seconds = std::max(0.0, max_seconds);
    const Clock::time_point now = Clock::now();
    for (const WlTimer* t : timers_.All()) {
      seconds = std::min(seconds, std::max(0.0, std::chrono::duration<double>(t->due - now).count()));
    }
    Redraw();
    connection_->Flush();
    // The accessibility bus wakes the loop as the display does.
    connection_->Dispatch(static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000.0)),
                          bridge_ ? bridge_->Fd() : -1, bridge_ && bridge_->WantsWrite());
    RunDueTimers();
    PumpBridge();
    Redraw();
    connection_->Flush();
  }

  PixelImage DrawPicture(int w, int h, const std::function<void(Canvas&)>& draw) override {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
      CairoCanvas canvas(cr);
      draw(canvas);
    }
    cairo_destroy(cr);
    PixelImage img = PictureOf(surface);
    cairo_surface_destroy(surface);
    return img;
  }

 private:
  void RunDueTimers() {
    const Clock::time_point now = Clock::now();
    timers_.Round([now](WlTimer& timer) {
      if (timer.due > now) return;
      // Late ticks are not made up: the next is an interval from now.
      timer.due = std::max(timer.due + timer.interval, now);
      timer.Tick();
    });
  }
  void Redraw() {
    for (WlTopLevelWindow* w : windows_) w->Update();
  }
  void PumpBridge() {
    if (bridge_) bridge_->Pump();
  }

  std::unique_ptr<Connection> connection_;
  std::unique_ptr<atspi::Bridge> bridge_;
  LiveTimers<WlTimer> timers_;
  std::vector<WlTopLevelWindow*> windows_;
};

}  // namespace

std::unique_ptr<Platform> OpenWaylandPlatform(std::string* failure) {
  auto connection = std::make_unique<Connection>();
  if (!connection->Ok()) {
    if (failure) *failure = connection->Failure();
    return nullptr;
  }
  return std::make_unique<WlPlatform>(std::move(connection));
}

}  // namespace platform::wayland
