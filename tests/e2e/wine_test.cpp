// The Windows build's real exe under Wine on the test display, with openbox: the window, its
// switch to full screen and back, closing, and its messages with Windows paths. The test
// command names the exe in TELLUMBRA_WINDOWS_EXE and prepares the Wine prefix (WINEPREFIX).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "main_view_geometry.h"
#include "x_harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string WindowsExe() {
  const char* exe = std::getenv("TELLUMBRA_WINDOWS_EXE");
  return exe ? exe : "";
}

// A copy of the exe's folder under `folder` (made inside a fresh temporary folder), without
// the named pictures; returns the copied exe.
std::string CopyWindowsProgram(const std::string& folder, const std::vector<std::string>& leave_out = {}) {
  const fs::path source = fs::path(WindowsExe()).parent_path();
  const fs::path dir = fs::path(TempDir()) / folder;
  fs::create_directories(dir / "tellumbra_data");
  fs::copy_file(WindowsExe(), dir / "tellumbra.exe");
  for (const auto& entry : fs::directory_iterator(source / "tellumbra_data")) {
    const std::string name = entry.path().filename().string();
    if (std::find(leave_out.begin(), leave_out.end(), name) == leave_out.end()) {
      fs::copy_file(entry.path(), dir / "tellumbra_data" / name);
    }
  }
  return (dir / "tellumbra.exe").string();
}

// What Wine calls a Unix path: drive Z: is the root.
std::string WindowsPathOf(const std::string& unix_path) {
  std::string p = "Z:" + unix_path;
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  return p;
}

// The wine command, found on the PATH as a shell would.
std::string WineProgramWine() {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin";
  for (size_t at = 0; at <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(at, end - at)) / "wine";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return "/usr/bin/wine";
}

class WineProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (WindowsExe().empty()) GTEST_SKIP() << "TELLUMBRA_WINDOWS_EXE names the exe (the test command sets it)";
    x.MovePointer(0, 0);  // out of the way of where the window opens
  }
  void Start(const std::string& exe) {
    app.emplace(Process::Options{Wine(), {exe}, fs::path(exe).parent_path().string(), {}});
  }
  static std::string Wine() { return WineProgramWine(); }

  // The program's windows titled "Tellumbra": the main window, and a message box, which is
  // transient for it or of dialog type.
  std::optional<Window> Find(bool dialog, Millis timeout) {
    std::optional<Window> found;
    WaitUntil([&] {
      for (Window w : x.ClientWindows()) {
        if (x.Title(w) != "Tellumbra" || !x.Viewable(w)) continue;
        const bool is_dialog = !x.Cardinals(w, "WM_TRANSIENT_FOR").empty() ||
                               x.HasAtom(w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
        if (is_dialog == dialog) found = w;
      }
      return found.has_value();
    }, timeout);
    return found;
  }
  void ClickButton(Window w) {
    const Rect c = x.ClientRect(w);
    x.Click(c.x + 31, c.y + 26);
  }

  XSession x;
  std::optional<Process> app;
};

