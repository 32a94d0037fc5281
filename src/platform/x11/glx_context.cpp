#include <FL/Fl.H>
#include <FL/x.H>
#include <GL/gl.h>

#include <vector>
#include <cstdlib>

#include "platform/error_box.h"
#include "platform/pixel_format.h"
#include "platform/x11/glx_configs.h"

namespace platform::x11 {

Display* Dpy() {
  fl_open_display();
  return fl_display;
}

namespace {

// The display's configs, in the server's order.
struct ConfigList {
  GLXFBConfig* configs = nullptr;
  int count = 0;
};

const ConfigList& Configs() {
  static ConfigList list = [] {
    ConfigList l;
    Display* dpy = Dpy();
    int error_base = 0;
    int event_base = 0;
    int major = 0;
    int minor = 0;
    // Pbuffers and FBConfigs need GLX 1.3.
    if (!glXQueryExtension(dpy, &error_base, &event_base) ||
        !glXQueryVersion(dpy, &major, &minor) || major < 1 || (major == 1 && minor < 3)) {
      return l;
    }
    l.configs = glXGetFBConfigs(dpy, DefaultScreen(dpy), &l.count);
    if (!l.configs) l.count = 0;
    return l;
  }();
  return list;
}

int Attr(GLXFBConfig c, int attribute) {
  int value = 0;
  glXGetFBConfigAttrib(Dpy(), c, attribute, &value);
  return value;
}

}  // namespace

GLXFBConfig ConfigOf(int format) {
  const ConfigList& l = Configs();
  return format >= 1 && format <= l.count ? l.configs[format - 1] : nullptr;
}

GLXPbuffer MakePbuffer(int format, int width, int height) {
  GLXFBConfig c = ConfigOf(format);
  if (!c) return 0;
  const int attributes[] = {GLX_PBUFFER_WIDTH,     width, GLX_PBUFFER_HEIGHT, height,
                            GLX_PRESERVED_CONTENTS, True,  None};
  return glXCreatePbuffer(Dpy(), c, attributes);
}

void ReleaseDrawable(GLXDrawable d) {
  if (d && glXGetCurrentDrawable() == d) glXMakeContextCurrent(Dpy(), None, None, nullptr);
}

GlxContext::~GlxContext() {
  if (glXGetCurrentContext() == context_) glXMakeContextCurrent(Dpy(), None, None, nullptr);
  glXDestroyContext(Dpy(), context_);
}

int ViewFormat() {
  const ConfigList& l = Configs();
  Display* dpy = Dpy();
  // The configs that can draw the views in windows and pbuffers alike; the rest is the rule's.
  std::vector<int> usable;
  std::vector<PixelFormatTraits> traits;
  for (int i = 0; i < l.count; ++i) {
    GLXFBConfig c = l.configs[i];
    const bool drawable = (Attr(c, GLX_RENDER_TYPE) & GLX_RGBA_BIT) &&
                          (Attr(c, GLX_DRAWABLE_TYPE) & (GLX_WINDOW_BIT | GLX_PBUFFER_BIT)) ==
                              (GLX_WINDOW_BIT | GLX_PBUFFER_BIT) &&
                          Attr(c, GLX_X_RENDERABLE) && Attr(c, GLX_LEVEL) == 0 &&
                          Attr(c, GLX_X_VISUAL_TYPE) == GLX_TRUE_COLOR && Attr(c, GLX_DOUBLEBUFFER) != 0;
    if (!drawable) continue;
    XVisualInfo* vi = glXGetVisualFromFBConfig(dpy, c);
    if (!vi) continue;
    XFree(vi);
    usable.push_back(i);
    traits.push_back(PixelFormatTraits{
        Attr(c, GLX_RED_SIZE), Attr(c, GLX_GREEN_SIZE), Attr(c, GLX_BLUE_SIZE), Attr(c, GLX_ALPHA_SIZE),
        Attr(c, GLX_DEPTH_SIZE),
        Attr(c, GLX_STENCIL_SIZE) + Attr(c, GLX_ACCUM_RED_SIZE) + Attr(c, GLX_ACCUM_ALPHA_SIZE) +
            Attr(c, GLX_AUX_BUFFERS) + Attr(c, GLX_SAMPLES),
        Attr(c, GLX_CONFIG_CAVEAT) != GLX_NONE});
  }
  const int best = BestViewFormat(traits);
  return best < 0 ? 0 : usable[static_cast<size_t>(best)] + 1;
}

RenderContext GlxSurface::CreateContext() {
  if (!Format()) {
    const int format = ViewFormat();
    if (!format) {
      TellWhyNoOpenGl("glXChooseFBConfig", 0);
      return nullptr;
    }
    // Each surface takes the format with a pbuffer: its own, or the pane's stand-in.
    if (!TakeFormat(format)) {
      TellWhyNoOpenGl("glXCreatePbuffer", 0);
      return nullptr;
    }
  }
  GLXFBConfig c = ConfigOf(Format());
  if (!c) return nullptr;
  // No share list: each view's textures and lists are its own.
  GLXContext context = glXCreateNewContext(Dpy(), c, GLX_RGBA_TYPE, nullptr, True);
  if (!context) TellWhyNoOpenGl("glXCreateNewContext", 0);
  return context ? std::make_unique<GlxContext>(context) : nullptr;
}

bool GlxSurface::MakeCurrent(GlContext* rc) {
  Display* dpy = Dpy();
  if (!rc) return glXMakeContextCurrent(dpy, None, None, nullptr);
  const GLXDrawable d = Drawable();
  if (!d) return false;
  return glXMakeContextCurrent(dpy, d, d, static_cast<GlxContext*>(rc)->get());
}

GlxOffscreenSurface::~GlxOffscreenSurface() {
  if (pbuffer_) {
    ReleaseDrawable(pbuffer_);
    glXDestroyPbuffer(Dpy(), pbuffer_);
  }
}

bool GlxOffscreenSurface::TakeFormat(int format) {
  if (format_) return format == format_;
  pbuffer_ = MakePbuffer(format, width_, height_);
  if (!pbuffer_) return false;
  format_ = format;
  return true;
}

bool GlxOffscreenSurface::Resize(int w, int h) {
  if (pbuffer_) {
    const GLXPbuffer resized = MakePbuffer(format_, w, h);
    if (!resized) return false;
    ReleaseDrawable(pbuffer_);
    glXDestroyPbuffer(Dpy(), pbuffer_);
    pbuffer_ = resized;
  }
  width_ = w;
  height_ = h;
  return true;
}

bool GlxOffscreenSurface::Present() {
  // glXSwapBuffers on a pbuffer is a BadMatch: there is nothing to swap to.
  if (glXGetCurrentDrawable() == pbuffer_) glFlush();
  return pbuffer_ != 0;
}

}  // namespace platform::x11
