#pragma once

// PNG files read back with libpng, for tests that compare pictures with references.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/pixel_image.h"

namespace test_png {

// The picture with the channels it was stored with (grey, grey and alpha, RGB or RGBA), 8 bits
// each, rows from the top; nothing when it cannot be read.
std::optional<PixelImage> Decode(const std::vector<uint8_t>& png);
std::optional<PixelImage> ReadFile(const std::string& path);

}  // namespace test_png
