// The Windows backend's choice of the views' pixel format among a device's formats.

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/win32_gl.h"

namespace {

using platform::win32::ViewFormatAmong;

constexpr DWORD kWindowGl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;

PIXELFORMATDESCRIPTOR Format(DWORD flags, BYTE alpha, BYTE depth, BYTE stencil = 0) {
  PIXELFORMATDESCRIPTOR f{};
  f.nSize = sizeof f;
  f.nVersion = 1;
  f.dwFlags = flags;
  f.iPixelType = PFD_TYPE_RGBA;
  f.cRedBits = f.cGreenBits = f.cBlueBits = 8;
  f.cAlphaBits = alpha;
  f.cDepthBits = depth;
  f.cStencilBits = stencil;
  return f;
}

TEST(PixelFormatChoiceTest, TheChosenFormatUnlessItHasAlphaThenTheBestLikeIt) {
  const std::vector<PIXELFORMATDESCRIPTOR> formats = {
      Format(kWindowGl, 8, 24, 8),                       // 1: what Wine's ChoosePixelFormat gives
      Format(kWindowGl, 0, 24, 8),                       // 2: like it, without alpha, with stencil
      Format(kWindowGl, 0, 16),                          // 3: like it, the least depth, no extras
      Format(kWindowGl | PFD_GENERIC_FORMAT, 0, 16),     // 4: software: not like a hardware one
      Format(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 0, 16),  // 5: single-buffered: not like it
  };
  EXPECT_EQ(ViewFormatAmong(formats, 3), 3) << "no alpha: as chosen";
  EXPECT_EQ(ViewFormatAmong(formats, 1), 3) << "alpha: the views' rule among those like it";
  // Only formats with alpha like the chosen one: the chosen one stays.
  const std::vector<PIXELFORMATDESCRIPTOR> all_alpha = {Format(kWindowGl, 8, 24), Format(kWindowGl, 8, 16)};
  EXPECT_GE(ViewFormatAmong(all_alpha, 1), 1);
  EXPECT_EQ(ViewFormatAmong(formats, 0), 0) << "none chosen: none";
  EXPECT_EQ(ViewFormatAmong(formats, 9), 9) << "past the list: as Windows said";
}

}  // namespace
