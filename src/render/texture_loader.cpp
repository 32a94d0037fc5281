#include "render/texture_loader.h"

#include <GL/glext.h>

#include <utility>

#include "image/file_bytes.h"

namespace {

// Larger files cannot hold a picture whose rows fit 32-bit sizes.
constexpr size_t kMaxFileBytes = size_t{1} << 31;

// A size in signed 32 bits: every result of its arithmetic is checked, and one that does not
// fit ends the load with the overflow error. The operands of one step always fit 32 bits, so
// the step itself never overflows its 64-bit arithmetic.
class Checked32 {
 public:
  Checked32(int64_t v, const std::string& path) : v_(v), path_(path) {
    if (v > INT32_MAX || v < INT32_MIN) {
      throw SizeOverflowError("Overflow: the picture in " + path_ +
                              " is too large for a 32-bit size.");
    }
  }
  int32_t value() const { return static_cast<int32_t>(v_); }
  Checked32 operator*(const Checked32& o) const { return {v_ * o.v_, path_}; }
  Checked32 operator*(int64_t o) const { return {v_ * o, path_}; }
  Checked32 operator+(int64_t o) const { return {v_ + o, path_}; }
  Checked32 operator-(int64_t o) const { return {v_ - o, path_}; }
  Checked32 operator/(int64_t o) const { return {v_ / o, path_}; }

 private:
  int64_t v_;
  const std::string& path_;
};

void Upload(const OGLModule& gl, GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // The rows are bottom first, so the picture's bottom row becomes texture row t = 0; their
  // 4-byte padding matches the default unpack alignment.
  glTexImage2D(GL_TEXTURE_2D, 0, 3, gl.BitmapHeader.biWidth, gl.BitmapHeader.biHeight, 0,
               GL_BGR_EXT, GL_UNSIGNED_BYTE, gl.PixelBytes.data());
}

}  // namespace

VbBool LoadBitmapFile(OGLModule& gl, platform::MessageBox& messages, const std::string& path) {
  std::string why;
  std::optional<image::BmpImage> bitmap;
  if (auto bytes = image::ReadWholeFile(path, kMaxFileBytes)) {
    bitmap = image::BmpImage::Parse(std::move(*bytes), &why);
  }
  auto refuse = [&] {
    gl.BitmapHandle.reset();
    messages.ShowError(kLoadErrorPrefix + path);
    return kVbFalse;
  };
  if (!bitmap) return refuse();

  // What a 24-bit read-out of the bitmap reports about it.
  BitmapInfoHeader header = gl.BitmapHeader;
  const image::BmpInfo& info = bitmap->info();
  header.biPlanes = 1;
  header.biWidth = info.width;
  header.biHeight = info.height;
  header.biBitCount = info.bit_count;
  header.biCompression = image::kBiRgb;

  const Checked32 width(info.width, path), height(info.height, path);
  const Checked32 stored_row = image::PaddedRowBytes(width, Checked32(info.bit_count, path));
  header.biSizeImage = static_cast<uint32_t>((stored_row * height).value());

  int32_t size = 0;
  if (info.bit_count == 8) {
    // Three bytes for each byte of the 8-bit rows always holds the 24-bit rows.
    size = (Checked32(header.biSizeImage, path) * 3).value();
  } else if (info.bit_count == 24 && (width * 3).value() % 4 == 0) {
    size = (width * height * 3).value();
  } else {
    // Other depths, and 24-bit rows that need padding, are converted to padded 24-bit rows.
    const Checked32 row24 = (width * 3 + 3) / 4 * 4;
    size = (row24 * height).value();
  }
  (Checked32(size, path) - 1).value();  // the buffer's upper index
  header.biBitCount = 24;

  // Nothing is allocated for a picture the file cannot fill.
  if (!bitmap->PixelDataCanFill(&why)) return refuse();
  std::vector<uint8_t> rows(static_cast<size_t>(size));
  if (!bitmap->DecodeBgr24(rows.data(), rows.size(), &why)) return refuse();

  gl.BitmapHandle = std::move(bitmap);
  gl.BitmapHeader = header;
  gl.PixelBytes = std::move(rows);
  return kVbTrue;
}

bool LoadTextures(OGLModule& gl, platform::MessageBox& messages, const std::string& exe_dir) {
  gl.BitmapHeader.biSize = 40;
  bool first = true;
  for (const TextureFile& file : kTextureFiles) {
    const bool loaded = LoadBitmapFile(gl, messages, exe_dir + kDataFolder + file.name) != 0;
    if (first && !loaded) return false;
    if (!first) platform::MakeCurrent(gl.MainDC, gl.MainContext);
    if (loaded) Upload(gl, gl.MainTextureNames[file.slot]);
    platform::MakeCurrent(gl.DetailDC, gl.DetailContext);
    if (first) glGenTextures(kTextureSlots, gl.DetailTextureNames);
    if (loaded) Upload(gl, gl.DetailTextureNames[file.slot]);
    // Only one picture is held at a time, and none once both contexts have it.
    gl.BitmapHandle.reset();
    std::vector<uint8_t>().swap(gl.PixelBytes);
    first = false;
  }
  return true;
}
