#include "app/ogl_win.h"

#include <FL/Fl.H>

#include "app/design.h"
#include "app/main_window.h"
#include "app/motion.h"
#include "app/units.h"
#include "platform/executable_dir.h"
#include "platform/window_manager.h"

OGLWin::OGLWin(platform::MessageBox& messages, platform::PerformanceCounter& counter)
    : messages_(messages), counter_(counter), screen_(platform::QueryScreenMetrics()) {
  const int w = TwipsToPixels(design::kWindowInnerW, screen_.twips_per_pixel_x);
  const int h = TwipsToPixels(design::kWindowInnerH, screen_.twips_per_pixel_y);
  window_ = std::make_unique<MainWindow>(w, h, design::kTitle, [this] { Unload(); });
  const auto* bg = design::kWindowBackground;
  window_->color(fl_rgb_color(bg[0], bg[1], bg[2]));
  glView1 = new platform::GlWindowPane(-3, -1, w + 10, h + 10);
  glView1->end();
  glView2 = std::make_unique<platform::OffscreenSurface>(
      TwipsToPixels(design::kGlView2W, screen_.twips_per_pixel_x),
      TwipsToPixels(design::kGlView2H, screen_.twips_per_pixel_y));
  window_->xclass("tellumbra");
  window_->size_range(1, 1);  // a sizable border; the size limits come with the window hook
  window_->end();
}

OGLWin::~OGLWin() = default;

Fl_Window* OGLWin::TopLevel() { return window_.get(); }

VbTimer& OGLWin::FrameTimer() {
  if (!frame_timer_) {
    frame_timer_ = std::make_unique<VbTimer>(counter_, messages_, [this] { Done = kVbTrue; });
  }
  return *frame_timer_;
}

void OGLWin::PlaceCentred() {
  // Openbox keeps the client where it was asked to be (static gravity), so the frame's extents
  // are added to centre the outer rectangle rather than the client area.
  const platform::FrameExtents frame = platform::PredictFrameExtents(200);
  const int outer_w = window_->w() + frame.left + frame.right;
  const int outer_h = window_->h() + frame.top + frame.bottom;
  window_->position((screen_.width_px - outer_w) / 2 + frame.left,
                    (screen_.height_px - outer_h) / 2 + frame.top);
}

void OGLWin::Form_Load() {
  Selected = kObjectNone;
  Done = kVbFalse;
  DetailFirstDrawn = kVbFalse;
  gl_.MainDC = glView1->GetDC();
  gl_.DetailDC = glView2->GetDC();
  FillMotionConstants(*this);

  if (!InitOpenGL(gl_, messages_, platform::ExecutableDir())) {
    exit_status_ = 1;
    Unload();
    return;
  }

  PlaceCentred();
  window_->show();
  FrameTimer().Paused(kVbFalse);
  RunMainLoop();
}

void OGLWin::RunMainLoop() {
  for (;;) {
    Fl::check();
    if (Done) break;
    VbTimer& timer = FrameTimer();
    timer.UpdateTimer(1);
    const double e = timer.ElapsedSeconds().ToDouble();
    if (e > 0) UpdateMotion(*this, e);
    if (Done) break;
  }
}

void OGLWin::Form_Unload() {
  Done = kVbTrue;
  if (gl_.MainContext) {
    platform::MakeCurrent({}, nullptr);
    platform::DeleteContext(gl_.MainContext);
    gl_.MainContext = nullptr;
  }
  if (gl_.DetailContext) {
    platform::MakeCurrent({}, nullptr);
    platform::DeleteContext(gl_.DetailContext);
    gl_.DetailContext = nullptr;
  }
}

void OGLWin::Unload() {
  if (!loaded_) return;
  Form_Unload();
  loaded_ = false;
  window_->hide();
}
