#include "render/main_view.h"

#include "platform/gl_api.h"

#include <cmath>

#include "render/textured_square.h"

namespace {

constexpr double kRingRadius = 20.1;
// Degrees to radians as the Moon's placement has always done it: 3.1415926535 / 180.
constexpr double kMoonDegreesToRadians = 0.017453292519444445;

void RingVertex(double a) {
  glVertex3f(static_cast<GLfloat>(kRingRadius * std::sin(a)), 0.0f,
             static_cast<GLfloat>(kRingRadius * std::cos(a)));
}

}  // namespace

void EmitOrbitRing() {
  RingVertex(0.0);
  for (double a = 3.14 / 180; a <= 6.28; a += 3.14 / 60) RingVertex(a);
}

void DrawMainViewFrame(const OGLModule& gl, const ViewScene& scene) {
  const GLuint* tex = gl.MainTextureNames;

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  // The scene frame: the orbit's centre 40 in front of the eye and 5 up, tipped towards it.
  glTranslatef(0, 5, -40);
  glRotatef(25, 1, 0, 0);

  if (scene.orbit_ring == 1) {
    // No texture, normal or texture coordinate of its own: it takes what the Moon left.
    glColor3f(0.3f, 0.3f, 0.5f);
    glBegin(GL_LINE_LOOP);
    EmitOrbitRing();
    glEnd();
  }

  glPushMatrix();
  glTranslatef(0, -2.5f, 0);  // the Sun sits below the orbit plane

  if (scene.selected == kObjectSun) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glColor4f(1, 0.55f, 0, 0.9f);
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, tex[kSlotFlare]);
    glRotatef(-25, 1, 0, 0);  // cancels the scene's tilt: the squares face the screen
    glRotatef(scene.fast_spin_angle, 0, 0, 1);
    TexturedSquare(6.5f);
    glRotatef(-2 * scene.fast_spin_angle, 0, 0, 1);  // the second turns the other way
    TexturedSquare(6.5f);
    glPopMatrix();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
  }

  // Light 0 sits at the orbit's centre, inside the Sun; light 1, between the eye and the Sun,
  // lights it instead. The Sun takes whatever colour is current as its material.
  glEnable(GL_LIGHT1);
  glDisable(GL_LIGHT0);
  glBindTexture(GL_TEXTURE_2D, tex[kSlotSun]);
  glRotatef(scene.fast_spin_angle, 0, 1, 0);
  gluSphere(gl.SphereQuadric, 4.0, 20, 20);
  glDisable(GL_LIGHT1);
  glEnable(GL_LIGHT0);
  glPopMatrix();

  // The Earth's frame: at (20 sin a, 0, 20 cos a) for orbit angle a.
  glPushMatrix();
  glColor3f(0.7f, 0.7f, 0.7f);
  glRotatef(scene.orbit_angle[kEarth] + 270.0f, 0, 1, 0);
  glTranslatef(20, 0, 0);
  glPushMatrix();
  glRotatef(scene.spin_angle[kEarth], 0, 1, 0);
  glRotatef(-90, 1, 0, 0);  // the sphere's pole onto the orbit's axis
  glBindTexture(GL_TEXTURE_2D, tex[kSlotEarth]);
  gluSphere(gl.SphereQuadric, 1.5, 50, 30);
  glPopMatrix();

  // The Moon, in the Earth's frame so that the Earth's turn does not carry it, on a circle
  // of radius 3 inclined 29 degrees to the orbit plane.
  glPushMatrix();
  glRotatef(61, 1, 0, 0);
  const double m = static_cast<double>(scene.orbit_angle[kMoonOrbit]) * kMoonDegreesToRadians;
  glTranslatef(static_cast<GLfloat>(3 * std::sin(m)), static_cast<GLfloat>(3 * std::cos(m)), 0);
  glColor3f(0.5f, 0.5f, 0.5f);
  glRotatef(scene.slow_spin_angle, 0, 1, 0);
  glRotatef(-90, 1, 0, 0);
  glBindTexture(GL_TEXTURE_2D, tex[kSlotMoon]);
  gluSphere(gl.SphereQuadric, 0.6, 20, 20);
  glPopMatrix();
  glPopMatrix();

  platform::Present(gl.MainDC);
}
