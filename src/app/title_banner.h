#pragma once

#include "image/pixel_image.h"
#include "platform/platform.h"

// 272 x 33 times scale, "Tellumbra" on black beside a small sun, drawn once with the desktop's
// fonts at that scale.
PixelImage TitleBanner(platform::Platform& platform, int scale = 1);
