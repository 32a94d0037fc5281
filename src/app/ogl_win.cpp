#include "app/ogl_win.h"

#include <algorithm>
#include <cmath>

#include "app/design.h"
#include "app/motion.h"
#include "app/program_images.h"
#include "app/title_banner.h"
#include "app/units.h"
#include "platform/executable_dir.h"
#include "platform/monitors.h"
#include "window/full_screen.h"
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
      hidden_([this] { Combo_Click(); }) {
  int w = TwipsToPixels(design::kWindowInnerW, screen_.twips_per_pixel_x);
  int h = TwipsToPixels(design::kWindowInnerH, screen_.twips_per_pixel_y);
  window_ = platform_.CreateTopLevelWindow(w, h, design::kTitle, "tellumbra");
  // Made on a monitor whose resolution is not the desktop's, it is sized for that one.
  screen_ = WindowMetrics();
  const int own_w = TwipsToPixels(design::kWindowInnerW, screen_.twips_per_pixel_x);
  const int own_h = TwipsToPixels(design::kWindowInnerH, screen_.twips_per_pixel_y);
  if (own_w != w || own_h != h) window_->SetClientSize(w = own_w, h = own_h);
  image_scale_ = ImageScale(screen_);
  window_state_.SizeLimitScale = screen_.Scale();
  window_state_.Desktop = &platform_;
  window_->OnClose([this] { Unload(); });
  window_->OnResize([this] { Form_Resize(); });
  window_->OnKey([this](platform::WindowKey key) { Form_KeyDown(key); });
  window_->OnRescale([this] { Form_Rescale(); });
  window_->Services().OnDesktopChange([this](platform::DesktopChange change) { Desktop_Change(change); });
  window_->SetBackground(Rgb(design::kWindowBackground));
  BuildControls(w, h);
  if (platform::WindowIcon* icon = window_->Icon()) icon->SetIcon(PaperClipIcon(32 * image_scale_));
  timer1_ = platform_.CreateTimer(design::kTimer1IntervalSeconds, [this] { Timer1_Timer(); });
}

OGLWin::~OGLWin() {
  timer1_.reset();
  // Gone already after an unload; not when start-up ended in an error thrown past it.
  DeleteViewContexts(gl_);
}

platform::ScreenMetrics OGLWin::WindowMetrics() {
  platform::ScreenMetrics m = platform_.Screen();
  const double dpi = window_ ? window_->OwnDpi() : 0;
  if (dpi > 0) {
    const platform::ScreenMetrics own = platform::ScreenAt(m.width_px, m.height_px, dpi, dpi);
    m.twips_per_pixel_x = own.twips_per_pixel_x;
    m.twips_per_pixel_y = own.twips_per_pixel_y;
  }
  return m;
}

OGLWin::Places OGLWin::PlacesAt(const platform::ScreenMetrics& screen) {
  const float tx = screen.twips_per_pixel_x, ty = screen.twips_per_pixel_y;
  auto px = [tx, ty](const design::Rect& r) {
    return platform::ControlRect{TwipsToPixels(static_cast<float>(r.left), tx),
                                 TwipsToPixels(static_cast<float>(r.top), ty),
                                 TwipsToPixels(static_cast<float>(r.width), tx),
                                 TwipsToPixels(static_cast<float>(r.height), ty)};
  };
  Places p;
  p.glView1 = px(design::kGlView1);
  p.Frame3 = px(design::kFrame3);
  p.Command111 = px(design::kCommand111);
  p.Frame2 = px(design::kFrame2);
  p.Label32 = px(design::kLabel32);
  p.Picture22 = px(design::kPicture22);
  p.Frame4 = px(design::kFrame4);
  p.Picture1 = px(design::kPicture1);
  p.Check2 = px(design::kCheck2);
  p.Frame1 = px(design::kFrame1);
  p.Frame = px(design::kFrame);
  p.glView2_width = TwipsToPixels(design::kGlView2W, tx);
  p.glView2_height = TwipsToPixels(design::kGlView2H, ty);
  p.arial_px = PointsToPixels(design::kControlFontPoints, ty);
  return p;
}

platform::TextStyle OGLWin::ReadOutStyle(const Places& p) {
  return {platform::FontFace::kArial, p.arial_px, Rgb(design::kLabel32Colour)};
}

platform::TextStyle OGLWin::OrbitCaptionStyle(const Places& p) {
  return {platform::FontFace::kArial, p.arial_px, {255, 255, 255}};
}

