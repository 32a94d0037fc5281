#pragma once

#include "app/program_images.h"

// 272 x 33, "Tellumbra" on black beside a small sun, drawn once with the display's fonts.
PixelImage TitleBanner();
