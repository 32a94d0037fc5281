#include "platform/wayland/wl_gl_pane.h"

#include <wayland-egl.h>

#include <algorithm>
#include <chrono>

#include "platform/wayland/wl_gl.h"

namespace platform::wayland {

namespace {

// A frame callback asked for with each frame tells whether the compositor still shows the pane.
class WlGlPane final : public WlControl, public WlControlParent<GlPane>, public Layer, public EglSurface {
 public:
  WlGlPane(WlChildMaker& parent, const ControlRect& rect)
      : WlControl(parent, rect),
        WlControlParent<GlPane>(parent.Wayland(), parent.Scene(), own_layer_, this, ParentKind::kGlPane),
        Layer(parent.Wayland(), parent.Scene(), parent.DrawnIn()),
        EglSurface(parent.Wayland()) {
    own_layer_ = this;
    egl_w_ = std::max(1, rect.width);
    egl_h_ = std::max(1, rect.height);
    window_ = wl_egl_window_create(surface_, egl_w_, egl_h_);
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
    // The EGL window takes a new size only as a frame goes out (BeforePresent).
    size_due_ = std::max(1, rect.width) != egl_w_ || std::max(1, rect.height) != egl_h_;
  }
  bool Button(double x, double y, MouseButton button, bool pressed) override {
    return Children().ChildButton(x, y, button, pressed);
  }
  const WlChildMaker* Inner() const override { return &Children(); }
  // GlPane. A compositor never asks a client to paint again (it keeps showing the last picture,
  // and the loop draws the next): the handler is never run.
  GlSurface& Surface() override { return *this; }
  void OnPaint(std::function<void()>) override {}
  bool Seen() override {
    // Nobody sees the pane while the compositor holds its frame back for long; a pane whose
    // frames the compositor has never answered may simply not be on the screen yet.
    return !frame_done_ || !answered_ || std::chrono::steady_clock::now() - asked_ < std::chrono::milliseconds(500);
  }
  void Describe(const std::string& name, const std::string& description) override {
    if (AccessibleTree* tree = scene_.accessible) tree->Describe(TreeKey(), name, description);
  }
  // Layer
  Area Place() const override { return InWindow(); }
  void PointerButton(double x, double y, MouseButton button, bool pressed) override {
    scene_.hover.tip.clear();
    const Area shown = Shown(), place = Place();
    Button(x + shown.x - place.x, y + shown.y - place.y, button, pressed);
  }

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
    if (size_due_) {
      // EGL hands out buffers of the size the window had when it took the frame's buffer, so
      // the frame going out now has the old size, and a resize that comes while EGL holds no
      // buffer may go unnoticed by Mesa's software path, which then goes on with its buffers of
      // the old size. Resized here, with this frame's buffer held, every later frame has the
      // new size. This one shows whole: the part cut for the new size may lie outside it, and
      // a compositor ends the connection for that.
      const ControlRect r = Rect();
      egl_w_ = std::max(1, r.width);
      egl_h_ = std::max(1, r.height);
      wl_egl_window_resize(window_, egl_w_, egl_h_, 0, 0);
      ShowWholeBuffer();
      size_due_ = false;
      cut_due_ = true;
    }
    if (frame_done_) return;
    static const wl_callback_listener kDone{[](void* data, wl_callback* cb, uint32_t) {
      auto* self = static_cast<WlGlPane*>(data);
      wl_callback_destroy(cb);
      self->frame_done_ = nullptr;
      self->answered_ = true;
    }};
    frame_done_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_done_, &kDone, this);
    asked_ = std::chrono::steady_clock::now();
  }
  void AfterPresent() override {
    // The next frame has the new size: the part inside the window is cut from it again.
    if (cut_due_) SetViewport();
    cut_due_ = false;
    // The pane's first buffer may come after the window's last commit, and a compositor then
    // shows it nowhere (weston 10 repaints nothing for it, and its frames go unanswered): the
    // surface it lies on commits once more now that the pane has something to show.
    if (has_buffer_) return;
    has_buffer_ = true;
    if (Layer::parent_) Layer::parent_->MarkDirty();
  }

 private:
  Layer* own_layer_ = nullptr;
  wl_egl_window* window_ = nullptr;
  int egl_w_ = 1, egl_h_ = 1;  // the EGL window's size
  bool size_due_ = false;      // the pane has another size than the EGL window
  bool cut_due_ = false;       // the frame that went out last was shown whole
  EGLSurface egl_surface_ = EGL_NO_SURFACE;
  wl_callback* frame_done_ = nullptr;
  std::chrono::steady_clock::time_point asked_;
  bool answered_ = false;    // the compositor has answered a frame callback
  bool has_buffer_ = false;  // a frame has been presented
};

}  // namespace

MadeGlPane MakeGlPane(WlChildMaker& parent, const ControlRect& rect) {
  auto pane = std::make_unique<WlGlPane>(parent, rect);
  GlPane* view = pane.get();
  return MadeGlPane{std::move(pane), view};
}

}  // namespace platform::wayland
