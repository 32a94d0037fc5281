#pragma once

#include "core/rounding.h"

// Designed lengths are in twips; the display converts them with its own twips per pixel.
inline float TwipsToPixelsF(float twips, float twips_per_pixel) { return twips / twips_per_pixel; }

// Rounded to the nearest whole pixel, ties to even.
inline int TwipsToPixels(float twips, float twips_per_pixel) {
  return RoundToInt(TwipsToPixelsF(twips, twips_per_pixel));
}
