// OpenGL 1.1's entry points for the shared code, on the fixed-function layer of the context
// that is current: the layer's own state where WebGL has none (matrices, lights, material,
// immediate mode, the texture names), WebGL's where it has (depth, blending, culling, clears,
// the viewport). With no current context a call does nothing, as in GL.

#include "platform/gl_api.h"
#include "platform/web/ff_context.h"

extern "C" {
void emscripten_glBlendFunc(GLenum, GLenum);
void emscripten_glClear(GLbitfield);
void emscripten_glClearColor(GLfloat, GLfloat, GLfloat, GLfloat);
void emscripten_glClearDepthf(GLfloat);
void emscripten_glCullFace(GLenum);
void emscripten_glDepthFunc(GLenum);
void emscripten_glDepthMask(GLboolean);
void emscripten_glDisable(GLenum);
void emscripten_glEnable(GLenum);
void emscripten_glFinish(void);
void emscripten_glFlush(void);
void emscripten_glFrontFace(GLenum);
void emscripten_glGetFloatv(GLenum, GLfloat*);
void emscripten_glGetIntegerv(GLenum, GLint*);
GLboolean emscripten_glIsEnabled(GLenum);
void emscripten_glPixelStorei(GLenum, GLint);
void emscripten_glReadPixels(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
void emscripten_glViewport(GLint, GLint, GLsizei, GLsizei);
}

using platform::web::FixedFunction;

namespace {

FixedFunction* Now() { return FixedFunction::Current(); }

float Clamped(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

extern "C" {

void glMatrixMode(GLenum mode) {
  if (auto* c = Now()) c->MatrixMode(mode);
}
void glLoadIdentity() {
  if (auto* c = Now()) c->Top() = platform::web::Mat4::Identity();
}
void glPushMatrix() {
  if (auto* c = Now()) c->Push();
}
void glPopMatrix() {
  if (auto* c = Now()) c->Pop();
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  if (auto* c = Now()) c->Top().Translate(x, y, z);
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  if (auto* c = Now()) c->Top().Rotate(angle, x, y, z);
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) {
  if (auto* c = Now()) c->Top().Scale(x, y, z);
}
void glMultMatrixd(const GLdouble* m) {
  if (auto* c = Now()) {
    platform::web::Mat4 f;
    for (int i = 0; i < 16; ++i) f.m[i] = static_cast<float>(m[i]);
    c->Top() = c->Top() * f;
  }
}
void glGetFloatv(GLenum pname, GLfloat* out) {
  auto* c = Now();
  if (!c) return;
  if (pname == GL_MODELVIEW_MATRIX || pname == GL_PROJECTION_MATRIX) {
    const platform::web::Mat4& m = pname == GL_MODELVIEW_MATRIX ? c->Modelview() : c->Projection();
    for (int i = 0; i < 16; ++i) out[i] = m.m[i];
  } else {
    // WebGL's own state, and its error for a name it does not know.
    emscripten_glGetFloatv(pname, out);
  }
}

void glEnable(GLenum cap) {
  if (auto* c = Now(); c && !c->Switch(cap, true)) emscripten_glEnable(cap);
}
void glDisable(GLenum cap) {
  if (auto* c = Now(); c && !c->Switch(cap, false)) emscripten_glDisable(cap);
}
GLboolean glIsEnabled(GLenum cap) {
  auto* c = Now();
  if (!c) return GL_FALSE;
  if (const std::optional<bool> own = c->SwitchedOn(cap)) return *own ? GL_TRUE : GL_FALSE;
  return emscripten_glIsEnabled(cap);
}
void glShadeModel(GLenum mode) {
  if (auto* c = Now()) c->Shade(mode);
}
void glLightfv(GLenum light, GLenum pname, const GLfloat* params) {
  if (auto* c = Now()) c->SetLight(static_cast<int>(light) - GL_LIGHT0, pname, params);
}
void glMaterialfv(GLenum, GLenum pname, const GLfloat* params) {
  if (auto* c = Now()) c->SetMaterial(pname, params);
}
void glMaterialf(GLenum, GLenum pname, GLfloat param) {
  if (auto* c = Now()) c->SetMaterial(pname, &param);
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
  if (auto* c = Now()) c->colour = {r, g, b, 1};
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  if (auto* c = Now()) c->colour = {r, g, b, a};
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  if (auto* c = Now()) c->normal = {x, y, z};
}
void glTexCoord2f(GLfloat s, GLfloat t) {
  if (auto* c = Now()) c->texcoord = {s, t};
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  if (auto* c = Now()) c->Vertex3(x, y, z);
}
void glBegin(GLenum mode) {
  if (auto* c = Now()) c->Begin(mode);
}
void glEnd() {
  if (auto* c = Now()) c->End();
}

void glGenTextures(GLsizei n, GLuint* names) {
  if (auto* c = Now()) c->GenTextures(n, names);
}
void glBindTexture(GLenum, GLuint name) {
  if (auto* c = Now()) c->BindTexture(name);
}
void glTexImage2D(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum format, GLenum, const GLvoid* pixels) {
  if (auto* c = Now()) c->TexImage(w, h, format, pixels);
}
void glTexParameteri(GLenum, GLenum pname, GLint value) {
  if (auto* c = Now()) c->TexParameter(pname, value);
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
  if (Now()) emscripten_glClearColor(Clamped(r), Clamped(g), Clamped(b), Clamped(a));
}
void glClearDepth(GLclampd depth) {
  if (Now()) emscripten_glClearDepthf(Clamped(static_cast<float>(depth)));
}
void glClear(GLbitfield mask) {
  if (Now()) emscripten_glClear(mask);
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
  if (Now()) emscripten_glViewport(x, y, w, h);
}
void glDepthFunc(GLenum f) {
  if (Now()) emscripten_glDepthFunc(f);
}
void glDepthMask(GLboolean on) {
  if (Now()) emscripten_glDepthMask(on);
}
void glBlendFunc(GLenum s, GLenum d) {
  if (Now()) emscripten_glBlendFunc(s, d);
}
void glFrontFace(GLenum mode) {
  if (Now()) emscripten_glFrontFace(mode);
}
void glCullFace(GLenum mode) {
  if (Now()) emscripten_glCullFace(mode);
}
void glPixelStorei(GLenum pname, GLint value) {
  if (Now()) emscripten_glPixelStorei(pname, value);
}
void glReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, GLvoid* out) {
  if (Now()) emscripten_glReadPixels(x, y, w, h, format, type, out);
}
void glGetIntegerv(GLenum pname, GLint* out) {
  if (Now()) emscripten_glGetIntegerv(pname, out);
}
GLenum glGetError() { return Now() ? Now()->TakeError() : GL_NO_ERROR; }
void glFlush() {
  if (Now()) emscripten_glFlush();
}
void glFinish() {
  if (Now()) emscripten_glFinish();
}

}  // extern "C"
