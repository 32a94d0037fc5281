#include "platform/wayland/wl_error_box.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/wayland/wl_layer.h"
#include "platform/wayland/wl_text.h"
#include "platform/wayland/wl_top_level_window.h"

namespace platform::wayland {

namespace {

constexpr int kTextPixels = 13;
constexpr int kMargin = 16;
constexpr int kSign = 32;
constexpr int kButtonW = 80, kButtonH = 26;

// The box's one surface: the sign, the text and OK, in the box's own pixels.
class BoxLayer final : private SceneHolder, public Layer {
 public:
  BoxLayer(Connection& connection, const std::string& text) : Layer(connection, scene_storage_, nullptr), text_(text) {
    // Sized to the text, wrapped at a readable width.
    const auto [w, h] = MeasuredSize([this](cairo_t* cr) { return Layout(cr); });
    text_w_ = w;
    text_h_ = h;
    const int width = std::max(260, kMargin * 3 + kSign + w);
    const int height = kMargin * 3 + std::max(kSign, h) + kButtonH;
    scene_.client = Area{0, 0, width, height};
  }
  Area Place() const override { return scene_.client; }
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
  int Width() const { return scene_.client.w; }
  int Height() const { return scene_.client.h; }
  bool done = false;
  bool configured = false;

 protected:
  void DrawContents(cairo_t* cr) override {
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_paint(cr);
    // The error sign: a red disc with a white cross.
    const double cx = kMargin + kSign / 2.0, cy = kMargin + kSign / 2.0;
    cairo_arc(cr, cx, cy, kSign / 2.0, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx - 7, cy - 7);
    cairo_line_to(cr, cx + 7, cy + 7);
    cairo_move_to(cr, cx + 7, cy - 7);
    cairo_line_to(cr, cx - 7, cy + 7);
    cairo_stroke(cr);
    PangoLayout* layout = Layout(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, kMargin * 2 + kSign, kMargin + std::max(0, (kSign - text_h_) / 2));
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    const Area b = Button();
    cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.35, 0.7);  // the default button
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    PaintTextIn(cr, "OK", TextStyle{FontFace::kArial, kTextPixels, {0, 0, 0}}, {b.x, b.y, b.w, b.h}, true);
  }

 private:
  PangoLayout* Layout(cairo_t* cr) const {
    PangoLayout* layout = LayoutOf(cr, text_, FontFace::kArial, kTextPixels);
    pango_layout_set_width(layout, 420 * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    return layout;
  }
  Area Button() const {
    return Area{(scene_.client.w - kButtonW) / 2, scene_.client.h - kMargin - kButtonH, kButtonW, kButtonH};
  }

  std::string text_;
  int text_w_ = 0, text_h_ = 0;
  ClickGesture ok_;
};

struct BoxListeners {
  static void Configure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    auto* box = static_cast<BoxLayer*>(data);
    CommitFrame(frame, LogicalSize{box->Width(), box->Height()}, configuration);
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
  BoxLayer box(connection_, text);
  libdecor_frame* frame = libdecor_decorate(connection_.Decor(), box.Surface(), &kBoxInterface, &box);
  libdecor_frame_set_title(frame, caption_.c_str());
  libdecor_frame_set_app_id(frame, "tellumbra");
  // A fixed size, without maximising or resizing.
  libdecor_frame_set_min_content_size(frame, box.Width(), box.Height());
  libdecor_frame_set_max_content_size(frame, box.Width(), box.Height());
  libdecor_frame_unset_capabilities(frame, LIBDECOR_ACTION_RESIZE);
  libdecor_frame_unset_capabilities(frame, LIBDECOR_ACTION_FULLSCREEN);
  if (owner_) owner_->Realise();
  libdecor_frame_map(frame);
  wl_surface_commit(box.Surface());
  // libdecor makes a frame's toplevel once its plugin is ready: the box becomes the main
  // window's child once both have theirs, which their first configures tell.
  for (int i = 0; i < 50 && (!box.configured || (owner_ && !owner_->Configured())); ++i) connection_.Sync();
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
