// The bitmap decoder against the BMP Suite corpus beside the project and a few crafted files.

#include "image/bmp_decoder.h"
#include "platform/file_bytes.h"
#include "png_reader.h"

#include "bmp_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

fs::path SuiteDir() { return fs::path(TELLUMBRA_SOURCE_DIR) / ".." / "shared" / "testdata" / "bmpsuite"; }

std::vector<uint8_t> ReadFile(const fs::path& p) {
  auto bytes = platform::ReadWholeFile(p.string(), 64 << 20);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

#define REQUIRE_SUITE()                                                                  \
  if (!fs::is_directory(SuiteDir())) {                                                   \
    GTEST_SKIP() << "BMP Suite corpus not found at " << SuiteDir()                       \
                 << " (it lives in ../shared/testdata/bmpsuite beside the checkout)"; \
  }

std::map<std::string, std::string> ReferenceIndex() {
  std::map<std::string, std::string> index;
  std::ifstream in(SuiteDir() / "reference" / "index.tsv");
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) index[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return index;
}

// The reference pixel (x, y counted from the top) as RGB.
struct Reference {
  PixelImage png;
  int w() const { return png.width; }
  int h() const { return png.height; }
  void At(int x, int y, int rgb[3]) const {
    const int d = png.channels;
    const uint8_t* p = &png.pixels[(static_cast<size_t>(y) * png.width + x) * d];
    for (int c = 0; c < 3; ++c) rgb[c] = d >= 3 ? p[c] : p[0];
  }
};

class GoodFile : public ::testing::TestWithParam<std::string> {};

TEST_P(GoodFile, DecodesToItsReference) {
  REQUIRE_SUITE();
  const std::string name = GetParam();
  const auto index = ReferenceIndex();
  ASSERT_TRUE(index.count("g/" + name)) << name << " is not in reference/index.tsv";
  std::string why;
  const auto bmp = image::DecodeBmp(ReadFile(SuiteDir() / "g" / name), &why);
  ASSERT_TRUE(bmp) << name << ": " << why;

  const auto png = test_png::ReadFile((SuiteDir() / "reference" / index.at("g/" + name)).string());
  ASSERT_TRUE(png) << "its reference cannot be read";
  const Reference ref{*png};
  ASSERT_GT(ref.w(), 0);
  ASSERT_EQ(bmp->info.width, ref.w());
  auto decoded = [&](int x, int y, int c) {  // y from the top, c in RGB order
    const int out_row = bmp->info.height - 1 - y;  // rows are stored bottom first
    return static_cast<int>(bmp->rows[static_cast<size_t>(out_row * bmp->row_bytes + x * 3 + 2 - c)]);
  };

  if (name == "pal8nonsquare.bmp") {
    // Its reference is drawn at twice the height and resampled, so no row of it is a copy of
    // a decoded row: compare each decoded row with the mean of its two reference rows.
    ASSERT_EQ(bmp->info.height * 2, ref.h());
    double total = 0;
    for (int y = 0; y < bmp->info.height; ++y) {
      for (int x = 0; x < bmp->info.width; ++x) {
        int upper[3], lower[3];
        ref.At(x, 2 * y, upper);
        ref.At(x, 2 * y + 1, lower);
        for (int c = 0; c < 3; ++c) total += std::abs(decoded(x, y, c) - (upper[c] + lower[c]) / 2);
      }
    }
    EXPECT_LT(total / (bmp->info.width * bmp->info.height * 3), 10.0);
    return;
  }

  ASSERT_EQ(bmp->info.height, ref.h());
  const int tolerance = bmp->info.bit_count == 16 ? 1 : 0;  // 5 or 6 bits scaled to 8
  int mismatches = 0;
  for (int y = 0; y < bmp->info.height && mismatches < 5; ++y) {
    for (int x = 0; x < bmp->info.width && mismatches < 5; ++x) {
      int expect[3];
      ref.At(x, y, expect);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(decoded(x, y, c) - expect[c]) > tolerance) {
          ADD_FAILURE() << name << " pixel (" << x << "," << y << ") channel " << c << ": got "
                        << decoded(x, y, c) << " want " << expect[c];
          ++mismatches;
          break;
        }
      }
    }
  }
}

