#include "platform/wayland/wl_text.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::wayland {

void SetColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

PangoLayout* LayoutOf(cairo_t* cr, const std::string& text, FontFace face, double pixels) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Arial");
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_font_description_set_weight(font, face == FontFace::kArialBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

std::pair<int, int> MeasuredSize(const std::function<PangoLayout*(cairo_t*)>& make) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  PangoLayout* layout = make(cr);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return {w, h};
}

void PaintText(cairo_t* cr, const std::string& text, FontFace face, int pixels, Rgb colour, double x,
               double baseline_y) {
  PangoLayout* layout = LayoutOf(cr, text, face, pixels);
  SetColour(cr, colour);
  cairo_move_to(cr, x, baseline_y - pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE));
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void PaintTextIn(cairo_t* cr, const std::string& text, const TextStyle& style, const ControlRect& r, bool centred) {
  PangoLayout* layout = LayoutOf(cr, text, style.face, style.pixels);
  if (centred) {
    pango_layout_set_width(layout, r.width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  }
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  SetColour(cr, style.colour);
  cairo_move_to(cr, r.left, r.top + (r.height - h) / 2.0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void CairoCanvas::FillEllipse(int left, int top, int width, int height) {
  if (width <= 0 || height <= 0) return;
  cairo_save(cr_);
  cairo_translate(cr_, left + width / 2.0, top + height / 2.0);
  cairo_scale(cr_, width / 2.0, height / 2.0);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr_);
  wayland::SetColour(cr_, colour_);
  cairo_fill(cr_);
}

void CairoCanvas::Text(const std::string& text, FontFace face, int pixels, int x, int baseline_y) {
  PaintText(cr_, text, face, pixels, colour_, x, baseline_y);
}

cairo_surface_t* ImageOf(const PixelImage& picture) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = picture.At(x, y);
      row[x] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

PixelImage PictureOf(cairo_surface_t* image) {
  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  PixelImage img{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(row[x] >> 16);
      p[1] = static_cast<uint8_t>(row[x] >> 8);
      p[2] = static_cast<uint8_t>(row[x]);
    }
  }
  return img;
}

}  // namespace platform::wayland
