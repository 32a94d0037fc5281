#pragma once

// Both views set up as after start-up and a resize at the designed size, with helpers to
// find where a point of a view's scene lands on its surface.

#include <GL/glu.h>

#include <cmath>
#include <functional>

#include "gl_fixture.h"
#include "render/projection.h"
#include "render/view_scene.h"

class ViewFrameTest : public GlViewsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SetUpViews());
    UseDetail();
    LayoutInput in;
    in.outer_width_twips = (kMainW - kMainViewMargin) * 15.0f;
    in.outer_height_twips = (kMainH - kMainViewMargin) * 15.0f;
    in.inner_height_px = kMainH - 35;
    in.detail_width_twips = kDetailW * 15.0f;
    in.detail_height_twips = kDetailH * 15.0f;
    ApplyProjection(ComputeLayout(in).detail);
    UseMain();
    ApplyProjection(*MainViewProjection("60", "0", "0", kMainW, kMainH));
  }

  struct WindowPoint {
    double x, y;
    int ix() const { return static_cast<int>(std::lround(x)); }
    int iy() const { return static_cast<int>(std::lround(y)); }
  };

  // Where (x, y, z) of the frame that `place` builds from the identity lands in the current
  // context's viewport, in glReadPixels' coordinates (from the bottom left).
  static WindowPoint Project(const std::function<void()>& place, double x, double y, double z) {
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glPushMatrix();
    glLoadIdentity();
    place();
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    WindowPoint w{};
    double wz = 0;
    gluProject(x, y, z, model, proj, viewport, &w.x, &w.y, &wz);
    return w;
  }

  // The main view's scene frame: the orbit's centre 40 away and 5 up, tipped 25 degrees.
  static void SceneFrame() {
    glTranslatef(0, 5, -40);
    glRotatef(25, 1, 0, 0);
  }
  // The detail view's body: 9 in front of the eye.
  static void DetailFrame() { glTranslatef(0, 0, -9); }

  static bool Near(Pixel p, Pixel q, int tolerance = 3) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
  }
  static int Brightness(Pixel p) { return p.r + p.g + p.b; }

  // True when some pixel within `radius` of p differs from `background`.
  static bool InkNear(WindowPoint p, Pixel background, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (!Near(ReadPixel(p.ix() + dx, p.iy() + dy), background)) return true;
      }
    }
    return false;
  }

  ViewScene scene;
};
