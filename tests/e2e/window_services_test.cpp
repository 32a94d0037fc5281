// The size limits and the full-screen toggle of the real program under openbox.

#include <gtest/gtest.h>

#include "running_program.h"
#include "x_harness.h"

namespace e2e {
namespace {

constexpr long kMotifFunctions = 1, kMotifDecorations = 2;
constexpr long kEveryFunction = 2 | 4 | 8 | 16 | 32;  // resize, move, minimise, maximise, close

class WindowServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(p.Start()) << p.app.Stderr(); }
  RunningProgram p;
};

TEST_F(WindowServicesTest, SizeRequestsStopAtTheLimits) {
  auto outer_is = [&](int w, int h) {
    return [&, w, h] {
      const Rect r = p.x.OuterRect(p.win);
      return r.w == w && r.h == h;
    };
  };
  p.x.RequestOuterSize(p.win, 300, 200);
  EXPECT_TRUE(WaitUntil(outer_is(640, 480), 3s)) << ToString(p.x.OuterRect(p.win));
  p.x.RequestOuterSize(p.win, 2000, 1500);
  EXPECT_TRUE(WaitUntil(outer_is(1024, 786), 3s)) << ToString(p.x.OuterRect(p.win));
}

// Run under each window manager that honours the size hints when maximising.
using MaximiseTest = WindowServicesTest;

TEST_F(MaximiseTest, ReachesTheLargestSizeAndComesBackToTheSmallest) {
  // The frame is thinner while maximised: the largest size must still be reached exactly, and
  // the smallest must not grow with it. (icewm lets a program's own resize go past the limits,
  // so the smallest size is asked for exactly.)
  p.x.RequestOuterSize(p.win, 640, 480);
  ASSERT_TRUE(WaitUntil([&] { return p.x.OuterRect(p.win).w == 640; }, 3s)) << ToString(p.x.OuterRect(p.win));
  const Rect smallest = p.Settled();
  ASSERT_EQ(smallest.h, 480);
  p.x.SetMaximised(p.win, true);
  ASSERT_TRUE(WaitUntil([&] { return p.x.HasAtom(p.win, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"); }, 3s));
  EXPECT_TRUE(WaitUntil([&] {
    const Rect r = p.x.OuterRect(p.win);
    return r.w == 1024 && r.h == 786;
  }, 3s)) << ToString(p.x.OuterRect(p.win));
  p.x.SetMaximised(p.win, false);
  ASSERT_TRUE(WaitUntil([&] { return !p.x.HasAtom(p.win, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"); }, 3s));
  const Rect back = p.Settled();
  EXPECT_EQ(back.w, 640) << ToString(back);
  EXPECT_EQ(back.h, 480) << ToString(back);
}

TEST_F(WindowServicesTest, ButtonEntersBorderlessFullScreenAndLeavesToTheSameRectangle) {
  ASSERT_TRUE(WaitUntil([&] { return p.KeptOnTop(); }, 2s));
  const Rect outer = p.x.OuterRect(p.win);
  const std::vector<long> style = p.x.Cardinals(p.win, "_MOTIF_WM_HINTS");

  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s)) << ToString(p.x.ClientRect(p.win));
  const std::vector<long> trimmed = p.x.Cardinals(p.win, "_MOTIF_WM_HINTS");
  ASSERT_EQ(trimmed.size(), 5u);
  EXPECT_EQ(trimmed[0] & (kMotifFunctions | kMotifDecorations), kMotifFunctions | kMotifDecorations);
  EXPECT_EQ(trimmed[1] & kEveryFunction, 0) << "move, resize, minimise, maximise and close removed";
  EXPECT_EQ(trimmed[2] & (2 | 4 | 8), 0) << "no border, resize handle or title";
  EXPECT_TRUE(p.x.HasAtom(p.win, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"))
      << "asked of the window manager, which then keeps it above its panels";
  EXPECT_FALSE(p.KeptOnTop());

  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s)) << ToString(p.x.OuterRect(p.win));
  // The style comes back with every decoration, named: FLTK's own hints say nothing of them.
  ASSERT_EQ(style.size(), 5u);
  const std::vector<long> back{style[0] | kMotifDecorations, style[1], 1, style[3], style[4]};
  EXPECT_EQ(p.x.Cardinals(p.win, "_MOTIF_WM_HINTS"), back);
  EXPECT_FALSE(p.x.HasAtom(p.win, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"));
  EXPECT_FALSE(p.KeptOnTop()) << "the switch took the window out of the topmost layer for good";
}

TEST_F(WindowServicesTest, F11SwitchesAsTheButtonDoesAndEscapeLeaves) {
  const Rect outer = p.x.OuterRect(p.win);
  const Rect c = p.x.ClientRect(p.win);
  p.x.Click(c.x + c.w / 2, c.y + c.h / 2);  // the focus, on the view
  // What the button gives in full screen, to compare the keys' switch with.
  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s));
  const std::vector<long> by_button = p.x.Cardinals(p.win, "_MOTIF_WM_HINTS");
  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s)) << ToString(p.x.OuterRect(p.win));

  for (const char* leave : {"F11", "Escape"}) {
    p.x.Key("F11");
    ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s)) << ToString(p.x.ClientRect(p.win));
    EXPECT_EQ(p.x.Cardinals(p.win, "_MOTIF_WM_HINTS"), by_button);
    EXPECT_TRUE(p.x.HasAtom(p.win, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"));
    p.x.Key(leave);
    EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s))
        << leave << ": " << ToString(p.x.OuterRect(p.win));
  }
  // Escape in a window changes nothing and closes nothing.
  p.x.Key("Escape");
  EXPECT_FALSE(p.app.WaitExit(300ms));
  EXPECT_EQ(p.Settled(), outer);
  EXPECT_TRUE(p.Framed());
}

TEST_F(WindowServicesTest, TwentyRoundTripsRestoreTheSameRectangle) {
  const Rect outer = p.x.OuterRect(p.win);
  for (int i = 0; i < 20; ++i) {
    p.ClickButton();
    ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s)) << "round trip " << i;
    p.ClickButton();
    ASSERT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s))
        << "round trip " << i << ": " << ToString(p.x.OuterRect(p.win));
  }
}

TEST_F(WindowServicesTest, AResizeWhileFullScreenDoesNotBreakTheWayBack) {
  const Rect outer = p.x.OuterRect(p.win);
  p.ClickButton();
  ASSERT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s));
  p.x.RequestOuterSize(p.win, 800, 600);
  WaitUntil([&] { return p.x.ClientRect(p.win).w == 800; }, 1s);
  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s)) << ToString(p.x.OuterRect(p.win));
  // And the limits hold again.
  p.x.RequestOuterSize(p.win, 2000, 1500);
  EXPECT_TRUE(WaitUntil([&] { return p.x.OuterRect(p.win).w == 1024; }, 3s));
}

TEST(WindowServicesLargeScreen, FullScreenIsNotCappedByTheSizeLimits) {
  PrivateDisplay display(PrivateDisplay::OfSize("1920x1200"));
  RunningProgram p(display.name());
  ASSERT_TRUE(p.Start()) << p.app.Stderr();
  const Rect outer = p.x.OuterRect(p.win);
  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] { return p.FullScreen(); }, 3s)) << ToString(p.x.ClientRect(p.win));
  EXPECT_EQ(p.x.ClientRect(p.win), (Rect{0, 0, 1920, 1200}));
  p.ClickButton();
  EXPECT_TRUE(WaitUntil([&] { return p.WindowedAt(outer); }, 3s)) << ToString(p.x.OuterRect(p.win));
}

}  // namespace
}  // namespace e2e
