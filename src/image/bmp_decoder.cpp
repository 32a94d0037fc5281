#include "image/bmp_decoder.h"

#include <cstring>

namespace image {

namespace {

constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kCoreHeaderBytes = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries

uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(U32(b, at));
}

bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

int LowestBit(uint32_t mask) {
  int shift = 0;
  while (shift < 32 && !(mask & (1u << shift))) ++shift;
  return shift;
}

bool ValidHeaderSize(uint32_t size) {
  return size == kCoreHeaderBytes || size == 40 || size == 52 || size == 56 || size == 108 ||
         size == 124;
}

int64_t StoredRowBytes(int32_t width, uint16_t bit_count) {
  return PaddedRowBytes<int64_t>(width, bit_count);
}

}  // namespace

std::optional<BmpImage> BmpImage::Parse(std::vector<uint8_t> file, std::string* why) {
  const uint64_t size = file.size();
  return ParseImpl(std::move(file), size, why);
}

std::optional<BmpImage> BmpImage::ParseHeaders(std::vector<uint8_t> head, uint64_t file_size,
                                               std::string* why) {
  if (head.size() > file_size) return Fail(why, "more bytes than the file holds"), std::nullopt;
  return ParseImpl(std::move(head), file_size, why);
}

std::optional<BmpImage> BmpImage::ParseImpl(std::vector<uint8_t> bytes, uint64_t file_size,
                                            std::string* why) {
  BmpImage img;
  img.file_ = std::move(bytes);
  const auto& b = img.file_;
  if (b.size() < kFileHeaderBytes + 4) return Fail(why, "file too short"), std::nullopt;
  if (b[0] != 'B' || b[1] != 'M') return Fail(why, "not a bitmap file"), std::nullopt;
  const uint32_t pixel_offset = U32(b, 10);
  const uint32_t header_size = U32(b, 14);
  if (!ValidHeaderSize(header_size)) return Fail(why, "unknown header size"), std::nullopt;
  if (b.size() < kFileHeaderBytes + header_size) {
    return Fail(why, "file shorter than its header"), std::nullopt;
  }

  BmpInfo& info = img.info_;
  uint16_t planes = 0;
  int64_t height = 0;
  uint32_t colours_used = 0;
  size_t palette_entry = 4;
  size_t palette_at = kFileHeaderBytes + header_size;
  if (header_size == kCoreHeaderBytes) {
    info.width = U16(b, 18);
    height = U16(b, 20);
    planes = U16(b, 22);
    info.bit_count = U16(b, 24);
    palette_entry = 3;
  } else {
    info.width = I32(b, 18);
    height = I32(b, 22);
    planes = U16(b, 26);
    info.bit_count = U16(b, 28);
    info.compression = U32(b, 30);
    colours_used = U32(b, 46);
    // A plain info header keeps its colour masks just after it; later versions inside it.
    if (header_size == 40 && info.compression == kBiBitfields) palette_at += 12;
    if (header_size == 40 && info.compression == kBiAlphaBitfields) palette_at += 16;
  }

  if (planes != 1) return Fail(why, "plane count is not 1"), std::nullopt;
  if (info.width <= 0) return Fail(why, "width is not positive"), std::nullopt;
  if (height == 0) return Fail(why, "height is 0"), std::nullopt;
  info.top_down = height < 0;
  height = height < 0 ? -height : height;
  if (height > INT32_MAX) return Fail(why, "height out of range"), std::nullopt;
  info.height = static_cast<int32_t>(height);

  const uint16_t bits = info.bit_count;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail(why, "unsupported bit count"), std::nullopt;
  }
  const uint32_t c = info.compression;
  const bool compression_fits =
      c == kBiRgb || (c == kBiRle8 && bits == 8) || (c == kBiRle4 && bits == 4) ||
      ((c == kBiBitfields || c == kBiAlphaBitfields) && (bits == 16 || bits == 32));
  if (!compression_fits) return Fail(why, "unsupported compression"), std::nullopt;
  if ((c == kBiRle8 || c == kBiRle4) && info.top_down) {
    return Fail(why, "compressed bitmaps cannot be stored top-down"), std::nullopt;
  }

  if (bits <= 8) {
    const uint32_t most = 1u << bits;
    const uint32_t count = colours_used == 0 ? most : colours_used;
    if (count > most) return Fail(why, "palette larger than the bit count allows"), std::nullopt;
    if (palette_at + static_cast<uint64_t>(count) * palette_entry > b.size()) {
      return Fail(why, "palette runs past the end of the file"), std::nullopt;
    }
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = palette_at + i * palette_entry;
      img.palette_[i][0] = b[at];
      img.palette_[i][1] = b[at + 1];
      img.palette_[i][2] = b[at + 2];
    }
    info.palette_size = count;
  } else if (bits == 16 || bits == 32) {
    uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (bits == 16) {
      masks[0] = 0x7C00u;
      masks[1] = 0x03E0u;
      masks[2] = 0x001Fu;
    }
    if (c == kBiBitfields || c == kBiAlphaBitfields) {
      if (b.size() < 66) return Fail(why, "colour masks missing"), std::nullopt;
      for (int i = 0; i < 3; ++i) masks[i] = U32(b, 54 + 4 * static_cast<size_t>(i));
    }
    const uint64_t limit = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (uint32_t m : masks) {
      const uint64_t run = m ? m >> LowestBit(m) : 0;
      if (m > limit || (run & (run + 1)) != 0) {
        return Fail(why, "colour mask is not one run of bits"), std::nullopt;
      }
    }
    if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2])) {
      return Fail(why, "colour masks overlap"), std::nullopt;
    }
    Channel* channels[3] = {&img.red_, &img.green_, &img.blue_};
    for (int i = 0; i < 3; ++i) {
      channels[i]->mask = masks[i];
      channels[i]->shift = masks[i] ? LowestBit(masks[i]) : 0;
      channels[i]->max = masks[i] >> channels[i]->shift;
    }
  }

  if (pixel_offset < palette_at && bits <= 8) {
    return Fail(why, "pixel data overlaps the headers"), std::nullopt;
  }
  if (pixel_offset < kFileHeaderBytes + header_size || pixel_offset > file_size) {
    return Fail(why, "pixel data offset out of the file"), std::nullopt;
  }
  img.pixel_offset_ = pixel_offset;
  return img;
}

