// The real program under the test display's window manager: its window, and closing it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "x_harness.h"

namespace e2e {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  XSession x;
};

TEST_F(StartupTest, OpensCentredAtTheDesignedInnerSize) {
  Process app({ProgramPath(), {}, {}, {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(w) << app.Stderr();
  // The frame extents arrive a moment after the map.
  ASSERT_TRUE(WaitUntil([&] { return x.FrameExtents(*w).top > 0; }, 3s));
  const Rect client = x.ClientRect(*w);
  EXPECT_EQ(client.w, 782);
  EXPECT_EQ(client.h, 577);
  const Rect outer = x.OuterRect(*w);
  EXPECT_LE(std::abs(outer.x * 2 + outer.w - x.ScreenWidth()), 1) << ToString(outer);
  EXPECT_LE(std::abs(outer.y * 2 + outer.h - x.ScreenHeight()), 1) << ToString(outer);
}

TEST_F(StartupTest, ClosingEndsTheProcessWithinASecond) {
  Process app({ProgramPath(), {}, {}, {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(w) << app.Stderr();
  x.RequestClose(*w);
  const auto status = app.WaitExit(1s);
  ASSERT_TRUE(status) << "still running a second after the close";
  EXPECT_EQ(*status, 0) << app.Stderr();
}

TEST_F(StartupTest, EscapeDoesNotCloseTheWindow) {
  Process app({ProgramPath(), {}, {}, {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(w);
  const Rect r = x.ClientRect(*w);
  x.Click(r.x + r.w / 2, r.y + r.h / 2);  // give it the focus
  x.Key("Escape");
  EXPECT_FALSE(app.WaitExit(500ms));
}

TEST_F(StartupTest, OnX11NoneOfWaylandsLibrariesIsLoaded) {
  Process app({ProgramPath(), {}, {}, {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(w) << app.Stderr();
  // X11's own toolkit is found, so the look-up reads the maps aright.
  EXPECT_EQ(LoadedOf(app.pid(), {"libfltk"}), std::vector<std::string>{"libfltk"});
  EXPECT_EQ(LoadedOf(app.pid(), {"libwayland-client", "libdecor-0", "libcairo", "libpango-1.0", "libxkbcommon"}),
            std::vector<std::string>{});
}

TEST_F(StartupTest, AMissingDesktopModuleIsNamedAndTheOtherDesktopStillServes) {
  {
    Process app({CopyProgram({}, nullptr, {"tellumbra-x11.so"}), {}, {}, {}});
    const auto status = app.WaitExit(10s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    EXPECT_NE(app.Stderr().find("tellumbra: cannot load the x11 desktop's module: "), std::string::npos) << app.Stderr();
    EXPECT_NE(app.Stderr().find("/desktops/tellumbra-x11.so: cannot open shared object file"), std::string::npos) << app.Stderr();
  }
  Process app({CopyProgram({}, nullptr, {"tellumbra-wayland.so"}), {}, {}, {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(w) << app.Stderr();
  EXPECT_EQ(app.Stderr(), "");
}

TEST_F(StartupTest, RunsTheSameFromAnotherDirectory) {
  const std::string elsewhere = TempDir();
  Process app({ProgramPath(), {}, elsewhere, {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(w) << app.Stderr();
  EXPECT_EQ(app.Stderr(), "");  // no message: nothing was missing
  x.RequestClose(*w);
  const auto status = app.WaitExit(2s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0) << app.Stderr();
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

TEST(StartupArguments, AreIgnoredAndNothingIsWritten) {
  XSession x;
  const std::string cwd = TempDir(), home = TempDir();
  // FLTK would honour -display and -geometry; the program hands it none of them.
  Process app({ProgramPath(), {"--full-screen", "-display", ":77", "-geometry", "100x100+0+0", "-iconic"}, cwd,
               {{"HOME", home}, {"XDG_CONFIG_HOME", home + "/config"}}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(w) << app.Stderr();
  ASSERT_TRUE(WaitUntil([&] { return x.Viewable(*w); }, 3s));
  EXPECT_EQ(x.ClientRect(*w).w, 782);
  EXPECT_EQ(x.ClientRect(*w).h, 577);
  EXPECT_EQ(app.Stderr(), "");
  x.RequestClose(*w);
  const auto status = app.WaitExit(3s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(std::filesystem::is_empty(cwd)) << "the working directory was written to";
  // In the home folder only FLTK's own preferences may appear: FLTK 1.3 writes the file of its
  // option defaults the first time it reads them, and cannot be told not to.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    if (entry.is_directory()) continue;
    EXPECT_EQ(entry.path().string(), home + "/.fltk/fltk.org/fltk.prefs") << "written by the program";
  }
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// What a shell gets from the program, with no display at all.
struct Ran {
  std::string out;
  int status = -1;
};
Ran RunWithoutDisplay(const std::string& arg) {
  Ran r;
  std::FILE* p = popen(("env -u DISPLAY '" + ProgramPath() + "' " + arg + " 2>/dev/null").c_str(), "r");
  if (!p) return r;
  char buf[512];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(InfoOptions, HelpAndVersionPrintAndExitWithoutADisplay) {
  const Ran help = RunWithoutDisplay("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tellumbra [OPTION]...\n", 0), 0u) << help.out;
  const Ran version = RunWithoutDisplay("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("tellumbra (Tellumbra) ", 0), 0u) << version.out;
  // Anything else still wants a display.
  const Ran other = RunWithoutDisplay("--other");
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(other.out, "");
}

}  // namespace
}  // namespace e2e
