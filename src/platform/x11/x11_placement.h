#pragma once

// What an outer rectangle the program asked for becomes as the X server reports where the
// window is: a rule with no X in it, so that it can be tested alone.

#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/controls.h"

namespace platform::x11 {

// An outer rectangle the program asked for. It holds through the frame changes that follow for
// a second from when the server reports the window there; until then, for as long as a busy
// window manager may reasonably take to get it there.
struct Placement {
  using Clock = std::chrono::steady_clock;
  int x, y, w, h;
  Clock::time_point asked;
  std::optional<Clock::time_point> reached;
  bool Holds(Clock::time_point now) const {
    return reached ? now < *reached + std::chrono::seconds(1) : now < asked + std::chrono::seconds(10);
  }
};

// What a report of the window's client area at `got` means for a placement whose client area
// is `want`.
enum class PlacementReport {
  kNothing,         // nothing to do
  kMovedByAnother,  // the user moved the window since it got there: the placement is over
  kShiftedByFrame,  // the manager fitted its frame its own way while the placement holds: put back
};

// Also marks the placement reached when the window is reported exactly there. `covers_monitor`:
// the report is exactly a monitor's rectangle, which no framed window can be (a late answer to
// a full-screen switch).
inline PlacementReport Judge(Placement& p, const ControlRect& want, const ControlRect& got, bool covers_monitor,
                             Placement::Clock::time_point now) {
  // The second in which the frame may still change starts once the window is there: on a busy
  // machine the window manager's answer can take longer than that.
  if (got == want && !p.reached) p.reached = now;
  // Moved far from where it was placed, once it had got there, the window was moved by someone
  // else (the user, through the window manager). A frame's change shifts the client by a few
  // pixels at most. Before the window gets there, the window manager's late answers to earlier
  // switches come in (the full-screen rectangle, or that rectangle cut to the size limits at its
  // corner); they are no one's move.
  constexpr int kFartherThanAFrame = 100;
  const bool far = std::abs(got.left - want.left) > kFartherThanAFrame ||
                   std::abs(got.top - want.top) > kFartherThanAFrame;
  if (p.reached && far && !covers_monitor) {
    return PlacementReport::kMovedByAnother;
  }
  // Shifted a little at its own size while the placement holds: the window manager fitted its
  // frame around the window its own way (icewm keeps the frame's corner as the title bar comes
  // back, and pushes the client down by the bar's height). It goes back.
  if (got.width == want.width && got.height == want.height && (got.left != want.left || got.top != want.top) &&
      p.Holds(now)) {
    return PlacementReport::kShiftedByFrame;
  }
  return PlacementReport::kNothing;
}

}  // namespace platform::x11
