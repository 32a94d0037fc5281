#include "platform/wayland/wl_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/wayland/wl_gl_pane.h"
#include "platform/wayland/wl_text.h"

namespace platform::wayland {

Area WlControl::InWindow() const {
  const Area origin = parent_.Origin();
  return Area{origin.x + rect_.left, origin.y + rect_.top, rect_.width, rect_.height};
}

void WlControl::Move(const ControlRect& rect) {
  if (rect == rect_) return;
  Redraw();  // where it was
  rect_ = rect;
  parent_.Scene().moved = true;
  Redraw();
}

WlControl::~WlControl() {
  if (parent_.Scene().focused == this) parent_.Scene().focused = nullptr;
}

bool WlControl::Focused() const { return parent_.Scene().focused == this; }

void WlControl::SetFocus() {
  if (!TakesFocus() || Focused()) return;
  if (WlControl* was = parent_.Scene().focused) was->Redraw();
  parent_.Scene().focused = this;
  Redraw();
}

void WlControl::Redraw() {
  if (Layer* own = OwnLayer()) own->MarkDirty();
  if (Layer* in = parent_.DrawnIn()) in->MarkDirty();
}

namespace {

// A plain rectangle of one colour with children: drawn where its parent is, or, over a GL pane,
// a layer of its own.
class WlFrame final : public WlControl, public WlControlParent<Frame> {
 public:
  WlFrame(WlChildMaker& parent, const ControlRect& rect, Rgb background, bool own_layer);
  ~WlFrame() override { DestroyChildren(); }
  Layer* OwnLayer() override { return own_.get(); }
  void Draw(cairo_t* cr) override {
    SetColour(cr, background_);
    cairo_rectangle(cr, 0, 0, rect_.width, rect_.height);
    cairo_fill(cr);
    Children().DrawChildren(cr);
  }
  bool Button(double x, double y, MouseButton button, bool pressed) override {
    return Children().ChildButton(x, y, button, pressed);
  }
  const WlChildMaker* Inner() const override { return &Children(); }

 private:
  Rgb background_;
  std::unique_ptr<Layer> own_;
  Layer* children_layer_ = nullptr;
};

// A frame's own layer: the frame's rectangle, drawn with its background and children.
class FrameLayer final : public Layer {
 public:
  FrameLayer(Connection& c, WindowScene& scene, Layer* parent, WlFrame& frame)
      : Layer(c, scene, parent), frame_(frame) {}
  Area Place() const override { return frame_.InWindow(); }
  void PointerButton(double x, double y, MouseButton button, bool pressed) override {
    scene_.hover.tip.clear();  // a click puts the tooltip away
    const Area shown = Shown(), place = Place();
    frame_.Button(x + shown.x - place.x, y + shown.y - place.y, button, pressed);
  }

 protected:
  void DrawContents(cairo_t* cr) override { frame_.Draw(cr); }

 private:
  WlFrame& frame_;
};

WlFrame::WlFrame(WlChildMaker& parent, const ControlRect& rect, Rgb background, bool own_layer)
    : WlControl(parent, rect),
      WlControlParent<Frame>(parent.Wayland(), parent.Scene(), children_layer_, this, ParentKind::kFrame),
      background_(background) {
  if (own_layer) own_ = std::make_unique<FrameLayer>(parent.Wayland(), parent.Scene(), parent.DrawnIn(), *this);
  children_layer_ = own_ ? own_.get() : parent.DrawnIn();
}

class WlLabel final : public WlControl, public Label {
 public:
  WlLabel(WlChildMaker& parent, const ControlRect& rect, const std::string& caption, const TextStyle& style,
          const std::string& tip)
      : WlControl(parent, rect), caption_(caption), style_(style), tip_(tip) {}
  std::string Tip() const override { return tip_; }
  void SetCaption(const std::string& caption) override {
    if (caption == caption_) return;
    caption_ = caption;
    Redraw();
  }
  std::string Caption() const override { return caption_; }
  void SetTextStyle(const TextStyle& style) override {
    style_ = style;
    Redraw();
  }
  void Draw(cairo_t* cr) override { PaintTextIn(cr, caption_, style_, {0, 0, rect_.width, rect_.height}, true); }

