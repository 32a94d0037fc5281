#pragma once

// An in-memory desktop: every platform interface, with no display. It records what the program
// asks of it and answers from a scripted screen and frame, so that unit tests can run the real
// window object and its handlers.

#include <FL/Fl_Window.H>

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace null_platform {

// A surface that offers no OpenGL: no format, so no context.
class NullSurface final : public platform::GlSurface {
 public:
  int ChooseFormat(const platform::PixelFormatRequest&) override { return 0; }
  platform::PixelFormatInfo DescribeFormat(int) override { return {}; }
  bool TakeFormat(int) override { return false; }
  int Format() const override { return 0; }
  platform::RenderContext CreateContext() override { return nullptr; }
  bool MakeCurrent(platform::RenderContext) override { return false; }
  bool Present() override { return false; }
};

class NullGlPane final : public Fl_Window, public platform::GlPane {
 public:
  NullGlPane(int x, int y, int w, int h) : Fl_Window(x, y, w, h) {}
  Fl_Window& Widget() override { return *this; }
  platform::DeviceContext GetDC() override { return {&surface_}; }
  void OnPaint(std::function<void()>) override {}
  bool Seen() override { return true; }

 private:
  NullSurface surface_;
};

struct Frame {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class NullTopLevelWindow;

// The window services of NullTopLevelWindow. Every call is logged in `calls`; the size limits
// it last published, as client sizes, are in min_w ... max_h (max 0: no maximum).
class NullWindowServices final : public platform::WindowServices {
 public:
  explicit NullWindowServices(NullTopLevelWindow& window) : window_(window) {}

  std::vector<std::string> calls;
  bool has_menu = true;
  bool drawing_held = false;
  platform::WindowStyle style;
  unsigned menu_removed = 0;  // bit n: MenuCommand n was deleted
  int min_w = 0, min_h = 0, max_w = 0, max_h = 0;

  // Asks the window procedure the size-limit query, as the desktop does when the window is
  // shown, when its frame changes and when its style changes.
  void PublishSizeLimits();
  platform::WindowProc Proc() const { return proc_; }

  void LockWindowUpdate(bool lock) override;
  bool DrawingHeld() const override { return drawing_held; }
  platform::WindowRect GetWindowRect() override;
  platform::WindowStyle GetWindowStyle() override;
  void SetWindowStyle(const platform::WindowStyle& s) override;
  void SetWindowPosNotTopmost(int x, int y, int cx, int cy) override;
  bool GetSystemMenu(bool revert) override;
  void DeleteMenu(platform::MenuCommand command) override;
  void DrawMenuBar() override;
  platform::WindowProc SetWindowProc(platform::WindowProc proc) override;
  long DefWindowProc(platform::WindowMessage& message) override;

 private:
  NullTopLevelWindow& window_;
  platform::WindowProc proc_;
};

// A top-level window that is never mapped. It has the scripted frame while its style has a
// caption and none without, as window managers draw it.
class NullTopLevelWindow final : public platform::TopLevelWindow {
 public:
  NullTopLevelWindow(int w, int h, const char* title, Frame frame);

  Fl_Window& Widget() override { return *widget_; }
  platform::WindowServices& Services() override { return services_; }
  NullWindowServices& Null() { return services_; }
  const NullWindowServices& Null() const { return services_; }
  Frame CurrentFrame() const;
  int OuterWidth() const override;
  int OuterHeight() const override;
  void CentreOn(const platform::MonitorRect& monitor) override;
  void SetTopmost(bool above) override { topmost = above; }
  void Show() override;
  void Hide() override { shown = false; }

  // As the user dragging the frame to a new client size: the resize handler runs.
  void UserResize(int w, int h);
  // A key that no control took, as the desktop hands it to the window.
  void PressKey(platform::WindowKey key) { NotifyKey(key); }
  // Places the outer rectangle with the current frame, and keeps it there when the frame
  // changes with the style, as a window manager does a moment after the decorations change.
  void PlaceOuter(int x, int y, int w, int h);
  void StyleChanged(bool frame_changed);
  void ClientChanged(int x, int y, int w, int h);

  bool shown = false;
  bool topmost = false;

 private:
  std::unique_ptr<Fl_Window> widget_;
  Frame frame_;
  bool placed_ = false;
  platform::WindowRect placement_;
  NullWindowServices services_{*this};
};

class NullPlatform final : public platform::Platform {
 public:
  platform::ScreenMetrics screen{1280, 1024, 15.0f, 15.0f};
  Frame frame{1, 1, 20, 4};  // what the window manager draws around a captioned window

  // The last top-level window made.
  NullTopLevelWindow* window = nullptr;

  std::vector<platform::MonitorRect> monitors{{0, 0, 1280, 1024, true}};

  platform::ScreenMetrics Screen() override { return screen; }
  std::vector<platform::MonitorRect> Monitors() override { return monitors; }
  std::unique_ptr<platform::TopLevelWindow> CreateTopLevelWindow(int w, int h, const char* title) override;
  platform::GlPane* AddGlPane(int x, int y, int w, int h) override { return new NullGlPane(x, y, w, h); }
  std::unique_ptr<platform::GlSurface> CreateOffscreenSurface(int, int) override {
    return std::make_unique<NullSurface>();
  }
  PixelImage DrawPicture(int w, int h, const std::function<void()>&) override {
    return PixelImage{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
  }
};

}  // namespace null_platform
