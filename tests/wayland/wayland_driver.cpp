// The contract cases against the Wayland backend under a headless KWin of the test program's
// own: real surfaces, and the user's input through KWin's fake input, as a person's would come.
// A Wayland client does not know where its window is: the driver finds out as a person would
// see it, by putting the pointer over the window and hearing where the window says it is.

#include <linux/input-event-codes.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "backend_driver.h"
#include "platform/wayland/wl_controls.h"
#include "platform/wayland/wl_open.h"
#include "platform/wayland/wl_top_level_window.h"
#include "wayland_harness.h"

namespace contract {
namespace {

// One compositor and one connection for the test program's life.
struct Session {
  e2e::HeadlessKwin kwin;
  std::unique_ptr<platform::Platform> desktop;
  Session() {
    for (const auto& [name, value] : kwin.ClientEnvironment()) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    desktop = platform::wayland::OpenWaylandPlatform(nullptr);
  }
};

Session& Wayland() {
  static Session session;
  return session;
}

class WaylandDriver final : public BackendDriver {
 public:
  ~WaylandDriver() override { CloseWindow(); }
  platform::Platform& Desktop() override { return *Wayland().desktop; }
  void ControlsReady() override {
    Window();
    RunUntil([&] { return Origin().has_value(); }, 10.0);
  }
  void Press(platform::Control& control, int x, int y, int button) override { Button(control, x, y, button, true); }
  void Release(platform::Control& control, int x, int y, int button) override {
    Button(control, x, y, button, false);
  }
  platform::WindowRect OuterRectOnScreen() override {
    const auto origin = Origin();
    if (!origin) return {};
    return {origin->first, origin->second, origin->first + Window().ClientWidth(),
            origin->second + Window().ClientHeight()};
  }
  // Where the window is, the pointer tells; how large KWin draws its frame, nothing does.
  bool SeesOuterSize() const override { return false; }
  bool KeptAbove() override { return false; }  // Wayland has no such thing
  // As a person resizes a window without a frame under KWin: Meta and the right button dragged
  // from near its bottom right corner. KWin holds the drag to the limits.
  bool ResizeByUser(int outer_w, int outer_h) override {
    const auto origin = Origin();
    if (!origin) return true;  // a resize this desktop has: the case finds the size unchanged
    const int w = Window().OuterWidth(), h = Window().OuterHeight();
    e2e::HeadlessKwin& kwin = Wayland().kwin;
    kwin.Key(KEY_LEFTMETA, true);
    kwin.Move(origin->first + w - 5, origin->second + h - 5);
    kwin.Button(BTN_RIGHT, true);
    for (int step = 1; step <= 10; ++step) {
      kwin.Move(origin->first + w - 5 + (outer_w - w) * step / 10.0, origin->second + h - 5 + (outer_h - h) * step / 10.0);
    }
    kwin.Button(BTN_RIGHT, false);
    kwin.Key(KEY_LEFTMETA, false);
    return true;
  }

 private:
  platform::wayland::WlTopLevelWindow& Wl() { return dynamic_cast<platform::wayland::WlTopLevelWindow&>(Window()); }

  // Where the window's client area is on the screen: the pointer at a point that should be in
  // it (where it was last, else the output's middle), and the window's word for where that is.
  std::optional<std::pair<int, int>> Origin() {
    const std::pair<int, int> tries[] = {{origin_.first + 20, origin_.second + 20}, {640, 512}, {20, 20}};
    for (const auto& [px, py] : tries) {
      const auto origin = e2e::WindowOriginBy([&](double x, double y) { return Heard(x, y); }, px, py);
      if (!origin) continue;
      origin_ = {static_cast<int>(std::lround(origin->first)), static_cast<int>(std::lround(origin->second))};
      return origin_;
    }
    return std::nullopt;
  }

  // The pointer moved to a point, and where the window then says it is, in logical pixels;
  // nothing when the window hears of no move.
  std::optional<std::pair<double, double>> Heard(double x, double y) {
    const auto before = PointerInWindow();
    Wayland().kwin.Move(x, y);
    if (!RunUntil([&] { return PointerInWindow() && PointerInWindow() != before; }, 0.5)) return std::nullopt;
    RunUntil([] { return false; }, 0.02);  // and whatever else came with it
    return PointerInWindow();
  }

  // Where the program's seat last had the pointer over one of the window's surfaces, in the
  // window's logical client coordinates.
  std::optional<std::pair<double, double>> PointerInWindow() {
    platform::wayland::Connection& wayland = Wl().Wayland();
    const platform::wayland::PointerReport p = wayland.Pointer();
    auto* layer = dynamic_cast<platform::wayland::Layer*>(wayland.TargetOf(p.surface));
    if (!layer) return std::nullopt;
    const double scale = Wl().Scene().scale;
    const platform::wayland::Area shown = layer->Shown();
    return std::make_pair(shown.x / scale + p.x, shown.y / scale + p.y);
  }

  void Button(platform::Control& control, int x, int y, int button, bool down) {
    const auto origin = Origin();
    auto* wl = dynamic_cast<platform::wayland::WlControl*>(&control);
    if (!origin || !wl) return;
    const platform::wayland::Area at = wl->InWindow();
    e2e::HeadlessKwin& kwin = Wayland().kwin;
    kwin.Move(origin->first + at.x + x, origin->second + at.y + y);
    kwin.Button(button == 1 ? BTN_LEFT : button == 2 ? BTN_MIDDLE : BTN_RIGHT, down);
  }

  std::pair<int, int> origin_{0, 0};
};

}  // namespace

std::unique_ptr<BackendDriver> MakeBackendDriver() { return std::make_unique<WaylandDriver>(); }

}  // namespace contract
