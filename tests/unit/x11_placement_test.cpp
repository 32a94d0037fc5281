// What the X11 window makes of the server's reports of where it is, while a rectangle the
// program asked for holds.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/x11/x11_placement.h"

namespace {

using platform::ControlRect;
using platform::x11::Judge;
using platform::x11::Placement;
using platform::x11::PlacementReport;
using namespace std::chrono_literals;

TEST(X11PlacementTest, AReportIsTheUsersMoveTheManagersFrameOrNothing) {
  const Placement::Clock::time_point t0{};
  const ControlRect want{300, 200, 782, 577};
  struct Case {
    const char* what;
    bool reached_before;
    ControlRect got;
    bool covers_monitor;
    std::chrono::milliseconds since_asked;
    PlacementReport report;
  };
  const Case cases[] = {
      {"there at last", false, want, false, 0ms, PlacementReport::kNothing},
      {"a late answer to full screen, before it got there", false, {0, 0, 782, 577}, false, 200ms,
       PlacementReport::kShiftedByFrame},
      {"the monitor's rectangle, after it got there", true, {0, 0, 1280, 1024}, true, 200ms, PlacementReport::kNothing},
      {"dragged far away once there", true, {900, 600, 782, 577}, false, 200ms, PlacementReport::kMovedByAnother},
      {"pushed down by a title bar while it holds", true, {300, 224, 782, 577}, false, 200ms,
       PlacementReport::kShiftedByFrame},
      {"pushed down a while after it got there", true, {300, 224, 782, 577}, false, 3000ms, PlacementReport::kNothing},
      {"another size: the manager's own", true, {300, 200, 700, 500}, false, 200ms, PlacementReport::kNothing},
  };
  for (const Case& c : cases) {
    Placement p{300, 200, 782, 577, t0, std::nullopt};
    if (c.reached_before) p.reached = t0;
    EXPECT_EQ(Judge(p, want, c.got, c.covers_monitor, t0 + c.since_asked), c.report) << c.what;
  }
}

TEST(X11PlacementTest, ItHoldsForASecondFromGettingThereAndTenWhileOnItsWay) {
  const Placement::Clock::time_point t0{};
  Placement p{0, 0, 10, 10, t0, std::nullopt};
  EXPECT_TRUE(p.Holds(t0 + 9s)) << "a busy manager may take its time";
  EXPECT_FALSE(p.Holds(t0 + 10s));
  const ControlRect there{0, 0, 10, 10};
  EXPECT_EQ(Judge(p, there, there, false, t0 + 5s), PlacementReport::kNothing);
  ASSERT_TRUE(p.reached) << "reported there: reached";
  EXPECT_TRUE(p.Holds(t0 + 5s + 900ms));
  EXPECT_FALSE(p.Holds(t0 + 6s)) << "a second from getting there";
}

}  // namespace
