#pragma once

#include "image/pixel_image.h"

// The program's own pictures, drawn in code: the window icon (a paper clip) and the
// full-screen button's icon. The title banner needs a font, so it is drawn on the display
// (title_banner.h).

// size x size (32 for the window), a grey paper clip on a transparent background.
PixelImage PaperClipIcon(int size = 32);

// 20 x 20 times scale, a light grey screen frame on black with four white arrows pointing
// outwards: a picture of whole pixels, each drawn as a scale x scale block.
PixelImage FullScreenIcon(int scale = 1);
