#include "render/projection.h"

#include "platform/gl_api.h"

void ApplyProjection(const Projection& p) {
  glViewport(p.viewport.x, p.viewport.y, p.viewport.w, p.viewport.h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(p.fovy, p.aspect, p.z_near, p.z_far);
  ResetModelview();
}

void ResetModelview() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
