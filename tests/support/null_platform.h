#pragma once

// An in-memory desktop: every platform interface, with no display and no toolkit. It records
// what the program asks of it (rectangles, captions, values, window-service calls) and answers
// from a scripted screen and frame, so that unit tests can run the real window object and its
// handlers. Input is given through the Simulate... calls, as the user would give it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/click.h"
#include "platform/live_timers.h"
#include "platform/platform.h"

namespace null_platform {

// A surface that offers no OpenGL: no context.
class NullSurface : public virtual platform::GlSurface {
 public:
  platform::RenderContext CreateContext() override { return nullptr; }
  bool MakeCurrent(platform::GlContext*) override { return false; }
  bool Present() override { return false; }
};

class NullOffscreenSurface final : public NullSurface, public platform::OffscreenSurface {
 public:
  NullOffscreenSurface(int w, int h) : width(w), height(h) {}
  bool Resize(int w, int h) override {
    width = w;
    height = h;
    return true;
  }
  int width, height;
};

// Every kind of control, in one recording: what was made, with what, and what it holds now.
class NullControl : public virtual platform::Control {
 public:
  enum class Kind { kFrame, kLabel, kCheckBox, kPushButton, kPicturePane, kGlPane };
  NullControl(Kind made_as, const platform::ControlRect& rect) : kind(made_as), rect_(rect) {}

  platform::ControlRect Rect() const override { return rect_; }
  void Move(const platform::ControlRect& rect) override { rect_ = rect; }
  void SetFocus() override { focused = true; }

  const Kind kind;
  bool focused = false;
  std::string tooltip;

 private:
  platform::ControlRect rect_;
};

// Makes the children of any null parent, and keeps them.
class NullChildMaker : public virtual platform::ControlParent {
 public:
  platform::Frame* AddFrame(const platform::ControlRect& rect, platform::Rgb background) override;
  platform::Label* AddLabel(const platform::ControlRect& rect, const std::string& caption,
                            const platform::TextStyle& style, const std::string& tooltip) override;
  platform::CheckBox* AddCheckBox(const platform::ControlRect& rect, const std::string& caption,
                                  const platform::TextStyle& style, platform::Rgb background) override;
  platform::PushButton* AddPushButton(const platform::ControlRect& rect, const std::string& caption) override;
  platform::PicturePane* AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                        const std::string& tooltip) override;
  platform::GlPane* AddGlPane(const platform::ControlRect& rect, platform::Rgb background) override;

  // Lowest first, as made.
  std::vector<std::unique_ptr<NullControl>> children;
};

class NullFrame final : public NullControl, public NullChildMaker, public platform::Frame {
 public:
  NullFrame(const platform::ControlRect& rect, platform::Rgb colour)
      : NullControl(Kind::kFrame, rect), background(colour) {}
  platform::Rgb background;
};

class NullLabel final : public NullControl, public platform::Label {
 public:
  explicit NullLabel(const platform::ControlRect& rect) : NullControl(Kind::kLabel, rect) {}
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  std::string Caption() const override { return caption_; }
  void SetTextStyle(const platform::TextStyle& s) override { style = s; }
  platform::TextStyle style;

 private:
  std::string caption_;
};

class NullCheckBox final : public NullControl, public platform::CheckBox {
 public:
  explicit NullCheckBox(const platform::ControlRect& rect) : NullControl(Kind::kCheckBox, rect) {}
  int Value() const override { return value_; }
  void SetValue(int value) override { value_ = value ? 1 : 0; }
  void OnClick(std::function<void()> click) override { click_ = std::move(click); }
  void SetTextStyle(const platform::TextStyle& s) override { style = s; }
  // The user clicks it: the value turns over, then the handler runs, once.
  void SimulateClick();
  std::string caption;
  platform::TextStyle style;

 private:
  int value_ = 0;
  std::function<void()> click_;
};

class NullPushButton final : public NullControl, public platform::PushButton {
 public:
  NullPushButton(const platform::ControlRect& rect, std::string text)
      : NullControl(Kind::kPushButton, rect), caption(std::move(text)) {}
  std::string caption;
};

