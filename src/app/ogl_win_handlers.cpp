// The window's handlers: layout, the controls' clicks, the read-out and the views' paints.

#include "app/fps_text.h"
#include "app/ogl_win.h"
#include "render/detail_view.h"
#include "render/main_view.h"
#include "render/projection.h"
#include "window/full_screen.h"

void OGLWin::Form_Resize() {
  const VisibleControls& c = controls_;
  LayoutInput in;
  in.twips_per_pixel_x = screen_.twips_per_pixel_x;
  in.twips_per_pixel_y = screen_.twips_per_pixel_y;
  // The window's outer size, frame included, as the window manager last described its frame.
  in.outer_width_twips = static_cast<float>(window_->OuterWidth()) * in.twips_per_pixel_x;
  in.outer_height_twips = static_cast<float>(window_->OuterHeight()) * in.twips_per_pixel_y;
  in.inner_height_px = window_->ClientHeight();
  in.detail_width_twips = static_cast<float>(hidden_.glView2_width) * in.twips_per_pixel_x;
  in.detail_height_twips = static_cast<float>(hidden_.glView2_height) * in.twips_per_pixel_y;
  in.bottom_strip_height_px = c.Frame4->Height();
  const Layout l = ComputeLayout(in);

  const platform::ControlRect view = c.glView1->Rect();
  c.glView1->Move({view.left, view.top, l.main_view.width, l.main_view.height});  // never moved
  hidden_.Frame = l.hidden_panel;

  if (gl_.DetailContext) {
    platform::MakeCurrent(gl_.DetailDC, gl_.DetailContext);
    ApplyProjection(l.detail);
  }

  c.Frame3->Move({c.Frame3->Left(), l.top_strip_top, l.strip_width, c.Frame3->Height()});
  c.Frame4->Move({c.Frame4->Left(), l.bottom_strip_top, l.strip_width, c.Frame4->Height()});
  Command13_Click();
}

void OGLWin::Command13_Click() {
  if (!gl_.MainContext) return;
  platform::MakeCurrent(gl_.MainDC, gl_.MainContext);
  const platform::ControlRect view = controls_.glView1->Rect();
  const auto p = MainViewProjection(hidden_.Text1, hidden_.Text2, hidden_.Text3,
                                    static_cast<float>(view.width), static_cast<float>(view.height));
  // A field that does not hold a number keeps the projection as it was.
  if (p) {
    ApplyProjection(*p);
  } else {
    ResetModelview();
  }
}

void OGLWin::Combo_Click() {
  ObjectListClicked(hidden_.Combo, scene_.Selected, [this] { glView2_Paint(); });
}

void OGLWin::Check2_Click() {
  // The box gives the focus away, so a following Space or Enter goes to the covered button,
  // which does nothing with it.
  controls_.Command111->SetFocus();
}

void OGLWin::Timer1_Timer() {
  std::string caption = FpsCaption(FrameTimer().FPS().ToDouble());
  if (caption == fps_caption_) return;  // nothing to redraw
  fps_caption_ = std::move(caption);
  controls_.Label32->SetCaption(fps_caption_);
}

void OGLWin::Picture22_Click() {
  platform::WindowServices* window = &window_->Services();
  if (!IsFullScreen(window_state_)) {
    SetFullScreen(window_state_, window, kVbTrue, kVbFalse);
  } else {
    SetFullScreen(window_state_, window, kVbFalse, kVbTrue);
  }
}

void OGLWin::Form_KeyDown(platform::WindowKey key) {
  if (key == platform::WindowKey::kF11 || IsFullScreen(window_state_)) Picture22_Click();
}

void OGLWin::Desktop_Change(platform::DesktopChange change) {
  FollowDesktop(window_state_, &window_->Services(), change);
}

void OGLWin::glView1_Paint() {
  // No frame while a full-screen switch holds drawing back, nor once the context is gone.
  if (!gl_.MainContext || window_->Services().DrawingHeld()) return;
  platform::MakeCurrent(gl_.MainDC, gl_.MainContext);
  Render_glView1();
}

void OGLWin::Render_glView1() {
  DrawMainViewFrame(gl_, ViewOf(scene_, controls_.Check2->Value()));
}

void OGLWin::glView2_Paint() {
  if (!gl_.DetailContext) return;
  platform::MakeCurrent(gl_.DetailDC, gl_.DetailContext);
  const bool drawn =
      DrawDetailViewFrame(gl_, ViewOf(scene_, controls_.Check2->Value()), scene_.DetailFirstDrawn != 0);
  scene_.DetailFirstDrawn = drawn ? kVbTrue : kVbFalse;
}
