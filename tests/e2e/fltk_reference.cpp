#include "fltk_reference.h"

#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>

#include <memory>

namespace e2e {

namespace {

void OpenFltk() {
  static bool open = false;
  if (open) return;
  fl_open_display();
  Fl::set_font(FL_FREE_FONT, " Arial");
  open = true;
}

}  // namespace

Image DrawWrappedCaption(const std::string& text, int w, int h, int size_px, Rgb colour) {
  OpenFltk();
  Fl_Image_Surface surface(w, h);
  surface.set_current();
  fl_color(FL_BLACK);
  fl_rectf(0, 0, w, h);
  fl_color(fl_rgb_color(static_cast<uchar>(colour.r), static_cast<uchar>(colour.g),
                        static_cast<uchar>(colour.b)));
  fl_font(FL_FREE_FONT, size_px);
  fl_draw(text.c_str(), 0, 0, w, h, FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
  std::unique_ptr<Fl_RGB_Image> shot(surface.image());
  Fl_Display_Device::display_device()->set_current();

  Image out;
  out.w = w;
  out.h = h;
  out.rgb.assign(static_cast<size_t>(w * h * 3), 0);
  const auto* src = reinterpret_cast<const uint8_t*>(shot->data()[0]);
  const int line = shot->ld() ? shot->ld() : w * shot->d();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        out.rgb[static_cast<size_t>((y * w + x) * 3 + c)] = src[y * line + x * shot->d() + c];
      }
    }
  }
  return out;
}

int TooltipWidth(const std::string& text) {
  OpenFltk();
  fl_font(Fl_Tooltip::font(), Fl_Tooltip::size());
  int w = Fl_Tooltip::wrap_width();
  int h = 0;
  fl_measure(text.c_str(), w, h, 0);
  return w + 2 * Fl_Tooltip::margin_width();
}

}  // namespace e2e
