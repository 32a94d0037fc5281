#include "platform/wayland/wl_controls.h"

#include <pango/pangocairo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::wayland {

// ---- drawing -----------------------------------------------------------------------------------

void SetColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

PangoLayout* LayoutOf(cairo_t* cr, const std::string& text, FontFace face, double pixels) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Arial");
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_font_description_set_weight(font, face == FontFace::kArialBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

std::pair<int, int> MeasuredSize(const std::function<PangoLayout*(cairo_t*)>& make) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  PangoLayout* layout = make(cr);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return {w, h};
}

void PaintText(cairo_t* cr, const std::string& text, FontFace face, int pixels, Rgb colour, double x,
              double baseline_y) {
  PangoLayout* layout = LayoutOf(cr, text, face, pixels);
  SetColour(cr, colour);
  cairo_move_to(cr, x, baseline_y - pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE));
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void PaintCentredText(cairo_t* cr, const std::string& text, const TextStyle& style, const ControlRect& r) {
  PaintTextIn(cr, text, style, r, true);
}

void PaintTextIn(cairo_t* cr, const std::string& text, const TextStyle& style, const ControlRect& r, bool centred) {
  PangoLayout* layout = LayoutOf(cr, text, style.face, style.pixels);
  if (centred) {
    pango_layout_set_width(layout, r.width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  }
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  SetColour(cr, style.colour);
  cairo_move_to(cr, r.left, r.top + (r.height - h) / 2.0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void CairoCanvas::FillEllipse(int left, int top, int width, int height) {
  if (width <= 0 || height <= 0) return;
  cairo_save(cr_);
  cairo_translate(cr_, left + width / 2.0, top + height / 2.0);
  cairo_scale(cr_, width / 2.0, height / 2.0);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr_);
  wayland::SetColour(cr_, colour_);
  cairo_fill(cr_);
}

void CairoCanvas::Text(const std::string& text, FontFace face, int pixels, int x, int baseline_y) {
  PaintText(cr_, text, face, pixels, colour_, x, baseline_y);
}

cairo_surface_t* ImageOf(const PixelImage& picture) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = picture.At(x, y);
      row[x] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

Area Intersect(const Area& a, const Area& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return Area{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- layers ------------------------------------------------------------------------------------

// A shared-memory buffer of the layer's, free again once the compositor releases it.
struct Layer::Buffer {
  wl_buffer* buffer = nullptr;
  void* data = nullptr;
  size_t size = 0;
  int w = 0, h = 0;
  bool busy = false;

  static void Released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }

  Buffer(wl_shm* shm, int width, int height) : w(width), h(height) {
    const int stride = w * 4;
    size = static_cast<size_t>(stride) * h;
    const int fd = memfd_create("tellumbra", MFD_CLOEXEC);
    if (fd < 0) return;
    if (ftruncate(fd, static_cast<off_t>(size)) == 0) {
      data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (data == MAP_FAILED) data = nullptr;
    }
    if (data) {
      wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
      buffer = wl_shm_pool_create_buffer(pool, 0, w, h, stride, WL_SHM_FORMAT_XRGB8888);
      wl_shm_pool_destroy(pool);
      static const wl_buffer_listener kListener{Released};
      wl_buffer_add_listener(buffer, &kListener, this);
    }
    close(fd);
  }
  ~Buffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (data) munmap(data, size);
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
};

Layer::Layer(Connection& connection, WindowScene& scene, Layer* parent)
    : connection_(connection), scene_(scene), parent_(parent) {
  surface_ = wl_compositor_create_surface(connection.Compositor());
  connection.Own(surface_, this);
  if (parent) {
    subsurface_ = wl_subcompositor_get_subsurface(connection.Subcompositor(), surface_, parent->Surface());
    // Each layer commits on its own: the views at their frame rate, the strips when they
    // change.
    wl_subsurface_set_desync(subsurface_);
  }
  if (connection.Viewporter()) viewport_ = wp_viewporter_get_viewport(connection.Viewporter(), surface_);
  scene_.layers.push_back(this);
  scene_.moved = true;
}

Layer::~Layer() {
  scene_.layers.erase(std::remove(scene_.layers.begin(), scene_.layers.end(), this), scene_.layers.end());
  scene_.moved = true;
  connection_.Disown(surface_);
  if (viewport_) wp_viewport_destroy(viewport_);
  if (subsurface_) wl_subsurface_destroy(subsurface_);
  wl_surface_destroy(surface_);
}

Area Layer::Shown() const {
  return Intersect(Place(), parent_ ? parent_->Shown() : scene_.client);
}

void Layer::UpdatePlacement() {
  const Area shown = Shown();
  const double scale = scene_.scale;
  auto logical = [scale](int px) { return static_cast<int>(std::lround(px / scale)); };
  if (subsurface_) {
    const Area parent = parent_->Shown();
    wl_subsurface_set_position(subsurface_, logical(shown.x - parent.x), logical(shown.y - parent.y));
  }
  if (viewport_ && !shown.Empty()) {
    if (Drawn()) {
      wp_viewport_set_source(viewport_, wl_fixed_from_int(-1), wl_fixed_from_int(-1), wl_fixed_from_int(-1),
                             wl_fixed_from_int(-1));
    } else {
      // A view's buffer holds the whole pane: only the part inside the window shows.
      const Area place = Place();
      wp_viewport_set_source(viewport_, wl_fixed_from_int(shown.x - place.x), wl_fixed_from_int(shown.y - place.y),
                             wl_fixed_from_int(shown.w), wl_fixed_from_int(shown.h));
    }
    wp_viewport_set_destination(viewport_, std::max(1, logical(shown.w)), std::max(1, logical(shown.h)));
  }
  dirty_ = true;
}

void Layer::PaintIfDirty() {
  if (!dirty_ || !Drawn()) return;
  const Area shown = Shown();
  const int w = std::max(1, shown.w), h = std::max(1, shown.h);
  Buffer* free = nullptr;
  for (auto& b : buffers_) {
    if (!b->busy && b->w == w && b->h == h) free = b.get();
  }
  if (!free) {
    // Buffers of another size go once the compositor is done with them.
    buffers_.erase(std::remove_if(buffers_.begin(), buffers_.end(),
                                  [&](const auto& b) { return !b->busy && (b->w != w || b->h != h); }),
                   buffers_.end());
    if (buffers_.size() >= 3) return;  // all busy: drawn once one comes back
    buffers_.push_back(std::make_unique<Buffer>(connection_.Shm(), w, h));
    free = buffers_.back().get();
    if (!free->buffer) {
      buffers_.pop_back();
      return;
    }
  }
  cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(free->data),
                                                                CAIRO_FORMAT_RGB24, w, h, w * 4);
  cairo_t* cr = cairo_create(target);
  const Area place = Place();
  cairo_translate(cr, place.x - shown.x, place.y - shown.y);
  DrawContents(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  free->busy = true;
  wl_surface_attach(surface_, free->buffer, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, w, h);
  wl_surface_commit(surface_);
  dirty_ = false;
}

void Layer::PointerMotion(double x, double y) {
  const Area shown = Shown();
  const double cx = x + shown.x, cy = y + shown.y;
  scene_.pointer = {cx, cy, scene_.pointer.moves + 1};
  const WlControl* under = scene_.root ? scene_.root->ControlAt(cx, cy) : nullptr;
  const std::string tip = under ? under->Tip() : std::string();
  WindowScene::Hover& hover = scene_.hover;
  // The wait starts again whenever the pointer comes to another control or moves on this one.
  if (tip != hover.tip || std::abs(cx - hover.x) > 2 || std::abs(cy - hover.y) > 2) {
    hover.since = std::chrono::steady_clock::now();
    hover.x = cx;
    hover.y = cy;
  }
  hover.tip = tip;
}

// ---- controls ----------------------------------------------------------------------------------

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

void WlControl::Redraw() {
  if (Layer* own = OwnLayer()) own->MarkDirty();
  if (Layer* in = parent_.DrawnIn()) in->MarkDirty();
}

namespace {

// A frame's own layer: the frame's rectangle, drawn with its background and children.
class FrameLayer;

class WlFrame final : public WlControl, public WlControlParent<Frame> {
 public:
  WlFrame(WlChildMaker& parent, const ControlRect& rect, Rgb background, bool own_layer);
  ~WlFrame() override;
  Layer* OwnLayer() override { return own_.get(); }
  void Draw(cairo_t* cr) override {
    SetColour(cr, background_);
    cairo_rectangle(cr, 0, 0, rect_.width, rect_.height);
    cairo_fill(cr);
    Children().DrawChildren(cr);
  }
  bool Button(double x, double y, int button, bool pressed) override {
    return Children().ChildButton(x, y, button, pressed);
  }
  WlChildMaker* Inner() override { return &Children(); }

 private:
  Rgb background_;
  std::unique_ptr<Layer> own_;
  Layer* children_layer_ = nullptr;
};

class FrameLayer final : public Layer {
 public:
  FrameLayer(Connection& c, WindowScene& scene, Layer* parent, WlFrame& frame)
      : Layer(c, scene, parent), frame_(frame) {}
  Area Place() const override { return frame_.InWindow(); }
  void PointerButton(double x, double y, int button, bool pressed) override {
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
      WlControlParent<Frame>(parent.Wayland(), parent.Scene(), children_layer_, this),
      background_(background) {
  if (own_layer) own_ = std::make_unique<FrameLayer>(parent.Wayland(), parent.Scene(), parent.DrawnIn(), *this);
  children_layer_ = own_ ? own_.get() : parent.DrawnIn();
}

WlFrame::~WlFrame() { DestroyChildren(); }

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
  void Draw(cairo_t* cr) override { PaintCentredText(cr, caption_, style_, {0, 0, rect_.width, rect_.height}); }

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
    PaintTextIn(cr, caption_, style_, {static_cast<int>(box) + 6, 0, rect_.width - static_cast<int>(box) - 6, rect_.height},
                false);
  }
  bool Button(double x, double y, int button, bool pressed) override {
    if (button != 1) return true;
    if (pressed) {
      pressed_ = true;
    } else if (pressed_) {
      pressed_ = false;
      if (x >= 0 && y >= 0 && x < rect_.width && y < rect_.height) {
        value_ = value_ ? 0 : 1;  // changed before the handler runs, once per click
        Redraw();
        if (click_) click_();
      }
    }
    return true;
  }

 private:
  std::string caption_;
  TextStyle style_;
  Rgb background_;
  int value_ = 0;
  bool pressed_ = false;
  std::function<void()> click_;
};

// Lies wholly under another control and is never seen.
class WlPushButton final : public WlControl, public PushButton {
 public:
  WlPushButton(WlChildMaker& parent, const ControlRect& rect) : WlControl(parent, rect) {}
};

class WlPicturePane final : public WlControl, public PicturePane {
 public:
  WlPicturePane(WlChildMaker& parent, int left, int top, const PixelImage& picture, int border, const std::string& tip)
      : WlControl(parent, {left, top, picture.width + 2 * border, picture.height + 2 * border}),
        border_(border),
        tip_(tip) {
    Keep(picture);
  }
  std::string Tip() const override { return tip_; }
  ~WlPicturePane() override {
    if (image_) cairo_surface_destroy(image_);
  }
  WlPicturePane(const WlPicturePane&) = delete;
  WlPicturePane& operator=(const WlPicturePane&) = delete;
  void OnClick(std::function<void()> click) override { click_ = std::move(click); }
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
  bool Button(double x, double y, int button, bool pressed) override {
    if (button != 1) {
      pressed_ = false;
      return true;
    }
    if (pressed) {
      pressed_ = true;
    } else {
      const bool was = pressed_;
      pressed_ = false;
      if (was && x >= 0 && y >= 0 && x < rect_.width && y < rect_.height && click_) click_();
    }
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
  bool pressed_ = false;
  std::function<void()> click_;
};

// A pane OpenGL draws into: a layer of its own with an EGL window as large as the pane, and the
// frames made in it as layers over it. A frame callback asked for with each frame tells whether
// the compositor still shows the pane.
class WlGlPane final : public WlControl, public WlControlParent<GlPane>, public Layer, public EglSurface {
 public:
  WlGlPane(WlChildMaker& parent, const ControlRect& rect)
      : WlControl(parent, rect),
        WlControlParent<GlPane>(parent.Wayland(), parent.Scene(), own_layer_, this),
        Layer(parent.Wayland(), parent.Scene(), parent.DrawnIn()),
        EglSurface(parent.Wayland()) {
    own_layer_ = this;
    window_ = wl_egl_window_create(surface_, std::max(1, rect.width), std::max(1, rect.height));
  }
  ~WlGlPane() override {
    DestroyChildren();
    if (frame_done_) wl_callback_destroy(frame_done_);
    if (egl_surface_ != EGL_NO_SURFACE) {
      if (eglGetCurrentSurface(EGL_DRAW) == egl_surface_) {
        eglMakeCurrent(Layer::connection_.Egl(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      }
      eglDestroySurface(Layer::connection_.Egl(), egl_surface_);
    }
    wl_egl_window_destroy(window_);
  }
  WlGlPane(const WlGlPane&) = delete;
  WlGlPane& operator=(const WlGlPane&) = delete;

  // Control
  Layer* OwnLayer() override { return this; }
  void Move(const ControlRect& rect) override {
    WlControl::Move(rect);
    wl_egl_window_resize(window_, std::max(1, rect.width), std::max(1, rect.height), 0, 0);
  }
  bool Button(double x, double y, int button, bool pressed) override {
    return Children().ChildButton(x, y, button, pressed);
  }
  // GlPane
  GlSurface& Surface() override { return *this; }
  void OnPaint(std::function<void()> paint) override { paint_ = std::move(paint); }
  bool Seen() override {
    // Nobody sees the pane while the compositor holds its frame back for long.
    return !frame_done_ || std::chrono::steady_clock::now() - asked_ < std::chrono::milliseconds(500);
  }
  // Layer
  Area Place() const override { return InWindow(); }
  void PointerButton(double x, double y, int button, bool pressed) override {
    scene_.hover.tip.clear();
    const Area shown = Shown(), place = Place();
    Button(x + shown.x - place.x, y + shown.y - place.y, button, pressed);
  }
  WlChildMaker* Inner() override { return &Children(); }

 protected:
  bool Drawn() const override { return false; }
  EGLSurface Drawable() override {
    if (egl_surface_ == EGL_NO_SURFACE) {
      const EGLConfig config = ViewConfig(Layer::connection_.Egl());
      if (config) {
        egl_surface_ = eglCreateWindowSurface(Layer::connection_.Egl(), config,
                                              reinterpret_cast<EGLNativeWindowType>(window_), nullptr);
      }
    }
    return egl_surface_;
  }
  void BeforePresent() override {
    if (frame_done_) return;
    static const wl_callback_listener kDone{[](void* data, wl_callback* cb, uint32_t) {
      auto* self = static_cast<WlGlPane*>(data);
      wl_callback_destroy(cb);
      self->frame_done_ = nullptr;
    }};
    frame_done_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_done_, &kDone, this);
    asked_ = std::chrono::steady_clock::now();
  }

 private:
  Layer* own_layer_ = nullptr;
  wl_egl_window* window_ = nullptr;
  EGLSurface egl_surface_ = EGL_NO_SURFACE;
  wl_callback* frame_done_ = nullptr;
  std::chrono::steady_clock::time_point asked_;
  std::function<void()> paint_;
};

}  // namespace

// ---- making them -------------------------------------------------------------------------------

WlChildMaker::WlChildMaker(Connection& connection, WindowScene& scene, Layer*& layer, WlControl* owner)
    : connection_(connection), scene_(scene), layer_(layer), owner_(owner) {}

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

Frame* WlChildMaker::AddFrame(const ControlRect& rect, Rgb background) {
  // Over a GL pane a frame needs a surface of its own; elsewhere it is drawn where its parent is.
  const bool over_view = layer_ && dynamic_cast<WlGlPane*>(layer_) != nullptr;
  return Keep(std::make_unique<WlFrame>(*this, rect, background, over_view));
}

Label* WlChildMaker::AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                              const std::string& tooltip) {
  return Keep(std::make_unique<WlLabel>(*this, rect, caption, style, tooltip));
}

CheckBox* WlChildMaker::AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                                    Rgb background) {
  return Keep(std::make_unique<WlCheckBox>(*this, rect, caption, style, background));
}

PushButton* WlChildMaker::AddPushButton(const ControlRect& rect, const std::string&) {
  return Keep(std::make_unique<WlPushButton>(*this, rect));
}

PicturePane* WlChildMaker::AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                          const std::string& tooltip) {
  return Keep(std::make_unique<WlPicturePane>(*this, left, top, picture, border, tooltip));
}

GlPane* WlChildMaker::AddGlPane(const ControlRect& rect, Rgb) {
  return Keep(std::make_unique<WlGlPane>(*this, rect));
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

bool WlChildMaker::ChildButton(double x, double y, int button, bool pressed) {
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

WlControl* WlChildMaker::ControlAt(double x, double y) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    WlControl& child = **it;
    if (!child.InWindow().Contains(x, y)) continue;
    if (WlChildMaker* inner = child.Inner()) {
      if (WlControl* deeper = inner->ControlAt(x, y)) return deeper;
    }
    return &child;
  }
  return nullptr;
}

void WlChildMaker::Each(const std::function<void(WlControl&)>& visit) const {
  for (const auto& child : children_) visit(*child);
}

}  // namespace platform::wayland
