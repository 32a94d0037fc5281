// The views' pixel format, as every backend ranks its platform's candidates.

#include <gtest/gtest.h>

#include <vector>

#include "platform/pixel_format.h"

namespace {

using platform::PixelFormatTraits;

PixelFormatTraits Rgb(int bits, int alpha, int depth, int extras = 0, bool caveat = false) {
  return PixelFormatTraits{bits, bits, bits, alpha, depth, extras, caveat};
}

TEST(ViewFormatTest, TheRuleTakesTheFormatTheViewsAskFor) {
  const struct {
    const char* what;
    std::vector<PixelFormatTraits> candidates;
    int best;
  } cases[] = {
      {"no alpha before anything else", {Rgb(8, 8, 16), Rgb(5, 0, 32, 8, true)}, 1},
      {"8 bits a channel before 10 (XBGR2101010)", {Rgb(10, 0, 16), Rgb(8, 0, 16)}, 1},
      {"8 bits a channel before fewer", {Rgb(5, 0, 16), Rgb(8, 0, 24)}, 1},
      {"the least depth from 16 bits on", {Rgb(8, 0, 32), Rgb(8, 0, 24), Rgb(8, 0, 16)}, 2},
      {"a depth short of 16 bits never", {Rgb(8, 0, 0), Rgb(8, 0, 15), Rgb(8, 8, 24)}, 2},
      {"the fewest extras", {Rgb(8, 0, 24, 8), Rgb(8, 0, 24)}, 1},
      {"no caveat", {Rgb(8, 0, 24, 0, true), Rgb(8, 0, 24)}, 1},
      {"the platform's order last", {Rgb(8, 0, 24), Rgb(8, 0, 24)}, 0},
      {"none with depth", {Rgb(8, 0, 0)}, -1},
      {"no candidates", {}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::BestViewFormat(c.candidates), c.best) << c.what;
}

}  // namespace
