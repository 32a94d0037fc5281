#pragma once

#include <optional>

#include "platform/window_services.h"
#include "platform/x11/motif_hints.h"

namespace platform::x11 {

class X11TopLevelWindow;

// The window's intents under an EWMH window manager:
// - size limits become the client area's WM_NORMAL_HINTS: the outer limits less the frame, the
//   smallest with the plain window's frame and the largest with the frame it has now, and no
//   largest at all in full screen, so that it can reach the monitor's size;
// - full screen is _NET_WM_STATE_FULLSCREEN on the monitor (_NET_WM_FULLSCREEN_MONITORS),
//   with Motif hints that drop the title bar, the border and the commands; where no manager
//   lists the state, the borderless window is placed over the monitor itself. The way back
//   puts the window's own hints back and the outer rectangle it had;
// - keeping above is _NET_WM_STATE_ABOVE (the window's own SetTopmost);
// - drawing is held back while a switch is being asked for.
class X11WindowServices final : public WindowServices {
 public:
  explicit X11WindowServices(X11TopLevelWindow& window) : window_(window) {}

  // Publishes the size limits for the frame the window has now. The window calls this when it
  // is first shown (FLTK writes its own hints when it maps the window) and whenever the frame
  // changes, since the frame decides the client size that the limits allow.
  void PublishSizeLimits();

  WindowPlacer* Placer() override;
  WindowTopmost* Topmost() override;
  void SetSizeLimits(const OuterSizeLimits& limits) override;
  void ClearSizeLimits() override;
  void EnterFullScreen(const std::optional<MonitorRect>& monitor, bool keep_close) override;
  void LeaveFullScreen(const WindowRect& back_to) override;

 private:
  void ReadOwnHints();
  void PublishHints(const MotifHints& hints);

  X11TopLevelWindow& window_;
  bool hints_read_ = false;
  MotifHints own_hints_;  // as the window had them before any change
  bool full_screen_ = false;  // for the size limits: no largest size in full screen
  std::optional<OuterSizeLimits> limits_;
};

}  // namespace platform::x11
