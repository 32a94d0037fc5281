#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The program's own pictures, drawn in code: the window icon (a paper clip) and the
// full-screen button's icon. The title banner needs a font, so it is drawn on the display
// (title_banner.h).

// Pixels row by row from the top, `channels` bytes each: 3 for RGB, 4 for RGB with a mask
// (alpha 0 where the mask leaves the background showing, 255 elsewhere).
struct PixelImage {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::vector<uint8_t> pixels;

  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * channels];
  }
};

// 32 x 32, a grey paper clip on a transparent background.
PixelImage PaperClipIcon();

// 20 x 20, a light grey screen frame on black with four white arrows pointing outwards.
PixelImage FullScreenIcon();
