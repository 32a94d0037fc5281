#pragma once

// Reading window properties through Xlib, and the frame the window manager announces in one.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::x11 {

// The widths of the decorations the window manager puts around a client window.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const FrameExtents& o) const {
    return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
  }
};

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

 private:
  unsigned char* data_ = nullptr;
  unsigned long count_ = 0;
};

// Whether the window manager lists the named hint in _NET_SUPPORTED.
inline bool WindowManagerSupports(Display* dpy, const char* name) {
  const Atom feature = XInternAtom(dpy, name, False);
  const Property32 supported(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTED", False),
                             XA_ATOM, 4096);
  for (unsigned long i = 0; i < supported.size(); ++i) {
    if (static_cast<Atom>(supported[i]) == feature) return true;
  }
  return false;
}

// Whether the window's _NET_WM_STATE holds the named state.
inline bool HasWindowState(Display* dpy, Window w, const char* name) {
  const Atom state = XInternAtom(dpy, name, False);
  const Property32 states(dpy, w, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 64);
  for (unsigned long i = 0; i < states.size(); ++i) {
    if (static_cast<Atom>(states[i]) == state) return true;
  }
  return false;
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
