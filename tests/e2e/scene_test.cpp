// The main view of the running program: the bodies where the projection puts them, and the
// orbit ring once "Orbit" is ticked.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "main_view_geometry.h"
#include "running_program.h"
#include "x_harness.h"

namespace e2e {
namespace {


class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.Start()) << program.app.Stderr();
    const Rect outer = x.OuterRect(win);
    view = ViewGeometry{outer.w + 10, outer.h + 10};
  }
  Rgb Pixel(const Image& shot, std::pair<double, double> p) {
    return shot.At(static_cast<int>(std::lround(p.first)), static_cast<int>(std::lround(p.second)));
  }

  const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  RunningProgram program;
  XSession& x = program.x;
  Window& win = program.win;
  ViewGeometry view{};
};

TEST_F(SceneTest, SunCoronaAndEarthShowWhereTheProjectionPutsThem) {
  std::this_thread::sleep_for(1s);
  const Image shot = x.Grab(x.ClientRect(win));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  EXPECT_EQ(SceneFault(shot, view, {0, 0}, seconds), "");

  // The corona: above the Sun's rim, inside the squares.
  const auto sun = view.Project(0, -2.5, 0);
  const double radius = view.Project(4, -2.5, 0).first - sun.first;
  const Rgb halo = Pixel(shot, {sun.first, sun.second - 1.25 * radius});
  EXPECT_GT(halo.r, 40) << "no corona: the view alone is 25";
}

TEST_F(SceneTest, RingAppearsWithinTwoSecondsOfTickingOrbit) {
  const Rect client = x.ClientRect(win);
  const std::pair<double, double> sides[] = {view.Project(20.1, 0, 0), view.Project(-20.1, 0, 0)};
  auto ring_shown = [&] {
    const Image shot = x.Grab(client);
    for (const auto& p : sides) {
      bool ink = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          ink = ink || !Background(shot.At(int(std::lround(p.first)) + dx, int(std::lround(p.second)) + dy));
        }
      }
      if (!ink) return false;
    }
    return true;
  };
  std::this_thread::sleep_for(300ms);
  ASSERT_FALSE(ring_shown());
  x.Click(client.x + 32, client.y + client.h - 50);  // the box
  EXPECT_TRUE(WaitUntil(ring_shown, 2s));
}

}  // namespace
}  // namespace e2e
