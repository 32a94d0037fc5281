#include "platform/x11/x11_window_services.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>

#include "platform/x11/x11_property.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_top_level_window.h"

namespace platform::x11 {

namespace {

Atom MotifHintsAtom() { return XInternAtom(fl_display, "_MOTIF_WM_HINTS", False); }

}  // namespace

void X11WindowServices::LockWindowUpdate(bool lock) {
  drawing_held_ = lock;
  if (!lock && fl_display) XFlush(fl_display);
}

WindowRect X11WindowServices::GetWindowRect() {
  if (const auto destination = window_.Destination()) return *destination;
  const FrameExtents& f = window_.Frame();
  const int left = window_.x() - f.left, top = window_.y() - f.top;
  return WindowRect{left, top, left + window_.OuterWidth(), top + window_.OuterHeight()};
}

void X11WindowServices::ReadOwnHints() {
  if (hints_read_ || !window_.shown()) return;
  const Property32 v(fl_display, fl_xid(&window_), MotifHintsAtom(), AnyPropertyType, 5);
  own_hints_ = MotifHints{};
  if (v.size() == 5) {
    own_hints_ = MotifHints{static_cast<uint32_t>(v[0]), static_cast<uint32_t>(v[1]),
                            static_cast<uint32_t>(v[2]), static_cast<int32_t>(v[3]),
                            static_cast<uint32_t>(v[4])};
  }
  hints_ = own_hints_;
  hints_read_ = true;
}

WindowStyle X11WindowServices::GetWindowStyle() {
  ReadOwnHints();
  return StyleOf(hints_);
}

void X11WindowServices::SetWindowStyle(const WindowStyle& style) {
  ReadOwnHints();
  hints_ = HintsFor(style, own_hints_);
  PublishHints();
  PublishSizeLimits();  // a sizing border brings the maximum back, its absence lifts it
}

void X11WindowServices::SetWindowPosNotTopmost(int x, int y, int cx, int cy) {
  window_.SetTopmost(false);
  if (window_.InFullScreenState()) {
    window_.LeaveFullScreenState(x, y, cx, cy);
    return;
  }
  // A borderless window asked to cover a monitor is going full screen: where the window
  // manager has a state for that, it is asked for it, and puts the window above its panels.
  const bool borderless = !(StyleOf(hints_).parts & (kStyleCaption | kStyleSizingBorder));
  if (borderless && window_.CanAskForFullScreen()) {
    for (const MonitorRect& m : ReadMonitors(fl_display)) {
      if (m.x == x && m.y == y && m.width == cx && m.height == cy) {
        window_.EnterFullScreenState(m);
        return;
      }
    }
  }
  window_.PlaceOuter(x, y, cx, cy);
}

bool X11WindowServices::GetSystemMenu(bool revert) {
  if (revert) {
    menu_.reset();
    return false;
  }
  return true;
}

void X11WindowServices::DeleteMenu(MenuCommand command) {
  if (!menu_) {
    ReadOwnHints();
    menu_ = ListedFunctions(hints_);
  }
  *menu_ &= ~FunctionOf(command);
}

void X11WindowServices::DrawMenuBar() { PublishHints(); }

void X11WindowServices::PublishHints() {
  if (!window_.shown()) return;
  MotifHints hints = hints_;
  if (menu_) {
    hints.flags |= motif::kHintsFunctions;
    hints.functions = *menu_;
  }
  const long data[5] = {static_cast<long>(hints.flags), static_cast<long>(hints.functions),
                        static_cast<long>(hints.decorations), static_cast<long>(hints.input_mode),
                        static_cast<long>(hints.status)};
  const Atom atom = MotifHintsAtom();
  XChangeProperty(fl_display, fl_xid(&window_), atom, atom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data), 5);
  XFlush(fl_display);
}

WindowProc X11WindowServices::SetWindowProc(WindowProc proc) {
  const WindowProc previous = proc_;
  proc_ = proc;
  PublishSizeLimits();
  return previous;
}

long X11WindowServices::DefaultProc(WindowMessage&) { return 0; }

void X11WindowServices::PublishSizeLimits() {
  if (!window_.shown()) return;
  ReadOwnHints();
  // The smallest size keeps the plain window's frame, so that it stays put while the window is
  // maximised; the largest follows the frame the window has now, so that a maximised window,
  // whose frame is thinner, still reaches the largest outer size exactly.
  const ClientSizeLimits limits =
      QuerySizeLimits(*this, proc_, Fl::w(), Fl::h(), window_.FrameForLimits(), window_.Frame(),
                      (StyleOf(hints_).parts & kStyleSizingBorder) != 0);
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(fl_display, fl_xid(&window_), &hints, &supplied)) hints.flags = 0;
  hints.flags |= PMinSize;
  hints.min_width = limits.min_w;
  hints.min_height = limits.min_h;
  if (limits.bounded) {
    hints.flags |= PMaxSize;
    hints.max_width = limits.max_w;
    hints.max_height = limits.max_h;
  } else {
    hints.flags &= ~PMaxSize;
  }
  XSetWMNormalHints(fl_display, fl_xid(&window_), &hints);
  XFlush(fl_display);
}

}  // namespace platform::x11
