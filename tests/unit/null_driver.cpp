// The contract cases against the in-memory desktop: input goes straight to the control, and
// time passes one timer tick at a time.

#include <algorithm>
#include <memory>

#include "backend_driver.h"
#include "null_platform.h"

namespace contract {
namespace {

platform::MouseButton ButtonOf(int button) {
  return button == 1 ? platform::MouseButton::kLeft : button == 3 ? platform::MouseButton::kRight : platform::MouseButton::kOther;
}

class NullDriver final : public BackendDriver {
 public:
  ~NullDriver() override { CloseWindow(); }
  platform::Platform& Desktop() override { return desktop_; }
  void ControlsReady() override {}
  void Press(platform::Control& control, int x, int y, int button) override {
    if (auto* pane = dynamic_cast<null_platform::NullPicturePane*>(&control)) pane->SimulatePress(x, y, ButtonOf(button));
    if (dynamic_cast<null_platform::NullCheckBox*>(&control)) box_gesture_.Press(ButtonOf(button), Inside(control, x, y));
  }
  void Release(platform::Control& control, int x, int y, int button) override {
    if (auto* pane = dynamic_cast<null_platform::NullPicturePane*>(&control)) pane->SimulateRelease(x, y, ButtonOf(button));
    if (auto* box = dynamic_cast<null_platform::NullCheckBox*>(&control)) {
      if (box_gesture_.Release(ButtonOf(button), Inside(control, x, y))) box->SimulateClick();
    }
  }
  platform::WindowRect OuterRectOnScreen() override { return Null().Null().OuterRect(); }
  bool KeptAbove() override { return Null().topmost; }
  bool ResizeByUser(int outer_w, int outer_h) override {
    null_platform::NullTopLevelWindow& w = Null();
    w.UserResize(outer_w - (w.OuterWidth() - w.ClientWidth()), outer_h - (w.OuterHeight() - w.ClientHeight()));
    return true;
  }
  bool RunUntil(const std::function<bool()>& cond, double seconds) override {
    // Each round stands for the shortest interval the cases use.
    const int rounds = std::max(1, static_cast<int>(seconds / 0.01));
    for (int i = 0; i < rounds; ++i) {
      if (cond()) return true;
      desktop_.DeliverPending();
      desktop_.SimulateTimersDue();
    }
    return cond();
  }

 private:
  null_platform::NullTopLevelWindow& Null() {
    Window();
    return *desktop_.window;
  }
  static bool Inside(const platform::Control& c, int x, int y) {
    return x >= 0 && y >= 0 && x < c.Width() && y < c.Height();
  }
  null_platform::NullPlatform desktop_;
  platform::ClickGesture box_gesture_;  // the check box is the platform's own button elsewhere
};

}  // namespace

std::unique_ptr<BackendDriver> MakeBackendDriver() { return std::make_unique<NullDriver>(); }

}  // namespace contract
