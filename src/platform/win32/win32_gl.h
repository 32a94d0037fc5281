#pragma once

#include <vector>

#include "platform/gl_surface.h"
#include "platform/win32/win32_api.h"

namespace platform::win32 {

// The views' format among a device's formats (formats[i] is format i + 1), given the one
// ChoosePixelFormat chose for their request: that one, unless it has alpha bits, which the
// views do not ask for (their blend with the destination's alpha reads 1.0 only without them);
// then the best by the views' rule among those like it (the same drawing flags and pixel type,
// generic only where it was), or it after all when none is better.
int ViewFormatAmong(const std::vector<PIXELFORMATDESCRIPTOR>& formats, int chosen);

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
