#include "window/full_screen.h"

#include "platform/monitors.h"

VbBool IsFullScreen(const WindowServiceState& state) {
  return state.FullScreenState == FullScreenMode::kFullScreen ? kVbTrue : kVbFalse;
}

void KeepAbove(WindowServiceState& state, platform::WindowServices* TargetWindow) {
  platform::WindowTopmost* above = TargetWindow->Topmost();
  if (!above) return;
  state.KeptAbove = true;
  above->SetTopmost(true);
}

void SetFullScreen(WindowServiceState& state, platform::WindowServices* TargetWindow,
                   VbBool Enable, VbBool KeepClose) {
  if ((Enable != 0) == (IsFullScreen(state) != 0)) return;
  platform::WindowServices& window = *TargetWindow;
  // The first switch, either way, ends keeping the window above, and later ones do not bring
  // it back.
  if (state.KeptAbove) {
    state.KeptAbove = false;
    window.Topmost()->SetTopmost(false);
  }
  if (Enable) {
    state.FullScreenState = FullScreenMode::kFullScreen;
    // Where the program places its window: where it is, to come back to, and the monitor that
    // holds it, to its exact pixel. A size worked out from the screen's twips, each side's and
    // the twips per pixel rounded first, misses the screen's edges at any resolution but 96 dpi
    // (at 100 dpi, 1316 x 1053 on a 1280 x 1024 screen).
    platform::WindowPlacer* placer = window.Placer();
    state.SavedWindowRect = placer ? placer->OuterRect() : platform::WindowRect{};
    std::optional<platform::MonitorRect> monitor;
    if (placer && state.Desktop) monitor = platform::MonitorHolding(state.Desktop->Monitors(), state.SavedWindowRect);
    window.EnterFullScreen(monitor, KeepClose != 0);
  } else {
    state.FullScreenState = FullScreenMode::kWindowedAgain;
    window.LeaveFullScreen(state.SavedWindowRect);
  }
}

void FollowDesktop(WindowServiceState& state, platform::WindowServices* TargetWindow,
                   platform::DesktopChange change) {
  switch (change) {
    case platform::DesktopChange::kFullScreenEnded:
      // Back as if the program had left it (its place, its limits and commands), so that the
      // next switch enters again.
      SetFullScreen(state, TargetWindow, kVbFalse, kVbTrue);
      break;
  }
}
