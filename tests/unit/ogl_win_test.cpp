// The window object and its real handlers on the in-memory desktop: no display.

#include <gtest/gtest.h>

#include <optional>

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
    desktop.window->Null().abilities = platform::WindowAbilities{can, can};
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
  EXPECT_EQ(services.intents.back(), "windowed");
  EXPECT_EQ(win.WindowState().FullScreenState, FullScreenMode::kWindowedAgain);
  EXPECT_EQ(services.OuterRect(), before) << "the same outer rectangle, frame and all";
  EXPECT_EQ(desktop.window->ClientWidth(), 782);
  EXPECT_EQ(c.glView1->Width(), 784 + 10);
  EXPECT_FALSE(services.drawing_held);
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

}  // namespace
