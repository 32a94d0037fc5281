// The detail view's Sun as each build of the program draws it, on the offscreen surfaces its
// own desktop gives: the Windows build under Wine must draw what the Linux program draws. The
// Linux run writes its picture beside its tests; the Windows run is given that picture
// (TELLUMBRA_DETAIL_SUN_REFERENCE) and compares.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/layout.h"
#include "core/bodies.h"
#include "platform/executable_dir.h"
#include "platform/gl_api.h"
#include "platform/platform.h"
#include "recording_error_box.h"
#include "test_desktop.h"
#include "render/detail_view.h"
#include "render/ogl_module.h"
#include "render/projection.h"

namespace {

constexpr int kDetailW = 153, kDetailH = 134;

platform::Platform& Desktop() {
  static const std::unique_ptr<platform::Platform> desktop = OpenTestDesktop();
  return *desktop;
}

// RGB rows from the bottom, as glReadPixels gives them.
using Picture = std::vector<unsigned char>;

// The Sun's second frame in the detail view (the first shrinks the corona once), as start-up
// and the designed layout leave the view; and the alpha bits each view's context has.
Picture DrawDetailSun(GLint alpha_bits[2]) {
  const auto main = Desktop().CreateOffscreenSurface(782 + kMainViewMargin, 577 + kMainViewMargin);
  const auto detail = Desktop().CreateOffscreenSurface(kDetailW, kDetailH);
  OGLModule gl;
  gl.MainDC = main.get();
  gl.DetailDC = detail.get();
  RecordingErrorBox messages;
  if (!InitOpenGL(gl, messages, platform::ExecutableDir() + "/..")) return {};
  platform::MakeCurrent(gl.MainDC, gl.MainContext);
  glGetIntegerv(GL_ALPHA_BITS, &alpha_bits[0]);
  platform::MakeCurrent(gl.DetailDC, gl.DetailContext);
  glGetIntegerv(GL_ALPHA_BITS, &alpha_bits[1]);
  LayoutInput in;
  in.outer_width_twips = 782 * 15.0f;
  in.outer_height_twips = 577 * 15.0f;
  in.inner_height_px = 577 + kMainViewMargin - 35;
  in.detail_width_twips = kDetailW * 15.0f;
  in.detail_height_twips = kDetailH * 15.0f;
  ApplyProjection(ComputeLayout(in).detail);
  ViewScene scene;
  scene.selected = kObjectSun;
  DrawDetailViewFrame(gl, scene, DrawDetailViewFrame(gl, scene, false));
  // What was drawn: a pbuffer presents nothing, and a hidden window's swap copies the frame
  // to a front buffer that no one shows, leaving the back one as it was.
  Picture picture(static_cast<size_t>(kDetailW) * kDetailH * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kDetailW, kDetailH, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
  gluDeleteQuadric(gl.SphereQuadric);
  DeleteViewContexts(gl);
  return picture;
}

TEST(DetailViewPicture, TheSunIsTheSameInEveryBuild) {
  GLint alpha_bits[2] = {-1, -1};
  const Picture drawn = DrawDetailSun(alpha_bits);
  ASSERT_EQ(drawn.size(), static_cast<size_t>(kDetailW) * kDetailH * 3) << "no GL";
  // The views blend with the destination's alpha, which reads 1.0 only without alpha bits.
  EXPECT_EQ(alpha_bits[0], 0) << "main view";
  EXPECT_EQ(alpha_bits[1], 0) << "detail view";
  long lit = 0;
  for (unsigned char v : drawn) lit += v > 40;
  EXPECT_GT(lit, 3000) << "the Sun and its corona fill much of the view";
  std::ofstream(platform::ExecutableDir() + "/detail_sun.rgb", std::ios::binary)
      .write(reinterpret_cast<const char*>(drawn.data()), static_cast<std::streamsize>(drawn.size()));

  const char* reference_path = std::getenv("TELLUMBRA_DETAIL_SUN_REFERENCE");
  if (!reference_path || !*reference_path) GTEST_SKIP() << "no other build's picture to compare with";
  std::ifstream in(reference_path, std::ios::binary);
  const Picture reference((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(reference.size(), drawn.size()) << reference_path;
  int worst = 0;
  long differ = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const int d = std::abs(int{drawn[i]} - int{reference[i]});
    worst = std::max(worst, d);
    differ += d > 2;
  }
  EXPECT_LE(worst, 2) << differ << " of " << drawn.size() << " channel values differ by more than 2";
}

}  // namespace
