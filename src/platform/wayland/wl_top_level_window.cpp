#include "platform/wayland/wl_top_level_window.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <pango/pangocairo.h>

namespace platform::wayland {

// ---- window services ---------------------------------------------------------------------------

WindowRect WlWindowServices::OuterRect() { return window_.Outer(); }
void WlWindowServices::SetSizeLimits(const OuterSizeLimits& limits) { window_.Limits(limits); }
void WlWindowServices::ClearSizeLimits() { window_.Limits(std::nullopt); }
void WlWindowServices::EnterFullScreen(const MonitorRect& monitor, bool) { window_.FullScreen(monitor); }
void WlWindowServices::LeaveFullScreen() { window_.Windowed(); }

// ---- the window --------------------------------------------------------------------------------

struct WindowListeners {
  static WlTopLevelWindow& Of(void* data) { return *static_cast<WlTopLevelWindow*>(data); }
  static void Configure(libdecor_frame*, libdecor_configuration* configuration, void* data) {
    Of(data).Configure(configuration);
  }
  static void Close(libdecor_frame*, void* data) { Of(data).NotifyClose(); }
  static void Commit(libdecor_frame*, void* data) { wl_surface_commit(Of(data).Surface()); }
  static void Dismiss(libdecor_frame*, const char*, void*) {}

  static void Enter(void* data, wl_surface*, wl_output* output) {
    WlTopLevelWindow& w = Of(data);
    w.entered_.push_back(output);
    w.ScaleChanged(w.scene_.scale);
  }
  static void Leave(void* data, wl_surface*, wl_output* output) {
    WlTopLevelWindow& w = Of(data);
    w.entered_.erase(std::remove(w.entered_.begin(), w.entered_.end(), output), w.entered_.end());
    w.ScaleChanged(w.scene_.scale);
  }
  static void PreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale) {
    WlTopLevelWindow& w = Of(data);
    w.fractional_known_ = true;
    w.ScaleChanged(scale / 120.0);
  }
};

namespace {

constexpr auto kTooltipDelay = std::chrono::milliseconds(800);
constexpr int kTipPixels = 12;

}  // namespace

