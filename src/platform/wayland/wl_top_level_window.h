#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/atspi/atspi_bridge.h"
#include "platform/top_level_window.h"
#include "platform/wayland/wl_connection.h"
#include "platform/wayland/wl_controls.h"
#include "platform/wayland/wl_geometry.h"
#include "platform/wayland/wl_surface_scale.h"

namespace platform::wayland {

class TipPopup;

// The program's window: a wl_surface with the background and the controls drawn on it, framed
// by libdecor (the compositor's frame where it draws one, libdecor's own where it does not).
// Sizes are in the program's pixels, the compositor's logical ones times the scale.
//
// It is its own window services, its intents as Wayland can carry them out: the limits as the
// window geometry's minimum and maximum (and the program's own resizes held to them, since
// tiling and maximising compositors ignore the maximum), full screen on the output that shows
// the window and back to the size it had. A Wayland client places no window, keeps none above,
// and gives no icon (the desktop takes it from the desktop entry that the app id names).
class WlTopLevelWindow final : private SceneHolder,
                               public WlControlParent<TopLevelWindow>,
                               public Layer,
                               public WindowServices {
 public:
  WlTopLevelWindow(Connection& connection, int client_w, int client_h, const std::string& title,
                   const std::string& app_id, std::vector<WlTopLevelWindow*>& windows, atspi::Bridge* bridge);
  ~WlTopLevelWindow() override;
  WlTopLevelWindow(const WlTopLevelWindow&) = delete;
  WlTopLevelWindow& operator=(const WlTopLevelWindow&) = delete;

  // TopLevelWindow
  // The desktop takes the icon from the desktop entry that the app id names.
  WindowIcon* Icon() override { return nullptr; }
  WindowServices& Services() override { return *this; }

  // WindowServices
  WindowPlacer* Placer() override { return nullptr; }
  WindowTopmost* Topmost() override { return nullptr; }
  void SetSizeLimits(const OuterSizeLimits& limits) override { Limits(limits); }
  void ClearSizeLimits() override { Limits(std::nullopt); }
  // On the output that shows the window: the compositor knows which.
  void EnterFullScreen(const std::optional<MonitorRect>&, bool keep_close) override;
  // The compositor puts the window back itself: the rectangle is not needed.
  void LeaveFullScreen(const WindowRect&) override;
  void SetBackground(Rgb colour) override {
    background_ = colour;
    MarkDirty();
  }
  int ClientWidth() const override { return scene_.client.w; }
  int ClientHeight() const override { return scene_.client.h; }
  // The compositor announces no frame (it is its own, or libdecor's around the content): the
  // outer size is the content's.
  int OuterWidth() const override { return scene_.client.w; }
  int OuterHeight() const override { return scene_.client.h; }
  void SetClientSize(int w, int h) override;
  double OwnDpi() const override { return 96.0 * scene_.scale; }
  void Show() override;
  void Close() override;
  // Gives the window its xdg_toplevel, with nothing shown yet, so that a message box can be
  // its child while the window is being set up; nothing once it has one.
  void Realise();

  // Layer
  Area Place() const override { return scene_.client; }
  void PointerButton(double x, double y, MouseButton button, bool pressed) override {
    scene_.hover.tip.clear();
    Children().ChildButton(x, y, button, pressed);
  }
  void Key(xkb_keysym_t sym) override;
  // The focus to the next control in the focus order (step 1) or the one before (-1).
  void MoveFocus(int step);

  // Places and draws what changed; called by the loop after each delivery.
  void Update();
  libdecor_frame* DecorFrame() const { return frame_; }
  // What its layers share: the client area, the scale, where the pointer last rested.
  const WindowScene& Scene() const { return scene_; }
  bool Configured() const { return state_.Configured(); }
  // The scale may have changed: what the outputs and the compositor say now.
  void Rescale();
  Connection& Wayland() const { return connection_; }

 protected:
  void DrawContents(cairo_t* cr) override;
  // Where every control lies on a layer of its own (the views, and the strips over the main
  // view), the window's own surface shows only its background: one pixel of it, stretched.
  std::optional<Rgb> OneColour() const override;
  SurfaceScale* ScaleTracker() override { return scale_ ? &*scale_ : nullptr; }

 private:
  friend struct WindowListeners;
  void Limits(const std::optional<OuterSizeLimits>& limits);
  void Configure(libdecor_configuration* configuration);
  AccessibleHooks WindowHooks();
  // Shows the tooltip of the control the pointer has rested on, and takes it away again.
  void UpdateTooltip();
  void ApplyLimits();
  // The content's logical size as libdecor's next state, and what it takes now.
  void CommitSize();
  void TakeClientSize(int w, int h);

  std::vector<WlTopLevelWindow*>& windows_;
  // The window as assistive technology reads it, and where it is served (may be null).
  AccessibleTree accessible_;
  atspi::Bridge* bridge_;
  bool active_ = false;  // the compositor says it has the keyboard
  std::unique_ptr<TipPopup> tip_;
  Layer* self_layer_ = nullptr;
  libdecor_frame* frame_ = nullptr;
  Rgb background_{192, 192, 192};
  WindowState state_;
  std::optional<OuterSizeLimits> limits_;
  std::optional<SurfaceScale> scale_;  // made with the surface
  bool restacked_ = false;             // the layers put above libdecor's surfaces
};

}  // namespace platform::wayland
