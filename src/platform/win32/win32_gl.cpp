#include "platform/win32/win32_gl.h"

#include <string>

#include "platform/error_box.h"

namespace platform::win32 {

namespace {

// The call that kept a view from getting OpenGL, said on stderr before the program's own
// message: without a display (Wine with none) the desktop has no OpenGL at all, and the
// message alone would not say so.
void TellWhyNoOpenGl(const char* call) {
  const DWORD error = GetLastError();
  std::string text = std::string(call) + " failed for the view";
  if (error) text += " (error " + std::to_string(error) + ")";
  text += ": this desktop offers no OpenGL; is there a display?";
  EchoToStderr(text);
}

// The views' request: every field zero but these.
PIXELFORMATDESCRIPTOR ViewRequest() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cDepthBits = 16;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

// A rendering context; deleting it releases it first when it is current.
class WglContext final : public GlContext {
 public:
  explicit WglContext(HGLRC rc) : rc_(rc) {}
  ~WglContext() override {
    if (wglGetCurrentContext() == rc_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
  }
  WglContext(const WglContext&) = delete;
  WglContext& operator=(const WglContext&) = delete;
  HGLRC Handle() const { return rc_; }

 private:
  HGLRC rc_;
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

// The format for the views on this device: what ChoosePixelFormat gives for their request,
// except that alpha bits, which are not asked for, are not taken either. The views blend with
// the destination's alpha, which reads as 1.0 only on a surface without alpha: the detail
// view, which clears alpha to 0, would draw its second layer darker. ChoosePixelFormat adds
// them all the same (Wine's choice has 8, and so do many drivers'), so the closest format
// without them is taken where there is one.
int ViewFormat(HDC dc) {
  const PIXELFORMATDESCRIPTOR request = ViewRequest();
  const int chosen = ::ChoosePixelFormat(dc, &request);
  PIXELFORMATDESCRIPTOR got{};
  if (chosen <= 0 || !::DescribePixelFormat(dc, chosen, sizeof got, &got) || got.cAlphaBits == 0) return chosen;
  const int without = FormatWithoutAlpha(dc, chosen, got);
  return without ? without : chosen;
}

}  // namespace

RenderContext WglSurface::CreateContext() {
  // A window's pixel format is set once for good: the first context sets it.
  if (!::GetPixelFormat(Dc())) {
    const int format = ViewFormat(Dc());
    PIXELFORMATDESCRIPTOR pfd{};
    if (format <= 0) {
      TellWhyNoOpenGl("ChoosePixelFormat");
      return nullptr;
    }
    if (!::DescribePixelFormat(Dc(), format, sizeof pfd, &pfd) || !::SetPixelFormat(Dc(), format, &pfd)) {
      TellWhyNoOpenGl("SetPixelFormat");
      return nullptr;
    }
  }
  const HGLRC rc = wglCreateContext(Dc());
  if (!rc) TellWhyNoOpenGl("wglCreateContext");
  return rc ? new WglContext(rc) : nullptr;
}

bool WglSurface::MakeCurrent(RenderContext rc) {
  if (!rc) return wglMakeCurrent(nullptr, nullptr) != FALSE;
  auto* context = dynamic_cast<WglContext*>(rc);
  return context && wglMakeCurrent(Dc(), context->Handle()) != FALSE;
}

bool WglSurface::Present() { return ::SwapBuffers(Dc()) != FALSE; }

}  // namespace platform::win32
