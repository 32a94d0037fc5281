#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/controls.h"

namespace platform {

// The error box as every desktop lays it out: its measures at 96 dpi in logical pixels, each
// multiplied by the desktop's scale (Xft.dpi over 96 on X11, the surface's scale on Wayland),
// so that the box grows with the rest of the desktop.
struct ErrorBoxMeasures {
  static constexpr int kTextPixels = 13;  // the message's and OK's font
  static constexpr int kMargin = 16;
  static constexpr int kSign = 32;  // the error sign's square
  static constexpr int kButtonW = 80, kButtonH = 26;
  static constexpr int kLeastWidth = 260;
  static constexpr int kWrapWidth = 420;  // where a long message wraps
};

struct ErrorBoxLayout {
  int width = 0, height = 0;  // the box's client area
  int text_pixels = 0;        // the font's size
  int wrap_width = 0;         // the width the text is wrapped at
  ControlRect sign, text, button;
};

// The text's size in pixels, wrapped at `wrap_width`, as the desktop's toolkit draws it; a text
// that cannot be wrapped so narrow may be wider.
using MeasureText = std::function<void(int wrap_width, int text_pixels, int& w, int& h)>;

// The box at `scale`: the sign at the top left, the text right of it (centred on the sign's
// height when it is shorter), OK centred below, and the box as wide as they need, at least
// its least width.
inline ErrorBoxLayout LayOutErrorBox(double scale, const MeasureText& measure) {
  using M = ErrorBoxMeasures;
  const auto px = [scale](int logical) { return static_cast<int>(std::lround(logical * std::max(scale, 0.1))); };
  ErrorBoxLayout l;
  l.text_pixels = px(M::kTextPixels);
  l.wrap_width = px(M::kWrapWidth);
  int text_w = 0, text_h = 0;
  measure(l.wrap_width, l.text_pixels, text_w, text_h);
  const int margin = px(M::kMargin), sign = px(M::kSign);
  l.width = std::max(px(M::kLeastWidth), margin * 3 + sign + text_w);
  l.height = margin * 3 + std::max(sign, text_h) + px(M::kButtonH);
  l.sign = ControlRect{margin, margin, sign, sign};
  l.text = ControlRect{margin * 2 + sign, margin + std::max(0, (sign - text_h) / 2), text_w, text_h};
  l.button = ControlRect{(l.width - px(M::kButtonW)) / 2, l.height - margin - px(M::kButtonH), px(M::kButtonW),
                         px(M::kButtonH)};
  return l;
}

// The error sign, a red disc with a white cross, in its square of `size` pixels: the cross's
// arms reach 7/32 of the square from its centre each way, in a line 3/32 of it wide.
struct ErrorSign {
  static constexpr unsigned char kDisc[3] = {204, 26, 26};
  static double CrossHalf(int size) { return size * 7.0 / 32.0; }
  static double LineWidth(int size) { return std::max(1.0, size * 3.0 / 32.0); }
};

}  // namespace platform
