// GLU's quadric sphere and perspective, written from GLU's definition: the sphere makes the
// same GL calls as the desktop's libGLU (with texture coordinates, every stack a quad strip,
// the poles included; smooth normals from the same float caches), so that the layer draws the
// same triangles the Linux program's Mesa draws.

#include <cmath>

#include "platform/gl_api.h"
#include "platform/web/ff_context.h"

struct GLUquadric {
  GLenum normals = GLU_SMOOTH;
  GLboolean texture = GL_FALSE;
  GLenum orientation = GLU_OUTSIDE;
};

extern "C" {

GLUquadric* gluNewQuadric() { return new GLUquadric; }
void gluDeleteQuadric(GLUquadric* q) { delete q; }
void gluQuadricNormals(GLUquadric* q, GLenum normals) {
  if (q) q->normals = normals;
}
void gluQuadricTexture(GLUquadric* q, GLboolean texture) {
  if (q) q->texture = texture;
}
void gluQuadricOrientation(GLUquadric* q, GLenum orientation) {
  if (q) q->orientation = orientation;
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble z_near, GLdouble z_far) {
  platform::web::Mat4 p;
  if (!platform::web::PerspectiveMatrix(fovy, aspect, z_near, z_far, &p)) return;
  if (auto* c = platform::web::FixedFunction::Current()) c->Top() = c->Top() * p;
}

void gluSphere(GLUquadric* q, GLdouble radius, GLint slices, GLint stacks) {
  constexpr int kCache = 240;
  constexpr double kPi = 3.14159265358979323846;
  if (!q) return;
  if (slices >= kCache) slices = kCache - 1;
  if (stacks >= kCache) stacks = kCache - 1;
  if (slices < 2 || stacks < 1 || radius < 0.0) return;
  GLfloat sin1a[kCache], cos1a[kCache], sin2a[kCache], cos2a[kCache];
  GLfloat sin1b[kCache], cos1b[kCache], sin2b[kCache], cos2b[kCache];
  const bool smooth = q->normals == GLU_SMOOTH;
  for (int i = 0; i < slices; ++i) {
    const GLfloat angle = static_cast<GLfloat>(2 * kPi * i / slices);
    sin1a[i] = static_cast<GLfloat>(std::sin(angle));
    cos1a[i] = static_cast<GLfloat>(std::cos(angle));
    sin2a[i] = sin1a[i];
    cos2a[i] = cos1a[i];
  }
  for (int j = 0; j <= stacks; ++j) {
    const GLfloat angle = static_cast<GLfloat>(kPi * j / stacks);
    const GLfloat sign = q->orientation == GLU_OUTSIDE ? 1.0f : -1.0f;
    sin2b[j] = sign * static_cast<GLfloat>(std::sin(angle));
    cos2b[j] = sign * static_cast<GLfloat>(std::cos(angle));
    sin1b[j] = static_cast<GLfloat>(radius * std::sin(angle));
    cos1b[j] = static_cast<GLfloat>(radius * std::cos(angle));
  }
  // It comes to a point at each pole.
  sin1b[0] = 0;
  sin1b[stacks] = 0;
  sin1a[slices] = sin1a[0];
  cos1a[slices] = cos1a[0];
  sin2a[slices] = sin2a[0];
  cos2a[slices] = cos2a[0];

  // With texture coordinates, as the views ask, GLU draws every stack as a strip, the poles
  // too (without them it draws the caps as fans: here they are strips all the same).
  const int start = 0, finish = stacks;
  for (int j = start; j < finish; ++j) {
    const GLfloat z_low = cos1b[j], z_high = cos1b[j + 1];
    const GLfloat sin_low = sin1b[j], sin_high = sin1b[j + 1];
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= slices; ++i) {
      if (smooth) glNormal3f(sin2a[i] * sin2b[j + 1], cos2a[i] * sin2b[j + 1], cos2b[j + 1]);
      if (q->texture) glTexCoord2f(1 - static_cast<GLfloat>(i) / static_cast<GLfloat>(slices), 1 - static_cast<GLfloat>(j + 1) / static_cast<GLfloat>(stacks));
      glVertex3f(sin_high * sin1a[i], sin_high * cos1a[i], z_high);
      if (smooth) glNormal3f(sin2a[i] * sin2b[j], cos2a[i] * sin2b[j], cos2b[j]);
      if (q->texture) glTexCoord2f(1 - static_cast<GLfloat>(i) / static_cast<GLfloat>(slices), 1 - static_cast<GLfloat>(j) / static_cast<GLfloat>(stacks));
      glVertex3f(sin_low * sin1a[i], sin_low * cos1a[i], z_low);
    }
    glEnd();
  }
}

}  // extern "C"
