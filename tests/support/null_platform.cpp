#include "null_platform.h"

#include "platform/monitors.h"

#include <algorithm>
#include <string>

#include "recording_error_box.h"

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

platform::Frame* NullChildMaker::AddFrame(const platform::ControlRect& rect, platform::Rgb background) {
  return Keep(children, std::make_unique<NullFrame>(rect, background));
}

platform::Label* NullChildMaker::AddLabel(const platform::ControlRect& rect, const std::string& caption,
                                        const platform::TextStyle& style, const std::string& tooltip) {
  auto label = std::make_unique<NullLabel>(rect);
  label->SetCaption(caption);
  label->style = style;
  label->tooltip = tooltip;
  return Keep(children, std::move(label));
}

platform::CheckBox* NullChildMaker::AddCheckBox(const platform::ControlRect& rect, const std::string& caption,
                                              const platform::TextStyle& style, platform::Rgb) {
  auto box = std::make_unique<NullCheckBox>(rect);
  box->caption = caption;
  box->style = style;
  return Keep(children, std::move(box));
}

platform::PushButton* NullChildMaker::AddPushButton(const platform::ControlRect& rect, const std::string& caption) {
  return Keep(children, std::make_unique<NullPushButton>(rect, caption));
}

platform::PicturePane* NullChildMaker::AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                                    const std::string& tooltip) {
  auto pane = std::make_unique<NullPicturePane>(
      platform::ControlRect{left, top, picture.width + 2 * border, picture.height + 2 * border}, picture, border);
  pane->tooltip = tooltip;
  return Keep(children, std::move(pane));
}

