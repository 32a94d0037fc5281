#include "platform/window_manager.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>

namespace platform {

namespace {

bool WindowManagerSupports(Display* dpy, Atom feature) {
  Window root = DefaultRootWindow(dpy);
  Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                         &after, &data) != Success || !data) {
    return false;
  }
  bool found = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == feature;
  XFree(data);
  return found;
}

bool ReadExtents(Display* dpy, Window w, Atom extents_atom, FrameExtents& out) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, w, extents_atom, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) != Success || !data) {
    return false;
  }
  const bool ok = count == 4 && format == 32;
  if (ok) {
    const auto* v = reinterpret_cast<const long*>(data);
    out = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                       static_cast<int>(v[3])};
  }
  XFree(data);
  return ok;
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
