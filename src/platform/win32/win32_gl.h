#pragma once

#include "platform/gl_surface.h"
#include "platform/win32/win32_api.h"

namespace platform::win32 {

// A window's own device context (its class has CS_OWNDC) as a GL surface: the views' pixel
// format request (a PIXELFORMATDESCRIPTOR for a double-buffered RGBA window surface, 32 colour
// bits, 16 depth bits) through ChoosePixelFormat and SetPixelFormat once, then
// wglCreateContext, wglMakeCurrent and SwapBuffers, each context unshared.
class WglSurface : public virtual GlSurface {
 public:
  RenderContext CreateContext() override;
  bool MakeCurrent(GlContext* rc) override;
  bool Present() override;

 protected:
  virtual HDC Dc() const = 0;
};

}  // namespace platform::win32
