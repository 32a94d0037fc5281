#pragma once

// The views' OpenGL through EGL: one configuration for every surface (RGB without alpha, at
// least 16 bits of depth, window surfaces, desktop OpenGL), a context per view, unshared.

#include <EGL/egl.h>

#include "platform/gl_surface.h"
#include "platform/wayland/wl_connection.h"

namespace platform::wayland {

// The configuration the views draw with; null when the display has none.
EGLConfig ViewConfig(EGLDisplay display);

class EglSurface : public virtual GlSurface {
 public:
  explicit EglSurface(Connection& connection) : egl_connection_(connection) {}
  RenderContext CreateContext() override;
  bool MakeCurrent(GlContext* rc) override;
  bool Present() override;

 protected:
  // The EGL surface to draw on now; EGL_NO_SURFACE until there is one.
  virtual EGLSurface Drawable() = 0;
  // Called just before a frame is presented, and after.
  virtual void BeforePresent() {}
  virtual void AfterPresent() {}
  Connection& egl_connection_;

 private:
  EGLSurface unthrottled_ = EGL_NO_SURFACE;  // the surface whose swap interval is 0 already
};

// An offscreen surface of its own size. Mesa's Wayland EGL has no pbuffers: a context is made
// current on no surface at all and draws into a framebuffer object of its own (colour and
// depth renderbuffers of the surface's size), which the views never unbind.
class EglOffscreenSurface final : public EglSurface, public OffscreenSurface {
 public:
  EglOffscreenSurface(Connection& connection, int w, int h) : EglSurface(connection), width_(w), height_(h) {}
  EglOffscreenSurface(const EglOffscreenSurface&) = delete;
  EglOffscreenSurface& operator=(const EglOffscreenSurface&) = delete;
  bool MakeCurrent(GlContext* rc) override;
  bool Resize(int w, int h) override;
  bool Present() override;

 protected:
  EGLSurface Drawable() override { return EGL_NO_SURFACE; }

 private:
  int width_, height_;
  int generation_ = 0;  // one more with each resize: a context's buffers are made again
};

}  // namespace platform::wayland
