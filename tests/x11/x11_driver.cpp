// The contract cases against the X11 backend on the test display: real windows, and the user's
// input sent through XTest, as a person's would come.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <memory>

#include "backend_driver.h"
#include "platform/x11/x11_open.h"
#include "platform/x11/x11_reference.h"

namespace contract {
namespace {

// The toolkit opens its display once for the test program's life.
platform::Platform& Toolkit() {
  static const std::unique_ptr<platform::Platform> desktop = platform::x11::OpenX11Platform(nullptr);
  return *desktop;
}

class X11Driver final : public BackendDriver {
 public:
  X11Driver() : input_(XOpenDisplay(nullptr)) {}
  ~X11Driver() override {
    CloseWindow();
    if (input_) XCloseDisplay(input_);
  }

  platform::Platform& Desktop() override { return Toolkit(); }
  void ControlsReady() override {
    Window();
    RunUntil([&] { return platform::x11::OnScreen(Window()); }, 10.0);
  }
  void Press(platform::Control& control, int x, int y, int button) override { Button(control, x, y, button, true); }
  void Release(platform::Control& control, int x, int y, int button) override {
    Button(control, x, y, button, false);
  }
  platform::WindowRect OuterRectOnScreen() override { return platform::x11::OuterRectOnScreen(Window()); }
  bool KeptAbove() override { return platform::x11::KeptAbove(Window()); }
  bool ResizeByUser(int outer_w, int outer_h) override {
    platform::x11::RequestOuterSize(Window(), outer_w, outer_h);
    return true;
  }

 private:
  // As a person's hand would: the pointer is where it is meant to be before the button moves,
  // and the server has taken the button before the pointer moves on. The server handles fake
  // buttons where the pointer is when it gets to them, which may be past a later move.
  void Button(platform::Control& control, int x, int y, int button, bool down) {
    int sx = 0, sy = 0;
    if (!input_ || !platform::x11::ScreenPoint(control, x, y, sx, sy)) return;
    XTestFakeMotionEvent(input_, -1, sx, sy, 0);
    WaitForPointer([&](int px, int py, unsigned) { return px == sx && py == sy; });
    XTestFakeButtonEvent(input_, static_cast<unsigned>(button), down ? True : False, 0);
    const unsigned mask = Button1Mask << (button - 1);
    WaitForPointer([&](int, int, unsigned state) { return ((state & mask) != 0) == down; });
  }

  template <typename Cond>
  void WaitForPointer(Cond cond) {
    XFlush(input_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      ::Window root = 0, child = 0;
      int rx = 0, ry = 0, wx = 0, wy = 0;
      unsigned state = 0;
      XQueryPointer(input_, DefaultRootWindow(input_), &root, &child, &rx, &ry, &wx, &wy, &state);
      if (cond(rx, ry, state)) return;
      Toolkit().Wait(0.001);
    }
  }

  Display* input_;
};

}  // namespace

std::unique_ptr<BackendDriver> MakeBackendDriver() { return std::make_unique<X11Driver>(); }

}  // namespace contract
