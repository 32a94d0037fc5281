// The window's handlers: layout, the controls' clicks, the read-out and the views' paints.

#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>

#include "app/controls.h"
#include "app/fps_text.h"
#include "app/ogl_win.h"
#include "render/detail_view.h"
#include "render/main_view.h"
#include "render/projection.h"
#include "window/full_screen.h"


void OGLWin::Form_Resize() {
  LayoutInput in;
  in.twips_per_pixel_x = screen_.twips_per_pixel_x;
  in.twips_per_pixel_y = screen_.twips_per_pixel_y;
  // The window's outer size, frame included, as the window manager last described its frame.
  in.outer_width_twips = static_cast<float>(window_->OuterWidth()) * in.twips_per_pixel_x;
  in.outer_height_twips = static_cast<float>(window_->OuterHeight()) * in.twips_per_pixel_y;
  in.inner_height_px = window_->h();
  in.detail_width_twips = static_cast<float>(glView2->width()) * in.twips_per_pixel_x;
  in.detail_height_twips = static_cast<float>(glView2->height()) * in.twips_per_pixel_y;
  in.bottom_strip_height_px = Frame4->h();
  const Layout l = ComputeLayout(in);

  glView1->size(l.main_view.width, l.main_view.height);  // never moved
  Frame = l.hidden_panel;

  if (gl_.DetailContext) {
    platform::MakeCurrent(gl_.DetailDC, gl_.DetailContext);
    ApplyProjection(l.detail);
  }

  Frame3->resize(Frame3->x(), l.top_strip_top, l.strip_width, Frame3->h());
  Frame4->resize(Frame4->x(), l.bottom_strip_top, l.strip_width, Frame4->h());
  Command13_Click();
}

void OGLWin::Command13_Click() {
  if (!gl_.MainContext) return;
  platform::MakeCurrent(gl_.MainDC, gl_.MainContext);
  const auto p = MainViewProjection(Text1, Text2, Text3, static_cast<float>(glView1->w()),
                                    static_cast<float>(glView1->h()));
  // A field that does not hold a number keeps the projection as it was.
  if (p) {
    ApplyProjection(*p);
  } else {
    ResetModelview();
  }
}

void OGLWin::Combo_Click() {
  ObjectListClicked(Combo, Selected, [this] { glView2_Paint(); });
}

void OGLWin::Check2_Click() {
  // The box gives the focus away, so a following Space or Enter goes to the covered button,
  // which does nothing with it.
  Command111->take_focus();
}

void OGLWin::Command2_Click() { Unload(); }

void OGLWin::Timer1_Timer() {
  std::string caption = FpsCaption(FrameTimer().FPS().ToDouble());
  if (caption == fps_caption_) return;  // nothing to redraw
  fps_caption_ = std::move(caption);
  Label32->label(fps_caption_.c_str());
}

void OGLWin::Picture22_Click() {
  ScreenTwips screen;
  screen.width_twips = screen_.WidthTwips();
  screen.height_twips = screen_.HeightTwips();
  screen.twips_per_pixel_x = screen_.twips_per_pixel_x;
  screen.twips_per_pixel_y = screen_.twips_per_pixel_y;
  if (!IsFullScreen()) {
    SetFullScreen(services_.get(), kVbTrue, kVbFalse, screen);
  } else {
    SetFullScreen(services_.get(), kVbFalse, kVbTrue, screen);
  }
}

void OGLWin::glView1_Paint() {
  // No frame while a full-screen switch holds drawing back, nor once the context is gone.
  if (!gl_.MainContext || services_->DrawingHeld()) return;
  platform::MakeCurrent(gl_.MainDC, gl_.MainContext);
  Render_glView1();
}

void OGLWin::Render_glView1() { DrawMainViewFrame(gl_, ViewOf(*this, Check2->value())); }

void OGLWin::glView2_Paint() {
  if (!gl_.DetailContext) return;
  platform::MakeCurrent(gl_.DetailDC, gl_.DetailContext);
  DetailFirstDrawn = DrawDetailViewFrame(gl_, ViewOf(*this, Check2->value()), DetailFirstDrawn != 0)
                         ? kVbTrue
                         : kVbFalse;
}