std::vector<std::string> FilesIn(const std::string& sub) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(SuiteDir() / sub, ec)) {
    if (e.path().extension() == ".bmp") names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) names.push_back("(corpus missing)");
  return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& test) {
  std::string n;
  for (char c : test.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, GoodFile, ::testing::ValuesIn(FilesIn("g")), TestName);

class BadFile : public ::testing::TestWithParam<std::string> {};

// Refused, or decoded in part; either way nothing is read out of bounds (the sanitizer build
// of this test is what proves that).
TEST_P(BadFile, IsRefusedOrDecodedSafely) {
  REQUIRE_SUITE();
  std::string why;
  const auto bmp = image::DecodeBmp(ReadFile(SuiteDir() / "b" / GetParam()), &why);
  if (bmp) {
    EXPECT_EQ(bmp->rows.size(),
              static_cast<size_t>(bmp->row_bytes) * static_cast<size_t>(bmp->info.height));
  } else {
    EXPECT_FALSE(why.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, BadFile, ::testing::ValuesIn(FilesIn("b")), TestName);

// ---- crafted files ---------------------------------------------------------------------------

TEST(CraftedBmp, TruncatedHeadersAndPixelsAreRefused) {
  std::string why;
  auto whole = MakeBmp(4, 4, 24);
  EXPECT_TRUE(image::DecodeBmp(whole, &why)) << why;
  for (size_t cut : {size_t{0}, size_t{10}, size_t{20}, size_t{53}, whole.size() - 1}) {
    std::vector<uint8_t> b(whole.begin(), whole.begin() + static_cast<long>(cut));
    EXPECT_FALSE(image::DecodeBmp(b, &why)) << "cut at " << cut;
  }
}

TEST(CraftedBmp, HugeDimensionsInASmallFileAllocateNothing) {
  std::string why;
  // 20,000 x 20,000 at 24 bits fits 32-bit sizes but not the few bytes the file has.
  auto image = image::BmpImage::Parse(MakeBmp(20000, 20000, 24, 0, 0, 4096), &why);
  ASSERT_TRUE(image) << why;
  EXPECT_FALSE(image->PixelDataCanFill(&why));
  EXPECT_FALSE(image::DecodeBmp(MakeBmp(20000, 20000, 24, 0, 0, 4096), &why));
  EXPECT_FALSE(image::DecodeBmp(MakeBmp(100000, 100000, 24, 0, 0, 4096), &why));
  // An RLE stream of a few bytes cannot describe 20,000 x 20,000 pixels either.
  EXPECT_FALSE(image::DecodeBmp(MakeBmp(20000, 20000, 8, 1, 256, 64), &why));
}

TEST(CraftedBmp, TopDownRleIsRefused) {
  std::string why;
  auto b = MakeBmp(4, -4, 8, 1, 256, 4);
  EXPECT_FALSE(image::DecodeBmp(b, &why));
  EXPECT_NE(why.find("top-down"), std::string::npos) << why;
}

TEST(CraftedBmp, PixelOffsetPastTheEndIsRefused) {
  std::string why;
  auto b = MakeBmp(4, 4, 24);
  PutLE(b, 10, static_cast<uint32_t>(b.size() + 100), 4);
  EXPECT_FALSE(image::DecodeBmp(b, &why));
}

TEST(CraftedBmp, RleRunsOutsideThePictureAreRefused) {
  std::string why;
  auto b = MakeBmp(4, 2, 8, 1, 256, 0);
  const std::vector<uint8_t> codes = {5, 7, 0, 1};  // a run of 5 in a row of 4
  b.insert(b.end(), codes.begin(), codes.end());
  EXPECT_FALSE(image::DecodeBmp(b, &why));
  auto up = MakeBmp(4, 2, 8, 1, 256, 0);
  const std::vector<uint8_t> move = {0, 2, 0, 3, 1, 7, 0, 1};  // a move above the top row
  up.insert(up.end(), move.begin(), move.end());
  EXPECT_FALSE(image::DecodeBmp(up, &why));
}

TEST(CraftedBmp, RowsArePaddedAndBottomFirst) {
  // 3 x 2 at 24 bits: 9 bytes a row, stored with 3 bytes of padding.
  auto b = MakeBmp(3, 2, 24);
  const size_t px = 54;
  b[px + 0] = 1;       // bottom-left blue
  b[px + 12 + 2] = 9;  // top-left red
  std::string why;
  const auto bmp = image::DecodeBmp(b, &why);
  ASSERT_TRUE(bmp) << why;
  EXPECT_EQ(bmp->row_bytes, 12);
  EXPECT_EQ(bmp->rows[0], 1);
  EXPECT_EQ(bmp->rows[12 + 2], 9);
  // The same picture stored top-down decodes to the same rows.
  auto td = MakeBmp(3, -2, 24);
  td[px + 2] = 9;
  td[px + 12] = 1;
  const auto flipped = image::DecodeBmp(td, &why);
  ASSERT_TRUE(flipped) << why;
  EXPECT_EQ(flipped->rows, bmp->rows);
}

}  // namespace
