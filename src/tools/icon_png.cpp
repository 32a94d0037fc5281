// Build tool: writes the window icon (the paper clip) as PNG files for the desktop's icon
// theme, one per size, or as one Windows icon file, each size drawn at its own size by the code
// that draws the window's icon.
// Usage: tellumbra_icon_png OUT_DIR SIZE...        writes OUT_DIR/SIZExSIZE/apps/tellumbra.png
//        tellumbra_icon_png --ico FILE SIZE...     writes FILE, an icon with every size

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program_images.h"
#include "image/ico_file.h"
#include "image/png_file.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // A path's own string type differs between systems; the stream takes the path itself.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tellumbra_icon_png OUT_DIR SIZE... | --ico FILE SIZE...\n");
    return 2;
  }
  if (std::string(argv[1]) == "--ico") {
    std::vector<PixelImage> pictures;
    for (int i = 3; i < argc; ++i) {
      const int size = std::atoi(argv[i]);
      if (size < 1 || size > 256) return 2;
      pictures.push_back(PaperClipIcon(size));
    }
    return WriteFile(argv[2], EncodeIco(pictures)) ? 0 : 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) return 2;
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> png = EncodePng(PaperClipIcon(size));
    if (!WriteFile(dir / "tellumbra.png", png)) return 1;
  }
  return 0;
}
