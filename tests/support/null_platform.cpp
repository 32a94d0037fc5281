#include "null_platform.h"

#include <algorithm>
#include <string>

#include "recording_message_box.h"

namespace null_platform {

using platform::WindowRect;

// ---- controls --------------------------------------------------------------------------------

namespace {

template <typename T>
T* Keep(std::vector<std::unique_ptr<NullControl>>& children, std::unique_ptr<T> made) {
  T* raw = made.get();
  children.push_back(std::move(made));
  return raw;
}

}  // namespace

platform::Frame* NullChildren::AddFrame(const platform::ControlRect& rect, platform::Rgb background) {
  return Keep(children, std::make_unique<NullFrame>(rect, background));
}

platform::Label* NullChildren::AddLabel(const platform::ControlRect& rect, const std::string& caption,
                                        const platform::TextStyle& style, const std::string& tooltip) {
  auto label = std::make_unique<NullLabel>(rect);
  label->SetCaption(caption);
  label->style = style;
  label->tooltip = tooltip;
  return Keep(children, std::move(label));
}

platform::CheckBox* NullChildren::AddCheckBox(const platform::ControlRect& rect, const std::string& caption,
                                              const platform::TextStyle&, platform::Rgb) {
  auto box = std::make_unique<NullCheckBox>(rect);
  box->caption = caption;
  return Keep(children, std::move(box));
}

platform::PushButton* NullChildren::AddPushButton(const platform::ControlRect& rect, const std::string& caption) {
  return Keep(children, std::make_unique<NullPushButton>(rect, caption));
}

platform::PicturePane* NullChildren::AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                                    const std::string& tooltip) {
  auto pane = std::make_unique<NullPicturePane>(
      platform::ControlRect{left, top, picture.width + 2 * border, picture.height + 2 * border}, picture, border);
  pane->tooltip = tooltip;
  return Keep(children, std::move(pane));
}

platform::GlPane* NullChildren::AddGlPane(const platform::ControlRect& rect, platform::Rgb background) {
  return Keep(children, std::make_unique<NullGlPane>(rect, background));
}

void NullCheckBox::SimulateClick() {
  value_ = value_ ? 0 : 1;
  if (click_) click_();
}

bool NullPicturePane::Inside(int x, int y) const {
  const platform::ControlRect r = Rect();
  return x >= 0 && y >= 0 && x < r.width && y < r.height;
}

void NullPicturePane::SimulatePress(int x, int y, int button) {
  pressed_ = button == 1 && Inside(x, y);
}

void NullPicturePane::SimulateRelease(int x, int y, int button) {
  const bool click = pressed_ && button == 1 && Inside(x, y);
  pressed_ = false;
  if (click && click_) click_();
}

// ---- window services -------------------------------------------------------------------------

void NullWindowServices::PublishSizeLimits() {
  const platform::FrameExtents f = window_.CurrentFrame();
  const bool sizing = (style.parts & platform::kStyleSizingBorder) != 0;
  const platform::ClientSizeLimits limits =
      platform::QuerySizeLimits(*this, proc_, window_.screen_w, window_.screen_h, f, f, sizing);
  min_w = limits.min_w;
  min_h = limits.min_h;
  max_w = limits.bounded ? limits.max_w : 0;
  max_h = limits.bounded ? limits.max_h : 0;
}

void NullWindowServices::LockWindowUpdate(bool lock) {
  drawing_held = lock;
  calls.push_back(lock ? "lock" : "unlock");
}

WindowRect NullWindowServices::GetWindowRect() {
  calls.push_back("get rect");
  const platform::FrameExtents f = window_.CurrentFrame();
  const int left = window_.ClientLeft() - f.left, top = window_.ClientTop() - f.top;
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

long NullWindowServices::DefaultProc(platform::WindowMessage&) { return 0; }

// ---- the window ------------------------------------------------------------------------------

NullTopLevelWindow::NullTopLevelWindow(int w, int h, std::string caption, platform::FrameExtents frame,
                                       int screen_width, int screen_height)
    : title(std::move(caption)), screen_w(screen_width), screen_h(screen_height), client_{0, 0, w, h},
      frame_(frame) {}

platform::FrameExtents NullTopLevelWindow::CurrentFrame() const {
  return (services_.style.parts & platform::kStyleCaption) ? frame_ : platform::FrameExtents{};
}

int NullTopLevelWindow::OuterWidth() const {
  const platform::FrameExtents f = CurrentFrame();
  return client_.width + f.left + f.right;
}

int NullTopLevelWindow::OuterHeight() const {
  const platform::FrameExtents f = CurrentFrame();
  return client_.height + f.top + f.bottom;
}

void NullTopLevelWindow::CentreOn(const platform::MonitorRect& m) {
  const platform::FrameExtents f = CurrentFrame();
  const platform::ClientArea a =
      platform::CentredClientArea(m, client_.width, client_.height, f.left, f.right, f.top, f.bottom);
  client_ = {a.x, a.y, a.w, a.h};
}

void NullTopLevelWindow::Show() {
  const bool first = !shown;
  shown = true;
  if (!first) return;
  services_.PublishSizeLimits();
  NotifyResize();
}

void NullTopLevelWindow::UserResize(int w, int h) { ClientChanged(client_.left, client_.top, w, h); }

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
  const platform::FrameExtents f = CurrentFrame();
  ClientChanged(x + f.left, y + f.top, w - f.left - f.right, h - f.top - f.bottom);
}

void NullTopLevelWindow::ClientChanged(int x, int y, int w, int h) {
  const bool sized = w != client_.width || h != client_.height;
  client_ = {x, y, w, h};
  if (sized && shown) NotifyResize();
}

// ---- timers and the platform -----------------------------------------------------------------

NullTimer::NullTimer(std::vector<NullTimer*>& live, double seconds, std::function<void()> what)
    : interval(seconds), tick(std::make_shared<std::function<void()>>(std::move(what))), live_(live) {
  live_.push_back(this);
}

NullTimer::~NullTimer() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

void NullPlatform::SimulateTimersDue() {
  const std::vector<NullTimer*> due = timers;
  for (NullTimer* timer : due) {
    // A tick may destroy any timer, itself included: only those still alive run.
    if (std::find(timers.begin(), timers.end(), timer) == timers.end()) continue;
    const std::shared_ptr<std::function<void()>> tick = timer->tick;
    (*tick)();
  }
}

std::unique_ptr<platform::TopLevelWindow> NullPlatform::CreateTopLevelWindow(int w, int h, const std::string& title,
                                                                             const std::string&) {
  auto made = std::make_unique<NullTopLevelWindow>(w, h, title, frame, screen.width_px, screen.height_px);
  window = made.get();
  return made;
}

std::unique_ptr<platform::ErrorBox> NullPlatform::CreateErrorBox(const std::string&) {
  return std::make_unique<RecordingMessageBox>();
}

PixelImage NullPlatform::DrawPicture(int w, int h, const std::function<void(platform::Canvas&)>&) {
  return PixelImage{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
}

}  // namespace null_platform
