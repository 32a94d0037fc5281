// The window as the user sees it: its strips and controls on the screen, the read-out, the
// button's tooltip, the "Orbit" box, the layout after a resize, and the topmost request.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "toolkit_reference.h"
#include "running_program.h"
#include "x_harness.h"

namespace e2e {
namespace {

// Where the controls are in the client area at 96 dpi: the main view starts at (-3, -1), the
// top strip 6 further left, the bottom strip 1.
constexpr Rect kButton = {20, 15, 22, 22};
constexpr Rect kReadOutFrame = {53, 7, 40, 44};
constexpr Rect kReadOut = {55, 15, 35, 31};
constexpr int kCheckLeft = 24, kCheckFromStripTop = 27, kCheckW = 52, kCheckH = 17;
constexpr int kBannerLeft = 11, kBannerFromStripTop = 41, kBannerW = 272, kBannerH = 33;

bool Inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }
bool Black(Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; }

int Count(const Image& img, const Rect& r, const std::function<bool(Rgb)>& pred) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) n += pred(img.At(x, y));
  }
  return n;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(p.Start()) << p.app.Stderr(); }

  Rect Client() { return x.ClientRect(win); }
  Rect BottomStripOf(const Rect& client) {
    return Rect{0, client.h - 86, client.w, 85};
  }
  Rect CheckBox(const Rect& client) {
    return Rect{kCheckLeft, client.h - 86 + kCheckFromStripTop, kCheckW, kCheckH};
  }
  // The check box's square: FLTK draws it two pixels in, as high as the caption's font.
  Rect CheckSquareInterior(const Rect& client) {
    const Rect c = CheckBox(client);
    return Rect{c.x + 4, c.y + 5, 7, 7};
  }
  // The strips, as the X windows lying on the main view.
  std::vector<std::pair<Window, Rect>> Strips() {
    const auto view = x.Children(win);
    if (view.size() != 1) return {};
    return x.Children(view[0].first);
  }

  RunningProgram p;
  XSession& x = p.x;
  Process& app = p.app;
  Window& win = p.win;
};

