#pragma once

#include <cstdint>
#include <vector>

#include "image/pixel_image.h"

// Pictures as one Windows icon file: an entry per picture, each stored as a PNG (which Windows
// takes for icons of any size since Vista), largest last.
std::vector<uint8_t> EncodeIco(const std::vector<PixelImage>& pictures);
