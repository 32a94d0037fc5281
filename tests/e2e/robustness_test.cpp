// The program without the services it needs, and under bursts of input.

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "running_program.h"
#include "x_harness.h"

namespace e2e {
namespace {

// The main view's pixels around the Earth, which turns once a second.
Image ViewOf(RunningProgram& p) {
  const Rect c = p.x.ClientRect(p.win);
  return p.x.Grab(Rect{c.x + c.w / 2 - 60, c.y + c.h / 2 + 20, 120, 120});
}

TEST(RobustnessNoDisplay, SaysSoOnStderrAndEndsWithOne) {
  for (const std::string display : {"", ":65000"}) {
    Process app({ProgramPath(), {}, {}, {{"DISPLAY", display}}});
    const auto status = app.WaitExit(5s);
    ASSERT_TRUE(status) << "DISPLAY=" << display;
    EXPECT_EQ(*status, 1);
    const auto lines = Lines(app.Stderr());
    ASSERT_EQ(lines.size(), 1u) << app.Stderr();
    EXPECT_EQ(lines[0].rfind("tellumbra: ", 0), 0u) << lines[0];
    // It says what was tried.
    EXPECT_NE(lines[0].find(display.empty() ? "DISPLAY is not set" : "\"" + display + "\""), std::string::npos)
        << lines[0];
  }
}

TEST(RobustnessWindowManager, SurvivesTheWindowManagerDyingAndComingBack) {
  PrivateDisplay display(PrivateDisplay::OfSize("1280x1024"));
  RunningProgram p(display.name());
  ASSERT_TRUE(p.Start()) << p.app.Stderr();

  display.KillAndRestartWindowManager();
  ASSERT_TRUE(WaitUntil([&] { return p.x.FrameExtents(p.win).top > 0 && p.x.Viewable(p.win); }, 5s));
  const Rect outer = p.Settled();
  // Still drawing: the turning Earth changes the view from one moment to the next.
  const Image before = ViewOf(p);
  std::this_thread::sleep_for(300ms);
  EXPECT_NE(before.rgb, ViewOf(p).rgb) << "the view stands still";
  EXPECT_TRUE(p.app.Running());

  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s)) << ToString(p.x.ClientRect(p.win));
  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s)) << ToString(p.x.OuterRect(p.win));
}

// Switches that the window manager answers only after the last of them: the way back from
// full screen is interrupted by a new switch before the window has got back, and the window
// must still come back to where it was, not to the full-screen rectangle it had meanwhile.
TEST(RobustnessWindowManager, SwitchesMadeWhileTheWindowManagerIsHeldUpEndWhereTheWindowWas) {
  PrivateDisplay display(PrivateDisplay::OfSize("1280x1024"));
  RunningProgram p(display.name());
  ASSERT_TRUE(p.Start()) << p.app.Stderr();
  const Rect outer = p.Settled();
  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s)) << ToString(p.x.ClientRect(p.win));

  // The program writes its decorations at each switch, whether the manager answers or not:
  // a title bar or a border (or all of them) while windowed.
  auto decorated = [&] {
    const std::vector<long> hints = p.x.Cardinals(p.win, "_MOTIF_WM_HINTS");
    return hints.size() == 5 && (!(hints[0] & 2) || (hints[2] & (1 | 2 | 8)) != 0);
  };
  display.PauseWindowManager();
  for (const bool back : {true, false, true}) {
    p.x.Key("F11");
    ASSERT_TRUE(WaitUntil([&] { return decorated() == back; }, 3s)) << "back " << back;
  }
  display.ResumeWindowManager();
  EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 5s))
      << ToString(p.x.OuterRect(p.win)) << ", not " << ToString(outer);
  EXPECT_TRUE(p.app.Running());
}

class RobustnessStorm : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(p.Start()) << p.app.Stderr(); }
  RunningProgram p;
};

TEST_F(RobustnessStorm, ThreeHundredResizeRequestsEndWithinTheLimitsAndLaidOut) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> w(200, 2200), h(150, 1600);
  for (int i = 0; i < 300; ++i) p.x.RequestOuterSize(p.win, w(random), h(random));
  p.x.Sync();
  const Rect outer = p.Settled();
  EXPECT_GE(outer.w, 640);
  EXPECT_LE(outer.w, 1024);
  EXPECT_GE(outer.h, 480);
  EXPECT_LE(outer.h, 786);
  const Rect client = p.x.ClientRect(p.win);
  // The strips: both 15 times the outer width, the top one at 0, the bottom one 85 above the
  // client area's foot (in the main view, which starts a pixel above it).
  EXPECT_TRUE(WaitUntil([&] {
    const auto view = p.x.Children(p.win);
    if (view.size() != 1) return false;
    const auto strips = p.x.Children(view[0].first);
    if (strips.size() != 2) return false;
    int tops = 0;
    for (const auto& s : strips) {
      if (s.second.w != 15 * outer.w) return false;
      tops += s.second.y == 0 ? 1 : s.second.y == client.h - 85 ? 2 : 4;
    }
    return tops == 3 && view[0].second == Rect{-3, -1, outer.w + 10, outer.h + 10};
  }, 3s));
}

TEST_F(RobustnessStorm, QuickFullScreenClicksEndInOneModeOrTheOther) {
  const Rect outer = p.Settled();
  for (int i = 0; i < 200; ++i) {  // 100 round trips
    p.ClickButton();
    std::this_thread::sleep_for(15ms);
  }
  // A click that lands while the window moves may miss the button, so either mode may be the
  // last one; but it is one of them, whole, and the next click switches to the other.
  p.Settled();
  bool full = false;
  ASSERT_TRUE(WaitUntil([&] {
    full = p.FullScreen();
    return full || p.WindowedAt(outer);
  }, 3s)) << "a mix: " << ToString(p.x.OuterRect(p.win));
  p.ClickButton();
  if (full) {
    EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s)) << ToString(p.x.OuterRect(p.win));
  } else {
    EXPECT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s)) << ToString(p.x.ClientRect(p.win));
  }
  EXPECT_TRUE(p.app.Running());
}

TEST_F(RobustnessStorm, TwoHundredClicksOnOrbitLeaveItUnticked) {
  const Rect c = p.x.ClientRect(p.win);
  const int bx = c.x + 32, by = c.y + c.h - 50;
  for (int i = 0; i < 200; ++i) p.x.Click(bx, by);
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(p.app.Running());
  // The square's inside is all white again: no check mark.
  const Image square = p.x.Grab(Rect{c.x + 28, c.y + c.h - 86 + 27 + 5, 7, 7});
  int dark = 0;
  for (int y = 0; y < square.h; ++y) {
    for (int x0 = 0; x0 < square.w; ++x0) dark += square.At(x0, y).r < 128;
  }
  EXPECT_EQ(dark, 0);
}

}  // namespace
}  // namespace e2e
