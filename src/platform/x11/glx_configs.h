#pragma once

// The GLX side of the views' surfaces: one list of configs for the display (a format number
// is an index into it plus 1), the views' config chosen from it, contexts that share nothing,
// and the surface behaviour common to a window pane and an offscreen buffer.

#include <GL/glx.h>

#include "platform/gl_surface.h"

namespace platform::x11 {

Display* Dpy();
// The config behind a 1-based format number, or null.
GLXFBConfig ConfigOf(int format);
// The views' format: double-buffered RGBA for windows and pbuffers alike, with no alpha bits,
// the most colour up to 24 bits, a depth buffer of 16 bits or the least above, and nothing
// else; 0 when the display has none.
int ViewFormat();
GLXPbuffer MakePbuffer(int format, int width, int height);
// Makes nothing current if d is the current drawable, so that it can be destroyed.
void ReleaseDrawable(GLXDrawable d);

class GlxContext final : public GlContext {
 public:
  explicit GlxContext(GLXContext context) : context_(context) {}
  ~GlxContext() override;
  GlxContext(const GlxContext&) = delete;
  GlxContext& operator=(const GlxContext&) = delete;
  GLXContext get() const { return context_; }

 private:
  GLXContext context_;
};

// A surface drawn through one GLX drawable, which the concrete surface supplies. Its first
// context gives it the views' format.
class GlxSurface : public virtual GlSurface {
 public:
  RenderContext CreateContext() override;
  bool MakeCurrent(GlContext* rc) override;
  // The surface's format; 0 until it has one.
  virtual int Format() const = 0;

 protected:
  // Fixes the surface's format; the first format taken is kept for good.
  virtual bool TakeFormat(int format) = 0;
  // The drawable to draw into now; 0 when the surface has none yet.
  virtual GLXDrawable Drawable() = 0;
};

// An offscreen surface of a fixed size (a GLX pbuffer). Presenting a frame only flushes it: a
// pbuffer has no window to show it in, and its back buffer keeps the frame for reading back.
class GlxOffscreenSurface final : public GlxSurface, public OffscreenSurface {
 public:
  GlxOffscreenSurface(int width, int height) : width_(width), height_(height) {}
  ~GlxOffscreenSurface() override;
  GlxOffscreenSurface(const GlxOffscreenSurface&) = delete;
  GlxOffscreenSurface& operator=(const GlxOffscreenSurface&) = delete;

  int Format() const override { return format_; }
  bool Present() override;
  // A new pbuffer of the same format in place of the old one: the contexts made for the
  // surface draw on it from their next MakeCurrent.
  bool Resize(int w, int h) override;

 protected:
  bool TakeFormat(int format) override;
  GLXDrawable Drawable() override { return pbuffer_; }

 private:
  int width_;
  int height_;
  int format_ = 0;
  GLXPbuffer pbuffer_ = 0;
};

}  // namespace platform::x11
