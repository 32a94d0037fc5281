#include "platform/window_manager.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>

namespace platform {

namespace {

// A window property of 32-bit items, freed when it goes.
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

bool WindowManagerSupports(Display* dpy, Atom feature) {
  const Property32 supported(dpy, DefaultRootWindow(dpy),
                             XInternAtom(dpy, "_NET_SUPPORTED", False), XA_ATOM, 4096);
  for (unsigned long i = 0; i < supported.size(); ++i) {
    if (static_cast<Atom>(supported[i]) == feature) return true;
  }
  return false;
}

bool ReadExtents(Display* dpy, Window w, Atom extents_atom, FrameExtents& out) {
  const Property32 v(dpy, w, extents_atom, XA_CARDINAL, 4);
  if (v.size() != 4) return false;
  out = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                     static_cast<int>(v[3])};
  return true;
}

}  // namespace

FrameExtents PredictFrameExtents(int timeout_ms) {
  fl_open_display();
  Display* dpy = fl_display;
  FrameExtents extents;
  Atom request = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
  if (!WindowManagerSupports(dpy, request)) return extents;

  Atom extents_atom = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
  Window root = DefaultRootWindow(dpy);
  Window probe = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(dpy, probe, PropertyChangeMask);

  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = probe;
  ev.xclient.message_type = request;
  ev.xclient.format = 32;
  XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(dpy);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    XEvent notify;
    bool answered = false;
    while (XCheckTypedWindowEvent(dpy, probe, PropertyNotify, &notify)) {
      answered = answered || notify.xproperty.atom == extents_atom;
    }
    if (answered && ReadExtents(dpy, probe, extents_atom, extents)) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
    XEventsQueued(dpy, QueuedAfterReading);
  }
  XDestroyWindow(dpy, probe);
  XFlush(dpy);
  return extents;
}

}  // namespace platform
