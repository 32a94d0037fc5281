#pragma once

// The window as designed, in twips (1440 to the inch; 15 to a pixel at 96 dpi).
namespace design {

constexpr const char* kTitle = "Tellumbra";
constexpr int kWindowInnerW = 11730;  // 782 px
constexpr int kWindowInnerH = 8655;   // 577 px
// The detail view's pane, inside its hidden frame.
constexpr int kGlView2W = 2295;  // 153 px
constexpr int kGlView2H = 2010;  // 134 px

constexpr unsigned char kWindowBackground[3] = {192, 192, 192};

}  // namespace design
