#include "platform/wayland/wl_gl.h"

#include "platform/gl_api.h"
#include "platform/error_box.h"
#include "platform/pixel_format.h"

#include <vector>

#include <GL/glext.h>

namespace platform::wayland {

namespace {

class EglContext final : public GlContext {
 public:
  EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
  // Its framebuffer where it draws offscreen; gone with the context.
  GLuint framebuffer = 0;
  GLuint renderbuffers[2] = {};
  int generation = -1;
  ~EglContext() override {
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;
  EGLContext Handle() const { return context_; }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

}  // namespace

EGLConfig ViewConfig(EGLDisplay display) {
  if (display == EGL_NO_DISPLAY) return nullptr;
  const EGLint wanted[] = {EGL_SURFACE_TYPE,    EGL_WINDOW_BIT,
                           EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                           EGL_RED_SIZE,        8,
                           EGL_GREEN_SIZE,      8,
                           EGL_BLUE_SIZE,       8,
                           EGL_DEPTH_SIZE,      16,
                           EGL_NONE};
  EGLConfig configs[64];
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, configs, 64, &count) || count <= 0) return nullptr;
  std::vector<PixelFormatTraits> traits;
  for (EGLint i = 0; i < count; ++i) {
    auto attr = [&](EGLint name) {
      EGLint v = 0;
      eglGetConfigAttrib(display, configs[i], name, &v);
      return static_cast<int>(v);
    };
    traits.push_back(PixelFormatTraits{attr(EGL_RED_SIZE), attr(EGL_GREEN_SIZE), attr(EGL_BLUE_SIZE),
                                       attr(EGL_ALPHA_SIZE), attr(EGL_DEPTH_SIZE),
                                       attr(EGL_STENCIL_SIZE) + attr(EGL_SAMPLES),
                                       attr(EGL_CONFIG_CAVEAT) != EGL_NONE});
  }
  const int best = BestViewFormat(traits);
  return best < 0 ? nullptr : configs[best];
}

RenderContext EglSurface::CreateContext() {
  const EGLDisplay display = egl_connection_.Egl();
  const EGLConfig config = ViewConfig(display);
  if (!config) {
    TellWhyNoOpenGl("eglChooseConfig", display == EGL_NO_DISPLAY ? 0 : eglGetError());
    return nullptr;
  }
  const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
  if (context == EGL_NO_CONTEXT) {
    TellWhyNoOpenGl("eglCreateContext", eglGetError());
    return nullptr;
  }
  return std::make_unique<EglContext>(display, context);
}

bool EglSurface::MakeCurrent(GlContext* rc) {
  const EGLDisplay display = egl_connection_.Egl();
  if (!rc) return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
  auto* context = dynamic_cast<EglContext*>(rc);
  const EGLSurface surface = Drawable();
  if (!context || surface == EGL_NO_SURFACE) return false;
  if (eglMakeCurrent(display, surface, surface, context->Handle()) != EGL_TRUE) return false;
  // Unthrottled, as on X11: the loop draws as fast as it can, and the frame callbacks tell
  // it when nobody sees the view. The interval is the surface's: set once, not every frame.
  if (surface != unthrottled_ && eglSwapInterval(display, 0) == EGL_TRUE) unthrottled_ = surface;
  return true;
}

bool EglSurface::Present() {
  const EGLSurface surface = Drawable();
  if (surface == EGL_NO_SURFACE) return false;
  BeforePresent();
  const bool presented = eglSwapBuffers(egl_connection_.Egl(), surface) == EGL_TRUE;
  if (presented) AfterPresent();
  return presented;
}

namespace {

// The framebuffer-object calls, from the driver: OpenGL 1.1's headers do not declare them.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC gen_framebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bind_framebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC gen_renderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bind_renderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbuffer_storage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebuffer_renderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC check_status = nullptr;
  bool Ok() const {
    return gen_framebuffers && bind_framebuffer && gen_renderbuffers && bind_renderbuffer && renderbuffer_storage &&
           framebuffer_renderbuffer && check_status;
  }
};

const FramebufferCalls& Framebuffers() {
  static const FramebufferCalls calls = [] {
    FramebufferCalls c;
    auto get = [](const char* name) { return eglGetProcAddress(name); };
    c.gen_framebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(get("glGenFramebuffers"));
    c.bind_framebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(get("glBindFramebuffer"));
    c.gen_renderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(get("glGenRenderbuffers"));
    c.bind_renderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(get("glBindRenderbuffer"));
    c.renderbuffer_storage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(get("glRenderbufferStorage"));
    c.framebuffer_renderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(get("glFramebufferRenderbuffer"));
    c.check_status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(get("glCheckFramebufferStatus"));
    return c;
  }();
  return calls;
}

}  // namespace

bool EglOffscreenSurface::MakeCurrent(GlContext* rc) {
  const EGLDisplay display = egl_connection_.Egl();
  if (!rc) return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
  auto* context = dynamic_cast<EglContext*>(rc);
  const FramebufferCalls& fb = Framebuffers();
  if (!context || !fb.Ok() ||
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->Handle()) != EGL_TRUE) {
    return false;
  }
  if (context->framebuffer && context->generation == generation_) return true;
  if (!context->framebuffer) {
    fb.gen_framebuffers(1, &context->framebuffer);
    fb.gen_renderbuffers(2, context->renderbuffers);
  }
  fb.bind_framebuffer(GL_FRAMEBUFFER, context->framebuffer);
  fb.bind_renderbuffer(GL_RENDERBUFFER, context->renderbuffers[0]);
  fb.renderbuffer_storage(GL_RENDERBUFFER, GL_RGB8, width_, height_);
  fb.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, context->renderbuffers[0]);
  fb.bind_renderbuffer(GL_RENDERBUFFER, context->renderbuffers[1]);
  fb.renderbuffer_storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
  fb.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, context->renderbuffers[1]);
  context->generation = generation_;
  return fb.check_status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool EglOffscreenSurface::Resize(int w, int h) {
  width_ = w;
  height_ = h;
  ++generation_;
  return true;
}

bool EglOffscreenSurface::Present() {
  // Nothing to show: the frame stays in the renderbuffer for reading back.
  if (eglGetCurrentContext() != EGL_NO_CONTEXT) glFlush();
  return true;
}

}  // namespace platform::wayland
