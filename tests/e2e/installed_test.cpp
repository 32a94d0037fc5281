// The installed program, started through its symlink in <prefix>/bin from another directory.
// A program of its own, run by the install check (tests/install/check_install.sh), which names
// the installed program; without one it fails.

#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <thread>

#include "main_view_geometry.h"
#include "x_harness.h"

namespace e2e {
namespace {

TEST(InstalledProgram, FindsItsDataThroughTheSymlink) {
  const char* installed = std::getenv("TELLUMBRA_INSTALLED_PROGRAM");
  ASSERT_NE(installed, nullptr) << "TELLUMBRA_INSTALLED_PROGRAM names no installed program";
  XSession x;
  const auto started = std::chrono::steady_clock::now();
  Process app({installed, {}, TempDir(), {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(w) << app.Stderr();
  ASSERT_TRUE(WaitUntil([&] { return x.FrameExtents(*w).top > 0 && x.Viewable(*w); }, 3s));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(app.Stderr(), "") << "a message: something was not found";
  EXPECT_EQ(x.ClientsOf(app.pid()).size(), 1u) << "a message box is open";

  // The scene, as the program draws it from its installed data.
  const Rect outer = x.OuterRect(*w);
  const ViewGeometry view{outer.w + 10, outer.h + 10};
  EXPECT_EQ(SceneFault(x.Grab(x.ClientRect(*w)), view, {0, 0},
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()),
            "");

  x.RequestClose(*w);
  const auto status = app.WaitExit(3s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace e2e
