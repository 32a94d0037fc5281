#pragma once

#include <optional>

#include "platform/top_level_window.h"
#include "platform/window_services.h"

namespace platform {

// The window services of a top-level window under an EWMH window manager:
// - the style is the window's _MOTIF_WM_HINTS, published as given;
// - the system menu is the set of functions the window manager may offer (the functions
//   field of the same property); its default is whatever the style says;
// - placement asks for an outer rectangle and keeps it while the frame around the window
//   changes (the window manager adds or removes its decorations a moment later);
// - leaving the topmost layer removes _NET_WM_STATE_ABOVE;
// - the window procedure answers the size-limit query, and the answer becomes the client
//   area's WM_NORMAL_HINTS, with the frame extents taken off and followed as they change.
//   A window without a sizing border publishes no maximum, so that full screen can reach
//   the screen's size;
// - holding back screen updates stops the window's views from presenting frames.
class XWindowServices final : public WindowServices {
 public:
  explicit XWindowServices(TopLevelWindow& window);

  // True while LockWindowUpdate holds drawing back.
  bool DrawingHeld() const { return drawing_held_; }

  void LockWindowUpdate(bool lock) override;
  WindowRect GetWindowRect() override;
  WindowStyle GetWindowStyle() override;
  void SetWindowStyle(const WindowStyle& style) override;
  void SetWindowPosNotTopmost(int x, int y, int cx, int cy) override;
  bool GetSystemMenu(bool revert) override;
  void DeleteMenu(uint32_t command) override;
  void DrawMenuBar() override;
  WindowProc SetWindowProc(WindowProc proc) override;
  intptr_t CallWindowProc(WindowProc proc, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  intptr_t DefWindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  void ReadStyle();
  void PublishHints();
  void PublishSizeLimits();

  TopLevelWindow& window_;
  bool drawing_held_ = false;
  bool style_read_ = false;
  WindowStyle style_;
  std::optional<uint32_t> menu_;  // the functions left; none: the default menu
  WindowProc proc_ = nullptr;
};

}  // namespace platform
