#include "app/ogl_win.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cmath>

#include "app/controls.h"
#include "app/design.h"
#include "app/fonts.h"
#include "app/motion.h"
#include "app/program_images.h"
#include "app/title_banner.h"
#include "app/units.h"
#include "platform/executable_dir.h"
#include "window/monitors.h"
#include "window/size_limits.h"

namespace {

Fl_Color Rgb(const unsigned char (&c)[3]) { return fl_rgb_color(c[0], c[1], c[2]); }

// The program's own pictures are drawn at the whole-number scale nearest to the desktop's
// resolution over 96 dpi, so that they stay crisp.
int ImageScale(const platform::ScreenMetrics& screen) {
  return std::max(1, static_cast<int>(std::lround(screen.Scale())));
}

// How long the loop waits for events while the window cannot be seen.
constexpr double kUnseenWaitSeconds = 0.03;

}  // namespace

OGLWin::OGLWin(platform::Platform& platform, platform::MessageBox& messages,
               platform::PerformanceCounter& counter)
    : platform_(platform),
      messages_(messages),
      counter_(counter),
      screen_(platform.Screen()),
      hidden_([this] { Combo_Click(); }),
      image_scale_(ImageScale(screen_)) {
  window_state_.SizeLimitScale = screen_.Scale();
  const int w = TwipsToPixels(design::kWindowInnerW, screen_.twips_per_pixel_x);
  const int h = TwipsToPixels(design::kWindowInnerH, screen_.twips_per_pixel_y);
  window_ = platform_.CreateTopLevelWindow(w, h, design::kTitle);
  window_->OnClose([this] { Unload(); });
  window_->OnResize([this] { Form_Resize(); });
  window_->OnKey([this](platform::WindowKey key) { Form_KeyDown(key); });
  Fl_Window& top = window_->Widget();
  top.color(Rgb(design::kWindowBackground));
  top.xclass("tellumbra");
  BuildControls(w, h);
  top.end();
  // The layout places the children itself, but a window without a resizable child is made
  // fixed-size by FLTK whenever the program resizes it.
  top.resizable(&controls_.glView1->Widget());
  top.size_range(1, 1);  // a sizable border; the size limits come with the window hook

  const PixelImage clip = PaperClipIcon(32 * image_scale_);
  const Fl_RGB_Image icon(clip.pixels.data(), clip.width, clip.height, clip.channels);
  top.icon(&icon);  // copied, and published as the window's icon when it is shown

  Fl::add_timeout(design::kTimer1IntervalSeconds, Timer1Tick, this);
}

OGLWin::~OGLWin() {
  Fl::remove_timeout(Timer1Tick, this);
  // Gone already after an unload; not when start-up ended in an error thrown past it.
  DeleteViewContexts(gl_);
}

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

  VisibleControls& c = controls_;
  // The main view, sized by the layout once the window is shown; until then, as its
  // window's inner area plus the margin the layout gives it.
  const PixelRect view = px(design::kGlView1);
  c.glView1 = platform_.AddGlPane(view.left, view.top, inner_w + kMainViewMargin,
                                  inner_h + kMainViewMargin);
  Fl_Window& pane = c.glView1->Widget();
  pane.color(Rgb(design::kGlView1Background));
  pane.resizable(nullptr);
  c.glView1->OnPaint([this] { glView1_Paint(); });

  // Children are listed lowest first: FLTK draws later siblings over earlier ones and gives
  // them the mouse first, and moves the keyboard focus in this order.
  const PixelRect top = px(design::kFrame3);
  c.Frame3 = new StripFrame(top.left, top.top, top.width, top.height);
  {
    const PixelRect b = px(design::kCommand111);
    c.Command111 = new CoveredButton(b.left, b.top, b.width, b.height, "Command1");

    const PixelRect f = px(design::kFrame2);
    c.Frame2 = new Fl_Group(f.left, f.top, f.width, f.height);
    c.Frame2->box(FL_FLAT_BOX);
    c.Frame2->color(FL_BLACK);
    const PixelRect l = px(design::kLabel32);
    c.Label32 =
        new Fl_Box(f.left + l.left, f.top + l.top, l.width, l.height, design::kLabel32Caption);
    c.Label32->box(FL_NO_BOX);
    c.Label32->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    c.Label32->labelcolor(Rgb(design::kLabel32Colour));
    c.Label32->labelfont(arial);
    c.Label32->labelsize(arial_px);
    c.Label32->tooltip(design::kReadOutTip);
    c.Frame2->end();

    const PixelRect p = px(design::kPicture22);
    c.Picture22 = new PicturePane(p.left, p.top, FullScreenIcon(image_scale_), design::kPicture22BorderPx);
    c.Picture22->tooltip(design::kFullScreenTip);
    c.Picture22->OnClick([this] { Picture22_Click(); });
  }
  c.Frame3->end();

  const PixelRect bottom = px(design::kFrame4);
  c.Frame4 = new StripFrame(bottom.left, bottom.top, bottom.width, bottom.height);
  {
    const PixelRect p = px(design::kPicture1);
    c.Picture1 = new PicturePane(p.left, p.top, TitleBanner(platform_, image_scale_), 0);

    // Over the banner's top rows, where the two overlap.
    const PixelRect r = px(design::kCheck2);
    c.Check2 = new Fl_Check_Button(r.left, r.top, r.width, r.height, design::kOrbitCaption);
    c.Check2->box(FL_FLAT_BOX);  // repaints its own black, so a toggle never overdraws the text
    c.Check2->color(FL_BLACK);
    c.Check2->labelcolor(FL_WHITE);
    c.Check2->labelfont(arial);
    c.Check2->labelsize(arial_px);
    c.Check2->callback(
        [](Fl_Widget*, void* self) { static_cast<OGLWin*>(self)->Check2_Click(); }, this);
  }
  c.Frame4->end();
  pane.end();

  // The detail view draws offscreen: its pane lies in a frame that is hidden as designed.
  unread_.Frame1 = px(design::kFrame1);
  hidden_.glView2_width = TwipsToPixels(design::kGlView2W, tx);
  hidden_.glView2_height = TwipsToPixels(design::kGlView2H, ty);
  hidden_.glView2 = platform_.CreateOffscreenSurface(hidden_.glView2_width, hidden_.glView2_height);
  hidden_.Frame = px(design::kFrame);
  for (size_t i = 0; i < unread_.Desc.size(); ++i) {
    unread_.Desc[i] = PixelRect{i % 2 == 0 ? 216 : 424, 16 + 20 * static_cast<int>(i / 2), 3, 13};
  }
}

