#include "platform/click.h"
#include "platform/x11/x11_controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/fl_draw.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <memory>

#include "platform/x11/glx_window_pane.h"

namespace platform::x11 {

Fl_Font FontOf(FontFace face) {
  // The leading character picks the style: a blank for regular, B for bold.
  struct Slot {
    Fl_Font font;
    const char* name;
    bool registered;
  };
  static Slot slots[] = {{FL_FREE_FONT, " Arial", false},
                         {static_cast<Fl_Font>(FL_FREE_FONT + 1), "BArial", false}};
  Slot& slot = slots[face == FontFace::kArialBold ? 1 : 0];
  if (!slot.registered) {
    Fl::set_font(slot.font, slot.name);
    slot.registered = true;
  }
  return slot.font;
}

Fl_Color ColourOf(Rgb c) { return fl_rgb_color(c.r, c.g, c.b); }

PixelImage DrawOffscreen(int w, int h, const std::function<void()>& draw) {
  PixelImage img{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
  Fl_Image_Surface surface(w, h);
  surface.set_current();
  fl_color(FL_BLACK);
  fl_rectf(0, 0, w, h);
  draw();
  std::unique_ptr<Fl_RGB_Image> shot(surface.image());
  Fl_Display_Device::display_device()->set_current();
  if (!shot || shot->w() != w || shot->h() != h || shot->d() < 3) return img;
  const auto* src = reinterpret_cast<const uint8_t*>(shot->data()[0]);
  const int line = shot->ld() ? shot->ld() : w * shot->d();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::memcpy(&img.pixels[(static_cast<size_t>(y) * w + x) * 3], src + y * line + x * shot->d(), 3);
    }
  }
  return img;
}

namespace {

// Where the parent's client area starts in the coordinates FLTK places the widget in: a
// window's children are placed relative to it, a plain group's in those of its window.
void ParentOrigin(const Fl_Widget& widget, int& x, int& y) {
  x = y = 0;
  Fl_Group* parent = widget.parent();
  if (parent && !parent->as_window()) {
    x = parent->x();
    y = parent->y();
  }
}

// A caption's face, size and colour.
void Style(Fl_Widget& widget, const TextStyle& style) {
  widget.labelcolor(ColourOf(style.colour));
  widget.labelfont(FontOf(style.face));
  widget.labelsize(style.pixels);
  widget.redraw();
}

// Tells the window's tree of a control made in parent: where it is and whether it is seen are
// the widget's, and so is the keyboard focus where it takes it.
void Tell(const Fl_Group& parent, Fl_Widget& widget, AccessibleRole role, const std::string& name,
          bool focusable, AccessibleHooks hooks = {}) {
  AccessibleTree* tree = TreeOf(parent);
  if (!tree) return;
  hooks.rect = [&widget] { return InTopWindow(widget); };
  hooks.showing = [&widget] { return widget.visible_r() != 0; };
  if (focusable) hooks.focused = [&widget] { return Fl::focus() == &widget; };
  tree->Add(KeyOf(parent), KeyOf(widget), role, name, focusable, std::move(hooks));
}

// One neutral control on top of one FLTK widget.
template <typename Widget, typename Interface>
class FltkControl : public Widget, public Interface, public X11Placed {
 public:
  template <typename... Args>
  explicit FltkControl(Args&&... args) : Widget(std::forward<Args>(args)...), X11Placed(this) {}
};

// A black strip or panel: a native subwindow over a GL pane, a plain box elsewhere.
class WindowFrame final : public Fl_Window, public X11ControlParent<Frame>, public X11Placed {
 public:
  WindowFrame(int x, int y, int w, int h, Rgb background)
      : Fl_Window(x, y, w, h), X11ControlParent<Frame>(*this, ParentKind::kFrame), X11Placed(this) {
    box(FL_FLAT_BOX);
    color(ColourOf(background));
    resizable(nullptr);  // the layout moves it; its contents stay where designed
    end();
  }
};

class GroupFrame final : public Fl_Group, public X11ControlParent<Frame>, public X11Placed {
 public:
  GroupFrame(int x, int y, int w, int h, Rgb background)
      : Fl_Group(x, y, w, h), X11ControlParent<Frame>(*this, ParentKind::kFrame), X11Placed(this) {
    box(FL_FLAT_BOX);
    color(ColourOf(background));
    resizable(nullptr);
    end();
  }
};

class FltkLabel final : public FltkControl<Fl_Box, Label> {
 public:
  FltkLabel(int x, int y, int w, int h) : FltkControl(x, y, w, h) {}
  void SetCaption(const std::string& caption) override {
    // FLTK keeps the pointer of a plain label(): the caption is copied into the widget.
    copy_label(caption.c_str());
  }
  std::string Caption() const override { return label() ? label() : ""; }
  void SetTextStyle(const TextStyle& style) override { Style(*this, style); }
};

class FltkCheckBox final : public FltkControl<Fl_Check_Button, CheckBox> {
 public:
  FltkCheckBox(int x, int y, int w, int h) : FltkControl(x, y, w, h) {
    // FLTK changes the value before it runs the callback, once per click.
    callback([](Fl_Widget* widget, void*) {
      auto* box = static_cast<FltkCheckBox*>(widget);
      if (box->click_) box->click_();
    });
  }
  int Value() const override { return value() ? 1 : 0; }
  void SetValue(int v) override { value(v ? 1 : 0); }
  void OnClick(std::function<void()> click) override { click_ = std::move(click); }
  void SetTextStyle(const TextStyle& style) override { Style(*this, style); }
  // As a click with the mouse does it: the value turned over, then the click's handler.
  void Press() {
    value(!value());
    set_changed();
    redraw();
    do_callback();
  }

