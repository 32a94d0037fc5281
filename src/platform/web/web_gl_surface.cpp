#include "platform/web/web_gl_surface.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "platform/web/ff_context.h"

namespace platform::web {

namespace {

// A WebGL context with the layer's state for it; deleted with the layer's state first, while
// its context is current.
class WebGlContext final : public GlContext {
 public:
  explicit WebGlContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle) : handle_(handle) {
    emscripten_webgl_make_context_current(handle_);
    state_ = std::make_unique<FixedFunction>(handle_);
  }
  ~WebGlContext() override {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE was = emscripten_webgl_get_current_context();
    emscripten_webgl_make_context_current(handle_);
    state_.reset();  // no longer current, if it was
    emscripten_webgl_destroy_context(handle_);
    if (was != handle_ && was) emscripten_webgl_make_context_current(was);
  }
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Handle() const { return handle_; }
  FixedFunction* State() const { return state_.get(); }

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_;
  std::unique_ptr<FixedFunction> state_;
};

// The page keeps count of the frames presented, and when the first was, for anyone who
// measures it.
EM_ASYNC_JS(void, AwaitAnimationFrame, (), {
  window.tellumbraFrames = (window.tellumbraFrames || 0) + 1;
  if (!window.tellumbraFirstFrame) {
    window.tellumbraFirstFrame = performance.now();
    window.dispatchEvent(new Event('tellumbra-first-frame'));
  }
  await new Promise(resolve => requestAnimationFrame(resolve));
});

}  // namespace

RenderContext CanvasSurface::CreateContext() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  // The views' format: no alpha (a blend with the destination's alpha reads 1.0), a depth
  // buffer, no multisampling, as the desktop's pixel format has.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  attrs.majorVersion = 1;
  attrs.minorVersion = 0;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(selector_.c_str(), &attrs);
  if (handle <= 0) return nullptr;
  return std::make_unique<WebGlContext>(handle);
}

bool CanvasSurface::MakeCurrent(GlContext* rc) {
  auto* context = static_cast<WebGlContext*>(rc);
  if (!context) {
    FixedFunction::MakeCurrent(nullptr);
    return emscripten_webgl_make_context_current(0) == EMSCRIPTEN_RESULT_SUCCESS;
  }
  if (emscripten_webgl_make_context_current(context->Handle()) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  FixedFunction::MakeCurrent(context->State());
  return true;
}

bool CanvasSurface::Present() {
  AwaitAnimationFrame();
  return true;
}

}  // namespace platform::web