class NullPicturePane final : public NullControl, public platform::PicturePane {
 public:
  NullPicturePane(const platform::ControlRect& rect, PixelImage bitmap, int border_px)
      : NullControl(Kind::kPicturePane, rect), picture(std::move(bitmap)), border(border_px) {}
  void OnClick(std::function<void()> click) override { click_ = std::move(click); }
  void SetPicture(const PixelImage& p) override {
    picture = p;
    Move({Left(), Top(), p.width + 2 * border, p.height + 2 * border});
  }
  // A mouse button pressed and released at points relative to the pane.
  void SimulatePress(int x, int y, platform::MouseButton button);
  void SimulateRelease(int x, int y, platform::MouseButton button);
  PixelImage picture;
  int border;

 private:
  bool Inside(int x, int y) const;
  platform::ClickGesture gesture_;
  std::function<void()> click_;
};

class NullGlPane final : public NullControl, public NullChildMaker, public platform::GlPane {
 public:
  NullGlPane(const platform::ControlRect& rect, platform::Rgb colour)
      : NullControl(Kind::kGlPane, rect), background(colour) {}
  platform::GlSurface& Surface() override { return surface_; }
  void OnPaint(std::function<void()> paint) override { paint_ = std::move(paint); }
  bool Seen() override { return true; }
  void Describe(const std::string& words, const std::string& sentence) override {
    name = words;
    description = sentence;
  }
  platform::Rgb background;
  std::string name, description;  // as described

 private:
  NullSurface surface_;
  std::function<void()> paint_;
};

class NullTopLevelWindow;

// Which abilities this desktop has; tests take them away.
struct NullAbilities {
  bool position = true;    // a Placer
  bool keep_above = true;  // a Topmost
  bool icon = true;        // an Icon
};

// The window services of NullTopLevelWindow, as a desktop that does what it is asked at once:
// full screen puts the window over the monitor without its frame and back where it was with
// it, and the size limits hold the user's drags. Each intent is logged in `intents`.
class NullWindowServices final : public platform::WindowServices,
                                 public platform::WindowPlacer,
                                 public platform::WindowTopmost {
 public:
  explicit NullWindowServices(NullTopLevelWindow& window) : window_(window) {}

  std::vector<std::string> intents;
  NullAbilities abilities;
  std::optional<platform::OuterSizeLimits> limits;
  bool full_screen = false;
  bool commands_offered = true;  // restore, move, size, minimise, maximise
  bool close_offered = true;
  // Whether the client size changed while drawing was held, in the last switch.
  bool resized_while_held = false;
  // The desktop's monitors, once the desktop has made the window.
  const std::vector<platform::MonitorRect>* desktop_monitors = nullptr;

  platform::WindowPlacer* Placer() override { return abilities.position ? this : nullptr; }
  platform::WindowTopmost* Topmost() override { return abilities.keep_above ? this : nullptr; }
  void CentreOn(const platform::MonitorRect& monitor) override;
  // Recorded and done.
  void SetTopmost(bool above) override;
  platform::WindowRect OuterRect() override;
  void SetSizeLimits(const platform::OuterSizeLimits& l) override;
  void ClearSizeLimits() override;
  // On the monitor asked for.
  void EnterFullScreen(const std::optional<platform::MonitorRect>& monitor, bool keep_close) override;
  // Back to the rectangle asked for, frame and commands with it.
  void LeaveFullScreen(const platform::WindowRect& back_to) override;
  void SetHeld(bool held) { drawing_held_ = held; }
  // The desktop ends full screen itself, as a window manager's own key does: the frame and the
  // commands come back, the window keeps the monitor's rectangle, and the owner is told.
  void DesktopEndsFullScreen();

 private:
  NullTopLevelWindow& window_;
};

// A top-level window that is never mapped. It has the scripted frame, and none in full screen.
class NullTopLevelWindow final : public NullChildMaker, public platform::TopLevelWindow, public platform::WindowIcon {
 public:
  NullTopLevelWindow(int w, int h, std::string caption, platform::FrameExtents frame);

