#pragma once

// The OpenGL binding of the views: one pixel format (a GLXFBConfig) for everything, one
// unshared rendering context per view, and the surface each view draws into. The calls follow
// the usual device-context pattern: choose a format on one surface, set it on each, create a
// context per surface, make a pair current before drawing, present with SwapBuffers.

namespace platform {

// A surface a view draws into: a native child window or an offscreen buffer.
class GlSurface {
 public:
  virtual ~GlSurface() = default;
  // Fixes the surface's pixel format; the first format set is kept for good.
  virtual bool TakeFormat(int format) = 0;
  virtual int Format() const = 0;
  // The GLX drawable to draw into now; 0 when the surface has none yet.
  virtual unsigned long Drawable() = 0;
  // Shows the finished frame.
  virtual bool Present() = 0;
};

// The handle a view passes to the calls below, in the part of a device context.
struct DeviceContext {
  GlSurface* surface = nullptr;
};

struct RenderContextRec;
using RenderContext = RenderContextRec*;  // a GLXContext; null when there is none

// What a view asks of its surface.
struct PixelFormatRequest {
  bool double_buffer = true;
  int colour_bits = 32;
  int depth_bits = 16;
  int alpha_bits = 0;
};

// A 1-based format number for the closest offered config, or 0 when OpenGL cannot be had
// (no GLX on the display, or no config double-buffered, RGBA and with a depth buffer).
int ChoosePixelFormat(DeviceContext dc, const PixelFormatRequest& request);
bool SetPixelFormat(DeviceContext dc, int format);
// A context of the surface's format that shares nothing with any other context.
RenderContext CreateContext(DeviceContext dc);
// Makes rc current on dc's surface; a null rc releases the current context.
bool MakeCurrent(DeviceContext dc, RenderContext rc);
void DeleteContext(RenderContext rc);
bool SwapBuffers(DeviceContext dc);

// The GLX_FBCONFIG_ID of a context's config, for checks that two views share one format.
int ContextConfigId(RenderContext rc);
// The attributes of a format, for tests and diagnostics.
struct PixelFormatInfo {
  int config_id = 0;
  int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
  bool double_buffer = false;
};
PixelFormatInfo DescribePixelFormat(int format);

// An offscreen surface of a fixed size (a GLX pbuffer). Presenting a frame only flushes it: a
// pbuffer has no window to show it in, and its back buffer keeps the frame for reading back.
class OffscreenSurface final : public GlSurface {
 public:
  OffscreenSurface(int width, int height) : width_(width), height_(height) {}
  ~OffscreenSurface() override;
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  bool TakeFormat(int format) override;
  int Format() const override { return format_; }
  unsigned long Drawable() override { return pbuffer_; }
  bool Present() override;
  DeviceContext GetDC() { return DeviceContext{this}; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  int format_ = 0;
  unsigned long pbuffer_ = 0;
};

}  // namespace platform