 private:
  std::function<void()> click_;
};

// Lies wholly under another control and is never seen: it draws nothing, so that neither its
// focus nor a key press can show through the control above it.
class CoveredButton final : public FltkControl<Fl_Button, PushButton> {
 public:
  CoveredButton(int x, int y, int w, int h) : FltkControl(x, y, w, h) {}
  void draw() override {}
};

class FltkPicturePane final : public FltkControl<Fl_Box, PicturePane> {
 public:
  FltkPicturePane(int x, int y, const PixelImage& picture, int border)
      : FltkControl(x, y, picture.width + 2 * border, picture.height + 2 * border), border_(border) {
    Keep(picture);
    box(border ? FL_BORDER_BOX : FL_FLAT_BOX);
    color(FL_BLACK);
    align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
  }
  void OnClick(std::function<void()> click) override {
    click_ = std::move(click);
    if (AccessibleTree* tree = TreeOf(*this)) tree->SetPress(KeyOf(*this), AccessibleRole::kPushButton, click_);
  }
  void SetPicture(const PixelImage& picture) override {
    Keep(picture);
    size(picture.width + 2 * border_, picture.height + 2 * border_);
    redraw();
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        click_gesture_.Press(ButtonOf(Fl::event_button()), true);
        return Fl::event_button() == FL_LEFT_MOUSE ? 1 : 0;
      case FL_RELEASE:
        if (click_gesture_.Release(ButtonOf(Fl::event_button()), Fl::event_inside(this)) && click_) click_();
        return 1;
      default:
        return Fl_Box::handle(event);
    }
  }

 private:
  void Keep(const PixelImage& picture) {
    // FLTK keeps a pointer to the pixels: the image copies them so that they live with the pane.
    Fl_RGB_Image borrowed(picture.pixels.data(), picture.width, picture.height, picture.channels);
    image_.reset(static_cast<Fl_RGB_Image*>(borrowed.copy()));
    image(image_.get());
  }

  static MouseButton ButtonOf(int fltk_button) {
    return fltk_button == FL_LEFT_MOUSE     ? MouseButton::kLeft
           : fltk_button == FL_MIDDLE_MOUSE ? MouseButton::kMiddle
           : fltk_button == FL_RIGHT_MOUSE  ? MouseButton::kRight
                                            : MouseButton::kOther;
  }

  int border_;
  std::unique_ptr<Fl_RGB_Image> image_;
  ClickGesture click_gesture_;
  std::function<void()> click_;
};

}  // namespace

ControlRect InTopWindow(Fl_Widget& widget) {
  // A window's own place is in its parent window; any other widget's, in the window it is in.
  int x = widget.as_window() ? 0 : widget.x();
  int y = widget.as_window() ? 0 : widget.y();
  for (Fl_Window* w = widget.as_window() ? widget.as_window() : widget.window(); w && w->window(); w = w->window()) {
    x += w->x();
    y += w->y();
  }
  return ControlRect{x, y, widget.w(), widget.h()};
}

