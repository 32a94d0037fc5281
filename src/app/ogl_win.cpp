#include "app/ogl_win.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_RGB_Image.H>

#include "app/controls.h"
#include "app/design.h"
#include "app/fonts.h"
#include "app/motion.h"
#include "app/program_images.h"
#include "app/title_banner.h"
#include "app/units.h"
#include "platform/executable_dir.h"
#include "window/size_limits.h"

namespace {

Fl_Color Rgb(const unsigned char (&c)[3]) { return fl_rgb_color(c[0], c[1], c[2]); }

}  // namespace

OGLWin::OGLWin(platform::MessageBox& messages, platform::PerformanceCounter& counter)
    : Combo([this] { Combo_Click(); }),
      messages_(messages),
      counter_(counter),
      screen_(platform::QueryScreenMetrics()) {
  const int w = TwipsToPixels(design::kWindowInnerW, screen_.twips_per_pixel_x);
  const int h = TwipsToPixels(design::kWindowInnerH, screen_.twips_per_pixel_y);
  window_ = std::make_unique<platform::TopLevelWindow>(w, h, design::kTitle);
  window_->OnClose([this] { Unload(); });
  window_->OnResize([this] { Form_Resize(); });
  services_ = std::make_unique<platform::XWindowServices>(*window_);
  window_->color(Rgb(design::kWindowBackground));
  window_->xclass("tellumbra");
  BuildControls(w, h);
  window_->end();
  // The layout places the children itself, but a window without a resizable child is made
  // fixed-size by FLTK whenever the program resizes it.
  window_->resizable(glView1);
  window_->size_range(1, 1);    // a sizable border; the size limits come with the window hook

  const PixelImage clip = PaperClipIcon();
  const Fl_RGB_Image icon(clip.pixels.data(), clip.width, clip.height, clip.channels);
  window_->icon(&icon);  // copied, and published as _NET_WM_ICON when the window is shown

  Fl::add_timeout(design::kTimer1IntervalSeconds, Timer1Tick, this);
}

OGLWin::~OGLWin() { Fl::remove_timeout(Timer1Tick, this); }

void OGLWin::BuildControls(int inner_w, int inner_h) {
  const float tx = screen_.twips_per_pixel_x, ty = screen_.twips_per_pixel_y;
  auto px = [tx, ty](const design::Rect& r) {
    return PixelRect{TwipsToPixels(static_cast<float>(r.left), tx),
                     TwipsToPixels(static_cast<float>(r.top), ty),
                     TwipsToPixels(static_cast<float>(r.width), tx),
                     TwipsToPixels(static_cast<float>(r.height), ty)};
  };
  const Fl_Font arial = Arial();
  const int arial_px = PointsToPixels(design::kControlFontPoints, ty);

  // The main view, sized by the layout once the window is shown; until then, as its
  // window's inner area plus the margin the layout gives it.
  const PixelRect view = px(design::kGlView1);
  glView1 = new platform::GlWindowPane(view.left, view.top, inner_w + 10, inner_h + 10);
  glView1->color(Rgb(design::kGlView1Background));
  glView1->resizable(nullptr);
  glView1->OnPaint([this] { glView1_Paint(); });

  // Children are listed lowest first: FLTK draws later siblings over earlier ones and gives
  // them the mouse first, and moves the keyboard focus in this order.
  const PixelRect top = px(design::kFrame3);
  Frame3 = new StripFrame(top.left, top.top, top.width, top.height);
  {
    const PixelRect b = px(design::kCommand111);
    Command111 = new CoveredButton(b.left, b.top, b.width, b.height, "Command1");

    const PixelRect f = px(design::kFrame2);
    Frame2 = new Fl_Group(f.left, f.top, f.width, f.height);
    Frame2->box(FL_FLAT_BOX);
    Frame2->color(FL_BLACK);
    const PixelRect l = px(design::kLabel32);
    Label32 = new Fl_Box(f.left + l.left, f.top + l.top, l.width, l.height, design::kLabel32Caption);
    Label32->box(FL_NO_BOX);
    Label32->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    Label32->labelcolor(Rgb(design::kLabel32Colour));
    Label32->labelfont(arial);
    Label32->labelsize(arial_px);
    Label32->tooltip(design::kReadOutTip);
    Frame2->end();

    const PixelRect p = px(design::kPicture22);
    Picture22 = new PicturePane(p.left, p.top, FullScreenIcon(), design::kPicture22BorderPx);
    Picture22->tooltip(design::kFullScreenTip);
    Picture22->OnClick([this] { Picture22_Click(); });
  }
  Frame3->end();

  const PixelRect bottom = px(design::kFrame4);
  Frame4 = new StripFrame(bottom.left, bottom.top, bottom.width, bottom.height);
  {
    const PixelRect p = px(design::kPicture1);
    Picture1 = new PicturePane(p.left, p.top, TitleBanner(), 0);

    // Over the banner's top rows, where the two overlap.
    const PixelRect c = px(design::kCheck2);
    Check2 = new Fl_Check_Button(c.left, c.top, c.width, c.height, design::kOrbitCaption);
    Check2->box(FL_FLAT_BOX);  // repaints its own black, so a toggle never overdraws the text
    Check2->color(FL_BLACK);
    Check2->labelcolor(FL_WHITE);
    Check2->labelfont(arial);
    Check2->labelsize(arial_px);
    Check2->callback([](Fl_Widget*, void* self) { static_cast<OGLWin*>(self)->Check2_Click(); },
                     this);
  }
  Frame4->end();
  glView1->end();

  // The detail view draws offscreen: its pane lies in a frame that is hidden as designed.
  Frame1 = px(design::kFrame1);
  glView2 = std::make_unique<platform::OffscreenSurface>(
      TwipsToPixels(design::kGlView2W, tx), TwipsToPixels(design::kGlView2H, ty));
  Frame = px(design::kFrame);
  for (int i = 0; i < static_cast<int>(Desc.size()); ++i) {
    Desc[static_cast<size_t>(i)] = PixelRect{i % 2 == 0 ? 216 : 424, 16 + 20 * (i / 2), 3, 13};
  }
}

VbTimer& OGLWin::FrameTimer() {
  if (!frame_timer_) {
    frame_timer_ = std::make_unique<VbTimer>(counter_, messages_, [this] { Done = kVbTrue; });
  }
  return *frame_timer_;
}

void OGLWin::Form_Load() {
  window_->SetTopmost(true);  // sent once the window manager has the window mapped
  Selected = kObjectNone;
  Done = kVbFalse;
  DetailFirstDrawn = kVbFalse;
  gl_.MainDC = glView1->GetDC();
  gl_.DetailDC = glView2->GetDC();
  FillMotionConstants(*this);
  Combo.SetListIndex(2);  // the Sun: its click handler sets Selected at once
  MainWindowHandle = services_.get();
  HookWindowProc();

  if (!InitOpenGL(gl_, messages_, platform::ExecutableDir())) {
    exit_status_ = 1;
    Unload();
    return;
  }

  window_->CentreOnScreen(screen_.width_px, screen_.height_px);
  window_->show();  // lays the window out: Form_Resize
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
    glView1_Paint();
    if (Check1 == 1 && Selected != kObjectNone) glView2_Paint();
    if (Done) break;
  }
}

void OGLWin::Form_Unload() {
  UnhookWindowProc();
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
  Fl::remove_timeout(Timer1Tick, this);
  window_->hide();
}

void OGLWin::Timer1Tick(void* self) {
  Fl::repeat_timeout(design::kTimer1IntervalSeconds, Timer1Tick, self);
  static_cast<OGLWin*>(self)->Timer1_Timer();
}
