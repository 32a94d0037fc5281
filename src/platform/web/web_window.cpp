#include "platform/web/web_window.h"

#include <algorithm>

#include "platform/web/web_fit.h"
#include "platform/web/web_page.h"

namespace platform::web {

WebTopLevelWindow::WebTopLevelWindow(EventTable& events, int element, int client_w, int client_h)
    : MadeControlParent(events, element), events_(events), element_(element), ratio_(tellumbra_page_ratio()) {
  events_.Listen(element_, [this](const PageEvent& e) { Heard(e); });
  page_listener_ = events_.ListenToPage([this](const PageEvent& e) { Heard(e); });
  // The size it was made at, not the size its element is laid out at: a frame's page in its
  // first moments may lay it out at nothing (seen as a window 0 pixels wide, held at its least
  // size and overflowing the frame for good).
  designed_w_ = least_w_ = client_w / ratio_;
  designed_h_ = least_h_ = client_h / ratio_;
}

WebTopLevelWindow::~WebTopLevelWindow() {
  events_.Forget(element_);
  events_.ForgetPage(page_listener_);
  Close();
}

void WebTopLevelWindow::Heard(const PageEvent& e) {
  if (closed_) return;
  switch (e.kind) {
    case kResized:
      if (e.target == 0) {
        // Rotated, resized, zoomed, or a frame of another size: the window is fitted again,
        // which may change its scale, and so the resolution it is drawn at, as a zoom does.
        FitToThePage();
        // The page is the screen: a window centred on it stays centred.
        if (centred_ && !full_screen_) CentreOn(PageArea());
      } else if (shown_) {
        NotifyResize();
        PaintBackground();
      }
      break;
    case kKey:
      NotifyKey(e.a == kF11Key ? WindowKey::kF11 : WindowKey::kEscape);
      break;
    case kFullScreen:
      // The browser ends full screen on its own Escape, which the page never hears, and a
      // request it refused ends the same way: the desktop's own end of full screen.
      if (!e.a && full_screen_) {
        full_screen_ = false;
        FitToThePage();
        NotifyDesktopChange(DesktopChange::kFullScreenEnded);
      }
      break;
    default:
      break;
  }
}

void WebTopLevelWindow::RescaleIfTheRatioChanged() {
  // Zoomed, or shown at another scale: the window keeps its size on the page, which is now so
  // many more or fewer of the screen's pixels, and everything in it is laid out again at the
  // new resolution.
  if (tellumbra_page_ratio() == ratio_) return;
  ratio_ = tellumbra_page_ratio();
  NotifyRescale();
  if (shown_) {
    NotifyResize();
    PaintBackground();
  }
}

void WebTopLevelWindow::SetBackground(Rgb colour) {
  background_ = colour;
  background_shown_ = true;
  tellumbra_window_background(element_, Packed(colour.r, colour.g, colour.b));
  if (shown_) PaintBackground();
}

void WebTopLevelWindow::PaintBackground() {
  const bool covered = Children().GlPaneCovers(ClientWidth(), ClientHeight());
  if (covered == !background_shown_) return;
  background_shown_ = !covered;
  tellumbra_window_background(element_, covered ? -1 : Packed(background_.r, background_.g, background_.b));
}

int WebTopLevelWindow::ClientWidth() const { return tellumbra_window_metric(element_, kWidthMetric); }
int WebTopLevelWindow::ClientHeight() const { return tellumbra_window_metric(element_, kHeightMetric); }

void WebTopLevelWindow::SetClientSize(int w, int h) {
  designed_w_ = w / tellumbra_page_ratio();
  designed_h_ = h / tellumbra_page_ratio();
  tellumbra_window_set_size(element_, w, h);
  if (shown_) FitToThePage();
}

void WebTopLevelWindow::FitToThePage() {
  if (closed_) return;
  if (!full_screen_) {
    const PageFit fit = FitToPage(tellumbra_page_css_width(), tellumbra_page_css_height(), designed_w_, designed_h_,
                                  least_w_, least_h_);
    tellumbra_window_fit(element_, fit.width, fit.height, fit.scale);
  }
  RescaleIfTheRatioChanged();
}

void WebTopLevelWindow::Show() {
  if (shown_ || closed_) return;
  shown_ = true;
  // Fitted before it is first laid out: the program's own resize and rescale follow.
  FitToThePage();
  tellumbra_window_show(element_);
  if (centred_) CentreOn(PageArea());
  NotifyResize();
  PaintBackground();
}

void WebTopLevelWindow::Close() {
  if (closed_) return;
  closed_ = true;
  tellumbra_window_close(element_);
}

void WebTopLevelWindow::CentreOn(const MonitorRect& monitor) {
  centred_ = true;
  const ControlRect r = CentredClientArea(monitor, ClientWidth(), ClientHeight(), 0, 0, 0, 0);
  tellumbra_window_set_place(element_, r.left, r.top);
}

WindowRect WebTopLevelWindow::OuterRect() {
  const int left = tellumbra_window_metric(element_, kLeftMetric);
  const int top = tellumbra_window_metric(element_, kTopMetric);
  return WindowRect{left, top, left + ClientWidth(), top + ClientHeight()};
}

void WebTopLevelWindow::SetSizeLimits(const OuterSizeLimits& limits) {
  least_w_ = limits.min_w / tellumbra_page_ratio();
  least_h_ = limits.min_h / tellumbra_page_ratio();
  tellumbra_window_limits(element_, limits.min_w, limits.min_h, limits.max_w, limits.max_h);
}

void WebTopLevelWindow::ClearSizeLimits() { tellumbra_window_limits(element_, 0, 0, 0, 0); }

void WebTopLevelWindow::EnterFullScreen(const std::optional<MonitorRect>&, bool) {
  // The browser draws no frame and offers no commands in full screen; the close is the tab's.
  full_screen_ = true;
  // The screen is the window's: shown at its own size, at the screen's resolution.
  tellumbra_window_fit(element_, -1, -1, 1);
  RescaleIfTheRatioChanged();
  tellumbra_window_full_screen(element_, 1);
}

void WebTopLevelWindow::LeaveFullScreen(const WindowRect&) {
  full_screen_ = false;
  tellumbra_window_full_screen(element_, 0);
  FitToThePage();
}

}  // namespace platform::web