// A tooltip: a popup of the window's, with the text on pale yellow in a thin border, just below
// the point where the pointer came to rest. No grab: it goes when the pointer moves on.
class TipPopup final : private SceneHolder, public Layer {
 public:
  TipPopup(Connection& connection, libdecor_frame* parent, const std::string& text, double scale, int x, int y)
      : Layer(connection, scene_storage_, nullptr), text_(text) {
    scene_.scale = scale;
    // Sized to the text, in the window's pixels.
    const auto [w, h] = MeasuredSize([this](cairo_t* cr) { return Layout(cr); });
    scene_.client = Area{0, 0, w + Pad() * 2, h + Pad() * 2};
    xdg_surface_ = xdg_wm_base_get_xdg_surface(connection.WmBase(), surface_);
    static const xdg_surface_listener kSurface{[](void* data, xdg_surface* s, uint32_t serial) {
      xdg_surface_ack_configure(s, serial);
      auto* self = static_cast<TipPopup*>(data);
      self->MarkDirty();
      self->UpdatePlacement();
      self->PaintIfDirty();
    }};
    xdg_surface_add_listener(xdg_surface_, &kSurface, this);
    xdg_positioner* where = xdg_wm_base_create_positioner(connection.WmBase());
    const int lw = std::max(1, static_cast<int>(std::lround(scene_.client.w / scale)));
    const int lh = std::max(1, static_cast<int>(std::lround(scene_.client.h / scale)));
    xdg_positioner_set_size(where, lw, lh);
    xdg_positioner_set_anchor_rect(where, x, y, 1, 1);
    xdg_positioner_set_anchor(where, XDG_POSITIONER_ANCHOR_BOTTOM_RIGHT);
    xdg_positioner_set_gravity(where, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    xdg_positioner_set_offset(where, 0, 18);  // below the pointer's arrow
    xdg_positioner_set_constraint_adjustment(
        where, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
    popup_ = xdg_surface_get_popup(xdg_surface_, libdecor_frame_get_xdg_surface(parent), where);
    xdg_positioner_destroy(where);
    static const xdg_popup_listener kPopup{[](void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t) {},
                                           [](void*, xdg_popup*) {},  // dismissed: it goes with the hover
                                           [](void*, xdg_popup*, uint32_t) {}};
    xdg_popup_add_listener(popup_, &kPopup, this);
    wl_surface_commit(surface_);  // the first configure follows; drawn then
  }
  ~TipPopup() override {
    if (popup_) xdg_popup_destroy(popup_);
    if (xdg_surface_) xdg_surface_destroy(xdg_surface_);
  }
  TipPopup(const TipPopup&) = delete;
  TipPopup& operator=(const TipPopup&) = delete;
  const std::string& Text() const { return text_; }
  Area Place() const override { return scene_.client; }

 protected:
  void DrawContents(cairo_t* cr) override {
    cairo_set_source_rgb(cr, 1.0, 1.0, 0.88);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, scene_.client.w - 1, scene_.client.h - 1);
    cairo_stroke(cr);
    PangoLayout* layout = Layout(cr);
    cairo_move_to(cr, Pad(), Pad());
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }

 private:
  int Pad() const { return static_cast<int>(std::lround(3 * scene_.scale)); }
  PangoLayout* Layout(cairo_t* cr) const { return LayoutOf(cr, text_, FontFace::kArial, kTipPixels * scene_.scale); }

  std::string text_;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_popup* popup_ = nullptr;
};

namespace {

libdecor_frame_interface kFrameInterface = FrameInterfaceOf<WindowListeners>();
const wl_surface_listener kSurfaceListener{WindowListeners::Enter, WindowListeners::Leave};
const wp_fractional_scale_v1_listener kFractionalListener{WindowListeners::PreferredScale};

}  // namespace

WlTopLevelWindow::WlTopLevelWindow(Connection& connection, int client_w, int client_h, const std::string& title,
                                   const std::string& app_id, std::vector<WlTopLevelWindow*>& windows)
    : WlControlParent<TopLevelWindow>(connection, scene_storage_, self_layer_, nullptr),
      Layer(connection, scene_storage_, nullptr),
      windows_(windows) {
  self_layer_ = this;
  scene_.root = &Children();
  windows_.push_back(this);
  scene_.client = Area{0, 0, client_w, client_h};
  logical_w_ = client_w;
  logical_h_ = client_h;
  wl_surface_add_listener(surface_, &kSurfaceListener, this);
  if (connection.FractionalScale() && connection.Viewporter()) {
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(connection.FractionalScale(), surface_);
    wp_fractional_scale_v1_add_listener(fractional_, &kFractionalListener, this);
  }
  frame_ = libdecor_decorate(connection.Decor(), surface_, &kFrameInterface, this);
  libdecor_frame_set_title(frame_, title.c_str());
  libdecor_frame_set_app_id(frame_, app_id.c_str());
}

WlTopLevelWindow::~WlTopLevelWindow() {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), this), windows_.end());
  tip_.reset();
  DestroyChildren();
  if (frame_) libdecor_frame_unref(frame_);
  if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
}

int WlTopLevelWindow::Logical(int px) const { return std::max(1, static_cast<int>(std::lround(px / scene_.scale))); }

void WlTopLevelWindow::Realise() {
  if (closed_ || mapped_) return;
  mapped_ = true;
  ApplyLimits();
  libdecor_frame_map(frame_);
  wl_surface_commit(surface_);
  connection_.Flush();
}

void WlTopLevelWindow::Show() {
  if (closed_ || shown_) return;
  shown_ = true;
  Realise();
  // The first configure says the size the window has; it is drawn at once after.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!configured_ && std::chrono::steady_clock::now() < until) connection_.Dispatch(100);
  Update();
  NotifyResize();
}

