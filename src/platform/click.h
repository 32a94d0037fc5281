#pragma once

// What makes a click on a control that is not the platform's own button: a left press and a
// left release both inside it. A release outside it, or another button pressed in between, is
// none. Each backend feeds it the presses and releases its platform reports.

namespace platform {

enum class MouseButton { kLeft, kMiddle, kRight, kOther };

class ClickGesture {
 public:
  void Press(MouseButton button, bool inside) { armed_ = button == MouseButton::kLeft && inside; }
  // True when this release ends a click.
  bool Release(MouseButton button, bool inside) {
    const bool click = armed_ && button == MouseButton::kLeft && inside;
    armed_ = false;
    return click;
  }
  // The press was taken elsewhere (the platform moved the capture away).
  void Cancel() { armed_ = false; }

 private:
  bool armed_ = false;
};

}  // namespace platform
