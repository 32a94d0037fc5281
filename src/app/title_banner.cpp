#include "app/title_banner.h"

#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <memory>

#include "app/fonts.h"

PixelImage TitleBanner() {
  constexpr int kW = 272, kH = 33;
  PixelImage img{kW, kH, 3, std::vector<uint8_t>(kW * kH * 3, 0)};

  Fl_Image_Surface surface(kW, kH);
  surface.set_current();
  fl_color(FL_BLACK);
  fl_rectf(0, 0, kW, kH);
  // The sun: a warm disc with a lighter core.
  fl_color(fl_rgb_color(230, 120, 30));
  fl_pie(6, 5, 23, 23, 0, 360);
  fl_color(fl_rgb_color(255, 210, 90));
  fl_pie(11, 10, 13, 13, 0, 360);
  // The name in white; it is tinted below.
  fl_color(FL_WHITE);
  fl_font(ArialBold(), 24);
  fl_draw("Tellumbra", 38, 25);
  std::unique_ptr<Fl_RGB_Image> shot(surface.image());
  Fl_Display_Device::display_device()->set_current();
  if (!shot || shot->w() != kW || shot->h() != kH || shot->d() < 3) return img;

  const auto* src = reinterpret_cast<const uint8_t*>(shot->data()[0]);
  const int line = shot->ld() ? shot->ld() : kW * shot->d();
  for (int y = 0; y < kH; ++y) {
    // Gold at the top of the letters, deepening to orange at their foot.
    const double t = y / double(kH - 1);
    const double tint[3] = {255, 225 - 95 * t, 140 - 110 * t};
    for (int x = 0; x < kW; ++x) {
      const uint8_t* s = src + y * line + x * shot->d();
      uint8_t* d = &img.pixels[(static_cast<size_t>(y) * kW + x) * 3];
      const bool text = x >= 34;  // the sun keeps its own colours
      for (int c = 0; c < 3; ++c) {
        d[c] = text ? static_cast<uint8_t>(s[c] * tint[c] / 255.0) : s[c];
      }
    }
  }
  return img;
}
