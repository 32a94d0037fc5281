// The main view's frame on real Mesa, offscreen, at chosen angles.

#include "render/main_view.h"

#include <GL/glu.h>

#include <vector>

#include "view_fixture.h"

namespace {

class MainViewTest : public ViewFrameTest {
 protected:
  void Draw() {
    UseMain();
    DrawMainViewFrame(gl, scene);
  }
  static WindowPoint At(double x, double y, double z) { return Project(SceneFrame, x, y, z); }

  const Pixel background{25, 25, 25};  // the main view's clear colour, 0.1
};

TEST_F(MainViewTest, SunSitsBelowTheOrbitsCentreWithItsTexturedDisk) {
  scene.selected = 0;  // no corona around it
  Draw();
  const WindowPoint centre = At(0, -2.5, 0);
  const Pixel c = ReadPixel(centre.ix(), centre.iy());
  EXPECT_GT(c.r, 150);
  EXPECT_GT(c.r, c.b + 60) << "orange";
  // Its edge: inside at nine tenths of the radius (seen across the screen), outside beyond it.
  const WindowPoint rim = At(4, -2.5, 0);
  const double r = rim.x - centre.x;
  const Pixel in = ReadPixel(static_cast<int>(centre.x + 0.9 * r), centre.iy());
  const Pixel out = ReadPixel(static_cast<int>(centre.x + 1.1 * r), centre.iy());
  EXPECT_GT(in.r, 100);
  EXPECT_TRUE(Near(out, background)) << out.r << "," << out.g << "," << out.b;
}

TEST_F(MainViewTest, EarthFollowsItsOrbitAngle) {
  scene.selected = 0;
  struct Case {
    float angle;
    double x, z;       // where the Earth must be
    double empty_x, empty_z;  // where it must not
  };
  for (const Case& c : std::vector<Case>{{0, 0, 20, 20, 0}, {90, 20, 0, 0, 20}}) {
    scene.orbit_angle[2] = c.angle;
    Draw();
    const WindowPoint earth = At(c.x, 0, c.z);
    EXPECT_FALSE(Near(ReadPixel(earth.ix(), earth.iy()), background)) << c.angle;
    const WindowPoint empty = At(c.empty_x, 0, c.empty_z);
    EXPECT_TRUE(Near(ReadPixel(empty.ix(), empty.iy()), background)) << c.angle;
  }
}

TEST_F(MainViewTest, MoonStartsOnTheEarthsLeft) {
  scene.selected = 0;
  Draw();
  // In the Earth's frame at orbit angle 0, (0, 3 cos 61, 3 sin 61); that frame's z axis is the
  // scene's -x, so the Moon is at (-2.624, 1.454, 20).
  const double s = 3 * std::sin(61 * M_PI / 180), c = 3 * std::cos(61 * M_PI / 180);
  const WindowPoint moon = At(-s, c, 20);
  const WindowPoint earth = At(0, 0, 20);
  const Pixel m = ReadPixel(moon.ix(), moon.iy());
  EXPECT_FALSE(Near(m, background));
  EXPECT_LE(std::abs(m.r - m.b), 12) << "grey, as the Moon is";
  EXPECT_LT(moon.x, earth.x - 20);
  // And not on the right, where a mirrored placement would put it.
  const WindowPoint mirrored = At(s, c, 20);
  EXPECT_TRUE(Near(ReadPixel(mirrored.ix(), mirrored.iy()), background));
}

TEST_F(MainViewTest, CoronaOnlyWhenTheSunIsSelected) {
  // Between the Sun's rim and the squares' edges, above it on the screen.
  const WindowPoint centre = At(0, -2.5, 0);
  const WindowPoint rim = At(4, -2.5, 0);
  const WindowPoint halo{centre.x, centre.y + 1.25 * (rim.x - centre.x)};
  for (int selected : {0, 1, 2, 4, 5}) {
    scene.selected = static_cast<uint8_t>(selected);
    Draw();
    const Pixel p = ReadPixel(halo.ix(), halo.iy());
    if (selected == 1) {
      EXPECT_GT(p.r, background.r + 30) << "no corona";
    } else {
      EXPECT_TRUE(Near(p, background)) << selected;
    }
  }
}

TEST_F(MainViewTest, RingOnlyWhenOrbitIsTicked) {
  scene.selected = 0;
  // Far from the bodies: the ring's sides and its far point.
  const std::vector<WindowPoint> points = {At(20.1, 0, 0), At(-20.1, 0, 0), At(0, 0, -20.1)};
  for (int ring : {0, 1, 2}) {
    scene.orbit_ring = ring;
    Draw();
    for (const WindowPoint& p : points) {
      EXPECT_EQ(InkNear(p, background), ring == 1) << "ring " << ring << " at " << p.x << "," << p.y;
    }
  }
}

TEST_F(MainViewTest, FrameRestoresItsSwitchesButLeavesTheMoonsColourAndTexture) {
  GLint depth_before = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_before);
  for (int ring : {0, 1}) {
    for (int selected : {0, 1}) {
      scene.orbit_ring = ring;
      scene.selected = static_cast<uint8_t>(selected);
      Draw();
      EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
      EXPECT_FALSE(glIsEnabled(GL_BLEND));
      EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
      EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
      GLfloat colour[4];
      glGetFloatv(GL_CURRENT_COLOR, colour);
      EXPECT_FLOAT_EQ(colour[0], 0.5f);
      EXPECT_FLOAT_EQ(colour[1], 0.5f);
      EXPECT_FLOAT_EQ(colour[2], 0.5f);
      GLint bound = 0;
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
      EXPECT_EQ(static_cast<GLuint>(bound), gl.MainTextureNames[kSlotMoon]);
      GLint depth = 0;
      glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
      EXPECT_EQ(depth, depth_before);
      GLint mode = 0;
      glGetIntegerv(GL_MATRIX_MODE, &mode);
      EXPECT_EQ(mode, GL_MODELVIEW);
    }
  }
}

