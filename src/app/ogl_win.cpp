#include "app/ogl_win.h"

#include <algorithm>
#include <cmath>

#include "app/design.h"
#include "app/motion.h"
#include "app/program_images.h"
#include "app/title_banner.h"
#include "app/units.h"
#include "platform/executable_dir.h"
#include "window/monitors.h"
#include "window/size_limits.h"

namespace {

platform::Rgb Rgb(const unsigned char (&c)[3]) { return platform::Rgb{c[0], c[1], c[2]}; }

// The program's own pictures are drawn at the whole-number scale nearest to the desktop's
// resolution over 96 dpi, so that they stay crisp.
int ImageScale(const platform::ScreenMetrics& screen) {
  return std::max(1, static_cast<int>(std::lround(screen.Scale())));
}

// How long the loop waits for events while the window cannot be seen.
constexpr double kUnseenWaitSeconds = 0.03;

}  // namespace

OGLWin::OGLWin(platform::Platform& platform, platform::ErrorBox& messages,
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
  window_ = platform_.CreateTopLevelWindow(w, h, design::kTitle, "tellumbra");
  window_->OnClose([this] { Unload(); });
  window_->OnResize([this] { Form_Resize(); });
  window_->OnKey([this](platform::WindowKey key) { Form_KeyDown(key); });
  window_->SetBackground(Rgb(design::kWindowBackground));
  BuildControls(w, h);
  window_->SetIcon(PaperClipIcon(32 * image_scale_));
  timer1_ = platform_.CreateTimer(design::kTimer1IntervalSeconds, [this] { Timer1_Timer(); });
}

OGLWin::~OGLWin() {
  timer1_.reset();
  // Gone already after an unload; not when start-up ended in an error thrown past it.
  DeleteViewContexts(gl_);
}

void OGLWin::BuildControls(int inner_w, int inner_h) {
  const float tx = screen_.twips_per_pixel_x, ty = screen_.twips_per_pixel_y;
  auto px = [tx, ty](const design::Rect& r) {
    return platform::ControlRect{TwipsToPixels(static_cast<float>(r.left), tx),
                                 TwipsToPixels(static_cast<float>(r.top), ty),
                                 TwipsToPixels(static_cast<float>(r.width), tx),
                                 TwipsToPixels(static_cast<float>(r.height), ty)};
  };
  const int arial_px = PointsToPixels(design::kControlFontPoints, ty);
  const platform::Rgb black{0, 0, 0};

  VisibleControls& c = controls_;
  // The main view, sized by the layout once the window is shown; until then, as its
  // window's inner area plus the margin the layout gives it.
  const platform::ControlRect view = px(design::kGlView1);
  c.glView1 = window_->AddGlPane({view.left, view.top, inner_w + kMainViewMargin, inner_h + kMainViewMargin},
                                 Rgb(design::kGlView1Background));
  c.glView1->OnPaint([this] { glView1_Paint(); });

  // Children are listed lowest first: a later sibling lies over an earlier one, gets the mouse
  // first, and comes later in the keyboard's focus order.
  c.Frame3 = c.glView1->AddFrame(px(design::kFrame3), black);
  c.Command111 = c.Frame3->AddPushButton(px(design::kCommand111), "Command1");
  c.Frame2 = c.Frame3->AddFrame(px(design::kFrame2), black);
  c.Label32 = c.Frame2->AddLabel(px(design::kLabel32), design::kLabel32Caption,
                                 {platform::FontFace::kArial, arial_px, Rgb(design::kLabel32Colour)},
                                 design::kReadOutTip);
  const platform::ControlRect p22 = px(design::kPicture22);
  c.Picture22 = c.Frame3->AddPicturePane(p22.left, p22.top, FullScreenIcon(image_scale_),
                                         design::kPicture22BorderPx, design::kFullScreenTip);
  c.Picture22->OnClick([this] { Picture22_Click(); });

  c.Frame4 = c.glView1->AddFrame(px(design::kFrame4), black);
  const platform::ControlRect p1 = px(design::kPicture1);
  c.Picture1 = c.Frame4->AddPicturePane(p1.left, p1.top, TitleBanner(platform_, image_scale_), 0, "");
  // Over the banner's top rows, where the two overlap.
  c.Check2 = c.Frame4->AddCheckBox(px(design::kCheck2), design::kOrbitCaption,
                                   {platform::FontFace::kArial, arial_px, {255, 255, 255}}, black);
  c.Check2->OnClick([this] { Check2_Click(); });

  // The detail view draws offscreen: its pane lies in a frame that is hidden as designed.
  const platform::ControlRect frame1 = px(design::kFrame1);
  unread_.Frame1 = PixelRect{frame1.left, frame1.top, frame1.width, frame1.height};
  hidden_.glView2_width = TwipsToPixels(design::kGlView2W, tx);
  hidden_.glView2_height = TwipsToPixels(design::kGlView2H, ty);
  hidden_.glView2 = platform_.CreateOffscreenSurface(hidden_.glView2_width, hidden_.glView2_height);
  const platform::ControlRect frame = px(design::kFrame);
  hidden_.Frame = PixelRect{frame.left, frame.top, frame.width, frame.height};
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
  // Kept above, where the desktop lets a program ask (sent once the window is mapped).
  const platform::WindowAbilities abilities = window_->Services().Abilities();
  if (abilities.keep_above) window_->SetTopmost(true);
  scene_.Selected = kObjectNone;
  scene_.Done = kVbFalse;
  scene_.DetailFirstDrawn = kVbFalse;
  gl_.MainDC = &controls_.glView1->Surface();
  gl_.DetailDC = hidden_.glView2.get();
  FillMotionConstants(scene_);
  hidden_.Combo.SetListIndex(2);  // the Sun: its click handler sets Selected at once
  window_state_.MainWindowHandle = &window_->Services();
  HookWindowProc(window_state_);

  if (!InitOpenGL(gl_, messages_, platform::ExecutableDir())) {
    exit_status_ = 1;
    Unload();
    return;
  }

  // Where the desktop places windows itself, it centres this one or not as it sees fit.
  if (abilities.position) window_->CentreOn(PrimaryMonitor(platform_.Monitors()));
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
    platform_.DeliverPending();
    if (scene_.Done) break;
    VbTimer& timer = FrameTimer();
    timer.UpdateTimer(1);
    const double e = timer.ElapsedSeconds().ToDouble();
    if (e > 0) UpdateMotion(scene_, e);
    if (!controls_.glView1->Seen()) {
      // Nobody can see a frame: wait for the window system instead of drawing. The timers
      // and the motion go on, so the scene is where it belongs when the window shows again.
      platform_.Wait(kUnseenWaitSeconds);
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
  timer1_.reset();  // no tick once the window has gone, even when unloaded inside one
  window_->Hide();
}

