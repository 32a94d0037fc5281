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

  float WidthTwips() const { return static_cast<float>(width_px) * twips_per_pixel_x; }
  float HeightTwips() const { return static_cast<float>(height_px) * twips_per_pixel_y; }
};

// One monitor's part of the screen, in pixels.
struct MonitorRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool primary = false;
  bool operator==(const MonitorRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height && primary == o.primary;
  }
};

}  // namespace platform