 private:
  std::string caption_;
  TextStyle style_;
  std::string tip_;
};

// A box with a check mark at the left, the caption to its right, on its background.
class WlCheckBox final : public WlControl, public CheckBox {
 public:
  WlCheckBox(WlChildMaker& parent, const ControlRect& rect, const std::string& caption, const TextStyle& style,
             Rgb background)
      : WlControl(parent, rect), caption_(caption), style_(style), background_(background) {}
  int Value() const override { return value_; }
  void SetValue(int v) override {
    value_ = v ? 1 : 0;
    Redraw();
  }
  void OnClick(std::function<void()> click) override { click_ = std::move(click); }
  void SetTextStyle(const TextStyle& style) override {
    style_ = style;
    Redraw();
  }
  bool TakesFocus() const override { return true; }
  // Space clicks it, as a click of the pointer would.
  void Activate() override { Toggle(); }
  void Draw(cairo_t* cr) override {
    SetColour(cr, background_);
    cairo_rectangle(cr, 0, 0, rect_.width, rect_.height);
    cairo_fill(cr);
    const double box = std::round(style_.pixels * 1.1);
    const double top = std::round((rect_.height - box) / 2);
    cairo_rectangle(cr, 2, top, box, box);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (value_) {
      cairo_move_to(cr, 2 + box * 0.2, top + box * 0.5);
      cairo_line_to(cr, 2 + box * 0.42, top + box * 0.75);
      cairo_line_to(cr, 2 + box * 0.8, top + box * 0.25);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, std::max(1.5, box / 7));
      cairo_stroke(cr);
    }
    const int text_left = static_cast<int>(box) + 6;
    PaintTextIn(cr, caption_, style_, {text_left, 0, rect_.width - text_left, rect_.height}, false);
    if (Focused()) {
      // The focus mark: a dotted rectangle round the caption, as Windows draws it.
      const double dash = std::max(1.0, std::round(style_.pixels / 11.0));
      cairo_set_dash(cr, &dash, 1, 0);
      SetColour(cr, style_.colour);
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, text_left - 2.5, 1.5, rect_.width - text_left + 1, rect_.height - 3);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }
  bool Button(double x, double y, MouseButton button, bool pressed) override {
    if (Clicked(x, y, button, pressed)) Toggle();
    return true;
  }

 private:
  std::string caption_;
  TextStyle style_;
  Rgb background_;
  void Toggle() {
    value_ = value_ ? 0 : 1;  // changed before the handler runs, once per click
    Redraw();
    if (click_) click_();
  }

  int value_ = 0;
  std::function<void()> click_;
};

// Lies wholly under another control and is never seen: it takes the focus and keys, and does
// nothing with them.
class WlPushButton final : public WlControl, public PushButton {
 public:
  WlPushButton(WlChildMaker& parent, const ControlRect& rect) : WlControl(parent, rect) {}
  bool TakesFocus() const override { return true; }
};

class WlPicturePane final : public WlControl, public PicturePane {
 public:
  WlPicturePane(WlChildMaker& parent, int left, int top, const PixelImage& picture, int border, const std::string& tip)
      : WlControl(parent, {left, top, picture.width + 2 * border, picture.height + 2 * border}),
        border_(border),
        tip_(tip) {
    Keep(picture);
  }
  ~WlPicturePane() override {
    if (image_) cairo_surface_destroy(image_);
  }
  WlPicturePane(const WlPicturePane&) = delete;
  WlPicturePane& operator=(const WlPicturePane&) = delete;
  std::string Tip() const override { return tip_; }
  void OnClick(std::function<void()> click) override {
    click_ = std::move(click);
    if (AccessibleTree* tree = parent_.Scene().accessible) tree->SetPress(TreeKey(), AccessibleRole::kPushButton, click_);
  }
  void SetPicture(const PixelImage& picture) override {
    Keep(picture);
    Move({rect_.left, rect_.top, picture.width + 2 * border_, picture.height + 2 * border_});
    Redraw();
  }
  void Draw(cairo_t* cr) override {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, rect_.width, rect_.height);
    cairo_fill(cr);
    if (border_) {
      cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, 0.5, 0.5, rect_.width - 1, rect_.height - 1);
      cairo_stroke(cr);
    }
    cairo_set_source_surface(cr, image_, border_, border_);
    cairo_paint(cr);
  }
  bool Button(double x, double y, MouseButton button, bool pressed) override {
    if (Clicked(x, y, button, pressed) && click_) click_();
    return true;
  }

 private:
  void Keep(const PixelImage& picture) {
    if (image_) cairo_surface_destroy(image_);
    image_ = ImageOf(picture);
  }

  int border_;
  std::string tip_;
  cairo_surface_t* image_ = nullptr;
  std::function<void()> click_;
};

}  // namespace

WlChildMaker::WlChildMaker(Connection& connection, WindowScene& scene, Layer*& layer, WlControl* owner,
                           ParentKind kind)
    : connection_(connection), scene_(scene), layer_(layer), owner_(owner), kind_(kind) {}

WlChildMaker::~WlChildMaker() { Clear(); }

void WlChildMaker::Clear() {
  pressed_child_ = nullptr;
  while (!children_.empty()) children_.pop_back();
}

Area WlChildMaker::Origin() const {
  if (!owner_) return Area{0, 0, scene_.client.w, scene_.client.h};
  return owner_->InWindow();
}

