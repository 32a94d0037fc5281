// The full-screen toggle's rules and the size-limit hook, run against the in-memory desktop's
// window services.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "null_platform.h"
#include "window/full_screen.h"
#include "platform/monitors.h"
#include "window/size_limits.h"

namespace {

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { window.Show(); }
  void Set(VbBool enable, VbBool keep_close) {
    window.Null().monitors = monitors;
    SetFullScreen(state, &window.Services(), enable, keep_close);
  }
  platform::WindowRect Outer() { return window.Null().OuterRect(); }
  static platform::WindowRect RectOf(const platform::MonitorRect& m) {
    return platform::WindowRect{m.x, m.y, m.x + m.width, m.y + m.height};
  }

  null_platform::NullTopLevelWindow window{782, 577, "test", platform::FrameExtents{1, 1, 20, 4}};
  WindowServiceState state;
  std::vector<platform::MonitorRect> monitors{{0, 0, 1280, 1024, true}};
};

TEST_F(FullScreenTest, RequestsForTheModeInForceDoNothingAtAll) {
  auto& intents = window.Null().intents;
  Set(kVbFalse, kVbTrue);  // never entered
  EXPECT_TRUE(intents.empty());
  EXPECT_EQ(state.FullScreenState, FullScreenMode::kNeverSwitched);
  Set(kVbTrue, kVbTrue);
  intents.clear();
  Set(-5, kVbFalse);  // any non-zero value is true
  EXPECT_TRUE(intents.empty());
  Set(kVbFalse, kVbFalse);
  intents.clear();
  Set(kVbFalse, kVbFalse);  // left already
  EXPECT_TRUE(intents.empty());
  EXPECT_EQ(state.FullScreenState, FullScreenMode::kWindowedAgain);
}

TEST_F(FullScreenTest, CoversExactlyTheMonitorAndComesBackToTheSameOuterRectangle) {
  const platform::WindowRect before = Outer();
  for (const VbBool keep_close : {kVbTrue, kVbFalse}) {
    Set(kVbTrue, keep_close);
    EXPECT_EQ(Outer(), RectOf(monitors[0]));
    EXPECT_EQ(window.ClientWidth(), 1280) << "no frame in full screen";
    EXPECT_EQ(window.ClientHeight(), 1024);
    EXPECT_FALSE(window.Null().commands_offered);
    EXPECT_EQ(window.Null().close_offered, keep_close != 0);
    EXPECT_TRUE(window.Null().resized_while_held) << "the new size comes while drawing is held";
    Set(kVbFalse, kVbTrue);
    EXPECT_EQ(Outer(), before);
    EXPECT_EQ(window.ClientWidth(), 782) << "the frame is back around the same client";
    EXPECT_TRUE(window.Null().commands_offered && window.Null().close_offered);
    EXPECT_FALSE(window.Null().DrawingHeld());
  }
}

TEST_F(FullScreenTest, TheMonitorIsTheOneThatHoldsTheWindow) {
  // Two monitors side by side, the right one primary; the window on the left one, then moved.
  monitors = {{0, 0, 1280, 1024, false}, {1280, 0, 1920, 1080, true}};
  Set(kVbTrue, kVbFalse);
  EXPECT_EQ(Outer(), RectOf(monitors[0]));
  Set(kVbFalse, kVbTrue);
  window.PlaceOuter(2000, 300, 784, 601);
  Set(kVbTrue, kVbFalse);
  EXPECT_EQ(Outer(), RectOf(monitors[1]));
  Set(kVbFalse, kVbTrue);
  EXPECT_EQ(Outer(), (platform::WindowRect{2000, 300, 2784, 901}));
}

TEST_F(FullScreenTest, TheFirstSwitchEndsKeepingTheWindowAbove) {
  window.Services().SetTopmost(true);
  Set(kVbTrue, kVbFalse);
  EXPECT_FALSE(window.topmost);
  Set(kVbFalse, kVbTrue);
  EXPECT_FALSE(window.topmost);
}

TEST(Monitors, TheOneHoldingTheCentreElseTheNearestElseThePrimary) {
  using platform::MonitorRect;
  using platform::WindowRect;
  const std::vector<MonitorRect> two = {{0, 0, 1280, 1024, false}, {1280, 0, 1280, 1024, true}};
  struct Case {
    WindowRect window;
    int monitor_x;
  };
  const Case cases[] = {
      {{100, 100, 900, 700}, 0},        // inside the left one
      {{1000, 100, 1800, 700}, 1280},   // across the seam, centre on the right
      {{-900, 100, -100, 700}, 0},      // off to the left: the nearest
      {{3000, 2000, 3800, 2600}, 1280}, // far off below right
  };
  for (const Case& c : cases) EXPECT_EQ(platform::MonitorHolding(two, c.window).x, c.monitor_x) << c.window.left;
  EXPECT_EQ(platform::PrimaryMonitor(two).x, 1280);
  EXPECT_EQ(platform::PrimaryMonitor({{5, 6, 7, 8, false}, {9, 9, 9, 9, false}}).x, 5) << "no primary: the first";
}

class SizeLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.MainWindowHandle = &window.Services();
    window.Show();
  }
  // The outer size after the user drags the frame to a client size.
  std::pair<int, int> DragTo(int client_w, int client_h) {
    window.UserResize(client_w, client_h);
    return {window.OuterWidth(), window.OuterHeight()};
  }

  null_platform::NullTopLevelWindow window{782, 577, "test", platform::FrameExtents{1, 1, 20, 4}};
  WindowServiceState state;
};

TEST_F(SizeLimitTest, ADragStopsAtTheLimitsWhileTheyAreHeldAndNotOnceTheyAreGone) {
  HookWindowProc(state);
  EXPECT_EQ(DragTo(100, 100), (std::pair<int, int>{640, 480}));
  EXPECT_EQ(DragTo(2000, 2000), (std::pair<int, int>{1024, 786}));
  EXPECT_EQ(DragTo(700, 500), (std::pair<int, int>{702, 524})) << "inside them: as dragged";
  // Full screen covers the monitor whatever the limits, and they hold again once it is left.
  SetFullScreen(state, &window.Services(), kVbTrue, kVbFalse);
  EXPECT_EQ(window.OuterWidth(), 1280);
  SetFullScreen(state, &window.Services(), kVbFalse, kVbTrue);
  EXPECT_EQ(DragTo(2000, 2000), (std::pair<int, int>{1024, 786}));
  UnhookWindowProc(state);
  EXPECT_EQ(DragTo(100, 100), (std::pair<int, int>{102, 124}));
}

TEST_F(SizeLimitTest, TheLimitsGrowWithTheDesktopsResolution) {
  struct Case {
    double scale;
    platform::OuterSizeLimits limits;
  };
  for (const Case& c : {Case{1.0, {640, 480, 1024, 786}}, Case{1.5, {960, 720, 1536, 1179}},
                        Case{2.0, {1280, 960, 2048, 1572}}}) {
    EXPECT_EQ(MainWindowSizeLimits(c.scale), c.limits) << c.scale;
  }
  state.SizeLimitScale = 2.0;
  HookWindowProc(state);
  EXPECT_EQ(DragTo(5000, 5000), (std::pair<int, int>{2048, 1572})) << "held to the scaled limits";
}

TEST_F(SizeLimitTest, UnhookingBeforeAnyWindowIsStoredOrHookedDoesNothing) {
  UnhookWindowProc(state);
  state.MainWindowHandle = nullptr;
  UnhookWindowProc(state);
  EXPECT_TRUE(window.Null().intents.empty());
}

}  // namespace
