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

// Reads the default screen of the open display. The resolution is taken as a whole number of
// dots per inch, as the X server was configured (Xvfb -dpi 96 reports 338 mm for 1280 pixels).
ScreenMetrics QueryScreenMetrics();

// Opens the X display through FLTK; false when there is none to open.
bool OpenDisplay();

}  // namespace platform
