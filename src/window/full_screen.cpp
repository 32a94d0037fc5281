#include "window/full_screen.h"

#include <cmath>
#include <initializer_list>
#include <limits>

uint8_t FullScreenState = 0;
platform::WindowRect SavedWindowRect;
platform::WindowStyle SavedWindowStyle;

namespace {

// To the nearest 32-bit integer, ties to even; out-of-range values saturate.
int32_t R(float v) {
  const double r = std::nearbyint(static_cast<double>(v));
  if (!(r > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(r < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

int32_t Div(int32_t a, int32_t b) { return b == 0 ? 0 : a / b; }

}  // namespace

VbBool IsFullScreen() { return FullScreenState == 2 ? kVbTrue : kVbFalse; }

PixelSize FullScreenSize(const ScreenTwips& s) {
  return PixelSize{Div(R(s.width_twips), R(s.twips_per_pixel_x)),
                   Div(R(s.height_twips), R(s.twips_per_pixel_y))};
}

platform::WindowStyle WithoutCaptionAndSizingBorder(const platform::WindowStyle& style) {
  using namespace platform::motif;
  platform::WindowStyle out = style;
  out.flags |= kHintsDecorations;
  out.decorations = EffectiveDecorations(style) & ~(kDecorTitle | kDecorBorder | kDecorResizeHandle);
  return out;
}

void SetFullScreen(platform::WindowServices* TargetWindow, VbBool Enable, VbBool KeepClose,
                   const ScreenTwips& screen) {
  if ((Enable != 0) == (IsFullScreen() != 0)) return;
  platform::WindowServices& window = *TargetWindow;
  window.LockWindowUpdate(true);
  if (Enable) {
    FullScreenState = 2;
    SavedWindowRect = window.GetWindowRect();
    SavedWindowStyle = window.GetWindowStyle();
    window.SetWindowStyle(WithoutCaptionAndSizingBorder(SavedWindowStyle));
    const PixelSize size = FullScreenSize(screen);
    window.SetWindowPosNotTopmost(0, 0, size.cx, size.cy);
    if (window.GetSystemMenu(false)) {
      for (uint32_t command : {platform::kScRestore, platform::kScMove, platform::kScSize,
                               platform::kScMinimize, platform::kScMaximize, platform::kScSeparator}) {
        window.DeleteMenu(command);
      }
      if (!KeepClose) window.DeleteMenu(platform::kScClose);
    }
  } else {
    FullScreenState = 1;
    const platform::WindowRect r = SavedWindowRect;
    window.SetWindowPosNotTopmost(r.left, r.top, r.right - r.left, r.bottom - r.top);
    window.SetWindowStyle(SavedWindowStyle);
    window.GetSystemMenu(true);
  }
  window.DrawMenuBar();
  window.LockWindowUpdate(false);
}

void ResetFullScreenState() {
  FullScreenState = 0;
  SavedWindowRect = {};
  SavedWindowStyle = {};
}
