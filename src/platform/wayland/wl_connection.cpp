#include "platform/wayland/wl_connection.h"

#include "platform/error_box.h"
#include "platform/wayland/wl_cursor.h"
#include "platform/wayland/wl_words.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::wayland {

namespace {

[[noreturn]] void CompositorLost(const std::string& why = "") { ConnectionLost("Wayland compositor", why); }

void Ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener{Ping};

void DecorError(libdecor*, libdecor_error, const char* message) {
  CompositorLost(std::string("the window's frame failed: ") + (message ? message : ""));
}
libdecor_interface DecorInterface() {
  libdecor_interface i{};
  i.error = DecorError;
  return i;
}
libdecor_interface kDecorInterface = DecorInterface();

}  // namespace

struct OutputListeners {
  static Output* Find(void* data, wl_output* output) {
    auto* c = static_cast<Connection*>(data);
    for (Output& o : c->outputs_) {
      if (o.output == output) return &o;
    }
    return nullptr;
  }
  static void Geometry(void* data, wl_output* output, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
                       const char*, int32_t) {
    if (Output* o = Find(data, output)) {
      o->x = x;
      o->y = y;
    }
  }
  static void Mode(void* data, wl_output* output, uint32_t flags, int32_t w, int32_t h, int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    if (Output* o = Find(data, output)) {
      o->width = w;
      o->height = h;
    }
  }
  // An output's description is whole: its scale may have changed under a window it shows.
  static void Done(void* data, wl_output*) {
    auto* c = static_cast<Connection*>(data);
    if (c->outputs_changed_) c->outputs_changed_();
  }
  static void Scale(void* data, wl_output* output, int32_t factor) {
    if (Output* o = Find(data, output)) o->scale = std::max(1, factor);
  }
  static constexpr wl_output_listener kListener{Geometry, Mode, Done, Scale, nullptr, nullptr};  // bound at 2
};

Connection::Connection() {
  display_ = wl_display_connect(nullptr);
  if (!display_) {
    failure_ = CannotConnect(CompositorName());
    return;
  }
  xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  registry_ = wl_display_get_registry(display_);
  static const wl_registry_listener kRegistry{Global, GlobalRemove};
  wl_registry_add_listener(registry_, &kRegistry, this);
  // The globals, then what binding them sent (the outputs' modes, the seat's capabilities).
  if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
    failure_ = "the Wayland compositor closed the connection";
    return;
  }
  if (!compositor_ || !subcompositor_ || !shm_ || !wm_base_) {
    failure_ = "the Wayland compositor offers no windows (xdg_wm_base)";
    return;
  }
  decor_ = libdecor_new(display_, &kDecorInterface);
  if (!decor_) failure_ = "libdecor could not be set up";
}

Connection::~Connection() {
  if (!display_) return;
  if (egl_ != EGL_NO_DISPLAY) eglTerminate(egl_);
  if (decor_) libdecor_unref(decor_);
  arrow_.reset();
  if (keyboard_) wl_keyboard_destroy(keyboard_);
  if (pointer_) wl_pointer_destroy(pointer_);
  if (seat_) wl_seat_destroy(seat_);
  for (Output& o : outputs_) wl_output_destroy(o.output);
  if (fractional_scale_) wp_fractional_scale_manager_v1_destroy(fractional_scale_);
  if (viewporter_) wp_viewporter_destroy(viewporter_);
  if (wm_base_) xdg_wm_base_destroy(wm_base_);
  if (shm_) wl_shm_destroy(shm_);
  if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  if (xkb_state_) xkb_state_unref(xkb_state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (xkb_) xkb_context_unref(xkb_);
  wl_display_disconnect(display_);
}

void Connection::Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* c = static_cast<Connection*>(data);
  auto bind = [&](const wl_interface* i, uint32_t most) {
    return wl_registry_bind(registry, name, i, std::min(version, most));
  };
  const std::string what = interface;
  if (what == wl_compositor_interface.name) {
    c->compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (what == wl_subcompositor_interface.name) {
    c->subcompositor_ = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
  } else if (what == wl_shm_interface.name) {
    c->shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (what == xdg_wm_base_interface.name) {
    c->wm_base_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 2));
    xdg_wm_base_add_listener(c->wm_base_, &kWmBaseListener, c);
  } else if (what == wp_viewporter_interface.name) {
    c->viewporter_ = static_cast<wp_viewporter*>(bind(&wp_viewporter_interface, 1));
  } else if (what == wp_fractional_scale_manager_v1_interface.name) {
    c->fractional_scale_ =
        static_cast<wp_fractional_scale_manager_v1*>(bind(&wp_fractional_scale_manager_v1_interface, 1));
  } else if (what == wl_seat_interface.name && !c->seat_) {
    c->BindSeat(static_cast<wl_seat*>(bind(&wl_seat_interface, 5)));
  } else if (what == wl_output_interface.name) {
    Output o;
    o.output = static_cast<wl_output*>(bind(&wl_output_interface, 2));
    o.name = name;
    c->outputs_.push_back(o);
    wl_output_add_listener(o.output, &OutputListeners::kListener, c);
  }
}