int64_t BmpImage::Bgr24RowBytes() const {
  const int64_t bytes = StoredRowBytes(info_.width, 24);
  return bytes > INT32_MAX ? -1 : bytes;
}

bool BmpImage::PixelDataCanFill(std::string* why) const {
  const uint64_t available = file_.size() - pixel_offset_;
  const auto height = static_cast<uint64_t>(info_.height);
  if (info_.compression == kBiRle8 || info_.compression == kBiRle4) {
    const uint64_t pixels = static_cast<uint64_t>(info_.width) * height;
    if (pixels > available * 128) return Fail(why, "RLE data too short for the picture");
    return true;
  }
  const auto stored = static_cast<uint64_t>(StoredRowBytes(info_.width, info_.bit_count));
  if (stored * height > available) return Fail(why, "pixel data is truncated");
  return true;
}

uint8_t BmpImage::Scale(uint32_t pixel, const Channel& ch) const {
  if (ch.max == 0) return 0;
  const uint64_t v = (pixel & ch.mask) >> ch.shift;
  return static_cast<uint8_t>((v * 255 + ch.max / 2) / ch.max);
}

void BmpImage::PutIndex(uint8_t* out, int64_t stride, int32_t x, int32_t row,
                        uint32_t index) const {
  uint8_t* p = out + row * stride + static_cast<int64_t>(x) * 3;
  const uint8_t* entry = palette_[index & 0xFF];
  p[0] = entry[0];
  p[1] = entry[1];
  p[2] = entry[2];
}

bool BmpImage::DecodeBgr24(uint8_t* out, size_t out_size, std::string* why) const {
  const int64_t stride = Bgr24RowBytes();
  if (stride < 0) return Fail(why, "row too long");
  if (out_size / static_cast<uint64_t>(stride) < static_cast<uint64_t>(info_.height)) {
    return Fail(why, "output buffer too small");
  }
  if (info_.compression == kBiRle8 || info_.compression == kBiRle4) {
    std::memset(out, 0, static_cast<size_t>(stride) * static_cast<size_t>(info_.height));
    return DecodeRle(out, stride, why);
  }
  return DecodeUncompressed(out, stride, why);
}

