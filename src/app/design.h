#pragma once

// The window as designed. Lengths are in twips (1440 to the inch, 15 to a pixel at 96 dpi);
// a control's rectangle is relative to its container's inner area.
namespace design {

struct Rect {
  int left, top, width, height;
};

constexpr const char* kTitle = "Tellumbra";
constexpr int kWindowInnerW = 11730;  // 782 px
constexpr int kWindowInnerH = 8655;   // 577 px
constexpr unsigned char kWindowBackground[3] = {192, 192, 192};

// What the user sees: the main view under two black strips.
constexpr Rect kGlView1 = {-45, -15, 15225, 6540};
constexpr unsigned char kGlView1Background[3] = {64, 64, 64};
constexpr Rect kFrame3 = {-90, 0, 15210, 1275};  // top strip, in glView1
constexpr Rect kFrame4 = {-15, 4500, 15210, 1275};  // bottom strip, in glView1
constexpr Rect kPicture22 = {435, 240, 330, 330};   // in Frame3
constexpr Rect kFrame2 = {930, 120, 600, 660};      // in Frame3
constexpr Rect kLabel32 = {30, 120, 525, 465};      // in Frame2
constexpr Rect kCommand111 = {510, 285, 195, 195};  // in Frame3, under Picture22
constexpr Rect kCheck2 = {420, 405, 780, 255};      // in Frame4
constexpr Rect kPicture1 = {225, 615, 4080, 495};   // in Frame4

// Bitmap panes take the size of their picture plus border, in pixels whatever the display.
constexpr int kPicture22BorderPx = 1;

constexpr const char* kLabel32Caption = "122";
constexpr unsigned char kLabel32Colour[3] = {192, 192, 192};
constexpr double kControlFontPoints = 8.25;  // Arial, for Check2 and Label32
constexpr const char* kFullScreenTip = "Vollbild";
constexpr const char* kReadOutTip = "Frames pro Sekunde";
constexpr const char* kOrbitCaption = "Orbit";
// The main view, in words, for those who cannot see it.
constexpr const char* kViewName = "Sonne, Erde und Mond";
constexpr const char* kViewDescription =
    "Die Erde dreht sich in einer Sekunde einmal um sich selbst und umkreist die Sonne in einem Jahr; "
    "der Mond umkreist die Erde.";

// Hidden as designed: held as values.
constexpr Rect kFrame = {4440, 6705, 4965, 1755};   // the object list's panel
constexpr Rect kFrame1 = {75, 6420, 2490, 2175};    // holder of the detail view
constexpr int kGlView2W = 2295;  // the detail view, in Frame1: 153 px
constexpr int kGlView2H = 2010;  // 134 px
constexpr const char* kText1 = "60";  // the main view's field of view
constexpr const char* kText2 = "0";   // its viewport's origin
constexpr const char* kText3 = "0";
constexpr const char* kText4 = "Text4";

constexpr double kTimer1IntervalSeconds = 0.5;

}  // namespace design
