#pragma once

#include <cmath>

#include "core/rounding.h"

// Designed lengths are in twips; the display converts them with its own twips per pixel.
inline float TwipsToPixelsF(float twips, float twips_per_pixel) { return twips / twips_per_pixel; }

// Rounded to the nearest whole pixel, ties to even.
inline int TwipsToPixels(float twips, float twips_per_pixel) {
  return RoundToInt(TwipsToPixelsF(twips, twips_per_pixel));
}

// A point size as a pixel size on a display with the given twips (1/1440 inch) per pixel:
// 8.25 points is 11 pixels at 96 dpi.
// Halves round away from zero here, as font sizes always have.
inline int PointsToPixels(double points, float twips_per_pixel) {
  return static_cast<int>(std::lround(points * 20.0 / static_cast<double>(twips_per_pixel)));
}
