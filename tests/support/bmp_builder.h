#pragma once

// Crafted bitmap files for tests: a file header and a 40-byte info header, an optional palette
// whose entry i is (red i, green 255 - i, blue 7), and zeroed pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

inline void PutLE(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// pixel_bytes defaults to the stored rows' full size.
inline std::vector<uint8_t> MakeBmp(int32_t w, int32_t h, uint16_t bits, uint32_t compression = 0,
                                    uint32_t palette = 0, size_t pixel_bytes = SIZE_MAX) {
  const size_t offset = 14 + 40 + palette * 4;
  const int64_t stride = ((static_cast<int64_t>(w) * bits + 31) / 32) * 4;
  if (pixel_bytes == SIZE_MAX) pixel_bytes = static_cast<size_t>(stride * (h < 0 ? -h : h));
  std::vector<uint8_t> b(offset + pixel_bytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutLE(b, 2, static_cast<uint32_t>(b.size()), 4);
  PutLE(b, 10, static_cast<uint32_t>(offset), 4);
  PutLE(b, 14, 40, 4);
  PutLE(b, 18, static_cast<uint32_t>(w), 4);
  PutLE(b, 22, static_cast<uint32_t>(h), 4);
  PutLE(b, 26, 1, 2);
  PutLE(b, 28, bits, 2);
  PutLE(b, 30, compression, 4);
  PutLE(b, 46, palette, 4);
  for (size_t i = 0; i < palette; ++i) {
    b[54 + 4 * i] = 7;                                  // blue
    b[54 + 4 * i + 1] = static_cast<uint8_t>(255 - i);  // green
    b[54 + 4 * i + 2] = static_cast<uint8_t>(i);        // red
  }
  return b;
}
