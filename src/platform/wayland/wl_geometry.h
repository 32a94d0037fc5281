#pragma once

// The Wayland backend's arithmetic, with no Wayland type in it: which part of a layer the
// client area shows, the scale a window is drawn at, and the window's state through full
// screen and back. Sizes are the program's pixels unless they say logical (the compositor's).

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace platform::wayland {

// A rectangle in the window's client coordinates.
struct Area {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const Area& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

inline Area Intersect(const Area& a, const Area& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return Area{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// What the compositor shows of a layer placed at `place`: the part inside its parent's shown
// part (the client area for the window's own surface), since Wayland clips no subsurface.
inline Area ShownPart(const Area& place, const Area& parent_shown) { return Intersect(place, parent_shown); }

// Logical units for the program's pixels at a scale (at least 1), and back.
inline int LogicalOf(int px, double scale) { return std::max(1, static_cast<int>(std::lround(px / scale))); }
inline int PixelsOf(int logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

// The scale a window is drawn at: the compositor's preferred fractional scale where it sends
// one (and a viewport can show it); else the largest integer scale of the outputs that show
// the window, where a viewport can show it; else 1.
inline double ChosenScale(std::optional<double> preferred, const std::vector<int>& output_scales,
                          bool viewporter) {
  if (preferred && *preferred > 0) return *preferred;
  if (!viewporter) return 1.0;
  int most = 1;
  for (const int s : output_scales) most = std::max(most, s);
  return most;
}

// A logical content size.
struct LogicalSize {
  int w = 0, h = 0;
  bool operator==(const LogicalSize& o) const { return w == o.w && h == o.h; }
};

// The top-level window's life and mode, as one value: made, given its toplevel (realised),
// shown, or closed for good; windowed, full screen, or on its way back with the size it had.
class WindowState {
 public:
  enum class Life { kMade, kRealised, kShown, kClosed };
  enum class Mode { kWindowed, kFullScreen, kLeaving };

  explicit WindowState(LogicalSize size) : size_(size) {}

  Life life() const { return life_; }
  Mode mode() const { return mode_; }
  LogicalSize Size() const { return size_; }
  bool Configured() const { return configured_; }
  bool Open() const { return life_ != Life::kClosed; }
  bool Shown() const { return life_ == Life::kShown; }
  // The maximum size holds only while windowed: a compositor keeps a full-screen window at it.
  bool MaximumHolds() const { return mode_ == Mode::kWindowed; }

  // Each true when it changed something.
  bool Realise() { return Advance(Life::kRealised); }
  bool Show() { return Advance(Life::kShown); }
  void Close() { life_ = Life::kClosed; }
  void SetSize(LogicalSize size) { size_ = size; }

  bool EnterFullScreen() {
    if (mode_ != Mode::kWindowed) return false;
    restore_ = size_;
    shown_full_ = false;
    mode_ = Mode::kFullScreen;
    return true;
  }
  bool LeaveFullScreen() {
    if (mode_ != Mode::kFullScreen) return false;
    mode_ = Mode::kLeaving;
    return true;
  }

  // A configure with the size offered (none: the window's to choose) and whether it is full
  // screen: the size the window takes. Back from full screen it is exactly the size it had
  // (libdecor offers the size with its title bar after leaving), and the limits are to be set
  // again once this configure is done (libdecor reckons them with the frame it has at the
  // commit, and the title bar comes back only after it).
  //
  // A configure that is not full screen after one that was, while full screen was asked and
  // not left, is the compositor's own end of full screen (its key, its command): the window goes
  // back as if it had left, and TakeEndedByCompositor says so once.
  LogicalSize Configure(std::optional<LogicalSize> offered, bool full_screen) {
    configured_ = true;
    if (full_screen && mode_ == Mode::kFullScreen) shown_full_ = true;
    const bool ended = !full_screen && mode_ == Mode::kFullScreen && shown_full_;
    if (!full_screen && (mode_ == Mode::kLeaving || ended)) {
      ended_by_compositor_ = ended;
      shown_full_ = false;
      mode_ = Mode::kWindowed;
      size_ = restore_;
      limits_again_ = true;
    } else if (offered && offered->w > 0 && offered->h > 0) {
      size_ = *offered;
    }
    return size_;
  }
  // Whether the limits are due again; asking clears it.
  bool TakeLimitsAgain() { return std::exchange(limits_again_, false); }
  bool TakeEndedByCompositor() { return std::exchange(ended_by_compositor_, false); }

 private:
  bool Advance(Life to) {
    if (life_ == Life::kClosed || life_ >= to) return false;
    life_ = to;
    return true;
  }

  Life life_ = Life::kMade;
  Mode mode_ = Mode::kWindowed;
  LogicalSize size_;
  LogicalSize restore_;
  bool configured_ = false;
  bool limits_again_ = false;
  bool shown_full_ = false;  // a configure has been full screen since it was asked
  bool ended_by_compositor_ = false;
};

}  // namespace platform::wayland
