#include "platform/wayland/wl_connection.h"

#include "platform/error_box.h"
#include "platform/wayland/wl_cursor.h"
#include "platform/wayland/wl_words.h"

#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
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

struct SeatListeners {
  static Connection& Of(void* data) { return *static_cast<Connection*>(data); }

  static void Capabilities(void* data, wl_seat*, uint32_t caps) { Of(data).Capabilities(caps); }
  static void Name(void*, wl_seat*, const char*) {}
  static constexpr wl_seat_listener kSeat{Capabilities, Name};

  static InputTarget* Pointed(Connection& c) { return c.TargetOf(c.pointer_surface_); }
  static void Enter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                    wl_fixed_t y) {
    Connection& c = Of(data);
    c.pointer_surface_ = surface;
    // Over a surface of the program's own (modal or not), the arrow; libdecor shows its own
    // over its frame.
    if (c.arrow_ && c.Owns(surface)) {
      auto* owner = static_cast<InputTarget*>(wl_surface_get_user_data(surface));
      c.arrow_->Show(pointer, serial, owner ? owner->Scale() : 1.0);
    }
    c.pointer_x_ = wl_fixed_to_double(x);
    c.pointer_y_ = wl_fixed_to_double(y);
    if (InputTarget* t = Pointed(c)) t->PointerMotion(c.pointer_x_ * t->Scale(), c.pointer_y_ * t->Scale());
  }
  static void Leave(void* data, wl_pointer*, uint32_t, wl_surface*) {
    Connection& c = Of(data);
    if (InputTarget* t = Pointed(c)) t->PointerLeave();
    c.pointer_surface_ = nullptr;
  }
  static void Motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    Connection& c = Of(data);
    c.pointer_x_ = wl_fixed_to_double(x);
    c.pointer_y_ = wl_fixed_to_double(y);
    if (InputTarget* t = Pointed(c)) t->PointerMotion(c.pointer_x_ * t->Scale(), c.pointer_y_ * t->Scale());
  }
  static void Button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
    Connection& c = Of(data);
    InputTarget* t = Pointed(c);
    if (!t) return;
    const MouseButton which = button == BTN_LEFT     ? MouseButton::kLeft
                              : button == BTN_MIDDLE ? MouseButton::kMiddle
                              : button == BTN_RIGHT  ? MouseButton::kRight
                                                     : MouseButton::kOther;
    t->PointerButton(c.pointer_x_ * t->Scale(), c.pointer_y_ * t->Scale(), which,
                     state == WL_POINTER_BUTTON_STATE_PRESSED);
  }
  static void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
  static void Frame(void*, wl_pointer*) {}
  static void AxisSource(void*, wl_pointer*, uint32_t) {}
  static void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void AxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
  static constexpr wl_pointer_listener kPointer{Enter,      Leave,    Motion,       Button, Axis, Frame,
                                                AxisSource, AxisStop, AxisDiscrete, nullptr};  // bound at 5

  static void Keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    Connection& c = Of(data);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
      ::close(fd);
      return;
    }
    void* text = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (text == MAP_FAILED) return;
    xkb_keymap* keymap = xkb_keymap_new_from_string(c.xkb_, static_cast<const char*>(text),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ::munmap(text, size);
    if (!keymap) return;
    if (c.xkb_state_) xkb_state_unref(c.xkb_state_);
    if (c.keymap_) xkb_keymap_unref(c.keymap_);
    c.keymap_ = keymap;
    c.xkb_state_ = xkb_state_new(keymap);
  }
  static void KeyEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    Of(data).keyboard_surface_ = surface;
  }
  static void KeyLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) { Of(data).keyboard_surface_ = nullptr; }
  static void Key(void* data, wl_keyboard*, uint32_t, uint32_t time, uint32_t key, uint32_t state) {
    Connection& c = Of(data);
    if (!c.xkb_state_) return;
    const bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(c.xkb_state_, key + 8);  // evdev to XKB codes
    if (c.key_seen_ && c.TargetOf(c.keyboard_surface_)) c.key_seen_(Report(c.xkb_state_, key + 8, sym, time, pressed));
    if (!pressed) return;
    if (InputTarget* t = c.TargetOf(c.keyboard_surface_)) t->Key(sym);
  }
  // A key as X reports one: XKB's keycodes are X's, and a standard keymap's first eight
  // modifiers are X's, in X's order.
  static KeyReport Report(xkb_state* state, xkb_keycode_t code, xkb_keysym_t sym, uint32_t time, bool pressed) {
    KeyReport report;
    report.pressed = pressed;
    report.keysym = sym;
    report.keycode = code;
    report.modifiers = xkb_state_serialize_mods(state, XKB_STATE_MODS_EFFECTIVE) & 0xFF;
    report.time_ms = time;
    char text[64] = {};
    xkb_state_key_get_utf8(state, code, text, sizeof text);
    // Control characters (Return, Tab, Escape) type no text.
    if (static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F) report.text = text;
    char name[64] = {};
    if (xkb_keysym_get_name(sym, name, sizeof name) > 0) report.name = name;
    return report;
  }
  static void Modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                        uint32_t group) {
    Connection& c = Of(data);
    if (c.xkb_state_) xkb_state_update_mask(c.xkb_state_, depressed, latched, locked, 0, 0, group);
  }
  static void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
  static constexpr wl_keyboard_listener kKeyboard{Keymap, KeyEnter, KeyLeave, Key, Modifiers, RepeatInfo};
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

void Connection::BindSeat(wl_seat* seat) {
  seat_ = seat;
  wl_seat_add_listener(seat_, &SeatListeners::kSeat, this);
}

void Connection::Capabilities(uint32_t caps) {
  // A device is got when the seat gains it and released when the seat loses it.
  const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (pointer && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &SeatListeners::kPointer, this);
    if (!arrow_) arrow_ = std::make_unique<PointerArrow>(compositor_, shm_, viewporter_);
  } else if (!pointer && pointer_) {
    wl_pointer_release(pointer_);
    pointer_ = nullptr;
    pointer_surface_ = nullptr;
  }
  if (keyboard && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &SeatListeners::kKeyboard, this);
  } else if (!keyboard && keyboard_) {
    wl_keyboard_release(keyboard_);
    keyboard_ = nullptr;
    keyboard_surface_ = nullptr;
  }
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

namespace {

// The tag of the program's own surfaces: its address is the mark.
const char* const kProgramSurface = "tellumbra";

}  // namespace

void Connection::Own(wl_surface* surface, InputTarget* target) {
  wl_proxy_set_tag(reinterpret_cast<wl_proxy*>(surface), &kProgramSurface);
  wl_surface_set_user_data(surface, target);
}

void Connection::Disown(wl_surface* surface) {
  wl_surface_set_user_data(surface, nullptr);
  if (pointer_surface_ == surface) pointer_surface_ = nullptr;
  if (keyboard_surface_ == surface) keyboard_surface_ = nullptr;
}

bool Connection::Owns(wl_surface* surface) const {
  return surface && wl_proxy_get_tag(reinterpret_cast<wl_proxy*>(surface)) == &kProgramSurface;
}

InputTarget* Connection::TargetOf(wl_surface* surface) const {
  if (!Owns(surface)) return nullptr;
  auto* target = static_cast<InputTarget*>(wl_surface_get_user_data(surface));
  return !modal_ || target == modal_ ? target : nullptr;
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
