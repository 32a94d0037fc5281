#include "platform/win32/win32_gl.h"

namespace platform::win32 {

namespace {

PIXELFORMATDESCRIPTOR DescriptorFor(const PixelFormatRequest& request) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (request.double_buffer ? PFD_DOUBLEBUFFER : 0);
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = static_cast<BYTE>(request.colour_bits);
  pfd.cAlphaBits = static_cast<BYTE>(request.alpha_bits);
  pfd.cDepthBits = static_cast<BYTE>(request.depth_bits);
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

// A rendering context; deleting it releases it first when it is current.
class WglContext final : public GlContext {
 public:
  WglContext(HGLRC rc, int format) : rc_(rc), format_(format) {}
  ~WglContext() override {
    if (wglGetCurrentContext() == rc_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
  }
  WglContext(const WglContext&) = delete;
  WglContext& operator=(const WglContext&) = delete;
  int ConfigId() const override { return format_; }
  HGLRC Handle() const { return rc_; }

 private:
  HGLRC rc_;
  int format_;
};

// Among the device's formats, the one like chosen (the same drawing flags, pixel type, colour
// channels and depth) that has no alpha, accumulation or stencil bits; 0 when there is none.
// A generic (software) format is taken only where the chosen one was generic too.
int FormatWithoutAlpha(HDC dc, int chosen, const PIXELFORMATDESCRIPTOR& like) {
  constexpr DWORD kFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_FORMAT;
  PIXELFORMATDESCRIPTOR pfd{};
  const int count = ::DescribePixelFormat(dc, 1, sizeof pfd, &pfd);
  for (int format = 1; format <= count; ++format) {
    if (format == chosen || !::DescribePixelFormat(dc, format, sizeof pfd, &pfd)) continue;
    if ((pfd.dwFlags & kFlags) == (like.dwFlags & kFlags) && pfd.iPixelType == like.iPixelType &&
        pfd.cRedBits == like.cRedBits && pfd.cGreenBits == like.cGreenBits &&
        pfd.cBlueBits == like.cBlueBits && pfd.cDepthBits == like.cDepthBits && pfd.cAlphaBits == 0 &&
        pfd.cAccumBits == 0 && pfd.cStencilBits == 0) {
      return format;
    }
  }
  return 0;
}

}  // namespace

int WglSurface::ChooseFormat(const PixelFormatRequest& request) {
  const PIXELFORMATDESCRIPTOR pfd = DescriptorFor(request);
  const int chosen = ::ChoosePixelFormat(Dc(), &pfd);
  // ChoosePixelFormat may add alpha bits that were not asked for (Wine's choice has 8, and so
  // do many drivers'). The views blend with the destination's alpha, which reads as 1.0 only
  // on a surface without alpha: the detail view, which clears alpha to 0, would draw its
  // second layer darker. So the closest format without them is taken where there is one.
  PIXELFORMATDESCRIPTOR got{};
  if (chosen <= 0 || request.alpha_bits != 0 || !::DescribePixelFormat(Dc(), chosen, sizeof got, &got) ||
      got.cAlphaBits == 0) {
    return chosen;
  }
  const int without = FormatWithoutAlpha(Dc(), chosen, got);
  return without ? without : chosen;
}

PixelFormatInfo WglSurface::DescribeFormat(int format) {
  PixelFormatInfo info;
  PIXELFORMATDESCRIPTOR pfd{};
  if (format <= 0 || !::DescribePixelFormat(Dc(), format, sizeof pfd, &pfd)) return info;
  info.config_id = format;
  info.red = pfd.cRedBits;
  info.green = pfd.cGreenBits;
  info.blue = pfd.cBlueBits;
  info.alpha = pfd.cAlphaBits;
  info.depth = pfd.cDepthBits;
  info.stencil = pfd.cStencilBits;
  info.double_buffer = (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0;
  return info;
}

bool WglSurface::TakeFormat(int format) {
  // A window's pixel format is set once for good.
  const int current = ::GetPixelFormat(Dc());
  if (current) return current == format;
  PIXELFORMATDESCRIPTOR pfd{};
  ::DescribePixelFormat(Dc(), format, sizeof pfd, &pfd);
  return ::SetPixelFormat(Dc(), format, &pfd) != FALSE;
}

int WglSurface::Format() const { return ::GetPixelFormat(Dc()); }

RenderContext WglSurface::CreateContext() {
  const HGLRC rc = wglCreateContext(Dc());
  return rc ? new WglContext(rc, Format()) : nullptr;
}

bool WglSurface::MakeCurrent(RenderContext rc) {
  if (!rc) return wglMakeCurrent(nullptr, nullptr) != FALSE;
  auto* context = dynamic_cast<WglContext*>(rc);
  return context && wglMakeCurrent(Dc(), context->Handle()) != FALSE;
}

bool WglSurface::Present() { return ::SwapBuffers(Dc()) != FALSE; }

}  // namespace platform::win32
