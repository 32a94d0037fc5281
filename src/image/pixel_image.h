#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture in memory: pixels row by row from the top, `channels` bytes each: 3 for RGB, 4 for
// RGB with a mask (alpha 0 where the mask leaves the background showing, 255 elsewhere).
struct PixelImage {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::vector<uint8_t> pixels;

  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * channels];
  }
};

// Copies a row of count pixels from RGB order to BGR order, or back (the same swap), from
// from_channels bytes a pixel to to_channels bytes a pixel, as device bitmaps want them. A
// fourth byte in `to` takes the fourth of `from`, or 255 where `from` has none.
inline void CopyRowSwappingRedAndBlue(const uint8_t* from, int from_channels, uint8_t* to, int to_channels,
                                      int count) {
  for (int x = 0; x < count; ++x, from += from_channels, to += to_channels) {
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
    if (to_channels == 4) to[3] = from_channels == 4 ? from[3] : 255;
  }
}
