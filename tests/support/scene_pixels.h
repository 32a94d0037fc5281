#pragma once

// The frame just drawn in the current context, read back as rows from the top, RGB.

#include <cstdint>
#include <vector>

#include "platform/gl_api.h"

inline std::vector<uint8_t> ReadFrameRgb(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
      uint8_t* q = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      q[0] = p[0], q[1] = p[1], q[2] = p[2];
    }
  }
  return rgb;
}
