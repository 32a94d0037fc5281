#pragma once

// The OpenGL side of the views: each view draws on a surface of its own (a pane of the window,
// or an offscreen buffer) through a rendering context made for that surface. Every context
// shares nothing with any other, and is made current on its surface before it draws; a
// finished frame is presented on the surface. Which pixel format a surface gets is the
// backend's to ask its platform for, in the views' terms: double-buffered RGBA, at least 16
// bits of depth, and no alpha bits, so that a blend with the destination's alpha reads 1.0.

#include <memory>

namespace platform {

// A rendering context; deleting it deletes the context, released first if it is current.
class GlContext {
 public:
  virtual ~GlContext() = default;
};
// Owns its context: it goes with it. Empty when there is none.
using RenderContext = std::unique_ptr<GlContext>;

class GlSurface {
 public:
  virtual ~GlSurface() = default;
  // A new context for drawing on this surface, in the views' pixel format (the surface takes
  // that format for good with its first context); null when OpenGL cannot be had here.
  virtual RenderContext CreateContext() = 0;
  // Makes rc current on this surface; a null rc releases the current context.
  virtual bool MakeCurrent(GlContext* rc) = 0;
  // Finishes the frame and shows it: true when it was shown, or, on an offscreen surface, is
  // there to be read back; false when nothing was shown (a pane not on the screen yet, drawing
  // into a stand-in).
  virtual bool Present() = 0;
};

// A surface of its own size that no one sees, for a view that is read back rather than shown.
class OffscreenSurface : public virtual GlSurface {
 public:
  // Another size, keeping the surface's format and so its contexts; false when the surface
  // cannot have it (it keeps the size it had).
  virtual bool Resize(int w, int h) = 0;
};

inline RenderContext CreateContext(GlSurface* surface) { return surface ? surface->CreateContext() : nullptr; }
inline bool MakeCurrent(GlSurface* surface, const RenderContext& rc) { return surface && surface->MakeCurrent(rc.get()); }
inline bool Present(GlSurface* surface) { return surface && surface->Present(); }
inline void DeleteContext(RenderContext& rc) { rc.reset(); }

}  // namespace platform
