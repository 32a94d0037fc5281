#include "null_platform.h"

#include <algorithm>
#include <climits>
#include <string>

namespace null_platform {

using platform::WindowRect;

void NullWindowServices::PublishSizeLimits() {
  const Frame f = window_.CurrentFrame();
  const int frame_w = f.left + f.right, frame_h = f.top + f.bottom;
  platform::SizeLimitQuery limits;
  limits.min_track_size = {frame_w + 1, frame_h + 1};
  limits.max_track_size = {INT_MAX, INT_MAX};
  platform::WindowMessage query{platform::WindowMessage::Kind::kSizeLimitQuery, &limits, 0};
  CallWindowProc(proc_, query);
  min_w = limits.min_track_size.x - frame_w;
  min_h = limits.min_track_size.y - frame_h;
  const bool bounded = limits.max_track_size.x < INT_MAX && limits.max_track_size.y < INT_MAX;
  const bool sizing = (style.parts & platform::kStyleSizingBorder) != 0;
  max_w = bounded && sizing ? limits.max_track_size.x - frame_w : 0;
  max_h = bounded && sizing ? limits.max_track_size.y - frame_h : 0;
}

void NullWindowServices::LockWindowUpdate(bool lock) {
  drawing_held = lock;
  calls.push_back(lock ? "lock" : "unlock");
}

WindowRect NullWindowServices::GetWindowRect() {
  calls.push_back("get rect");
  const Frame f = window_.CurrentFrame();
  const Fl_Window& w = window_.Widget();
  const int left = w.x() - f.left, top = w.y() - f.top;
  return WindowRect{left, top, left + window_.OuterWidth(), top + window_.OuterHeight()};
}

platform::WindowStyle NullWindowServices::GetWindowStyle() {
  calls.push_back("get style");
  return style;
}

void NullWindowServices::SetWindowStyle(const platform::WindowStyle& s) {
  calls.push_back("set style " + std::to_string(s.parts));
  const bool frame_changed = (s.parts & platform::kStyleCaption) != (style.parts & platform::kStyleCaption);
  style = s;
  window_.StyleChanged(frame_changed);
  PublishSizeLimits();
}

void NullWindowServices::SetWindowPosNotTopmost(int x, int y, int cx, int cy) {
  calls.push_back("place not topmost " + std::to_string(x) + "," + std::to_string(y) + " " +
                  std::to_string(cx) + "x" + std::to_string(cy));
  window_.topmost = false;
  window_.PlaceOuter(x, y, cx, cy);
}

bool NullWindowServices::GetSystemMenu(bool revert) {
  calls.push_back(revert ? "default menu" : "get menu");
  if (revert) menu_removed = 0;
  return !revert && has_menu;
}

void NullWindowServices::DeleteMenu(platform::MenuCommand command) {
  static const char* const kNames[] = {"restore", "move", "size", "minimize", "maximize",
                                       "separator", "close"};
  calls.push_back(std::string("delete ") + kNames[static_cast<int>(command)]);
  menu_removed |= 1u << static_cast<int>(command);
}

void NullWindowServices::DrawMenuBar() { calls.push_back("draw menu"); }

platform::WindowProc NullWindowServices::SetWindowProc(platform::WindowProc proc) {
  const platform::WindowProc previous = proc_;
  proc_ = proc;
  PublishSizeLimits();
  return previous;
}

long NullWindowServices::DefWindowProc(platform::WindowMessage&) { return 0; }

NullTopLevelWindow::NullTopLevelWindow(int w, int h, const char* title, Frame frame)
    : widget_(std::make_unique<Fl_Window>(w, h, title)), frame_(frame) {}

Frame NullTopLevelWindow::CurrentFrame() const {
  return (services_.style.parts & platform::kStyleCaption) ? frame_ : Frame{};
}

int NullTopLevelWindow::OuterWidth() const {
  const Frame f = CurrentFrame();
  return widget_->w() + f.left + f.right;
}

int NullTopLevelWindow::OuterHeight() const {
  const Frame f = CurrentFrame();
  return widget_->h() + f.top + f.bottom;
}

void NullTopLevelWindow::CentreOn(const platform::MonitorRect& m) {
  const Frame f = CurrentFrame();
  const platform::ClientArea a =
      platform::CentredClientArea(m, widget_->w(), widget_->h(), f.left, f.right, f.top, f.bottom);
  widget_->resize(a.x, a.y, a.w, a.h);
}

void NullTopLevelWindow::Show() {
  const bool first = !shown;
  shown = true;
  if (!first) return;
  services_.PublishSizeLimits();
  NotifyResize();
}

void NullTopLevelWindow::UserResize(int w, int h) { ClientChanged(widget_->x(), widget_->y(), w, h); }

void NullTopLevelWindow::StyleChanged(bool frame_changed) {
  if (!frame_changed) return;
  if (placed_) {
    PlaceOuter(placement_.left, placement_.top, placement_.right - placement_.left,
               placement_.bottom - placement_.top);
  }
  if (shown) NotifyResize();  // the outer size changed with the frame
}

void NullTopLevelWindow::PlaceOuter(int x, int y, int w, int h) {
  placed_ = true;
  placement_ = platform::WindowRect{x, y, x + w, y + h};
  const Frame f = CurrentFrame();
  ClientChanged(x + f.left, y + f.top, w - f.left - f.right, h - f.top - f.bottom);
}

void NullTopLevelWindow::ClientChanged(int x, int y, int w, int h) {
  const bool sized = w != widget_->w() || h != widget_->h();
  widget_->resize(x, y, w, h);
  if (sized && shown) NotifyResize();
}

std::unique_ptr<platform::TopLevelWindow> NullPlatform::CreateTopLevelWindow(int w, int h,
                                                                             const char* title) {
  auto made = std::make_unique<NullTopLevelWindow>(w, h, title, frame);
  window = made.get();
  return made;
}

}  // namespace null_platform
