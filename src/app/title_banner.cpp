#include "app/title_banner.h"

#include <algorithm>

PixelImage TitleBanner(platform::Platform& platform, int scale) {
  const int s = std::max(1, scale);
  const int kW = 272 * s, kH = 33 * s;
  PixelImage img = platform.DrawPicture(kW, kH, [s](platform::Canvas& canvas) {
    // The sun: a warm disc with a lighter core.
    canvas.SetColour({230, 120, 30});
    canvas.FillEllipse(6 * s, 5 * s, 23 * s, 23 * s);
    canvas.SetColour({255, 210, 90});
    canvas.FillEllipse(11 * s, 10 * s, 13 * s, 13 * s);
    // The name in white; it is tinted below.
    canvas.SetColour({255, 255, 255});
    canvas.Text("Tellumbra", platform::FontFace::kArialBold, 24 * s, 38 * s, 25 * s);
  });
  if (img.width != kW || img.height != kH || img.channels != 3) return img;

  for (int y = 0; y < kH; ++y) {
    // Gold at the top of the letters, deepening to orange at their foot.
    const double t = y / double(kH - 1);
    const double tint[3] = {255, 225 - 95 * t, 140 - 110 * t};
    for (int x = 34 * s; x < kW; ++x) {  // the sun keeps its own colours
      uint8_t* d = &img.pixels[(static_cast<size_t>(y) * kW + x) * 3];
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(d[c] * tint[c] / 255.0);
    }
  }
  return img;
}
