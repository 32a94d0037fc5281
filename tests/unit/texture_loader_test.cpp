// LoadBitmapFile without a display: buffer sizes, palettes, refusals and the overflow rule.

#include "render/texture_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "recording_message_box.h"

namespace fs = std::filesystem;

namespace {

void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// A bitmap with a 40-byte header; 8-bit files get a palette whose entry i is (i, 255 - i, 7).
std::vector<uint8_t> MakeBmp(int32_t w, int32_t h, uint16_t bits, size_t pixel_bytes) {
  const size_t palette = bits == 8 ? 256 : 0;
  const size_t offset = 54 + palette * 4;
  std::vector<uint8_t> b(offset + pixel_bytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<uint32_t>(b.size()), 4);
  Put(b, 10, static_cast<uint32_t>(offset), 4);
  Put(b, 14, 40, 4);
  Put(b, 18, static_cast<uint32_t>(w), 4);
  Put(b, 22, static_cast<uint32_t>(h), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, bits, 2);
  for (size_t i = 0; i < palette; ++i) {
    b[54 + 4 * i] = 7;                                 // blue
    b[54 + 4 * i + 1] = static_cast<uint8_t>(255 - i);  // green
    b[54 + 4 * i + 2] = static_cast<uint8_t>(i);        // red
  }
  return b;
}

class LoadBitmapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tellumbra-load-XXXXXX";
    dir = mkdtemp(pattern);
    gl.BitmapHeader.biSize = 40;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::string dir;
  OGLModule gl;
  RecordingMessageBox messages;
};

TEST_F(LoadBitmapFileTest, TwentyFourBitRowsFillWidthTimesHeightTimesThree) {
  const std::string path = Write("a.bmp", MakeBmp(256, 128, 24, 256 * 128 * 3));
  ASSERT_TRUE(LoadBitmapFile(gl, messages, path));
  EXPECT_EQ(gl.PixelBytes.size(), 98304u);
  EXPECT_EQ(gl.BitmapHeader.biWidth, 256);
  EXPECT_EQ(gl.BitmapHeader.biHeight, 128);
  EXPECT_EQ(gl.BitmapHeader.biBitCount, 24);
  EXPECT_TRUE(gl.BitmapHandle.has_value());
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(LoadBitmapFileTest, EightBitPictureGetsThreeTimesItsImageSizeWithColoursResolved) {
  auto bytes = MakeBmp(256, 256, 8, 256 * 256);
  const size_t pixels = 54 + 256 * 4;
  bytes[pixels + 0] = 200;          // bottom-left pixel: palette entry 200
  bytes[pixels + 255 * 256] = 3;    // top-left pixel: entry 3
  ASSERT_TRUE(LoadBitmapFile(gl, messages, Write("p.bmp", bytes)));
  EXPECT_EQ(gl.BitmapHeader.biSizeImage, 65536u);
  EXPECT_EQ(gl.PixelBytes.size(), 196608u);
  EXPECT_EQ(gl.BitmapHeader.biBitCount, 24);
  const uint8_t* bottom = gl.PixelBytes.data();
  EXPECT_EQ((std::vector<int>{bottom[0], bottom[1], bottom[2]}), (std::vector<int>{7, 55, 200}));
  const uint8_t* top = gl.PixelBytes.data() + 255 * 768;
  EXPECT_EQ((std::vector<int>{top[0], top[1], top[2]}), (std::vector<int>{7, 252, 3}));
}

TEST_F(LoadBitmapFileTest, OtherDepthsBecomePaddedTwentyFourBitRows) {
  // 5 pixels at 24 bits need 15 bytes a row, padded to 16.
  ASSERT_TRUE(LoadBitmapFile(gl, messages, Write("odd.bmp", MakeBmp(5, 3, 24, 16 * 3))));
  EXPECT_EQ(gl.PixelBytes.size(), 48u);
  ASSERT_TRUE(LoadBitmapFile(gl, messages, Write("c.bmp", MakeBmp(4, 2, 32, 4 * 4 * 2))));
  EXPECT_EQ(gl.PixelBytes.size(), 24u);
  EXPECT_EQ(gl.BitmapHeader.biBitCount, 24);
}

TEST_F(LoadBitmapFileTest, RefusalShowsThePathAndKeepsThePreviousState) {
  ASSERT_TRUE(LoadBitmapFile(gl, messages, Write("ok.bmp", MakeBmp(4, 4, 24, 48))));
  const auto kept = gl.PixelBytes;
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  const auto whole = MakeBmp(4, 4, 24, 48);
  const std::vector<Case> cases = {
      {"empty.bmp", {}},
      {"short-header.bmp", std::vector<uint8_t>(whole.begin(), whole.begin() + 30)},
      {"short-pixels.bmp", MakeBmp(4, 4, 24, 47)},
      {"png.bmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"huge-in-small-file.bmp", MakeBmp(20000, 20000, 24, 4096)},
  };
  for (const auto& c : cases) {
    messages.texts.clear();
    const std::string path = Write(c.name, c.bytes);
    EXPECT_FALSE(LoadBitmapFile(gl, messages, path)) << c.name;
    ASSERT_EQ(messages.texts.size(), 1u) << c.name;
    EXPECT_EQ(messages.texts[0], "Fehler beim Laden:" + path);
    EXPECT_FALSE(gl.BitmapHandle.has_value());
    EXPECT_EQ(gl.PixelBytes, kept);
    EXPECT_EQ(gl.BitmapHeader.biWidth, 4);
  }
  messages.texts.clear();
  EXPECT_FALSE(LoadBitmapFile(gl, messages, dir + "/missing.bmp"));
  EXPECT_FALSE(LoadBitmapFile(gl, messages, dir));  // a folder is not a file
  EXPECT_EQ(messages.texts.size(), 2u);
}

TEST_F(LoadBitmapFileTest, SizeBeyondThirtyTwoBitsIsFatalBeforeAnythingIsAllocated) {
  const std::string path = Write("big.bmp", MakeBmp(100000, 100000, 24, 4096));
  EXPECT_THROW(LoadBitmapFile(gl, messages, path), SizeOverflowError);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_TRUE(gl.PixelBytes.empty());
  // An 8-bit picture overflows on three times its image size.
  const std::string eight = Write("big8.bmp", MakeBmp(30000, 30000, 8, 4096));
  EXPECT_THROW(LoadBitmapFile(gl, messages, eight), SizeOverflowError);
}

}  // namespace
