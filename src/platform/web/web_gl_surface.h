#pragma once

// A view's surface on the page: a canvas with WebGL contexts of its own, each with the
// fixed-function layer's state. The canvas is found by its CSS selector ("#glView1"); an
// offscreen one is a canvas that is never put on the page.

#include <string>

#include "platform/gl_surface.h"

namespace platform::web {

class CanvasSurface : public virtual GlSurface {
 public:
  explicit CanvasSurface(std::string selector) : selector_(std::move(selector)) {}
  RenderContext CreateContext() override;
  bool MakeCurrent(GlContext* rc) override;
  // The page shows a canvas's frame once the script has given the browser its turn: a frame
  // is presented by waiting for the next animation frame (the program's loop is suspended
  // meanwhile), so that it draws as often as the page is shown and no more.
  bool Present() override;
  const std::string& Selector() const { return selector_; }

 protected:
  std::string selector_;
};

}  // namespace platform::web
