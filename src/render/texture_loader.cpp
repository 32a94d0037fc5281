#include "render/texture_loader.h"

#include <GL/glext.h>

#include <utility>

namespace {

constexpr uint32_t kBiRgb = 0;
// Larger files cannot hold a picture whose rows fit 32-bit sizes.
constexpr size_t kMaxFileBytes = size_t{1} << 31;

// Size arithmetic in signed 32 bits, every step checked.
class Checked {
 public:
  explicit Checked(const std::string& path) : path_(path) {}
  int32_t Mul(int64_t a, int64_t b) const { return Fit(a * b); }
  int32_t Add(int64_t a, int64_t b) const { return Fit(a + b); }
  int32_t Sub(int64_t a, int64_t b) const { return Fit(a - b); }

 private:
  int32_t Fit(int64_t v) const {
    if (v > INT32_MAX || v < INT32_MIN) {
      throw SizeOverflowError("Overflow: the picture in " + path_ +
                              " is too large for a 32-bit size.");
    }
    return static_cast<int32_t>(v);
  }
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
  std::optional<platform::BmpImage> image;
  if (auto bytes = platform::ReadWholeFile(path, kMaxFileBytes)) {
    image = platform::BmpImage::Parse(std::move(*bytes), &why);
  }
  auto refuse = [&] {
    gl.BitmapHandle.reset();
    messages.ShowError(kLoadErrorPrefix + path);
    return kVbFalse;
  };
  if (!image) return refuse();

  // What a 24-bit read-out of the bitmap reports about it.
  BitmapInfoHeader header = gl.BitmapHeader;
  const platform::BmpInfo& info = image->info();
  header.biPlanes = 1;
  header.biWidth = info.width;
  header.biHeight = info.height;
  header.biBitCount = info.bit_count;
  header.biCompression = kBiRgb;

  const Checked checked(path);
  const int32_t stored_row = checked.Mul(
      checked.Add(checked.Mul(info.width, info.bit_count), 31) / 32, 4);
  header.biSizeImage = static_cast<uint32_t>(checked.Mul(stored_row, info.height));

  int32_t size = 0;
  if (info.bit_count == 8) {
    // Three bytes for each byte of the 8-bit rows always holds the 24-bit rows.
    size = checked.Mul(static_cast<int32_t>(header.biSizeImage), 3);
  } else if (info.bit_count == 24 && checked.Mul(info.width, 3) % 4 == 0) {
    size = checked.Mul(checked.Mul(info.width, info.height), 3);
  } else {
    // Other depths, and 24-bit rows that need padding, are converted to padded 24-bit rows.
    const int32_t row24 = checked.Mul(checked.Add(checked.Mul(info.width, 3), 3) / 4, 4);
    size = checked.Mul(row24, info.height);
  }
  checked.Sub(size, 1);  // the buffer's upper index
  header.biBitCount = 24;

  // Nothing is allocated for a picture the file cannot fill.
  if (!image->PixelDataCanFill(&why)) return refuse();
  std::vector<uint8_t> rows(static_cast<size_t>(size));
  if (!image->DecodeBgr24(rows.data(), rows.size(), &why)) return refuse();

  gl.BitmapHandle = std::move(image);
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
