// The fonts the controls draw their text in, each made once.

#include <map>
#include <utility>

#include "platform/win32/win32_controls.h"

namespace platform::win32 {

HFONT FontFor(FontFace face, int pixels) {
  // Made once each and kept for the program's life; deleted as it ends, after its windows.
  struct Fonts {
    ~Fonts() {
      for (const auto& made : by_face_and_size) DeleteObject(made.second);
    }
    std::map<std::pair<int, int>, HFONT> by_face_and_size;
  };
  static Fonts fonts;
  const auto key = std::make_pair(static_cast<int>(face), pixels);
  auto found = fonts.by_face_and_size.find(key);
  if (found != fonts.by_face_and_size.end()) return found->second;
  // A negative height asks for the character height, as point sizes give it; the ANSI
  // character set, as the design names it.
  const HFONT font = CreateFontW(-pixels, 0, 0, 0, face == FontFace::kArialBold ? FW_BOLD : FW_NORMAL, FALSE,
                                 FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
  fonts.by_face_and_size[key] = font;
  return font;
}

}  // namespace platform::win32
