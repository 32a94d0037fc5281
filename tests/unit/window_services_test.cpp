// The full-screen toggle's rules and the size-limit hook: what they ask of the in-memory
// desktop's window services.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "null_platform.h"
#include "window/full_screen.h"
#include "platform/monitors.h"
#include "window/size_limits.h"

namespace {

// What the shared code asks of the desktop's window services, as the in-memory desktop records
// it (and carries out, so that the next request starts from where a real desktop would be).
class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    made_ = desktop.CreateTopLevelWindow(782, 577, "test", "test");
    window().Show();
    state.Desktop = &desktop;
  }
  null_platform::NullTopLevelWindow& window() { return *desktop.window; }
  std::vector<std::string>& intents() { return window().Null().intents; }
  void Set(VbBool enable, VbBool keep_close) { SetFullScreen(state, &window().Services(), enable, keep_close); }
  platform::WindowRect Outer() { return window().Null().OuterRect(); }
  static std::string At(const platform::WindowRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
  }

  null_platform::NullPlatform desktop;
  WindowServiceState state;

 private:
  std::unique_ptr<platform::TopLevelWindow> made_;
};

TEST_F(FullScreenTest, RequestsForTheModeInForceDoNothingAtAll) {
  Set(kVbFalse, kVbTrue);  // never entered
  EXPECT_TRUE(intents().empty());
  EXPECT_EQ(state.FullScreenState, FullScreenMode::kNeverSwitched);
  Set(kVbTrue, kVbTrue);
  intents().clear();
  Set(-5, kVbFalse);  // any non-zero value is true
  EXPECT_TRUE(intents().empty());
  Set(kVbFalse, kVbFalse);
  intents().clear();
  Set(kVbFalse, kVbFalse);  // left already
  EXPECT_TRUE(intents().empty());
  EXPECT_EQ(state.FullScreenState, FullScreenMode::kWindowedAgain);
}

TEST_F(FullScreenTest, AsksForTheMonitorAndBackToTheRectangleItHadOnEntering) {
  for (const VbBool keep_close : {kVbTrue, kVbFalse}) {
    const platform::WindowRect before = Outer();
    intents().clear();
    Set(kVbTrue, keep_close);
    Set(kVbFalse, kVbTrue);
    EXPECT_EQ(intents(), (std::vector<std::string>{
                             std::string("full screen on 0,0 1280x1024") + (keep_close ? " keeping close" : ""),
                             "windowed at " + At(before)}));
    EXPECT_EQ(Outer(), before);
    // The window moved since: the way back is to where it is now, not where it was before.
    window().PlaceOuter(before.left + 50, before.top + 40, before.right - before.left, before.bottom - before.top);
  }
}

TEST_F(FullScreenTest, TheMonitorIsTheOneThatHoldsTheWindow) {
  // Two monitors side by side, the right one primary; the window on the left one, then moved.
  desktop.monitors = {{0, 0, 1280, 1024, false}, {1280, 0, 1920, 1080, true}};
  Set(kVbTrue, kVbFalse);
  EXPECT_EQ(intents().front(), "full screen on 0,0 1280x1024");
  Set(kVbFalse, kVbTrue);
  window().PlaceOuter(2000, 300, 784, 601);
  intents().clear();
  Set(kVbTrue, kVbFalse);
  Set(kVbFalse, kVbTrue);
  EXPECT_EQ(intents(), (std::vector<std::string>{"full screen on 1280,0 1920x1080", "windowed at 2000,300 784x601"}));
  // Where the desktop places windows itself, it chooses the monitor.
  window().Null().abilities.position = false;
  intents().clear();
  Set(kVbTrue, kVbFalse);
  EXPECT_EQ(intents().front().rfind("(the desktop's) ", 0), 0u) << intents().front();
}

TEST_F(FullScreenTest, TheFirstSwitchEndsKeepingTheWindowAboveAndLaterOnesDoNotBringItBack) {
  for (const bool can : {true, false}) {
    window().Null().abilities.keep_above = can;
    state = WindowServiceState{};
    state.Desktop = &desktop;
    intents().clear();
    KeepAbove(state, &window().Services());
    Set(kVbTrue, kVbFalse);
    Set(kVbFalse, kVbTrue);
    Set(kVbTrue, kVbFalse);
    std::vector<std::string> topmost;
    for (const std::string& i : intents()) {
      if (i.find("kept above") != std::string::npos) topmost.push_back(i);
    }
    const std::vector<std::string> expected =
        can ? std::vector<std::string>{"kept above", "not kept above"} : std::vector<std::string>{};
    EXPECT_EQ(topmost, expected) << "where the desktop lets it: asked once, and ended before the first switch";
    if (can) {
      EXPECT_EQ(intents()[1], "not kept above") << "before the window goes full screen";
    }
    Set(kVbFalse, kVbTrue);
  }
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
  EXPECT_EQ(window.Null().intents, std::vector<std::string>{"limits 640x480 to 1024x786"});
  EXPECT_EQ(DragTo(100, 100), (std::pair<int, int>{640, 480}));
  EXPECT_EQ(DragTo(2000, 2000), (std::pair<int, int>{1024, 786}));
  EXPECT_EQ(DragTo(700, 500), (std::pair<int, int>{702, 524})) << "inside them: as dragged";
  // Full screen covers the monitor whatever the limits, and they hold again once it is left.
  SetFullScreen(state, &window.Services(), kVbTrue, kVbFalse);
  EXPECT_EQ(window.OuterWidth(), 1280);
  SetFullScreen(state, &window.Services(), kVbFalse, kVbTrue);
  EXPECT_EQ(DragTo(2000, 2000), (std::pair<int, int>{1024, 786}));
  UnhookWindowProc(state);
  EXPECT_EQ(window.Null().intents.back(), "no limits");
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
