#pragma once

#include <vector>

namespace platform {

// The screen as the layout sees it: its size and its twips (1/1440 inch) per pixel, which
// follow the desktop's logical resolution where it sets one.
struct ScreenMetrics {
  int width_px = 0;
  int height_px = 0;
  float twips_per_pixel_x = 15.0f;
  float twips_per_pixel_y = 15.0f;

  // The resolution over 96 dpi, the one the window was designed for: 2 at 192 dpi.
  double Scale() const { return 15.0 / static_cast<double>(twips_per_pixel_y); }
};

// One monitor's part of the screen, in pixels.
struct MonitorRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool primary = false;
};

}  // namespace platform
