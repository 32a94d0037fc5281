#include "platform/pixel_format.h"

#include <algorithm>
#include <array>

namespace platform {

int BestViewFormat(const std::vector<PixelFormatTraits>& candidates) {
  int best = -1;
  std::array<int, 7> best_key{};
  for (size_t i = 0; i < candidates.size(); ++i) {
    const PixelFormatTraits& c = candidates[i];
    if (c.depth < kViewDepthBits) continue;
    int short_bits = 0, extra_bits = 0;
    for (const int channel : {c.red, c.green, c.blue}) {
      short_bits += std::max(0, kViewChannelBits - channel);
      extra_bits += std::max(0, channel - kViewChannelBits);
    }
    const std::array<int, 7> key{c.alpha, short_bits, extra_bits, c.depth - kViewDepthBits, c.extras,
                                 c.caveat ? 1 : 0, static_cast<int>(i)};
    if (best < 0 || key < best_key) {
      best = static_cast<int>(i);
      best_key = key;
    }
  }
  return best;
}

}  // namespace platform
