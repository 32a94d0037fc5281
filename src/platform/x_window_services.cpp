#include "platform/x_window_services.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>

#include "platform/x_property.h"

namespace platform {

namespace {

Atom MotifHintsAtom() { return XInternAtom(fl_display, "_MOTIF_WM_HINTS", False); }

bool HasSizingBorder(const WindowStyle& s) {
  return (motif::EffectiveDecorations(s) & (motif::kDecorBorder | motif::kDecorResizeHandle)) != 0;
}

uint32_t FunctionOf(uint32_t command) {
  switch (command) {
    case kScSize: return motif::kFuncResize;
    case kScMove: return motif::kFuncMove;
    case kScMinimize: return motif::kFuncMinimize;
    case kScMaximize: return motif::kFuncMaximize;
    case kScClose: return motif::kFuncClose;
    default: return 0;  // Restore and the separator have no function of their own here
  }
}

}  // namespace

XWindowServices::XWindowServices(TopLevelWindow& window) : window_(window) {
  // FLTK writes the window's hints when it maps it, and the frame decides the client size
  // that the limits allow: publish ours again whenever either happens.
  window_.OnFrameChanged([this] { PublishSizeLimits(); });
}

void XWindowServices::LockWindowUpdate(bool lock) {
  drawing_held_ = lock;
  if (!lock && fl_display) XFlush(fl_display);
}

WindowRect XWindowServices::GetWindowRect() {
  const FrameExtents& f = window_.Frame();
  const int left = window_.x() - f.left, top = window_.y() - f.top;
  return WindowRect{left, top, left + window_.OuterWidth(), top + window_.OuterHeight()};
}

void XWindowServices::ReadStyle() {
  if (style_read_ || !window_.shown()) return;
  const Property32 v(fl_display, fl_xid(&window_), MotifHintsAtom(), AnyPropertyType, 5);
  style_ = WindowStyle{};
  if (v.size() == 5) {
    style_ = WindowStyle{static_cast<uint32_t>(v[0]), static_cast<uint32_t>(v[1]),
                         static_cast<uint32_t>(v[2]), static_cast<int32_t>(v[3]),
                         static_cast<uint32_t>(v[4])};
  }
  style_read_ = true;
}

WindowStyle XWindowServices::GetWindowStyle() {
  ReadStyle();
  return style_;
}

void XWindowServices::SetWindowStyle(const WindowStyle& style) {
  ReadStyle();
  style_ = style;
  style_read_ = true;
  PublishHints();
  PublishSizeLimits();  // a sizing border brings the maximum back, its absence lifts it
}

void XWindowServices::SetWindowPosNotTopmost(int x, int y, int cx, int cy) {
  window_.SetTopmost(false);
  window_.PlaceOuter(x, y, cx, cy);
}

bool XWindowServices::GetSystemMenu(bool revert) {
  if (revert) {
    menu_.reset();
    return false;
  }
  return true;
}

void XWindowServices::DeleteMenu(uint32_t command) {
  if (!menu_) {
    ReadStyle();
    const bool listed = (style_.flags & motif::kHintsFunctions) && !(style_.functions & motif::kFuncAll);
    menu_ = listed ? style_.functions : motif::kEveryFunction;
  }
  *menu_ &= ~FunctionOf(command);
}

void XWindowServices::DrawMenuBar() { PublishHints(); }

void XWindowServices::PublishHints() {
  if (!window_.shown()) return;
  WindowStyle hints = style_;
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

WindowProc XWindowServices::SetWindowProc(WindowProc proc) {
  const WindowProc previous = proc_;
  proc_ = proc;
  PublishSizeLimits();
  return previous;
}

intptr_t XWindowServices::CallWindowProc(WindowProc proc, uint32_t message, uintptr_t wparam,
                                         intptr_t lparam) {
  return proc ? proc(this, message, wparam, lparam) : DefWindowProc(message, wparam, lparam);
}

intptr_t XWindowServices::DefWindowProc(uint32_t, uintptr_t, intptr_t) { return 0; }

void XWindowServices::PublishSizeLimits() {
  if (!window_.shown()) return;
  const FrameExtents& f = window_.Frame();
  const int frame_w = f.left + f.right, frame_h = f.top + f.bottom;
  // What the platform allows on its own: any size.
  MinMaxInfo info;
  info.ptMaxSize = {Fl::w() + frame_w, Fl::h() + frame_h};
  info.ptMaxPosition = {-f.left, -f.top};
  info.ptMinTrackSize = {frame_w + 1, frame_h + 1};
  info.ptMaxTrackSize = {INT_MAX, INT_MAX};
  CallWindowProc(proc_, kWmGetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&info));

  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(fl_display, fl_xid(&window_), &hints, &supplied)) hints.flags = 0;
  hints.flags |= PMinSize;
  hints.min_width = std::max(1, info.ptMinTrackSize.x - frame_w);
  hints.min_height = std::max(1, info.ptMinTrackSize.y - frame_h);
  ReadStyle();
  if (info.ptMaxTrackSize.x < INT_MAX && info.ptMaxTrackSize.y < INT_MAX && HasSizingBorder(style_)) {
    hints.flags |= PMaxSize;
    hints.max_width = std::max(hints.min_width, info.ptMaxTrackSize.x - frame_w);
    hints.max_height = std::max(hints.min_height, info.ptMaxTrackSize.y - frame_h);
  } else {
    hints.flags &= ~PMaxSize;
  }
  XSetWMNormalHints(fl_display, fl_xid(&window_), &hints);
  XFlush(fl_display);
}

}  // namespace platform
