// The page's floor: the main view's frame drawn through the same fixed-function layer on one
// canvas of the main view's size, presented at each animation frame, with nothing else on the
// page (no controls, no timers, no read-out). The benchmark holds the program's page to it.

#include <emscripten.h>

#include "app/layout.h"
#include "platform/web/web_gl_surface.h"
#include "recording_error_box.h"
#include "render/main_view.h"
#include "render/ogl_module.h"
#include "render/projection.h"

int main() {
  constexpr int kW = 782 + kMainViewMargin, kH = 577 + kMainViewMargin;
  platform::web::CanvasSurface view("#view");
  platform::web::CanvasSurface detail("#detail");  // the second context that start-up makes
  RecordingErrorBox messages;
  OGLModule gl;
  gl.MainDC = &view;
  gl.DetailDC = &detail;
  if (!InitOpenGL(gl, messages, "")) return 1;
  platform::MakeCurrent(gl.MainDC, gl.MainContext);
  Projection p;
  p.viewport = Viewport{0, 0, kW, kH};
  p.fovy = 60;
  p.aspect = static_cast<double>(kW) / kH;
  ApplyProjection(p);
  ViewScene scene;
  scene.selected = kObjectSun;
  for (;;) {
    // The same frame as the program's at start: the Sun with its corona, the Earth, the Moon.
    scene.fast_spin_angle += 1;
    if (scene.fast_spin_angle >= 360) scene.fast_spin_angle = 0;
    platform::MakeCurrent(gl.MainDC, gl.MainContext);
    DrawMainViewFrame(gl, scene);
  }
}
