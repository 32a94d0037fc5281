#pragma once

// A reader of the Windows bitmap format that yields what a 24-bit GDI read-out gives:
// rows from the bottom of the picture to the top, blue-green-red, each padded to 4 bytes.
// It reads from memory only and never trusts a size in the file: every length is checked
// against the bytes that are really there before it is used.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace image {

// The compression field's value for plain, uncompressed pixels (BI_RGB).
constexpr uint32_t kBiRgb = 0;

// Bytes of one row of `width` pixels of `bits` bits each, padded to 4 bytes, as rows are
// stored in a bitmap file. Int may be a checked integer type, so that the callers that must
// catch overflow do the same arithmetic as the ones that need not.
template <class Int>
Int PaddedRowBytes(Int width, Int bits) {
  return (width * bits + 31) / 32 * 4;
}

struct BmpInfo {
  int32_t width = 0;
  int32_t height = 0;      // rows, always positive
  bool top_down = false;   // stored top row first (a negative height in the file)
  uint16_t bit_count = 0;  // the file's own depth: 1, 4, 8, 16, 24 or 32
  uint32_t compression = 0;
  uint32_t palette_size = 0;
};

// A parsed file: headers, palette and masks checked, pixels not yet decoded.
class BmpImage {
 public:
  // Checks the headers against the file; on failure says why in *why.
  static std::optional<BmpImage> Parse(std::vector<uint8_t> file, std::string* why);
  // The same checks on the start of a file of file_size bytes, for reading what a file
  // declares before reading all of it. The headers and palette lie within the first
  // kHeadBytes; the result tells the picture's info, and is not for decoding.
  static std::optional<BmpImage> ParseHeaders(std::vector<uint8_t> head, uint64_t file_size,
                                              std::string* why);
  static constexpr size_t kHeadBytes = 4096;

  const BmpInfo& info() const { return info_; }

  // Bytes of one 24-bit output row, padded to 4, or -1 when it does not fit 32 bits.
  int64_t Bgr24RowBytes() const;

  // Whether the file holds enough pixel data for the picture it declares, so that nothing is
  // allocated for a picture the file cannot fill. An RLE code of two bytes draws at most 255
  // pixels, which bounds what a compressed stream can describe.
  bool PixelDataCanFill(std::string* why) const;

  // Writes all rows, bottom row first, as padded 24-bit BGR into out, which must hold at least
  // Bgr24RowBytes() * height bytes. Pixels an RLE stream skips stay black. False, with *why,
  // when the pixel data is short or malformed; out is then partly written.
  bool DecodeBgr24(uint8_t* out, size_t out_size, std::string* why) const;

 private:
  struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;  // mask >> shift
  };

  BmpImage() = default;
  static std::optional<BmpImage> ParseImpl(std::vector<uint8_t> bytes, uint64_t file_size,
                                           std::string* why);
  bool DecodeUncompressed(uint8_t* out, int64_t stride, std::string* why) const;
  bool DecodeRle(uint8_t* out, int64_t stride, std::string* why) const;
  void PutIndex(uint8_t* out, int64_t stride, int32_t x, int32_t row, uint32_t index) const;
  uint8_t Scale(uint32_t pixel, const Channel& c) const;

  std::vector<uint8_t> file_;
  BmpInfo info_;
  size_t pixel_offset_ = 0;
  uint8_t palette_[256][3] = {};  // BGR; entries past the file's palette are black
  Channel red_, green_, blue_;
};

// The whole read in one call, for tools and tests: the padded 24-bit rows, bottom row first.
struct DecodedBmp {
  BmpInfo info;
  int64_t row_bytes = 0;
  std::vector<uint8_t> rows;
};
std::optional<DecodedBmp> DecodeBmp(std::vector<uint8_t> file, std::string* why);

}  // namespace image