platform::GlPane* NullChildMaker::AddGlPane(const platform::ControlRect& rect, platform::Rgb background) {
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

void NullPicturePane::SimulatePress(int x, int y, platform::MouseButton button) {
  gesture_.Press(button, Inside(x, y));
}

void NullPicturePane::SimulateRelease(int x, int y, platform::MouseButton button) {
  if (gesture_.Release(button, Inside(x, y)) && click_) click_();
}

// ---- window services -------------------------------------------------------------------------

WindowRect NullWindowServices::OuterRect() {
  const platform::FrameExtents f = window_.CurrentFrame();
  const int left = window_.ClientLeft() - f.left, top = window_.ClientTop() - f.top;
  return WindowRect{left, top, left + window_.OuterWidth(), top + window_.OuterHeight()};
}

void NullWindowServices::SetSizeLimits(const platform::OuterSizeLimits& l) {
  intents.push_back("limits " + std::to_string(l.min_w) + "x" + std::to_string(l.min_h) + " to " +
                    std::to_string(l.max_w) + "x" + std::to_string(l.max_h));
  limits = l;
}

void NullWindowServices::ClearSizeLimits() {
  intents.push_back("no limits");
  limits.reset();
}

void NullWindowServices::CentreOn(const platform::MonitorRect& monitor) { window_.CentreOn(monitor); }
void NullWindowServices::SetTopmost(bool above) {
  intents.push_back(above ? "kept above" : "not kept above");
  window_.topmost = above;
}

void NullWindowServices::EnterFullScreen(const std::optional<platform::MonitorRect>& monitor, bool keep_close) {
  // Where the program does not say, the desktop's first monitor.
  const platform::MonitorRect m =
      monitor ? *monitor : desktop_monitors ? desktop_monitors->front() : NullPlatform::OneMonitor().front();
  intents.push_back(std::string(monitor ? "" : "(the desktop's) ") + "full screen on " + std::to_string(m.x) + "," +
                    std::to_string(m.y) + " " + std::to_string(m.width) + "x" + std::to_string(m.height) +
                    (keep_close ? " keeping close" : ""));
  drawing_held_ = true;
  resized_while_held = false;
  full_screen = true;
  commands_offered = false;
  close_offered = keep_close;
  window_.PlaceOuter(m.x, m.y, m.width, m.height);
  drawing_held_ = false;
}

void NullWindowServices::LeaveFullScreen(const platform::WindowRect& r) {
  intents.push_back("windowed at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                    std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
  drawing_held_ = true;
  resized_while_held = false;
  full_screen = false;
  commands_offered = close_offered = true;
  window_.PlaceOuter(r.left, r.top, r.right - r.left, r.bottom - r.top);
  drawing_held_ = false;
}

void NullWindowServices::DesktopEndsFullScreen() {
  full_screen = false;
  commands_offered = close_offered = true;
  const platform::WindowRect now = OuterRect();
  window_.PlaceOuter(now.left, now.top, now.right - now.left, now.bottom - now.top);
  NotifyDesktopChange(platform::DesktopChange::kFullScreenEnded);
}

// ---- the window ------------------------------------------------------------------------------

NullTopLevelWindow::NullTopLevelWindow(int w, int h, std::string caption, platform::FrameExtents frame)
    : title(std::move(caption)), client_{0, 0, w, h}, frame_(frame) {}

platform::FrameExtents NullTopLevelWindow::CurrentFrame() const {
  return services_.full_screen ? platform::FrameExtents{} : frame_;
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
  const platform::ControlRect a =
      platform::CentredClientArea(m, client_.width, client_.height, f.left, f.right, f.top, f.bottom);
  client_ = {a.left, a.top, a.width, a.height};
}

void NullTopLevelWindow::Show() {
  const bool first = !shown;
  shown = true;
  if (first) NotifyResize();
}

void NullTopLevelWindow::UserResize(int w, int h) {
  const platform::FrameExtents f = CurrentFrame();
  const auto& limits = services_.limits;
  if (limits && !services_.full_screen) {
    const int fw = f.left + f.right, fh = f.top + f.bottom;
    w = std::clamp(w + fw, limits->min_w, limits->max_w) - fw;
    h = std::clamp(h + fh, limits->min_h, limits->max_h) - fh;
  }
  ClientChanged(client_.left, client_.top, w, h);
}

void NullTopLevelWindow::SimulateRescale(double dpi, const platform::WindowRect& suggested) {
  own_dpi = dpi;
  NotifyRescale();
  const platform::FrameExtents f = CurrentFrame();
  int w = suggested.right - suggested.left, h = suggested.bottom - suggested.top;
  if (services_.limits && !services_.full_screen) {
    w = std::clamp(w, services_.limits->min_w, services_.limits->max_w);
    h = std::clamp(h, services_.limits->min_h, services_.limits->max_h);
  }
  ClientChanged(suggested.left + f.left, suggested.top + f.top, w - f.left - f.right, h - f.top - f.bottom);
}

void NullTopLevelWindow::PlaceOuter(int x, int y, int w, int h) {
  const platform::FrameExtents f = CurrentFrame();
  ClientChanged(x + f.left, y + f.top, w - f.left - f.right, h - f.top - f.bottom);
}

void NullTopLevelWindow::ClientChanged(int x, int y, int w, int h) {
  const bool sized = w != client_.width || h != client_.height;
  client_ = {x, y, w, h};
  if (sized && services_.DrawingHeld()) services_.resized_while_held = true;
  if (sized && shown) NotifyResize();
}

// ---- timers and the platform -----------------------------------------------------------------

NullTimer::NullTimer(platform::LiveTimers<NullTimer>& live, double seconds, std::function<void()> what)
    : interval(seconds), tick(std::move(what)), live_(live) {
  live_.Add(this);
}

NullTimer::~NullTimer() { live_.Remove(this); }

std::vector<platform::MonitorRect> NullPlatform::OneMonitor() {
  return {platform::MonitorRect{0, 0, 1280, 1024, true}};
}

void NullPlatform::SimulateTimersDue() {
  timers.Round([](NullTimer& timer) { timer.tick(); });
}

std::unique_ptr<platform::TopLevelWindow> NullPlatform::CreateTopLevelWindow(int w, int h, const std::string& title,
                                                                             const std::string&) {
  auto made = std::make_unique<NullTopLevelWindow>(w, h, title, frame);
  made->own_dpi = window_dpi;
  made->Null().desktop_monitors = &monitors;
  window = made.get();
  return made;
}

std::unique_ptr<platform::ErrorBox> NullPlatform::CreateErrorBox(const std::string&) {
  return std::make_unique<RecordingErrorBox>();
}

PixelImage NullPlatform::DrawPicture(int w, int h, const std::function<void(platform::Canvas&)>&) {
  return PixelImage{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
}

}  // namespace null_platform
