/* Preloaded into the program by the end-to-end tests: makes one kind of GLX call fail, as a
 * driver out of resources would, so that the program's handling of it can be seen. Which one
 * is named by TELLUMBRA_TEST_GLX_FAULT: "context", "pbuffer", "window" or "current". */

#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

static int Faulty(const char* kind) {
  const char* fault = getenv("TELLUMBRA_TEST_GLX_FAULT");
  return fault && strcmp(fault, kind) == 0;
}

/* dlsym hands back an object pointer; POSIX guarantees it converts to a function. */
static void Real(const char* name, void* function_pointer, size_t size) {
  void* sym = dlsym(RTLD_NEXT, name);
  memcpy(function_pointer, &sym, size);
}

typedef GLXContext (*CreateNewContext)(Display*, GLXFBConfig, int, GLXContext, Bool);
typedef GLXPbuffer (*CreatePbuffer)(Display*, GLXFBConfig, const int*);
typedef GLXWindow (*CreateWindow)(Display*, GLXFBConfig, Window, const int*);
typedef Bool (*MakeContextCurrent)(Display*, GLXDrawable, GLXDrawable, GLXContext);

GLXContext glXCreateNewContext(Display* dpy, GLXFBConfig config, int type, GLXContext share,
                               Bool direct) {
  if (Faulty("context")) return NULL;
  CreateNewContext real;
  Real("glXCreateNewContext", &real, sizeof real);
  return real(dpy, config, type, share, direct);
}

GLXPbuffer glXCreatePbuffer(Display* dpy, GLXFBConfig config, const int* attributes) {
  if (Faulty("pbuffer")) return 0;
  CreatePbuffer real;
  Real("glXCreatePbuffer", &real, sizeof real);
  return real(dpy, config, attributes);
}

GLXWindow glXCreateWindow(Display* dpy, GLXFBConfig config, Window win, const int* attributes) {
  if (Faulty("window")) return 0;
  CreateWindow real;
  Real("glXCreateWindow", &real, sizeof real);
  return real(dpy, config, win, attributes);
}

Bool glXMakeContextCurrent(Display* dpy, GLXDrawable draw, GLXDrawable read, GLXContext ctx) {
  if (ctx && Faulty("current")) return False;
  MakeContextCurrent real;
  Real("glXMakeContextCurrent", &real, sizeof real);
  return real(dpy, draw, read, ctx);
}
