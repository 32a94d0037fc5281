// The fixed scene drawn in the browser through the fixed-function layer, by the program's own
// renderers: the page publishes both views' pixels (window.tellumbraScene, base64 RGB rows
// from the top) and sets its title to "drawn", or to "failed: ..." with the reason.

#include <emscripten.h>

#include <string>

#include "fixed_scene.h"
#include "platform/web/web_gl_surface.h"
#include "recording_error_box.h"
#include "scene_pixels.h"

namespace {

// A canvas whose frames are read back before the browser shows (and clears) them.
class HeldCanvas final : public platform::web::CanvasSurface {
 public:
  using CanvasSurface::CanvasSurface;
  bool Present() override { return true; }
};

EM_JS(void, Publish, (const char* name, const uint8_t* rgb, int w, int h), {
  const bytes = HEAPU8.subarray(rgb, rgb + w * h * 3);
  let text = "";
  for (let i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
  window.tellumbraScene = window.tellumbraScene || {};
  window.tellumbraScene[UTF8ToString(name)] = {w : w, h : h, rgb : btoa(text)};
});

EM_JS(void, SetTitle, (const char* text), { document.title = UTF8ToString(text); });

}  // namespace

int main() {
  HeldCanvas main_surface("#main"), detail_surface("#detail");
  RecordingErrorBox messages;
  OGLModule gl;
  gl.MainDC = &main_surface;
  gl.DetailDC = &detail_surface;
  if (!InitOpenGL(gl, messages, "")) {
    SetTitle(("failed: " + (messages.texts.empty() ? std::string("no WebGL") : messages.texts[0])).c_str());
    return 1;
  }
  fixed_scene::DrawMain(gl);
  Publish("main", ReadFrameRgb(fixed_scene::kMainW, fixed_scene::kMainH).data(), fixed_scene::kMainW,
          fixed_scene::kMainH);
  fixed_scene::DrawDetail(gl);
  Publish("detail", ReadFrameRgb(fixed_scene::kDetailW, fixed_scene::kDetailH).data(), fixed_scene::kDetailW,
          fixed_scene::kDetailH);
  SetTitle("drawn");
  return 0;
}
