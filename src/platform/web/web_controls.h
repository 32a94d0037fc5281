#pragma once

// The controls as elements of the page: a frame is a div, a label a div with its caption, a
// check box a label with a checkbox input, the covered push button a button, a picture pane a
// canvas with its picture, and a GL pane a div holding its WebGL canvas and the controls over
// it. The browser gives them their focus order, focus marks and tooltips (title).

#include <memory>
#include <string>
#include <vector>

#include "platform/control_parent.h"
#include "platform/controls.h"
#include "platform/web/web_events.h"
#include "platform/web/web_gl_surface.h"

namespace platform::web {

class WebControl : public virtual Control {
 public:
  WebControl(EventTable& events, int parent, int kind, const ControlRect& rect, Rgb background,
             const std::string& text = "", const std::string& tip = "");
  ~WebControl() override;
  WebControl(const WebControl&) = delete;
  WebControl& operator=(const WebControl&) = delete;

  ControlRect Rect() const override { return rect_; }
  void Move(const ControlRect& rect) override;
  void SetFocus() override;
  int Element() const { return id_; }

 protected:
  EventTable& events_;
  int id_;
  ControlRect rect_;
};

// Makes the children of any parent element, and keeps them.
class WebChildMaker : public virtual ControlParent {
 public:
  WebChildMaker(EventTable& events, int element) : events_(events), element_(element) {}
  ~WebChildMaker() override;
  Frame* AddFrame(const ControlRect& rect, Rgb background) override;
  Label* AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                  const std::string& tooltip) override;
  CheckBox* AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                        Rgb background) override;
  PushButton* AddPushButton(const ControlRect& rect, const std::string& caption) override;
  PicturePane* AddPicturePane(int left, int top, const PixelImage& picture, int border,
                              const std::string& tooltip) override;
  GlPane* AddGlPane(const ControlRect& rect, Rgb background) override;
  // Whether a GL pane among the children covers all of (0, 0, w, h).
  bool GlPaneCovers(int w, int h) const;

 private:
  EventTable& events_;
  int element_;
  std::vector<std::unique_ptr<WebControl>> children_;
};

class WebGlPane final : public WebControl, public MadeControlParent<GlPane, WebChildMaker> {
 public:
  WebGlPane(EventTable& events, int parent, const ControlRect& rect, Rgb background);
  ~WebGlPane() override;
  void Move(const ControlRect& rect) override;
  GlSurface& Surface() override { return surface_; }
  void OnPaint(std::function<void()> paint) override { paint_ = std::move(paint); }
  bool Seen() override;
  void Describe(const std::string& name, const std::string& description) override;

 private:
  CanvasSurface surface_;
  std::function<void()> paint_;
};

}  // namespace platform::web
