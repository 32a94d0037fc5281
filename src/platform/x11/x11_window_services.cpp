#include "platform/monitors.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_window_services.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/x11/x11_property.h"
#include "platform/x11/x11_top_level_window.h"

namespace platform::x11 {

namespace {

Atom MotifHintsAtom() { return XInternAtom(fl_display, "_MOTIF_WM_HINTS", False); }

// A switch's requests go out together at its end.
void SendRequests() {
  if (fl_display) XFlush(fl_display);
}

}  // namespace

void X11WindowServices::ReadOwnHints() {
  if (hints_read_ || !window_.shown()) return;
  const Property32 v(fl_display, fl_xid(&window_), MotifHintsAtom(), AnyPropertyType, 5);
  own_hints_ = MotifHints{};
  if (v.size() == 5) {
    own_hints_ = MotifHints{static_cast<uint32_t>(v[0]), static_cast<uint32_t>(v[1]),
                            static_cast<uint32_t>(v[2]), static_cast<int32_t>(v[3]),
                            static_cast<uint32_t>(v[4])};
  }
  hints_read_ = true;
}

void X11WindowServices::PublishHints(const MotifHints& hints) {
  if (!window_.shown()) return;
  const long data[5] = {static_cast<long>(hints.flags), static_cast<long>(hints.functions),
                        static_cast<long>(hints.decorations), static_cast<long>(hints.input_mode),
                        static_cast<long>(hints.status)};
  const Atom atom = MotifHintsAtom();
  XChangeProperty(fl_display, fl_xid(&window_), atom, atom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data), 5);
  XFlush(fl_display);
}

// The window places itself and keeps itself above: an EWMH manager lets a program do both.
WindowPlacer* X11WindowServices::Placer() { return &window_; }
WindowTopmost* X11WindowServices::Topmost() { return &window_; }

void X11WindowServices::EnterFullScreen(const std::optional<MonitorRect>& on, bool keep_close) {
  const DrawingHold hold(drawing_held_, nullptr, SendRequests);
  ReadOwnHints();
  full_screen_ = true;
  const MonitorRect monitor = on ? *on : PrimaryMonitor(ReadMonitors(fl_display));
  // The decorations first, so that a manager without the state draws no frame round the
  // window it is then asked to place over the monitor; no largest size in full screen.
  PublishHints(FullScreenHints(own_hints_, keep_close));
  PublishSizeLimits();
  if (window_.CanAskForFullScreen()) {
    window_.EnterFullScreenState(monitor);
  } else {
    window_.PlaceOuter(monitor.x, monitor.y, monitor.width, monitor.height);
  }
}

void X11WindowServices::LeaveFullScreen(const WindowRect& r) {
  const DrawingHold hold(drawing_held_, nullptr, SendRequests);
  full_screen_ = false;
  if (window_.InFullScreenState()) {
    window_.LeaveFullScreenState(r.left, r.top, r.right - r.left, r.bottom - r.top);
  } else {
    window_.PlaceOuter(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  PublishHints(WindowedHints(own_hints_));
  PublishSizeLimits();  // the largest size again
}

void X11WindowServices::SetSizeLimits(const OuterSizeLimits& limits) {
  limits_ = limits;
  PublishSizeLimits();
}

void X11WindowServices::ClearSizeLimits() {
  limits_.reset();
  PublishSizeLimits();
}

void X11WindowServices::PublishSizeLimits() {
  if (!window_.shown()) return;
  // The smallest size keeps the plain window's frame, so that it stays put while the window is
  // maximised; the largest follows the frame the window has now, so that a maximised window,
  // whose frame is thinner, still reaches the largest outer size exactly.
  const FrameExtents& plain = window_.FrameForLimits();
  const FrameExtents& now = window_.Frame();
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(fl_display, fl_xid(&window_), &hints, &supplied)) hints.flags = 0;
  hints.flags |= PMinSize;
  hints.min_width = std::max(1, limits_ ? limits_->min_w - plain.left - plain.right : 1);
  hints.min_height = std::max(1, limits_ ? limits_->min_h - plain.top - plain.bottom : 1);
  if (limits_ && !full_screen_) {
    hints.flags |= PMaxSize;
    hints.max_width = std::max(hints.min_width, limits_->max_w - now.left - now.right);
    hints.max_height = std::max(hints.min_height, limits_->max_h - now.top - now.bottom);
  } else {
    hints.flags &= ~PMaxSize;
  }
  XSetWMNormalHints(fl_display, fl_xid(&window_), &hints);
  XFlush(fl_display);
}

}  // namespace platform::x11
