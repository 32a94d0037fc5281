#pragma once

// One backend as the contract cases drive it: its desktop, a shown window to make controls in,
// and the user's input, given the way that backend gets it. Each test program that runs the
// cases supplies MakeBackendDriver() for its own backend.

#include <chrono>
#include <functional>
#include <memory>

#include "platform/platform.h"

namespace contract {

class BackendDriver {
 public:
  virtual ~BackendDriver() = default;
  virtual platform::Platform& Desktop() = 0;
  // A window of its own for each case (300 x 200, "contract"), shown; made on first use.
  platform::TopLevelWindow& Window() {
    if (!window_) {
      window_ = Desktop().CreateTopLevelWindow(300, 200, "contract", "contract");
      window_->Show();
    }
    return *window_;
  }
  // Once the controls made in the window are on the screen, to take input.
  virtual void ControlsReady() = 0;
  // A mouse button (1 left, 3 right) pressed and released at points relative to the control.
  virtual void Press(platform::Control& control, int x, int y, int button) = 0;
  virtual void Release(platform::Control& control, int x, int y, int button) = 0;
  // The window as the desktop has it now, whatever the program asked for: its outer rectangle,
  // and whether it is kept above other windows.
  virtual platform::WindowRect OuterRectOnScreen() = 0;
  // Whether that rectangle's size is the desktop's own (else only its corner is measured, and
  // its size is the program's).
  virtual bool SeesOuterSize() const { return true; }
  virtual bool KeptAbove() = 0;
  // As the user resizing the window to an outer size; false where the user resizes no window
  // (on a page the user resizes the page).
  virtual bool ResizeByUser(int outer_w, int outer_h) = 0;
  // Delivers messages and lets time pass until cond holds; false when seconds have gone by
  // first. A real desktop waits for its messages; an in-memory one counts ticks instead.
  virtual bool RunUntil(const std::function<bool()>& cond, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (cond()) return true;
      Desktop().Wait(0.01);
    }
    return cond();
  }

 protected:
  // The window goes, and what its going sends is delivered: each driver's destructor calls
  // this while its desktop is still there.
  void CloseWindow() {
    window_.reset();
    Desktop().DeliverPending();
  }

 private:
  std::unique_ptr<platform::TopLevelWindow> window_;
};

std::unique_ptr<BackendDriver> MakeBackendDriver();

}  // namespace contract
