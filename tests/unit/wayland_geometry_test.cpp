// The Wayland backend's own arithmetic: what a layer shows, the scale a window is drawn at,
// and the window's life and mode through full screen and back.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/wayland/wl_geometry.h"

namespace {

using platform::wayland::Area;
using platform::wayland::LogicalSize;
using platform::wayland::WindowState;

TEST(WaylandGeometryTest, ALayerShowsOnlyWhatLiesInsideItsParentsShownPart) {
  const Area client{0, 0, 782, 577};
  const struct {
    const char* what;
    Area place, parent, shown;
  } cases[] = {
      {"the main view, 5 pixels past each edge", {-5, -5, 792, 587}, client, {0, 0, 782, 577}},
      {"a strip 15 times the window's width", {-5, 0, 11730, 85}, client, {0, 0, 782, 85}},
      {"wholly inside", {10, 20, 30, 40}, client, {10, 20, 30, 40}},
      {"inside a shown part that is itself cut", {0, 0, 100, 100}, {50, 50, 200, 200}, {50, 50, 50, 50}},
      {"wholly outside: nothing", {900, 0, 10, 10}, client, {900, 0, 0, 10}},
  };
  for (const auto& c : cases) {
    const Area shown = platform::wayland::ShownPart(c.place, c.parent);
    EXPECT_EQ(shown, c.shown) << c.what << ": " << shown.x << "," << shown.y << " " << shown.w << "x" << shown.h;
  }
  EXPECT_TRUE(platform::wayland::ShownPart({900, 0, 10, 10}, client).Empty());
}

TEST(WaylandGeometryTest, TheScaleIsTheCompositorsFractionOrTheLargestOutputsWhereAViewportCanShowIt) {
  const struct {
    const char* what;
    std::optional<double> preferred;
    std::vector<int> outputs;
    bool viewporter;
    double scale;
  } cases[] = {
      {"fractional, as KWin sends it", 1.5, {1}, true, 1.5},
      {"no fraction: the largest output's", std::nullopt, {1, 2}, true, 2.0},
      {"on no output yet", std::nullopt, {}, true, 1.0},
      {"no viewporter: integer scales cannot be shown", std::nullopt, {2}, false, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(platform::wayland::ChosenScale(c.preferred, c.outputs, c.viewporter), c.scale) << c.what;
  }
  EXPECT_EQ(platform::wayland::PixelsOf(782, 1.5), 1173);
  EXPECT_EQ(platform::wayland::LogicalOf(1173, 1.5), 782);
  EXPECT_EQ(platform::wayland::LogicalOf(0, 2.0), 1) << "never an empty size";
}

TEST(WaylandGeometryTest, BackFromFullScreenTheWindowHasExactlyTheSizeItHadAndItsLimitsAgain) {
  WindowState state(LogicalSize{782, 577});
  EXPECT_EQ(state.Configure(std::nullopt, false), (LogicalSize{782, 577})) << "the window's own size";
  EXPECT_TRUE(state.MaximumHolds());
  ASSERT_TRUE(state.EnterFullScreen());
  EXPECT_FALSE(state.EnterFullScreen()) << "already full screen";
  EXPECT_FALSE(state.MaximumHolds()) << "a compositor keeps a full-screen window at its maximum";
  EXPECT_EQ(state.Configure(LogicalSize{1280, 1024}, true), (LogicalSize{1280, 1024}));
  ASSERT_TRUE(state.LeaveFullScreen());
  // Still full screen until the compositor says otherwise.
  EXPECT_EQ(state.Configure(LogicalSize{1280, 1024}, true), (LogicalSize{1280, 1024}));
  EXPECT_FALSE(state.TakeLimitsAgain());
  // libdecor offers the size with its title bar on the way back: the old size is kept.
  EXPECT_EQ(state.Configure(LogicalSize{782, 601}, false), (LogicalSize{782, 577}));
  EXPECT_TRUE(state.TakeLimitsAgain());
  EXPECT_FALSE(state.TakeLimitsAgain()) << "once";
  EXPECT_TRUE(state.MaximumHolds());
  EXPECT_EQ(state.Configure(LogicalSize{700, 500}, false), (LogicalSize{700, 500})) << "a later resize holds";
  EXPECT_FALSE(state.LeaveFullScreen()) << "windowed already";
  EXPECT_FALSE(state.TakeEndedByCompositor()) << "left when asked, not by the compositor";
}

TEST(WaylandGeometryTest, TheCompositorsOwnEndOfFullScreenIsToldOnceAndTheWindowGoesBack) {
  WindowState state(LogicalSize{782, 577});
  state.Configure(std::nullopt, false);
  ASSERT_TRUE(state.EnterFullScreen());
  // A configure on its way before the switch is not an end of it.
  EXPECT_EQ(state.Configure(LogicalSize{782, 601}, false), (LogicalSize{782, 601}));
  EXPECT_FALSE(state.TakeEndedByCompositor());
  state.Configure(LogicalSize{1280, 1024}, true);
  // The compositor's own command: the size it had, the limits again, and told once.
  EXPECT_EQ(state.Configure(LogicalSize{782, 601}, false), (LogicalSize{782, 577}));
  EXPECT_TRUE(state.TakeEndedByCompositor());
  EXPECT_FALSE(state.TakeEndedByCompositor()) << "once";
  EXPECT_TRUE(state.TakeLimitsAgain());
  EXPECT_TRUE(state.MaximumHolds());
  EXPECT_FALSE(state.LeaveFullScreen()) << "nothing left to ask the compositor";
  EXPECT_TRUE(state.EnterFullScreen()) << "the next switch enters again";
}

TEST(WaylandGeometryTest, AClosedWindowIsNeverShownAgain) {
  WindowState state(LogicalSize{10, 10});
  EXPECT_TRUE(state.Realise());
  EXPECT_FALSE(state.Realise());
  EXPECT_TRUE(state.Show());
  EXPECT_TRUE(state.Shown());
  state.Close();
  EXPECT_FALSE(state.Show());
  EXPECT_FALSE(state.Shown());
  EXPECT_FALSE(state.Open());
}

}  // namespace
