// The benchmark's references: a window and GL surface like the program's main view, with
// nothing around the GL work. "clear" only clears and swaps (the floor); "frame" draws the
// main view's frame and swaps (the limit for that frame). Prints "<frames> <seconds>".
// Usage: bare_loop clear|frame SECONDS

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/design.h"
#include "app/layout.h"
#include "app/motion.h"
#include "app/scene_state.h"
#include "app/units.h"
#include "platform/executable_dir.h"
#include "platform/platform.h"
#include "render/main_view.h"
#include "render/ogl_module.h"
#include "render/projection.h"
#include "test_desktop.h"
#include "platform/monitors.h"

namespace {

class Quiet final : public platform::ErrorBox {
 public:
  void ShowError(const std::string& text) override { std::fprintf(stderr, "bare_loop: %s\n", text.c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "clear") != 0 && std::strcmp(argv[1], "frame") != 0)) {
    std::fprintf(stderr, "usage: bare_loop clear|frame SECONDS\n");
    return 2;
  }
  const bool frame = std::strcmp(argv[1], "frame") == 0;
  const double seconds = std::atof(argv[2]);
  const auto desktop = OpenTestDesktop();
  if (!desktop) return 1;

  const platform::ScreenMetrics screen = desktop->Screen();
  const int w = TwipsToPixels(design::kWindowInnerW, screen.twips_per_pixel_x);
  const int h = TwipsToPixels(design::kWindowInnerH, screen.twips_per_pixel_y);
  const auto window = desktop->CreateTopLevelWindow(w, h, "Tellumbra bare loop", "tellumbra-bench");
  if (platform::WindowPlacer* placer = window->Services().Placer()) {
    placer->CentreOn(platform::PrimaryMonitor(desktop->Monitors()));
  }
  // The main view's surface: its window's outer size and the margin.
  platform::GlPane* pane = window->AddGlPane(
      {-3, -1, window->OuterWidth() + kMainViewMargin, window->OuterHeight() + kMainViewMargin}, {0, 0, 0});
  const auto detail = desktop->CreateOffscreenSurface(153, 134);

  OGLModule gl;
  gl.MainDC = &pane->Surface();
  gl.DetailDC = detail.get();
  Quiet messages;
  if (!InitOpenGL(gl, messages, platform::ExecutableDir() + "/..")) return 1;
  window->Show();
  const auto shown_by = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!pane->Seen() && std::chrono::steady_clock::now() < shown_by) desktop->Wait(0.01);
  for (int i = 0; i < 20; ++i) desktop->DeliverPending();  // mapped and exposed

  platform::MakeCurrent(gl.MainDC, gl.MainContext);
  ApplyProjection(*MainViewProjection("60", "0", "0", static_cast<float>(pane->Width()),
                                      static_cast<float>(pane->Height())));
  // The scene moves as in the program: the Sun selected, every angle advanced by the time.
  SceneState scene;
  FillMotionConstants(scene);
  scene.Selected = kObjectSun;
  auto last = std::chrono::steady_clock::now();

  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  long frames = 0;
  while (std::chrono::steady_clock::now() < end) {
    platform::MakeCurrent(gl.MainDC, gl.MainContext);
    if (frame) {
      const auto now = std::chrono::steady_clock::now();
      UpdateMotion(scene, std::chrono::duration<double>(now - last).count());
      last = now;
      DrawMainViewFrame(gl, ViewOf(scene, 0));
    } else {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      platform::Present(gl.MainDC);
    }
    ++frames;
  }
  glFinish();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld %.6f\n", frames, took);
  DeleteViewContexts(gl);
  return 0;
}
