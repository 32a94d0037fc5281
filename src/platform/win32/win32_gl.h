#pragma once

#include "platform/gl_surface.h"
#include "platform/win32/win32_platform.h"

namespace platform::win32 {

// A window's own device context (its class has CS_OWNDC) as a GL surface: ChoosePixelFormat,
// SetPixelFormat, wglCreateContext, wglMakeCurrent and SwapBuffers, each context unshared.
class WglSurface : public GlSurface {
 public:
  int ChooseFormat(const PixelFormatRequest& request) override;
  PixelFormatInfo DescribeFormat(int format) override;
  bool TakeFormat(int format) override;
  int Format() const override;
  RenderContext CreateContext() override;
  bool MakeCurrent(RenderContext rc) override;
  bool Present() override;

 protected:
  virtual HDC Dc() const = 0;
};

}  // namespace platform::win32
