#include "platform/x11/x11_top_level_window.h"

// Fl_X, to give a window its X window before it is shown.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>
#include <FL/Fl_RGB_Image.H>
#include <X11/Xatom.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <string>
#include <vector>

#include "platform/x11/x11_frame_extents.h"
#include "platform/x11/x11_screen.h"

namespace platform::x11 {

namespace {

// FLTK has one list of event handlers for the whole program; the windows register here.
std::vector<X11TopLevelWindow*>& Windows() {
  static std::vector<X11TopLevelWindow*> windows;
  return windows;
}

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

}  // namespace

namespace {

// The window as assistive technology reads it: its client area on the screen, seen while it is
// mapped and not iconified, active while one of its widgets has FLTK's focus (FLTK takes the
// focus away when the window loses the X focus).
AccessibleHooks WindowHooks(X11TopLevelWindow& window) {
  AccessibleHooks hooks;
  hooks.rect = [&window] { return ControlRect{window.x(), window.y(), window.w(), window.h()}; };
  hooks.showing = [&window] { return window.shown() && window.visible(); };
  hooks.focused = [&window] { return Fl::focus() && Fl::focus()->top_window() == &window; };
  return hooks;
}

}  // namespace

AccessibleTree* TreeOf(const Fl_Widget& widget) {
  auto* window = dynamic_cast<X11TopLevelWindow*>(widget.top_window());
  return window ? &window->Accessible() : nullptr;
}

X11TopLevelWindow::X11TopLevelWindow(int w, int h, const std::string& title, const std::string& class_name,
                                     atspi::Bridge* bridge)
    : Fl_Window(w, h),
      X11ControlParent<TopLevelWindow>(*this, ParentKind::kWindow),
      accessible_(title, KeyOf(*this), WindowHooks(*this)),
      bridge_(bridge) {
  if (bridge_) bridge_->AddWindow(accessible_, class_name);
  end();
  copy_label(title.c_str());
  xclass(class_name.c_str());
  size_range(1, 1);  // a sizable border; the size limits come with the window's procedure
  callback(CloseRequested);
  if (Windows().empty()) Fl::add_handler(WatchProperties);
  Windows().push_back(this);
}

X11TopLevelWindow::~X11TopLevelWindow() {
  // Before the widgets go: nothing may read them after this.
  if (bridge_) bridge_->RemoveWindow(accessible_);
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  if (windows.empty()) Fl::remove_handler(WatchProperties);
}

void X11TopLevelWindow::SetIcon(const PixelImage& picture) {
  const Fl_RGB_Image image(picture.pixels.data(), picture.width, picture.height, picture.channels);
  icon(&image);  // copied, and published as the window's icon when it is shown
}

GlPane* X11TopLevelWindow::AddGlPane(const ControlRect& rect, Rgb background) {
  GlPane* pane = X11ControlParent<TopLevelWindow>::AddGlPane(rect, background);
  resizable(dynamic_cast<Fl_Widget*>(pane));
  return pane;
}

void X11TopLevelWindow::CloseRequested(Fl_Widget* widget, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  static_cast<X11TopLevelWindow*>(widget)->NotifyClose();
}

int X11TopLevelWindow::handle(int event) {
  // A key that the focused control has no use for comes back to the window as a shortcut.
  // Escape would close an FLTK window by default; here it goes to the owner like F11.
  if (event == FL_SHORTCUT) {
    if (Fl::event_key() == FL_F + 11) {
      NotifyKey(WindowKey::kF11);
      return 1;
    }
    if (Fl::event_key() == FL_Escape) {
      NotifyKey(WindowKey::kEscape);
      return 1;
    }
  }
  return Fl_Window::handle(event);
}

void X11TopLevelWindow::CentreOn(const MonitorRect& m) {
  frame_ = PredictFrameExtents(200);
  normal_frame_ = frame_;
  // Some window managers cannot tell the frame in advance (KWin), or do not answer (fluxbox):
  // the real one, when it comes within moments of mapping, before anyone can have moved the
  // window, centres it again, once.
  centring_.Centred(m);
  PlaceCentred(m);
}

void X11TopLevelWindow::PlaceCentred(const MonitorRect& m) {
  // The size limits, once published, still hold for a window made to fit.
  const ControlRect a =
      CentredClientArea(m, w(), h(), frame_.left, frame_.right, frame_.top, frame_.bottom);
  resize(a.left, a.top, a.width, a.height);
}

void X11TopLevelWindow::SetTopmost(bool above) {
  above_ = above;
  if (managed_) SendTopmost();
}

void X11TopLevelWindow::SendTopmost() { SendState(above_, "_NET_WM_STATE_ABOVE"); }

void X11TopLevelWindow::SendState(bool add, const char* state) {
  // _NET_WM_STATE_ADD or _REMOVE; the last 1 says it comes from a normal application.
  SendToRoot(fl_display, fl_xid(this), "_NET_WM_STATE", add ? 1 : 0,
             static_cast<long>(AtomNamed(state)), 0, 1);
}

bool X11TopLevelWindow::CanAskForFullScreen() {
  return shown() && managed_ && WindowManagerSupports(fl_display, "_NET_WM_STATE_FULLSCREEN");
}

void X11TopLevelWindow::EnterFullScreenState(const MonitorRect& monitor) {
  full_screen_asked_ = true;
  full_screen_seen_ = false;
  // On the way back from full screen still, the window has the full-screen frame now; the
  // frame to come back with is still the one it had before.
  if (!restore_) frame_before_full_screen_ = frame_;
  restore_.reset();
  placement_.reset();
  if (WindowManagerSupports(fl_display, "_NET_WM_FULLSCREEN_MONITORS")) {
    if (const auto head = XineramaIndexOf(fl_display, monitor)) {
      SendToRoot(fl_display, fl_xid(this), "_NET_WM_FULLSCREEN_MONITORS", *head, *head, *head, *head, 1);
    }
  }
  SendState(true, "_NET_WM_STATE_FULLSCREEN");
}

void X11TopLevelWindow::LeaveFullScreenState(int x, int y, int w, int h) {
  full_screen_asked_ = false;
  full_screen_seen_ = false;
  restore_ = Placement{x, y, w, h, std::chrono::steady_clock::now(), std::nullopt};
  SendState(false, "_NET_WM_STATE_FULLSCREEN");
  // A window manager that never took the state up gives nothing to wait for.
  if (!WindowStates(fl_display, fl_xid(this)).Has("_NET_WM_STATE_FULLSCREEN")) StateChanged();
}

void X11TopLevelWindow::Realise() {
  if (shown() || closed_) return;
  // What FLTK sets up when it shows a top-level window, less the map: the same visual and
  // events, the title, the protocols, the class, the hints and the icon.
  XSetWindowAttributes attr{};
  attr.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                    KeymapStateMask | FocusChangeMask | ButtonPressMask | ButtonReleaseMask |
                    EnterWindowMask | LeaveWindowMask | PointerMotionMask | PropertyChangeMask;
  attr.colormap = fl_colormap;
  attr.border_pixel = 0;
  attr.bit_gravity = 0;
  const Window xid = XCreateWindow(
      fl_display, RootWindow(fl_display, fl_screen), x(), y(), static_cast<unsigned>(std::max(1, w())),
      static_cast<unsigned>(std::max(1, h())), 0, fl_visual->depth, InputOutput, fl_visual->visual,
      CWEventMask | CWColormap | CWBorderPixel | CWBitGravity, &attr);
  Fl_X* xp = Fl_X::set_xid(this, xid);
  XSetWMProperties(fl_display, xid, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
  const long pid = static_cast<long>(getpid());
  XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  label(label(), iconlabel());  // WM_NAME and _NET_WM_NAME, now that there is a window
  Atom delete_window = AtomNamed("WM_DELETE_WINDOW");
  XSetWMProtocols(fl_display, xid, &delete_window, 1);
  if (xclass()) {
    std::string instance = xclass(), klass = instance;
    if (!klass.empty()) klass[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(klass[0])));
    XClassHint hint{instance.data(), klass.data()};
    XSetClassHint(fl_display, xid, &hint);
  }
  XWMHints* hints = XAllocWMHints();
  hints->input = True;
  hints->flags = InputHint;
  XSetWMHints(fl_display, xid, hints);
  XFree(hints);
  xp->sendxjunk();
  xp->set_icons();
  realised_unmapped_ = true;
}

void X11TopLevelWindow::show() {
  const bool first = !shown() || realised_unmapped_;
  if (realised_unmapped_) {
    // The rest of a first show: the hints with the place it was given since, the map, and
    // the children.
    realised_unmapped_ = false;
    Fl_X::i(this)->sendxjunk();
    XMapWindow(fl_display, fl_xid(this));
    set_visible();
    handle(FL_SHOW);
    redraw();
  } else {
    Fl_Window::show();
  }
  if (!first) return;
  FrameChanged();
  NotifyResize();
}

void X11TopLevelWindow::PlaceOuter(int x, int y, int w, int h) {
  placement_ = Placement{x, y, w, h, std::chrono::steady_clock::now(), std::nullopt};
  ApplyPlacement();
}

WindowRect X11TopLevelWindow::OuterRect() {
  if (const auto destination = Destination()) return *destination;
  const int left = x() - frame_.left, top = y() - frame_.top;
  return WindowRect{left, top, left + OuterWidth(), top + OuterHeight()};
}

std::optional<WindowRect> X11TopLevelWindow::Destination() const {
  const auto outer = [](const Placement& p) { return WindowRect{p.x, p.y, p.x + p.w, p.y + p.h}; };
  if (restore_) return outer(*restore_);
  if (placement_ && !placement_->reached) return outer(*placement_);
  return std::nullopt;
}

ControlRect X11TopLevelWindow::ClientOf(const Placement& p) const {
  // Static gravity: the client goes where it is put and the frame grows around it.
  return ControlRect{p.x + frame_.left, p.y + frame_.top, std::max(1, p.w - frame_.left - frame_.right),
                    std::max(1, p.h - frame_.top - frame_.bottom)};
}

void X11TopLevelWindow::ApplyPlacement() {
  placement_->reached.reset();
  const ControlRect a = ClientOf(*placement_);
  applying_ = true;  // our own request, also when made while a report is being handled
  resize(a.left, a.top, a.width, a.height);
  applying_ = false;
  // FLTK sends nothing when it believes the window has that geometry already, but while the
  // frame changes an earlier request of ours may still be on its way: this one must be the
  // last the window manager sees.
  if (shown()) {
    XMoveResizeWindow(fl_display, fl_xid(this), a.left, a.top, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
  }
}

void X11TopLevelWindow::hide() {
  managed_ = false;
  realised_unmapped_ = false;
  Fl_Window::hide();
}

void X11TopLevelWindow::resize(int x, int y, int w, int h) {
  const bool sized = w != this->w() || h != this->h();
  // FLTK calls this for the program's own requests and for the server's reports of where the
  // window is (ConfigureNotify); only a report says that a placement has been carried out.
  bool put_back = false;
  const bool reported = fl_xevent && fl_xevent->type == ConfigureNotify;
  const bool judged = placement_ && !applying_ && reported;
  // The monitors are read from the server: only for a report that needs them.
  const bool over_monitor = (judged || (reported && full_screen_asked_)) && CoversAMonitor(x, y, w, h);
  // Shown over a monitor while full screen is asked: the manager has made it full screen, even
  // where it has ended that again before the state was read.
  if (reported && full_screen_asked_ && over_monitor) full_screen_seen_ = true;
  if (judged) {
    switch (Judge(*placement_, ClientOf(*placement_), ControlRect{x, y, w, h}, over_monitor,
                  std::chrono::steady_clock::now())) {
      case PlacementReport::kMovedByAnother:
        placement_.reset();  // and not put back when the frame changes next
        break;
      case PlacementReport::kShiftedByFrame:
        put_back = true;
        break;
      case PlacementReport::kNothing:
        break;
    }
  }
  Fl_Window::resize(x, y, w, h);
  if (sized && shown() && !realised_unmapped_) NotifyResize();
  if (put_back) ApplyPlacement();
}

bool X11TopLevelWindow::CoversAMonitor(int x, int y, int w, int h) const {
  for (const MonitorRect& m : ReadMonitors(fl_display)) {
    if (m.x == x && m.y == y && m.width == w && m.height == h) return true;
  }
  return false;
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

void X11TopLevelWindow::StateChanged() {
  const WindowStates states(fl_display, fl_xid(this));
  maximised_ = states.Has("_NET_WM_STATE_MAXIMIZED_VERT") || states.Has("_NET_WM_STATE_MAXIMIZED_HORZ");
  if (restore_ && !states.Has("_NET_WM_STATE_FULLSCREEN")) {
    // Out of full screen: the frame it had before, whatever the extents say on the way.
    frame_ = frame_before_full_screen_;
    normal_frame_ = frame_;
    placement_ = restore_;
    placement_->asked = std::chrono::steady_clock::now();
    restore_.reset();
    ApplyPlacement();
    FrameChanged();
  }
  if (full_screen_asked_ && states.Has("_NET_WM_STATE_FULLSCREEN")) {
    full_screen_seen_ = true;
  } else if (full_screen_asked_ && full_screen_seen_) {
    // Out of full screen without being asked: the owner follows, and asks the way back from
    // here, which finds the state gone and restores the window at once.
    full_screen_seen_ = false;
    services_.NotifyDesktopChange(DesktopChange::kFullScreenEnded);
  }
}

void X11TopLevelWindow::PropertyChanged(unsigned long atom) {
  if (atom == AtomNamed("_NET_WM_STATE")) {
    StateChanged();
  } else if (atom == AtomNamed("_NET_FRAME_EXTENTS")) {
    FrameExtents now;
    ReadFrameExtents(fl_display, fl_xid(this), now);
    if (centring_.Watching()) {
      // The first frame announced. When it differs from the one the window was centred with,
      // once more, with it.
      if (const auto monitor = centring_.Due(); monitor && !(now == frame_)) {
        frame_ = now;
        normal_frame_ = now;
        PlaceCentred(*monitor);
      }
      centring_.End();
    }
    if (!(now == frame_)) {
      frame_ = now;
      // The limits keep the frame of the plain window while it is maximised or full screen,
      // and while the way back from full screen has not finished.
      if (!maximised_ && !full_screen_asked_ && !restore_) normal_frame_ = now;
      FrameChanged();
      if (placement_ && placement_->Holds(std::chrono::steady_clock::now())) {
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