TEST_F(WindowTest, AsksToStayAboveOtherWindows) {
  EXPECT_TRUE(WaitUntil([&] { return x.HasAtom(win, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }, 2s));
}

TEST_F(WindowTest, ShowsBothStripsWithTheirControlsOverTheView) {
  const Rect client = Client();
  ASSERT_EQ(client.w, 782);
  std::this_thread::sleep_for(500ms);  // a few frames
  const Image shot = x.Grab(client);
  if (::testing::Test::HasFailure()) return;

  // Top strip: black from the top edge for 84 rows, but for the button and the read-out.
  int stray = 0;
  for (int y = 0; y < 84; ++y) {
    for (int x0 = 0; x0 < shot.w; ++x0) {
      if (Inside(kButton, x0, y) || Inside(kReadOutFrame, x0, y)) continue;
      stray += !Black(shot.At(x0, y));
    }
  }
  EXPECT_EQ(stray, 0);
  // The view shows below it and above the bottom strip, and in the very last row.
  const Rect bottom = BottomStripOf(client);
  auto view_row = [&](int y) { return Count(shot, Rect{0, y, shot.w, 1}, [](Rgb c) { return !Black(c); }); };
  EXPECT_GT(view_row(84), shot.w * 9 / 10);
  EXPECT_GT(view_row(bottom.y - 1), shot.w * 9 / 10);
  EXPECT_GT(view_row(client.h - 1), shot.w * 9 / 10);

  // Bottom strip: black over the last 85 rows but one, but for the box and the banner.
  const Rect check = CheckBox(client);
  const Rect banner{kBannerLeft, bottom.y + kBannerFromStripTop, kBannerW, kBannerH};
  stray = 0;
  for (int y = bottom.y; y < bottom.y + bottom.h; ++y) {
    for (int x0 = 0; x0 < shot.w; ++x0) {
      if (Inside(check, x0, y) || Inside(banner, x0, y)) continue;
      stray += !Black(shot.At(x0, y));
    }
  }
  EXPECT_EQ(stray, 0);

  // The banner's orange name, the box's white square and caption, the button's grey frame.
  EXPECT_GT(Count(shot, banner, [](Rgb c) { return c.r > 200 && c.g > 90 && c.g < 235 && c.b < 150; }), 150);
  EXPECT_GT(Count(shot, check, [](Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }), 60);
  EXPECT_GT(Count(shot, kButton, [](Rgb c) { return c.r == 192 && c.g == 192 && c.b == 192; }), 40);
  EXPECT_GT(Count(shot, kButton, [](Rgb c) { return c.r == 255 && c.g == 255 && c.b == 255; }), 20);
}

TEST_F(WindowTest, ReadOutShowsTheFrameRateWithinTwoSeconds) {
  // "FPS" on the first line, the rate on the second: the rows that two different rates
  // leave alike hold the first line.
  const Rgb grey{192, 192, 192};
  const Image a = DrawWrappedCaption("FPS  10", kReadOut.w, kReadOut.h, 11, grey);
  const Image b = DrawWrappedCaption("FPS  88", kReadOut.w, kReadOut.h, 11, grey);
  const Image designed = DrawWrappedCaption("122", kReadOut.w, kReadOut.h, 11, grey);
  std::vector<int> first_line;
  for (int y = 0; y < a.h; ++y) {
    bool same = true, ink = false;
    for (int x0 = 0; x0 < a.w; ++x0) {
      same = same && a.At(x0, y).r == b.At(x0, y).r;
      ink = ink || a.At(x0, y).r > 0;
    }
    if (same && ink) first_line.push_back(y);
  }
  ASSERT_GE(first_line.size(), 6u);

  const Rect client = Client();
  const Rect at{client.x + kReadOut.x, client.y + kReadOut.y, kReadOut.w, kReadOut.h};
  Image shown;
  const bool fps = WaitUntil([&] {
    shown = x.Grab(at);
    for (int y : first_line) {
      for (int x0 = 0; x0 < shown.w; ++x0) {
        if (shown.At(x0, y).r != a.At(x0, y).r) return false;
      }
    }
    return true;
  }, 2s);
  EXPECT_TRUE(fps) << "the first line never read \"FPS\"";
  if (fps) {
    // And a number below it: ink outside the first line's rows.
    int below = 0;
    for (int y = first_line.back() + 1; y < shown.h; ++y) {
      for (int x0 = 0; x0 < shown.w; ++x0) below += shown.At(x0, y).r > 64;
    }
    EXPECT_GT(below, 10);
  }
  int differs = 0;
  for (size_t i = 0; i < shown.rgb.size(); ++i) differs += shown.rgb[i] != designed.rgb[i];
  EXPECT_GT(differs, 0) << "still the designed caption";
}

TEST_F(WindowTest, HoveringTheButtonShowsItsTooltip) {
  const Rect client = Client();
  x.MovePointer(client.x + 200, client.y + 200);
  x.MovePointer(client.x + kButton.x + 11, client.y + kButton.y + 11);
  const int expected = TooltipWidth("Vollbild");
  ASSERT_NE(expected, TooltipWidth("Frames pro Sekunde"));
  int width = 0;
  EXPECT_TRUE(WaitUntil([&] {
    for (Window w : x.OverrideRedirectWindows()) {
      width = x.ClientRect(w).w;
      if (width == expected) return true;
    }
    return false;
  }, 4s)) << "no tooltip as wide as \"Vollbild\"; last seen " << width;
}

TEST_F(WindowTest, OrbitTicksOnClickAndASpaceLeavesItTicked) {
  const Rect client = Client();
  const Rect square = CheckSquareInterior(client);
  const Rect on_screen{client.x + square.x, client.y + square.y, square.w, square.h};
  // A white square, with a dark check mark when ticked.
  auto count = [&](const std::function<bool(Rgb)>& pred) {
    return Count(x.Grab(on_screen), Rect{0, 0, square.w, square.h}, pred);
  };
  auto ticked = [&] { return count([](Rgb c) { return c.r < 128; }) >= 5; };
  auto drawn_unticked = [&] { return count([](Rgb c) { return c.r > 240; }) == square.w * square.h; };
  ASSERT_TRUE(WaitUntil(drawn_unticked, 2s));
  const Rect box = CheckBox(client);
  x.Click(client.x + box.x + 8, client.y + box.y + box.h / 2);
  EXPECT_TRUE(WaitUntil(ticked, 2s));
  x.Key("space");
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(ticked()) << "Space reached the box: it kept the focus";
  x.Key("Return");
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(ticked());
}

TEST_F(WindowTest, StripsFollowTheWindowsNewSize) {
  x.RequestOuterSize(win, 900, 700);
  const Extents e = x.FrameExtents(win);
  const int inner_h = 700 - static_cast<int>(e.top + e.bottom);
  auto laid_out = [&] {
    const auto strips = Strips();
    if (strips.size() != 2) return false;
    for (const auto& s : strips) {
      if (s.second.w != 15 * 900 || s.second.h != 85) return false;
    }
    // Either order: the top strip at 0, the bottom strip 85 above the inner area's foot.
    const int a = strips[0].second.y, b = strips[1].second.y;
    return (a == 0 && b == inner_h - 85) || (b == 0 && a == inner_h - 85);
  };
  EXPECT_TRUE(WaitUntil(laid_out, 3s));
  const auto view = x.Children(win);
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0].second, (Rect{-3, -1, 910, 710})) << ToString(view[0].second);
}

}  // namespace
}  // namespace e2e
