// The icon as a PNG file, read back with FLTK's PNG reader.

#include "image/png_file.h"

#include <FL/Fl_PNG_Image.H>
#include <gtest/gtest.h>

#include "app/program_images.h"

namespace {

TEST(PngFile, ReadsBackAsTheSamePixels) {
  for (const PixelImage& picture : {PaperClipIcon(), FullScreenIcon()}) {
    const std::vector<uint8_t> png = EncodePng(picture);
    Fl_PNG_Image read(nullptr, png.data(), static_cast<int>(png.size()));
    ASSERT_EQ(read.fail(), 0);
    ASSERT_EQ(read.w(), picture.width);
    ASSERT_EQ(read.h(), picture.height);
    ASSERT_EQ(read.d(), picture.channels);
    const auto* p = reinterpret_cast<const uint8_t*>(read.data()[0]);
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), p));
  }
}

}  // namespace
