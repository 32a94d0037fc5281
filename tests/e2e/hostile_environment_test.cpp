// The real program where its surroundings go wrong: standard error closed, the X server gone,
// the window minimised, a screen smaller than the window.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "running_program.h"
#include "x_harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The main window among a process's clients: the one of the designed width.
std::optional<Window> MainWindowOf(XSession& x, pid_t pid, Millis timeout) {
  std::optional<Window> main;
  WaitUntil([&] {
    for (Window w : x.ClientsOf(pid)) {
      if (x.Viewable(w) && x.ClientRect(w).w == 782) main = w;
    }
    return main.has_value();
  }, timeout);
  return main;
}

TEST(HostileEnvironment, WithStandardErrorClosedAMessageStillShowsAndIsAnswered) {
  // Without care the X connection would get descriptor 2, and the message's stderr line
  // would go into the X protocol stream.
  std::string data;
  const std::string exe = CopyProgram({"mond.bmp"}, &data);
  XSession x;
  Process app({"/bin/sh", {"-c", "exec \"$0\" 2>&-", exe}, {}, {}});
  const auto dialog = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(dialog) << "no message box";
  const auto [ok_x, ok_y] = x.OkButtonOf(*dialog);
  x.Click(ok_x, ok_y);
  const auto main = MainWindowOf(x, app.pid(), 10s);
  ASSERT_TRUE(main) << "the program did not go on after the message";
  x.RequestClose(*main);
  const auto status = app.WaitExit(5s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

TEST(HostileEnvironment, LosingTheDisplayEndsWithItsOwnLineAndOne) {
  PrivateDisplay display(PrivateDisplay::OfSize("1280x1024"));
  Process app({ProgramPath(), {}, {}, {{"DISPLAY", display.name()}}});
  {
    // The test's own connection is closed before the server goes.
    XSession x(display.name());
    ASSERT_TRUE(MainWindowOf(x, app.pid(), 10s)) << app.Stderr();
  }
  display.KillServer();
  const auto status = app.WaitExit(5s);
  ASSERT_TRUE(status) << "still running without its display";
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(Lines(app.Stderr()), std::vector<std::string>{"tellumbra: lost the connection to the X display"});
}

TEST(HostileEnvironment, ASmallScreenKeepsTheTitleBarOnIt) {
  PrivateDisplay display(PrivateDisplay::OfSize("640x480"));
  RunningProgram p(display.name());
  ASSERT_TRUE(p.Start()) << p.app.Stderr();
  const Rect outer = p.Settled();
  EXPECT_GE(outer.x, 0) << ToString(outer);
  EXPECT_GE(outer.y, 0) << ToString(outer);
  EXPECT_GT(p.x.FrameExtents(p.win).top, 0) << "a title bar";
}

#ifdef TELLUMBRA_SWAP_COUNTER
TEST(HostileEnvironment, AWindowNobodyCanSeeDrawsNothingAndDrawsAgainWhenSeen) {
  SwapCount swaps;
  XSession x;
  Process app({ProgramPath(), {}, {}, swaps.Environment(TELLUMBRA_SWAP_COUNTER)});
  const auto win = MainWindowOf(x, app.pid(), 10s);
  ASSERT_TRUE(win) << app.Stderr();
  ASSERT_TRUE(WaitUntil([&] { return swaps.Swaps() > 10; }, 10s)) << "no frames at all";

  x.Iconify(*win);
  ASSERT_TRUE(WaitUntil([&] {
    const auto state = x.Cardinals(*win, "WM_STATE");
    return !state.empty() && state[0] == 3 /* IconicState */ && !x.Viewable(*win);
  }, 5s)) << "the window manager did not minimise the window";
  // A frame may be in flight as the window goes; after that, none for a whole second.
  std::this_thread::sleep_for(200ms);
  const uint64_t minimised = swaps.Swaps();
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(swaps.Swaps(), minimised) << "frames drawn while nobody can see them";
  EXPECT_TRUE(app.Running());

  x.Restore(*win);
  EXPECT_TRUE(WaitUntil([&] { return swaps.Swaps() > minimised + 10; }, 5s))
      << "no frames once the window is shown again";

  // Wholly covered by another window, the same.
  const Window cover = x.CoverScreen();
  std::this_thread::sleep_for(200ms);
  const uint64_t covered = swaps.Swaps();
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(swaps.Swaps(), covered) << "frames drawn under a window that covers them all";
  x.Uncover(cover);
  EXPECT_TRUE(WaitUntil([&] { return swaps.Swaps() > covered + 10; }, 5s))
      << "no frames once the cover is gone";
  x.RequestClose(*win);
  const auto status = app.WaitExit(5s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}
#endif

}  // namespace
}  // namespace e2e