ControlRect RectOf(const Fl_Widget& widget) {
  int ox = 0, oy = 0;
  ParentOrigin(widget, ox, oy);
  return ControlRect{widget.x() - ox, widget.y() - oy, widget.w(), widget.h()};
}

void MoveTo(Fl_Widget& widget, const ControlRect& r) {
  int ox = 0, oy = 0;
  ParentOrigin(widget, ox, oy);
  widget.resize(r.left + ox, r.top + oy, r.width, r.height);
}

template <typename Make>
auto X11ChildMaker::InGroup(Make make) {
  Fl_Group* building = Fl_Group::current();
  group_.begin();
  int ox = 0, oy = 0;
  if (!group_.as_window()) {
    ox = group_.x();
    oy = group_.y();
  }
  auto* made = make(ox, oy);
  group_.end();
  Fl_Group::current(building);
  return made;
}

Frame* X11ChildMaker::AddFrame(const ControlRect& r, Rgb background) {
  const bool native = FrameHasOwnSurface(kind_);
  Frame* frame = InGroup([&](int ox, int oy) -> Frame* {
    if (native) return new WindowFrame(r.left + ox, r.top + oy, r.width, r.height, background);
    return new GroupFrame(r.left + ox, r.top + oy, r.width, r.height, background);
  });
  Tell(group_, *dynamic_cast<Fl_Widget*>(frame), AccessibleRole::kPanel, "", false);
  return frame;
}

Label* X11ChildMaker::AddLabel(const ControlRect& r, const std::string& caption, const TextStyle& style,
                            const std::string& tooltip) {
  auto* label = InGroup([&](int ox, int oy) {
    auto* made = new FltkLabel(r.left + ox, r.top + oy, r.width, r.height);
    made->box(FL_NO_BOX);
    made->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    made->SetTextStyle(style);
    made->SetCaption(caption);
    if (!tooltip.empty()) made->copy_tooltip(tooltip.c_str());
    return made;
  });
  AccessibleHooks hooks;
  hooks.text = [label] { return label->Caption(); };
  Tell(group_, *label, AccessibleRole::kLabel, caption, false, std::move(hooks));
  return label;
}

CheckBox* X11ChildMaker::AddCheckBox(const ControlRect& r, const std::string& caption,
                                  const TextStyle& style, Rgb background) {
  auto* box = InGroup([&](int ox, int oy) {
    auto* made = new FltkCheckBox(r.left + ox, r.top + oy, r.width, r.height);
    made->copy_label(caption.c_str());
    made->box(FL_FLAT_BOX);  // repaints its own background, so a toggle never overdraws the text
    made->color(ColourOf(background));
    made->SetTextStyle(style);
    return made;
  });
  AccessibleHooks hooks;
  hooks.checked = [box] { return box->Value() != 0; };
  hooks.press = [box] { box->Press(); };
  Tell(group_, *box, AccessibleRole::kCheckBox, caption, true, std::move(hooks));
  return box;
}

PushButton* X11ChildMaker::AddPushButton(const ControlRect& r, const std::string& caption) {
  auto* button = InGroup([&](int ox, int oy) {
    auto* made = new CoveredButton(r.left + ox, r.top + oy, r.width, r.height);
    made->copy_label(caption.c_str());
    return made;
  });
  Tell(group_, *button, AccessibleRole::kPushButton, caption, true);
  return button;
}

PicturePane* X11ChildMaker::AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                        const std::string& tooltip) {
  auto* pane = InGroup([&](int ox, int oy) {
    auto* made = new FltkPicturePane(left + ox, top + oy, picture, border);
    if (!tooltip.empty()) made->copy_tooltip(tooltip.c_str());
    return made;
  });
  Tell(group_, *pane, AccessibleRole::kPicture, tooltip, false);
  return pane;
}

GlPane* X11ChildMaker::AddGlPane(const ControlRect& r, Rgb background) {
  auto* pane = InGroup([&](int ox, int oy) {
    auto* made = new GlxWindowPane(r.left + ox, r.top + oy, r.width, r.height);
    made->color(ColourOf(background));
    made->resizable(nullptr);
    made->end();
    return made;
  });
  Tell(group_, *pane, AccessibleRole::kAnimation, "", false);
  return pane;
}

}  // namespace platform::x11
