#include "platform/screen_metrics.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cmath>

namespace platform {

namespace {

float TwipsPerPixel(int pixels, int millimetres) {
  if (pixels <= 0 || millimetres <= 0) return 15.0f;
  const double dpi = std::round(pixels * 25.4 / millimetres);
  return dpi > 0 ? static_cast<float>(1440.0 / dpi) : 15.0f;
}

}  // namespace

bool OpenDisplay() {
  if (fl_display) return true;
  // fl_open_display() exits the process when it fails; ask Xlib first so that the caller
  // can report the failure in its own words.
  Display* probe = XOpenDisplay(nullptr);
  if (!probe) return false;
  XCloseDisplay(probe);
  fl_open_display();
  return fl_display != nullptr;
}

ScreenMetrics QueryScreenMetrics() {
  fl_open_display();
  const int screen = fl_screen;
  ScreenMetrics m;
  m.width_px = DisplayWidth(fl_display, screen);
  m.height_px = DisplayHeight(fl_display, screen);
  m.twips_per_pixel_x = TwipsPerPixel(m.width_px, DisplayWidthMM(fl_display, screen));
  m.twips_per_pixel_y = TwipsPerPixel(m.height_px, DisplayHeightMM(fl_display, screen));
  return m;
}

}  // namespace platform
