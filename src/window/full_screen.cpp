#include "window/full_screen.h"

#include <initializer_list>

#include "core/rounding.h"

namespace {

int32_t Div(int32_t a, int32_t b) { return b == 0 ? 0 : a / b; }

}  // namespace

VbBool IsFullScreen(const WindowServiceState& state) {
  return state.FullScreenState == FullScreenMode::kFullScreen ? kVbTrue : kVbFalse;
}

PixelSize FullScreenSize(const ScreenTwips& s) {
  return PixelSize{Div(RoundToInt(s.width_twips), RoundToInt(s.twips_per_pixel_x)),
                   Div(RoundToInt(s.height_twips), RoundToInt(s.twips_per_pixel_y))};
}

platform::WindowStyle WithoutCaptionAndSizingBorder(const platform::WindowStyle& style) {
  platform::WindowStyle out = style;
  out.parts &= ~(platform::kStyleCaption | platform::kStyleSizingBorder);
  return out;
}

void SetFullScreen(WindowServiceState& state, platform::WindowServices* TargetWindow,
                   VbBool Enable, VbBool KeepClose, const ScreenTwips& screen) {
  if ((Enable != 0) == (IsFullScreen(state) != 0)) return;
  using platform::MenuCommand;
  platform::WindowServices& window = *TargetWindow;
  window.LockWindowUpdate(true);
  if (Enable) {
    state.FullScreenState = FullScreenMode::kFullScreen;
    state.SavedWindowRect = window.GetWindowRect();
    state.SavedWindowStyle = window.GetWindowStyle();
    window.SetWindowStyle(WithoutCaptionAndSizingBorder(state.SavedWindowStyle));
    const PixelSize size = FullScreenSize(screen);
    window.SetWindowPosNotTopmost(0, 0, size.cx, size.cy);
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
