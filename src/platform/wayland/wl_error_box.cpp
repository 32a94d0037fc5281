#include "platform/wayland/wl_error_box.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/error_box_layout.h"
#include "platform/wayland/wl_layer.h"
#include "platform/wayland/wl_surface_scale.h"
#include "platform/wayland/wl_text.h"
#include "platform/wayland/wl_top_level_window.h"

namespace platform::wayland {

namespace {

// The box's one surface: the sign, the text and OK, drawn in the box's own pixels at the scale
// of the window it belongs to (the outputs' where it has none), as the window is.
class BoxLayer final : private SceneHolder, public Layer {
 public:
  BoxLayer(Connection& connection, const std::string& text, double scale)
      : Layer(connection, scene_storage_, nullptr), text_(text) {
    scene_.scale = scale;
    Measure();
    // The box follows its own surface's scale once the compositor says it.
    scale_.emplace(connection, surface_, static_cast<InputTarget*>(this), [this] { Rescale(); });
  }
  BoxLayer(const BoxLayer&) = delete;
  BoxLayer& operator=(const BoxLayer&) = delete;
  // Its frame, for the sizes it holds to.
  void Frame(libdecor_frame* frame) {
    frame_ = frame;
    HoldSize();
  }
  // The scale the compositor gives the box's surface: its fractional one, else the largest of
  // the outputs that show it; until it says, the one the box was made at.
  void Rescale() {
    if (!scale_ || !scale_->Told()) return;
    const double scale = scale_->Now();
    if (std::abs(scale - scene_.scale) < 1e-6) return;
    scene_.scale = scale;
    Measure();
    HoldSize();
    if (frame_ && configured) {
      CommitFrame(frame_, Logical());
      Paint();
    }
  }
  // Its content size in the compositor's logical pixels.
  LogicalSize Logical() const {
    return LogicalSize{LogicalOf(scene_.client.w, scene_.scale), LogicalOf(scene_.client.h, scene_.scale)};
  }
  Area Place() const override { return scene_.client; }
  SurfaceScale* ScaleTracker() override { return scale_ ? &*scale_ : nullptr; }
  void PointerButton(double x, double y, MouseButton button, bool pressed) override {
    const bool on = Button().Contains(x, y);
    if (pressed) {
      ok_.Press(button, on);
    } else if (ok_.Release(button, on)) {
      done = true;
    }
  }
  void Key(xkb_keysym_t sym) override {
    if (sym == XKB_KEY_Return || sym == XKB_KEY_KP_Enter || sym == XKB_KEY_space || sym == XKB_KEY_Escape) done = true;
  }
  void Paint() {
    MarkDirty();
    UpdatePlacement();
    PaintIfDirty();
  }
  bool done = false;
  bool configured = false;

