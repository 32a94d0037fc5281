#pragma once

// The program's window as an element of the page, the page standing for the screen: centred
// in it (and again whenever the page changes its size), fitted to a page smaller than it
// (web_fit.h), its corner draggable within the size limits, full screen through the
// Fullscreen API. A page cannot keep itself above other
// windows, nor give the browser an icon for a window: its abilities say so.

#include <string>

#include "platform/control_parent.h"
#include "platform/top_level_window.h"
#include "platform/web/web_controls.h"
#include "platform/web/web_events.h"

namespace platform::web {

class WebTopLevelWindow final : public MadeControlParent<TopLevelWindow, WebChildMaker>,
                                public WindowServices,
                                public WindowPlacer {
 public:
  // element: the window's element, made at a client size of client_w x client_h pixels.
  WebTopLevelWindow(EventTable& events, int element, int client_w, int client_h);
  ~WebTopLevelWindow() override;

  WindowServices& Services() override { return *this; }
  void SetBackground(Rgb colour) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  int OuterWidth() const override { return ClientWidth(); }
  int OuterHeight() const override { return ClientHeight(); }
  void SetClientSize(int w, int h) override;
  void Show() override;
  void Close() override;
  // The page's resolution: 96 dpi times the device pixel ratio, which the browser's zoom
  // changes, times the scale the window is shown at on a page too small for it: its pixels
  // stay the screen's.
  double OwnDpi() const override { return 96.0 * ratio_; }

  // The page is the screen, the window placed on it; no page keeps itself above others, and
  // its icon is the page's own.
  WindowPlacer* Placer() override { return this; }
  WindowTopmost* Topmost() override { return nullptr; }
  WindowIcon* Icon() override { return nullptr; }
  void CentreOn(const MonitorRect& monitor) override;
  WindowRect OuterRect() override;
  void SetSizeLimits(const OuterSizeLimits& limits) override;
  void ClearSizeLimits() override;
  // The screen the page is shown on: the browser's.
  void EnterFullScreen(const std::optional<MonitorRect>&, bool keep_close) override;
  // Back at the size the page gives it, centred again where it was: the rectangle is not
  // needed.
  void LeaveFullScreen(const WindowRect&) override;

 private:
  void Heard(const PageEvent& e);
  // The background shows only where no view covers the window: the browser composites every
  // frame of a view with whatever lies under it.
  void PaintBackground();
  // The window's size and scale for the page as it is now (none in full screen, where the
  // window is the screen), and, where they or a zoom changed its resolution, all laid out again.
  void FitToThePage();
  void RescaleIfTheRatioChanged();

  EventTable& events_;
  int element_;
  int page_listener_ = 0;
  bool centred_ = false, shown_ = false, closed_ = false;
  bool full_screen_ = false;  // asked for, and not yet left
  double ratio_;
  // In CSS pixels: the size the program made the window, and the least it may have.
  double designed_w_ = 0, designed_h_ = 0, least_w_ = 0, least_h_ = 0;
  Rgb background_{0, 0, 0};
  bool background_shown_ = false;
};

}  // namespace platform::web
