#pragma once

// Text and pictures drawn with cairo and pango, as every surface of this backend draws them:
// the faces as fontconfig resolves "Arial".

#include <cairo.h>
#include <pango/pangocairo.h>

#include <functional>
#include <string>
#include <utility>

#include "image/pixel_image.h"
#include "platform/canvas.h"
#include "platform/controls.h"

namespace platform::wayland {

void SetColour(cairo_t* cr, Rgb c);
// Text laid out by pango in a face at a size in pixels. The caller unrefs it.
PangoLayout* LayoutOf(cairo_t* cr, const std::string& text, FontFace face, double pixels);
// The size in pixels of the layout that make gives.
std::pair<int, int> MeasuredSize(const std::function<PangoLayout*(cairo_t*)>& make);
// Draws text with its baseline at y.
void PaintText(cairo_t* cr, const std::string& text, FontFace face, int pixels, Rgb colour, double x,
               double baseline_y);
// Centred from top to bottom in the rectangle; centred and wrapped at its width as a label
// shows its caption, or from its left edge on one line.
void PaintTextIn(cairo_t* cr, const std::string& text, const TextStyle& style, const ControlRect& r, bool centred);

// A picture drawn with cairo and pango, as the program's own pictures are.
class CairoCanvas final : public Canvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}
  void SetColour(Rgb colour) override { colour_ = colour; }
  void FillEllipse(int left, int top, int width, int height) override;
  void Text(const std::string& text, FontFace face, int pixels, int x, int baseline_y) override;

 private:
  cairo_t* cr_;
  Rgb colour_{255, 255, 255};
};

// A picture as a cairo image surface (the pixels copied), and back.
cairo_surface_t* ImageOf(const PixelImage& picture);
PixelImage PictureOf(cairo_surface_t* image);

}  // namespace platform::wayland
