// The program on desktops unlike the suite's own: two monitors, and a HiDPI setting.

#include <gtest/gtest.h>

#include <cmath>

#include "running_program.h"
#include "x_harness.h"

namespace e2e {
namespace {

// Two 1280 x 1024 monitors side by side on one 2560 x 1024 screen; neither is primary.
PrivateDisplay::Options TwoMonitors() {
  PrivateDisplay::Options o;
  o.size = "2560x1024";
  o.monitors = {"L 1280/338x1024/270+0+0 screen", "R 1280/338x1024/270+1280+0 none"};
  return o;
}

TEST(TwoMonitors, OpensCentredOnTheFirstAndFullScreenFollowsTheWindow) {
  PrivateDisplay display(TwoMonitors());
  RunningProgram p(display.name());
  ASSERT_TRUE(p.Start()) << p.app.Stderr();
  const Rect outer = p.Settled();
  EXPECT_NEAR(outer.x + outer.w / 2, 640, 2) << ToString(outer);
  EXPECT_NEAR(outer.y + outer.h / 2, 512, 2) << ToString(outer);

  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.x.ClientRect(p.win) == Rect{0, 0, 1280, 1024}; }, 3s))
      << ToString(p.x.ClientRect(p.win));
  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s)) << ToString(p.x.OuterRect(p.win));
  ASSERT_EQ(p.Settled(1500ms), outer);

  // Moved to the right monitor, full screen covers that one.
  p.x.RequestOuterPosition(p.win, 1280 + 200, 100);
  ASSERT_TRUE(WaitUntil([&] { return p.x.OuterRect(p.win).x == 1480; }, 3s)) << ToString(p.x.OuterRect(p.win));
  const Rect moved = p.Settled();
  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] { return p.x.ClientRect(p.win) == Rect{1280, 0, 1280, 1024}; }, 3s))
      << ToString(p.x.ClientRect(p.win));
  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(moved); }, 3s)) << ToString(p.x.OuterRect(p.win));
}

// Designed lengths at 192 dpi: 7.5 twips a pixel.
int At192(int twips) { return static_cast<int>(std::lround(twips / 7.5)); }

TEST(HiDpi, TheWindowAndItsPicturesScaleAndFullScreenIsTheWholeScreen) {
  PrivateDisplay::Options o;
  o.size = "2560x1600";
  o.xft_dpi = "192";
  PrivateDisplay display(o);
  RunningProgram p(display.name());
  ASSERT_TRUE(p.Start()) << p.app.Stderr();
  const Rect outer = p.Settled();
  const Rect client = p.x.ClientRect(p.win);
  EXPECT_EQ(client.w, 1564);
  EXPECT_EQ(client.h, 1154);

  // The top strip: a child window of the main view, 170 rows high.
  const auto children = p.x.Children(p.win);
  ASSERT_FALSE(children.empty());
  const auto strips = p.x.Children(children.front().first);
  ASSERT_GE(strips.size(), 2u);
  EXPECT_EQ(strips.front().second.h, At192(1275)) << "the top strip";
  EXPECT_EQ(strips.front().second.y, 0);

  // The program's own pictures, twice as large: the window's icon, and the full-screen
  // button's frame, whose white arrows reach twice as far.
  const auto icon = p.x.Cardinals(p.win, "_NET_WM_ICON");
  ASSERT_GE(icon.size(), 2u);
  EXPECT_EQ(icon[0], 64);
  EXPECT_EQ(icon[1], 64);

  // The button at its scaled place: Picture22 in the strip in the main view, its picture
  // inside a one-pixel border. The up arrow's tip, two pixels wide at 20 x 20 (columns 9 and
  // 10 of row 3), covers (19, 7) only when drawn twice as large.
  const int icon_x = client.x + At192(-45) + At192(-90) + At192(435) + 1;
  const int icon_y = client.y + At192(-15) + At192(240) + 1;
  EXPECT_TRUE(WaitUntil([&] { return p.x.Grab(Rect{icon_x + 19, icon_y + 7, 1, 1}).At(0, 0).g > 200; }, 3s))
      << "the full-screen button's picture is not drawn twice as large";
  const int bx = icon_x + 20, by = icon_y + 20;
  p.x.Click(bx, by);
  ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s)) << ToString(p.x.ClientRect(p.win));
  p.x.Click(bx - client.x, by - client.y);  // the view now starts at the screen's corner
  EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s)) << ToString(p.x.OuterRect(p.win));
}

}  // namespace
}  // namespace e2e
