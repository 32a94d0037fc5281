#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/controls.h"
#include "platform/screen_metrics.h"
#include "platform/window_services.h"

namespace platform {

// Where a client area goes for its outer rectangle to be centred on the monitor, with a frame
// of the given widths around it. A window larger than the monitor is made to fit it and keeps
// its frame's top-left corner, and so its title bar, on it: window managers push a window
// that does not fit wherever they like.
inline ControlRect CentredClientArea(const MonitorRect& m, int client_w, int client_h, int left,
                                    int right, int top, int bottom) {
  const int w = std::max(1, std::min(client_w, m.width - left - right));
  const int h = std::max(1, std::min(client_h, m.height - top - bottom));
  return ControlRect{m.x + std::max(0, (m.width - (w + left + right)) / 2) + left,
                    m.y + std::max(0, (m.height - (h + top + bottom)) / 2) + top, w, h};
}

// Where a window was centred, for its first moments on the screen. A desktop may frame a new
// window otherwise than it said it would (KWin cannot tell, fluxbox does not answer) or place it
// itself (an X window manager under Wine) a moment after it is shown; within those moments,
// before anyone can have moved it, the window is centred again. Every backend that centres
// keeps to this one rule.
class FirstMomentsCentring {
 public:
  // Centred on the monitor: the moments start now, and again with Begin.
  void Centred(const MonitorRect& monitor) {
    monitor_ = monitor;
    Begin();
  }
  void Begin() { until_ = std::chrono::steady_clock::now() + std::chrono::seconds(2); }
  // The monitor to centre on again, while the moments last.
  std::optional<MonitorRect> Due() const {
    if (monitor_ && std::chrono::steady_clock::now() < until_) return monitor_;
    return std::nullopt;
  }
  bool Watching() const { return monitor_.has_value(); }
  // Over: the program or the user has placed the window since.
  void End() { monitor_.reset(); }

 private:
  std::optional<MonitorRect> monitor_;
  std::chrono::steady_clock::time_point until_;
};

// The picture the desktop shows for the window (its title bar, task bar, switcher).
class WindowIcon {
 public:
  virtual void SetIcon(const PixelImage& picture) = 0;  // copied

 protected:
  ~WindowIcon() = default;
};

// The keys the window reacts to as a whole, whichever control has the focus.
enum class WindowKey { kF11, kEscape };

// The program's top-level window as the desktop sees it: the parent of the controls, with its
// window services (a place on the screen and a wish to stay above other windows among them),
// and its client and outer sizes (the frame the desktop draws included in the latter).
//
// Closing through the window manager asks the owner; the Escape key never closes the window:
// like F11, it is handed to the owner's key handler, and does nothing without one.
class TopLevelWindow : public virtual ControlParent {
 public:
  virtual WindowServices& Services() = 0;

  virtual void SetBackground(Rgb colour) = 0;
  // Where the desktop takes the window's icon from the program; none where it takes it
  // elsewhere (Wayland's desktop entry, the page's own icon).
  virtual WindowIcon* Icon() = 0;

  void OnClose(std::function<void()> close) { on_close_ = std::move(close); }
  // Runs when the window is first shown and after every change of its client size or of the
  // frame around it.
  void OnResize(std::function<void()> resized) { on_resize_ = std::move(resized); }
  void OnKey(std::function<void(WindowKey)> pressed) { on_key_ = std::move(pressed); }
  // Runs when the window's own resolution changes (moved to a monitor of another scale, or the
  // monitor's scale changed), before the window takes the size the desktop suggests for it at
  // the new one: the owner lays its controls out again at OwnDpi.
  void OnRescale(std::function<void()> rescaled) { on_rescale_ = std::move(rescaled); }

  // The window's own resolution in dots per inch where the desktop gives each monitor its
  // own (Windows per monitor, a Wayland output's scale), or 0 where the screen's holds for
  // every window.
  virtual double OwnDpi() const { return 0; }

  // The client area, in pixels.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // The outer size: the client area and the frame the desktop last announced; the client
  // area alone where the desktop announces no frame (a Wayland compositor's is its own).
  virtual int OuterWidth() const = 0;
  virtual int OuterHeight() const = 0;
  // Gives the client area another size, keeping the window's top-left corner.
  virtual void SetClientSize(int w, int h) = 0;
  virtual void Show() = 0;
  // Takes the window off the screen for good: the program is ending.
  virtual void Close() = 0;

 protected:
  void NotifyClose() {
    if (on_close_) on_close_();
  }
  void NotifyResize() {
    if (on_resize_) on_resize_();
  }
  void NotifyKey(WindowKey key) {
    if (on_key_) on_key_(key);
  }
  void NotifyRescale() {
    if (on_rescale_) on_rescale_();
  }

 private:
  std::function<void()> on_close_;
  std::function<void()> on_resize_;
  std::function<void(WindowKey)> on_key_;
  std::function<void()> on_rescale_;
};

}  // namespace platform
