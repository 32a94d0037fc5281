// Build tool: writes the window icon (the paper clip) as a PNG file for the desktop's icon
// theme. Usage: tellumbra_icon_png OUT.png

#include <cstdio>

#include "image/png_file.h"
#include "app/program_images.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tellumbra_icon_png OUT.png\n");
    return 2;
  }
  const std::vector<uint8_t> png = EncodePng(PaperClipIcon());
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
