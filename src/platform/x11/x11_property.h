#pragma once

#include "platform/window_services.h"

// Talking to the window manager through Xlib: the properties it and the windows keep, the
// frame it announces in one, and the client messages it listens to.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::x11 {

// The widths of the decorations the window manager puts around a client window.

// A window property of 32-bit items, freed when it goes. Empty when the property is missing
// or of another format.
class Property32 {
 public:
  Property32(Display* dpy, Window w, Atom name, Atom type, long max_items) {
    Atom actual = None;
    int format = 0;
    unsigned long after = 0;
    if (XGetWindowProperty(dpy, w, name, 0, max_items, False, type, &actual, &format, &count_,
                           &after, &data_) != Success || format != 32) {
      count_ = 0;
    }
  }
  ~Property32() {
    if (data_) XFree(data_);
  }
  Property32(const Property32&) = delete;
  Property32& operator=(const Property32&) = delete;

  unsigned long size() const { return count_; }
  // Xlib hands 32-bit items to clients as longs.
  long operator[](unsigned long i) const { return reinterpret_cast<const long*>(data_)[i]; }
  // Whether a list of atoms holds this one.
  bool Holds(Atom atom) const {
    for (unsigned long i = 0; i < count_; ++i) {
      if (static_cast<Atom>((*this)[i]) == atom) return true;
    }
    return false;
  }

 private:
  unsigned char* data_ = nullptr;
  unsigned long count_ = 0;
};

// Whether the window manager lists the named hint in _NET_SUPPORTED.
inline bool WindowManagerSupports(Display* dpy, const char* name) {
  const Property32 supported(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTED", False),
                             XA_ATOM, 4096);
  return supported.Holds(XInternAtom(dpy, name, False));
}

// The states the window manager keeps for the window (_NET_WM_STATE), read once for as many
// questions as there are.
class WindowStates {
 public:
  WindowStates(Display* dpy, Window w)
      : dpy_(dpy), states_(dpy, w, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 64) {}
  bool Has(const char* name) const { return states_.Holds(XInternAtom(dpy_, name, False)); }

 private:
  Display* dpy_;
  Property32 states_;
};

// Sends a client message about w to the root window, where the window manager listens.
inline void SendToRoot(Display* dpy, Window w, const char* type, long l0 = 0, long l1 = 0,
                       long l2 = 0, long l3 = 0, long l4 = 0) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy, type, False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = l0;
  ev.xclient.data.l[1] = l1;
  ev.xclient.data.l[2] = l2;
  ev.xclient.data.l[3] = l3;
  ev.xclient.data.l[4] = l4;
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(dpy);
}

// The window's _NET_FRAME_EXTENTS; false while the window manager has not set them.
inline bool ReadFrameExtents(Display* dpy, Window w, FrameExtents& out) {
  const Property32 v(dpy, w, XInternAtom(dpy, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 4);
  if (v.size() != 4) return false;
  out = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                     static_cast<int>(v[3])};
  return true;
}

}  // namespace platform::x11
