#include "platform/wayland/wl_top_level_window.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/wayland/wl_text.h"
#include "platform/wayland/wl_tooltip.h"

namespace platform::wayland {

struct WindowListeners {
  // The window's surface carries the window as its input target (Connection::Own).
  static WlTopLevelWindow& Of(void* data) {
    return static_cast<WlTopLevelWindow&>(static_cast<Layer&>(*static_cast<InputTarget*>(data)));
  }
  static void* DataOf(WlTopLevelWindow& w) { return static_cast<InputTarget*>(static_cast<Layer*>(&w)); }

  static void Configure(libdecor_frame*, libdecor_configuration* configuration, void* data) {
    Of(data).Configure(configuration);
  }
  static void Close(libdecor_frame*, void* data) { Of(data).NotifyClose(); }
  static void Commit(libdecor_frame*, void* data) { wl_surface_commit(Of(data).Surface()); }
  static void Dismiss(libdecor_frame*, const char*, void*) {}
};

namespace {

constexpr auto kTooltipDelay = std::chrono::milliseconds(800);

libdecor_frame_interface kFrameInterface = FrameInterfaceOf<WindowListeners>();

}  // namespace

WlTopLevelWindow::WlTopLevelWindow(Connection& connection, int client_w, int client_h, const std::string& title,
                                   const std::string& app_id, std::vector<WlTopLevelWindow*>& windows,
                                   atspi::Bridge* bridge)
    : WlControlParent<TopLevelWindow>(connection, scene_storage_, self_layer_, nullptr, ParentKind::kWindow),
      Layer(connection, scene_storage_, nullptr),
      windows_(windows),
      accessible_(title, static_cast<const Layer*>(this), WindowHooks()),
      bridge_(bridge),
      state_(LogicalSize{client_w, client_h}) {
  scene_.accessible = &accessible_;
  if (bridge_) bridge_->AddWindow(accessible_, app_id);
  self_layer_ = this;
  scene_.root = &Children();
  windows_.push_back(this);
  scene_.client = Area{0, 0, client_w, client_h};
  scale_.emplace(connection, surface_, static_cast<InputTarget*>(static_cast<Layer*>(this)), [this] { Rescale(); });
  frame_ = libdecor_decorate(connection.Decor(), surface_, &kFrameInterface, WindowListeners::DataOf(*this));
  libdecor_frame_set_title(frame_, title.c_str());
  libdecor_frame_set_app_id(frame_, app_id.c_str());
}

WlTopLevelWindow::~WlTopLevelWindow() {
  // Before the controls go: nothing may read them after this.
  if (bridge_) bridge_->RemoveWindow(accessible_);
  scene_.accessible = nullptr;
  windows_.erase(std::remove(windows_.begin(), windows_.end(), this), windows_.end());
  tip_.reset();
  DestroyChildren();
  if (frame_) libdecor_frame_unref(frame_);
}

AccessibleHooks WlTopLevelWindow::WindowHooks() {
  // Wayland tells a client nothing of where its window is: the client area is at 0, 0.
  AccessibleHooks hooks;
  hooks.rect = [this] { return ControlRect{0, 0, scene_.client.w, scene_.client.h}; };
  hooks.showing = [this] { return state_.Shown(); };
  hooks.focused = [this] { return active_; };
  return hooks;
}

void WlTopLevelWindow::Realise() {
  if (!state_.Realise()) return;
  ApplyLimits();
  libdecor_frame_map(frame_);
  wl_surface_commit(surface_);
  connection_.Flush();
}

void WlTopLevelWindow::Show() {
  if (!state_.Open() || state_.Shown()) return;
  Realise();
  state_.Show();
  // The first control in the focus order has it, as a dialog's first tab stop has.
  if (!scene_.focused) MoveFocus(1);
  // The first configure says the size the window has; it is drawn at once after.
  for (int i = 0; i < kConfigureRoundTrips && !state_.Configured(); ++i) connection_.Sync();
  Update();
  NotifyResize();
}

void WlTopLevelWindow::Close() {
  state_.Close();
  tip_.reset();
  if (frame_) {
    libdecor_frame_unref(frame_);
    frame_ = nullptr;
  }
  wl_surface_attach(surface_, nullptr, 0, 0);
  wl_surface_commit(surface_);
  connection_.Flush();
}

void WlTopLevelWindow::CommitSize() {
  if (frame_ && state_.Configured()) CommitFrame(frame_, state_.Size());
}

void WlTopLevelWindow::TakeClientSize(int w, int h) {
  const bool changed = w != scene_.client.w || h != scene_.client.h;
  scene_.client = Area{0, 0, w, h};
  scene_.moved = true;
  if (changed && state_.Shown()) NotifyResize();
}

void WlTopLevelWindow::Configure(libdecor_configuration* configuration) {
  std::optional<LogicalSize> offered;
  int w = 0, h = 0;
  if (libdecor_configuration_get_content_size(configuration, frame_, &w, &h)) offered = LogicalSize{w, h};
  libdecor_window_state window_state = LIBDECOR_WINDOW_STATE_NONE;
  // A configure that says no state keeps the mode the window is in.
  const bool said = libdecor_configuration_get_window_state(configuration, &window_state);
  const bool full = said ? (window_state & LIBDECOR_WINDOW_STATE_FULLSCREEN) != 0
                         : state_.mode() == WindowState::Mode::kFullScreen;
  if (said) active_ = (window_state & LIBDECOR_WINDOW_STATE_ACTIVE) != 0;
  const LogicalSize size = state_.Configure(offered, full);
  CommitFrame(frame_, size, configuration);
  TakeClientSize(PixelsOf(size.w, scene_.scale), PixelsOf(size.h, scene_.scale));
  if (state_.TakeEndedByCompositor()) NotifyDesktopChange(DesktopChange::kFullScreenEnded);
}

void WlTopLevelWindow::Rescale() {
  const double scale = scale_->Now();
  if (std::abs(scale - scene_.scale) < 1e-6) return;
  scene_.scale = scale;
  // The owner lays out at the new resolution; the window keeps its logical size, and so gets
  // more pixels.
  NotifyRescale();
  ApplyLimits();
  const LogicalSize size = state_.Size();
  TakeClientSize(PixelsOf(size.w, scale), PixelsOf(size.h, scale));
}

void WlTopLevelWindow::SetClientSize(int w, int h) {
  if (limits_ && state_.MaximumHolds()) {
    w = std::clamp(w, limits_->min_w, std::max(limits_->min_w, limits_->max_w));
    h = std::clamp(h, limits_->min_h, std::max(limits_->min_h, limits_->max_h));
  }
  state_.SetSize(LogicalSize{LogicalOf(w, scene_.scale), LogicalOf(h, scene_.scale)});
  CommitSize();
  TakeClientSize(w, h);
}

void WlTopLevelWindow::ApplyLimits() {
  if (!frame_) return;
  const double s = scene_.scale;
  libdecor_frame_set_min_content_size(frame_, limits_ ? LogicalOf(limits_->min_w, s) : 0,
                                      limits_ ? LogicalOf(limits_->min_h, s) : 0);
  // No maximum in full screen: mutter keeps a full-screen window at its size otherwise.
  const bool maximum = limits_ && state_.MaximumHolds();
  libdecor_frame_set_max_content_size(frame_, maximum ? LogicalOf(limits_->max_w, s) : 0,
                                      maximum ? LogicalOf(limits_->max_h, s) : 0);
}

void WlTopLevelWindow::Limits(const std::optional<OuterSizeLimits>& limits) {
  limits_ = limits;
  ApplyLimits();
  if (frame_ && state_.Configured()) {
    CommitSize();
    // The limits are the toplevel's state of the next commit: committed now, not with the
    // next picture, which may be long in coming.
    wl_surface_commit(surface_);
  }
}

void WlTopLevelWindow::EnterFullScreen(const std::optional<MonitorRect>&, bool) {
  if (!frame_ || !state_.EnterFullScreen()) return;
  ApplyLimits();  // the maximum cleared, and committed, before the switch
  CommitSize();
  wl_surface_commit(surface_);
  // On the output that shows the window; the compositor's choice before it shows anywhere.
  libdecor_frame_set_fullscreen(frame_, scale_->Outputs().First());
}

void WlTopLevelWindow::LeaveFullScreen(const WindowRect&) {
  if (frame_ && state_.LeaveFullScreen()) libdecor_frame_unset_fullscreen(frame_);
}

void WlTopLevelWindow::Key(xkb_keysym_t sym) {
  if (sym == XKB_KEY_F11) NotifyKey(WindowKey::kF11);
  if (sym == XKB_KEY_Escape) NotifyKey(WindowKey::kEscape);
  // Tab and Shift+Tab move the focus along the controls in their order, round; Space is the
  // focused control's.
  if (sym == XKB_KEY_Tab || sym == XKB_KEY_ISO_Left_Tab) MoveFocus(sym == XKB_KEY_Tab ? 1 : -1);
  if (sym == XKB_KEY_space && scene_.focused) scene_.focused->Activate();
}

void WlTopLevelWindow::MoveFocus(int step) {
  std::vector<WlControl*> order;
  Children().FocusOrder(order);
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), scene_.focused);
  const long n = static_cast<long>(order.size());
  const long from = at == order.end() ? (step > 0 ? -1 : 0) : at - order.begin();
  order[static_cast<size_t>(((from + step) % n + n) % n)]->SetFocus();
}

void WlTopLevelWindow::DrawContents(cairo_t* cr) {
  SetColour(cr, background_);
  cairo_paint(cr);
  Children().DrawChildren(cr);
}

std::optional<Rgb> WlTopLevelWindow::OneColour() const {
  if (!Children().AllOnLayersOfTheirOwn()) return std::nullopt;
  return background_;
}

void WlTopLevelWindow::UpdateTooltip() {
  WindowScene::Hover& hover = scene_.hover;
  if (tip_ && tip_->Dismissed()) {
    // Taken down by the compositor: not shown again until the pointer rests anew.
    tip_.reset();
    hover.tip.clear();
  }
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
  if (!state_.Shown() || !state_.Configured()) return;
  UpdateTooltip();
  if (state_.TakeLimitsAgain()) Limits(limits_);
  if (!restacked_ && frame_) {
    // libdecor makes its frame's surfaces, its translucent shadow among them, at the first
    // configure, above the program's: every layer is put back above them, in making order,
    // so that nothing translucent lies over the views.
    restacked_ = true;
    for (Layer* layer : scene_.layers) layer->Restack();
  }
  if (scene_.moved) {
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
