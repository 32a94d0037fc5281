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

// A screen of w x h pixels at the given resolutions (dots per inch) each way; a resolution that
// says nothing (0 or less) counts as the designed 96.
inline ScreenMetrics ScreenAt(int w, int h, double dpi_x, double dpi_y) {
  auto twips = [](double dpi) { return static_cast<float>(1440.0 / (dpi > 0 ? dpi : 96.0)); };
  return ScreenMetrics{w, h, twips(dpi_x), twips(dpi_y)};
}

// The monitors a desktop lists, or the whole w x h screen as the one monitor where it lists
// none: there is always at least one.
inline std::vector<MonitorRect> MonitorsOrScreen(std::vector<MonitorRect> listed, int w, int h) {
  if (listed.empty()) listed.push_back(MonitorRect{0, 0, w, h, true});
  return listed;
}

}  // namespace platform