 protected:
  void DrawContents(cairo_t* cr) override {
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_paint(cr);
    const double s = scene_.scale;
    const ControlRect& sign = layout_.sign;
    const double cx = sign.left + sign.width / 2.0, cy = sign.top + sign.height / 2.0;
    const double arm = ErrorSign::CrossHalf(sign.width);
    cairo_arc(cr, cx, cy, sign.width / 2.0, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, ErrorSign::kDisc[0] / 255.0, ErrorSign::kDisc[1] / 255.0, ErrorSign::kDisc[2] / 255.0);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, ErrorSign::LineWidth(sign.width));
    cairo_move_to(cr, cx - arm, cy - arm);
    cairo_line_to(cr, cx + arm, cy + arm);
    cairo_move_to(cr, cx + arm, cy - arm);
    cairo_line_to(cr, cx - arm, cy + arm);
    cairo_stroke(cr);
    PangoLayout* layout = Layout(cr, layout_.wrap_width, layout_.text_pixels);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, layout_.text.left, layout_.text.top);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    const Area b = Button();
    cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.35, 0.7);  // the default button
    cairo_set_line_width(cr, std::max(1.0, std::floor(s)));
    cairo_stroke(cr);
    PaintTextIn(cr, "OK", TextStyle{FontFace::kArial, layout_.text_pixels, {0, 0, 0}}, {b.x, b.y, b.w, b.h}, true);
  }

 private:
  // Sized to the text, wrapped at a readable width.
  void Measure() {
    layout_ = LayOutErrorBox(scene_.scale, [this](int wrap, int pixels, int& w, int& h) {
      std::tie(w, h) = MeasuredSize([&](cairo_t* cr) { return Layout(cr, wrap, pixels); });
    });
    scene_.client = Area{0, 0, layout_.width, layout_.height};
  }
  // A fixed size, without maximising or resizing.
  void HoldSize() {
    if (!frame_) return;
    libdecor_frame_set_min_content_size(frame_, Logical().w, Logical().h);
    libdecor_frame_set_max_content_size(frame_, Logical().w, Logical().h);
  }
  PangoLayout* Layout(cairo_t* cr, int wrap, int pixels) const {
    PangoLayout* layout = LayoutOf(cr, text_, FontFace::kArial, pixels);
    pango_layout_set_width(layout, wrap * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    return layout;
  }
  Area Button() const {
    const ControlRect& b = layout_.button;
    return Area{b.left, b.top, b.width, b.height};
  }

  std::string text_;
  ErrorBoxLayout layout_;
  ClickGesture ok_;
  libdecor_frame* frame_ = nullptr;
  std::optional<SurfaceScale> scale_;  // made with the surface
};

struct BoxListeners {
  static void Configure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    auto* box = static_cast<BoxLayer*>(data);
    CommitFrame(frame, box->Logical(), configuration);
    box->configured = true;
    box->Paint();
  }
  static void Close(libdecor_frame*, void* data) { static_cast<BoxLayer*>(data)->done = true; }
  static void Commit(libdecor_frame*, void* data) { wl_surface_commit(static_cast<BoxLayer*>(data)->Surface()); }
  static void Dismiss(libdecor_frame*, const char*, void*) {}
};
libdecor_frame_interface kBoxInterface = FrameInterfaceOf<BoxListeners>();

}  // namespace

void WlErrorBox::SetOwner(TopLevelWindow* owner) { owner_ = dynamic_cast<WlTopLevelWindow*>(owner); }

void WlErrorBox::ShowError(const std::string& text) {
  EchoToStderr(text);
  // At the window's scale where it is known by now (the load messages come before it is shown),
  // else the outputs'; then at its own surface's.
  BoxLayer box(connection_, text, std::max(owner_ ? owner_->Scene().scale : 1.0, connection_.ScaleOnAnyOutput()));
  libdecor_frame* frame = libdecor_decorate(connection_.Decor(), box.Surface(), &kBoxInterface, &box);
  libdecor_frame_set_title(frame, caption_.c_str());
  libdecor_frame_set_app_id(frame, "tellumbra");
  box.Frame(frame);
  libdecor_frame_unset_capabilities(frame, LIBDECOR_ACTION_RESIZE);
  libdecor_frame_unset_capabilities(frame, LIBDECOR_ACTION_FULLSCREEN);
  if (owner_) owner_->Realise();
  libdecor_frame_map(frame);
  wl_surface_commit(box.Surface());
  // libdecor makes a frame's toplevel once its plugin is ready: the box becomes the main
  // window's child once both have theirs, which their first configures tell.
  for (int i = 0; i < kConfigureRoundTrips && (!box.configured || (owner_ && !owner_->Configured())); ++i) {
    connection_.Sync();
  }
  if (owner_ && owner_->DecorFrame()) libdecor_frame_set_parent(frame, owner_->DecorFrame());
  connection_.SetModal(&box);
  while (!box.done) {
    connection_.Dispatch(50);
    if (keep_drawing_) keep_drawing_();
    connection_.Flush();
  }
  connection_.SetModal(nullptr);
  libdecor_frame_unref(frame);
  connection_.Flush();
}

}  // namespace platform::wayland
