#include "platform/x11/x11_frame_extents.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>

#include "platform/x11/x11_property.h"

namespace platform::x11 {

FrameExtents PredictFrameExtents(int timeout_ms) {
  fl_open_display();
  Display* dpy = fl_display;
  FrameExtents extents;
  if (!WindowManagerSupports(dpy, "_NET_REQUEST_FRAME_EXTENTS")) return extents;

  Atom extents_atom = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
  Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(dpy, probe, PropertyChangeMask);
  SendToRoot(dpy, probe, "_NET_REQUEST_FRAME_EXTENTS");

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    XEvent notify;
    bool answered = false;
    while (XCheckTypedWindowEvent(dpy, probe, PropertyNotify, &notify)) {
      answered = answered || notify.xproperty.atom == extents_atom;
    }
    if (answered && ReadFrameExtents(dpy, probe, extents)) break;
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

}  // namespace platform::x11
