// Start-up failures of the real program: a missing picture, a display without OpenGL.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fstream>
#include <thread>

#include "bmp_builder.h"
#include "x_harness.h"

namespace e2e {
namespace {

class StartupFailureTest : public ::testing::Test {
 protected:
  // Waits for the program's message box and says whether it is the only window it shows.
  Window WaitForMessage(XSession& session, Process& app) {
    const auto dialog = session.WaitForClient(app.pid(), "Tellumbra", 10s);
    EXPECT_TRUE(dialog) << app.Stderr();
    return dialog ? *dialog : 0;
  }
  void PressOk(XSession& session, Window dialog) {
    const auto [x, y] = session.OkButtonOf(dialog);
    session.Click(x, y);
  }
};

TEST_F(StartupFailureTest, MissingFirstPictureShowsOneMessageAndEndsNonZero) {
  XSession x;
  std::string data;
  const std::string exe = CopyProgram({"Flare.bmp"}, &data);
  Process app({exe, {}, {}, {}});
  const Window dialog = WaitForMessage(x, app);
  ASSERT_NE(dialog, 0u);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(x.ClientsOf(app.pid()).size(), 1u) << "only the message box is on the screen";
  const auto lines = Lines(app.Stderr());
  ASSERT_EQ(lines.size(), 1u) << app.Stderr();
  EXPECT_EQ(lines[0], "tellumbra: Fehler beim Laden:" + data + "/Flare.bmp");

  PressOk(x, dialog);
  const auto status = app.WaitExit(3s);
  ASSERT_TRUE(status) << "still running after OK";
  EXPECT_NE(*status, 0);
  EXPECT_TRUE(x.ClientsOf(app.pid()).empty());
}

TEST_F(StartupFailureTest, MissingLaterPictureIsReportedAndTheProgramRuns) {
  XSession x;
  std::string data;
  const std::string exe = CopyProgram({"mond.bmp"}, &data);
  Process app({exe, {}, {}, {}});
  const Window dialog = WaitForMessage(x, app);
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(Lines(app.Stderr()), std::vector<std::string>{"tellumbra: Fehler beim Laden:" + data + "/mond.bmp"});
  // A modal dialog of the main window, which is not on the screen yet, kept above as the main
  // window asks to be: the window manager gives it no minimise or maximise, and never puts it
  // behind the window.
  const std::vector<long> owner = x.Cardinals(dialog, "WM_TRANSIENT_FOR");
  ASSERT_EQ(owner.size(), 1u);
  EXPECT_EQ(x.Title(static_cast<Window>(owner[0])), "Tellumbra");
  EXPECT_FALSE(x.Viewable(static_cast<Window>(owner[0])));
  EXPECT_TRUE(x.HasAtom(dialog, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG"));
  EXPECT_TRUE(x.HasAtom(dialog, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
  EXPECT_TRUE(x.HasAtom(dialog, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));
  const std::vector<std::string> actions = x.Atoms(dialog, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_MAXIMIZE_HORZ"), 0);
  PressOk(x, dialog);
  std::optional<Window> main;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (Window w : x.ClientsOf(app.pid())) {
          if (w != dialog && x.Viewable(w) && x.ClientRect(w).w == 782) main = w;
        }
        return main.has_value();
      },
      10s));
  EXPECT_EQ(*main, static_cast<Window>(owner[0])) << "the box belonged to the window now shown";
  EXPECT_TRUE(app.Running());
  x.RequestClose(*main);
  const auto status = app.WaitExit(3s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

// The box grows with the desktop's logical resolution, as the window does: at Xft.dpi 192 it is
// twice its size at 96, within what the font's own hinting makes of a larger size.
TEST_F(StartupFailureTest, TheBoxIsTwiceAsLargeAtTwiceTheDesktopsResolution) {
  std::string data;
  const std::string exe = CopyProgram({"mond.bmp"}, &data);
  auto box_at = [&](const char* dpi) -> Rect {
    PrivateDisplay::Options o;
    o.size = "2560x1600";
    o.xft_dpi = dpi;
    PrivateDisplay display(o);
    XSession x(display.name());
    Process app({exe, {}, {}, {{"DISPLAY", display.name()}}});
    const auto dialog = x.WaitForClient(app.pid(), "Tellumbra", 10s);
    EXPECT_TRUE(dialog) << app.Stderr();
    return dialog ? x.ClientRect(*dialog) : Rect{};
  };
  const Rect at96 = box_at("96"), at192 = box_at("192");
  ASSERT_GT(at96.w, 0);
  EXPECT_NEAR(at192.w, 2.0 * at96.w, 0.05 * at96.w) << ToString(at96) << " at 96, " << ToString(at192) << " at 192";
  EXPECT_NEAR(at192.h, 2.0 * at96.h, 0.05 * at96.h) << ToString(at96) << " at 96, " << ToString(at192) << " at 192";
}

TEST_F(StartupFailureTest, PictureTooLargeForThirtyTwoBitSizesIsFatal) {
  XSession x;
  std::string data;
  const std::string exe = CopyProgram({"sonne.bmp"}, &data);
  // 100,000 x 100,000 at 24 bits: width x height alone overflows 32 bits.
  const std::vector<uint8_t> bmp = MakeBmp(100000, 100000, 24, 0, 0, 4096);
  std::ofstream(data + "/sonne.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));

  Process app({exe, {}, {}, {}});
  const Window dialog = WaitForMessage(x, app);
  ASSERT_NE(dialog, 0u);
  const auto lines = Lines(app.Stderr());
  ASSERT_EQ(lines.size(), 1u) << app.Stderr();
  EXPECT_EQ(lines[0].rfind("tellumbra: Overflow:", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(data + "/sonne.bmp"), std::string::npos) << lines[0];
  PressOk(x, dialog);
  const auto status = app.WaitExit(3s);
  ASSERT_TRUE(status);
  EXPECT_NE(*status, 0);
}

TEST_F(StartupFailureTest, DisplayWithoutOpenGlIsReportedAndEndsNonZero) {
  PrivateDisplay::Options without_glx = PrivateDisplay::OfSize("1280x1024");
  without_glx.glx = false;
  PrivateDisplay display(without_glx);
  XSession x(display.name());
  Process app({ProgramPath(), {}, {}, {{"DISPLAY", display.name()}}});
  const Window dialog = WaitForMessage(x, app);
  ASSERT_NE(dialog, 0u);
  // Why, before the program's own message.
  EXPECT_EQ(Lines(app.Stderr()),
            (std::vector<std::string>{
                "tellumbra: glXChooseFBConfig failed for the view: this desktop offers no OpenGL; is there a display?",
                "tellumbra: OpenGL Initialization Failed!"}));
  PressOk(x, dialog);
  const auto status = app.WaitExit(3s);
  ASSERT_TRUE(status);
  EXPECT_NE(*status, 0);
}

TEST_F(StartupFailureTest, APathWithAnAtSignIsShownWhole) {
  // FLTK reads "@" in a label as the start of a symbol, and would draw nothing after it.
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(TempDir()) / "x@y";
  fs::create_directories(dir / "tellumbra_data");
  const fs::path built = fs::path(ProgramPath()).parent_path();
  CopyExecutable(dir.string());
  for (const char* name : {"sonne.bmp", "erde.bmp", "mond.bmp", "schein.bmp"}) {
    fs::copy_file(built / "tellumbra_data" / name, dir / "tellumbra_data" / name);
  }
  XSession x;
  Process app({(dir / "tellumbra").string(), {}, {}, {}});
  const Window dialog = WaitForMessage(x, app);
  ASSERT_NE(dialog, 0u);
  const std::string path = (dir / "tellumbra_data" / "Flare.bmp").string();
  EXPECT_EQ(Lines(app.Stderr()), std::vector<std::string>{"tellumbra: Fehler beim Laden:" + path});
  // The text runs from the icon to the box's right margin: the end of the path, after the
  // "@", is drawn there too.
  ASSERT_TRUE(WaitUntil([&] { return x.Viewable(dialog); }, 3s));
  const Rect box = x.ClientRect(dialog);
  bool ink = false;
  WaitUntil([&] {
    const Image shot = x.Grab(Rect{box.x + box.w * 3 / 4, box.y + 14, box.w / 4 - 14, 32});
    for (int yy = 0; yy < shot.h && !ink; ++yy) {
      for (int xx = 0; xx < shot.w && !ink; ++xx) ink = shot.At(xx, yy).r < 100;
    }
    return ink;
  }, 3s);
  EXPECT_TRUE(ink) << "the right end of the message is blank";
  PressOk(x, dialog);
  const auto status = app.WaitExit(3s);
  ASSERT_TRUE(status);
  EXPECT_NE(*status, 0);
}

#ifdef TELLUMBRA_GLX_FAULTS
// A GL that offers a pixel format, and then fails to make one of the things the views need.
class GlSetUpFailureTest : public StartupFailureTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GlSetUpFailureTest, IsReportedAndEndsNonZero) {
  XSession x;
  Process app({ProgramPath(), {}, {}, {{"LD_PRELOAD", TELLUMBRA_GLX_FAULTS}, {"TELLUMBRA_TEST_GLX_FAULT", GetParam()}}});
  // When the main window was shown before the failure, it goes before the message comes.
  Window dialog = 0;
  ASSERT_TRUE(WaitUntil([&] {
    for (Window w : x.ClientsOf(app.pid())) {
      if (x.Viewable(w) && x.ClientRect(w).w < 700) dialog = w;
    }
    return dialog != 0 && !app.Stderr().empty();
  }, 10s)) << app.Stderr();
  // The GLX call that would not make a view's context or drawable is named first, as WGL's is.
  std::vector<std::string> said{"tellumbra: OpenGL Initialization Failed!"};
  const std::string fault = GetParam();
  if (fault == "context" || fault == "pbuffer") {
    said.insert(said.begin(), std::string("tellumbra: ") +
                                  (fault == "context" ? "glXCreateNewContext" : "glXCreatePbuffer") +
                                  " failed for the view: this desktop offers no OpenGL; is there a display?");
  }
  EXPECT_EQ(Lines(app.Stderr()), said);
  PressOk(x, dialog);
  const auto status = app.WaitExit(3s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 1);
}

// Either context, the pbuffers (the detail view, and the main view's stand-in until its window
// exists), the main view's GLX window, or making a context current.
INSTANTIATE_TEST_SUITE_P(Glx, GlSetUpFailureTest,
                         ::testing::Values("context", "pbuffer", "window", "current"),
                         [](const auto& test) { return std::string(test.param); });
#endif

}  // namespace
}  // namespace e2e