TEST_F(WineProgram, OpensCentredAndTopmostDrawsAndClosesWithZero) {
  Start(CopyWindowsProgram("program"));
  const auto w = Find(false, 30s);
  ASSERT_TRUE(w) << app->Stderr();
  ASSERT_TRUE(WaitUntil([&] { return x.FrameExtents(*w).top > 0; }, 5s));
  EXPECT_EQ(x.ClientRect(*w).w, 782);
  EXPECT_EQ(x.ClientRect(*w).h, 577);
  // Centred as Windows reckons the frame: Wine's caption is a few pixels taller than the one
  // openbox draws. Wine maps the window where Windows first had it and moves it a moment later.
  auto centred = [&] {
    const Rect outer = x.OuterRect(*w);
    return std::abs(outer.x * 2 + outer.w - x.ScreenWidth()) <= 2 &&
           std::abs(outer.y * 2 + outer.h - x.ScreenHeight()) <= 8;
  };
  EXPECT_TRUE(WaitUntil(centred, 5s)) << ToString(x.OuterRect(*w));
  EXPECT_TRUE(WaitUntil([&] { return x.HasAtom(*w, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }, 5s));
  // The read-out, drawn by GDI, changes as the frames are counted.
  const Rect c = x.ClientRect(*w);
  const Rect read_out{c.x + 55, c.y + 15, 35, 31};
  const Image first = x.Grab(read_out);
  EXPECT_TRUE(WaitUntil([&] { return x.Grab(read_out).rgb != first.rgb; }, 10s)) << "the read-out never changed";
  x.RequestClose(*w);
  const auto status = app->WaitExit(10s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0) << app->Stderr();
}

TEST_F(WineProgram, FullScreenCoversTheScreenIgnoresCloseAndComesBackToTheSameRectangle) {
  Start(CopyWindowsProgram("program"));
  const auto w = Find(false, 30s);
  ASSERT_TRUE(w) << app->Stderr();
  ASSERT_TRUE(WaitUntil([&] { return x.FrameExtents(*w).top > 0; }, 5s));
  ASSERT_TRUE(WaitUntil([&] { return x.HasAtom(*w, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }, 5s));
  const Rect outer = x.OuterRect(*w);

  ClickButton(*w);
  // Exactly the screen: Windows holds a framed window's placement to the size limits, and the
  // full-screen window is a pop-up for that reason.
  ASSERT_TRUE(WaitUntil([&] {
    const Extents e = x.FrameExtents(*w);
    return x.ClientRect(*w) == Rect{0, 0, x.ScreenWidth(), x.ScreenHeight()} && e.top == 0 && e.left == 0;
  }, 10s)) << ToString(x.ClientRect(*w));
  EXPECT_TRUE(WaitUntil([&] { return !x.HasAtom(*w, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }, 5s))
      << "still kept above";
  // Close is gone from the system menu: the window manager's close does nothing.
  x.RequestClose(*w);
  EXPECT_FALSE(app->WaitExit(1s));

  ClickButton(*w);
  EXPECT_TRUE(WaitUntil([&] { return x.OuterRect(*w) == outer && x.FrameExtents(*w).top > 0; }, 10s))
      << ToString(x.OuterRect(*w)) << " against " << ToString(outer);
  x.RequestClose(*w);
  const auto status = app->WaitExit(10s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

// Wine draws a GL child window into an X window of its own, offscreen and composited, which
// its GL trace names ("created child XXXX"): the main view's is the first. The tests read the
// view there, not from the screen: Debian 12's Wine gives a child window's DC no X drawable, so
// its copy of that picture onto the screen fails and the screen shows the view black.
std::optional<Window> MainViewWindow(const std::string& trace) {
  const std::string mark = "created child ";
  const size_t at = trace.find(mark);
  if (at == std::string::npos) return std::nullopt;
  return static_cast<Window>(std::stoul(trace.substr(at + mark.size(), 16), nullptr, 16));
}

// Runs exe in place, and checks that it draws: the Sun (orange, textured) and the Earth where
// the projection puts them, with no message; then closes it with 0.
void ExpectSceneDrawn(XSession& x, std::optional<Process>& app, const std::string& exe) {
  const auto started = std::chrono::steady_clock::now();
  app.emplace(Process::Options{WineProgramWine(), {exe}, fs::path(exe).parent_path().string(), {{"WINEDEBUG", "-all,+wgl"}}});
  std::optional<Window> w;
  ASSERT_TRUE(WaitUntil([&] {
    for (Window c : x.ClientWindows()) {
      if (x.Title(c) == "Tellumbra" && x.Viewable(c) && x.Cardinals(c, "WM_TRANSIENT_FOR").empty()) w = c;
    }
    return w.has_value();
  }, 30s)) << app->Stderr();
  std::optional<Window> pane;
  ASSERT_TRUE(WaitUntil([&] { return (pane = MainViewWindow(app->Stderr())).has_value(); }, 10s));
  Image shot = x.GrabWindow(*pane);
  ASSERT_GT(shot.w, x.ClientRect(*w).w) << "the view is larger than the client area by its margin";
  // Read from the view's own window, in which the client area's corner lies at (3, 1); the
  // first frames may take their time under Wine.
  const ViewGeometry view{shot.w, shot.h};
  std::string fault;
  EXPECT_TRUE(WaitUntil([&] {
    shot = x.GrabWindow(*pane);
    fault = SceneFault(shot, view, {3, 1}, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return fault.empty();
  }, 10s)) << fault;
  EXPECT_EQ(app->Stderr().find("Fehler beim Laden"), std::string::npos) << "a picture was not found";
  x.RequestClose(*w);
  const auto status = app->WaitExit(10s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

// What a screen reader is told of the controls it cannot see: the view and the full-screen
// picture by name.
TEST_F(WineProgram, TheViewIsNamedAndTheFullScreenPictureIsAButtonThatCanBePressed) {
  const std::string exe = CopyWindowsProgram("program");
  Start(exe);
  const auto w = Find(false, 30s);
  ASSERT_TRUE(w) << app->Stderr();
  const std::string tool = (fs::path(WindowsExe()).parent_path() / "tests" / "read_accessible_names.exe").string();
  Process probe(Process::Options{Wine(), {tool}, fs::path(exe).parent_path().string(), {}});
  const auto read = probe.WaitExit(30s);
  ASSERT_TRUE(read);
  ASSERT_EQ(*read, 0) << probe.Stderr();
  std::string names = probe.Stderr();
  names.erase(std::remove(names.begin(), names.end(), '\r'), names.end());  // Wine's text mode
  // The view is named; the full-screen picture is a push button (MSAA's role 43) named by its
  // tooltip, whose default action presses it.
  EXPECT_NE(names.find("TellumbraGlPane\tSonne, Erde und Mond\t"), std::string::npos) << names;
  EXPECT_NE(names.find("TellumbraPicture\tVollbild\t43\tDr\u00fccken\n"), std::string::npos) << names;

  Process press(Process::Options{Wine(), {tool, "Vollbild"}, fs::path(exe).parent_path().string(), {}});
  const auto pressed = press.WaitExit(30s);
  ASSERT_TRUE(pressed);
  ASSERT_EQ(*pressed, 0) << press.Stderr();
  EXPECT_TRUE(WaitUntil([&] { return x.ClientRect(*w) == Rect{0, 0, x.ScreenWidth(), x.ScreenHeight()}; }, 10s))
      << ToString(x.ClientRect(*w));
}

TEST_F(WineProgram, SunAndEarthShowWhereTheProjectionPutsThem) {
  ExpectSceneDrawn(x, app, CopyWindowsProgram("program"));
}

// The installed program, or the one unpacked from the zip, where the Windows package check
// names it.
TEST(WineInstalled, StartsAndDrawsWhereItWasPut) {
  const char* exe = std::getenv("TELLUMBRA_INSTALLED_EXE");
  if (!exe) GTEST_SKIP() << "TELLUMBRA_INSTALLED_EXE names it (the package check sets it)";
  XSession x;
  std::optional<Process> app;
  ExpectSceneDrawn(x, app, exe);
}

struct MissingCase {
  const char* name;
  const char* file;
  bool spoilt;  // there, but not a bitmap; else missing
  int status;   // after OK: the first picture ends the program, any other does not
};

class WineMissingPicture : public WineProgram, public ::testing::WithParamInterface<MissingCase> {};

// A missing picture and one that is there but spoilt are reported alike.
TEST_P(WineMissingPicture, IsReportedWithItsWindowsPath) {
  const MissingCase c = GetParam();
  const std::string exe = CopyWindowsProgram("missing", {c.file});
  if (c.spoilt) {
    std::ofstream(fs::path(exe).parent_path() / "tellumbra_data" / c.file, std::ios::binary) << "BM, and then nothing";
  }
  Start(exe);
  const auto dialog = Find(true, 30s);
  ASSERT_TRUE(dialog) << app->Stderr();
  const std::string expected = "tellumbra: Fehler beim Laden:" + WindowsPathOf(fs::path(exe).parent_path().string()) +
                               "\\tellumbra_data\\" + c.file;
  EXPECT_TRUE(WaitUntil([&] {
    for (std::string line : Lines(app->Stderr())) {
      if (!line.empty() && line.back() == '\r') line.pop_back();  // Windows ends its lines so
      if (line == expected) return true;
    }
    return false;
  }, 5s)) << app->Stderr();
  // OK is the box's default button.
  const Rect d = x.ClientRect(*dialog);
  x.Click(d.x + d.w / 2, d.y + d.h / 2);  // the focus, on the box
  x.Key("Return");
  if (c.status == 0) {
    const auto w = Find(false, 30s);
    ASSERT_TRUE(w) << "the program runs on without the picture";
    ASSERT_TRUE(WaitUntil([&] { return x.FrameExtents(*w).top > 0; }, 5s));
    x.RequestClose(*w);
  }
  const auto status = app->WaitExit(20s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_EQ(*status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Files, WineMissingPicture,
                         ::testing::Values(MissingCase{"MissingFlare", "Flare.bmp", false, 1},
                                           MissingCase{"SpoiltFlare", "Flare.bmp", true, 1},
                                           MissingCase{"MissingErde", "erde.bmp", false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WineProgram, RunsFromAFolderWithASpaceAndNonAsciiCharacters) {
  Start(CopyWindowsProgram("J\xC3\xB6rg Tellumbra"));
  const auto w = Find(false, 30s);
  ASSERT_TRUE(w) << app->Stderr();
  EXPECT_FALSE(Find(true, 1s)) << "a message: " << app->Stderr();
  x.RequestClose(*w);
  const auto status = app->WaitExit(10s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

// Without a display Wine's desktop has no OpenGL: the exe says which call found none before
// its own message, and ends with 1 rather than waiting for a box nobody can see.
TEST_F(WineProgram, WithoutADisplayItNamesWhatFailedAndEndsWithOne) {
  const std::string exe = CopyWindowsProgram("program");
  app.emplace(Process::Options{Wine(), {exe}, fs::path(exe).parent_path().string(), {{"DISPLAY", ""}}});
  const auto status = app->WaitExit(60s);
  ASSERT_TRUE(status) << app->Stderr();
  EXPECT_EQ(*status, 1);
  const std::string err = app->Stderr();
  const size_t why = err.find("tellumbra: ChoosePixelFormat failed for the view: this desktop offers no OpenGL");
  const size_t message = err.find("tellumbra: OpenGL Initialization Failed!");
  EXPECT_NE(why, std::string::npos) << err;
  EXPECT_NE(message, std::string::npos) << err;
  EXPECT_LT(why, message) << err;
}

// The parts of the strips that stay as they are drawn once: the full-screen picture in the
// top strip, and the banner's lower rows in the bottom strip (its upper rows lie under the
// check box, whose box Wine draws at the desktop's size, not the window's). The main view
// starts above the client area, and the bottom strip, which lies in it, ends that much above
// the client's bottom edge: the rows below it show the view, which Wine does not draw there.
struct Strips {
  Image top, bottom;
};
Strips StripsOf(XSession& x, Window w) {
  const Rect c = x.ClientRect(w);
  return Strips{x.Grab({c.x, c.y, 90, 120}), x.Grab({c.x, c.y + c.h - 64, 640, 60})};
}

// At 144 dpi, the desktop's from the start (a prefix with LogPixels 144) or the window's
// later (WM_DPICHANGED, as on a move to a monitor of that scale), the window is laid out as
// designed at 144 dpi: 1.5 times the size, the strips 1.5 times as tall, their pictures twice
// as large. Wine draws no GL child window on the screen here (see the README), so only the
// strips, which GDI draws, are compared.
TEST_F(WineProgram, At144DpiFromTheStartOrAfterAMoveTheWindowIsLaidOutAlike) {
  const char* prefix_144 = std::getenv("TELLUMBRA_WINE_144DPI_PREFIX");
  if (!prefix_144) GTEST_SKIP() << "TELLUMBRA_WINE_144DPI_PREFIX names the prefix (the test command sets it)";
  const std::string exe = CopyWindowsProgram("program");
  app.emplace(Process::Options{Wine(), {exe}, fs::path(exe).parent_path().string(), {{"WINEPREFIX", prefix_144}}});
  auto w = Find(false, 30s);
  ASSERT_TRUE(w) << app->Stderr();
  ASSERT_TRUE(WaitUntil([&] { return x.FrameExtents(*w).top > 0; }, 5s));
  EXPECT_EQ(x.ClientRect(*w).w, 1173);
  EXPECT_EQ(x.ClientRect(*w).h, 866);
  // Drawn once Wine has painted the pictures.
  auto drawn = [](const Image& i) { return std::any_of(i.rgb.begin(), i.rgb.end(), [](uint8_t v) { return v > 64; }); };
  Strips started;
  EXPECT_TRUE(WaitUntil([&] {
    started = StripsOf(x, *w);
    return drawn(started.top) && drawn(started.bottom);
  }, 10s)) << "no strips at 144 dpi";
  x.RequestClose(*w);
  ASSERT_TRUE(app->WaitExit(10s));

  Start(exe);
  w = Find(false, 30s);
  ASSERT_TRUE(w) << app->Stderr();
  ASSERT_TRUE(WaitUntil([&] { return x.FrameExtents(*w).top > 0; }, 5s));
  ASSERT_EQ(x.ClientRect(*w).w, 782);
  const std::string tool = (fs::path(WindowsExe()).parent_path() / "tests" / "send_dpi_change.exe").string();
  Process told(Process::Options{Wine(), {tool, "144", "96"}, fs::path(exe).parent_path().string(), {}});
  const auto handled = told.WaitExit(30s);
  ASSERT_TRUE(handled);
  ASSERT_EQ(*handled, 0) << told.Stderr();
  // The rectangle Windows suggests is the outer one scaled; Wine draws its frame at the
  // desktop's size, so the client comes out a few pixels larger than a start at 144 dpi gives.
  EXPECT_TRUE(WaitUntil([&] {
    const Rect c = x.ClientRect(*w);
    return c.w >= 1173 && c.w <= 1185 && c.h >= 866 && c.h <= 906;
  }, 5s)) << ToString(x.ClientRect(*w));
  Strips moved;
  EXPECT_TRUE(WaitUntil([&] {
    moved = StripsOf(x, *w);
    return moved.top.rgb == started.top.rgb && moved.bottom.rgb == started.bottom.rgb;
  }, 5s)) << "the strips differ from a start at 144 dpi";
}

// Where Wine draws the frames itself (its X11 driver with Managed=N, a prefix the test command
// makes for it), Windows' own size limits apply to drags and to maximising, as on Windows.
TEST_F(WineProgram, DragsAndMaximisingKeepToTheSizeLimitsWhereWineDrawsTheFrames) {
  const char* unmanaged = std::getenv("TELLUMBRA_WINE_UNMANAGED_PREFIX");
  if (!unmanaged) GTEST_SKIP() << "TELLUMBRA_WINE_UNMANAGED_PREFIX names the prefix (the test command sets it)";
  const std::string exe = CopyWindowsProgram("program");
  app.emplace(Process::Options{Wine(), {exe}, fs::path(exe).parent_path().string(), {{"WINEPREFIX", unmanaged}}});
  // The window, frame and all, is an X window of its own that no window manager handles.
  std::optional<Window> w;
  ASSERT_TRUE(WaitUntil([&] {
    for (Window o : x.OverrideRedirectWindows()) {
      if (x.Title(o) == "Tellumbra" && x.ClientRect(o).w > 700) w = o;
    }
    return w.has_value();
  }, 30s)) << app->Stderr();
  auto size_is = [&](int width, int height) {
    return [&, width, height] {
      const Rect r = x.ClientRect(*w);
      return r.w == width && r.h == height;
    };
  };
  Rect r = x.ClientRect(*w);
  // Outward past the largest size: Wine's own drag stops one pixel short of it.
  x.Drag(r.x + r.w - 3, r.y + r.h - 3, x.ScreenWidth() - 5, x.ScreenHeight() - 5);
  EXPECT_TRUE(WaitUntil([&] { return size_is(1024, 786)() || size_is(1023, 785)(); }, 5s)) << ToString(x.ClientRect(*w));
  r = x.ClientRect(*w);
  x.Drag(r.x + r.w - 3, r.y + r.h - 3, r.x + 50, r.y + 50);
  EXPECT_TRUE(WaitUntil(size_is(640, 480), 5s)) << ToString(x.ClientRect(*w));
  // Maximised by a double click on the caption: exactly the largest size.
  r = x.ClientRect(*w);
  x.Click(r.x + r.w / 2, r.y + 10);
  x.Click(r.x + r.w / 2, r.y + 10);
  EXPECT_TRUE(WaitUntil(size_is(1024, 786), 5s)) << ToString(x.ClientRect(*w));
  app.reset();  // ends the program; the test command ends that prefix's Wine server
}

}  // namespace
}  // namespace e2e
