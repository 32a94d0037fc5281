#pragma once

// The connection to the compositor and the globals this program binds: the one place that
// knows which interfaces it asks for, at which versions.

#include <EGL/egl.h>
#include <libdecor.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/accessible_tree.h"
#include "platform/click.h"
#include "platform/screen_metrics.h"
#include "platform/wayland/wl_geometry.h"
#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform::wayland {

class PointerArrow;

// An output as the compositor describes it: where it is in the compositor's space, its size
// in pixels and its integer scale.
struct Output {
  wl_output* output = nullptr;
  uint32_t name = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int scale = 1;
};

class SurfaceScale;

// Round trips to wait for a frame's first configure: libdecor makes a frame's toplevel once its
// plugin is ready, which takes a few of them.
constexpr int kConfigureRoundTrips = 50;

// What gets the seat's input: the surface under the pointer or with the keyboard focus
// belongs to one of these, found through the surface's user data.
class InputTarget {
 public:
  virtual ~InputTarget() = default;
  // Positions in pixels of the program (buffer pixels), relative to the surface.
  virtual void PointerMotion(double, double) {}
  virtual void PointerButton(double, double, MouseButton, bool /*pressed*/) {}
  virtual void PointerLeave() {}
  virtual void Key(xkb_keysym_t) {}
  // The scale the target's surfaces are drawn at, to turn the seat's surface-local
  // coordinates into the program's pixels.
  virtual double Scale() const { return 1.0; }
  // What follows the compositor's words on the scale of a top-level surface (SurfaceScale), for
  // a target that has one.
  virtual SurfaceScale* ScaleTracker() { return nullptr; }
};

// libdecor's frame callbacks, for a type of listeners with static Configure, Close, Commit and
// Dismiss functions.
template <typename Listeners>
libdecor_frame_interface FrameInterfaceOf() {
  libdecor_frame_interface i{};
  i.configure = Listeners::Configure;
  i.close = Listeners::Close;
  i.commit = Listeners::Commit;
  i.dismiss_popup = Listeners::Dismiss;
  return i;
}

// The outputs that show a surface, as its wl_surface.enter and leave events say, first entered
// first.
class OutputsShowing {
 public:
  void Enter(wl_output* output) {
    Leave(output);
    outputs_.push_back(output);
  }
  void Leave(wl_output* output) { outputs_.erase(std::remove(outputs_.begin(), outputs_.end(), output), outputs_.end()); }
  bool Empty() const { return outputs_.empty(); }
  wl_output* First() const { return outputs_.empty() ? nullptr : outputs_.front(); }
  const std::vector<wl_output*>& All() const { return outputs_; }

 private:
  std::vector<wl_output*> outputs_;
};

// A libdecor frame's next state: its content size, with the configuration it answers (none
// for a change of the program's own).
void CommitFrame(libdecor_frame* frame, LogicalSize size, libdecor_configuration* configuration = nullptr);

// Where the seat's pointer is: over which surface, at which surface-local (logical) point.
struct PointerReport {
  wl_surface* surface = nullptr;
  double x = 0, y = 0;
};

class Connection {
 public:
  // Connects and binds; throws nothing: Ok() says whether it worked, Failure() why not.
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Ok() const { return failure_.empty(); }
  const std::string& Failure() const { return failure_; }

  wl_display* Display() const { return display_; }
  wl_compositor* Compositor() const { return compositor_; }
  wl_subcompositor* Subcompositor() const { return subcompositor_; }
  wl_shm* Shm() const { return shm_; }
  xdg_wm_base* WmBase() const { return wm_base_; }
  wp_viewporter* Viewporter() const { return viewporter_; }
  wp_fractional_scale_manager_v1* FractionalScale() const { return fractional_scale_; }
  libdecor* Decor() const { return decor_; }
  EGLDisplay Egl();
  const std::vector<Output>& Outputs() const { return outputs_; }
  const Output* OutputOf(wl_output* output) const;
  // The scale a surface shown on those outputs is drawn at (ChosenScale): the compositor's
  // preferred one where it says one, else the outputs'.
  double ScaleOn(std::optional<double> preferred, const std::vector<wl_output*>& outputs) const;
  // The same for a surface that shows on no output yet: the largest scale of them all.
  double ScaleOnAnyOutput() const;

  // Delivers what the compositor has sent, waiting up to timeout_ms for it (0: not at all,
  // -1: until something comes). A lost connection ends the program: one line on stderr and
  // status 1.
  // also_fd: another descriptor whose readiness (for reading; for writing too with also_write)
  // also ends the wait.
  void Dispatch(int timeout_ms, int also_fd = -1, bool also_write = false);
  // Sends what is queued.
  void Flush();
  // Returns once the compositor has answered everything sent before (a wl_display.sync's
  // callback), delivering what came meanwhile.
  void Sync();

  // Every surface made for the program is tagged as the program's and carries its target as
  // its user data, so that input for libdecor's own surfaces is told apart. A surface's
  // listeners get the target as their data.
  void Own(wl_surface* surface, InputTarget* target);
  void Disown(wl_surface* surface);
  InputTarget* TargetOf(wl_surface* surface) const;
  bool Owns(wl_surface* surface) const;
  // While a modal window is up, only it gets input.
  void SetModal(InputTarget* target) { modal_ = target; }
  PointerReport Pointer() const { return {pointer_surface_, pointer_x_, pointer_y_}; }
  // Runs whenever an output's description is complete again (its scale may be new).
  void OnOutputChanged(std::function<void()> changed) { outputs_changed_ = std::move(changed); }
  // Each key pressed or released while one of the program's surfaces has the keyboard, as X
  // would report it; before the key goes to its target.
  void OnKey(std::function<void(const KeyReport&)> key) { key_seen_ = std::move(key); }

 private:
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, uint32_t name);
  void BindSeat(wl_seat* seat);
  void Capabilities(uint32_t caps);
  friend struct SeatListeners;
  friend struct OutputListeners;

  std::string failure_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractional_scale_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  std::unique_ptr<PointerArrow> arrow_;
  wl_keyboard* keyboard_ = nullptr;
  libdecor* decor_ = nullptr;
  EGLDisplay egl_ = EGL_NO_DISPLAY;
  std::vector<Output> outputs_;
  std::function<void()> outputs_changed_;
  std::function<void(const KeyReport&)> key_seen_;

  // Input state.
  xkb_context* xkb_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* xkb_state_ = nullptr;
  wl_surface* pointer_surface_ = nullptr;
  wl_surface* keyboard_surface_ = nullptr;
  double pointer_x_ = 0, pointer_y_ = 0;
  InputTarget* modal_ = nullptr;
};

}  // namespace platform::wayland
