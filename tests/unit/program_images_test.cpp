// The pictures the program draws for itself.

#include "app/program_images.h"

#include <gtest/gtest.h>

namespace {

TEST(PaperClipIcon, IsAGreyClipOnATransparentBackground) {
  const PixelImage icon = PaperClipIcon();
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.channels, 4);
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint8_t* p = icon.At(x, y);
      ASSERT_TRUE(p[3] == 0 || p[3] == 255) << "the mask is all or nothing";
      if (p[3] == 0) continue;
      ++opaque;
      EXPECT_LE(std::abs(p[0] - p[1]), 2) << "grey at " << x << "," << y;
      EXPECT_GE(p[0], 100);
    }
  }
  // A wire, not a blot: a small part of the icon, but more than a few pixels.
  EXPECT_GT(opaque, 100);
  EXPECT_LT(opaque, 400);
  for (int corner : {0, 31}) {
    EXPECT_EQ(icon.At(corner, corner)[3], 0);
    EXPECT_EQ(icon.At(corner, 31 - corner)[3], 0);
  }
}

TEST(PaperClipIcon, IsTheSameClipAtEverySizeTheDesktopAsksFor) {
  for (int size : {16, 48, 64, 128, 256}) {
    const PixelImage icon = PaperClipIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) opaque += icon.At(x, y)[3] == 255;
    }
    // The 32-pixel clip covers between 10 % and 39 % of its square; so does every size.
    const double share = opaque / double(size * size);
    EXPECT_GT(share, 0.08) << size;
    EXPECT_LT(share, 0.40) << size;
    EXPECT_EQ(icon.At(0, 0)[3], 0) << size;
    EXPECT_EQ(icon.At(size - 1, size - 1)[3], 0) << size;
  }
}

TEST(FullScreenIcon, IsAFrameWithFourArrowsPointingOut) {
  const PixelImage icon = FullScreenIcon();
  ASSERT_EQ(icon.width, 20);
  ASSERT_EQ(icon.height, 20);
  ASSERT_EQ(icon.channels, 3);
  auto grey = [&](int x, int y) { return icon.At(x, y)[0]; };
  EXPECT_EQ(grey(0, 0), 0);      // on black
  EXPECT_EQ(grey(2, 2), 192);    // the frame, light grey
  EXPECT_EQ(grey(17, 10), 192);
  EXPECT_EQ(grey(10, 10), 0);    // the middle stays black
  // Each arrow is white, narrow at its tip by the frame and wider behind it.
  auto white_run = [&](int row) {
    int n = 0;
    for (int x = 3; x < 17; ++x) n += grey(x, row) == 255;
    return n;
  };
  EXPECT_EQ(white_run(3), 2);
  EXPECT_EQ(white_run(5), 6);
  // The same arrow turned to the other three sides.
  for (int a = 0; a < 20; ++a) {
    for (int b = 0; b < 20; ++b) {
      if (grey(a, b) != 255) continue;
      EXPECT_EQ(grey(a, 19 - b), 255) << a << "," << b;
      EXPECT_EQ(grey(b, a), 255) << a << "," << b;
    }
  }
}

}  // namespace
