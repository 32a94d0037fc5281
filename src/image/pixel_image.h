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
