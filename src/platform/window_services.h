#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/screen_metrics.h"

// What the program wants of its top-level window beyond drawing in it, said as intents: the
// sizes the user may give it, full screen and back, a place on the screen, staying above other
// windows, and what the desktop lets a program do with its own window at all. Shared code
// decides the mode and the limits; each backend carries an intent out its own way, once
// (Windows with the window procedure and SetWindowPos, X11 with the window manager's hints and
// states, Wayland with the toplevel's states and libdecor).

namespace platform {

// An outer window rectangle (frame included) in screen pixels.
struct WindowRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WindowRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// The widths of the frame the desktop draws around a window's client area.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const FrameExtents& o) const {
    return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
  }
};

// The outer sizes (frame included) that the user may drag or maximise a framed window to.
struct OuterSizeLimits {
  int min_w = 0, min_h = 0;
  int max_w = 0, max_h = 0;
  bool operator==(const OuterSizeLimits& o) const {
    return min_w == o.min_w && min_h == o.min_h && max_w == o.max_w && max_h == o.max_h;
  }
};

// What the desktop lets a program do with its own window, each ability an interface of its
// own: the window services give it where the desktop has it, and none (null) where it lacks it,
// so that nothing is asked of a desktop that cannot do it and nothing is pretended.

// The program places its window itself (centred; back where it was).
class WindowPlacer {
 public:
  // Places the window so that its outer rectangle is centred on the monitor. A window larger
  // than the monitor is made to fit it, and keeps its title bar on it.
  virtual void CentreOn(const MonitorRect&) = 0;
  // Where the window is, frame included; while it is on its way somewhere (back from full
  // screen, say), where it is going.
  virtual WindowRect OuterRect() = 0;

 protected:
  ~WindowPlacer() = default;
};

// The program can keep its window above other windows.
class WindowTopmost {
 public:
  // Asks to be kept above normal windows, or no longer; sent once the window is managed.
  virtual void SetTopmost(bool above) = 0;

 protected:
  ~WindowTopmost() = default;
};

// Holds the views' drawing back for as long as it lives (DrawingHeld reads true), with the
// platform's own first and last calls of a switch around it.
class DrawingHold {
 public:
  DrawingHold(bool& held, void (*first)(), void (*last)()) : held_(held), last_(last) {
    held_ = true;
    if (first) first();
  }
  ~DrawingHold() {
    if (last_) last_();
    held_ = false;
  }
  DrawingHold(const DrawingHold&) = delete;
  DrawingHold& operator=(const DrawingHold&) = delete;

 private:
  bool& held_;
  void (*last_)();
};

// What the desktop did to the window of its own accord (its own key or menu, a pager, the
// browser's Escape), as the backend saw it happen. The window's owner follows it as if it had
// asked for it itself, the same way on every desktop.
enum class DesktopChange : uint8_t {
  kFullScreenEnded,  // the window is out of full screen, and no one here asked for it
};

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // The one listener to what the desktop does to the window itself.
  void OnDesktopChange(std::function<void(DesktopChange)> changed) { on_desktop_change_ = std::move(changed); }

  // None where the desktop places windows itself.
  virtual WindowPlacer* Placer() = 0;
  // None where the desktop keeps no window above others.
  virtual WindowTopmost* Topmost() = 0;

  // Holds the window's outer size within the limits whenever the user resizes or maximises
  // it, from now until the limits are cleared; full screen is not held to them.
  virtual void SetSizeLimits(const OuterSizeLimits& limits) = 0;
  virtual void ClearSizeLimits() = 0;

  // Full screen: no frame, exactly covering `monitor` (where the program places its window:
  // it has a Placer; elsewhere none, and the desktop chooses), and none of the window's
  // commands (restore, move, size, minimise, maximise) offered but close, and that only when
  // keep_close. Asked only while windowed, once keeping above has been ended.
  virtual void EnterFullScreen(const std::optional<MonitorRect>& monitor, bool keep_close) = 0;
  // Back to the window it was on entering: the outer rectangle `back_to` (what the placer's
  // OuterRect said then; a desktop that places the window itself puts it back its own way, and
  // is given nothing), its frame and its commands. Asked only while full screen, also when the
  // desktop has ended full screen itself already.
  virtual void LeaveFullScreen(const WindowRect& back_to) = 0;

  // True while a switch holds the views' drawing back (a DrawingHold on drawing_held_), so
  // that no half-changed window is shown; a desktop that shows a switch whole never holds.
  bool DrawingHeld() const { return drawing_held_; }

  // Where the backend reports what the desktop did, as it sees it happen.
  void NotifyDesktopChange(DesktopChange change) {
    if (on_desktop_change_) on_desktop_change_(change);
  }

 protected:
  bool drawing_held_ = false;

 private:
  std::function<void(DesktopChange)> on_desktop_change_;
};

}  // namespace platform
