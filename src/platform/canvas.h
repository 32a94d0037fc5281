#pragma once

#include <string>

#include "platform/controls.h"

namespace platform {

// Drawing a picture with the desktop's own shapes and fonts, for pictures that carry text.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetColour(Rgb colour) = 0;
  // A filled ellipse in the rectangle.
  virtual void FillEllipse(int left, int top, int width, int height) = 0;
  // Text in the current colour, starting at x with its baseline at y.
  virtual void Text(const std::string& text, FontFace face, int pixels, int x, int baseline_y) = 0;
};

}  // namespace platform
