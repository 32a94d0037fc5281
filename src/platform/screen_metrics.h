#pragma once

namespace platform {

// The screen as the layout sees it: its size and its twips (1/1440 inch) per pixel.
struct ScreenMetrics {
  int width_px = 0;
  int height_px = 0;
  float twips_per_pixel_x = 15.0f;
  float twips_per_pixel_y = 15.0f;

  float WidthTwips() const { return static_cast<float>(width_px) * twips_per_pixel_x; }
  float HeightTwips() const { return static_cast<float>(height_px) * twips_per_pixel_y; }
};

}  // namespace platform
