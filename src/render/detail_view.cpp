#include "render/detail_view.h"

#include "platform/gl_api.h"

#include "render/textured_square.h"

namespace {

void UprightSphere(GLUquadric* q, double radius) {
  glRotatef(-90, 1, 0, 0);  // the sphere's pole onto the view's y axis, +z upwards
  gluSphere(q, radius, 30, 30);
}

}  // namespace

bool DrawDetailViewFrame(const OGLModule& gl, const ViewScene& scene, bool first_drawn) {
  const GLuint* tex = gl.DetailTextureNames;
  GLUquadric* q = gl.SphereQuadric;

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glTranslatef(0, 0, -9);

  switch (scene.selected) {
    case kObjectSun: {  // in its corona
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glColor4f(1, 0.6f, 0.1f, 0.6f);  // stays current: the sphere's colour too
      glPushMatrix();
      if (!first_drawn) {
        glScalef(0.1f, 0.1f, 0.1f);  // only the squares: it is popped before the sphere
        first_drawn = true;
      }
      glBindTexture(GL_TEXTURE_2D, tex[kSlotFlare]);
      glRotatef(scene.fast_spin_angle, 0, 0, 1);
      TexturedSquare(8);
      glRotatef(-2 * scene.fast_spin_angle, 0, 0, 1);
      TexturedSquare(8);
      glPopMatrix();
      glDisable(GL_BLEND);
      glEnable(GL_DEPTH_TEST);
      glBindTexture(GL_TEXTURE_2D, tex[kSlotSun]);
      glRotatef(scene.slow_spin_angle, 0, 1, 0);
      UprightSphere(q, 3.5);
      break;
    }
    case kObjectMercury:
    case kObjectVenus: {  // their slots hold no image, so they come out plain white
      const bool mercury = scene.selected == kObjectMercury;
      glColor4f(1, 1, 1, 1);
      glBindTexture(GL_TEXTURE_2D, tex[mercury ? kSlotMercury : kSlotVenus]);
      glRotatef(scene.spin_angle[mercury ? kMercury : kVenus], 0, 1, 0);
      UprightSphere(q, 3.5);
      first_drawn = true;
      break;
    }
    case kObjectEarth: {  // under a translucent shell that turns the other way
      glColor4f(1, 1, 1, 1);
      glBindTexture(GL_TEXTURE_2D, tex[kSlotEarth]);
      glPushMatrix();
      glRotatef(scene.spin_angle[kEarth], 0, 1, 0);
      UprightSphere(q, 3.5);
      glBindTexture(GL_TEXTURE_2D, tex[kSlotEarthShell]);
      glPopMatrix();
      glEnable(GL_BLEND);
      glColor4f(1, 1, 1, 0.3f);
      glRotatef(-scene.spin_angle[kEarth], 0, 1, 0);
      UprightSphere(q, 3.7);
      glDisable(GL_BLEND);
      break;
    }
    case kObjectMoon: {  // before its glow and a flare
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glColor4f(0.9f, 0.9f, 0.9f, 0.6f);
      glPushMatrix();
      first_drawn = true;
      glBindTexture(GL_TEXTURE_2D, tex[kSlotGlow]);
      glRotatef(scene.fast_spin_angle, 0, 0, 1);
      TexturedSquare(4.2f);
      glColor4f(1, 1, 1, 0.6f);
      glBindTexture(GL_TEXTURE_2D, tex[kSlotFlare]);
      glRotatef(-2 * scene.fast_spin_angle, 0, 0, 1);
      TexturedSquare(5);
      glPopMatrix();
      glDisable(GL_BLEND);
      glEnable(GL_DEPTH_TEST);
      glRotatef(scene.slow_spin_angle, 0, 1, 0);
      glColor4f(1, 1, 1, 1);
      glBindTexture(GL_TEXTURE_2D, tex[kSlotMoon]);
      UprightSphere(q, 3.0);
      break;
    }
    default:  // no body: the clear colour only
      break;
  }

  platform::Present(gl.DetailDC);
  return first_drawn;
}
