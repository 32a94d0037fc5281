#include "window/full_screen.h"

#include <initializer_list>

#include "window/monitors.h"

VbBool IsFullScreen(const WindowServiceState& state) {
  return state.FullScreenState == FullScreenMode::kFullScreen ? kVbTrue : kVbFalse;
}

platform::WindowStyle WithoutCaptionAndSizingBorder(const platform::WindowStyle& style) {
  platform::WindowStyle out = style;
  out.parts &= ~(platform::kStyleCaption | platform::kStyleSizingBorder);
  return out;
}

void SetFullScreen(WindowServiceState& state, platform::WindowServices* TargetWindow,
                   VbBool Enable, VbBool KeepClose,
                   const std::vector<platform::MonitorRect>& monitors) {
  if ((Enable != 0) == (IsFullScreen(state) != 0)) return;
  using platform::MenuCommand;
  platform::WindowServices& window = *TargetWindow;
  window.LockWindowUpdate(true);
  if (Enable) {
    state.FullScreenState = FullScreenMode::kFullScreen;
    state.SavedWindowRect = window.GetWindowRect();
    state.SavedWindowStyle = window.GetWindowStyle();
    window.SetWindowStyle(WithoutCaptionAndSizingBorder(state.SavedWindowStyle));
    // The monitor to its exact pixel. A size worked out from the screen's twips, each side's
    // and the twips per pixel rounded first, misses the screen's edges at any resolution but
    // 96 dpi (at 100 dpi, 1316 x 1053 on a 1280 x 1024 screen).
    const platform::MonitorRect m = MonitorHolding(monitors, state.SavedWindowRect);
    window.SetWindowPosNotTopmost(m.x, m.y, m.width, m.height);
    if (window.GetSystemMenu(false)) {
      for (MenuCommand command : {MenuCommand::kRestore, MenuCommand::kMove, MenuCommand::kSize,
                                  MenuCommand::kMinimize, MenuCommand::kMaximize,
                                  MenuCommand::kSeparator}) {
        window.DeleteMenu(command);
      }
      if (!KeepClose) window.DeleteMenu(MenuCommand::kClose);
    }
  } else {
    state.FullScreenState = FullScreenMode::kWindowedAgain;
    const platform::WindowRect r = state.SavedWindowRect;
    window.SetWindowPosNotTopmost(r.left, r.top, r.right - r.left, r.bottom - r.top);
    window.SetWindowStyle(state.SavedWindowStyle);
    window.GetSystemMenu(true);
  }
  window.DrawMenuBar();
  window.LockWindowUpdate(false);
}