bool BmpImage::DecodeUncompressed(uint8_t* out, int64_t stride, std::string* why) const {
  if (!PixelDataCanFill(why)) return false;
  const int64_t stored = StoredRowBytes(info_.width, info_.bit_count);
  const int32_t w = info_.width;
  for (int32_t r = 0; r < info_.height; ++r) {
    const uint8_t* src = file_.data() + pixel_offset_ + static_cast<size_t>(r) * stored;
    const int32_t row = info_.top_down ? info_.height - 1 - r : r;
    uint8_t* dst = out + row * stride;
    switch (info_.bit_count) {
      case 1:
      case 4:
      case 8: {
        const int bits = info_.bit_count;
        const int per_byte = 8 / bits;
        const uint32_t mask = (1u << bits) - 1;
        for (int32_t x = 0; x < w; ++x) {
          const uint8_t byte = src[x / per_byte];
          const int shift = 8 - bits * (x % per_byte + 1);
          PutIndex(out, stride, x, row, (byte >> shift) & mask);
        }
        break;
      }
      case 16:
        for (int32_t x = 0; x < w; ++x) {
          const uint32_t v = static_cast<uint32_t>(src[2 * x] | (src[2 * x + 1] << 8));
          dst[3 * x] = Scale(v, blue_);
          dst[3 * x + 1] = Scale(v, green_);
          dst[3 * x + 2] = Scale(v, red_);
        }
        break;
      case 24:
        std::memcpy(dst, src, static_cast<size_t>(w) * 3);
        break;
      case 32:
        for (int32_t x = 0; x < w; ++x) {
          const uint8_t* s = src + 4 * static_cast<size_t>(x);
          const uint32_t v = static_cast<uint32_t>(s[0]) | (static_cast<uint32_t>(s[1]) << 8) |
                             (static_cast<uint32_t>(s[2]) << 16) |
                             (static_cast<uint32_t>(s[3]) << 24);
          dst[3 * x] = Scale(v, blue_);
          dst[3 * x + 1] = Scale(v, green_);
          dst[3 * x + 2] = Scale(v, red_);
        }
        break;
      default:
        return Fail(why, "unsupported bit count");
    }
  }
  return true;
}

bool BmpImage::DecodeRle(uint8_t* out, int64_t stride, std::string* why) const {
  const bool four = info_.compression == kBiRle4;
  size_t pos = pixel_offset_;
  const size_t end = file_.size();
  int64_t x = 0;
  int64_t y = 0;  // rows from the bottom
  const int64_t w = info_.width;
  const int64_t h = info_.height;

  auto fits = [&](int64_t count) { return y < h && x + count <= w; };
  while (pos + 2 <= end) {
    const uint8_t count = file_[pos];
    const uint8_t value = file_[pos + 1];
    pos += 2;
    if (count > 0) {  // a run of one index, or of two alternating nibbles
      if (!fits(count)) return Fail(why, "RLE run goes past the picture");
      for (int i = 0; i < count; ++i, ++x) {
        const uint32_t index = four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value;
        PutIndex(out, stride, static_cast<int32_t>(x), static_cast<int32_t>(y), index);
      }
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // move right and up
      if (pos + 2 > end) return Fail(why, "RLE data is truncated");
      x += file_[pos];
      y += file_[pos + 1];
      pos += 2;
      if (x > w || y > h) return Fail(why, "RLE move goes past the picture");
    } else {  // a literal stretch, padded to a 16-bit boundary
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (pos + bytes > end) return Fail(why, "RLE data is truncated");
      if (!fits(value)) return Fail(why, "RLE stretch goes past the picture");
      for (int i = 0; i < value; ++i, ++x) {
        const uint8_t byte = file_[pos + (four ? static_cast<size_t>(i / 2) : static_cast<size_t>(i))];
        const uint32_t index = four ? ((i % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte;
        PutIndex(out, stride, static_cast<int32_t>(x), static_cast<int32_t>(y), index);
      }
      pos += bytes + (bytes & 1);
    }
  }
  return true;  // data ended without an end-of-bitmap mark: what was drawn stands
}

std::optional<DecodedBmp> DecodeBmp(std::vector<uint8_t> file, std::string* why) {
  auto image = BmpImage::Parse(std::move(file), why);
  if (!image) return std::nullopt;
  DecodedBmp result;
  result.info = image->info();
  result.row_bytes = image->Bgr24RowBytes();
  if (result.row_bytes < 0) return Fail(why, "row too long"), std::nullopt;
  const uint64_t size =
      static_cast<uint64_t>(result.row_bytes) * static_cast<uint64_t>(result.info.height);
  if (size > INT32_MAX) return Fail(why, "picture too large"), std::nullopt;
  if (!image->PixelDataCanFill(why)) return std::nullopt;
  result.rows.resize(static_cast<size_t>(size));
  if (!image->DecodeBgr24(result.rows.data(), result.rows.size(), why)) return std::nullopt;
  return result;
}

}  // namespace image
