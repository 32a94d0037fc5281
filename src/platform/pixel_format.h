#pragma once

// The views' pixel format, as one rule for every backend: each lists the formats its platform
// offers that can draw the views at all (double-buffered RGBA for its surfaces), with what
// each holds, and the same ranking takes the best.

#include <vector>

namespace platform {

struct PixelFormatTraits {
  int red = 0, green = 0, blue = 0, alpha = 0;
  int depth = 0;
  // Stencil, accumulation and auxiliary buffers and samples: bits the views never use.
  int extras = 0;
  // Slow or non-conformant, as the platform marks it.
  bool caveat = false;
};

// What the views ask for: 8 bits a channel, no alpha bits (so that a blend with the
// destination's alpha reads 1.0), and a depth buffer of at least 16 bits.
inline constexpr int kViewChannelBits = 8;
inline constexpr int kViewDepthBits = 16;

// The index of the best of the candidates for the views, -1 when none has a depth buffer of
// the bits asked for. Better, in this order: no alpha bits; no channel short of 8 bits; none
// beyond them (a 10-bit format costs the compositor more and shows nothing more); the least
// depth from 16 bits on; the fewest extras; no caveat; earlier in the platform's list.
int BestViewFormat(const std::vector<PixelFormatTraits>& candidates);

}  // namespace platform
