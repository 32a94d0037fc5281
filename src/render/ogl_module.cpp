#include "render/ogl_module.h"

#include <algorithm>

#include "render/texture_loader.h"

namespace {

void SetVector(GLfloat (&v)[4], GLfloat a, GLfloat b, GLfloat c, GLfloat d) {
  v[0] = a;
  v[1] = b;
  v[2] = c;
  v[3] = d;
}

enum class View { kMain, kDetail };

// Each context's fixed state. The lights are placed while the modelview matrix is still the
// identity, so they stay fixed relative to the eye whatever the frames do later.
void ApplyDrawingState(const OGLModule& gl, View view) {
  if (view == View::kMain) {
    glClearColor(0.1f, 0.1f, 0.1f, 20.0f);  // the alpha clamps to 1; the surface keeps none
  } else {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  }
  glShadeModel(GL_SMOOTH);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_DEPTH_TEST);
  glClearDepth(1.0);
  glDepthFunc(GL_LEQUAL);
  // With no destination alpha bits, GL_DST_ALPHA reads 1: blended draws add their colour.
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHTING);
  if (view == View::kMain) {
    glLightfv(GL_LIGHT0, GL_AMBIENT, gl.GreyLight);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, gl.GreyLight);
    glLightfv(GL_LIGHT0, GL_POSITION, gl.Light0Position);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT1, GL_AMBIENT, gl.GreyLight);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, gl.GreyLight);
    glLightfv(GL_LIGHT1, GL_SPECULAR, gl.WhiteLight);
    glLightfv(GL_LIGHT1, GL_POSITION, gl.Light1Position);
  } else {
    glLightfv(GL_LIGHT2, GL_AMBIENT, gl.GreyLight);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, gl.GreyLight);
    glLightfv(GL_LIGHT2, GL_SPECULAR, gl.WhiteLight);
    glLightfv(GL_LIGHT2, GL_POSITION, gl.Light2Position);
    glEnable(GL_LIGHT2);
  }
  glMaterialfv(GL_FRONT, GL_SPECULAR, gl.WhiteLight);
  glMaterialf(GL_FRONT, GL_SHININESS, 1.0f);
  glEnable(GL_TEXTURE_2D);
}

}  // namespace

VbBool InitOpenGL(OGLModule& gl, platform::ErrorBox& messages, const std::string& exe_dir) {
  auto failed = [&] {
    messages.ShowError(kOpenGlFailedMessage);
    return kVbFalse;
  };
  // Both views in the views' one pixel format, the main view's first. A context that cannot be
  // had is as fatal as no format at all: without it nothing would ever be drawn.
  gl.MainContext = platform::CreateContext(gl.MainDC);
  if (!gl.MainContext) return failed();
  gl.DetailContext = platform::CreateContext(gl.DetailDC);
  if (!gl.DetailContext) return failed();

  SetVector(gl.GreyLight, 0.5f, 0.5f, 0.5f, 1.0f);
  SetVector(gl.WhiteLight, 1.0f, 1.0f, 1.0f, 1.0f);
  SetVector(gl.Light0Position, 0.0f, 5.0f, -40.0f, 1.0f);
  SetVector(gl.Light1Position, 0.0f, 1.0f, -19.0f, 1.0f);
  SetVector(gl.Light2Position, 0.0f, 0.0f, -2.0f, 1.0f);

  gl.SphereQuadric = gluNewQuadric();
  gluQuadricTexture(gl.SphereQuadric, GL_TRUE);
  gluQuadricNormals(gl.SphereQuadric, GLU_SMOOTH);

  GLint main_max = 0, detail_max = 0;
  if (!platform::MakeCurrent(gl.MainDC, gl.MainContext)) return failed();
  ApplyDrawingState(gl, View::kMain);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &main_max);
  if (!platform::MakeCurrent(gl.DetailDC, gl.DetailContext)) return failed();
  ApplyDrawingState(gl, View::kDetail);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &detail_max);
  gl.MaxTextureSize = std::min(main_max, detail_max);

  platform::MakeCurrent(gl.MainDC, gl.MainContext);
  glGenTextures(kTextureSlots, gl.MainTextureNames);
  if (!LoadTextures(gl, messages, exe_dir)) return kVbFalse;
  return kVbTrue;
}

void DeleteViewContexts(OGLModule& gl) {
  platform::DeleteContext(gl.MainContext);
  platform::DeleteContext(gl.DetailContext);
}
