// The window object and its real handlers on the in-memory desktop: no display.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/ogl_win.h"
#include "null_platform.h"
#include "recording_error_box.h"

namespace {

using null_platform::NullPlatform;

class NoCounter final : public platform::PerformanceCounter {
 public:
  int64_t Frequency() override { return 0; }
  int64_t Count() override { return 0; }
};

class SteadyCounter final : public platform::PerformanceCounter {
 public:
  int64_t Frequency() override { return 1000; }
  int64_t Count() override { return ++now; }
  int64_t now = 0;
};

TEST(OGLWinFrameTimer, MissingCounterIsReportedAndStopsTheLoop) {
  NullPlatform desktop;
  RecordingErrorBox messages;
  NoCounter counter;
  OGLWin win(desktop, messages, counter);
  bool done_while_box_open = true;
  messages.while_open = [&](const std::string&) { done_while_box_open = win.Done() != 0; };
  EXPECT_EQ(win.Done(), 0);
  win.FrameTimer();
  ASSERT_EQ(messages.texts, std::vector<std::string>{"Your System doesn't support High Resolutiom Timer!"});
  EXPECT_FALSE(done_while_box_open);
  EXPECT_EQ(win.Done(), -1);
  win.FrameTimer();  // created once: no second message
  EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(OGLWinReadOut, ATickBeforeStartUpCreatesTheFrameTimer) {
  // As when a start-up message box is open: the read-out's first tick makes the timer, and a
  // timer without a counter says so.
  NullPlatform desktop;
  RecordingErrorBox messages;
  NoCounter counter;
  OGLWin win(desktop, messages, counter);
  win.Timer1_Timer();
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(win.Done(), -1);
  EXPECT_EQ(win.Controls().Label32->Caption(), "FPS  ");
}

TEST(OGLWinStartUp, WithoutOpenGLTheLimitsHoldUntilTheWindowUnloads) {
  NullPlatform desktop;
  RecordingErrorBox messages;
  SteadyCounter counter;
  OGLWin win(desktop, messages, counter);
  null_platform::NullWindowServices& services = desktop.window->Null();
  std::optional<platform::OuterSizeLimits> while_open;
  messages.while_open = [&](const std::string&) { while_open = services.limits; };
  win.Form_Load();

  EXPECT_EQ(messages.texts, std::vector<std::string>{"OpenGL Initialization Failed!"});
  EXPECT_EQ(while_open, (platform::OuterSizeLimits{640, 480, 1024, 786})) << "held while the message was up";
  EXPECT_EQ(win.Selected(), kObjectSun) << "the list's click handler ran before the failure";
  EXPECT_EQ(win.Hidden().Combo.ListIndex(), 2);
  // Then the window unloaded, and let the limits go.
  EXPECT_FALSE(win.Loaded());
  EXPECT_EQ(win.ExitStatus(), 1);
  EXPECT_EQ(win.Done(), -1);
  EXPECT_FALSE(services.limits);
  EXPECT_FALSE(desktop.window->shown);
}

TEST(OGLWinStartUp, TheWindowIsKeptAboveOnlyWhereTheDesktopLetsIt) {
  for (const bool can : {true, false}) {
    NullPlatform desktop;
    RecordingErrorBox messages;
    SteadyCounter counter;
    OGLWin win(desktop, messages, counter);
    desktop.window->Null().abilities = null_platform::NullAbilities{can, can, can};
    win.Form_Load();  // up to the GL, which the in-memory desktop does not have
    EXPECT_EQ(desktop.window->topmost, can);
  }
}

// A window shown as after start-up, with its controls laid out by the real resize handler.
class OGLWinShownTest : public ::testing::Test {
 protected:
  void SetUp() override { desktop.window->Show(); }

  NullPlatform desktop;
  RecordingErrorBox messages;
  SteadyCounter counter;
  OGLWin win{desktop, messages, counter};
  const OGLWin::VisibleControls& c = win.Controls();
};

TEST_F(OGLWinShownTest, ResizeLaysOutTheViewAndStripsFromTheOuterSize) {
  struct Case {
    int client_w, client_h;
  };
  for (const Case& k : {Case{782, 577}, Case{638, 456}, Case{1022, 762}}) {
    desktop.window->UserResize(k.client_w, k.client_h);
    const int outer_w = k.client_w + 2, outer_h = k.client_h + 24;
    EXPECT_EQ(c.glView1->Rect(), (platform::ControlRect{-3, -1, outer_w + 10, outer_h + 10})) << k.client_w;
    EXPECT_EQ(c.Frame3->Top(), 0);
    EXPECT_EQ(c.Frame3->Width(), outer_w * 15) << "the outer width in twips, used as pixels";
    EXPECT_EQ(c.Frame4->Width(), outer_w * 15);
    EXPECT_EQ(c.Frame4->Top(), k.client_h - c.Frame4->Height()) << "flush with the client's bottom";
    EXPECT_EQ(win.Hidden().Frame.top, outer_h + 10) << "the hidden panel just below the view";
  }
}

// A screen reader has no picture of the view: it is told in words what the view shows.
TEST_F(OGLWinShownTest, TheViewIsDescribedInWords) {
  const auto* view = dynamic_cast<const null_platform::NullGlPane*>(c.glView1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name, "Sonne, Erde und Mond");
  EXPECT_NE(view->description.find("Sonne"), std::string::npos) << view->description;
}

TEST_F(OGLWinShownTest, FullScreenButtonCoversTheScreenAndComesBackAndTheLayoutFollows) {
  null_platform::NullWindowServices& services = desktop.window->Null();
  const platform::WindowRect before = services.OuterRect();

  win.Picture22_Click();
  EXPECT_EQ(services.intents, std::vector<std::string>{"full screen on 0,0 1280x1024"}) << "without close";
  EXPECT_EQ(win.WindowState().FullScreenState, FullScreenMode::kFullScreen);
  // Borderless, the client is the whole screen, and the layout followed it.
  EXPECT_EQ(services.OuterRect(), (platform::WindowRect{0, 0, 1280, 1024}));
  EXPECT_EQ(desktop.window->ClientWidth(), 1280);
  EXPECT_EQ(c.glView1->Width(), 1290);
  EXPECT_EQ(c.Frame4->Top(), 1024 - c.Frame4->Height());

  win.Picture22_Click();
  EXPECT_EQ(services.intents.back(), "windowed at " + std::to_string(before.left) + "," + std::to_string(before.top) +
                                         " " + std::to_string(before.right - before.left) + "x" +
                                         std::to_string(before.bottom - before.top))
      << "back where it was on entering";
  EXPECT_EQ(win.WindowState().FullScreenState, FullScreenMode::kWindowedAgain);
  EXPECT_EQ(services.OuterRect(), before) << "the same outer rectangle, frame and all";
  EXPECT_EQ(desktop.window->ClientWidth(), 782);
  EXPECT_EQ(c.glView1->Width(), 784 + 10);
  EXPECT_FALSE(services.DrawingHeld());
}

// The desktop ends full screen itself (a window manager's key, the browser's Escape): the
// window is put back as if the button had left it, and the next click enters again.
TEST_F(OGLWinShownTest, FullScreenEndedByTheDesktopIsFollowedAndTheNextClickEntersAgain) {
  null_platform::NullWindowServices& services = desktop.window->Null();
  const platform::WindowRect before = services.OuterRect();
  win.Picture22_Click();
  const std::vector<std::string> entering = services.intents;
  services.intents.clear();

  services.DesktopEndsFullScreen();
  EXPECT_EQ(win.WindowState().FullScreenState, FullScreenMode::kWindowedAgain);
  ASSERT_EQ(services.intents.size(), 1u) << "asked once to go back";
  EXPECT_EQ(services.intents[0].rfind("windowed at ", 0), 0u) << services.intents[0];
  EXPECT_EQ(services.OuterRect(), before) << "at its place, not the monitor's";
  EXPECT_EQ(desktop.window->ClientWidth(), 782) << "laid out at its size again";

  services.intents.clear();
  win.Picture22_Click();
  EXPECT_EQ(services.intents, entering) << "one click enters again";
  EXPECT_EQ(win.WindowState().FullScreenState, FullScreenMode::kFullScreen);
}

TEST_F(OGLWinShownTest, F11SwitchesLikeTheButtonAndEscapeOnlyLeaves) {
  null_platform::NullWindowServices& services = desktop.window->Null();
  const platform::WindowRect before = services.OuterRect();
  desktop.window->PressKey(platform::WindowKey::kEscape);
  EXPECT_EQ(win.WindowState().FullScreenState, FullScreenMode::kNeverSwitched) << "Escape in a window";
  EXPECT_TRUE(win.Loaded());

  // Each way in and out, against the button's own calls.
  struct Step {
    platform::WindowKey key;
    FullScreenMode after;
  };
  for (const Step& step : {Step{platform::WindowKey::kF11, FullScreenMode::kFullScreen},
                           Step{platform::WindowKey::kF11, FullScreenMode::kWindowedAgain},
                           Step{platform::WindowKey::kF11, FullScreenMode::kFullScreen},
                           Step{platform::WindowKey::kEscape, FullScreenMode::kWindowedAgain},
                           Step{platform::WindowKey::kEscape, FullScreenMode::kWindowedAgain}}) {
    services.intents.clear();
    desktop.window->PressKey(step.key);
    EXPECT_EQ(win.WindowState().FullScreenState, step.after);
    const std::vector<std::string> by_key = services.intents;
    if (by_key.empty()) continue;  // Escape in a window
    // The button from the same state asks the same, and puts the state back.
    win.Picture22_Click();
    services.intents.clear();
    win.Picture22_Click();
    EXPECT_EQ(services.intents, by_key);
  }
  EXPECT_EQ(services.OuterRect(), before);
}

namespace rescale {

// The window as laid out, in one readable line per part: where each control is, what its
// caption is drawn with, the pictures' and the offscreen view's sizes.
std::string Laid(const OGLWin& win, const NullPlatform& desktop) {
  const OGLWin::VisibleControls& c = win.Controls();
  std::ostringstream out;
  auto rect = [&out](const char* name, const platform::Control* control) {
    const platform::ControlRect r = control->Rect();
    out << name << ' ' << r.left << ',' << r.top << ' ' << r.width << 'x' << r.height << '\n';
  };
  out << "client " << desktop.window->ClientWidth() << 'x' << desktop.window->ClientHeight() << '\n';
  rect("glView1", c.glView1);
  rect("Frame3", c.Frame3);
  rect("Command111", c.Command111);
  rect("Frame2", c.Frame2);
  rect("Label32", c.Label32);
  rect("Picture22", c.Picture22);
  rect("Frame4", c.Frame4);
  rect("Picture1", c.Picture1);
  rect("Check2", c.Check2);
  out << "read-out font " << dynamic_cast<const null_platform::NullLabel*>(c.Label32)->style.pixels << '\n';
  out << "orbit font " << dynamic_cast<const null_platform::NullCheckBox*>(c.Check2)->style.pixels << '\n';
  out << "icon " << desktop.window->icon.width << '\n';
  out << "detail " << win.Hidden().glView2_width << 'x' << win.Hidden().glView2_height << " surface "
      << desktop.offscreen.back()->width << 'x' << desktop.offscreen.back()->height << '\n';
  out << "hidden panel " << win.Hidden().Frame.top << ' ' << win.Hidden().Frame.width << '\n';
  out << "limit scale " << win.WindowState().SizeLimitScale << '\n';
  return out.str();
}

struct Move {
  double from_dpi, to_dpi;
};
void PrintTo(const Move& m, std::ostream* os) { *os << m.from_dpi << " to " << m.to_dpi << " dpi"; }

class OGLWinRescaleTest : public ::testing::TestWithParam<Move> {};

TEST_P(OGLWinRescaleTest, LaysTheWindowOutAsAStartAtTheNewResolutionWould) {
  const Move move = GetParam();
  RecordingErrorBox messages;
  SteadyCounter counter;
  NullPlatform started_there;
  started_there.window_dpi = move.to_dpi;
  OGLWin fresh(started_there, messages, counter);
  started_there.window->Show();

  NullPlatform moved_there;
  moved_there.window_dpi = move.from_dpi;
  OGLWin moved(moved_there, messages, counter);
  moved_there.window->Show();
  const platform::WindowRect was = moved_there.window->Null().OuterRect();
  // Windows suggests the outer size that the window has at the new resolution.
  moved_there.window->SimulateRescale(
      move.to_dpi, {was.left, was.top, was.left + started_there.window->OuterWidth(),
                    was.top + started_there.window->OuterHeight()});
  EXPECT_EQ(Laid(moved, moved_there), Laid(fresh, started_there));
}

INSTANTIATE_TEST_SUITE_P(Dpi, OGLWinRescaleTest,
                         ::testing::Values(Move{96, 144}, Move{144, 96}, Move{96, 120}, Move{192, 96}),
                         [](const ::testing::TestParamInfo<Move>& param) {
                           return std::to_string(static_cast<int>(param.param.from_dpi)) + "To" +
                                  std::to_string(static_cast<int>(param.param.to_dpi));
                         });

TEST(OGLWinRescale, AWindowOnAMonitorOfItsOwnScaleStartsAtThatScale) {
  NullPlatform desktop;  // the desktop's 96 dpi
  desktop.window_dpi = 144;
  RecordingErrorBox messages;
  SteadyCounter counter;
  OGLWin win(desktop, messages, counter);
  desktop.window->Show();
  EXPECT_EQ(desktop.window->ClientWidth(), 1173);
  EXPECT_EQ(desktop.window->ClientHeight(), 866);
  EXPECT_EQ(win.Controls().Frame4->Height(), 128);
  EXPECT_EQ(dynamic_cast<const null_platform::NullLabel*>(win.Controls().Label32)->style.pixels, 17);
  EXPECT_EQ(desktop.window->icon.width, 64) << "the pictures at twice their size, the whole scale nearest 1.5";
  EXPECT_EQ(win.Controls().Frame4->Top(), 866 - 128);
}

TEST(OGLWinRescale, HeldLimitsFollowTheResolutionBeforeTheWindowTakesItsNewSize) {
  // The limits are held while the start-up message is up; a monitor change then moves them.
  NullPlatform desktop;
  RecordingErrorBox messages;
  SteadyCounter counter;
  OGLWin win(desktop, messages, counter);
  desktop.window->Show();
  null_platform::NullWindowServices& services = desktop.window->Null();
  std::optional<platform::OuterSizeLimits> after;
  int client_w = 0;
  messages.while_open = [&](const std::string&) {
    // A suggestion past the old largest size, which the new limits allow.
    const platform::WindowRect r = services.OuterRect();
    desktop.window->SimulateRescale(144, {r.left, r.top, r.left + 1400, r.top + 1000});
    after = services.limits;
    client_w = desktop.window->ClientWidth();
  };
  win.Form_Load();
  EXPECT_EQ(after, (platform::OuterSizeLimits{960, 720, 1536, 1179}));
  EXPECT_EQ(client_w, 1400 - 2) << "held to the limits at the new resolution, not the old";
  EXPECT_FALSE(services.limits) << "and let go with the window";
}

}  // namespace rescale

}  // namespace
