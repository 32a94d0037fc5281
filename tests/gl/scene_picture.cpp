// The fixed scene as the Linux program's Mesa draws it, for the browser's layer to be held to:
// scene_picture MAIN.ppm DETAIL.ppm, on offscreen surfaces of the views' sizes.

#include <GL/glx.h>

#include <cstdio>
#include <string>

#include "fixed_scene.h"
#include "platform/x11/glx_configs.h"
#include "recording_error_box.h"
#include "scene_pixels.h"

namespace {

bool WritePpm(const std::string& path, int w, int h) {
  const std::vector<uint8_t> rgb = ReadFrameRgb(w, h);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: scene_picture MAIN.ppm DETAIL.ppm\n");
    return 2;
  }
  platform::x11::GlxOffscreenSurface main_surface{fixed_scene::kMainW, fixed_scene::kMainH};
  platform::x11::GlxOffscreenSurface detail_surface{fixed_scene::kDetailW, fixed_scene::kDetailH};
  RecordingErrorBox messages;
  OGLModule gl;
  gl.MainDC = &main_surface;
  gl.DetailDC = &detail_surface;
  if (!InitOpenGL(gl, messages, TELLUMBRA_BUILD_DIR)) {
    std::fprintf(stderr, "scene_picture: no OpenGL here%s%s\n", messages.texts.empty() ? "" : ": ",
                 messages.texts.empty() ? "" : messages.texts[0].c_str());
    return 1;
  }
  fixed_scene::DrawMain(gl);
  glReadBuffer(GL_BACK);  // an offscreen surface presents nothing: the frame is in the back buffer
  const bool main_ok = WritePpm(argv[1], fixed_scene::kMainW, fixed_scene::kMainH);
  fixed_scene::DrawDetail(gl);
  glReadBuffer(GL_BACK);
  const bool detail_ok = WritePpm(argv[2], fixed_scene::kDetailW, fixed_scene::kDetailH);
  DeleteViewContexts(gl);
  return main_ok && detail_ok ? 0 : 1;
}
