// The detail view's frame on real Mesa, offscreen, for each body.

#include "render/detail_view.h"

#include <GL/glu.h>

#include <vector>

#include "view_fixture.h"

namespace {

class DetailViewTest : public ViewFrameTest {
 protected:
  // Draws a frame of `body` and returns the first-drawn flag after it.
  bool Draw(uint8_t body, bool first_drawn) {
    UseDetail();
    scene.selected = body;
    return DrawDetailViewFrame(gl, scene, first_drawn);
  }
  static WindowPoint At(double x, double y) { return Project(DetailFrame, x, y, 0); }

  // Summed brightness of the pixels whose distance from the body's centre, in the body's
  // plane, lies between inner and outer units. Seen from 9 away, a sphere of radius r covers
  // the plane out to 9 tan(asin(r / 9)): 3.80 for 3.5, 4.06 for 3.7, 3.18 for 3.0.
  long RingBrightness(double inner, double outer) {
    const WindowPoint c = At(0, 0);
    const double unit = At(1, 0).x - c.x;
    long sum = 0;
    for (int y = 0; y < kDetailH; ++y) {
      for (int x = 0; x < kDetailW; ++x) {
        const double d = std::hypot(x - c.x, y - c.y) / unit;
        if (d > inner && d < outer) sum += Brightness(ReadPixel(x, y));
      }
    }
    return sum;
  }

  const Pixel black{0, 0, 0};
};

TEST_F(DetailViewTest, NoBodyLeavesOnlyTheClearColour) {
  Draw(1, true);  // something on it first
  EXPECT_FALSE(Draw(0, false)) << "an empty frame leaves the flag";
  std::vector<unsigned char> px(kDetailW * kDetailH * 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kDetailW, kDetailH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (size_t i = 0; i < px.size(); i += 4) {
    ASSERT_EQ(px[i] + px[i + 1] + px[i + 2], 0) << "pixel " << i / 4;
  }
}

TEST_F(DetailViewTest, FirstSunFrameShrinksOnlyTheCorona) {
  EXPECT_TRUE(Draw(1, false));
  const long shrunk = RingBrightness(4.0, 7.5);
  const Pixel centre_first = ReadPixel(At(0, 0).ix(), At(0, 0).iy());
  Draw(1, true);
  const long full = RingBrightness(4.0, 7.5);
  EXPECT_EQ(shrunk, 0) << "the shrunken squares reach only 0.8 * sqrt 2 from the centre";
  EXPECT_GT(full, 1000);
  // The sphere is the same size both times.
  const WindowPoint rim = At(3.3, 0);
  EXPECT_GT(Brightness(ReadPixel(rim.ix(), rim.iy())), 60);
  EXPECT_GT(Brightness(centre_first), 200);
}

TEST_F(DetailViewTest, OnlyTheEarthLeavesTheCoronaToBeShrunk) {
  struct Case {
    uint8_t before;
    bool flag_after;
  };
  for (const Case& c : std::vector<Case>{{2, true}, {3, true}, {5, true}, {4, false}}) {
    const bool flag = Draw(c.before, false);
    EXPECT_EQ(flag, c.flag_after) << int(c.before);
    Draw(1, flag);
    EXPECT_EQ(RingBrightness(4.0, 7.5) > 1000, c.flag_after) << int(c.before);
  }
}

TEST_F(DetailViewTest, MercuryAndVenusAreWhiteAndUntextured) {
  for (uint8_t body : {uint8_t{2}, uint8_t{3}}) {
    Draw(body, true);
    int lit = 0;
    for (double u = -3; u <= 3; u += 0.5) {
      for (double v = -3; v <= 3; v += 0.5) {
        if (u * u + v * v > 3.2 * 3.2) continue;
        const WindowPoint p = At(u, v);
        const Pixel q = ReadPixel(p.ix(), p.iy());
        EXPECT_LE(std::abs(q.r - q.g) + std::abs(q.g - q.b), 2) << int(body) << " at " << u << "," << v;
        lit += Brightness(q) > 300;
      }
    }
    EXPECT_GT(lit, 20) << "lit white, not dark";
  }
}

TEST_F(DetailViewTest, EarthsShellBrightensTheEarth) {
  Draw(4, true);
  const long with_shell = RingBrightness(0, 3.3);
  const long shell_rim = RingBrightness(3.85, 4.0);
  // The same Earth without its shell, drawn here the way the frame draws its sphere.
  UseDetail();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glTranslatef(0, 0, -9);
  glColor4f(1, 1, 1, 1);
  glBindTexture(GL_TEXTURE_2D, gl.DetailTextureNames[kSlotEarth]);
  glRotatef(scene.spin_angle[2], 0, 1, 0);
  glRotatef(-90, 1, 0, 0);
  gluSphere(gl.SphereQuadric, 3.5, 30, 30);
  const long bare = RingBrightness(0, 3.3);
  EXPECT_GT(with_shell, bare * 11 / 10);
  EXPECT_GT(shell_rim, 0) << "the shell shows past the Earth's edge";
}

TEST_F(DetailViewTest, MoonHasAGlowAroundItsDisk) {
  Draw(5, true);
  EXPECT_GT(RingBrightness(3.3, 4.1), 1000);
}

TEST_F(DetailViewTest, EveryFrameEndsWithDepthTestOnAndBlendingOff) {
  for (int body = 0; body <= 5; ++body) {
    for (bool flag : {false, true}) {
      Draw(static_cast<uint8_t>(body), flag);
      EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << body;
      EXPECT_FALSE(glIsEnabled(GL_BLEND)) << body;
      GLint depth = 0;
      glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
      EXPECT_EQ(depth, 1) << body;
    }
  }
}

}  // namespace
