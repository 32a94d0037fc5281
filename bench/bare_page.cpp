// The page's floor: the main view's frame drawn through the same fixed-function layer on one
// canvas of the main view's size, where the program's view is on its page, presented at each
// animation frame, with nothing else on the page (no controls, no timers, no read-out). The
// benchmark holds the program's page to it.

#include <emscripten.h>

#include "fixed_scene.h"
#include "platform/web/web_gl_surface.h"
#include "recording_error_box.h"

int main() {
  platform::web::CanvasSurface view("#view");
  platform::web::CanvasSurface detail("#detail");  // the second context that start-up makes
  RecordingErrorBox messages;
  OGLModule gl;
  gl.MainDC = &view;
  gl.DetailDC = &detail;
  if (!InitOpenGL(gl, messages, "")) return 1;
  platform::MakeCurrent(gl.MainDC, gl.MainContext);
  fixed_scene::ApplyViewProjection(fixed_scene::kMainW, fixed_scene::kMainH);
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
