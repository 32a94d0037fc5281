#include "app/fps_text.h"

#include <cmath>
#include <cstdio>

std::string FpsCaption(double fps) {
  std::string caption = "FPS  ";
  const double whole = std::round(fps);  // halves away from zero
  if (!std::isfinite(whole) || whole == 0.0) return caption;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  return caption + digits;
}
