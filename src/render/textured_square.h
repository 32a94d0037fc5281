#pragma once

#include "platform/gl_api.h"

// A square of half-width h in the z = 0 plane, facing +z (its corners run counter-clockwise
// from there, so back-face culling keeps it), each corner after its texture coordinate. It
// sets no normal: it is lit with the one the last sphere left.
inline void TexturedSquare(GLfloat h) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex3f(-h, h, 0);
  glTexCoord2f(1, 1);
  glVertex3f(-h, -h, 0);
  glTexCoord2f(1, 0);
  glVertex3f(h, -h, 0);
  glTexCoord2f(0, 0);
  glVertex3f(h, h, 0);
  glEnd();
}
