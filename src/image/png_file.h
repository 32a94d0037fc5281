#pragma once

#include <cstdint>
#include <vector>

#include "image/pixel_image.h"

// A picture as a PNG file: 8 bits per channel, RGB or RGBA as the picture has them, stored
// without compression (the icon is a few kilobytes), so that no compression library is needed.
std::vector<uint8_t> EncodePng(const PixelImage& image);
