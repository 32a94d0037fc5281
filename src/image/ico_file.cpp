#include "image/ico_file.h"

#include "image/png_file.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeIco(const std::vector<PixelImage>& pictures) {
  std::vector<std::vector<uint8_t>> pngs;
  for (const PixelImage& p : pictures) pngs.push_back(EncodePng(p));
  std::vector<uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, static_cast<uint32_t>(pictures.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    const PixelImage& p = pictures[i];
    out.push_back(static_cast<uint8_t>(p.width >= 256 ? 0 : p.width));  // 0 stands for 256
    out.push_back(static_cast<uint8_t>(p.height >= 256 ? 0 : p.height));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, static_cast<uint32_t>(pngs[i].size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(pngs[i].size());
  }
  for (const auto& png : pngs) out.insert(out.end(), png.begin(), png.end());
  return out;
}