void WlTopLevelWindow::Hide() {
  closed_ = true;
  shown_ = false;
  if (frame_) {
    libdecor_frame_unref(frame_);
    frame_ = nullptr;
  }
  wl_surface_attach(surface_, nullptr, 0, 0);
  wl_surface_commit(surface_);
  connection_.Flush();
}

void WlTopLevelWindow::Configure(libdecor_configuration* configuration) {
  int w = 0, h = 0;
  if (!libdecor_configuration_get_content_size(configuration, frame_, &w, &h) || w <= 0 || h <= 0) {
    w = logical_w_;
    h = logical_h_;
  }
  libdecor_window_state state = LIBDECOR_WINDOW_STATE_NONE;
  libdecor_configuration_get_window_state(configuration, &state);
  const bool full = (state & LIBDECOR_WINDOW_STATE_FULLSCREEN) != 0;
  if (!full && restore_) {
    // Back from full screen at exactly the size it had: libdecor reports the size with its
    // title bar after leaving.
    w = restore_->first;
    h = restore_->second;
    restore_.reset();
    full_screen_ = false;
    // Set again once this configure is done: libdecor reckons the limits with the frame it
    // has at the commit, and the title bar comes back only after it.
    limits_again_ = true;
  }
  logical_w_ = w;
  logical_h_ = h;
  libdecor_state* size = libdecor_state_new(w, h);
  libdecor_frame_commit(frame_, size, configuration);
  libdecor_state_free(size);
  const Area client{0, 0, static_cast<int>(std::lround(w * scene_.scale)), static_cast<int>(std::lround(h * scene_.scale))};
  const bool changed = client.w != scene_.client.w || client.h != scene_.client.h;
  scene_.client = client;
  scene_.moved = true;
  configured_ = true;
  if (changed && shown_) NotifyResize();
}

void WlTopLevelWindow::ScaleChanged(double scale) {
  if (!fractional_known_) {
    // Without fractional scaling, the largest integer scale of the outputs that show it.
    int most = 1;
    for (wl_output* o : entered_) {
      if (const Output* out = connection_.OutputOf(o)) most = std::max(most, out->scale);
    }
    scale = connection_.Viewporter() ? most : 1;
  }
  if (scale <= 0 || std::abs(scale - scene_.scale) < 1e-6) return;
  scene_.scale = scale;
  // The owner lays out at the new resolution; the window keeps its logical size, and so gets
  // more pixels.
  NotifyRescale();
  scene_.client = Area{0, 0, static_cast<int>(std::lround(logical_w_ * scale)),
                       static_cast<int>(std::lround(logical_h_ * scale))};
  scene_.moved = true;
  ApplyLimits();
  if (shown_) NotifyResize();
}

void WlTopLevelWindow::SetClientSize(int w, int h) {
  if (limits_ && !full_screen_) {
    w = std::clamp(w, limits_->min_w, std::max(limits_->min_w, limits_->max_w));
    h = std::clamp(h, limits_->min_h, std::max(limits_->min_h, limits_->max_h));
  }
  logical_w_ = Logical(w);
  logical_h_ = Logical(h);
  if (frame_ && configured_) {
    libdecor_state* size = libdecor_state_new(logical_w_, logical_h_);
    libdecor_frame_commit(frame_, size, nullptr);
    libdecor_state_free(size);
  }
  const bool changed = w != scene_.client.w || h != scene_.client.h;
  scene_.client = Area{0, 0, w, h};
  scene_.moved = true;
  if (changed && shown_) NotifyResize();
}

void WlTopLevelWindow::ApplyLimits() {
  if (!frame_) return;
  if (!limits_) {
    libdecor_frame_set_min_content_size(frame_, 0, 0);
    libdecor_frame_set_max_content_size(frame_, 0, 0);
    return;
  }
  libdecor_frame_set_min_content_size(frame_, Logical(limits_->min_w), Logical(limits_->min_h));
  // No maximum in full screen: mutter keeps a full-screen window at its size otherwise.
  if (full_screen_) {
    libdecor_frame_set_max_content_size(frame_, 0, 0);
  } else {
    libdecor_frame_set_max_content_size(frame_, Logical(limits_->max_w), Logical(limits_->max_h));
  }
}

