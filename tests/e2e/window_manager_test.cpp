// What the program must do under every window manager: the test command runs this suite
// under openbox with the rest, and again under xfwm4, mutter and icewm (scripts/lib/run-suites).

#include <gtest/gtest.h>

#include "running_program.h"
#include "x_harness.h"

namespace e2e {
namespace {

class DesktopMatrix : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(p.Start()) << p.app.Stderr(); }
  RunningProgram p;
};

TEST_F(DesktopMatrix, OpensCentred) {
  const Rect outer = p.Settled();
  EXPECT_NEAR(outer.x + outer.w / 2.0, p.x.ScreenWidth() / 2.0, 2) << ToString(outer);
  EXPECT_NEAR(outer.y + outer.h / 2.0, p.x.ScreenHeight() / 2.0, 2) << ToString(outer);
}

TEST_F(DesktopMatrix, FullScreenCoversTheScreenAboveEverythingAndComesBackAsItWas) {
  const Rect outer = p.Settled();
  const Extents frame = p.x.FrameExtents(p.win);
  ASSERT_GT(frame.top, 0) << "a title bar to begin with";

  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 5s))
      << ToString(p.x.ClientRect(p.win)) << " frame top " << p.x.FrameExtents(p.win).top;
  EXPECT_FALSE(p.KeptOnTop()) << "full screen, but not topmost";
  // Above the panels: the bottom strip, black, is what the screen's bottom row shows.
  EXPECT_TRUE(WaitUntil([&] {
    const Image row = p.x.Grab(Rect{0, p.x.ScreenHeight() - 2, p.x.ScreenWidth(), 1});
    const Rgb middle = row.At(row.w * 3 / 4, 0);
    return middle.r + middle.g + middle.b == 0;
  }, 3s)) << "something lies over the window's bottom strip";

  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] {
    const Extents now = p.x.FrameExtents(p.win);
    return p.x.OuterRect(p.win) == outer && now.left == frame.left && now.right == frame.right &&
           now.top == frame.top && now.bottom == frame.bottom;
  }, 5s)) << ToString(p.x.OuterRect(p.win)) << " frame top " << p.x.FrameExtents(p.win).top;
}

// The window manager ends full screen itself (its own key, a pager): the window is back at its
// place and size, and one click on the button goes full screen again.
TEST_F(DesktopMatrix, FullScreenEndedByTheWindowManagerIsFollowedAndOneClickEntersAgain) {
  const Rect outer = p.Settled();
  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 5s)) << ToString(p.x.ClientRect(p.win));
  // The program full screen as well: its main view laid out across the screen. A user ends
  // full screen after that; the manager's end before the program has seen its start (at once,
  // on a busy machine) would be a race of the test's own.
  ASSERT_TRUE(WaitUntil([&] {
    const auto children = p.x.Children(p.win);
    return !children.empty() && children.front().second.w >= p.x.ScreenWidth();
  }, 5s)) << "the main view never spanned the screen";

  p.x.SetFullScreen(p.win, false);
  EXPECT_TRUE(WaitUntil([&] { return p.x.OuterRect(p.win) == outer && !p.FullScreen(); }, 3s))
      << ToString(p.x.OuterRect(p.win)) << ", not " << ToString(outer);
  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 5s)) << ToString(p.x.ClientRect(p.win));
}

TEST_F(DesktopMatrix, ClosingEndsTheProgramWithZero) {
  p.x.RequestClose(p.win);
  const auto status = p.app.WaitExit(5s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace e2e
