#include "render/texture_loader.h"

#include "platform/gl_api.h"

#include <new>
#include <utility>

#include "platform/file_bytes.h"

namespace {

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

// Errors already raised in the context are not this upload's: they are taken out first, as
// many as the context keeps.
void ClearGlErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

// False when the GL refused the picture (too large for it, or out of memory).
bool Upload(const OGLModule& gl, GLuint name) {
  ClearGlErrors();
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // The rows are bottom first, so the picture's bottom row becomes texture row t = 0; their
  // 4-byte padding matches the default unpack alignment.
  glTexImage2D(GL_TEXTURE_2D, 0, 3, gl.BitmapHeader.biWidth, gl.BitmapHeader.biHeight, 0,
               GL_BGR_EXT, GL_UNSIGNED_BYTE, gl.PixelBytes.data());
  return glGetError() == GL_NO_ERROR;
}

// Leaves the texture without an image, as the slots that never get one: drawn untextured.
void ClearImage(GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, 0, 0, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE, nullptr);
}

// Whether the picture is one the views can take: no side longer than the GL's largest
// texture, and no more pixels than the program reads.
bool Usable(const OGLModule& gl, const image::BmpInfo& info, int64_t buffer_bytes) {
  if (gl.MaxTextureSize > 0 && (info.width > gl.MaxTextureSize || info.height > gl.MaxTextureSize)) {
    return false;
  }
  return static_cast<uint64_t>(buffer_bytes) <= kMaxPixelBufferBytes;
}

}  // namespace

VbBool LoadBitmapFile(OGLModule& gl, platform::ErrorBox& messages, const std::string& path) {
  auto refuse = [&] {
    gl.BitmapHandle.reset();
    messages.ShowError(kLoadErrorPrefix + path);
    return kVbFalse;
  };
  try {
    // What the file declares is read first, and everything is checked before its pixels are.
    const auto file = platform::RegularFile::Open(path, kMaxPictureFileBytes);
    if (!file) return refuse();
    auto head = file->ReadPrefix(image::BmpImage::kHeadBytes);
    if (!head) return refuse();
    std::string why;
    const auto declared = image::BmpImage::ParseHeaders(std::move(*head), file->size(), &why);
    if (!declared) return refuse();

    // What a 24-bit read-out of the bitmap reports about it.
    BitmapInfoHeader header = gl.BitmapHeader;
    const image::BmpInfo& info = declared->info();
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
    if (!Usable(gl, info, size)) return refuse();

    auto bytes = file->ReadPrefix(static_cast<size_t>(file->size()));
    if (!bytes) return refuse();
    auto bitmap = image::BmpImage::Parse(std::move(*bytes), &why);
    // Nothing is allocated for a picture the file cannot fill.
    if (!bitmap || !bitmap->PixelDataCanFill(&why)) return refuse();
    std::vector<uint8_t> rows(static_cast<size_t>(size));
    if (!bitmap->DecodeBgr24(rows.data(), rows.size(), &why)) return refuse();

    gl.BitmapHandle = std::move(bitmap);
    gl.BitmapHeader = header;
    gl.PixelBytes = std::move(rows);
    return kVbTrue;
  } catch (const std::bad_alloc&) {
    return refuse();  // what was allocated is gone again by now
  }
}

bool LoadTextures(OGLModule& gl, platform::ErrorBox& messages, const std::string& exe_dir) {
  gl.BitmapHeader.biSize = 40;
  bool first = true;
  for (const TextureFile& file : kTextureFiles) {
    const std::string path = exe_dir + kDataFolder + file.name;
    const bool loaded = LoadBitmapFile(gl, messages, path) != 0;
    if (first && !loaded) return false;
    if (!first) platform::MakeCurrent(gl.MainDC, gl.MainContext);
    bool uploaded = loaded && Upload(gl, gl.MainTextureNames[file.slot]);
    platform::MakeCurrent(gl.DetailDC, gl.DetailContext);
    if (first) glGenTextures(kTextureSlots, gl.DetailTextureNames);
    uploaded = uploaded && Upload(gl, gl.DetailTextureNames[file.slot]);
    if (loaded && !uploaded) {
      // A picture that either context refused is a failed load, and neither view keeps it.
      ClearImage(gl.DetailTextureNames[file.slot]);
      platform::MakeCurrent(gl.MainDC, gl.MainContext);
      ClearImage(gl.MainTextureNames[file.slot]);
      platform::MakeCurrent(gl.DetailDC, gl.DetailContext);
      gl.BitmapHandle.reset();
      std::vector<uint8_t>().swap(gl.PixelBytes);
      messages.ShowError(kLoadErrorPrefix + path);
      if (first) return false;
    }
    // Only one picture is held at a time, and none once both contexts have it.
    gl.BitmapHandle.reset();
    std::vector<uint8_t>().swap(gl.PixelBytes);
    first = false;
  }
  return true;
}
