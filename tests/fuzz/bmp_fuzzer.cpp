// libFuzzer entry: any bytes through the decoder, as start-up would read a data file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto image = image::BmpImage::Parse(std::vector<uint8_t>(data, data + size), &why);
  if (!image || !image->PixelDataCanFill(&why)) return 0;
  const int64_t row = image->Bgr24RowBytes();
  if (row < 0) return 0;
  const uint64_t bytes = static_cast<uint64_t>(row) * static_cast<uint64_t>(image->info().height);
  if (bytes > (64u << 20)) return 0;  // keep each run small; sizes are checked elsewhere
  std::vector<uint8_t> out(static_cast<size_t>(bytes));
  image->DecodeBgr24(out.data(), out.size(), &why);
  return 0;
}
