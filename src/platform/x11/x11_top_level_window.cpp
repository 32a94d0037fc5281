#include "platform/x11/x11_top_level_window.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "platform/x11/x11_frame_extents.h"

namespace platform::x11 {

namespace {

// FLTK has one list of event handlers for the whole program; the windows register here.
std::vector<X11TopLevelWindow*>& Windows() {
  static std::vector<X11TopLevelWindow*> windows;
  return windows;
}

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

}  // namespace

X11TopLevelWindow::X11TopLevelWindow(int w, int h, const char* title) : Fl_Window(w, h, title) {
  callback(CloseRequested);
  if (Windows().empty()) Fl::add_handler(WatchProperties);
  Windows().push_back(this);
}

X11TopLevelWindow::~X11TopLevelWindow() {
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  if (windows.empty()) Fl::remove_handler(WatchProperties);
}

void X11TopLevelWindow::CloseRequested(Fl_Widget* widget, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  static_cast<X11TopLevelWindow*>(widget)->NotifyClose();
}

void X11TopLevelWindow::CentreOn(const MonitorRect& m) {
  frame_ = PredictFrameExtents(200);
  // A window larger than the monitor is made to fit it (the size limits, once published,
  // still hold), and keeps its frame's top-left corner, and so its title bar, on it. Window
  // managers push a window that does not fit wherever they like.
  size(std::max(1, std::min(w(), m.width - frame_.left - frame_.right)),
       std::max(1, std::min(h(), m.height - frame_.top - frame_.bottom)));
  position(m.x + std::max(0, (m.width - OuterWidth()) / 2) + frame_.left,
           m.y + std::max(0, (m.height - OuterHeight()) / 2) + frame_.top);
}

void X11TopLevelWindow::SetTopmost(bool above) {
  above_ = above;
  if (managed_) SendTopmost();
}

void X11TopLevelWindow::SendTopmost() {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = fl_xid(this);
  ev.xclient.message_type = AtomNamed("_NET_WM_STATE");
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = above_ ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
  ev.xclient.data.l[1] = static_cast<long>(AtomNamed("_NET_WM_STATE_ABOVE"));
  ev.xclient.data.l[2] = 0;
  ev.xclient.data.l[3] = 1;  // from a normal application
  XSendEvent(fl_display, DefaultRootWindow(fl_display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(fl_display);
}

void X11TopLevelWindow::show() {
  const bool first = !shown();
  Fl_Window::show();
  if (!first) return;
  FrameChanged();
  NotifyResize();
}

void X11TopLevelWindow::PlaceOuter(int x, int y, int w, int h) {
  placement_ = Placement{x, y, w, h, std::chrono::steady_clock::now() + std::chrono::seconds(1)};
  ApplyPlacement();
}

void X11TopLevelWindow::ApplyPlacement() {
  const Placement& p = *placement_;
  // Static gravity: the client goes where it is put and the frame grows around it.
  resize(p.x + frame_.left, p.y + frame_.top, std::max(1, p.w - frame_.left - frame_.right),
         std::max(1, p.h - frame_.top - frame_.bottom));
}

void X11TopLevelWindow::hide() {
  managed_ = false;
  Fl_Window::hide();
}

void X11TopLevelWindow::resize(int x, int y, int w, int h) {
  const bool sized = w != this->w() || h != this->h();
  Fl_Window::resize(x, y, w, h);
  if (sized && shown()) NotifyResize();
}

void X11TopLevelWindow::FrameChanged() { services_.PublishSizeLimits(); }

int X11TopLevelWindow::WatchProperties(int) {
  // FLTK hands on the X events it has no use for; property changes on our windows are among
  // them. Returning 0 leaves the event to anyone else who listens.
  if (!fl_xevent || fl_xevent->type != PropertyNotify) return 0;
  const XPropertyEvent& ev = fl_xevent->xproperty;
  for (X11TopLevelWindow* w : Windows()) {
    if (w->shown() && fl_xid(w) == ev.window) w->PropertyChanged(ev.atom);
  }
  return 0;
}

void X11TopLevelWindow::PropertyChanged(unsigned long atom) {
  if (atom == AtomNamed("_NET_FRAME_EXTENTS")) {
    FrameExtents now;
    ReadFrameExtents(fl_display, fl_xid(this), now);
    if (!(now == frame_)) {
      frame_ = now;
      FrameChanged();
      if (placement_ && std::chrono::steady_clock::now() < placement_->until) {
        ApplyPlacement();  // resizes, and so lays out, when the client size changes
      } else {
        placement_.reset();
      }
      NotifyResize();
    }
  } else if (atom == AtomNamed("WM_STATE")) {
    // The window manager sets WM_STATE once it manages the mapped window, and NormalState
    // (1) is the first moment it listens to state requests.
    const Atom wm_state = static_cast<Atom>(atom);
    const Property32 state(fl_display, fl_xid(this), wm_state, wm_state, 2);
    const bool was_managed = managed_;
    managed_ = state.size() >= 1 && state[0] == NormalState;
    if (managed_ && !was_managed && above_) SendTopmost();
  }
}

}  // namespace platform::x11
