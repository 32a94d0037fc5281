#include "platform/web/web_controls.h"

#include <algorithm>

#include "platform/web/web_page.h"

namespace platform::web {

namespace {

int Colour(Rgb c) { return Packed(c.r, c.g, c.b); }
int Face(FontFace f) { return f == FontFace::kArialBold ? 1 : 0; }

class WebFrame final : public WebControl, public MadeControlParent<Frame, WebChildMaker> {
 public:
  WebFrame(EventTable& events, int parent, const ControlRect& rect, Rgb background)
      : WebControl(events, parent, kFrameElement, rect, background), MadeControlParent(events, Element()) {}
};

class WebLabel final : public WebControl, public Label {
 public:
  WebLabel(EventTable& events, int parent, const ControlRect& rect, const std::string& caption,
           const TextStyle& style, const std::string& tip)
      : WebControl(events, parent, kLabelElement, rect, Rgb{0, 0, 0}, caption, tip), caption_(caption), style_(style) {
    Restyle();
  }
  void SetCaption(const std::string& caption) override {
    caption_ = caption;
    tellumbra_control_text(id_, caption_.c_str(), Face(style_.face), style_.pixels, Colour(style_.colour));
  }
  std::string Caption() const override { return caption_; }
  void SetTextStyle(const TextStyle& style) override {
    style_ = style;
    Restyle();
  }

 private:
  void Restyle() { tellumbra_control_text(id_, nullptr, Face(style_.face), style_.pixels, Colour(style_.colour)); }
  std::string caption_;
  TextStyle style_;
};

class WebCheckBox final : public WebControl, public CheckBox {
 public:
  WebCheckBox(EventTable& events, int parent, const ControlRect& rect, const std::string& caption,
              const TextStyle& style, Rgb background)
      : WebControl(events, parent, kCheckElement, rect, background, caption) {
    SetTextStyle(style);
    // The browser has changed the value by the time the change is heard.
    events_.Listen(id_, [this](const PageEvent&) {
      if (click_) click_();
    });
  }
  int Value() const override { return tellumbra_check_get(id_); }
  void SetValue(int value) override { tellumbra_check_set(id_, value != 0); }
  void OnClick(std::function<void()> click) override { click_ = std::move(click); }
  void SetTextStyle(const TextStyle& style) override {
    tellumbra_control_text(id_, nullptr, Face(style.face), style.pixels, Colour(style.colour));
  }

 private:
  std::function<void()> click_;
};

class WebPushButton final : public WebControl, public PushButton {
 public:
  WebPushButton(EventTable& events, int parent, const ControlRect& rect, const std::string& caption)
      : WebControl(events, parent, kButtonElement, rect, Rgb{0, 0, 0}, caption) {}
};

class WebPicturePane final : public WebControl, public PicturePane {
 public:
  WebPicturePane(EventTable& events, int parent, int left, int top, const PixelImage& picture, int border,
                 const std::string& tip)
      : WebControl(events, parent, kPictureElement, ControlRect{left, top, 0, 0}, Rgb{0, 0, 0}, "", tip),
        tip_(tip),
        border_(border) {
    SetPicture(picture);
    events_.Listen(id_, [this](const PageEvent&) {
      if (click_) click_();
    });
  }
  void OnClick(std::function<void()> click) override {
    click_ = std::move(click);
    // A button for assistive technology, which can press it; the keyboard's order stays as on
    // the desktop, where the pane takes no focus.
    tellumbra_control_accessible(id_, "button", tip_.c_str(), "");
  }
  void SetPicture(const PixelImage& picture) override {
    // RGB rows from the top, whatever the picture's channels.
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const uint8_t* p = picture.At(x, y);
        uint8_t* q = &rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
        q[0] = p[0], q[1] = picture.channels >= 3 ? p[1] : p[0], q[2] = picture.channels >= 3 ? p[2] : p[0];
      }
    }
    tellumbra_picture_set(id_, rgb.data(), picture.width, picture.height, border_);
    rect_.width = picture.width + 2 * border_;
    rect_.height = picture.height + 2 * border_;
  }

 private:
  std::string tip_;
  int border_;
  std::function<void()> click_;
};

}  // namespace

WebControl::WebControl(EventTable& events, int parent, int kind, const ControlRect& rect, Rgb background,
                       const std::string& text, const std::string& tip)
    : events_(events),
      id_(tellumbra_control_create(parent, kind, rect.left, rect.top, rect.width, rect.height, Colour(background),
                                   text.c_str(), tip.c_str())),
      rect_(rect) {}

WebControl::~WebControl() {
  events_.Forget(id_);
  tellumbra_control_destroy(id_);
}

void WebControl::Move(const ControlRect& rect) {
  rect_ = rect;
  tellumbra_control_move(id_, rect.left, rect.top, rect.width, rect.height);
}

void WebControl::SetFocus() { tellumbra_control_focus(id_); }

WebChildMaker::~WebChildMaker() {
  // Latest first, as they lie.
  while (!children_.empty()) children_.pop_back();
}

Frame* WebChildMaker::AddFrame(const ControlRect& rect, Rgb background) {
  auto* f = new WebFrame(events_, element_, rect, background);
  children_.emplace_back(f);
  return f;
}

Label* WebChildMaker::AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                               const std::string& tooltip) {
  auto* l = new WebLabel(events_, element_, rect, caption, style, tooltip);
  children_.emplace_back(l);
  return l;
}

CheckBox* WebChildMaker::AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                                     Rgb background) {
  auto* c = new WebCheckBox(events_, element_, rect, caption, style, background);
  children_.emplace_back(c);
  return c;
}

PushButton* WebChildMaker::AddPushButton(const ControlRect& rect, const std::string& caption) {
  auto* b = new WebPushButton(events_, element_, rect, caption);
  children_.emplace_back(b);
  return b;
}

PicturePane* WebChildMaker::AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                           const std::string& tooltip) {
  auto* p = new WebPicturePane(events_, element_, left, top, picture, border, tooltip);
  children_.emplace_back(p);
  return p;
}

GlPane* WebChildMaker::AddGlPane(const ControlRect& rect, Rgb background) {
  auto* p = new WebGlPane(events_, element_, rect, background);
  children_.emplace_back(p);
  return p;
}

bool WebChildMaker::GlPaneCovers(int w, int h) const {
  return std::any_of(children_.begin(), children_.end(), [&](const auto& child) {
    const ControlRect r = child->Rect();
    return dynamic_cast<const WebGlPane*>(child.get()) && r.left <= 0 && r.top <= 0 && r.left + r.width >= w &&
           r.top + r.height >= h;
  });
}

WebGlPane::WebGlPane(EventTable& events, int parent, const ControlRect& rect, Rgb background)
    : WebControl(events, parent, kGlElement, rect, background),
      MadeControlParent(events, Element()),
      surface_("#tellumbra-gl-" + std::to_string(Element())) {
  tellumbra_gl_size(id_, rect.width, rect.height);
  events_.Listen(id_, [this](const PageEvent& e) {
    if (e.kind == kPaint && paint_) paint_();
  });
}

WebGlPane::~WebGlPane() = default;

void WebGlPane::Move(const ControlRect& rect) {
  WebControl::Move(rect);
  tellumbra_gl_size(id_, rect.width, rect.height);
}

bool WebGlPane::Seen() { return tellumbra_page_visible() != 0; }

void WebGlPane::Describe(const std::string& name, const std::string& description) {
  tellumbra_control_accessible(id_, "img", name.c_str(), description.c_str());
}

}  // namespace platform::web
