// LoadBitmapFile without a display: buffer sizes, palettes, refusals and the overflow rule.

#include "render/texture_loader.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <chrono>

#include <filesystem>
#include <fstream>
#include <functional>

#include "bmp_builder.h"
#include "recording_error_box.h"

namespace fs = std::filesystem;

namespace {

// The loader's tests give 8-bit files a full palette.
std::vector<uint8_t> LoaderBmp(int32_t w, int32_t h, uint16_t bits, size_t pixel_bytes) {
  return MakeBmp(w, h, bits, 0, bits == 8 ? 256u : 0u, pixel_bytes);
}

class LoadBitmapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own in the system's temporary folder, whichever the system.
    static int made = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir = (fs::temp_directory_path() / ("tellumbra-load-" + std::to_string(stamp) + "-" + std::to_string(++made)))
              .string();
    fs::create_directories(dir);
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
  RecordingErrorBox messages;
};

TEST_F(LoadBitmapFileTest, TwentyFourBitRowsFillWidthTimesHeightTimesThree) {
  const std::string path = Write("a.bmp", LoaderBmp(256, 128, 24, 256 * 128 * 3));
  ASSERT_TRUE(LoadBitmapFile(gl, messages, path));
  EXPECT_EQ(gl.PixelBytes.size(), 98304u);
  EXPECT_EQ(gl.BitmapHeader.biWidth, 256);
  EXPECT_EQ(gl.BitmapHeader.biHeight, 128);
  EXPECT_EQ(gl.BitmapHeader.biBitCount, 24);
  EXPECT_TRUE(gl.BitmapHandle.has_value());
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(LoadBitmapFileTest, EightBitPictureGetsThreeTimesItsImageSizeWithColoursResolved) {
  auto bytes = LoaderBmp(256, 256, 8, 256 * 256);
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
  ASSERT_TRUE(LoadBitmapFile(gl, messages, Write("odd.bmp", LoaderBmp(5, 3, 24, 16 * 3))));
  EXPECT_EQ(gl.PixelBytes.size(), 48u);
  ASSERT_TRUE(LoadBitmapFile(gl, messages, Write("c.bmp", LoaderBmp(4, 2, 32, 4 * 4 * 2))));
  EXPECT_EQ(gl.PixelBytes.size(), 24u);
  EXPECT_EQ(gl.BitmapHeader.biBitCount, 24);
}

TEST_F(LoadBitmapFileTest, RefusalShowsThePathAndKeepsThePreviousState) {
  ASSERT_TRUE(LoadBitmapFile(gl, messages, Write("ok.bmp", LoaderBmp(4, 4, 24, 48))));
  const auto kept = gl.PixelBytes;
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  const auto whole = LoaderBmp(4, 4, 24, 48);
  const std::vector<Case> cases = {
      {"empty.bmp", {}},
      {"short-header.bmp", std::vector<uint8_t>(whole.begin(), whole.begin() + 30)},
      {"short-pixels.bmp", LoaderBmp(4, 4, 24, 47)},
      {"png.bmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"huge-in-small-file.bmp", LoaderBmp(20000, 20000, 24, 4096)},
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

TEST_F(LoadBitmapFileTest, RefusesWhatTheViewsCannotTakeBeforeReadingItsPixels) {
  gl.MaxTextureSize = 64;
  struct Case {
    std::string name;
    std::function<void(const std::string&)> make;
  };
  auto sparse = [](uint64_t size, std::vector<uint8_t> head) {
    return [size, head](const std::string& path) {
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
      fs::resize_file(path, size);
    };
  };
  std::vector<Case> cases = {
      {"sparse-2GiB.bmp", sparse(uint64_t{1} << 31, {})},
      // Wider than the GL's largest texture.
      {"too-wide.bmp", sparse(54 + 68 * 3 * 1, LoaderBmp(65, 1, 24, 0))},
      {"too-high.bmp", sparse(54 + 4 * 65, LoaderBmp(1, 65, 24, 0))},
      // A small picture in a file longer than any picture the program reads: refused on its
      // size, before anything is read (or, in the browser, fetched).
      {"long-file.bmp", sparse(kMaxPictureFileBytes + 1, LoaderBmp(2, 2, 24, 16))},
  };
#if !defined(_WIN32)
  // Opening a FIFO for reading would wait for a writer for ever.
  cases.push_back({"fifo.bmp", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }});
#endif
  for (const Case& c : cases) {
    messages.texts.clear();
    const std::string path = dir + "/" + c.name;
    c.make(path);
    EXPECT_FALSE(LoadBitmapFile(gl, messages, path)) << c.name;
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Fehler beim Laden:" + path}) << c.name;
    EXPECT_TRUE(gl.PixelBytes.empty()) << c.name;
  }
  // More pixels than the program reads, within the GL's limits: 4097 x 4097 is just past it.
  gl.MaxTextureSize = 16384;
  const std::string big = dir + "/big.bmp";
  const int64_t row = (4097 * 3 + 3) / 4 * 4;
  sparse(54 + static_cast<uint64_t>(row) * 4097, LoaderBmp(4097, 4097, 24, 0))(big);
  ASSERT_GT(static_cast<uint64_t>(row) * 4097, kMaxPixelBufferBytes);
  EXPECT_FALSE(LoadBitmapFile(gl, messages, big));
  EXPECT_TRUE(gl.PixelBytes.empty());
  // The largest picture it takes: 4096 x 4096.
  const std::string largest = dir + "/largest.bmp";
  sparse(54 + uint64_t{4096} * 3 * 4096, LoaderBmp(4096, 4096, 24, 0))(largest);
  EXPECT_TRUE(LoadBitmapFile(gl, messages, largest));
  EXPECT_EQ(gl.PixelBytes.size(), kMaxPixelBufferBytes);
}

TEST_F(LoadBitmapFileTest, SizeBeyondThirtyTwoBitsIsFatalBeforeAnythingIsAllocated) {
  const std::string path = Write("big.bmp", LoaderBmp(100000, 100000, 24, 4096));
  EXPECT_THROW(LoadBitmapFile(gl, messages, path), SizeOverflowError);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_TRUE(gl.PixelBytes.empty());
  // An 8-bit picture overflows on three times its image size.
  const std::string eight = Write("big8.bmp", LoaderBmp(30000, 30000, 8, 4096));
  EXPECT_THROW(LoadBitmapFile(gl, messages, eight), SizeOverflowError);
}

}  // namespace
