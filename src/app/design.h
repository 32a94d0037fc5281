#pragma once

// The window as designed, in twips (1440 to the inch; 15 to a pixel at 96 dpi).
namespace design {

constexpr const char* kTitle = "Tellumbra";
constexpr int kWindowInnerW = 11730;  // 782 px
constexpr int kWindowInnerH = 8655;   // 577 px
constexpr unsigned char kWindowBackground[3] = {192, 192, 192};

}  // namespace design
