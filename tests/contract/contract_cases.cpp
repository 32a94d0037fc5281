// What every backend must do the same way, as the program relies on it: one table of cases,
// run against each backend by the test program that brings it.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "backend_driver.h"
#include "platform/monitors.h"

namespace contract {
namespace {

struct ContractCase {
  const char* name;
  void (*run)(BackendDriver& driver);
};

void CaptionIsCopied(BackendDriver& d) {
  platform::Label* label = d.Window().AddLabel({10, 10, 80, 30}, "122", {}, "Frames pro Sekunde");
  std::string caption = "FPS  " + std::to_string(1234);
  label->SetCaption(caption);
  caption.assign(64, '#');  // a label that kept the caller's text, and not a copy, reads this now
  EXPECT_EQ(label->Caption(), "FPS  1234");
}

void PicturePaneCountsOnlyLeftClicksInside(BackendDriver& d) {
  PixelImage picture{20, 20, 3, std::vector<uint8_t>(20 * 20 * 3, 200)};
  platform::PicturePane* pane = d.Window().AddPicturePane(20, 20, picture, 1, "Vollbild");
  int clicks = 0;
  pane->OnClick([&] { ++clicks; });
  d.ControlsReady();
  // Released outside: none. The right button: none. Then one left click, which arrives after
  // the others and so tells that they have all been handled.
  d.Press(*pane, 10, 10, 1);
  d.Release(*pane, 60, 60, 1);
  d.Press(*pane, 10, 10, 3);
  d.Release(*pane, 10, 10, 3);
  d.Press(*pane, 10, 10, 1);
  d.Release(*pane, 12, 12, 1);
  EXPECT_TRUE(d.RunUntil([&] { return clicks > 0; }, 5.0));
  EXPECT_EQ(clicks, 1);
}

void ANewPictureTakesItsSizeAndKeepsTheCorner(BackendDriver& d) {
  PixelImage small{20, 20, 3, std::vector<uint8_t>(20 * 20 * 3, 200)};
  platform::PicturePane* pane = d.Window().AddPicturePane(20, 20, small, 1, "");
  int clicks = 0;
  pane->OnClick([&] { ++clicks; });
  pane->SetPicture(PixelImage{40, 30, 3, std::vector<uint8_t>(40 * 30 * 3, 100)});
  EXPECT_EQ(pane->Rect(), (platform::ControlRect{20, 20, 42, 32}));
  // The new picture's area takes clicks past the old one's.
  d.ControlsReady();
  d.Press(*pane, 36, 28, 1);
  d.Release(*pane, 36, 28, 1);
  EXPECT_TRUE(d.RunUntil([&] { return clicks > 0; }, 5.0));
}

void CheckBoxValueChangesBeforeItsHandlerRunsOnce(BackendDriver& d) {
  platform::CheckBox* box = d.Window().AddCheckBox({10, 60, 80, 20}, "Orbit", {}, {0, 0, 0});
  EXPECT_EQ(box->Value(), 0);
  int runs = 0, seen = -1;
  box->OnClick([&] {
    ++runs;
    seen = box->Value();
  });
  d.ControlsReady();
  d.Press(*box, 8, 10, 1);
  d.Release(*box, 8, 10, 1);
  EXPECT_TRUE(d.RunUntil([&] { return runs > 0; }, 5.0));
  // Another timer's ticks give the handler time to run twice, were it to.
  int ticks = 0;
  auto sentinel = d.Desktop().CreateTimer(0.02, [&] { ++ticks; });
  EXPECT_TRUE(d.RunUntil([&] { return ticks >= 3; }, 5.0));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen, 1) << "the value had changed when the handler ran";
  EXPECT_EQ(box->Value(), 1);
}

void TimerDestroyedInItsTickNeverTicksAgain(BackendDriver& d) {
  int ticks = 0;
  std::unique_ptr<platform::PeriodicTimer> timer;
  timer = d.Desktop().CreateTimer(0.01, [&] {
    ++ticks;
    timer.reset();
  });
  EXPECT_TRUE(d.RunUntil([&] { return ticks > 0; }, 5.0));
  int sentinel_ticks = 0;
  auto sentinel = d.Desktop().CreateTimer(0.01, [&] { ++sentinel_ticks; });
  EXPECT_TRUE(d.RunUntil([&] { return sentinel_ticks >= 5; }, 5.0));
  EXPECT_EQ(ticks, 1);
}

void WaitingWithNothingPendingReturnsWithinItsBound(BackendDriver& d) {
  d.Window();
  d.RunUntil([] { return false; }, 0.2);  // what showing the window brought is delivered
  const auto start = std::chrono::steady_clock::now();
  d.Desktop().Wait(0.05);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Generous, for a loaded machine: what matters is that it does not wait for a message.
  EXPECT_LT(waited, 2.0);
}

// The window's outer rectangle once it has held still for a moment: the frame comes a moment
// after the window is first shown.
platform::WindowRect Settled(BackendDriver& d) {
  d.ControlsReady();
  platform::WindowRect last = d.OuterRectOnScreen();
  auto since = std::chrono::steady_clock::now();
  d.RunUntil([&] {
    const platform::WindowRect now = d.OuterRectOnScreen();
    if (!(now == last)) {
      last = now;
      since = std::chrono::steady_clock::now();
    }
    return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(300);
  }, 10.0);
  return last;
}

std::string ToString(const platform::WindowRect& r) {
  return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + "+" +
         std::to_string(r.left) + "+" + std::to_string(r.top);
}

// Where the window is, as the owner reads it to come back to: nothing where the desktop places
// windows itself.
platform::WindowRect Where(platform::WindowServices& services) {
  platform::WindowPlacer* placer = services.Placer();
  return placer ? placer->OuterRect() : platform::WindowRect{};
}

// The monitor the owner asks full screen to cover: the one that holds the window, where the
// desktop lets the program place it.
std::optional<platform::MonitorRect> MonitorAsked(BackendDriver& d, const platform::WindowRect& window) {
  if (!d.Window().Services().Placer()) return std::nullopt;
  return platform::MonitorHolding(d.Desktop().Monitors(), window);
}

void UserResizesStopAtTheSizeLimitsWhileTheyHold(BackendDriver& d) {
  Settled(d);
  platform::WindowServices& services = d.Window().Services();
  services.SetSizeLimits({400, 300, 600, 450});
  auto size_is = [&](int w, int h) {
    const platform::WindowRect r = d.OuterRectOnScreen();
    return r.right - r.left == w && r.bottom - r.top == h;
  };
  if (!d.ResizeByUser(200, 150)) GTEST_SKIP() << "the user resizes no window here";
  EXPECT_TRUE(d.RunUntil([&] { return size_is(400, 300); }, 5.0)) << ToString(d.OuterRectOnScreen());
  d.ResizeByUser(900, 900);
  EXPECT_TRUE(d.RunUntil([&] { return size_is(600, 450); }, 5.0)) << ToString(d.OuterRectOnScreen());
  services.ClearSizeLimits();
  d.ResizeByUser(350, 250);
  EXPECT_TRUE(d.RunUntil([&] { return size_is(350, 250); }, 5.0)) << ToString(d.OuterRectOnScreen());
}

void TheClientTakesANewSizeAndTheWindowKeepsItsCorner(BackendDriver& d) {
  const platform::WindowRect before = Settled(d);
  d.Window().SetClientSize(360, 240);
  EXPECT_TRUE(d.RunUntil([&] { return d.Window().ClientWidth() == 360 && d.Window().ClientHeight() == 240; }, 5.0));
  const platform::WindowRect after = Settled(d);
  EXPECT_EQ(after.left, before.left) << ToString(after);
  EXPECT_EQ(after.top, before.top) << ToString(after);
  // The desktop's own width for the window, where the driver can see it.
  if (d.SeesOuterSize()) {
    EXPECT_EQ(after.right - after.left, d.Window().OuterWidth());
  }
}

void FullScreenCoversTheMonitorAndComesBackToTheSameRectangle(BackendDriver& d) {
  const platform::WindowRect before = Settled(d);
  platform::WindowServices& services = d.Window().Services();
  services.SetSizeLimits({200, 150, 640, 480});  // full screen is not held to them
  // The monitor as the desktop has it while the window is full screen: the same one on a
  // desktop of monitors; on a page, the screen the page now fills.
  const auto monitor_now = [&] { return platform::MonitorHolding(d.Desktop().Monitors(), before); };
  const auto covers = [&] {
    const platform::MonitorRect m = monitor_now();
    return d.OuterRectOnScreen() == platform::WindowRect{m.x, m.y, m.x + m.width, m.y + m.height};
  };
  const platform::WindowRect back_to = Where(services);  // what the owner keeps to come back to
  services.EnterFullScreen(MonitorAsked(d, back_to), false);
  EXPECT_TRUE(d.RunUntil(covers, 5.0)) << ToString(d.OuterRectOnScreen());
  EXPECT_TRUE(d.RunUntil([&] { return d.Window().ClientWidth() == monitor_now().width; }, 5.0)) << "no frame";
  services.LeaveFullScreen(back_to);
  EXPECT_TRUE(d.RunUntil([&] { return d.OuterRectOnScreen() == before; }, 5.0))
      << ToString(d.OuterRectOnScreen()) << ", not " << ToString(before);
  services.ClearSizeLimits();
}

void KeepingAboveEndsWhenAskedAndASwitchDoesNotBringItBack(BackendDriver& d) {
  const platform::WindowRect before = Settled(d);
  platform::WindowServices& services = d.Window().Services();
  platform::WindowTopmost* above = services.Topmost();
  if (!above) GTEST_SKIP() << "this desktop keeps no window above others";
  above->SetTopmost(true);
  ASSERT_TRUE(d.RunUntil([&] { return d.KeptAbove(); }, 5.0));
  above->SetTopmost(false);  // as the owner asks before its first switch
  EXPECT_TRUE(d.RunUntil([&] { return !d.KeptAbove(); }, 5.0));
  const platform::WindowRect back_to = Where(services);
  services.EnterFullScreen(MonitorAsked(d, back_to), true);
  services.LeaveFullScreen(back_to);
  EXPECT_TRUE(d.RunUntil([&] { return d.OuterRectOnScreen() == before; }, 5.0));
  EXPECT_FALSE(d.KeptAbove());
}

class BackendContract : public ::testing::TestWithParam<ContractCase> {};

TEST_P(BackendContract, Holds) {
  const std::unique_ptr<BackendDriver> driver = MakeBackendDriver();
  ASSERT_TRUE(driver);
  GetParam().run(*driver);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackendContract,
    ::testing::Values(ContractCase{"CaptionIsCopied", CaptionIsCopied},
                      ContractCase{"PicturePaneCountsOnlyLeftClicksInside", PicturePaneCountsOnlyLeftClicksInside},
                      ContractCase{"ANewPictureTakesItsSizeAndKeepsTheCorner", ANewPictureTakesItsSizeAndKeepsTheCorner},
                      ContractCase{"CheckBoxValueChangesBeforeItsHandlerRunsOnce",
                                   CheckBoxValueChangesBeforeItsHandlerRunsOnce},
                      ContractCase{"TimerDestroyedInItsTickNeverTicksAgain", TimerDestroyedInItsTickNeverTicksAgain},
                      ContractCase{"WaitingWithNothingPendingReturnsWithinItsBound",
                                   WaitingWithNothingPendingReturnsWithinItsBound},
                      ContractCase{"UserResizesStopAtTheSizeLimitsWhileTheyHold",
                                   UserResizesStopAtTheSizeLimitsWhileTheyHold},
                      ContractCase{"TheClientTakesANewSizeAndTheWindowKeepsItsCorner",
                                   TheClientTakesANewSizeAndTheWindowKeepsItsCorner},
                      ContractCase{"FullScreenCoversTheMonitorAndComesBackToTheSameRectangle",
                                   FullScreenCoversTheMonitorAndComesBackToTheSameRectangle},
                      ContractCase{"KeepingAboveEndsWhenAskedAndASwitchDoesNotBringItBack",
                                   KeepingAboveEndsWhenAskedAndASwitchDoesNotBringItBack}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace contract
