// Build tool: writes the window icon (the paper clip) as PNG files for the desktop's icon
// theme, one per size, each drawn at its own size by the code that draws the window's icon.
// Usage: tellumbra_icon_png OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE/apps/tellumbra.png

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_images.h"
#include "image/png_file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tellumbra_icon_png OUT_DIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) return 2;
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> png = EncodePng(PaperClipIcon(size));
    // A path's own string type differs between systems; the stream takes the path itself.
    std::ofstream out(dir / "tellumbra.png", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) return 1;
  }
  return 0;
}