void OGLWin::BuildControls(int inner_w, int inner_h) {
  const Places p = PlacesAt(screen_);
  const platform::Rgb black{0, 0, 0};

  VisibleControls& c = controls_;
  // The main view, sized by the layout once the window is shown; until then, as its
  // window's inner area plus the margin the layout gives it.
  c.glView1 = window_->AddGlPane({p.glView1.left, p.glView1.top, inner_w + kMainViewMargin, inner_h + kMainViewMargin},
                                 Rgb(design::kGlView1Background));
  c.glView1->OnPaint([this] { glView1_Paint(); });
  c.glView1->Describe(design::kViewName, design::kViewDescription);

  // Children are listed lowest first: a later sibling lies over an earlier one, gets the mouse
  // first, and comes later in the keyboard's focus order.
  c.Frame3 = c.glView1->AddFrame(p.Frame3, black);
  c.Command111 = c.Frame3->AddPushButton(p.Command111, "Command1");
  c.Frame2 = c.Frame3->AddFrame(p.Frame2, black);
  c.Label32 = c.Frame2->AddLabel(p.Label32, design::kLabel32Caption, ReadOutStyle(p), design::kReadOutTip);
  c.Picture22 = c.Frame3->AddPicturePane(p.Picture22.left, p.Picture22.top, FullScreenIcon(image_scale_),
                                         design::kPicture22BorderPx, design::kFullScreenTip);
  c.Picture22->OnClick([this] { Picture22_Click(); });

  c.Frame4 = c.glView1->AddFrame(p.Frame4, black);
  c.Picture1 = c.Frame4->AddPicturePane(p.Picture1.left, p.Picture1.top, TitleBanner(platform_, image_scale_), 0, "");
  // Over the banner's top rows, where the two overlap.
  c.Check2 = c.Frame4->AddCheckBox(p.Check2, design::kOrbitCaption, OrbitCaptionStyle(p), black);
  c.Check2->OnClick([this] { Check2_Click(); });

  // The detail view draws offscreen: its pane lies in a frame that is hidden as designed.
  unread_.Frame1 = PixelRect{p.Frame1.left, p.Frame1.top, p.Frame1.width, p.Frame1.height};
  hidden_.glView2_width = p.glView2_width;
  hidden_.glView2_height = p.glView2_height;
  hidden_.glView2 = platform_.CreateOffscreenSurface(hidden_.glView2_width, hidden_.glView2_height);
  hidden_.Frame = PixelRect{p.Frame.left, p.Frame.top, p.Frame.width, p.Frame.height};
  for (size_t i = 0; i < unread_.Desc.size(); ++i) {
    unread_.Desc[i] = PixelRect{i % 2 == 0 ? 216 : 424, 16 + 20 * static_cast<int>(i / 2), 3, 13};
  }
}

void OGLWin::Form_Rescale() {
  screen_ = WindowMetrics();
  image_scale_ = ImageScale(screen_);
  const Places p = PlacesAt(screen_);
  VisibleControls& c = controls_;
  // Everything where a start at this resolution puts it; the view and the strips' widths
  // follow from the window's size, which the resize after this lays out.
  c.glView1->Move({p.glView1.left, p.glView1.top, c.glView1->Width(), c.glView1->Height()});
  c.Frame3->Move(p.Frame3);
  c.Command111->Move(p.Command111);
  c.Frame2->Move(p.Frame2);
  c.Label32->Move(p.Label32);
  c.Label32->SetTextStyle(ReadOutStyle(p));
  c.Picture22->SetPicture(FullScreenIcon(image_scale_));
  c.Picture22->Move({p.Picture22.left, p.Picture22.top, c.Picture22->Width(), c.Picture22->Height()});
  c.Frame4->Move(p.Frame4);
  c.Picture1->SetPicture(TitleBanner(platform_, image_scale_));
  c.Picture1->Move({p.Picture1.left, p.Picture1.top, c.Picture1->Width(), c.Picture1->Height()});
  c.Check2->Move(p.Check2);
  c.Check2->SetTextStyle(OrbitCaptionStyle(p));
  if (platform::WindowIcon* icon = window_->Icon()) icon->SetIcon(PaperClipIcon(32 * image_scale_));

  unread_.Frame1 = PixelRect{p.Frame1.left, p.Frame1.top, p.Frame1.width, p.Frame1.height};
  hidden_.Frame = PixelRect{p.Frame.left, p.Frame.top, p.Frame.width, p.Frame.height};
  // The detail view keeps its contexts on the resized surface; one that cannot be resized
  // keeps drawing at its old size, which the layout's projection then follows.
  if (hidden_.glView2 && hidden_.glView2->Resize(p.glView2_width, p.glView2_height)) {
    hidden_.glView2_width = p.glView2_width;
    hidden_.glView2_height = p.glView2_height;
  }
  RescaleSizeLimits(window_state_, screen_.Scale());
  Form_Resize();
}

VbTimer& OGLWin::FrameTimer() {
  if (!frame_timer_) {
    frame_timer_ = std::make_unique<VbTimer>(counter_, messages_, [this] { scene_.Done = kVbTrue; });
  }
  return *frame_timer_;
}

void OGLWin::Form_Load() {
  // Kept above, where the desktop lets a program ask (sent once the window is mapped).
  KeepAbove(window_state_, &window_->Services());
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
  if (platform::WindowPlacer* placer = window_->Services().Placer()) {
    placer->CentreOn(platform::PrimaryMonitor(platform_.Monitors()));
  }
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
  window_->Close();
}

