#pragma once

#include <optional>

#include "platform/window_services.h"
#include "platform/x11/motif_hints.h"

namespace platform::x11 {

class X11TopLevelWindow;

// The window services of a top-level window under an EWMH window manager:
// - the style is the window's _MOTIF_WM_HINTS: its decorations, and its own hints restored
//   exactly;
// - the window menu is the set of functions the window manager may offer (the functions
//   field of the same property); its default is whatever the hints say;
// - placement asks for an outer rectangle and keeps it while the frame around the window
//   changes (the window manager adds or removes its decorations a moment later);
// - leaving the topmost layer removes _NET_WM_STATE_ABOVE;
// - the window procedure answers the size-limit query, and the answer becomes the client
//   area's WM_NORMAL_HINTS, with the frame extents taken off and followed as they change.
//   A window without a sizing border publishes no maximum, so that full screen can reach
//   the screen's size;
// - holding back screen updates stops the window's views from presenting frames.
class X11WindowServices final : public WindowServices {
 public:
  explicit X11WindowServices(X11TopLevelWindow& window) : window_(window) {}

  // Asks the window procedure for the size limits and publishes them. The window calls this
  // when it is first shown (FLTK writes its own hints when it maps the window) and whenever
  // the frame changes, since the frame decides the client size that the limits allow.
  void PublishSizeLimits();

  void LockWindowUpdate(bool lock) override;
  bool DrawingHeld() const override { return drawing_held_; }
  WindowRect GetWindowRect() override;
  WindowStyle GetWindowStyle() override;
  void SetWindowStyle(const WindowStyle& style) override;
  void SetWindowPosNotTopmost(int x, int y, int cx, int cy) override;
  bool GetSystemMenu(bool revert) override;
  void DeleteMenu(MenuCommand command) override;
  void DrawMenuBar() override;
  WindowProc SetWindowProc(WindowProc proc) override;
  long DefaultProc(WindowMessage& message) override;

 private:
  void ReadOwnHints();
  void PublishHints();

  X11TopLevelWindow& window_;
  bool drawing_held_ = false;
  bool hints_read_ = false;
  MotifHints own_hints_;  // as the window had them before any change
  MotifHints hints_;      // as they are now
  std::optional<uint32_t> menu_;  // the functions left; none: the default menu
  WindowProc proc_;
};

}  // namespace platform::x11