TEST_F(MainViewTest, RingHas121VerticesFromAngleZeroWithTheDesignedGaps) {
  scene.orbit_ring = 1;
  scene.selected = 0;
  UseMain();
  std::vector<GLfloat> feedback(4 * 1024 * 1024);
  glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D, feedback.data());
  glRenderMode(GL_FEEDBACK);
  DrawMainViewFrame(gl, scene);
  const GLint n = glRenderMode(GL_RENDER);
  ASSERT_GT(n, 0) << "feedback buffer too small";

  // Only the ring is drawn as lines; its segments come in order, the first after a reset.
  GLdouble model[16], proj[16];
  GLint viewport[4];
  glPushMatrix();
  glLoadIdentity();
  SceneFrame();
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glPopMatrix();
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, viewport);
  struct Vertex {
    double x, y, z;
  };
  std::vector<std::pair<Vertex, Vertex>> segments;
  auto unproject = [&](const GLfloat* v) {
    Vertex o{};
    gluUnProject(v[0], v[1], v[2], model, proj, viewport, &o.x, &o.y, &o.z);
    return o;
  };
  for (GLint i = 0; i < n;) {
    const auto token = static_cast<GLint>(feedback[static_cast<size_t>(i)]);
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      segments.emplace_back(unproject(&feedback[static_cast<size_t>(i) + 1]),
                            unproject(&feedback[static_cast<size_t>(i) + 4]));
      i += 7;
    } else if (token == GL_POLYGON_TOKEN) {
      i += 2 + 3 * static_cast<GLint>(feedback[static_cast<size_t>(i) + 1]);
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
               token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      i += 4;
    } else {
      i += 2;  // a pass-through marker
    }
  }
  ASSERT_EQ(segments.size(), 121u) << "a closed loop of 121 vertices";
  const Vertex first = segments.front().first;
  EXPECT_NEAR(first.x, 0, 2e-3);
  EXPECT_NEAR(first.y, 0, 2e-3);
  EXPECT_NEAR(first.z, 20.1, 2e-3);
  auto angle = [](const Vertex& v) { return std::atan2(v.x, v.z); };
  auto gap = [&](const std::pair<Vertex, Vertex>& s) {
    double d = angle(s.second) - angle(s.first);
    if (d < -M_PI) d += 2 * M_PI;
    if (d > M_PI) d -= 2 * M_PI;
    return std::fabs(d);
  };
  EXPECT_NEAR(gap(segments[0]), 3.14 / 180, 1e-4);
  for (size_t i = 1; i + 1 < segments.size(); ++i) EXPECT_NEAR(gap(segments[i]), 3.14 / 60, 1e-4) << i;
  EXPECT_NEAR(gap(segments.back()), 2 * M_PI - (3.14 / 180 + 119 * (3.14 / 60)), 1e-4);
  EXPECT_NEAR(segments.back().second.z, 20.1, 2e-3) << "closes on the first vertex";
  for (const auto& s : segments) EXPECT_NEAR(std::hypot(s.first.x, s.first.z), 20.1, 5e-3);
}

}  // namespace
