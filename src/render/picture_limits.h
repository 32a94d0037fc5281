#pragma once

#include <cstdint>

#include "image/bmp_decoder.h"

// The largest 24-bit pixel buffer a picture may need: 48 MiB, a 4096 x 4096 picture. The file,
// the buffer and a texture in each context then stay well within 400 MB.
constexpr uint64_t kMaxPixelBufferBytes = uint64_t{48} << 20;

// The largest picture file read: the largest buffer, as 32-bit pixels, after the largest
// headers. Larger files are refused before any of them is read (or, in the browser, fetched).
constexpr uint64_t kMaxPictureFileBytes = kMaxPixelBufferBytes / 3 * 4 + image::BmpImage::kHeadBytes;
