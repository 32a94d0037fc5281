#pragma once

#include <FL/Fl_Window.H>

#include <chrono>
#include <optional>

#include "platform/accessible_tree.h"
#include "platform/atspi/atspi_bridge.h"
#include "platform/top_level_window.h"
#include "platform/x11/x11_controls.h"
#include "platform/x11/x11_placement.h"
#include "platform/x11/x11_property.h"
#include "platform/x11/x11_window_services.h"

namespace platform::x11 {

// The top-level window under an EWMH window manager: it follows the frame the manager puts
// around it (_NET_FRAME_EXTENTS), asks for _NET_WM_STATE_ABOVE once the manager has taken the
// window on, and keeps an outer rectangle it was asked for while the frame changes.
class X11TopLevelWindow final : public Fl_Window,
                                public X11ControlParent<TopLevelWindow>,
                                public WindowPlacer,
                                public WindowTopmost,
                                public WindowIcon {
 public:
  // bridge: where the window's controls are served to assistive technology; may be null.
  X11TopLevelWindow(int w, int h, const std::string& title, const std::string& class_name, atspi::Bridge* bridge);
  ~X11TopLevelWindow() override;
  X11TopLevelWindow(const X11TopLevelWindow&) = delete;
  X11TopLevelWindow& operator=(const X11TopLevelWindow&) = delete;

  WindowServices& Services() override { return services_; }
  AccessibleTree& Accessible() { return accessible_; }
  void SetBackground(Rgb colour) override { color(ColourOf(colour)); }
  WindowIcon* Icon() override { return this; }
  void SetIcon(const PixelImage& icon) override;
  // The window's GL pane follows its size: the layout places the rest itself, but FLTK makes a
  // window without a resizable child fixed-size whenever the program resizes it.
  GlPane* AddGlPane(const ControlRect& rect, Rgb background) override;
  int ClientWidth() const override { return w(); }
  int ClientHeight() const override { return h(); }

  // The frame last announced by the window manager; before that, the predicted one.
  const FrameExtents& Frame() const { return frame_; }
  // The frame the size limits are worked out with: the one the window has when it is neither
  // maximised nor full screen, so that the smallest size stays put while it is.
  const FrameExtents& FrameForLimits() const { return normal_frame_; }
  int OuterWidth() const override { return w() + frame_.left + frame_.right; }
  int OuterHeight() const override { return h() + frame_.top + frame_.bottom; }
  void SetClientSize(int w, int h) override { size(w, h); }

  // The frame is asked of the window manager before the window exists; openbox keeps the
  // client where it was put (static gravity), so the frame is added around it.
  void CentreOn(const MonitorRect& monitor) override;
  WindowRect OuterRect() override;
  void SetTopmost(bool above) override;
  void Show() override { show(); }
  void Close() override {
    closed_ = true;
    hide();
  }

  // Gives the window its X window, unmapped, before it is first shown, so that a message box
  // can belong to it while it is being set up; nothing once it has one, or has been closed.
  void Realise();
  // Shown, or has an X window of its own.
  bool Realised() { return shown() != 0; }
  // Asked to be kept above other windows, and not yet asked otherwise.
  bool AskedTopmost() const { return above_; }

  // Places the outer rectangle. The window manager changes the frame a moment after the
  // decorations are asked to change, so for a second the window follows the frame it gets,
  // keeping the outer rectangle where it was asked to be.
  void PlaceOuter(int x, int y, int w, int h);

  // Full screen the EWMH way (_NET_WM_STATE_FULLSCREEN, on the monitor), for window managers
  // that list it: borderless and above panels as they make it. Leaving places the outer
  // rectangle once the window manager has let go of the state, with the frame the window had
  // before it: the extents announced on the way are not to be trusted.
  bool CanAskForFullScreen();
  void EnterFullScreenState(const MonitorRect& monitor);
  void LeaveFullScreenState(int x, int y, int w, int h);
  bool InFullScreenState() const { return full_screen_asked_; }

  void show() override;
  void hide() override;
  void resize(int x, int y, int w, int h) override;
  int handle(int event) override;

 private:
  static void CloseRequested(Fl_Widget* widget, void*);
  static int WatchProperties(int event);
  void PropertyChanged(unsigned long atom);
  void FrameChanged();
  void SendTopmost();
  void SendState(bool add, const char* state);
  void ApplyPlacement();
  void StateChanged();
  void PlaceCentred(const MonitorRect& monitor);
  bool CoversAMonitor(int x, int y, int w, int h) const;
  // The outer rectangle the window is on its way to: the one to come back to from full
  // screen, until the window manager has let go of the state and the window has got there.
  // A switch made meanwhile starts from there, not from the full-screen rectangle the window
  // still has.
  std::optional<WindowRect> Destination() const;

  // The client area that gives the placement's outer rectangle with the frame the window has.
  ControlRect ClientOf(const Placement& placement) const;
  X11WindowServices services_{*this};
  AccessibleTree accessible_;
  atspi::Bridge* bridge_;
  std::optional<Placement> placement_;
  bool applying_ = false;  // within ApplyPlacement's own resize
  FrameExtents frame_;
  FrameExtents normal_frame_;
  // Where the window was centred, until the first frame is announced.
  FirstMomentsCentring centring_;
  bool maximised_ = false;
  bool full_screen_asked_ = false;
  // The manager has shown the window full screen since it was asked (the state read with it,
  // or the window reported over a monitor): a state without it now is the manager's own end.
  bool full_screen_seen_ = false;
  FrameExtents frame_before_full_screen_;
  std::optional<Placement> restore_;  // the rectangle to go back to once full screen is left
  bool above_ = false;
  bool managed_ = false;  // the window manager has taken the mapped window on
  bool realised_unmapped_ = false;  // has an X window that has not been mapped yet
  bool closed_ = false;
};

}  // namespace platform::x11
