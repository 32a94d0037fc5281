#pragma once

#include <FL/Fl_Window.H>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/window_manager.h"

namespace platform {

// The program's top-level window, as the window manager sees it: it knows the frame the
// window manager puts around it, asks to be kept above other windows, and tells its owner
// when it should close and when its size (inner or outer) has changed.
//
// Closing through the window manager asks the owner; the Escape key, which closes FLTK
// windows by default, is ignored.
class TopLevelWindow : public Fl_Window {
 public:
  TopLevelWindow(int w, int h, const char* title);
  ~TopLevelWindow() override;
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;

  void OnClose(std::function<void()> close) { on_close_ = std::move(close); }
  // Runs when the window is first shown and after every change of its client size or of the
  // frame around it.
  void OnResize(std::function<void()> resized) { on_resize_ = std::move(resized); }
  // Runs when the window is first shown and whenever the frame extents change, before
  // OnResize's handler.
  void OnFrameChanged(std::function<void()> changed) { on_frame_ = std::move(changed); }

  // The frame last announced by the window manager; before that, the predicted one.
  const FrameExtents& Frame() const { return frame_; }
  int OuterWidth() const { return w() + frame_.left + frame_.right; }
  int OuterHeight() const { return h() + frame_.top + frame_.bottom; }

  // Places the window so that its outer rectangle is centred on a screen of the given size.
  // The frame is asked of the window manager before the window exists; openbox keeps the
  // client where it was put (static gravity), so the frame is added around it.
  void CentreOnScreen(int screen_w, int screen_h);

  // Asks to be kept above normal windows (_NET_WM_STATE_ABOVE), or no longer. A window
  // manager reads that state only from a mapped window, so until it manages this one the
  // request waits and is sent as soon as it does.
  void SetTopmost(bool above);

  // Places the outer rectangle. The window manager changes the frame a moment after the
  // decorations are asked to change, so for a second the window follows the frame it gets,
  // keeping the outer rectangle where it was asked to be.
  void PlaceOuter(int x, int y, int w, int h);
  bool Topmost() const { return above_; }

  void show() override;
  void hide() override;
  void resize(int x, int y, int w, int h) override;

 private:
  static void CloseRequested(Fl_Widget* widget, void*);
  static int WatchProperties(int event);
  void PropertyChanged(unsigned long atom);
  void SendTopmost();
  void NotifyResize();
  void ApplyPlacement();

  std::function<void()> on_close_;
  std::function<void()> on_resize_;
  std::function<void()> on_frame_;
  struct Placement {
    int x, y, w, h;
    std::chrono::steady_clock::time_point until;
  };
  std::optional<Placement> placement_;
  FrameExtents frame_;
  bool above_ = false;
  bool managed_ = false;  // the window manager has taken the mapped window on
};

}  // namespace platform