void WlTopLevelWindow::Limits(const std::optional<OuterSizeLimits>& limits) {
  limits_ = limits;
  ApplyLimits();
  if (frame_ && configured_) {
    libdecor_state* size = libdecor_state_new(logical_w_, logical_h_);
    libdecor_frame_commit(frame_, size, nullptr);
    libdecor_state_free(size);
    // The limits are the toplevel's state of the next commit: committed now, not with the
    // next picture, which may be long in coming.
    wl_surface_commit(surface_);
  }
}

WindowRect WlTopLevelWindow::Outer() const {
  // Where the window is, a client cannot know: the output that shows it stands in for it.
  int x = 0, y = 0;
  if (!entered_.empty()) {
    if (const Output* o = connection_.OutputOf(entered_.front())) {
      x = o->x;
      y = o->y;
    }
  }
  return WindowRect{x, y, x + scene_.client.w, y + scene_.client.h};
}

void WlTopLevelWindow::FullScreen(const MonitorRect& monitor) {
  if (!frame_ || full_screen_) return;
  full_screen_ = true;
  saved_w_ = logical_w_;
  saved_h_ = logical_h_;
  restore_.reset();
  ApplyLimits();  // the maximum cleared, and committed, before the switch
  libdecor_state* size = libdecor_state_new(logical_w_, logical_h_);
  libdecor_frame_commit(frame_, size, nullptr);
  libdecor_state_free(size);
  wl_surface_commit(surface_);
  wl_output* on = nullptr;
  for (const Output& o : connection_.Outputs()) {
    if (o.x == monitor.x && o.y == monitor.y) on = o.output;
  }
  libdecor_frame_set_fullscreen(frame_, on);
}

void WlTopLevelWindow::Windowed() {
  if (!frame_ || !full_screen_) return;
  restore_ = std::make_pair(saved_w_, saved_h_);
  libdecor_frame_unset_fullscreen(frame_);
}

void WlTopLevelWindow::Key(xkb_keysym_t sym) {
  if (sym == XKB_KEY_F11) NotifyKey(WindowKey::kF11);
  if (sym == XKB_KEY_Escape) NotifyKey(WindowKey::kEscape);
}

void WlTopLevelWindow::DrawContents(cairo_t* cr) {
  SetColour(cr, background_);
  cairo_paint(cr);
  Children().DrawChildren(cr);
}

void WlTopLevelWindow::UpdateTooltip() {
  const WindowScene::Hover& hover = scene_.hover;
  const bool due = !hover.tip.empty() && std::chrono::steady_clock::now() - hover.since >= kTooltipDelay;
  if (tip_ && (!due || tip_->Text() != hover.tip)) tip_.reset();
  if (!due || tip_ || !frame_) return;
  // Where the pointer rests, in the window geometry's logical coordinates (libdecor's frame
  // may lie around the content).
  int x = static_cast<int>(std::lround(hover.x / scene_.scale)), y = static_cast<int>(std::lround(hover.y / scene_.scale));
  libdecor_frame_translate_coordinate(frame_, x, y, &x, &y);
  tip_ = std::make_unique<TipPopup>(connection_, frame_, hover.tip, scene_.scale, x, y);
}

void WlTopLevelWindow::Update() {
  if (!configured_ || closed_ || !shown_) return;
  UpdateTooltip();
  if (limits_again_) {
    limits_again_ = false;
    Limits(limits_);
  }
  const bool moved = scene_.moved;
  if (moved) {
    scene_.moved = false;
    for (Layer* layer : scene_.layers) layer->UpdatePlacement();
  }
  // Children first: a subsurface's new place shows with its parent's next commit.
  for (auto it = scene_.layers.rbegin(); it != scene_.layers.rend(); ++it) {
    if (*it != this) (*it)->PaintIfDirty();
  }
  PaintIfDirty();
}

}  // namespace platform::wayland