void Connection::GlobalRemove(void* data, wl_registry*, uint32_t name) {
  auto* c = static_cast<Connection*>(data);
  auto gone = std::find_if(c->outputs_.begin(), c->outputs_.end(), [name](const Output& o) { return o.name == name; });
  if (gone == c->outputs_.end()) return;
  wl_output_destroy(gone->output);
  c->outputs_.erase(gone);
}

EGLDisplay Connection::Egl() {
  if (egl_ == EGL_NO_DISPLAY) {
    egl_ = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(display_));
    if (egl_ != EGL_NO_DISPLAY && !eglInitialize(egl_, nullptr, nullptr)) egl_ = EGL_NO_DISPLAY;
    // Desktop OpenGL, not GLES: Mesa then gives a compatibility context, with the fixed
    // functions the views draw with.
    if (egl_ != EGL_NO_DISPLAY) eglBindAPI(EGL_OPENGL_API);
  }
  return egl_;
}

double Connection::ScaleOn(std::optional<double> preferred, const std::vector<wl_output*>& outputs) const {
  std::vector<int> scales;
  for (wl_output* o : outputs) {
    if (const Output* out = OutputOf(o)) scales.push_back(out->scale);
  }
  return ChosenScale(preferred, scales, viewporter_ != nullptr);
}

double Connection::ScaleOnAnyOutput() const {
  std::vector<wl_output*> all;
  for (const Output& o : outputs_) all.push_back(o.output);
  return ScaleOn(std::nullopt, all);
}

const Output* Connection::OutputOf(wl_output* output) const {
  for (const Output& o : outputs_) {
    if (o.output == output) return &o;
  }
  return nullptr;
}

void Connection::Dispatch(int timeout_ms, int also_fd, bool also_write) {
  // libdecor's dispatch can return a count for a read that failed: the display's own error
  // says whether the connection is gone.
  const auto dispatch = [this](int ms) {
    const int dispatched = libdecor_dispatch(decor_, ms);
    if (dispatched < 0 || wl_display_get_error(display_) != 0) CompositorLost();
    return dispatched;
  };
  if (also_fd < 0 || timeout_ms == 0) {
    dispatch(timeout_ms);
    return;
  }
  // What has come already is delivered without waiting; else the wait ends with the first of
  // the display and the other descriptor, and what the display brought is delivered.
  if (dispatch(0) > 0) return;
  Flush();
  pollfd fds[2] = {{libdecor_get_fd(decor_), POLLIN, 0},
                   {also_fd, static_cast<short>(POLLIN | (also_write ? POLLOUT : 0)), 0}};
  if (poll(fds, 2, timeout_ms) > 0 && fds[0].revents != 0) dispatch(0);
}

void Connection::Flush() {
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) CompositorLost();
}

void Connection::Sync() {
  bool answered = false;
  wl_callback* done = wl_display_sync(display_);
  static const wl_callback_listener kDone{[](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback_add_listener(done, &kDone, &answered);
  Flush();
  while (!answered) Dispatch(-1);
  wl_callback_destroy(done);
}

void CommitFrame(libdecor_frame* frame, LogicalSize size, libdecor_configuration* configuration) {
  libdecor_state* state = libdecor_state_new(size.w, size.h);
  libdecor_frame_commit(frame, state, configuration);
  libdecor_state_free(state);
}

}  // namespace platform::wayland
