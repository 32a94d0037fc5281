// The seat's side of the connection: the pointer and the keyboard, given where they are as the
// seat gets or loses them, and the input routed to the program's own surfaces (tagged as its
// own), a modal box taking all of it while it is up.

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/wayland/wl_connection.h"
#include "platform/wayland/wl_cursor.h"

namespace platform::wayland {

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

}  // namespace platform::wayland
