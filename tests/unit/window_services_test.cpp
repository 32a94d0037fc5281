// The full-screen toggle's rules and the size-limit hook, run against the in-memory desktop's
// window services; and how the X11 backend writes a style as Motif hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "null_platform.h"
#include "platform/x11/motif_hints.h"
#include "window/full_screen.h"
#include "window/size_limits.h"

namespace {

using platform::WindowStyle;

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { window.Show(); }
  void Set(VbBool enable, VbBool keep_close) {
    SetFullScreen(state, &window.Services(), enable, keep_close, screen);
  }
  int Count(const std::string& call) const {
    const auto& calls = window.Null().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  null_platform::NullTopLevelWindow window{782, 577, "test", null_platform::Frame{1, 1, 20, 4}};
  WindowServiceState state;
  ScreenTwips screen{1280 * 15.0f, 1024 * 15.0f, 15, 15};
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

TEST(FullScreenSize, RoundsTwipsPerPixelBeforeDividing) {
  struct Case {
    float twips_per_pixel;
    int32_t cx, cy;
  };
  // A 1280 x 1024 screen: at 7.5 the ratio counts as 8, at 6.5 as 6 (ties to even).
  for (const Case& c : std::vector<Case>{{15, 1280, 1024}, {7.5f, 1200, 960}, {6.5f, 1386, 1109}}) {
    const ScreenTwips s{1280 * c.twips_per_pixel, 1024 * c.twips_per_pixel, c.twips_per_pixel,
                        c.twips_per_pixel};
    const PixelSize size = FullScreenSize(s);
    EXPECT_EQ(size.cx, c.cx) << c.twips_per_pixel;
    EXPECT_EQ(size.cy, c.cy) << c.twips_per_pixel;
  }
}

TEST(FullScreenStyle, TakesOutOnlyTheCaptionAndTheSizingBorder) {
  using namespace platform;
  EXPECT_EQ(WithoutCaptionAndSizingBorder(WindowStyle{}),
            (WindowStyle{kStyleSystemMenu | kStyleMinimizeBox | kStyleMaximizeBox}));
  EXPECT_EQ(WithoutCaptionAndSizingBorder(WindowStyle{kStyleCaption | kStyleMinimizeBox}),
            (WindowStyle{kStyleMinimizeBox}));
}

TEST(MotifHints, StylesRoundTripAndTheWindowsOwnHintsComeBackBitForBit) {
  using namespace platform::x11;
  using namespace platform::x11::motif;
  struct Case {
    MotifHints own;
    MotifHints full_screen;  // the own style without caption and sizing border
  };
  const Case cases[] = {
      // FLTK's hints say nothing of decorations: every part, then all named but three.
      {{kHintsFunctions, kFuncAll, kDecorAll, 0, 0},
       {kHintsFunctions | kHintsDecorations, kFuncAll, kDecorMenu | kDecorMinimize | kDecorMaximize, 0, 0}},
      {{kHintsDecorations | kHintsFunctions, kFuncMove, kDecorBorder | kDecorTitle | kDecorMenu, 3, 9},
       {kHintsDecorations | kHintsFunctions, kFuncMove, kDecorMenu, 3, 9}},
      {{}, {kHintsDecorations, 0, kDecorMenu | kDecorMinimize | kDecorMaximize, 0, 0}},
  };
  for (const Case& c : cases) {
    const WindowStyle style = StyleOf(c.own);
    const MotifHints full = HintsFor(WithoutCaptionAndSizingBorder(style), c.own);
    EXPECT_EQ(full, c.full_screen);
    EXPECT_EQ(StyleOf(full), WithoutCaptionAndSizingBorder(style));
    EXPECT_EQ(HintsFor(style, c.own), c.own) << "leaving writes the window's own hints back";
  }
  // {0, 1, 1, 0, 0} as FLTK writes it: its full-screen form is {2, 1, 0x70, 0, 0}.
  const MotifHints fltk{0, 1, 1, 0, 0};
  EXPECT_EQ(HintsFor(WithoutCaptionAndSizingBorder(StyleOf(fltk)), fltk),
            (MotifHints{2, 1, 0x70, 0, 0}));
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
    return services.CallWindowProc(services.Proc(), message);
  }

  null_platform::NullTopLevelWindow window{782, 577, "test", null_platform::Frame{}};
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

TEST_F(SizeLimitTest, UnhookingBeforeAnyWindowIsStoredDoesNothing) {
  state.MainWindowHandle = nullptr;
  UnhookWindowProc(state);
  EXPECT_FALSE(services.Proc());
}

}  // namespace
