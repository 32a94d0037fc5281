// The page as the program's desktop: the screen is the page's area at the device's pixel
// ratio, the window an element of it, timers and input queued by the page and delivered by the
// loop, the message box a modal dialog, pictures drawn with the browser's own fonts.

#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/web/web_controls.h"
#include "platform/web/web_events.h"
#include "platform/web/web_gl_surface.h"
#include "platform/web/web_page.h"
#include "platform/web/web_window.h"

namespace platform::web {

namespace {

constexpr const char* kLostContextMessage =
    "The picture's WebGL context was lost (the browser took its graphics back): reload the page to start again.";

class WebOffscreenSurface final : public CanvasSurface, public OffscreenSurface {
 public:
  WebOffscreenSurface(int element) : CanvasSurface("#tellumbra-offscreen-" + std::to_string(element)), element_(element) {}
  ~WebOffscreenSurface() override { tellumbra_control_destroy(element_); }
  bool Present() override { return true; }  // read back, never shown
  bool Resize(int w, int h) override {
    // A canvas keeps its contexts through a new size.
    tellumbra_offscreen_resize(element_, w, h);
    return true;
  }

 private:
  int element_;
};

class WebErrorBox final : public ErrorBox {
 public:
  explicit WebErrorBox(std::string caption) : caption_(std::move(caption)) {}
  void ShowError(const std::string& text) override {
    EchoToStderr(text);
    tellumbra_message(caption_.c_str(), text.c_str());
  }

 private:
  std::string caption_;
};

class WebTimer final : public PeriodicTimer {
 public:
  WebTimer(EventTable& events, int id, double seconds, std::function<void()> tick)
      : events_(events), id_(id), handle_(tellumbra_timer_create(id, std::max(1.0, seconds * 1000.0))) {
    events_.Listen(id_, [tick = TimerTick(std::move(tick))](const PageEvent&) { tick(); });
  }
  ~WebTimer() override {
    tellumbra_timer_destroy(handle_);
    events_.Forget(id_);
  }

 private:
  EventTable& events_;
  int id_, handle_;
};

class WebCanvas final : public Canvas {
 public:
  void SetColour(Rgb c) override { tellumbra_picture_colour(Packed(c.r, c.g, c.b)); }
  void FillEllipse(int left, int top, int width, int height) override {
    tellumbra_picture_ellipse(left, top, width, height);
  }
  void Text(const std::string& text, FontFace face, int pixels, int x, int baseline_y) override {
    tellumbra_picture_text(text.c_str(), face == FontFace::kArialBold ? 1 : 0, pixels, x, baseline_y);
  }
};

class WebPlatform final : public Platform {
 public:
  ScreenMetrics Screen() override {
    const double dpi = 96.0 * tellumbra_page_ratio();
    return ScreenAt(tellumbra_page_width(), tellumbra_page_height(), dpi, dpi);
  }
  std::vector<MonitorRect> Monitors() override {
    return {PageArea()};
  }
  std::unique_ptr<TopLevelWindow> CreateTopLevelWindow(int w, int h, const std::string& title,
                                                       const std::string&) override {
    return std::make_unique<WebTopLevelWindow>(events_, tellumbra_window_create(w, h, title.c_str()), w, h);
  }
  std::unique_ptr<OffscreenSurface> CreateOffscreenSurface(int w, int h) override {
    return std::make_unique<WebOffscreenSurface>(tellumbra_offscreen_create(w, h));
  }
  std::unique_ptr<ErrorBox> CreateErrorBox(const std::string& caption) override {
    caption_ = caption;
    return std::make_unique<WebErrorBox>(caption);
  }
  std::unique_ptr<PeriodicTimer> CreateTimer(double interval_seconds, std::function<void()> tick) override {
    return std::make_unique<WebTimer>(events_, --last_timer_, interval_seconds, std::move(tick));
  }
  void DeliverPending() override {
    events_.DeliverQueued();
    // A view whose context is lost draws nothing ever again: the user is told, and the
    // program ends rather than wait for frames that never come.
    if (tellumbra_context_lost()) {
      EchoToStderr(kLostContextMessage);
      tellumbra_message(caption_.c_str(), kLostContextMessage);
      emscripten_force_exit(1);
    }
  }
  void Wait(double max_seconds) override {
    tellumbra_wait(std::min(max_seconds, 3600.0) * 1000.0);
    DeliverPending();
  }
  PixelImage DrawPicture(int w, int h, const std::function<void(Canvas&)>& draw) override {
    tellumbra_picture_begin(w, h);
    WebCanvas canvas;
    draw(canvas);
    PixelImage img{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    tellumbra_picture_end(img.pixels.data());
    return img;
  }

 private:
  EventTable events_;
  int last_timer_ = 0;  // timers are numbered below 0, elements above
  std::string caption_ = "Tellumbra";
};

}  // namespace

std::unique_ptr<Platform> OpenWebPlatform(std::string*) {
  // A frame in another page may not be laid out yet when the program starts: the page is the
  // screen once it has an area.
  tellumbra_wait_for_area();
  return std::make_unique<WebPlatform>();
}

}  // namespace platform::web
