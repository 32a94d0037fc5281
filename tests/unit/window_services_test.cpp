// The full-screen toggle's rules and the size-limit hook, run against the in-memory desktop's
// window services.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "null_platform.h"
#include "window/full_screen.h"
#include "window/monitors.h"
#include "window/size_limits.h"

namespace {

using platform::WindowStyle;

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { window.Show(); }
  void Set(VbBool enable, VbBool keep_close) {
    SetFullScreen(state, &window.Services(), enable, keep_close, monitors);
  }
  int Count(const std::string& call) const {
    const auto& calls = window.Null().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  null_platform::NullTopLevelWindow window{782, 577, "test", platform::FrameExtents{1, 1, 20, 4}, 1280, 1024};
  WindowServiceState state;
  std::vector<platform::MonitorRect> monitors{{0, 0, 1280, 1024, true}};
};

TEST_F(FullScreenTest, RequestsForTheModeInForceDoNothingAtAll) {
  auto& calls = window.Null().calls;
  Set(kVbFalse, kVbTrue);  // never entered
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state.FullScreenState, FullScreenMode::kNeverSwitched);
  Set(kVbTrue, kVbTrue);
  calls.clear();
  Set(-5, kVbFalse);  // any non-zero value is true
  EXPECT_TRUE(calls.empty());
  Set(kVbFalse, kVbFalse);
  calls.clear();
  Set(kVbFalse, kVbFalse);  // left already
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state.FullScreenState, FullScreenMode::kWindowedAgain);
}

TEST_F(FullScreenTest, KeepCloseLeavesCloseAndNoMenuSkipsOnlyTheRemovals) {
  Set(kVbTrue, kVbTrue);
  EXPECT_EQ(Count("delete close"), 0);
  EXPECT_EQ(Count("delete separator"), 1);
  Set(kVbFalse, kVbTrue);

  window.Null().calls.clear();
  window.Null().has_menu = false;
  Set(kVbTrue, kVbFalse);
  const std::vector<std::string> without_menu = {
      "lock", "get rect", "get style", "set style 28", "place not topmost 0,0 1280x1024",
      "get menu", "draw menu", "unlock"};
  EXPECT_EQ(window.Null().calls, without_menu);
}

TEST_F(FullScreenTest, TheMaximumSizeGoesWithTheSizingBorder) {
  state.MainWindowHandle = &window.Services();
  HookWindowProc(state);
  EXPECT_EQ(window.Null().max_w, 1024 - 2);
  Set(kVbTrue, kVbFalse);
  EXPECT_EQ(window.Null().max_w, 0) << "full screen may reach the screen's size";
  EXPECT_EQ(window.Null().min_w, 640) << "the minimum stays, without the frame it had";
  Set(kVbFalse, kVbTrue);
  EXPECT_EQ(window.Null().max_w, 1024 - 2);
  EXPECT_EQ(window.Null().max_h, 786 - 24);
}

TEST_F(FullScreenTest, CoversExactlyTheMonitorThatHoldsTheWindow) {
  // Two monitors side by side, the right one primary; the window on the left one, then moved.
  monitors = {{0, 0, 1280, 1024, false}, {1280, 0, 1920, 1080, true}};
  Set(kVbTrue, kVbFalse);
  EXPECT_EQ(Count("place not topmost 0,0 1280x1024"), 1);
  Set(kVbFalse, kVbTrue);
  window.PlaceOuter(2000, 300, 784, 601);
  Set(kVbTrue, kVbFalse);
  EXPECT_EQ(Count("place not topmost 1280,0 1920x1080"), 1);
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
  for (const Case& c : cases) EXPECT_EQ(MonitorHolding(two, c.window).x, c.monitor_x) << c.window.left;
  EXPECT_EQ(PrimaryMonitor(two).x, 1280);
  EXPECT_EQ(PrimaryMonitor({{5, 6, 7, 8, false}, {9, 9, 9, 9, false}}).x, 5) << "no primary: the first";
}

TEST(FullScreenStyle, TakesOutOnlyTheCaptionAndTheSizingBorder) {
  using namespace platform;
  EXPECT_EQ(WithoutCaptionAndSizingBorder(WindowStyle{}),
            (WindowStyle{kStyleSystemMenu | kStyleMinimizeBox | kStyleMaximizeBox}));
  EXPECT_EQ(WithoutCaptionAndSizingBorder(WindowStyle{kStyleCaption | kStyleMinimizeBox}),
            (WindowStyle{kStyleMinimizeBox}));
}

