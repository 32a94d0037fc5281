#pragma once

// The OpenGL binding of the views, in the usual device-context pattern: choose a pixel format
// on one surface, set it on each, create a context per surface, make a pair current before
// drawing, present with SwapBuffers. Every surface has one format for good, and every context
// shares nothing with any other.

namespace platform {

// A rendering context; deleting it deletes the context, released first if it is current.
class GlContext {
 public:
  virtual ~GlContext() = default;
  // The backend's id of the context's format, for checks that two views share one.
  virtual int ConfigId() const = 0;
};
using RenderContext = GlContext*;  // null when there is none

// What a view asks of its surface.
struct PixelFormatRequest {
  bool double_buffer = true;
  int colour_bits = 32;
  int depth_bits = 16;
  int alpha_bits = 0;
};

// The attributes of a format, for tests and diagnostics.
struct PixelFormatInfo {
  int config_id = 0;
  int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
  bool double_buffer = false;
};

// A surface a view draws into: a window pane or an offscreen buffer.
class GlSurface {
 public:
  virtual ~GlSurface() = default;
  // A 1-based number for the closest format offered, or 0 when OpenGL cannot be had.
  virtual int ChooseFormat(const PixelFormatRequest& request) = 0;
  virtual PixelFormatInfo DescribeFormat(int format) = 0;
  // Fixes the surface's format; the first format set is kept for good.
  virtual bool TakeFormat(int format) = 0;
  virtual int Format() const = 0;
  virtual RenderContext CreateContext() = 0;
  // Makes rc current on this surface; a null rc releases the current context.
  virtual bool MakeCurrent(RenderContext rc) = 0;
  // Shows the finished frame.
  virtual bool Present() = 0;
};

// The handle a view passes to the calls below, in the part of a device context.
struct DeviceContext {
  GlSurface* surface = nullptr;
};

inline int ChoosePixelFormat(DeviceContext dc, const PixelFormatRequest& request) {
  return dc.surface ? dc.surface->ChooseFormat(request) : 0;
}
inline bool SetPixelFormat(DeviceContext dc, int format) {
  return dc.surface && format != 0 && dc.surface->TakeFormat(format);
}
inline RenderContext CreateContext(DeviceContext dc) {
  return dc.surface ? dc.surface->CreateContext() : nullptr;
}
inline bool MakeCurrent(DeviceContext dc, RenderContext rc) {
  return dc.surface && dc.surface->MakeCurrent(rc);
}
inline void DeleteContext(RenderContext rc) { delete rc; }
inline bool SwapBuffers(DeviceContext dc) { return dc.surface && dc.surface->Present(); }
inline int ContextConfigId(RenderContext rc) { return rc ? rc->ConfigId() : 0; }
inline PixelFormatInfo DescribePixelFormat(DeviceContext dc, int format) {
  return dc.surface ? dc.surface->DescribeFormat(format) : PixelFormatInfo{};
}

}  // namespace platform