VbTimer& OGLWin::FrameTimer() {
  if (!frame_timer_) {
    frame_timer_ = std::make_unique<VbTimer>(counter_, messages_, [this] { scene_.Done = kVbTrue; });
  }
  return *frame_timer_;
}

void OGLWin::Form_Load() {
  window_->SetTopmost(true);  // sent once the window manager has the window mapped
  scene_.Selected = kObjectNone;
  scene_.Done = kVbFalse;
  scene_.DetailFirstDrawn = kVbFalse;
  gl_.MainDC = controls_.glView1->GetDC();
  gl_.DetailDC = platform::DeviceContext{hidden_.glView2.get()};
  FillMotionConstants(scene_);
  hidden_.Combo.SetListIndex(2);  // the Sun: its click handler sets Selected at once
  window_state_.MainWindowHandle = &window_->Services();
  HookWindowProc(window_state_);

  if (!InitOpenGL(gl_, messages_, platform::ExecutableDir())) {
    exit_status_ = 1;
    Unload();
    return;
  }

  window_->CentreOn(PrimaryMonitor(platform_.Monitors()));
  window_->Show();  // lays the window out: Form_Resize
  // The main view's window exists now: a GL that cannot draw into it is no GL at all. The
  // window goes first, so that the message is not left behind a window kept on top.
  if (!platform::MakeCurrent(gl_.MainDC, gl_.MainContext)) {
    exit_status_ = 1;
    Unload();
    messages_.ShowError(kOpenGlFailedMessage);
    return;
  }
  FrameTimer().Paused(kVbFalse);
  RunMainLoop();
}

void OGLWin::RunMainLoop() {
  for (;;) {
    Fl::check();
    if (scene_.Done) break;
    VbTimer& timer = FrameTimer();
    timer.UpdateTimer(1);
    const double e = timer.ElapsedSeconds().ToDouble();
    if (e > 0) UpdateMotion(scene_, e);
    if (!controls_.glView1->Seen()) {
      // Nobody can see a frame: wait for the window system instead of drawing. The timers
      // and the motion go on, so the scene is where it belongs when the window shows again.
      Fl::wait(kUnseenWaitSeconds);
      continue;
    }
    glView1_Paint();
    if (hidden_.Check1 == 1 && scene_.Selected != kObjectNone) glView2_Paint();
    if (scene_.Done) break;
  }
}

void OGLWin::Form_Unload() {
  UnhookWindowProc(window_state_);
  scene_.Done = kVbTrue;
  DeleteViewContexts(gl_);
}

void OGLWin::Unload() {
  if (!loaded_) return;
  Form_Unload();
  loaded_ = false;
  Fl::remove_timeout(Timer1Tick, this);
  window_->Hide();
}

void OGLWin::Timer1Tick(void* self) {
  Fl::repeat_timeout(design::kTimer1IntervalSeconds, Timer1Tick, self);
  static_cast<OGLWin*>(self)->Timer1_Timer();
}