class SizeLimitTest : public ::testing::Test {
 protected:
  void SetUp() override { state.MainWindowHandle = &services; }

  // The procedure that was there before the hook: counts what reaches it.
  static long Previous(void* owner, platform::WindowHandle, platform::WindowMessage& message) {
    auto* self = static_cast<SizeLimitTest*>(owner);
    ++self->previous_calls;
    self->last_id = message.id;
    return 1234;
  }
  long Send(platform::WindowMessage& message) {
    return services.CallProc(services.Proc(), message);
  }

  null_platform::NullTopLevelWindow window{782, 577, "test", platform::FrameExtents{}, 1280, 1024};
  null_platform::NullWindowServices& services = window.Null();
  WindowServiceState state;
  int previous_calls = 0;
  uint32_t last_id = 0;
};

TEST_F(SizeLimitTest, QueryGetsTheLimitsAndLeavesTheRestAsItCame) {
  services.SetWindowProc(platform::WindowProc{Previous, this});
  HookWindowProc(state);
  previous_calls = 0;  // the desktop asked the first procedure before the hook came
  EXPECT_EQ(state.PreviousWindowProc, (platform::WindowProc{Previous, this}));
  platform::SizeLimitQuery limits;
  limits.reserved = {1, 2};
  limits.max_size = {3, 4};
  limits.max_position = {-5, -6};
  limits.min_track_size = {7, 8};
  limits.max_track_size = {9, 10};
  platform::WindowMessage query{platform::WindowMessage::Kind::kSizeLimitQuery, &limits, 0};
  EXPECT_EQ(Send(query), 0) << "the platform's default answer";
  EXPECT_EQ(previous_calls, 0) << "the replaced procedure never sees the query";
  const int32_t got[] = {limits.reserved.x,       limits.reserved.y,       limits.max_size.x,
                         limits.max_size.y,       limits.max_position.x,   limits.max_position.y,
                         limits.min_track_size.x, limits.min_track_size.y, limits.max_track_size.x,
                         limits.max_track_size.y};
  const int32_t want[] = {1, 2, 3, 4, -5, -6, 640, 480, 1024, 786};
  EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(want)));
  // And what the desktop published from it: with no frame, the same sizes for the client.
  EXPECT_EQ(services.min_w, 640);
  EXPECT_EQ(services.max_h, 786);
}

TEST_F(SizeLimitTest, EveryOtherMessageReachesThePreviousProcedureUnchanged) {
  services.SetWindowProc(platform::WindowProc{Previous, this});
  HookWindowProc(state);
  previous_calls = 0;
  platform::WindowMessage other{platform::WindowMessage::Kind::kOther, nullptr, 42};
  EXPECT_EQ(Send(other), 1234);
  EXPECT_EQ(previous_calls, 1);
  EXPECT_EQ(last_id, 42u);
  UnhookWindowProc(state);
  EXPECT_EQ(services.Proc(), (platform::WindowProc{Previous, this}))
      << "unhooking puts the previous procedure back";
  EXPECT_EQ(services.max_w, 0) << "no limits of ours once unhooked";
}

TEST_F(SizeLimitTest, TheLimitsGrowWithTheDesktopsResolution) {
  struct Case {
    double scale;
    int min_w, min_h, max_w, max_h;
  };
  for (const Case& c : {Case{1.0, 640, 480, 1024, 786}, Case{1.5, 960, 720, 1536, 1179},
                        Case{2.0, 1280, 960, 2048, 1572}}) {
    state.SizeLimitScale = c.scale;
    platform::SizeLimitQuery limits;
    ApplySizeLimits(limits, state.SizeLimitScale);
    EXPECT_EQ(limits.min_track_size.x, c.min_w) << c.scale;
    EXPECT_EQ(limits.min_track_size.y, c.min_h) << c.scale;
    EXPECT_EQ(limits.max_track_size.x, c.max_w) << c.scale;
    EXPECT_EQ(limits.max_track_size.y, c.max_h) << c.scale;
  }
  HookWindowProc(state);
  EXPECT_EQ(services.max_h, 1572) << "the hooked procedure answers with the scaled limits";
}

TEST_F(SizeLimitTest, UnhookingBeforeAnyWindowIsStoredDoesNothing) {
  state.MainWindowHandle = nullptr;
  UnhookWindowProc(state);
  EXPECT_FALSE(services.Proc());
}

}  // namespace
