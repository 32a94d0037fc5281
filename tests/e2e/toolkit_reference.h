#pragma once

// What the toolkit draws for a piece of text, to compare the program's pixels against: the X11
// backend's own reference drawings, on the test display.

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/x11/x11_reference.h"
#include "test_desktop.h"
#include "x_harness.h"

namespace e2e {

// The toolkit, opened on the test display once for the test program's life.
inline platform::Platform& Toolkit() {
  static const std::unique_ptr<platform::Platform> desktop = OpenTestDesktop();
  return *desktop;
}

// A label's caption as the toolkit lays it out in a w x h box: centred and wrapping, in "Arial"
// (Liberation Sans) of size_px, colour rgb, on black.
inline Image DrawWrappedCaption(const std::string& text, int w, int h, int size_px, Rgb colour) {
  Toolkit();
  const platform::TextStyle style{platform::FontFace::kArial, size_px,
                                  {static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g),
                                   static_cast<uint8_t>(colour.b)}};
  const PixelImage drawn = platform::x11::DrawWrappedCaption(text, w, h, style);
  Image out;
  out.w = drawn.width;
  out.h = drawn.height;
  out.rgb = drawn.pixels;
  return out;
}

// The width of the tooltip window the toolkit opens for text.
inline int TooltipWidth(const std::string& text) {
  Toolkit();
  return platform::x11::TooltipWidth(text);
}

}  // namespace e2e
