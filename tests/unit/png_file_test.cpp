// The icon as a PNG file, read back with libpng.

#include "image/png_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/program_images.h"
#include "png_reader.h"

namespace {

TEST(PngFile, ReadsBackAsTheSamePixels) {
  for (const PixelImage& picture : {PaperClipIcon(), FullScreenIcon()}) {
    const auto read = test_png::Decode(EncodePng(picture));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width, picture.width);
    ASSERT_EQ(read->height, picture.height);
    ASSERT_EQ(read->channels, picture.channels);
    EXPECT_EQ(read->pixels, picture.pixels);
  }
}

}  // namespace
