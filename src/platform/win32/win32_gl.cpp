#include "platform/win32/win32_gl.h"

#include <string>
#include <vector>

#include "platform/error_box.h"
#include "platform/pixel_format.h"

namespace platform::win32 {

namespace {

// Without a display (Wine with none) the desktop has no OpenGL at all.
void TellWhyNoOpenGl(const char* call) { platform::TellWhyNoOpenGl(call, static_cast<long>(GetLastError())); }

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

// What a format holds, in the views' terms.
PixelFormatTraits TraitsOf(const PIXELFORMATDESCRIPTOR& pfd) {
  return PixelFormatTraits{pfd.cRedBits, pfd.cGreenBits, pfd.cBlueBits, pfd.cAlphaBits, pfd.cDepthBits,
                           pfd.cAccumBits + pfd.cStencilBits + pfd.cAuxBuffers, false};
}

// The format for the views on this device: what ChoosePixelFormat gives for their request,
// unless it has alpha bits, which are not asked for. The views blend with the destination's
// alpha, which reads as 1.0 only on a surface without alpha: the detail view, which clears
// alpha to 0, would draw its second layer darker. ChoosePixelFormat adds them all the same
// (Wine's choice has 8, and so do many drivers'), so then the views' rule picks among the
// device's formats like the chosen one (the same drawing flags and pixel type; generic, that
// is software, only where the chosen one was).
int ViewFormat(HDC dc) {
  const PIXELFORMATDESCRIPTOR request = ViewRequest();
  const int chosen = ::ChoosePixelFormat(dc, &request);
  if (chosen <= 0) return chosen;
  std::vector<PIXELFORMATDESCRIPTOR> formats;
  PIXELFORMATDESCRIPTOR pfd{};
  const int count = ::DescribePixelFormat(dc, 1, sizeof pfd, &pfd);
  for (int format = 1; format <= count; ++format) {
    pfd = PIXELFORMATDESCRIPTOR{};  // one that cannot be described has no flags: never like
    ::DescribePixelFormat(dc, format, sizeof pfd, &pfd);
    formats.push_back(pfd);
  }
  return ViewFormatAmong(formats, chosen);
}

}  // namespace

int ViewFormatAmong(const std::vector<PIXELFORMATDESCRIPTOR>& formats, int chosen) {
  if (chosen <= 0 || chosen > static_cast<int>(formats.size())) return chosen;
  const PIXELFORMATDESCRIPTOR& got = formats[static_cast<size_t>(chosen - 1)];
  if (got.cAlphaBits == 0) return chosen;
  constexpr DWORD kFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_FORMAT;
  std::vector<int> like;
  std::vector<PixelFormatTraits> traits;
  for (size_t i = 0; i < formats.size(); ++i) {
    const PIXELFORMATDESCRIPTOR& pfd = formats[i];
    if ((pfd.dwFlags & kFlags) != (got.dwFlags & kFlags) || pfd.iPixelType != got.iPixelType) continue;
    like.push_back(static_cast<int>(i) + 1);
    traits.push_back(TraitsOf(pfd));
  }
  const int best = BestViewFormat(traits);
  return best < 0 ? chosen : like[static_cast<size_t>(best)];
}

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
  return rc ? std::make_unique<WglContext>(rc) : nullptr;
}

bool WglSurface::MakeCurrent(GlContext* rc) {
  if (!rc) return wglMakeCurrent(nullptr, nullptr) != FALSE;
  auto* context = dynamic_cast<WglContext*>(rc);
  return context && wglMakeCurrent(Dc(), context->Handle()) != FALSE;
}

bool WglSurface::Present() { return ::SwapBuffers(Dc()) != FALSE; }

}  // namespace platform::win32
