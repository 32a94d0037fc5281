#include "app/fonts.h"

#include <FL/Fl.H>

#include <cmath>

namespace {

// The leading character picks the face: a blank for regular, B for bold.
Fl_Font Registered(Fl_Font slot, const char* name) {
  static bool done[2] = {false, false};
  bool& d = done[slot - FL_FREE_FONT];
  if (!d) {
    Fl::set_font(slot, name);
    d = true;
  }
  return slot;
}

}  // namespace

Fl_Font Arial() { return Registered(FL_FREE_FONT, " Arial"); }
Fl_Font ArialBold() { return Registered(static_cast<Fl_Font>(FL_FREE_FONT + 1), "BArial"); }

int PointsToPixels(double points, float twips_per_pixel) {
  return static_cast<int>(std::lround(points * 20.0 / twips_per_pixel));
}
