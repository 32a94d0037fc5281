// The browser's fixed-function layer keeps its matrices as Mesa does: each operation against
// Mesa's own, to the bit, on a current context of the views'.

#include <GL/glu.h>

#include <cstring>

#include "gl_fixture.h"
#include "platform/web/ff_matrix.h"

namespace {

using platform::web::Mat4;

Mat4 MesasModelview() {
  Mat4 m;
  glGetFloatv(GL_MODELVIEW_MATRIX, m.m.data());
  return m;
}

bool Same(const Mat4& a, const Mat4& b) { return std::memcmp(a.m.data(), b.m.data(), sizeof a.m) == 0; }

TEST_F(GlViewsTest, TheLayersMatricesAreMesasToTheBit) {
  ASSERT_TRUE(SetUpViews());
  UseMain();
  glMatrixMode(GL_MODELVIEW);
  // The views' own steps, and a rotation about no single axis, a degenerate one and a product.
  struct Step {
    const char* what;
    void (*gl)();
    void (*layer)(Mat4&);
  };
  const Step steps[] = {
      {"translate", [] { glTranslatef(0, 5, -40); }, [](Mat4& m) { m.Translate(0, 5, -40); }},
      {"tilt about x", [] { glRotatef(25, 1, 0, 0); }, [](Mat4& m) { m.Rotate(25, 1, 0, 0); }},
      {"about -y", [] { glRotatef(123.456f, 0, -1, 0); }, [](Mat4& m) { m.Rotate(123.456f, 0, -1, 0); }},
      {"about z", [] { glRotatef(-7.5f, 0, 0, 1); }, [](Mat4& m) { m.Rotate(-7.5f, 0, 0, 1); }},
      {"about a slanted axis", [] { glRotatef(33, 0.3f, -0.5f, 0.8f); }, [](Mat4& m) { m.Rotate(33, 0.3f, -0.5f, 0.8f); }},
      {"about no axis", [] { glRotatef(40, 0, 0, 0); }, [](Mat4& m) { m.Rotate(40, 0, 0, 0); }},
      {"scale", [] { glScalef(2.5f, 2.5f, 2.5f); }, [](Mat4& m) { m.Scale(2.5f, 2.5f, 2.5f); }},
      {"product", [] {
         const GLfloat f[16] = {1, 0.5f, 0, 0, -0.25f, 1, 0.1f, 0, 0, 0, 1, 0, 3, -2, 1, 1};
         glMultMatrixf(f);
       },
       [](Mat4& m) {
         Mat4 f;
         f.m = {1, 0.5f, 0, 0, -0.25f, 1, 0.1f, 0, 0, 0, 1, 0, 3, -2, 1, 1};
         m = m * f;
       }},
  };
  glLoadIdentity();
  Mat4 layer;
  for (const Step& step : steps) {
    step.gl();
    step.layer(layer);
    EXPECT_TRUE(Same(layer, MesasModelview())) << "after " << step.what;
  }

  // gluPerspective as GLU works it.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60, 792.0 / 587.0, 1, 200);
  Mat4 mesa, ours;
  glGetFloatv(GL_PROJECTION_MATRIX, mesa.m.data());
  ASSERT_TRUE(platform::web::PerspectiveMatrix(60, 792.0 / 587.0, 1, 200, &ours));
  EXPECT_TRUE(Same(ours, mesa));
  EXPECT_FALSE(platform::web::PerspectiveMatrix(60, 1, 5, 5, &ours)) << "no depth range, no matrix";
}

}  // namespace