  platform::WindowServices& Services() override { return services_; }
  NullWindowServices& Null() { return services_; }
  const NullWindowServices& Null() const { return services_; }
  void SetBackground(platform::Rgb colour) override { background = colour; }
  platform::WindowIcon* Icon() override { return services_.abilities.icon ? this : nullptr; }
  void SetIcon(const PixelImage& picture) override { icon = picture; }
  platform::FrameExtents CurrentFrame() const;
  int ClientWidth() const override { return client_.width; }
  int ClientHeight() const override { return client_.height; }
  int ClientLeft() const { return client_.left; }
  int ClientTop() const { return client_.top; }
  int OuterWidth() const override;
  int OuterHeight() const override;
  void SetClientSize(int w, int h) override { ClientChanged(client_.left, client_.top, w, h); }
  double OwnDpi() const override { return own_dpi; }
  void CentreOn(const platform::MonitorRect& monitor);
  void Show() override;
  void Close() override { shown = false; }

  // As the user dragging the frame to a new client size: the size limits hold it, and the
  // resize handler runs.
  void UserResize(int w, int h);
  // The window's resolution changes, as on a move to a monitor of another scale: the owner
  // lays out again, then the window takes the suggested outer rectangle, held to the size
  // limits as the desktop holds any placement of a framed window.
  void SimulateRescale(double dpi, const platform::WindowRect& suggested);
  // A key that no control took, as the desktop hands it to the window.
  void PressKey(platform::WindowKey key) { NotifyKey(key); }
  // Places the outer rectangle with the current frame.
  void PlaceOuter(int x, int y, int w, int h);
  void ClientChanged(int x, int y, int w, int h);

  const std::string title;
  bool shown = false;
  bool topmost = false;
  double own_dpi = 0;  // none of its own: the screen's
  platform::Rgb background;
  PixelImage icon;

 private:
  platform::ControlRect client_;
  platform::FrameExtents frame_;
  NullWindowServices services_{*this};
};

// A timer that ticks only when told to.
class NullTimer final : public platform::PeriodicTimer {
 public:
  NullTimer(platform::LiveTimers<NullTimer>& live, double seconds, std::function<void()> what);
  ~NullTimer() override;
  const double interval;
  platform::TimerTick tick;

 private:
  platform::LiveTimers<NullTimer>& live_;
};

class NullPlatform final : public platform::Platform {
 public:
  platform::ScreenMetrics screen{1280, 1024, 15.0f, 15.0f};
  platform::FrameExtents frame{1, 1, 20, 4};  // what the window manager draws around a captioned window

  // The last top-level window made.
  NullTopLevelWindow* window = nullptr;
  std::vector<platform::MonitorRect> monitors = OneMonitor();
  // The timers that exist now, oldest first.
  platform::LiveTimers<NullTimer> timers;

  static std::vector<platform::MonitorRect> OneMonitor();
  // Runs the tick of every live timer once, as time passing would.
  void SimulateTimersDue();

  platform::ScreenMetrics Screen() override { return screen; }
  std::vector<platform::MonitorRect> Monitors() override { return monitors; }
  std::unique_ptr<platform::TopLevelWindow> CreateTopLevelWindow(int w, int h, const std::string& title,
                                                                 const std::string& class_name) override;
  // The resolution every window made from now on has of its own; 0: the screen's.
  double window_dpi = 0;
  // The offscreen surfaces made, as they are now.
  std::vector<NullOffscreenSurface*> offscreen;
  std::unique_ptr<platform::OffscreenSurface> CreateOffscreenSurface(int w, int h) override {
    auto made = std::make_unique<NullOffscreenSurface>(w, h);
    offscreen.push_back(made.get());
    return made;
  }
  std::unique_ptr<platform::ErrorBox> CreateErrorBox(const std::string& caption) override;
  std::unique_ptr<platform::PeriodicTimer> CreateTimer(double interval_seconds, std::function<void()> tick) override {
    return std::make_unique<NullTimer>(timers, interval_seconds, std::move(tick));
  }
  void DeliverPending() override {}
  void Wait(double) override {}
  PixelImage DrawPicture(int w, int h, const std::function<void(platform::Canvas&)>& draw) override;
};

}  // namespace null_platform