template <typename T>
T* WlChildMaker::Keep(std::unique_ptr<T> made) {
  T* raw = made.get();
  children_.push_back(std::move(made));
  if (layer_) layer_->MarkDirty();
  return raw;
}

void WlChildMaker::Tell(WlControl& child, AccessibleRole role, const std::string& name, AccessibleHooks hooks) {
  if (!scene_.accessible) return;
  hooks.rect = [&child] {
    const Area a = child.InWindow();
    return ControlRect{a.x, a.y, a.w, a.h};
  };
  if (child.TakesFocus()) hooks.focused = [&child] { return child.Focused(); };
  scene_.accessible->Add(owner_ ? owner_->TreeKey() : nullptr, child.TreeKey(), role, name, child.TakesFocus(), std::move(hooks));
}

Frame* WlChildMaker::AddFrame(const ControlRect& rect, Rgb background) {
  auto* frame = Keep(std::make_unique<WlFrame>(*this, rect, background, FrameHasOwnSurface(kind_)));
  Tell(*frame, AccessibleRole::kPanel, "");
  return frame;
}

Label* WlChildMaker::AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                              const std::string& tooltip) {
  auto* label = Keep(std::make_unique<WlLabel>(*this, rect, caption, style, tooltip));
  AccessibleHooks hooks;
  hooks.text = [label] { return label->Caption(); };
  Tell(*label, AccessibleRole::kLabel, caption, std::move(hooks));
  return label;
}

CheckBox* WlChildMaker::AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                                    Rgb background) {
  auto* box = Keep(std::make_unique<WlCheckBox>(*this, rect, caption, style, background));
  AccessibleHooks hooks;
  hooks.checked = [box] { return box->Value() != 0; };
  hooks.press = [box] { box->Activate(); };  // what Space and a click do
  Tell(*box, AccessibleRole::kCheckBox, caption, std::move(hooks));
  return box;
}

PushButton* WlChildMaker::AddPushButton(const ControlRect& rect, const std::string& caption) {
  auto* button = Keep(std::make_unique<WlPushButton>(*this, rect));
  Tell(*button, AccessibleRole::kPushButton, caption);
  return button;
}

PicturePane* WlChildMaker::AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                          const std::string& tooltip) {
  auto* pane = Keep(std::make_unique<WlPicturePane>(*this, left, top, picture, border, tooltip));
  Tell(*pane, AccessibleRole::kPicture, tooltip);
  return pane;
}

GlPane* WlChildMaker::AddGlPane(const ControlRect& rect, Rgb) {
  MadeGlPane made = MakeGlPane(*this, rect);
  WlControl& control = *Keep(std::move(made.control));
  Tell(control, AccessibleRole::kAnimation, "");
  return made.pane;
}

void WlChildMaker::DrawChildren(cairo_t* cr) const {
  for (const auto& child : children_) {
    if (child->OwnLayer()) continue;  // on a surface of its own
    const ControlRect r = child->Rect();
    cairo_save(cr);
    cairo_translate(cr, r.left, r.top);
    cairo_rectangle(cr, 0, 0, r.width, r.height);
    cairo_clip(cr);
    child->Draw(cr);
    cairo_restore(cr);
  }
}

bool WlChildMaker::ChildButton(double x, double y, MouseButton button, bool pressed) {
  if (!pressed) {
    // A release goes to whoever took the press, wherever the pointer is now.
    WlControl* took = pressed_child_;
    pressed_child_ = nullptr;
    if (!took) return false;
    const ControlRect r = took->Rect();
    took->Button(x - r.left, y - r.top, button, false);
    return true;
  }
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    WlControl& child = **it;
    if (child.OwnLayer()) continue;  // it gets its own surface's input
    const ControlRect r = child.Rect();
    const bool inside = x >= r.left && y >= r.top && x < r.left + r.width && y < r.top + r.height;
    if (inside && child.Button(x - r.left, y - r.top, button, true)) {
      pressed_child_ = &child;
      return true;
    }
  }
  return false;
}

bool WlChildMaker::AllOnLayersOfTheirOwn() const {
  return std::all_of(children_.begin(), children_.end(), [](const auto& child) { return child->OwnLayer() != nullptr; });
}

void WlChildMaker::FocusOrder(std::vector<WlControl*>& order) const {
  for (const auto& child : children_) {
    if (child->TakesFocus()) order.push_back(child.get());
    if (const WlChildMaker* inner = child->Inner()) inner->FocusOrder(order);
  }
}

WlControl* WlChildMaker::ControlAt(double x, double y) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    WlControl& child = **it;
    if (!child.InWindow().Contains(x, y)) continue;
    if (const WlChildMaker* inner = child.Inner()) {
      if (WlControl* deeper = inner->ControlAt(x, y)) return deeper;
    }
    return &child;
  }
  return nullptr;
}

}  // namespace platform::wayland
