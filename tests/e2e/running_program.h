#pragma once

// The real program started on a display, with its framed window found, and the questions the
// end-to-end tests ask of that window.

#include <map>
#include <string>
#include <thread>

#include "x_harness.h"

namespace e2e {

class RunningProgram {
 public:
  using Env = std::map<std::string, std::string>;
  explicit RunningProgram(const std::string& display = "")
      : x(display), app({ProgramPath(), {}, {}, display.empty() ? Env{} : Env{{"DISPLAY", display}}}) {}

  // Waits until the window is managed, framed and mapped.
  bool Start() {
    const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
    if (!w) return false;
    win = *w;
    return WaitUntil([&] { return x.FrameExtents(win).top > 0 && x.Viewable(win); }, 3s);
  }
  // The full-screen button, in the top strip's corner.
  void ClickButton() {
    const Rect c = x.ClientRect(win);
    x.Click(c.x + 31, c.y + 26);
  }
  bool Framed() {
    const Extents e = x.FrameExtents(win);
    return e.top > 0 && e.left > 0;
  }
  bool FullScreen() {
    const Extents e = x.FrameExtents(win);
    return x.ClientRect(win) == Rect{0, 0, x.ScreenWidth(), x.ScreenHeight()} && e.left == 0 &&
           e.right == 0 && e.top == 0 && e.bottom == 0;
  }
  bool WindowedAt(const Rect& outer) { return Framed() && x.OuterRect(win) == outer; }
  bool KeptOnTop() { return x.HasAtom(win, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }
  // Waits until the outer rectangle has held still for a while, and returns it. After a switch
  // back from full screen the program keeps the window's place for a second while the frame
  // comes back; a test that moves the window then waits longer than that.
  Rect Settled(Millis still = 400ms) {
    Rect last = x.OuterRect(win);
    auto still_since = std::chrono::steady_clock::now();
    WaitUntil([&] {
      const Rect now = x.OuterRect(win);
      if (!(now == last)) {
        last = now;
        still_since = std::chrono::steady_clock::now();
      }
      return std::chrono::steady_clock::now() - still_since > still;
    }, 10s);
    return last;
  }

  XSession x;
  Process app;
  Window win = 0;
};

}  // namespace e2e
