// The contract cases against the Win32 backend: real windows, and the user's input sent
// through SendInput.

#include <chrono>
#include <memory>

#include "backend_driver.h"
#include "platform/win32/win32_reference.h"
#include "test_desktop.h"

namespace contract {
namespace {

platform::Platform& Desktop() {
  static const std::unique_ptr<platform::Platform> desktop = OpenTestDesktop();
  return *desktop;
}

class Win32Driver final : public BackendDriver {
 public:
  ~Win32Driver() override { CloseWindow(); }
  platform::Platform& Desktop() override { return contract::Desktop(); }
  void ControlsReady() override {
    Window();
    RunUntil([&] { return platform::win32::OnScreen(Window()); }, 10.0);
    Desktop().DeliverPending();
  }
  void Press(platform::Control& control, int x, int y, int button) override { Send(control, x, y, button, true); }
  void Release(platform::Control& control, int x, int y, int button) override { Send(control, x, y, button, false); }
  platform::WindowRect OuterRectOnScreen() override { return platform::win32::OuterRectOnScreen(Window()); }
  bool KeptAbove() override { return platform::win32::KeptAbove(Window()); }
  bool ResizeByUser(int outer_w, int outer_h) override {
    platform::win32::RequestOuterSize(Window(), outer_w, outer_h);
    Desktop().DeliverPending();
    return true;
  }

 private:
  void Send(platform::Control& control, int x, int y, int button, bool down) {
    platform::win32::SendButton(control, x, y, button, down);
    // Each press and release is taken in before the pointer moves on.
    Desktop().DeliverPending();
  }
};

}  // namespace

std::unique_ptr<BackendDriver> MakeBackendDriver() { return std::make_unique<Win32Driver>(); }

}  // namespace contract
